// One command, one table: every benchmark's time against its target.
//   build/dev/bench/game_bench              the table (Markdown)
//   build/dev/bench/game_bench --console    Google Benchmark's own output (other flags pass on)
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "bench_support.h"

// ---- live-heap accounting: every operator new and delete of the process --------------------

namespace {
// Constant initialisation makes the counters ready before any dynamic initialiser allocates.
// Relaxed order is enough because no other data is published through them.
std::atomic<std::size_t> gLive{0};
std::atomic<std::size_t> gPeak{0};
std::atomic<uint64_t> gCount{0};

// Blocks are counted at the size malloc really gave, which release() can ask for again without a
// stored header. A request for zero bytes becomes one byte, so the result is never null.
void* allocate(std::size_t n) {
    gCount.fetch_add(1, std::memory_order_relaxed);
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    // fetch_add answers the value before the addition, so the block's size is added again to get
    // the total including it: 100 live bytes and a block of 24 give 124.
    const std::size_t live = gLive.fetch_add(malloc_usable_size(p), std::memory_order_relaxed) + malloc_usable_size(p);
    std::size_t peak = gPeak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak, so the loop ends once this total is stored or another thread
    // has stored one at least as high.
    while (live > peak && !gPeak.compare_exchange_weak(peak, live, std::memory_order_relaxed)) {
    }
    return p;
}

void release(void* p) {
    if (!p) return;
    // The size has to be read while the block is still allocated, so this comes before free().
    gLive.fetch_sub(malloc_usable_size(p), std::memory_order_relaxed);
    std::free(p);
}
}  // namespace

// The forms below all go through allocate() and release(), which keeps the counters balanced and
// pairs each malloc with free.
void* operator new(std::size_t n) { return allocate(n); }
void* operator new[](std::size_t n) { return allocate(n); }
// This form reports failure as null. An exception leaving a noexcept function would end the
// process.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return allocate(n);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { release(p); }
void operator delete[](void* p) noexcept { release(p); }
void operator delete(void* p, std::size_t) noexcept { release(p); }
void operator delete[](void* p, std::size_t) noexcept { release(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { release(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { release(p); }

namespace bench {
std::size_t liveHeapBytes() { return gLive.load(std::memory_order_relaxed); }
std::size_t peakHeapBytes() { return gPeak.load(std::memory_order_relaxed); }
uint64_t allocationCount() { return gCount.load(std::memory_order_relaxed); }
// Lowers the peak to what is live now, so a later peak less the live size at this moment is the
// growth in between.
void resetPeak() { gPeak.store(gLive.load(std::memory_order_relaxed), std::memory_order_relaxed); }
}  // namespace bench

// ---- the table -----------------------------------------------------------------------------

namespace {

// Targets by the first part of a benchmark's name.
struct Target {
    const char* prefix;
    double seconds;   // the target, in seconds
    const char* unit; // how the row shows its time
    // Divides both the measured time and the target for display: 20e-6 s at 1e-6 per unit reads as
    // 20 us.
    double perUnit;   // seconds per unit shown
};
const Target kTargets[] = {
    {"build/", 5e-3, "ms", 1e-3},
    {"frame/", 20e-6, "us", 1e-6},
    {"playthrough/", 0.3, "ms", 1e-3},
    {"render/", 4e-3, "ms", 1e-3},
};
constexpr double kPeakTargetMB = 64.0;

// Rows are gathered as the library reports runs and printed together in Finalize(), so the table
// stays in one piece.
class TableReporter : public benchmark::BenchmarkReporter {
public:
    // Returning true lets the run go on; the machine's details are left out of the table.
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            // A run that failed has no usable time, so its message takes the verdict column.
            if (r.error_occurred) {
                rows_.push_back({r.benchmark_name(), "", "", "skipped: " + r.error_message});
                continue;
            }
            std::string name = r.benchmark_name();
            // A fixed iteration count is part of the library's name:
            // build/Main_Screen/iterations:400 is shown as build/Main_Screen.
            if (auto cut = name.find("/iterations:"); cut != std::string::npos) name.erase(cut);
            // The adjusted time is per iteration in the run's own unit, and the multiplier is
            // units per second: 2.5 ms divided by 1000 gives 0.0025 s.
            const double seconds = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            const Target* t = nullptr;
            for (const Target& k : kTargets)
                if (name.rfind(k.prefix, 0) == 0) t = &k;
            char time[64], target[64];
            if (t) {
                std::snprintf(time, sizeof time, "%.3g %s", seconds / t->perUnit, t->unit);
                std::snprintf(target, sizeof target, "< %g %s", t->seconds / t->perUnit, t->unit);
                rows_.push_back({name, time, target, seconds < t->seconds ? "ok" : "**over**"});
            } else {
                // Without a target the unit follows the size: 0.00025 s shows as 250 us, 0.0042 s
                // as 4.2 ms.
                const bool micro = seconds < 1e-3;
                std::snprintf(time, sizeof time, "%.3g %s", seconds / (micro ? 1e-6 : 1e-3), micro ? "us" : "ms");
                rows_.push_back({name, time, "", ""});
            }
            // The label goes on the stored row only; name stays bare for the peak heap row below.
            if (!r.report_label.empty()) rows_.back().name += " (" + r.report_label + ")";
            if (auto c = r.counters.find("peak_heap_MB"); c != r.counters.end()) {
                std::snprintf(time, sizeof time, "%.2f MB", static_cast<double>(c->second));
                std::snprintf(target, sizeof target, "< %g MB", kPeakTargetMB);
                rows_.push_back({name + " peak heap", time, target, c->second < kPeakTargetMB ? "ok" : "**over**"});
            }
        }
    }
    void Finalize() override {
        std::printf("| Measure | Time | Target | |\n|---|---:|---:|---|\n");
        for (const Row& r : rows_)
            std::printf("| %s | %s | %s | %s |\n", r.name.c_str(), r.time.c_str(), r.target.c_str(), r.verdict.c_str());
    }

private:
    struct Row {
        std::string name, time, target, verdict;
    };
    std::vector<Row> rows_;
};

}  // namespace

int main(int argc, char** argv) {
    bool console = false;
    std::vector<char*> args;
    // Our own flag is taken out first, because the library would report it as unrecognised. The
    // program name stays in front, where Initialize() expects it.
    for (int i = 0; i < argc; ++i) {
        if (std::string(argv[i]) == "--console")
            console = true;
        else
            args.push_back(argv[i]);
    }
    // Initialize() removes the flags it knows and lowers n, so whatever remains beyond the program
    // name is an error.
    int n = static_cast<int>(args.size());
    benchmark::Initialize(&n, args.data());
    if (benchmark::ReportUnrecognizedArguments(n, args.data())) return 1;
    if (console) {
        benchmark::RunSpecifiedBenchmarks();
    } else {
        TableReporter table;
        benchmark::RunSpecifiedBenchmarks(&table);
    }
    benchmark::Shutdown();
    return 0;
}
