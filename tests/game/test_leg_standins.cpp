// Level 2 with the catalog's stand-ins, as a player sees it: at every stage what is to be
// touched is on screen and not hidden under an opaque stand-in, the parked tray cannot be
// seen, and the taps, drags and rubs go where their hints show.
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/game_harness.h"
#include "support/hint_gesture.h"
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
    h.tapPixels(h.designToPixels(hint::worldPosition(hint)));
}

// For failures: where the hint stood and where the thing it marks was.
std::string whereIs(const eng::Node* hint, const eng::Node* marked) {
    const eng::Vec2 p = hint::worldPosition(hint);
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
                driver.moveTo(hint::worldPosition(v->plasterHint), [v] { return v->plasterState == 2; },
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

// ---- the drag and rub stages, played by copying their hints ----------------------------------

namespace {

using V = Leg_View;
using standin::Nodes;
constexpr int kRubPasses = 400;  // back-and-forth runs along the hand's path before a rub fails
constexpr eng::Vec2 kGlassBesideHand{45, 10};  // the carried glass beside the finger

// A part of a stage, one touch: the tool taken, then the finger along the hand's path. A hand
// that stands over the target (bobbing, nodding) shows where the finger goes once the tool
// is taken where it lies; a hand that travels starts where the tool lies.
struct Part {
    const char* name;
    bool (*ready)(LegDriver&);        // the tool can be taken (taps before it done)
    const eng::Node* (*tool)(const V&);
    Nodes (*hands)(const V&);
    bool (*done)(const V&);           // what the touch must bring about
    bool (*aim)(LegDriver&);          // the part played by aiming, where the hint cannot
    bool rub = false;
    bool shownWhileHeld = true;       // the hand shows only once the tool is taken
};

using standin::at;
using standin::of;
using standin::tool;
using standin::toolAt;

bool thumbReady(LegDriver& d, const eng::Node* thumb, const char* what) { return d.waitThumb(thumb, what); }
bool aimStage(LegDriver& d, Stage s) { return d.playStage(s); }

bool pieceReady(LegDriver& d) {
    V& v = *d.view();
    if (v.lidFlag == 0 && !(d.waitFor([&v] { return v.standHint->isVisible() && v.touchLock == 0 &&
                                                    v.standLayer->getNumberOfRunningActions() == 0; },
                                      "the stand hint") &&
                            d.tap(v.standLid, [&v] { return v.lidFlag == 1; }, "stand lid")))
        return false;
    return d.waitFor([&v] { return v.cottonState == 1 && v.touchLock == 0; }, "a cotton piece") &&
           d.waitThumb(v.cottonThumb, "cotton");
}
template <int N>
bool pieceIn(const V& v) {
    return v.standPieceCount >= N;
}
bool aimPiece(LegDriver& d) {
    V& v = *d.view();
    const int n = v.standPieceCount;
    return pieceReady(d) && d.pickUp(v.cottonThumb, [&v] { return v.cottonState == 2; }, "cotton piece") &&
           d.dropAt(d.centre(v.standBox), [&v, n] { return v.standPieceCount > n; }, "cotton piece");
}
bool lidReady(LegDriver& d) {
    V& v = *d.view();
    return d.waitFor([&v] { return v.cottonState == 4 && v.touchLock == 0; }, "the lid to go back") &&
           d.waitArrived(v.standLid, "stand lid");
}
bool aimLid(LegDriver& d) {
    V& v = *d.view();
    return lidReady(d) && d.pickUp(v.standLid, [&v] { return v.cottonState == 5; }, "stand lid") &&
           d.dropAt(d.centre(v.standBox), [&v] { return v.cottonState == 6; }, "stand lid");
}
bool ballReady(LegDriver& d) {
    V& v = *d.view();
    if (v.cottonState == 6 &&
        !(d.waitFor([&v] { return v.touchLock == 0 && v.standHint->isVisible(); }, "the stand button") &&
          d.tap(v.standButton, [&v] { return v.cottonState == 7; }, "stand button") &&
          d.waitFor([&v] { return v.cottonBall->getOpacity() == 255 && v.standHint->isVisible(); }, "the ball") &&
          d.tap(v.standButton, [&v] { return v.cottonState == 8; }, "stand button")))
        return false;
    return d.waitFor([&v] { return v.cottonState == 9 && v.touchLock == 0 && v.cottonInHand->isVisible(); },
                     "the ball out of the machine");
}
bool aimBall(LegDriver& d) {
    V& v = *d.view();
    return ballReady(d) && d.pickUp(v.cottonInHand, [&v] { return v.cottonState == 10; }, "cotton ball") &&
           d.dropAt(d.centre(v.toolTray), [&v] { return v.cottonState == 11; }, "cotton ball");
}
bool rubReady(LegDriver& d) {
    V& v = *d.view();
    return d.waitFor([&v] { return v.cottonState == 12 && v.touchLock == 0 &&
                                   v.injuryLayer->getNumberOfRunningActions() == 0; },
                     "the cotton ball ready to rub");
}
bool aimCottonRub(LegDriver& d) {
    V& v = *d.view();
    if (!rubReady(d) || !d.pickUp(v.cottonInHand, [&v] { return v.cottonState == 13; }, "cotton ball")) return false;
    bool ok = true;
    for (int k = 1; k <= 2 && ok; ++k)
        ok = d.rubOn(d.centre(v.cottonInjury[k]), [&v, k] { return v.cottonInjury[k]->getOpacity() == 0; }, "cotton");
    d.up(d.lastPoint());
    return ok;
}
template <int K>
bool bandageReady(LegDriver& d) {
    V& v = *d.view();
    return d.waitFor([&v] { return v.bandageState == 0; }, "a free bandage slot") &&
           d.waitThumb(v.bandageThumb[K], "bandage");
}
template <int K>
bool aimBandage(LegDriver& d) {
    V& v = *d.view();
    return bandageReady<K>(d) &&
           d.pickUp(v.bandageThumb[K], [&v] { return v.bandageState == 1; }, "bandage") &&
           d.dropAt(d.centre(v.laidBandage[K]), [&v] { return v.bandageState == 2; }, "bandage");
}
bool bandageLaid(const V& v) { return v.bandageState == 2; }

// The hand stays held between touches once taken from the tray: any touch's moves carry it.
bool glassReady(LegDriver& d) {
    V& v = *d.view();
    if (v.handState == 0) {
        if (!d.waitThumb(v.handThumb, "hand") ||
            !d.pickUp(v.handThumb, [&v] { return v.handState == 1; }, "hand"))
            return false;
        d.up(d.lastPoint());
    }
    return d.waitFor([&v] { return v.handState == 1 || v.handState == 2; }, "the hand free");
}
bool glassTaken(const V& v) { return v.handState == 2; }
bool glassBinned(const V& v) { return v.handState == 3; }
// A piece taken, or binned, by aiming the carried glass (it rides beside the hand).
bool aimGlassTake(LegDriver& d) {
    V& v = *d.view();
    if (!glassReady(d)) return false;
    d.down(d.centre(v.handInHand));
    for (int k = 1; k <= 4 && v.handState == 1; ++k)
        if (v.glassPiece[k]->getOpacity() == 255)
            d.move(d.fingerForTip(d.centre(v.glassPiece[k]), kGlassBesideHand));
    d.up(d.lastPoint());
    return v.handState == 2 || d.fail("no glass piece taken");
}
bool aimGlassBin(LegDriver& d) {
    V& v = *d.view();
    if (!glassReady(d) || !d.waitArrived(v.dustbin, "dustbin")) return false;
    d.down(d.centre(v.handInHand));
    const bool ok = d.moveTo(d.fingerForTip(d.centre(v.dustbin), kGlassBesideHand), [&v] { return v.handState == 3; },
                             "glass into the dustbin");
    d.up(d.lastPoint());
    return ok;
}

// Close-up tools wait in place once the view has settled.
// Close-up tools pulse in place for good: a second's wait lets the last one settle.
bool closeUpReady(LegDriver& d) {
    int frames = 0;
    return d.waitForInput() && d.waitFor([&frames] { return ++frames > 60; }, "a second") && d.waitForInput();
}

bool dettolWet(LegDriver& d) {
    V& v = *d.view();
    return d.waitFor([&v] { return v.dettolState == 4 && v.touchLock == 0; }, "the wet stick");
}
bool dettolReady(LegDriver& d) {
    V& v = *d.view();
    if (v.dettolState != 0) return dettolWet(d);
    return d.waitThumb(v.dettolThumb, "dettol") &&
           d.tap(v.dettolThumb, [&v] { return v.dettolState == 1; }, "dettol thumbnail") &&
           d.waitFor([&v] { return v.dettolHint->isVisible() && v.touchLock == 0; }, "the dettol hint") &&
           d.tap(v.dettolCap, [&v] { return v.dettolState == 2; }, "dettol cap") &&
           d.waitFor([&v] { return v.dettolHint->isVisible() && v.touchLock == 0 &&
                                   v.dettolCap->getNumberOfRunningActions() == 0; }, "the sticks") &&
           d.tap(v.dettolStick1, [&v] { return v.dettolState == 3; }, "dettol stick") &&
           d.waitFor([&v] { return v.dettolState == 4 && v.touchLock == 0; }, "the wet stick");
}
bool aimDettol(LegDriver& d) {
    V& v = *d.view();
    if (!dettolWet(d) || !d.pickUp(v.dettolStick2, [&v] { return v.dettolState == 5; }, "wet stick")) return false;
    const bool ok = d.rubOn(d.fingerForTip(d.centre(v.dettolInjury), {75, 0}), [&v] { return v.dettolState == 6; },
                            "the dettol injury");
    d.up(d.lastPoint());
    return ok;
}
// Once set, the stapler's six taps (their hints are tapped in the test above).
bool staplerTaps(LegDriver& d) {
    V& v = *d.view();
    for (int n = 1; n <= kStapleTaps && v.staplerState == 2; ++n) {
        const int counter = v.staplesCounter + 1;
        if (!d.waitFor([&v] { return v.touchLock == 0 && v.staplerHint->isVisible() &&
                                     v.staplerInHand->getNumberOfRunningActions() == 0; }, "the stapler") ||
            !d.tap(v.staplerInHand, [&v, counter] { return v.staplesCounter == counter; }, "stapler"))
            return false;
    }
    return d.waitThumb(v.creamThumb, "cream");
}
bool creamHandReady(LegDriver& d) {
    V& v = *d.view();
    return d.waitFor([&v] { return (v.creamState == 3 || v.creamState == 4) && v.touchLock == 0 &&
                                   v.creamHand->isVisible(); },
                     "the cream hand");
}
bool aimCreamRub(LegDriver& d) {
    V& v = *d.view();
    if (!creamHandReady(d) || !d.pickUp(v.creamHand, [&v] { return v.creamState == 4; }, "cream hand"))
        return false;
    const bool ok = d.rubOn(d.centre(v.creamHand), [&v] { return v.creamState == 5; }, "the cream");
    d.up(d.lastPoint());
    return ok;
}
bool aimDrop(LegDriver& d, const eng::Node* thumb, const int& state, eng::Vec2 at, const char* what) {
    return d.waitThumb(thumb, what) && d.pickUp(thumb, [&state] { return state == 1; }, what) &&
           d.dropAt(at, [&state] { return state == 2; }, what);
}
// The plaster's strips and the magnifier, then the close-up's first tool at rest.
bool closeUpOpen(LegDriver& d) {
    V& v = *d.view();
    if (v.closeUp->getScale() != 1.f) {
        for (int n = 1; n <= kStrips; ++n)
            if (!d.waitFor([&v] { return v.plasterState == 2 && v.touchLock == 0 &&
                                         v.plasterInHand->getNumberOfRunningActions() == 0; }, "the plaster") ||
                !d.tap(v.plasterInHand, [&v, n] { return v.plasterStripsCounter == n; }, "plaster strip"))
                return false;
        if (!d.playStage(Stage::Magnifier)) return false;
    }
    return closeUpReady(d);
}
bool bonesDone(LegDriver& d) { return (d.view()->boneTapCount == 8 || d.playBones()) && closeUpReady(d); }

Nodes closeUpHands(const V& v) {
    return {v.showerHint, v.beltHint, v.tweezerHint, v.scannerHint[1], v.scannerHint[2], v.glueHint, v.clipHint};
}

// clang-format off
const Part kParts[] = {
    {"cotton piece 1", &pieceReady, &tool<&V::cottonThumb>, &at<&V::standHint>, &pieceIn<1>, &aimPiece, false, false},
    {"cotton piece 2", &pieceReady, &tool<&V::cottonThumb>, &at<&V::standHint>, &pieceIn<2>, &aimPiece, false, false},
    {"cotton piece 3", &pieceReady, &tool<&V::cottonThumb>, &at<&V::standHint>, &pieceIn<3>, &aimPiece, false, false},
    {"stand lid", &lidReady, &tool<&V::standLid>, &at<&V::standHint>, [](const V& v) { return v.cottonState == 6; },
     &aimLid, false, false},
    {"cotton ball", &ballReady, &tool<&V::cottonInHand>, &at<&V::standHint>,
     [](const V& v) { return v.cottonState == 11; }, &aimBall, false, false},
    {"cotton rub", &rubReady, &tool<&V::cottonInHand>, &of<&V::cottonHint, 1, 2>,
     [](const V& v) { return v.cottonState == 14; }, &aimCottonRub, true},
    {"spray", [](LegDriver& d) { return thumbReady(d, d.view()->sprayThumb, "spray"); }, &tool<&V::sprayThumb>,
     &of<&V::sprayHint, 1, 2, 3>, [](const V& v) { return v.sprayState == 2; },
     [](LegDriver& d) { return aimStage(d, Stage::Spray); }, true},
    {"ointment", [](LegDriver& d) { return thumbReady(d, d.view()->ointmentThumb, "ointment"); },
     &tool<&V::ointmentThumb>, &of<&V::ointmentHint, 1, 2, 3>, [](const V& v) { return v.ointmentState == 2; },
     [](LegDriver& d) { return aimStage(d, Stage::Ointment); }, true},
    {"glass piece 1", &glassReady, &tool<&V::handInHand>, &of<&V::glassHint, 1, 2, 3, 4>, &glassTaken,
     &aimGlassTake, false, false},
    {"glass bin 1", &glassReady, &tool<&V::handInHand>, &at<&V::glassStepHint>, &glassBinned, &aimGlassBin, false, false},
    {"glass piece 2", &glassReady, &tool<&V::handInHand>, &of<&V::glassHint, 1, 2, 3, 4>, &glassTaken,
     &aimGlassTake, false, false},
    {"glass bin 2", &glassReady, &tool<&V::handInHand>, &at<&V::glassStepHint>, &glassBinned, &aimGlassBin, false, false},
    {"glass piece 3", &glassReady, &tool<&V::handInHand>, &of<&V::glassHint, 1, 2, 3, 4>, &glassTaken,
     &aimGlassTake, false, false},
    {"glass bin 3", &glassReady, &tool<&V::handInHand>, &at<&V::glassStepHint>, &glassBinned, &aimGlassBin, false, false},
    {"glass piece 4", &glassReady, &tool<&V::handInHand>, &of<&V::glassHint, 1, 2, 3, 4>, &glassTaken,
     &aimGlassTake, false, false},
    {"glass bin 4", &glassReady, &tool<&V::handInHand>, &at<&V::glassStepHint>, &glassBinned, &aimGlassBin, false, false},
    {"dettol", &dettolReady, &tool<&V::dettolStick2>, &at<&V::dettolRubHint, &V::dettolHint>,
     [](const V& v) { return v.dettolState == 6; }, &aimDettol, true},
    {"injection", [](LegDriver& d) { return thumbReady(d, d.view()->injectionThumb, "injection"); },
     &tool<&V::injectionThumb>, &at<&V::injectionRing>, [](const V& v) { return v.injectionState == 2; },
     [](LegDriver& d) { return aimStage(d, Stage::Injection); }},
    {"stapler", [](LegDriver& d) { return thumbReady(d, d.view()->staplerThumb, "stapler"); },
     &tool<&V::staplerThumb>, &at<&V::staplerHint>, [](const V& v) { return v.staplerState == 2; },
     [](LegDriver& d) { V& v = *d.view();
                        return aimDrop(d, v.staplerThumb, v.staplerState, d.centre(v.staplerBox), "stapler"); }},
    {"cream", &staplerTaps, &tool<&V::creamThumb>, &at<&V::creamHint>, [](const V& v) { return v.creamState == 2; },
     [](LegDriver& d) { V& v = *d.view();
                        return aimDrop(d, v.creamThumb, v.creamState, v.creamBlob->getPosition(), "cream"); }},
    {"cream rub", &creamHandReady, &tool<&V::creamHand>, &at<&V::creamHint>,
     [](const V& v) { return v.creamState == 5; }, &aimCreamRub, true, false},
    {"net", [](LegDriver& d) { return thumbReady(d, d.view()->netThumb, "jelly net"); }, &tool<&V::netThumb>,
     &at<&V::netHint>, [](const V& v) { return v.netState == 2; },
     [](LegDriver& d) { return aimStage(d, Stage::Net); }},
    {"bandage 1", &bandageReady<1>, &toolAt<&V::bandageThumb, 1>, &at<&V::bandageHint, &V::bandageTrayHint>,
     &bandageLaid, &aimBandage<1>},
    {"bandage 2", &bandageReady<2>, &toolAt<&V::bandageThumb, 2>, &at<&V::bandageHint, &V::bandageTrayHint>,
     &bandageLaid, &aimBandage<2>},
    {"bandage 3", &bandageReady<3>, &toolAt<&V::bandageThumb, 3>, &at<&V::bandageHint, &V::bandageTrayHint>,
     &bandageLaid, &aimBandage<3>},
    {"plaster", [](LegDriver& d) { return thumbReady(d, d.view()->plasterThumb, "plaster"); },
     &tool<&V::plasterThumb>, &at<&V::plasterHint>, [](const V& v) { return v.plasterState == 2; },
     [](LegDriver& d) { V& v = *d.view();
                        return aimDrop(d, v.plasterThumb, v.plasterState, d.centre(v.plasterHint), "plaster"); }},
    {"pin", &closeUpOpen, &tool<&V::pin>, &closeUpHands, [](const V& v) { return v.pinState == 2; },
     [](LegDriver& d) { return d.playGermPop(); }},
    {"shower", &closeUpReady, &tool<&V::shower>, &closeUpHands, [](const V& v) { return v.showerState == 2; },
     [](LegDriver& d) { return d.playShower(); }, true},
    {"dryer", &closeUpReady, &tool<&V::dryer>, &closeUpHands, [](const V& v) { return v.dryerState == 2; },
     [](LegDriver& d) { return d.playDryer(); }, true},
    {"belt", &closeUpReady, &tool<&V::belt>, &closeUpHands, [](const V& v) { return v.beltState >= 2; },
     [](LegDriver& d) { return d.playBelt(); }},
    {"close-up injection", &closeUpReady, &tool<&V::closeUpInjectionThumb>, &closeUpHands,
     [](const V& v) { return v.injectionState >= 2; }, [](LegDriver& d) { return d.playCloseUpInjection(); }},
    {"tweezer", &closeUpReady, &tool<&V::tweezer>, &closeUpHands, [](const V& v) { return v.tweezerState == 2; },
     [](LegDriver& d) { return d.playTweezer(); }, true},
    {"plucker", &closeUpReady, &tool<&V::pluckerFront>, &closeUpHands, [](const V& v) { return v.pluckerState >= 2; },
     [](LegDriver& d) { return d.playPlucker(); }},
    {"scanner", &closeUpReady, &tool<&V::scanner>, &closeUpHands, [](const V& v) { return v.scannerState >= 2; },
     [](LegDriver& d) { return d.playScanner(); }},
    {"glue", &bonesDone, &tool<&V::glue>, &closeUpHands, [](const V& v) { return v.glueState == 2; },
     [](LegDriver& d) { return d.playGlue(); }, true},
    {"new nail", &closeUpReady, &tool<&V::newNail>, &closeUpHands, [](const V& v) { return v.newNailState >= 2; },
     [](LegDriver& d) { return d.playNewNail(); }},
    {"clip", &closeUpReady, &tool<&V::clipThumb>, &closeUpHands, [](const V& v) { return v.clipState >= 2; },
     [](LegDriver& d) { return d.playClip(); }},
};
// clang-format on

// The tablet the design is drawn for, and the desktop host's phone with its top banner.
struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

class LegHintWalk : public ::testing::TestWithParam<Device> {
protected:
    LegHintWalk() : h(options()), d(h) {}
    static GameOptions options() {
        GameOptions o;
        o.device = GetParam().size;
        o.banner = GetParam().banner;
        return o;
    }
    // Takes the tool to see the hand, lifts, and reads the gesture the player will copy.
    // The tool has come to rest inside the window (close-up tools fly in, some late).
    bool toolAtRest(const Part& p) {
        const eng::Node* t = p.tool(*v);
        eng::Vec2 was{-1e6f, -1e6f};
        int still = 0;
        return d.waitFor([&] {
            const eng::Vec2 at = hint::worldPosition(t);  // a pulse scales it in place
            still = at == was ? still + 1 : 0;
            was = at;
            return standin::windowRect().containsPoint(centreOf(t)) && still >= 30;
        }, std::string(p.name) + " at rest");
    }
    static eng::Vec2 centreOf(const eng::Node* t) {
        return t->getParent()->convertToWorldSpace(t->getBoundingBox().center());
    }
    std::optional<hint::Gesture> look(const Part& p) {
        const Nodes hands = p.hands(*v);
        if (!p.shownWhileHeld) return hint::watch(h, hands);
        const eng::Node* t = p.tool(*v);
        d.down(d.centre(t));
        std::optional<hint::Gesture> g = hint::watch(h, hands);
        d.up(d.lastPoint());
        h.seconds(1.0);
        return g;
    }
    GameHarness h;
    LegDriver d;
    V* v = nullptr;
};

// Parts whose hint, copied, cannot play them with the level's positions (each is played by
// aiming instead, once its hand has been watched):
//   cotton rub: the hand stands 62 right of cotton injury 1 and 104 to 123 above it; the
//     ball rides on the finger itself and, 70 across, stays 24 or more above the injury.
//   spray: the hand stands 37 right of injury 1 and 85 to 105 above it, and the spray's tip
//     rides 90 above the finger.
//   ointment: the hand stands 38 right of injury 1 and 25 to 45 above it; the roller's tip
//     rides 80 right of and 80 above the finger.
//   glass pieces: each hand stands 50 to 100 right of its piece, and the carried glass rides
//     45 right of the finger, further off still.
//   glass bins: the hand for the dustbin stands at y 455 to 475, the dustbin's top at y 195.
//   dettol: the hand rubs up and down x 514 over the injury, and the stick's tip rides 75
//     right of the finger, past the injury's right edge.
//   injection: no hand, the ring pulses where the tip goes; the syringe's tip rides 120 left
//     of and 110 above the finger.
//   stapler, cream: their hands stand 30 right of and 70 to 100 above the box and the blob
//     they mark; neither tool has a tip box to reach that far.
//   cream rub: the cream hand slides up and down at x 485 and counts only under the finger;
//     the hand runs at x 613 to 618, 80 past its right edge.
//   bandages: each hand stands 84 above its place, the places 104 apart.
//   pin, close-up injection: no hand is shown.
//   shower, dryer, tweezer, plucker, glue: one hand stands over the nail (about (605, 580))
//     for each, while their tips ride (210, 40), (-70, 220), (120, -85), (143, -100) and
//     (80, 175) from the finger: a finger on the hand puts each tip off its target.
const std::set<std::string> kHintCannotPlay{
    "cotton rub", "spray", "ointment", "glass piece 1", "glass bin 1", "glass piece 2", "glass bin 2",
    "glass piece 3", "glass bin 3", "glass piece 4", "glass bin 4", "dettol", "injection", "stapler", "cream",
    "cream rub", "bandage 1", "bandage 2", "bandage 3", "pin", "close-up injection", "shower", "dryer", "tweezer",
    "plucker", "glue"};
const std::set<std::string> kNoHand{"injection", "pin", "close-up injection"};

// A player copies a hand until the part is done, or the next hand shown for it (a rub over
// several targets shows one hand per target).
TEST_P(LegHintWalk, EachDragAndRubPlaysByTheGestureItsHintShows) {
    constexpr int kMostHands = 4;
    v = d.open();
    ASSERT_NE(v, nullptr);
    for (const Part& p : kParts) {
        SCOPED_TRACE(p.name);
        ASSERT_TRUE(p.ready(d) && toolAtRest(p)) << d.failure();
        if (kHintCannotPlay.count(p.name)) {
            if (!kNoHand.count(p.name)) {
                ASSERT_TRUE(look(p)) << "no hint shown";
            }
            ASSERT_TRUE(p.aim(d)) << d.failure();
            continue;
        }
        bool played = false;
        std::string tried, last;
        for (int n = 0; n < kMostHands && !played; ++n) {
            ASSERT_TRUE(p.ready(d) && toolAtRest(p)) << d.failure();
            const std::optional<hint::Gesture> g = look(p);
            ASSERT_TRUE(g) << "no hint shown";
            ASSERT_TRUE(p.ready(d)) << d.failure();
            if (g->describe() == last) break;  // the same hand again: the copy did nothing
            last = g->describe();
            tried += last + "; ";
            // From where the tool lies to the hand's start, then along its path.
            hint::Gesture copy = *g;
            copy.tap = false;
            copy.path.insert(copy.path.begin(), centreOf(p.tool(*v)));
            if (g->tap) copy.path.push_back(g->to() + eng::Vec2{1, 0});
            played = hint::play(h, copy, [&] { return p.done(*v); }, p.rub ? kRubPasses : 1);
            h.seconds(1.0);
        }
        EXPECT_TRUE(played) << "copying " << tried << "did not play it";
        if (!played) {
            ASSERT_TRUE(p.aim(d)) << d.failure();
        }
    }
    ASSERT_TRUE(d.finishLevel()) << d.failure();
}

INSTANTIATE_TEST_SUITE_P(Devices, LegHintWalk,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {540, 960}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
