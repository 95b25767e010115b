#pragma once
// The headless host with the game and the fake SDK: every game test drives the game this way.
#include <cstdint>
#include <functional>
#include <string>

#include "eng/headless.h"
#include "support/fake_sdk.h"

struct GameOptions {
    eng::Size device{768, 1024};
    std::string banner = "0";  // FakeSdk bannerHeight answer
    std::string iconLoaded = "YES";
    uint32_t seed = 1;
    // The monkey and the fuzz target drag off the window on purpose; every other run fails
    // its test on a touch a finger could not make.
    bool offWindowTouches = false;
};

class GameHarness : public eng::HeadlessHost {
public:
    // Installs the fake SDK and sets the process-wide variables back to their load values.
    explicit GameHarness(GameOptions o = {});
    FakeSdk& sdk() { return sdk_; }
    const GameOptions& gameOptions() const { return game_; }

    bool startGame();  // start(&gameNativeEntry): splash screen running

    // Unit tests of one screen: make this scene the running one now (after the game globals
    // Device_Resosultion_Height / ResolutionSize and the design resolution are set as
    // start-up would set them).
    void runScene(eng::Scene* scene);
    // Same, but builds the scene only after that set-up, so its design scale is the real one
    // on any device: h.runScreen(&Main_Screen::createScene).
    eng::Scene* runScreen(eng::Scene* (*factory)());
    // What start-up sets before it builds the first screen (runScene does it too).
    void prepareScreens();

    // Layer-space point -> device pixels through the running screen layer's transform (the
    // banner squeeze included), for touches computed from the live node tree.
    eng::Vec2 layerPointToPixels(const eng::Node* layer, eng::Vec2 layerPoint) const;
    eng::Vec2 nodeCentrePixels(const eng::Node* node) const;  // centre of its box, in pixels
    void tapNodePixels(const eng::Node* node);                 // down, frame, up, frame
    void tapPixels(eng::Vec2 pixels);                          // down, frame, up, frame

    // Touches queued through the harness (the base host's own design-point helpers bypass
    // this). onTouch sees each one as it is queued: a run can be written down as a replay.
    void touchDown(eng::Vec2 pixels, int id = 0);
    void touchMove(eng::Vec2 pixels, int id = 0);
    void touchUp(eng::Vec2 pixels, int id = 0);
    std::function<void(eng::InputDispatcher::Phase phase, eng::Vec2 pixels)> onTouch;

protected:
    void touchRefused(eng::InputDispatcher::Phase phase, eng::Vec2 pixels) override;

private:
    GameOptions game_;
    FakeSdk sdk_;
};
