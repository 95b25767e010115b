// The desktop host's offscreen render of one frame at 540 x 960 (software renderer).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <memory>

#include "eng/eng.h"
#include "renderer.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "screens/Main_Screen.h"
#include "sdk_sim.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"

namespace {

// Draws into a surface in memory, so no window or video subsystem is needed; SDL_Init(0) starts
// none.
struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    Offscreen() {
        SDL_Init(0);
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
    }
    ~Offscreen() {
        // The renderer draws into the surface, so it has to go first.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
    }
};

template <class Prepare>
void renderFrame(benchmark::State& state, Prepare prepare) {
    GameOptions o;
    o.device = {540, 960};
    o.banner = "100";
    GameHarness h(o);
    eng::setLogQuiet(true);
    Offscreen off;
    // One test covers both failures, since without a surface no renderer is made.
    if (!off.renderer) {
        state.SkipWithError("no SDL software renderer");
        return;
    }
    desk::SimulatedSdk::Config config;
    desk::SimulatedSdk sdk(config);
    sdk.bannerAdTop();
    // Declared after off and sdk, so it is destroyed before the SDL renderer and the SDK it was
    // given.
    desk::SceneRenderer renderer(off.renderer, &sdk, false);
    // Has to come before the running scene is fetched, as this is what puts it on the stage.
    prepare(h);
    eng::Scene* scene = eng::Stage::get().runningScene();
    renderer.draw(scene);  // pictures and text decoded once, as on the first real frame
    // No game time passes between draws, so each iteration renders the same state.
    for (auto _ : state) renderer.draw(scene);
}

void mainMenu(benchmark::State& state) {
    renderFrame(state, [](GameHarness& h) {
        h.runScreen(&Main_Screen::createScene);
        h.seconds(2.0);
    });
}

void clinic(benchmark::State& state) {
    renderFrame(state, [](GameHarness& h) {
        ClinicDriver d(h);
        d.open();
        // Plays through step 5, then lets one more second pass, so the picture is of the game that
        // follows.
        d.playSteps(1, 5);
        h.seconds(1.0);
    });
}

BENCHMARK(mainMenu)->Name("render/Main_Screen 540x960")->Unit(benchmark::kMillisecond);
BENCHMARK(clinic)->Name("render/Clinic_View bacteria game 540x960")->Unit(benchmark::kMillisecond);

}  // namespace
