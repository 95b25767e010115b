// The whole of level 1 played from its build by the level's driver: machine time and the
// highest live heap on the way.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"

namespace {

constexpr int kLastStep = 37;  // 38 is the finished level

// The last step the driver plays in one run from step 1 (it grows as the level is built).
int playable() {
    GameHarness h;
    ClinicDriver d(h);
    int last = 0;
    for (int s = 1; s <= kLastStep && d.hasPlayer(s); ++s) last = s;
    return last;
}

void levelOne(benchmark::State& state) {
    eng::setLogQuiet(true);
    const int last = playable();
    double peakMB = 0;
    int reached = 0;
    for (auto _ : state) {
        bench::resetPeak();
        const std::size_t before = bench::liveHeapBytes();
        {
            GameHarness h;
            eng::setLogQuiet(true);
            ClinicDriver d(h);
            d.open();
            d.playSteps(1, last);
            reached = d.view() ? d.view()->stepNo : 0;
            // Let the level's last animations and sounds run out.
            h.seconds(3.0);
        }
        const double mb = static_cast<double>(bench::peakHeapBytes() - before) / (1024.0 * 1024.0);
        if (mb > peakMB) peakMB = mb;
    }
    state.counters["peak_heap_MB"] = peakMB;
    state.counters["reached_step"] = reached;
    state.SetLabel("steps 1-" + std::to_string(last) + ", reached " + std::to_string(reached));
}

BENCHMARK(levelOne)->Name("playthrough/level 1")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
