#pragma once
// Level 1, steps 12 to 25 under the game harness: the scene opened at a presented step, and
// the player's touches computed from the live node tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "clinic_fixture.h"

class XrayToClampTest : public ClinicTest {
protected:
    explicit XrayToClampTest(GameOptions o = {}) : ClinicTest(o) {}

    // Builds the scene with the build's first presenter run aimed at a presenter case (12, 14,
    // 16, 19, 21, 24), so the level starts there as if the steps before were played.
    Clinic_View* openAt(int presentedStep) {
        open();
        v->stepNo = presentedStep;
        return v;
    }

    static double now() { return eng::Stage::get().clockSeconds(); }
    // Frames until the clock has reached t (seconds on the game clock); the clock is kept in
    // whole microseconds, so a frame boundary may lie up to half a microsecond off.
    void runToClock(double t) {
        while (now() + 2e-6 < t) h.frames(1);
    }
    // The step is served and input is open.
    bool waitForInput(int step, double maxSeconds = 10.0) {
        return h.runUntil([&] { return v->stepNo == step && v->touchLock == 0; }, maxSeconds);
    }
    bool waitForStep(int step, double maxSeconds = 10.0) {
        return h.runUntil([&] { return v->stepNo == step; }, maxSeconds);
    }
    // Frames until the node stands at its place (a layer point) with nothing moving it.
    bool waitArrived(const eng::Node* n, eng::Vec2 place, double maxSeconds = 5.0) {
        return h.runUntil([&] {
            const eng::Vec2 p = n->getPosition();
            return n->getNumberOfRunningActions() == 0 && std::abs(p.x - place.x) < 1e-3f &&
                   std::abs(p.y - place.y) < 1e-3f;
        }, maxSeconds);
    }

    // A tap on the centre of a node's box; answers the clock at which the touch down is
    // handled (the moment the step's timeline starts from).
    double tapNode(const eng::Node* n) {
        const eng::Vec2 p = centreOf(n);
        downAt(p);
        const double t0 = now();
        h.frames(1);
        upAt(p);
        h.frames(1);
        return t0;
    }
    // A touch down held on a node (a pick-up); answers the clock of the handling.
    double pressNode(const eng::Node* n) {
        downAt(centreOf(n));
        const double t0 = now();
        h.frames(1);
        return t0;
    }
    // One move event of the held touch; answers the clock of its handling.
    double moveTo(eng::Vec2 layerPoint) {
        moveAt(layerPoint);
        const double t0 = now();
        h.frames(1);
        return t0;
    }
    void lift(eng::Vec2 layerPoint) {
        upAt(layerPoint);
        h.frames(1);
    }

    // The number of move events in contact that the cotton rub takes from an empty gauge: the
    // same float sums as the gauge (percentage read as a float, 0.4 added in double).
    static int cottonRubEvents() {
        float g = 0.f;
        int n = 0;
        do {
            ++n;
            if (g < 99.f) g = static_cast<float>(static_cast<double>(g) + 0.4);
        } while (!(g > 99.f));
        return n;
    }

    // ---- the player: each plays one step by touches and waits for its outcome -------------
    // Preconditions: the step is served with input open (waitForInput).
    void playTapOn(const eng::Node* n, int nextStep) {
        tapNode(n);
        ASSERT_EQ(v->stepNo, nextStep);
    }
    // Pick up at `from`, one straight move onto the target's centre, lift.
    void playDrop(const eng::Node* from, const eng::Node* target, int nextStep) {
        pressNode(from);
        ASSERT_EQ(v->grabFlag, 1);
        const eng::Vec2 to = centreOf(target);
        moveTo(to);
        ASSERT_EQ(v->stepNo, nextStep);
        lift(to);
    }
};
