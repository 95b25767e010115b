#pragma once
// Level 1 from step 26 on: the scene built, then left as the clamp of step 25 leaves it, with
// the shared driver to play on from there.
#include <functional>

#include "clinic_fixture.h"
#include "support/clinic_driver.h"

class ClinicBoneRepairTest : public ClinicTest {
protected:
    explicit ClinicBoneRepairTest(GameOptions o = {}) : ClinicTest(o), driver(h) {}

    // Call after any catalog override: builds the scene, waits for input, then sets step 26.
    void openAtWoundTap() {
        open();
        ASSERT_TRUE(h.runUntil([&] { return v->touchLock == 0; }, 5.0));
        driver.attach(v);
        v->hintHand->stopAllActions();
        v->hintHand->setVisible(false);
        v->toolSlot->stopAllActions();
        v->toolSlot->setPosition(v->at(207.6f, 522.82f));  // the clamp's first part
        v->woundSprite->setOpacity(255);
        v->bottleBack->setLocalZOrder(3);
        v->bottleBack->setPosition(v->at(285.6f, 554.37f));  // the clamp's second part
        v->bottleBack->setVisible(true);
        v->stepNo = 26;
        eng::Audio::get().clearCalls();
    }
    // Plays on from step 26 up to (not including) the given step.
    void playTo(int step) {
        ASSERT_TRUE(driver.playSteps(v->stepNo, step - 1)) << driver.failure();
        ASSERT_EQ(v->stepNo, step);
    }

    void down(eng::Vec2 p) { driver.down(p); }
    void move(eng::Vec2 p) { driver.move(p); }
    void up(eng::Vec2 p) { driver.up(p); }
    bool inputAt(int step) { return driver.waitForInput(step); }
    bool arrived(const eng::Node* n) { return driver.waitArrived(n, "node"); }

    eng::Vec2 design(eng::Vec2 p) const { return v->at(p); }
    static ::testing::AssertionResult samePoint(eng::Vec2 a, eng::Vec2 b, float tolerance = 0.01f) {
        if ((a - b).length() <= tolerance) return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "(" << a.x << ", " << a.y << ") is not (" << b.x << ", " << b.y << ")";
    }

    // Times counted from a moment (a success): mark it, then run the frames up to t seconds.
    void mark() { markFrame_ = h.frameIndex(); }
    double sinceMark() const { return static_cast<double>(h.frameIndex() - markFrame_) / 60.0; }
    void runTo(double t) {
        while (sinceMark() + 1e-9 < t) h.frames(1);
    }
    // Seconds since the mark at which pred first holds.
    double whenSinceMark(const std::function<bool()>& pred, double limit = 10.0) {
        EXPECT_TRUE(h.runUntil(pred, limit));
        return sinceMark();
    }

    ClinicDriver driver;

private:
    uint64_t markFrame_ = 0;
};
