#pragma once
// Level 4 under the game harness: the scene built and running, helpers to reach its nodes and
// to drive its handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "support/game_harness.h"
#include "support/audio_log.h"

class GirlTest : public ::testing::Test {
protected:
    explicit GirlTest(GameOptions o = {}) : h(o) {}

    DadoDirOzizuva* open() {
        h.runScreen(&DadoDirOzizuva::createScene);
        v = h.layer<DadoDirOzizuva>();
        return v;
    }


    // The handlers called directly with a touch at a layer point: parked tools lie outside
    // the window, where no host touch can reach them.
    eng::Touch touchAt(eng::Vec2 layerPoint) const {
        eng::Touch t;
        t.location = v->convertToWorldSpace(layerPoint);
        t.startLocation = t.previousLocation = t.location;
        return t;
    }
    bool down(eng::Vec2 p) { return v->onTouchBegan(touchAt(p)); }
    void move(eng::Vec2 p) { v->onTouchMoved(touchAt(p)); }
    void up(eng::Vec2 p) { v->onTouchEnded(touchAt(p)); }
    static eng::Vec2 centreOf(const eng::Node* n) { return n->getBoundingBox().center(); }
    bool downOn(const eng::Node* n) { return down(centreOf(n)); }
    void upOn(const eng::Node* n) { up(centreOf(n)); }

    // A drag demonstration that has started from s towards e: the hand is on that line.
    static ::testing::AssertionResult onDragLine(const eng::Node* hand, eng::Vec2 s, eng::Vec2 e) {
        const eng::Vec2 p = hand->getPosition();
        const eng::Vec2 d = e - s, q = p - s;
        const double cross = double(d.x) * q.y - double(d.y) * q.x;
        const double dot = double(d.x) * q.x + double(d.y) * q.y;
        const double len2 = double(d.x) * d.x + double(d.y) * d.y;
        if (std::abs(cross) / std::sqrt(len2) < 0.5 && dot >= -1e-3 && dot <= len2 + 1e-3)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "hand at (" << p.x << ", " << p.y << ") is off the line ("
                                             << s.x << ", " << s.y << ") -> (" << e.x << ", " << e.y << ")";
    }

    GameHarness h;
    DadoDirOzizuva* v = nullptr;
};
