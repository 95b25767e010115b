#pragma once
// Level 2 under the game harness: the scene built and running, helpers to reach its nodes and
// to touch them from the live node tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/game_harness.h"
#include "support/audio_log.h"

class LegTest : public ::testing::Test {
protected:
    explicit LegTest(GameOptions o = {}) : h(o) {}

    // Builds the scene (after the start-up globals are set) and makes it the running one.
    Leg_View* open() {
        h.runScreen(&Leg_View::createScene);
        v = h.layer<Leg_View>();
        return v;
    }


    // A node's box centre as a point of the scene layer (nodes of other parents included).
    eng::Vec2 layerPointOf(const eng::Node* n) const {
        const eng::Node* parent = n->getParent();
        const eng::Vec2 c = n->getBoundingBox().center();
        if (!parent || parent == v) return c;
        return v->convertToNodeSpace(parent->convertToWorldSpace(c));
    }

    // Touches at a layer point (design units in the layer's own space).
    void downAt(eng::Vec2 p) { h.touchDown(h.layerPointToPixels(v, p)); }
    void moveAt(eng::Vec2 p) { h.touchMove(h.layerPointToPixels(v, p)); }
    void upAt(eng::Vec2 p) { h.touchUp(h.layerPointToPixels(v, p)); }
    void tapAt(eng::Vec2 p) {
        downAt(p);
        h.frames(1);
        upAt(p);
        h.frames(1);
    }
    void tapNode(const eng::Node* n) { tapAt(layerPointOf(n)); }

    GameHarness h;
    Leg_View* v = nullptr;
};
