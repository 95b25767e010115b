#pragma once
// Level 1 under the game harness: the scene built and running, helpers to reach its nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "support/game_harness.h"
#include "support/audio_log.h"

class ClinicTest : public ::testing::Test {
protected:
    explicit ClinicTest(GameOptions o = {}) : h(o) {}

    // Builds the scene (after the start-up globals are set) and makes it the running one.
    Clinic_View* open() {
        h.runScreen(&Clinic_View::createScene);
        v = h.layer<Clinic_View>();
        return v;
    }


    // Touches at a layer point (design units in the layer's own space).
    void downAt(eng::Vec2 layerPoint, int id = 0) { h.touchDown(h.layerPointToPixels(v, layerPoint), id); }
    void moveAt(eng::Vec2 layerPoint, int id = 0) { h.touchMove(h.layerPointToPixels(v, layerPoint), id); }
    void upAt(eng::Vec2 layerPoint, int id = 0) { h.touchUp(h.layerPointToPixels(v, layerPoint), id); }
    void tapLayerPoint(eng::Vec2 layerPoint) {
        downAt(layerPoint);
        h.frames(1);
        upAt(layerPoint);
        h.frames(1);
    }
    static eng::Vec2 centreOf(const eng::Node* n) { return n->getBoundingBox().center(); }

    GameHarness h;
    Clinic_View* v = nullptr;
};
