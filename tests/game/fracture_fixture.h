#pragma once
// Level 3 under the game harness: the scene built and running, touches at layer points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/game_harness.h"
#include "support/audio_log.h"

class FractureTest : public ::testing::Test {
protected:
    explicit FractureTest(GameOptions o = {}) : h(o) {}

    leg_fracture* open() {
        h.runScreen(&leg_fracture::createScene);
        v = h.layer<leg_fracture>();
        return v;
    }
    // Built and past the intro: the shower waits at its rest point (skin_counter 0).
    leg_fracture* openPastIntro() {
        open();
        h.seconds(1.35);
        return v;
    }


    void downAt(eng::Vec2 p, int id = 0) { h.touchDown(h.layerPointToPixels(v, p), id); }
    void moveAt(eng::Vec2 p, int id = 0) { h.touchMove(h.layerPointToPixels(v, p), id); }
    void upAt(eng::Vec2 p, int id = 0) { h.touchUp(h.layerPointToPixels(v, p), id); }
    void tapAtPoint(eng::Vec2 p) {
        downAt(p);
        h.frames(1);
        upAt(p);
        h.frames(1);
    }
    static eng::Vec2 centreOf(const eng::Node* n) { return n->getBoundingBox().center(); }

    GameHarness h;
    leg_fracture* v = nullptr;
};
