#pragma once
// Shared by the benchmarks: the live-heap counter and the targets the table compares with.
#include <cstddef>
#include <cstdint>

namespace bench {

// Bytes allocated through operator new and not yet freed, and the highest value since the
// last resetPeak().
std::size_t liveHeapBytes();
std::size_t peakHeapBytes();
void resetPeak();
// Calls of operator new so far.
uint64_t allocationCount();

}  // namespace bench
