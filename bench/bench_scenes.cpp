// Build time of every screen and scene, and the cost of one frame of each at its busiest.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Level_Screen.h"
#include "screens/Loading_AD.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"

namespace {

using Factory = eng::Scene* (*)();

// Fixed counts: set-up between timed stretches is costly next to a frame of a few microseconds.
constexpr int kBuilds = 400;
constexpr int kFrames = 20000;

// A harness as start-up leaves it: globals, design resolution, the fake SDK, quiet logs.
std::unique_ptr<GameHarness> makeHarness() {
    GameOptions o;
    o.banner = "100";  // the busier case: the squeeze and the native-ad frames
    auto h = std::make_unique<GameHarness>(o);
    eng::setLogQuiet(true);
    h->prepareScreens();
    return h;
}

// ---- build -----------------------------------------------------------------------------------

void buildScene(benchmark::State& state, Factory factory) {
    auto h = makeHarness();
    for (auto _ : state) {
        eng::Scene* scene = factory();
        benchmark::DoNotOptimize(scene);
        state.PauseTiming();
        eng::drainReleasePool();  // the scene and everything in it
        state.ResumeTiming();
    }
}

BENCHMARK_CAPTURE(buildScene, Loding_Screen_Quorbel, &Loding_Screen_Quorbel::createScene)->Name("build/Loding_Screen_Quorbel")->Iterations(kBuilds);
BENCHMARK_CAPTURE(buildScene, Main_Screen, &Main_Screen::createScene)->Name("build/Main_Screen")->Iterations(kBuilds);
BENCHMARK_CAPTURE(buildScene, Level_Screen, &Level_Screen::createScene)->Name("build/Level_Screen")->Iterations(kBuilds);
BENCHMARK_CAPTURE(buildScene, Loading_AD, &Loading_AD::scene)->Name("build/Loading_AD")->Iterations(kBuilds);
BENCHMARK_CAPTURE(buildScene, Clinic_View, &Clinic_View::createScene)->Name("build/Clinic_View")->Iterations(kBuilds);
BENCHMARK_CAPTURE(buildScene, Leg_View, &Leg_View::createScene)->Name("build/Leg_View")->Iterations(kBuilds);
BENCHMARK_CAPTURE(buildScene, leg_fracture, &leg_fracture::createScene)->Name("build/leg_fracture")->Iterations(kBuilds);
BENCHMARK_CAPTURE(buildScene, DadoDirOzizuva, &DadoDirOzizuva::createScene)->Name("build/DadoDirOzizuva")->Iterations(kBuilds);

// ---- one frame at its busiest ------------------------------------------------------------------

// A busy stretch of a scene: set-up brings it to the start (not timed), then every timed
// iteration is one frame with the input of that moment, until the stretch is over.
struct Busy {
    std::function<void(GameHarness&)> setUp;
    int frames;                                         // length of the stretch
    std::function<bool(GameHarness&, int)> input;       // queued before frame i; false: over early
};

void busyFrames(benchmark::State& state, const Busy& busy) {
    std::unique_ptr<GameHarness> h;
    int i = busy.frames;
    auto input = [&] { return !busy.input || busy.input(*h, i); };
    for (auto _ : state) {
        if (i >= busy.frames || !input()) {
            state.PauseTiming();
            h.reset();
            h = makeHarness();
            busy.setUp(*h);
            i = 0;
            if (!input()) {
                state.SkipWithError("the busy stretch does not start");
                break;
            }
            state.ResumeTiming();
        }
        h->frames(1);
        ++i;
    }
}

// A finger wandering in a circle over a point (design units), held the whole stretch.
bool circle(GameHarness& h, int i, eng::Vec2 centre, float radius) {
    const float a = static_cast<float>(i) * 0.2f;
    const eng::Vec2 p{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)};
    if (i == 0)
        h.downAt(p);
    else
        h.moveTo(p);
    return true;
}

// The splash: title show, bar ticks and the label, then the buttons sliding in.
const Busy kSplash{[](GameHarness& h) { h.startGame(); h.seconds(2.5); }, 6 * 60, nullptr};

// The main menu: every animation runs forever, a finger drags over the background.
const Busy kMainMenu{[](GameHarness& h) { h.runScreen(&Main_Screen::createScene); h.seconds(0.5); },
                     240, [](GameHarness& h, int i) { return circle(h, i, {384, 600}, 60); }};

// Level select just after a pick: the squash, the star trail and both timers.
const Busy kLevelSelect{[](GameHarness& h) {
                            h.runScreen(&Level_Screen::createScene);
                            h.seconds(1.5);  // the fly-in is over
                            auto* l = h.layer<Level_Screen>();
                            h.tapNode(l->levelButton(2));
                        },
                        70, nullptr};

// The loading screen filling its bar.
const Busy kLoading{[](GameHarness& h) { Check_level = 2; h.runScreen(&Loading_AD::scene); }, 4 * 60, nullptr};

// Level 1's bacteria game: eight bacteria wandering, their bars, the intersect timers and the
// gun firing while it is dragged to and fro.
const Busy kBacteria{[](GameHarness& h) {
                         ClinicDriver d(h);
                         d.open();
                         d.playSteps(1, 5);
                         d.waitForInput(6);
                         d.pickUp(d.view()->laserGun, "gun");
                     },
                     240, [](GameHarness& h, int i) {
                         auto* v = h.layer<Clinic_View>();
                         if (!v || v->stepNo != 6) return false;
                         const float x = 384.f + 250.f * std::sin(static_cast<float>(i) * 0.05f);
                         h.touchMove(h.layerPointToPixels(v, {x, v->laserGun->getPositionY()}));
                         return true;
                     }};

// The minimal levels: the banner fit and a finger on the background.
Busy minimalLevel(Factory f) {
    return {[f](GameHarness& h) { h.runScreen(f); }, 240,
            [](GameHarness& h, int i) { return circle(h, i, {384, 500}, 80); }};
}

BENCHMARK_CAPTURE(busyFrames, splash, kSplash)->Name("frame/Loding_Screen_Quorbel (bar filling)")->Iterations(kFrames);
BENCHMARK_CAPTURE(busyFrames, menu, kMainMenu)->Name("frame/Main_Screen (all animations, finger moving)")->Iterations(kFrames);
BENCHMARK_CAPTURE(busyFrames, levels, kLevelSelect)->Name("frame/Level_Screen (after a pick)")->Iterations(kFrames);
BENCHMARK_CAPTURE(busyFrames, loading, kLoading)->Name("frame/Loading_AD (bar filling)")->Iterations(kFrames);
BENCHMARK_CAPTURE(busyFrames, clinic, kBacteria)->Name("frame/Clinic_View (bacteria game, gun firing)")->Iterations(kFrames);
BENCHMARK_CAPTURE(busyFrames, leg, minimalLevel(&Leg_View::createScene))->Name("frame/Leg_View (finger moving)")->Iterations(kFrames);
BENCHMARK_CAPTURE(busyFrames, fracture, minimalLevel(&leg_fracture::createScene))->Name("frame/leg_fracture (finger moving)")->Iterations(kFrames);
BENCHMARK_CAPTURE(busyFrames, surgery, minimalLevel(&DadoDirOzizuva::createScene))->Name("frame/DadoDirOzizuva (finger moving)")->Iterations(kFrames);

}  // namespace
