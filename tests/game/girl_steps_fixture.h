#pragma once
// Level 4's drag steps under the game harness: the scene built and running, a tool brought in
// by the sequencer case that brings it in play, and the handlers driven at layer points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "support/game_harness.h"
#include "support/audio_log.h"

class GirlStepsTest : public ::testing::Test {
protected:
    explicit GirlStepsTest(GameOptions o = {}) : h(o) {}

    DadoDirOzizuva* open() {
        eng::Assets::get().clearMissing();
        h.runScreen(&DadoDirOzizuva::createScene);
        v = h.layer<DadoDirOzizuva>();
        return v;
    }
    // Opens the level and runs the sequencer case that brings the step's tool in, from the
    // step number that precedes it in play; then lets the slides finish.
    void openAt(int stepBefore, int bringInCase, double settle = 2.5) {
        ASSERT_NE(open(), nullptr);
        h.seconds(1.1);  // the intro
        v->stepNo = stepBefore;
        v->handpointer(bringInCase);
        h.seconds(settle);
        eng::Audio::get().clearCalls();
    }

    static int praiseCount() {
        int n = 0;
        for (const char* f : {"fantastic.mp3", "great.mp3", "wonderful.mp3", "amezing.mp3", "welldone.mp3",
                              "awesome.mp3", "perfect.mp3", "you_are_very_telented.mp3"})
            n += playedCount(f);
        return n;
    }

    // The handlers called directly with a touch at a layer point (parked tools lie outside the
    // window, where no host touch reaches).
    eng::Touch touchAt(eng::Vec2 layerPoint) const {
        eng::Touch t;
        t.location = v->convertToWorldSpace(layerPoint);
        t.startLocation = t.previousLocation = t.location;
        return t;
    }
    void down(eng::Vec2 p) { v->onTouchBegan(touchAt(p)); }
    void move(eng::Vec2 p) { v->onTouchMoved(touchAt(p)); }
    void up(eng::Vec2 p) { v->onTouchEnded(touchAt(p)); }
    static eng::Vec2 centreOf(const eng::Node* n) { return n->getBoundingBox().center(); }
    void downOn(const eng::Node* n) { down(centreOf(n)); }
    eng::Vec2 at(float x, float y) const { return v->at(x, y); }

    GameHarness h;
    DadoDirOzizuva* v = nullptr;
};
