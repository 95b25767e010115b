// Level 2 with the catalog's stand-ins, as a player sees it: at every stage what is to be
// touched is on screen and not hidden under an opaque stand-in, and the parked tray cannot
// be seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/game_harness.h"
#include "support/hint_play.h"
#include "support/leg_driver.h"
#include "support/standin_check.h"

namespace {

using Stage = LegDriver::Stage;

// What the player must see at the start of a stage: the tool to take and where it goes
// (hidden hit boxes are checked as regions, not drawn).
struct Targets {
    std::vector<const eng::Node*> drawn;
    std::vector<const eng::Node*> regions;
};

Targets targetsOf(const Leg_View* v, Stage s) {
    switch (s) {
        case Stage::CottonStand: return {{v->standLid}, {}};
        case Stage::Spray: return {{v->sprayThumb, v->sprayInjury[1], v->sprayInjury[2], v->sprayInjury[3]}, {}};
        case Stage::Ointment:
            return {{v->ointmentThumb, v->ointmentInjury[1], v->ointmentInjury[2], v->ointmentInjury[3]}, {}};
        case Stage::Glass:
            return {{v->handThumb, v->glassPiece[1], v->glassPiece[2], v->glassPiece[3], v->glassPiece[4]}, {}};
        case Stage::Dettol: return {{v->dettolThumb, v->dettolInjury}, {}};
        case Stage::Injection: return {{v->injectionThumb}, {v->injectionRing}};
        case Stage::Stapler: return {{v->staplerThumb}, {v->staplerBox}};
        case Stage::Cream: return {{v->creamThumb}, {}};
        case Stage::Net: return {{v->netThumb}, {v->staplerBox}};
        case Stage::Bandages: return {{v->bandageThumb[1]}, {v->laidBandage[1], v->laidBandage[2], v->laidBandage[3]}};
        case Stage::Plaster: return {{v->plasterThumb}, {}};
        case Stage::Magnifier: return {{}, {v->magnifierBox}};
    }
    return {};
}

// The thumbnail (or first target) of the stage has come in and input is open.
bool settle(LegDriver& d, const Leg_View* v, Stage s) {
    if (s == Stage::CottonStand)
        return d.waitFor([v] { return v->standHint->isVisible() && v->standLayer->getNumberOfRunningActions() == 0; },
                         "the cotton stand in place");
    if (s == Stage::Magnifier)
        return d.waitFor([v] { return v->magnifierHint->isVisible() && v->touchLock == 0; }, "the magnifier");
    return d.waitThumb(targetsOf(v, s).drawn.front(), LegDriver::nameOf(s));
}

void check(const Targets& t, const std::string& at) {
    for (const eng::Node* n : t.drawn) EXPECT_TRUE(standin::targetShown(n, at + " target"));
    for (const eng::Node* n : t.regions)
        EXPECT_TRUE(standin::targetShown(n, at + " target region", {.ignore = {}, .targetDrawn = false}));
}

class LegStandinsTest : public ::testing::Test {
protected:
    LegStandinsTest() : h(options()), driver(h) {}
    static GameOptions options() {
        GameOptions o;
        o.device = {540, 960};
        return o;
    }
    GameHarness h;
    LegDriver driver;
};

TEST_F(LegStandinsTest, EveryStagesTargetIsOnScreenAndNotHidden) {
    Leg_View* v = driver.open();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(standin::whollyOffScreen(v->toolTray, "the parked tray"));
    for (int i = int(Stage::CottonStand); i <= int(Stage::Magnifier); ++i) {
        const Stage s = Stage(i);
        ASSERT_TRUE(settle(driver, v, s)) << driver.failure();
        check(targetsOf(v, s), LegDriver::nameOf(s));
        ASSERT_TRUE(driver.playStage(s)) << driver.failure();
    }
    // The close-up view, under its shadow and lens: the pin and the germs, then the nail's
    // injury for the tweezer and the nail for the plucker.
    ASSERT_TRUE(driver.waitForInput()) << driver.failure();
    std::vector<const eng::Node*> closeUp{v->pin};
    for (int k = 1; k < 6; ++k)
        if (v->germ[k]) closeUp.push_back(v->germ[k]);
    for (const eng::Node* n : closeUp) EXPECT_TRUE(standin::targetShown(n, "close-up target"));
    ASSERT_TRUE(driver.playGermPop() && driver.playShower() && driver.playDryer() && driver.playBelt() &&
                driver.playCloseUpInjection())
        << driver.failure();
    ASSERT_TRUE(driver.waitForInput()) << driver.failure();
    EXPECT_TRUE(standin::targetShown(v->nailInjury, "the nail's injury", {.ignore = {v->tweezer}, .targetDrawn = true}));
    ASSERT_TRUE(driver.playTweezer()) << driver.failure();
    ASSERT_TRUE(driver.waitForInput()) << driver.failure();
    EXPECT_TRUE(standin::targetShown(v->nail, "the nail", {.ignore = {v->pluckerFront}, .targetDrawn = true}));
    ASSERT_TRUE(driver.playPlucker() && driver.playScanner() && driver.playBones() && driver.playGlue() &&
                driver.playNewNail() && driver.playClip() && driver.waitForNextButton())
        << driver.failure();
}

}  // namespace

namespace {

constexpr int kStapleTaps = 6;
constexpr int kStrips = 4;

// Taps where the hint hand stands, through the harness, in window pixels.
void tapAtHint(GameHarness& h, const eng::Node* hint) {
    h.tapPixels(h.designToPixels(hintplay::worldPosition(hint)));
}

// For failures: where the hint stood and where the thing it marks was.
std::string whereIs(const eng::Node* hint, const eng::Node* marked) {
    const eng::Vec2 p = hintplay::worldPosition(hint);
    const eng::Rect b = standin::drawnBox(marked);
    return "the hint at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + "), the box at (" +
           std::to_string(b.minX()) + ", " + std::to_string(b.minY()) + ")-(" + std::to_string(b.maxX()) + ", " +
           std::to_string(b.maxY()) + ")";
}

TEST_F(LegStandinsTest, TappingWhereTheStandHintStandsOpensTheLid) {
    Leg_View* v = driver.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(driver.waitFor([v] { return v->standHint->isVisible() && v->touchLock == 0 &&
                                            v->standLayer->getNumberOfRunningActions() == 0; },
                               "the stand hint"))
        << driver.failure();
    tapAtHint(h, v->standHint);
    EXPECT_EQ(v->lidFlag, 1) << whereIs(v->standHint, v->standLid);
}

// The stages whose hint hand marks the very thing to tap are played by tapping where the
// hand stands: the stapler's six taps and the plaster's strips (the plaster itself goes onto
// its hint); the driver plays the rest and brings each tool to where its taps begin. (The
// magnifier's hint stands 69 above its hit box, whose picture is the hit box of levels 3 and
// 4 as well; each bandage's hint stands 84 above its place, and a laid bandage tall enough to
// meet the finger's tip there would overlap the next place, 104 away.)
TEST_F(LegStandinsTest, TappingWhereTheHintsStandPlaysTheTapStages) {
    Leg_View* v = driver.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(driver.playStages(Stage::CottonStand, Stage::Injection)) << driver.failure();

    ASSERT_TRUE(driver.waitThumb(v->staplerThumb, "stapler") &&
                driver.pickUp(v->staplerThumb, [v] { return v->staplerState == 1; }, "stapler") &&
                driver.moveTo(driver.centre(v->staplerBox), [v] { return v->staplerState == 2; }, "stapler"))
        << driver.failure();
    driver.up(driver.lastPoint());
    for (int n = 1; n <= kStapleTaps; ++n) {
        ASSERT_TRUE(driver.waitFor([v] { return v->touchLock == 0 && v->staplerHint->isVisible() &&
                                                v->staplerInHand->getNumberOfRunningActions() == 0; },
                                   "the stapler hint"))
            << driver.failure();
        tapAtHint(h, v->staplerHint);
        ASSERT_EQ(v->staplesCounter, n + 1) << "stapler tap " << n << " at " << whereIs(v->staplerHint, v->staplerInHand);
    }

    ASSERT_TRUE(driver.playStages(Stage::Cream, Stage::Bandages)) << driver.failure();
    ASSERT_TRUE(driver.waitThumb(v->plasterThumb, "plaster") &&
                driver.pickUp(v->plasterThumb, [v] { return v->plasterState == 1; }, "plaster") &&
                driver.moveTo(hintplay::worldPosition(v->plasterHint), [v] { return v->plasterState == 2; },
                              "plaster onto its hint"))
        << driver.failure();
    driver.up(driver.lastPoint());
    for (int n = 1; n <= kStrips; ++n) {
        ASSERT_TRUE(driver.waitFor([v] { return v->plasterState == 2 && v->touchLock == 0 && v->plasterHint->isVisible() &&
                                                v->plasterInHand->getNumberOfRunningActions() == 0; },
                                   "the plaster hint"))
            << driver.failure();
        tapAtHint(h, v->plasterHint);
        ASSERT_EQ(v->plasterStripsCounter, n) << "plaster strip " << n << " at " << whereIs(v->plasterHint, v->plasterInHand);
    }
}

}  // namespace
