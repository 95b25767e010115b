/*
 * Ties the headless host to the game for tests. The constructor resets the game's process-wide
 * variables and installs the fake SDK; scenes are then put on the stage after the screen sizes are
 * set. Touches aimed at nodes are converted to device pixels and shown to an optional observer
 * before the base host gets them, and a refused touch fails the running test.
 */
#include "support/game_harness.h"

#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "eng/eng.h"

namespace {
eng::HeadlessOptions hostOptions(const GameOptions& o) {
    eng::HeadlessOptions h;
    h.device = o.device;
    h.seed = o.seed;
    h.offWindowTouches = o.offWindowTouches;
    return h;
}
}  // namespace

// The base is built before the members, so hostOptions reads o before it is moved into game_.
GameHarness::GameHarness(GameOptions o) : eng::HeadlessHost(hostOptions(o)), game_(std::move(o)) {
    // These globals outlive a harness, so without the reset one test's values would reach the next
    // test in the same process.
    open_check = 0;
    Check_level = 0;
    IconX = 0.f;
    IconY = 0.f;
    IconPlaceStored = false;
    Device_Resosultion_Height = 0.f;
    ResolutionSize = {};
    next_level_count = 0;

    sdk_.setBannerHeight(game_.banner);
    sdk_.setIconLoaded(game_.iconLoaded);
    sdk_.install();
}

bool GameHarness::startGame() { return start(&gameNativeEntry); }

void GameHarness::prepareScreens() {
    auto& stage = eng::Stage::get();
    ResolutionSize = stage.devicePixelSize();
    Device_Resosultion_Height = ResolutionSize.height;
    // A design resolution that is already set is kept.
    if (!stage.hasDesignResolution()) stage.setDesignResolution({768.f, 1024.f});
}

void GameHarness::runScene(eng::Scene* scene) {
    prepareScreens();
    auto& stage = eng::Stage::get();
    if (!stage.runningScene()) {
        stage.runFirstScene(scene);
    } else {
        stage.replaceScene(scene);
        // Only a replacement runs a frame here; a first scene is left without one.
        frames(1);
    }
}

eng::Scene* GameHarness::runScreen(eng::Scene* (*factory)()) {
    prepareScreens();
    eng::Scene* scene = factory();
    runScene(scene);
    return scene;
}

eng::Vec2 GameHarness::layerPointToPixels(const eng::Node* layer, eng::Vec2 layerPoint) const {
    return designToPixels(layer->convertToWorldSpace(layerPoint));
}

eng::Vec2 GameHarness::nodeCentrePixels(const eng::Node* node) const {
    return designToPixels(worldCentreOf(node));
}

void GameHarness::tapPixels(eng::Vec2 pixels) {
    touchDown(pixels);
    // The frame between press and lift keeps them from falling into the same one.
    frames(1);
    touchUp(pixels);
    frames(1);
}

void GameHarness::tapNodePixels(const eng::Node* node) { tapPixels(nodeCentrePixels(node)); }

void GameHarness::touchDown(eng::Vec2 pixels, int id) {
    // An empty std::function throws when called, hence the test.
    if (onTouch) onTouch(eng::InputDispatcher::Phase::Down, pixels);
    HeadlessHost::touchDown(pixels, id);
}

void GameHarness::touchMove(eng::Vec2 pixels, int id) {
    if (onTouch) onTouch(eng::InputDispatcher::Phase::Move, pixels);
    HeadlessHost::touchMove(pixels, id);
}

void GameHarness::touchUp(eng::Vec2 pixels, int id) {
    if (onTouch) onTouch(eng::InputDispatcher::Phase::Up, pixels);
    HeadlessHost::touchUp(pixels, id);
}

void GameHarness::touchRefused(eng::InputDispatcher::Phase phase, eng::Vec2 pixels) {
    const eng::Size w = eng::Stage::get().devicePixelSize();
    const char* what = phase == eng::InputDispatcher::Phase::Down ? "down"
                       : phase == eng::InputDispatcher::Phase::Move ? "move"
                                                                    : "up";
    // ADD_FAILURE marks the test as failed but lets it run on.
    ADD_FAILURE() << "touch " << what << " at (" << pixels.x << ", " << pixels.y
                  << ") pixels is outside the " << w.width << "x" << w.height
                  << " window: no finger can make it";
}
