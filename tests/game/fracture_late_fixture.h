#pragma once
// Level 3 set up at the start of its last phases, as the phases before leave it: the bone
// view open with the tweezers waiting (bone_counter 13), the bone view closed with the ring
// tap due (closing_counter 0), or the bowl set in place with the bag waiting (closing 10).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/fracture_driver.h"
#include "support/game_harness.h"
#include "support/audio_log.h"

class FractureLateTest : public ::testing::Test {
protected:
    explicit FractureLateTest(GameOptions o = {}) : h(o), d(h) {}

    leg_fracture* open() {
        v = d.open();
        h.seconds(1.35);  // past the intro
        return v;
    }

    eng::Vec2 at(eng::Vec2 p) const { return v->at(p); }

    // What the bone cleaning leaves: the bone view open and clean, the fragment loose, the
    // gauge away and empty, the tweezers at their rest point.
    leg_fracture* openAtTweezers() {
        open();
        v->stopHand();
        v->skin_counter = 17;
        v->incision_counter = 18;
        v->retractor_counter = 3;
        v->wound->setScale(v->sx, v->sy);
        v->cut->setVisible(true);
        v->retractor->setPosition(at({283, 209}));
        v->retractor_arm1->setPosition({32, 92});
        v->retractor_arm2->setPosition({147, 119});
        v->retractor_ring->setPosition({164, 45});
        v->retractor_ring->setRotation(720);
        v->bone_view->setPosition(at({384, 512}));
        v->bone_view->setScale(v->su);
        const eng::Vec2 dirt[] = {{}, {297, 443}, {355, 350}, {292, 192}};
        for (int i = 1; i <= leg_fracture::kDirt; ++i) {
            v->dirt[i]->setPosition(at(dirt[i]));
            v->dirt[i]->setScale(v->su);
            v->dirt[i]->setOpacity(0);
        }
        const eng::Vec2 spots[] = {{}, {338, 357}, {374, 234}, {277, 252}, {242, 324}};
        for (int i = 1; i <= leg_fracture::kRashes; ++i) {
            v->rashes[i]->setPosition(at(spots[i]));
            v->rashes[i]->setScale(v->su);
            v->rashes[i]->setOpacity(0);
            v->dots[i]->setPosition(at({20000, 29999}));
            v->dots[i]->setScale(v->su);
            v->dots[i]->setOpacity(0);
        }
        v->rashes[1]->setVisible(false);
        v->dots[1]->setVisible(false);
        v->fragment->setPosition(at({226, 420}));
        v->fragment->setScale(v->su);
        v->tweezers->setPosition(at({656, 182}));
        v->gauge->setPosition(at({1200, 459}));
        v->gauge_back->setPosition(at({1200, 665}));
        v->setGauge(0);
        v->bone_counter = 13;
        return v;
    }

    // What the bone phase leaves: the bone view shrunk into the wound, the wound closed,
    // the hand pulsing at the ring.
    leg_fracture* openAtRing() {
        openAtTweezers();
        for (eng::Node* n : boneViewNodes()) {
            n->setScale(0);
            n->setPosition(at({270, 260}));
        }
        for (int i = 1; i <= leg_fracture::kScrews; ++i) {
            v->screws[i]->setVisible(true);
            v->screws[i]->setOpacity(253);
            v->screws[i]->setTexture("screw_ani3.png");
        }
        v->fragment->setVisible(false);
        v->stand->setVisible(true);
        v->wound->setTexture("close1.png");
        v->tweezers->setPosition(at({1200, 182}));
        v->tapDemo({231, 200}, 0.9f);
        v->screws_placed = 5;
        v->screws_driven = 5;
        v->bone_counter = 35;
        v->closing_counter = 0;
        return v;
    }

    // What the pad's step leaves: the wound stitched and padded, the bowl set in place.
    leg_fracture* openAtBag() {
        openAtRing();
        v->stopHand();
        v->hand->setRotation(-210);
        v->retractor->setPosition(at({1500, 167}));
        v->retractor_arm1->setPosition({83, 76});
        v->retractor_arm2->setPosition({115, 95});
        v->retractor_ring->setPosition({129, 33});
        v->wound->setVisible(false);
        v->wound->setPosition(at({2000, 2000}));
        for (int i = 1; i <= leg_fracture::kStitches; ++i) v->stitches[i]->setVisible(true);
        v->cut->setTexture("cut_img1.png");
        v->pad_thumb->setPosition(at({2000, 2000}));
        v->pad_thumb->setVisible(false);
        v->pad->setVisible(true);
        v->pad->setPosition(at({256, 276}));
        v->bowl_back->setPosition(at({651, 242}));
        v->bowl_front->setPosition(at({659, 235}));
        v->cement->setPosition(at({662, 283}));
        v->bag->setPosition(at({423, 248}));
        v->water_inner->setPosition(at({658, 304}));
        v->mix->setPosition(at({658, 299}));
        v->closing_counter = 10;
        return v;
    }

    std::vector<eng::Node*> boneViewNodes() const {
        std::vector<eng::Node*> out{v->bone_view, v->fragment, v->plate, v->stand};
        for (int i = 1; i <= leg_fracture::kDirt; ++i) out.push_back(v->dirt[i]);
        for (int i = 1; i <= leg_fracture::kRashes; ++i) out.push_back(v->rashes[i]);
        for (int i = 1; i <= leg_fracture::kDots; ++i) out.push_back(v->dots[i]);
        for (int i = 1; i <= leg_fracture::kScrews; ++i) out.push_back(v->screws[i]);
        return out;
    }

    static void clearSounds() { eng::Audio::get().clearCalls(); }

    // Touches at layer points, each followed by one frame.
    void down(eng::Vec2 p) { d.down(p); }
    void move(eng::Vec2 p) { d.move(p); }
    void up(eng::Vec2 p) { d.up(p); }
    eng::Vec2 lastPoint() const { return d.lastPoint(); }
    void tap(eng::Vec2 p) {
        down(p);
        up(p);
    }
    static eng::Vec2 centreOf(const eng::Node* n) { return n->getBoundingBox().center(); }
    // The touch point that puts a tip box (offset in design units) on the node's centre.
    eng::Vec2 tipOn(const eng::Node* n, eng::Vec2 offset) const {
        return centreOf(n) - eng::Vec2{offset.x * v->sx, offset.y * v->sy};
    }
    // Runs frames for the seconds (whole frames that cover them).
    void wait(double s) { h.seconds(s); }

    GameHarness h;
    FractureDriver d;
    leg_fracture* v = nullptr;
};
