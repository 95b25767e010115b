// Level 1 with the catalog's stand-ins, as a player sees it: at every step what is to be
// touched is on screen and not hidden, and doing what the hint hand shows plays the step.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"
#include "support/hint_play.h"
#include "support/standin_check.h"

namespace {

using V = Clinic_View;
constexpr int kLastStep = 37;
// Steps the presenter moves on by itself (nothing is hinted or touched).
const std::set<int> kHandedOver{19, 21, 37};
// Steps whose hint cannot be copied as drawn, whatever the stand-in sizes:
//  5  the laser stops following the finger above y 505, and the hint ends above that;
//  6  the hand sweeps along the gun's rail and never hides, so a copy starts wherever one
//     begins to look, mostly off the gun; the game is won under each bacterium in turn;
//  8, 34 the rope's tip box would meet the needle's eye at the hint's end only if it met it
//     83 below the eye already, where the rope must not thread yet;
//  27, 28 the hint starts 103 right of the drill; a drill that wide, held over the index
//     toe's first hole, meets the big toe's and starts the drilling there;
//  29 the hint starts nearer the second iron than the first, and both wear one picture;
//  30 the six screws wait side by side 65 apart and the hint starts 110 right of the first;
//     a screw wide enough to be taken there meets the second hole on the way down;
//  31 every hint ends over the first screw's place: the tip box would have to be some
//     200 x 180 to reach all six from there, and the same hit-box picture marks the
//     targets of a dozen other steps.
const std::set<int> kHintCannotPlay{5, 6, 8, 27, 28, 29, 30, 31, 34};

// What the player must see to play a step: the thing to take or tap, and where it goes
// (hit boxes and hidden targets are checked as regions, not drawn).
struct Targets {
    std::vector<const eng::Node*> drawn;
    std::vector<const eng::Node*> regions;
};

Targets targetsOf(const V* v, int step) {
    auto slotTo = [&](const eng::Node* region) { return Targets{{v->toolSlot}, {region}}; };
    switch (step) {
        case 1: case 2: case 3: case 5: case 16: case 20: case 24: return slotTo(v->firstHitBox);
        case 4: return {{v->tankSwitch}, {}};
        case 6: {
            Targets t{{v->laserGun}, {}};
            for (const eng::Skeleton* b : v->bacteria) t.drawn.push_back(b);
            return t;
        }
        case 7: case 12: case 14: case 15: case 17: case 18: case 22: case 33: return {{v->toolSlot}, {}};
        case 8: case 34: return {{v->rope, v->needleTop}, {}};
        case 9: return {{v->needle, v->stitchSprite}, {}};
        case 35: return {{v->needle}, {v->woundSprite}};
        case 10: return {{v->toolSlot, v->sprayInjury}, {}};
        case 11: return {{v->toolSlot, v->lowerCrack, v->upperCrack}, {}};
        case 13: return {{v->machineButton}, {}};
        case 23: return {{v->boxBack, v->woundSprite}, {}};
        case 25: case 32: return {{v->bottleBack}, {}};
        case 26: return {{v->woundSprite}, {}};
        case 27: return {{v->drill, v->bigToeBone}, {}};
        case 28: return {{v->drill, v->indexToeBone}, {}};
        case 29: return {{v->firstIron, v->secondIron}, {v->holes[0], v->holes[3]}};
        case 30: {
            Targets t{{v->screws[0]}, {}};
            for (const eng::Sprite* hole : v->holes) t.regions.push_back(hole);
            return t;
        }
        case 31: return {{v->drill, v->screws[0]}, {}};
        case 36: return slotTo(v->plasterSprite);
        default: return {};
    }
}

// Waits for the step's input and for what moves in to have arrived.
bool settle(ClinicDriver& d, const V* v, int step) {
    if (!d.waitForInput(step)) return false;
    for (const eng::Node* n : targetsOf(v, step).drawn)
        if (!dynamic_cast<const eng::Skeleton*>(n) && !d.waitArrived(n, "a target")) return false;
    return true;
}

void checkTargets(const V* v, int step) {
    const Targets t = targetsOf(v, step);
    const std::string at = "step " + std::to_string(step);
    for (const eng::Node* n : t.drawn) EXPECT_TRUE(standin::targetShown(n, at + " target"));
    for (const eng::Node* n : t.regions)
        EXPECT_TRUE(standin::targetShown(n, at + " target region", {.ignore = {}, .targetDrawn = false}));
}

class ClinicStandinsTest : public ::testing::Test {
protected:
    ClinicStandinsTest() : h(options()), driver(h) {}
    static GameOptions options() {
        GameOptions o;
        o.device = {540, 960};
        return o;
    }
    GameHarness h;
    ClinicDriver driver;
};

// Pictures that wait off screen until their steps: none may peek into the window.
TEST_F(ClinicStandinsTest, ParkedPicturesAreWhollyOffScreen) {
    V* v = driver.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(driver.waitForInput(1)) << driver.failure();
    const std::vector<std::pair<const eng::Node*, const char*>> parked{
        {v->gaugeBack, "gauge back"},   {v->boxBack, "box back"},
        {v->bottleBack, "bottle back"}, {v->bottleFront, "bottle front"}, {v->xrayMachine, "x-ray machine"},
        {v->machineButton, "machine button"}, {v->bigXray, "big x-ray"},  {v->bone, "bone"},
        {v->indexToeBone, "index toe bone"},  {v->bigToeBone, "big toe bone"}, {v->drill, "drill"},
        {v->drillHandle, "drill handle"}};
    for (const auto& [node, name] : parked) EXPECT_TRUE(standin::whollyOffScreen(node, name));
}

// The gauge, once home, shows its bar inside its back (the bar grows from its bottom).
TEST_F(ClinicStandinsTest, TheGaugeBarLiesInsideItsBack) {
    V* v = driver.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(driver.playSteps(1, 10)) << driver.failure();
    ASSERT_TRUE(driver.waitForInput(11)) << driver.failure();
    ASSERT_TRUE(driver.waitArrived(v->gaugeBack, "gauge back") && driver.waitArrived(v->gaugeBar, "gauge bar"))
        << driver.failure();
    const eng::Rect back = standin::drawnBox(v->gaugeBack), bar = standin::drawnBox(v->gaugeBar);
    EXPECT_TRUE(back.containsPoint(bar.origin) && back.containsPoint({bar.maxX(), bar.maxY()}))
        << "bar (" << bar.minX() << ", " << bar.minY() << ")-(" << bar.maxX() << ", " << bar.maxY()
        << ") back (" << back.minX() << ", " << back.minY() << ")-(" << back.maxX() << ", " << back.maxY() << ")";
    EXPECT_TRUE(standin::targetShown(v->gaugeBack, "gauge back"));
}

TEST_F(ClinicStandinsTest, EveryStepsTargetIsOnScreenAndNotHidden) {
    V* v = driver.open();
    ASSERT_NE(v, nullptr);
    for (int step = 1; step <= kLastStep; ++step) {
        if (!kHandedOver.count(step)) {
            ASSERT_TRUE(settle(driver, v, step)) << driver.failure();
            checkTargets(v, step);
        }
        ASSERT_TRUE(driver.playStep(step)) << driver.failure();
    }
}

// Every step played by copying its hint: watch the hand, do the same, again for steps of
// several parts, until the step moves on.
TEST_F(ClinicStandinsTest, DoingWhatTheHintShowsPlaysEachStep) {
    constexpr int kMostParts = 8;  // six screws, plus slack
    V* v = driver.open();
    ASSERT_NE(v, nullptr);
    for (int step = 1; step <= kLastStep; ++step) {
        if (kHandedOver.count(step)) {
            ASSERT_TRUE(driver.playStep(step)) << driver.failure();
            continue;
        }
        if (kHintCannotPlay.count(step)) {
            // Watched first, as a player would: a demonstration still pending when the step
            // ends would start over the next step's.
            ASSERT_TRUE(driver.waitForInput(step)) << driver.failure();
            ASSERT_TRUE(hintplay::watch(h, {v->hintHand})) << "step " << step << ": no hint shown";
            ASSERT_TRUE(driver.playStep(step)) << driver.failure();
            continue;
        }
        ASSERT_TRUE(driver.waitForInput(step)) << driver.failure();
        std::string tried;
        bool moved = false;
        for (int part = 0; part < kMostParts && !moved; ++part) {
            ASSERT_TRUE(driver.waitForInput(step)) << "step " << step << " after " << tried << ": "
                                                   << driver.failure();
            auto g = hintplay::watch(h, {v->hintHand});
            ASSERT_TRUE(g) << "step " << step << ": no hint shown";
            tried += g->describe() + "; ";
            moved = hintplay::perform(h, *g, [&] { return v->stepNo != step; });
        }
        EXPECT_TRUE(moved) << "step " << step << ": the hint's gestures did not play it: " << tried;
        if (!moved) {
            ASSERT_TRUE(driver.playStep(step)) << driver.failure();
        }
    }
}

}  // namespace
