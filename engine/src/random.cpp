// The two random sources.
#include "eng/random.h"

#include <algorithm>

namespace eng {

SharedRandom& SharedRandom::get() {
    // Never deleted, so it can still be used from static destructors at exit.
    static SharedRandom* instance = new SharedRandom();
    return *instance;
}

SystemRandom& SystemRandom::get() {
    static SystemRandom* instance = new SystemRandom();
    return *instance;
}

int SharedRandom::rangeInclusive(int lo, int hi) {
    if (lo > hi) std::swap(lo, hi);
    // Scripted values count as draws too.
    ++draws_;
    int v;
    if (takeScripted(v)) return std::clamp(v, lo, hi);
    // Plain modulo over 64 bits: the same sequence on every standard library.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo) + 1;
    uint64_t r = (static_cast<uint64_t>(gen_()) << 32) | gen_();
    // For lo -2 and hi 3 the span is 6, so r = 10 gives 10 % 6 = 4 and the result 2. The 64-bit
    // sum keeps even the full int range from overflowing.
    return static_cast<int>(static_cast<int64_t>(lo) + static_cast<int64_t>(r % span));
}

int SystemRandom::next() {
    ++draws_;
    int v;
    if (takeScripted(v)) return v < 0 ? 0 : v;
    // Masking off the top bit keeps the result from 0 to 2147483647.
    return static_cast<int>(gen_() & 0x7fffffffu);
}

}  // namespace eng
