// The whole of level 1 as a player goes through it: the pick on the level-select screen, every
// step by the level's driver, the next button, the loading screen, until level 2 runs. Machine
// time, and the highest live heap on the way.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_support.h"
#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Level_Screen.h"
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

// Answers the step reached, and whether level 2 came up.
int playLevelOne(int last, bool& reachedLevelTwo) {
    GameHarness h;
    eng::setLogQuiet(true);
    ClinicDriver driver(h);
    h.runScreen(&Level_Screen::createScene);
    auto* select = h.layer<Level_Screen>();
    h.runUntil([&] {  // every level button has flown in
        for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
            if (select->levelButton(level)->getNumberOfRunningActions() != 0) return false;
        return true;
    });
    driver.topUpStackedScript();
    h.tapNodePixels(select->levelButton(1));
    if (!h.runUntil([&] { return h.layer<Clinic_View>() != nullptr; }, 5.0)) return 0;
    Clinic_View* v = h.layer<Clinic_View>();
    driver.attach(v);
    driver.playSteps(1, last);
    const int reached = v->stepNo;
    reachedLevelTwo = false;
    if (reached == kLastStep + 1) {
        h.tapNodePixels(v->nextButton);
        reachedLevelTwo = h.runUntil([&] { return h.layer<Leg_View>() != nullptr; }, 30.0);
    }
    return reached;
}

void levelOne(benchmark::State& state) {
    eng::setLogQuiet(true);
    const int last = playable();
    double peakMB = 0;
    int reached = 0;
    bool levelTwo = false;
    for (auto _ : state) {
        bench::resetPeak();
        const std::size_t before = bench::liveHeapBytes();
        reached = playLevelOne(last, levelTwo);
        const double mb = static_cast<double>(bench::peakHeapBytes() - before) / (1024.0 * 1024.0);
        if (mb > peakMB) peakMB = mb;
    }
    state.counters["peak_heap_MB"] = peakMB;
    state.SetLabel(levelTwo ? "level select to level 2, steps 1-" + std::to_string(last)
                            : "steps 1-" + std::to_string(last) + ", reached step " + std::to_string(reached));
}

BENCHMARK(levelOne)->Name("playthrough/level 1")->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
