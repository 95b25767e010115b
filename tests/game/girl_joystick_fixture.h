#pragma once
// Level 4 from the drone runs on: the scene built and running, the handlers driven directly by
// touches at layer points, and short cuts into the treatment (the steps before these ones
// belong to other tests).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "support/game_harness.h"
#include "support/audio_log.h"

class GirlJoystickTest : public ::testing::Test {
protected:
    using V = DadoDirOzizuva;

    void SetUp() override {
        h.runScreen(&DadoDirOzizuva::createScene);
        v = h.layer<DadoDirOzizuva>();
        ASSERT_NE(v, nullptr);
    }

    static bool isPraise(const std::string& f) {
        for (const char* p : {"fantastic.mp3", "great.mp3", "wonderful.mp3", "amezing.mp3", "welldone.mp3",
                              "awesome.mp3", "perfect.mp3", "you_are_very_telented.mp3"})
            if (f == p) return true;
        return false;
    }
    static int praiseCount() {
        int n = 0;
        for (const auto& f : played()) n += isPraise(f);
        return n;
    }
    int particlesOf(const std::string& file) const {
        int n = 0;
        for (eng::Node* c : v->getChildren())
            if (auto* p = dynamic_cast<eng::Particles*>(c)) n += p->file() == file;
        return n;
    }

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

    // The pen has drawn its marks of the run (1 and 2, or 3 and 4) and case 16 has sent it
    // away: the joystick and the drone slide in and the step number moves on to 6 or 10.
    void bringDrone(int run) {
        const int penStep = run == 1 ? 5 : 9;
        for (int i = run == 1 ? 0 : 2, k = 0; k < 2; ++i, ++k) {
            v->penMarks[i]->setVisible(true);
            v->penMarks[i]->setOpacity(V::kWaiting);
        }
        v->stepNo = penStep;
        v->handpointer(16);
        ASSERT_TRUE(h.runUntil([&] { return v->stepNo == penStep + 1; }, 5.0));
    }
    eng::Vec2 hub() const { return v->at(V::kJoystickCentre); }
    void tapJoystick() { down(centreOf(v->joystickButton)); }
    // Puts the drone beside the target box and flies it in with one push downwards.
    void arrive() {
        tapJoystick();
        const eng::Rect t = v->droneTargetBox->getBoundingBox();
        const eng::Rect d = v->drone->getBoundingBox();
        v->drone->setPosition(t.midX(), t.maxY() + d.size.height / 2 + 2.f);
        move(hub() + eng::Vec2{0, -40});
        ASSERT_EQ(v->dronePhase, 2);
        up(hub() + eng::Vec2{0, -40});
    }
    // Touch the pick zone, one move onto the pipe's mark, lift.
    void setPipe(int i, int mark) {
        down(centreOf(v->pipePickZone));
        ASSERT_TRUE(V::reads(v->steelPipes[i], V::kHeld)) << "pipe " << i + 1;
        move(centreOf(v->penMarks[mark]));
        up(centreOf(v->penMarks[mark]));
        ASSERT_TRUE(V::reads(v->steelPipes[i], V::kUsed)) << "pipe " << i + 1;
    }
    // The drone has arrived and the run's first pipe waits at the pipe home.
    void firstPipeWaiting(int run) {
        bringDrone(run);
        arrive();
        eng::Sprite* pipe = v->steelPipes[run == 1 ? 0 : 2];
        ASSERT_TRUE(h.runUntil([&] { return pipe->isVisible(); }, 2.0));
    }

    GameHarness h;
    DadoDirOzizuva* v = nullptr;
};
