// Level 4's drag steps: the injection, both pluckers and their rubs, the pen, the stapler, the
// cutter and the bandage; each one's main path, its early lift and the edges that matter.
#include "girl_steps_fixture.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

// These tests play the tool steps by sending finger events to the scene and letting simulated time
// run. A test opens the level at a step, presses a tool's thumbnail, drags it onto its target and
// lifts. It then reads positions, pictures, sounds and the step number at set moments of the
// sequence that follows. The opacity of a thumbnail, and of a plucker during its rub, serves as
// the tool's state: waiting, held or used. Each wait therefore has to be long enough for one
// sequence to hand the tool back before the next press.
class GirlDrag : public GirlStepsTest {};

// ---- following the finger ------------------------------------------------------------------

struct FollowCase {
    const char* name;
    // Both go to openAt. The step during the drag need not be stepBefore: the pen opens with 4 and
    // 15 and is dragged at step 5, while the glue plucker opens with 3 and 13 and is still at step
    // 3.
    int stepBefore, bringIn;
    eng::Sprite* V::*thumb;    // touched to pick up
    eng::Sprite* V::*dragged;  // follows the finger
};
// GoogleTest finds this by argument lookup and prints the case's name on a failure; without it the
// struct would be printed as raw bytes.
void PrintTo(const FollowCase& c, std::ostream* os) { *os << c.name; }
class GirlFollow : public GirlStepsTest, public ::testing::WithParamInterface<FollowCase> {};

// The step is read after openAt and compared again at the end, so one body serves tools whose
// bring-in advances the step and the glue plucker, whose bring-in does not.
TEST_P(GirlFollow, HeldToolFollowsTheFingerExactlyAndNothingHappensOffTarget) {
    const FollowCase& c = GetParam();
    openAt(c.stepBefore, c.bringIn);
    const int step = v->stepNo;
    downOn(v->*c.thumb);
    ASSERT_EQ((v->*c.thumb)->getOpacity(), V::kHeld);
    const Vec2 far = at(120.f, 700.f);  // nowhere near any target
    move(far);
    EXPECT_EQ((v->*c.dragged)->getPosition(), far);
    // A second, small move shows that the tool takes the finger's position itself, with no grab
    // offset and no lag, since no time passes between the event and the check.
    move(far + Vec2{3.f, -2.f});
    EXPECT_EQ((v->*c.dragged)->getPosition(), (far + Vec2{3.f, -2.f}));
    EXPECT_EQ((v->*c.thumb)->getOpacity(), V::kHeld);
    // A full second passes so that a sequence wrongly started by the two moves would have time to
    // show in the step number.
    h.seconds(1.0);
    EXPECT_EQ(v->stepNo, step);
}

// The bandage names the same sprite twice because its thumbnail is itself what gets dragged; the
// other tools have a separate in-hand sprite. The lambda's names become part of the test names, so
// they must be unique and hold just letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Tools, GirlFollow,
    ::testing::Values(FollowCase{"glue_plucker", 3, 13, &V::gluePluckerThumb, &V::inHandGluePlucker},
                      FollowCase{"pen", 4, 15, &V::penThumb, &V::inHandPen},
                      FollowCase{"stapler", 7, 21, &V::staplerThumb, &V::inHandStapler},
                      FollowCase{"cutter", 29, 30, &V::cutterThumb, &V::inHandCutter},
                      FollowCase{"water_plucker", 30, 32, &V::waterPluckerThumb, &V::inHandWaterPlucker},
                      FollowCase{"bandage", 32, 34, &V::bandageThumb, &V::bandageThumb}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- injection ------------------------------------------------------------------------------

TEST_F(GirlDrag, InjectionOnTheTargetPlaysTheShotReactionsAndMovesOnToTheCylinder) {
    // The assertion stops the test here if the level does not open, before v is used. The 1.1 s
    // wait then gives the opening time to make the injection ready to pick up.
    ASSERT_NE(open(), nullptr);
    h.seconds(1.1);
    downOn(v->injectionThumb);
    ASSERT_EQ(v->injectionThumb->getOpacity(), V::kHeld);
    // Zeroed so that the values checked below can have come from nothing but the move onto the
    // target. Clearing the recorded calls does the same for the sound counts.
    v->particleSpotX = v->particleSpotY = 0.f;
    eng::Audio::get().clearCalls();
    move(centreOf(v->injectionTarget));
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kUsed);
    // On arrival the injection leaves the finger and snaps to a fixed working point, wherever on
    // the target it was touched.
    EXPECT_EQ(v->inHandInjection->getPosition(), at(561.6f, 396.62f));
    EXPECT_EQ(v->particleSpotX, 525.6f);
    EXPECT_EQ(v->particleSpotY, 352.45f);
    EXPECT_EQ(playedCount("injection_levels.mp3"), 1);
    up(centreOf(v->injectionTarget));  // a used tool does not return
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kUsed);

    // The checks sit just after the moments they test, counted from the arrival: 1.05 s, then 2.55
    // s, 3.1 s and 3.55 s. A change to any one delay in the sequence shifts the checks after it.
    h.seconds(1.05);
    EXPECT_EQ(v->patient->currentAnimation(0), "Injured_Lips_Animation");
    EXPECT_EQ(playedCount("ouch.mp3"), 1);
    EXPECT_EQ(v->inHandInjection->pictureName(), "injection_use_new_2.png");
    h.seconds(1.5);
    EXPECT_EQ(v->inHandInjection->pictureName(), "injection_use_new_3.png");
    h.seconds(0.55);  // 3.1 s
    EXPECT_EQ(v->patient->currentAnimation(0), "Normal_Lips_Animation");
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 1);
    EXPECT_FALSE(v->injectionThumb->isVisible());
    // The effect must still be absent at 3.1 s and present at 3.55 s, which pins it to the end of
    // the flight back and not to its start.
    EXPECT_EQ(v->okEffect, nullptr);
    h.seconds(0.45);  // 3.55 s
    EXPECT_NE(v->okEffect, nullptr);
    EXPECT_FALSE(v->injectionTarget->isVisible());
    EXPECT_FALSE(v->inHandInjection->isVisible());
    EXPECT_TRUE(v->injectionThumb->isVisible());
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_EQ(v->stepNo, 0);
    h.seconds(1.6);  // case 5 at 4 s, its slide out ends at 5 s
    EXPECT_EQ(v->stepNo, 1);
    EXPECT_TRUE(v->oxygenHint->isVisible());
}

// The target shows while the injection is held and goes at the lift itself, before the flight
// home. Unlike the pen, the stapler or the cutter, this tool does not start its hint hand again.
TEST_F(GirlDrag, InjectionLiftedEarlyFliesHomeAndNoHintComesBack) {
    ASSERT_NE(open(), nullptr);
    h.seconds(1.1);
    downOn(v->injectionThumb);
    EXPECT_TRUE(v->injectionTarget->isVisible());
    move(at(300.f, 600.f));
    up(at(300.f, 600.f));
    EXPECT_FALSE(v->injectionTarget->isVisible());
    h.seconds(0.35);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kWaiting);
    EXPECT_TRUE(v->injectionThumb->isVisible());
    EXPECT_EQ(v->inHandInjection->getPosition(), at(214.8f, 185.69f));
    EXPECT_FALSE(v->inHandInjection->isVisible());
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_EQ(v->hintHandA->getNumberOfRunningActions(), 0u);
}

// A move during the return's fade acts as on a held tool; the return then gives way to the
// done sequence, so the injection is used once and the step number moves on once.
TEST_F(GirlDrag, InjectionReachedDuringItsReturnIsUsedOnlyOnce) {
    ASSERT_NE(open(), nullptr);
    h.seconds(1.1);
    downOn(v->injectionThumb);
    up(at(300.f, 600.f));
    // The return takes about 0.3 s, so at 0.2 s it is still running and the opacity still reads
    // held. That is the window in which a move can count as a drag.
    h.seconds(0.2);
    ASSERT_EQ(v->injectionThumb->getOpacity(), V::kHeld);
    down(centreOf(v->injectionThumb));  // cannot pick it up: still 254
    move(centreOf(v->injectionTarget));
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kUsed);
    up(centreOf(v->injectionTarget));
    // This brings the time since the lift to 0.5 s, past the end of the return. Had the return
    // gone on, the opacity would now read waiting and the injection would be hidden at home.
    h.seconds(0.3);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kUsed);
    EXPECT_EQ(v->inHandInjection->getPosition(), at(561.6f, 396.62f));
    EXPECT_TRUE(v->inHandInjection->isVisible());
    downOn(v->injectionThumb);
    move(centreOf(v->injectionTarget));
    // Six seconds outlast the whole done sequence, which ends about 5 s after the arrival. A
    // second run would show as a second shot sound or as a step number above 1.
    h.seconds(6.0);
    EXPECT_EQ(v->stepNo, 1);
    EXPECT_EQ(playedCount("injection_levels.mp3"), 1);
}

// The state changes between 0.25 s and 0.35 s after the lift. The press in between must leave the
// return alone, so the injection still ends at home, hidden and waiting.
TEST_F(GirlDrag, InjectionReturnReadsWaitingOnlyAtTheEndOfItsFade) {
    ASSERT_NE(open(), nullptr);
    h.seconds(1.1);
    downOn(v->injectionThumb);
    up(at(300.f, 600.f));
    h.seconds(0.25);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kHeld);
    downOn(v->injectionThumb);  // cannot be picked up yet
    h.seconds(0.1);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kWaiting);
    EXPECT_EQ(v->inHandInjection->getPosition(), at(214.8f, 185.69f));
    EXPECT_FALSE(v->inHandInjection->isVisible());
    EXPECT_FALSE(v->hintHandA->isVisible());
}

// ---- pluckers to the bowl ------------------------------------------------------------------

struct BowlCase {
    const char* name;
    int stepBefore, bringIn;
    eng::Sprite* V::*thumb;
    // The sprite dragged to the bowl is also the one pressed later for the rub, which is why its
    // own opacity has to read waiting once it has dropped in.
    eng::Sprite* V::*plucker;
    const char* wetPicture;
    Vec2 hintStart;  // the rub hint that the drop starts
};
void PrintTo(const BowlCase& c, std::ostream* os) { *os << c.name; }
class GirlBowl : public GirlStepsTest, public ::testing::WithParamInterface<BowlCase> {};

// Time is counted in frames here, 60 to the second, because the tilt is at its full -15 degrees
// exactly at frame 60 and back at 0 at frame 120. A wait with a margin, such as 1.05 s, would find
// it already turning back.
TEST_P(GirlBowl, PluckerInTheBowlTiltsWetsAndOpensTheRub) {
    const BowlCase& c = GetParam();
    openAt(c.stepBefore, c.bringIn);
    const int step = v->stepNo;
    eng::Sprite* plucker = v->*c.plucker;
    downOn(v->*c.thumb);
    move(centreOf(v->bowlBox));
    EXPECT_EQ((v->*c.thumb)->getOpacity(), V::kUsed);
    EXPECT_EQ(plucker->getPosition(), at(258.f, 265.92f));
    EXPECT_EQ(plucker->getOpacity(), V::kWaiting);  // the rub's own marker
    up(centreOf(v->bowlBox));
    h.frames(60);
    EXPECT_FLOAT_EQ(plucker->getRotation(), -15.f);
    EXPECT_EQ(plucker->pictureName(), c.wetPicture);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
    EXPECT_EQ(v->stepNo, step);
    h.frames(60);
    EXPECT_FLOAT_EQ(plucker->getRotation(), 0.f);
    EXPECT_EQ(v->stepNo, step + 1);
    EXPECT_TRUE(v->hintHandA->isVisible());
    EXPECT_EQ(v->hintHandA->getPosition(), v->at(c.hintStart));
}

// The two kits use different wet pictures and different hint starts, so a drop that ran the other
// kit's ending would fail its case.
INSTANTIATE_TEST_SUITE_P(
    Pluckers, GirlBowl,
    ::testing::Values(BowlCase{"glue", 3, 13, &V::gluePluckerThumb, &V::inHandGluePlucker, "Glue_Plucker_Use_2.png",
                               {206.4f, 267.72f}},
                      BowlCase{"water", 30, 32, &V::waterPluckerThumb, &V::inHandWaterPlucker,
                               "Water_Plucker_use_2.png", {205.2f, 365.97f}}),
    [](const auto& info) { return std::string(info.param.name); });

// Reached during its return's fade, the plucker drops in once: the step number moves on by one.
TEST_F(GirlDrag, PluckerReachingTheBowlDuringItsReturnDropsInOnce) {
    openAt(3, 13);
    downOn(v->gluePluckerThumb);
    up(at(400.f, 700.f));
    h.seconds(0.2);
    ASSERT_EQ(v->gluePluckerThumb->getOpacity(), V::kHeld);
    move(centreOf(v->bowlBox));
    EXPECT_EQ(v->gluePluckerThumb->getOpacity(), V::kUsed);
    // Now 0.5 s after the lift, when the return would have ended: the thumbnail must not have gone
    // back to waiting, nor the plucker have been hidden.
    h.seconds(0.3);
    EXPECT_EQ(v->gluePluckerThumb->getOpacity(), V::kUsed);
    EXPECT_TRUE(v->inHandGluePlucker->isVisible());
    downOn(v->gluePluckerThumb);
    move(centreOf(v->bowlBox));
    // With the 0.3 s above this makes 2.3 s since the drop, more than the 2 s it takes. Step 3
    // becomes 4; a second drop would have made it 5.
    h.seconds(2.0);
    EXPECT_EQ(v->stepNo, 4);
}

// Before the bowl is reached the plucker goes back to its thumbnail, which was hidden while it was
// held. A lift during the rub instead sends it to rest at the bowl and leaves it shown.
TEST_F(GirlDrag, PluckerLiftedBeforeTheBowlGoesBackToItsThumbnail) {
    openAt(30, 32);
    downOn(v->waterPluckerThumb);
    EXPECT_FALSE(v->waterPluckerThumb->isVisible());
    move(at(400.f, 700.f));
    up(at(400.f, 700.f));
    h.seconds(0.35);
    EXPECT_EQ(v->inHandWaterPlucker->getPosition(), v->waterPluckerThumb->getPosition());
    EXPECT_FALSE(v->inHandWaterPlucker->isVisible());
    EXPECT_TRUE(v->waterPluckerThumb->isVisible());
    EXPECT_EQ(v->waterPluckerThumb->getOpacity(), V::kWaiting);
    EXPECT_EQ(v->stepNo, 31);
}

// ---- rubs -----------------------------------------------------------------------------------

class GirlRub : public GirlStepsTest {
protected:
    // Glue: step 4 with the plucker resting in the bowl.
    void openGlueRub() {
        openAt(3, 13);
        downOn(v->gluePluckerThumb);
        move(centreOf(v->bowlBox));
        up(centreOf(v->bowlBox));
        // The drop lasts 2 s, one to tilt and one to turn back, and the step changes at its end.
        // Without this wait the rub would not be open yet.
        h.seconds(2.1);
        ASSERT_EQ(v->stepNo, 4);
        eng::Audio::get().clearCalls();
    }
    // Same path as the glue rub, but the drop takes the step from 31 to 32. Clearing the recorded
    // calls leaves the counts to the rub alone.
    void openWaterRub() {
        openAt(30, 32);
        downOn(v->waterPluckerThumb);
        move(centreOf(v->bowlBox));
        up(centreOf(v->bowlBox));
        h.seconds(2.1);
        ASSERT_EQ(v->stepNo, 32);
        eng::Audio::get().clearCalls();
    }
    // The finger point that puts the tip box on the patch's centre.
    Vec2 onPatch(const eng::Node* patch, Vec2 tipOffset) const {
        // The tip box lies at the plucker's position plus the scaled offset, so the offset is
        // taken off the patch's centre. For glue, {-90, -30} puts the finger at the centre plus 90
        // * sx and 30 * sy.
        return centreOf(patch) - Vec2{tipOffset.x * v->sx, tipOffset.y * v->sy};
    }
    // Each event on the patch counts as one stroke, whatever distance it covers. The points
    // alternate between p and p plus 1, and both keep the tip on the patch.
    void rub(Vec2 p, int events) {
        for (int i = 0; i < events; ++i) move(i % 2 ? p + Vec2{1.f, 0.f} : p);
    }
};

// One stroke adds 0.5 to the gauge and 1 to the patch's opacity, so 150 strokes give 75 and 150,
// and 199 give 99.5. The move off the patch is not counted, which is why 49 more are needed before
// the last one.
TEST_F(GirlRub, GlueRubEndsAfterExactly200StrokesWithThePatchAt200) {
    openGlueRub();
    downOn(v->inHandGluePlucker);
    ASSERT_EQ(v->inHandGluePlucker->getOpacity(), V::kHeld);
    // The id is kept so that the same loop can be followed through paused, playing and stopped.
    // Picking the plucker up starts the loop paused; the strokes make it sound.
    const int rubId = static_cast<int>(v->rubbingEffect);
    EXPECT_EQ(eng::Audio::get().effectState(rubId), eng::PlayState::Paused);
    const Vec2 p = onPatch(v->gluePatch, {-90.f, -30.f});
    rub(p, 150);
    EXPECT_EQ(v->glueTipBox->getPosition(), (v->inHandGluePlucker->getPosition() + Vec2{-90.f * v->sx, -30.f * v->sy}));
    EXPECT_EQ(eng::Audio::get().effectState(rubId), eng::PlayState::Playing);
    // Off the patch and back: nothing is lowered and the sound goes on.
    move(at(120.f, 700.f));
    EXPECT_EQ(v->progressGauge->getPercentage(), 75.f);
    EXPECT_EQ(v->gluePatch->getOpacity(), 150);
    EXPECT_EQ(eng::Audio::get().effectState(rubId), eng::PlayState::Playing);
    rub(p, 49);
    EXPECT_EQ(v->progressGauge->getPercentage(), 99.5f);
    EXPECT_EQ(v->inHandGluePlucker->getOpacity(), V::kHeld);
    // This repeats the point of the event before it and still counts, since strokes are counted by
    // event and not by movement.
    move(p);  // the 200th stroke ends the rub in the same event
    EXPECT_EQ(v->progressGauge->getPercentage(), 100.f);
    EXPECT_EQ(v->gluePatch->getOpacity(), 200);
    EXPECT_EQ(v->inHandGluePlucker->getOpacity(), V::kUsed);
    EXPECT_EQ(eng::Audio::get().effectState(rubId), eng::PlayState::Stopped);
    EXPECT_EQ(praiseCount(), 1);
    move(p);
    EXPECT_EQ(v->gluePatch->getOpacity(), 200);  // done: later moves change nothing
    up(p);
    EXPECT_EQ(v->inHandGluePlucker->getOpacity(), V::kUsed);

    h.seconds(1.05);
    EXPECT_EQ(v->inHandGluePlucker->getPosition(), at(339.6f, 192.9f));
    EXPECT_FALSE(v->inHandGluePlucker->isVisible());
    EXPECT_TRUE(v->gluePluckerThumb->isVisible());
    // The patch's fade out has begun by 1.05 s and is over by 2.05 s, so both ends of it are
    // checked.
    EXPECT_LT(v->gluePatch->getOpacity(), 200);
    h.seconds(1.0);
    EXPECT_EQ(v->gluePatch->getOpacity(), 0);
    EXPECT_NE(v->donutEffect, nullptr);
    h.seconds(2.1);  // case 14, then case 15's pen
    EXPECT_EQ(v->stepNo, 5);
}

// Ten strokes leave the gauge at 5 and the patch at 10. After the lift and a new press, 190 more
// finish the rub, since 10 + 190 = 200: progress lasts across lifts, while the sound loop is
// stopped and started anew.
TEST_F(GirlRub, GlueRubLiftedEarlyKeepsTheGaugeAndRestsInTheBowl) {
    openGlueRub();
    downOn(v->inHandGluePlucker);
    const Vec2 p = onPatch(v->gluePatch, {-90.f, -30.f});
    rub(p, 10);
    up(p);
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->rubbingEffect)), eng::PlayState::Stopped);
    // Eighteen frames are 0.3 s, the length of the flight to the bowl. The hint is checked right
    // as the plucker comes to rest.
    h.frames(18);
    EXPECT_EQ(v->inHandGluePlucker->getPosition(), at(258.f, 265.92f));
    EXPECT_TRUE(v->inHandGluePlucker->isVisible());
    EXPECT_EQ(v->inHandGluePlucker->getOpacity(), V::kWaiting);
    EXPECT_EQ(v->hintHandA->getPosition(), at(205.2f, 365.97f));  // hint 5
    EXPECT_EQ(v->progressGauge->getPercentage(), 5.f);
    EXPECT_EQ(v->gluePatch->getOpacity(), 10);
    downOn(v->inHandGluePlucker);  // a new paused loop; the gauge goes on from 5
    rub(p, 190);
    EXPECT_EQ(v->inHandGluePlucker->getOpacity(), V::kUsed);
}

// The tip offset is positive in x here, 80 against the glue's -90, as the water plucker is used
// mirrored. The tip box has to follow that side even on moves away from the patch.
TEST_F(GirlRub, WaterRubMirrorsOnEveryMoveAndFinishesTheKit) {
    openWaterRub();
    EXPECT_EQ(v->progressGauge->getPercentage(), 0.f);
    downOn(v->inHandWaterPlucker);
    move(at(120.f, 700.f));
    EXPECT_TRUE(v->inHandWaterPlucker->isFlippedX());
    EXPECT_EQ(v->waterTipBox->getPosition(), (at(120.f, 700.f) + Vec2{80.f * v->sx, -23.f * v->sy}));
    // The mirror is cleared by hand so that finding it set after the strokes proves that the moves
    // set it again, and not just the first one.
    v->inHandWaterPlucker->setFlippedX(false);
    const Vec2 p = onPatch(v->waterPatch, {80.f, -23.f});
    rub(p, 199);
    EXPECT_TRUE(v->inHandWaterPlucker->isFlippedX());
    EXPECT_EQ(v->waterPatch->getOpacity(), 199);
    EXPECT_EQ(v->donutEffect, nullptr);
    // Read before the last stroke, which starts the flight home; the plucker must end exactly
    // there.
    const Vec2 thumbHome = v->waterPluckerThumb->getPosition();
    move(p);
    EXPECT_NE(v->donutEffect, nullptr);  // case 42 at once
    EXPECT_EQ(v->inHandWaterPlucker->getOpacity(), V::kUsed);
    EXPECT_TRUE(eng::Audio::get().playingEffects().empty());
    h.seconds(1.05);
    EXPECT_EQ(v->inHandWaterPlucker->getPosition(), thumbHome);
    EXPECT_FALSE(v->inHandWaterPlucker->isVisible());
    h.seconds(1.0);
    EXPECT_EQ(v->waterPatch->getOpacity(), 0);
    h.seconds(3.1);  // case 33, then case 34
    EXPECT_EQ(v->stepNo, 33);
}

// The step is changed while the plucker is held. At 31 a move on the patch neither drags the
// plucker nor fills the gauge; back at 32 four strokes give 4 * 0.5 = 2. A lift at this step then
// flies to a resting point slightly off the one used by the drop.
TEST_F(GirlRub, WaterRubActsOnlyAtStep32AndItsLiftClearsTheMirror) {
    openWaterRub();
    downOn(v->inHandWaterPlucker);
    const Vec2 p = onPatch(v->waterPatch, {80.f, -23.f});
    v->stepNo = 31;
    const Vec2 before = v->inHandWaterPlucker->getPosition();
    move(p);
    EXPECT_EQ(v->inHandWaterPlucker->getPosition(), before);
    EXPECT_EQ(v->progressGauge->getPercentage(), 0.f);
    v->stepNo = 32;
    rub(p, 4);
    up(p);
    EXPECT_FALSE(v->inHandWaterPlucker->isFlippedX());
    EXPECT_TRUE(eng::Audio::get().playingEffects().empty());
    h.seconds(0.35);
    EXPECT_EQ(v->inHandWaterPlucker->getPosition(), at(262.8f, 262.31f));
    EXPECT_EQ(v->progressGauge->getPercentage(), 2.f);
}

// ---- pen ------------------------------------------------------------------------------------

class GirlPen : public GirlStepsTest {
protected:
    void openPen() {
        openAt(4, 15);  // the pen slides in, step 5, mark 1 shown at 2 s
        ASSERT_EQ(v->stepNo, 5);
        ASSERT_TRUE(v->penMarks[0]->isVisible());
    }
    // The inverse of the pen's tip offset: with the pen held at the mark's centre plus (35 * sx,
    // 50 * sy), its tip box lies on the mark.
    Vec2 onMark(int i) const { return centreOf(v->penMarks[i]) + Vec2{35.f * v->sx, 50.f * v->sy}; }
    // The pen must be waiting when this is called, so a caller drawing two marks has to let the
    // hand-back end first, 2.3 s after the arrival. The lift does not send the pen home, because
    // the move has already used it.
    void draw(int i) {
        downOn(v->penThumb);
        move(onMark(i));
        up(onMark(i));
    }
};

TEST_F(GirlPen, FirstMarkScribblesFadesInAndHandsThePenBack) {
    openPen();
    v->particleSpotX = v->particleSpotY = 0.f;
    downOn(v->penThumb);
    move(onMark(0));
    EXPECT_EQ(v->penThumb->getOpacity(), V::kUsed);
    EXPECT_EQ(v->inHandPen->getPosition(), at(553.2f, 420.06f));
    EXPECT_EQ(playedCount("paper.mp3"), 1);
    EXPECT_EQ(v->particleSpotX, 525.6f);
    up(onMark(0));
    h.seconds(1.55);
    EXPECT_EQ(v->inHandPen->getPosition(), at(536.4f, 410.14f));
    EXPECT_LT(v->penMarks[0]->getOpacity(), 255);
    h.seconds(0.5);  // 2.05 s
    EXPECT_EQ(v->penMarks[0]->getOpacity(), 255);
    EXPECT_NE(v->okEffect, nullptr);
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_EQ(v->penThumb->getOpacity(), V::kUsed);
    EXPECT_FALSE(v->penMarks[1]->isVisible());
    // The hand-back fades the thumbnail from used to waiting between 2 s and 2.3 s and passes the
    // held value half-way. The state thus reads held for a moment though no finger holds the pen,
    // and the next mark must still be hidden.
    h.seconds(0.15);  // 2.2 s: second half of the hand-back fade
    EXPECT_EQ(v->penThumb->getOpacity(), V::kHeld);
    EXPECT_FALSE(v->penMarks[1]->isVisible());
    // Six frames land exactly on 2.3 s. The hint's loop begins in that frame, so its hand is still
    // at its starting point; a later check could find it on its way.
    h.frames(6);  // 2.3 s
    EXPECT_EQ(v->penThumb->getOpacity(), V::kWaiting);
    EXPECT_TRUE(v->penThumb->isVisible());
    EXPECT_TRUE(v->penMarks[1]->isVisible());
    EXPECT_EQ(v->hintHandA->getPosition(), at(206.4f, 267.72f));  // hint 7 starts its loop here
    EXPECT_FALSE(v->inHandPen->isVisible());
}

TEST_F(GirlPen, MarkTwoWaitsForMarkOneAndEndsThePenWithCase16) {
    openPen();
    // Mark 2 shown early while mark 1 is still pending: it cannot be drawn.
    v->penMarks[1]->setVisible(true);
    downOn(v->penThumb);
    // Beyond mark 2's centre, away from mark 1.
    const eng::Size mark = v->penMarks[1]->getBoundingBox().size;
    // At 0.6 of the mark's size the tip box's centre lies past the mark's edge, which is at 0.5,
    // so the two meet by the tip's own extent alone. The two assertions after the move confirm
    // that it touches mark 2 and not mark 1.
    const Vec2 onlyMarkTwo = onMark(1) + Vec2{mark.width * 0.6f, mark.height * 0.6f};
    move(onlyMarkTwo);
    ASSERT_TRUE(V::meets(v->penTipBox, v->penMarks[1]));
    ASSERT_FALSE(V::meets(v->penTipBox, v->penMarks[0]));
    EXPECT_EQ(v->penThumb->getOpacity(), V::kHeld);
    EXPECT_EQ(v->penMarks[1]->getOpacity(), V::kPenPending);
    up(onlyMarkTwo);
    // Lets the 0.3 s return finish, so that the pen can be picked up again. Mark 2 is then hidden,
    // as it would be in play until mark 1 is done.
    h.seconds(0.35);
    v->penMarks[1]->setVisible(false);
    draw(0);
    h.seconds(2.35);
    draw(1);
    EXPECT_EQ(v->penThumb->getOpacity(), V::kUsed);
    EXPECT_EQ(v->inHandPen->getPosition(), at(588.f, 448.9f));
    EXPECT_EQ(v->particleSpotX, 525.6f);  // unchanged by mark 2
    // The thumbnail comes back shown but stays used after the second mark, so the pen cannot be
    // picked up again while it waits to slide out.
    h.seconds(2.35);
    EXPECT_EQ(v->penMarks[1]->getOpacity(), 255);
    EXPECT_TRUE(v->penThumb->isVisible());
    EXPECT_EQ(v->penThumb->getOpacity(), V::kUsed);  // stays used
    h.seconds(4.2);  // case 16 slides the pen out, case 17 brings the drone, case 50
    EXPECT_EQ(v->stepNo, 6);
}

TEST_F(GirlPen, MarksThreeAndFourAtStep9AndMarkFourMovesTheBurst) {
    ASSERT_NE(open(), nullptr);
    h.seconds(1.1);
    v->handpointer(24);  // the pen comes back: step 9, mark 3 shown after 1 s
    h.seconds(1.2);
    ASSERT_EQ(v->stepNo, 9);
    ASSERT_EQ(v->penThumb->getOpacity(), V::kWaiting);
    draw(2);
    EXPECT_EQ(v->penMarks[2]->getOpacity(), V::kPenPending);  // fades from the next frame
    EXPECT_EQ(v->inHandPen->getPosition(), at(532.8f, 411.04f));
    h.frames(138);  // 2.3 s
    EXPECT_TRUE(v->penMarks[3]->isVisible());
    EXPECT_EQ(v->hintHandA->getPosition(), at(206.4f, 267.72f));
    // A margin after the hand-back at frame 138, so that the pen is waiting when the fourth mark
    // is drawn.
    h.frames(3);
    draw(3);
    EXPECT_EQ(v->inHandPen->getPosition(), at(652.8f, 312.79f));
    // Marks 1 and 2 share one spot for the burst, but mark 4 sets its own, and the effect must
    // appear there when the mark is done.
    EXPECT_EQ(v->particleSpotX, v->penMarks[3]->getPositionX());
    EXPECT_EQ(v->particleSpotY, v->penMarks[3]->getPositionY());
    h.seconds(2.05);
    ASSERT_NE(v->okEffect, nullptr);
    EXPECT_EQ(v->okEffect->getPosition(), v->penMarks[3]->getPosition());
}

// The hint starts at the lift itself, before the pen has flown home, and belongs to mark 1, which
// is still to be drawn. The pen needs a further 0.3 s before it reads waiting.
TEST_F(GirlPen, EarlyLiftReArmsTheHintOfThePendingMark) {
    openPen();
    downOn(v->penThumb);
    move(at(120.f, 700.f));
    up(at(120.f, 700.f));
    EXPECT_TRUE(v->hintHandA->isVisible());  // at once
    EXPECT_EQ(v->hintHandA->getPosition(), at(206.4f, 267.72f));
    h.seconds(0.35);
    EXPECT_EQ(v->penThumb->getOpacity(), V::kWaiting);
    EXPECT_FALSE(v->inHandPen->isVisible());
    EXPECT_EQ(v->inHandPen->getPosition(), v->penThumb->getPosition());
}

// Step 6 lies outside the pen's steps 5 and 9. The held pen must not even follow the finger, so a
// move right onto a pending mark leaves it undrawn.
TEST_F(GirlPen, PenIgnoresMovesOutsideItsSteps) {
    openPen();
    downOn(v->penThumb);
    v->stepNo = 6;
    const Vec2 before = v->inHandPen->getPosition();
    move(onMark(0));
    EXPECT_EQ(v->inHandPen->getPosition(), before);
    EXPECT_EQ(v->penMarks[0]->getOpacity(), V::kPenPending);
}

// ---- stapler --------------------------------------------------------------------------------

class GirlStapler : public GirlStepsTest {
protected:
    void openStapler() {
        openAt(7, 21);
        ASSERT_EQ(v->stepNo, 8);
    }
};

TEST_F(GirlStapler, SkinPartTwoCannotBeStapledFirst) {
    openStapler();
    downOn(v->staplerThumb);
    // Meets skin part 2 but not skin part 1.
    move(centreOf(v->skinParts[1]) + Vec2{55.f * v->sx, 26.f * v->sy});
    // The whole stapler's box is tested against the skin, not a tip box as with the pen. These
    // assertions prove that the chosen point touches part 2 alone, so the checks below test the
    // order rule and not a plain miss.
    ASSERT_TRUE(V::meets(v->inHandStapler, v->skinParts[1]));
    ASSERT_FALSE(V::meets(v->inHandStapler, v->skinParts[0]));
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kHeld);
    EXPECT_FALSE(v->stitches[1]->isVisible());
}

// The hand-back fade runs beside the stitching for 2.5 s, so the thumbnail turns from used to held
// at about 1.25 s: used at 1.2 s, held at 2.1 s. At 150 frames the in-hand stapler has no actions
// left, yet the effect, the praise and the hint must all be there, so none of them may depend on
// an action still queued on it.
TEST_F(GirlStapler, FirstStitchStopsItsOwnSequenceYetPraisesAndHints) {
    openStapler();
    downOn(v->staplerThumb);
    move(centreOf(v->skinParts[0]));
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kUsed);
    EXPECT_EQ(v->inHandStapler->getPosition(), at(540.f, 350.65f));
    EXPECT_EQ(playedCount("scissorsnew.mp3"), 1);
    EXPECT_NE(v->staplerEffect, 0u);
    up(centreOf(v->skinParts[0]));
    h.frames(1);
    EXPECT_EQ(v->skinParts[0]->getOpacity(), 254);  // from the fade's first frame
    EXPECT_EQ(v->stitches[0]->getOpacity(), 254);
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kUsed);
    h.seconds(0.5);
    EXPECT_EQ(v->inHandStapler->pictureName(), "Stapler_Animation_Use_2.png");
    h.seconds(0.7);  // 1.2 s: first half of the 2.5 s hand-back fade
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kUsed);
    h.seconds(0.9);  // 2.1 s
    EXPECT_FALSE(v->skinParts[0]->isVisible());
    EXPECT_TRUE(v->stitches[0]->isVisible());
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kHeld);
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->staplerEffect)), eng::PlayState::Stopped);
    h.frames(23);  // 2.5 s: 1 + 30 + 42 + 54 + 23 frames
    EXPECT_EQ(v->inHandStapler->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(v->inHandStapler->isVisible());
    EXPECT_NE(v->okEffect, nullptr);
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_TRUE(v->hintHandA->isVisible());
    // The hand is exactly at its start because the hint begins in this very frame; one more frame
    // of waiting could move it.
    EXPECT_EQ(v->hintHandA->getPosition(), at(204.f, 307.38f));  // hint 11 started
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kWaiting);
    EXPECT_TRUE(v->staplerThumb->isVisible());
}

TEST_F(GirlStapler, SecondStitchEndsTheStaplerAndBringsThePenBack) {
    openStapler();
    downOn(v->staplerThumb);
    move(centreOf(v->skinParts[0]));
    up(centreOf(v->skinParts[0]));
    // Just past the 2.5 s hand-back, so the stapler is waiting and can be picked up for the second
    // stitch.
    h.seconds(2.6);
    downOn(v->staplerThumb);
    // Stitched already: nothing. Held left of skin part 1, clear of skin part 2.
    const eng::Size stapler = v->inHandStapler->getBoundingBox().size;
    // Half the stapler's width to the left and a quarter of its height down keep it touching the
    // stitched part 1 but clear of part 2. The assertions check this, since it depends on the
    // picture sizes.
    move(centreOf(v->skinParts[0]) - Vec2{stapler.width / 2, stapler.height / 4});
    ASSERT_TRUE(V::meets(v->inHandStapler, v->skinParts[0]));
    ASSERT_FALSE(V::meets(v->inHandStapler, v->skinParts[1]));
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kHeld);
    move(centreOf(v->skinParts[1]));
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kUsed);
    EXPECT_EQ(v->inHandStapler->getPosition(), at(573.6f, 377.69f));
    up(centreOf(v->skinParts[1]));
    h.seconds(2.05);
    EXPECT_FALSE(v->skinParts[1]->isVisible());
    EXPECT_TRUE(v->stitches[1]->isVisible());
    h.seconds(0.5);
    // With both parts stitched the thumbnail is shown again but keeps the used state, so there is
    // no third pick-up before the pen's turn.
    EXPECT_TRUE(v->staplerThumb->isVisible());
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kUsed);
    EXPECT_FALSE(v->inHandStapler->isVisible());
    h.seconds(2.2);  // case 51, then case 24
    EXPECT_EQ(v->stepNo, 9);
}

// Hints 10 and 11 share their start; half-way through the 1 s drag they part.
TEST_F(GirlStapler, EarlyLiftReArmsHint10ThenHint11) {
    openStapler();
    const Vec2 s = at(204.f, 307.38f);
    // The midpoint is where an even 1 s drag stands after 0.5 s. In the units given to at, hint 10
    // is then at about (355.2, 362.4) and hint 11 at (375, 374.5), far enough apart to tell them
    // from each other.
    const auto halfWay = [&](Vec2 e) { return s + (e - s) * 0.5f; };
    downOn(v->staplerThumb);
    up(at(120.f, 700.f));
    EXPECT_EQ(v->hintHandA->getPosition(), s);
    h.seconds(0.5);
    EXPECT_LT((v->hintHandA->getPosition() - halfWay(at(506.4f, 417.35f))).length(), 1.f);
    EXPECT_EQ(v->inHandStapler->getPosition(), at(219.6f, 200.11f));
    EXPECT_FALSE(v->inHandStapler->isVisible());
    EXPECT_EQ(v->staplerThumb->getOpacity(), V::kWaiting);

    downOn(v->staplerThumb);
    move(centreOf(v->skinParts[0]));
    up(centreOf(v->skinParts[0]));
    h.seconds(2.6);
    ASSERT_TRUE(v->stitches[0]->isVisible());
    downOn(v->staplerThumb);
    up(at(120.f, 700.f));
    EXPECT_EQ(v->hintHandA->getPosition(), s);
    h.seconds(0.5);
    EXPECT_LT((v->hintHandA->getPosition() - halfWay(at(546.f, 441.69f))).length(), 1.f);
}

// ---- cutter ---------------------------------------------------------------------------------

TEST_F(GirlDrag, CutterArrivesWhenItsBoxCoversTheCutPointWhereverTheFingerIs) {
    openAt(29, 30);
    ASSERT_EQ(v->stepNo, 30);
    const Vec2 cut = at(433.2f, 301.07f);
    const Vec2 thumbHome = v->cutterThumb->getPosition();
    downOn(v->cutterThumb);
    const eng::Size size = v->inHandCutter->getBoundingBox().size;
    // The cutter's box is centred on the finger and reaches half its width each way, so 0.6 of the
    // width misses the point and 0.4 covers it. With a width of 100 that is 10 outside and 10
    // inside.
    move(cut + Vec2{size.width * 0.6f, 0.f});  // the box just misses the point
    EXPECT_EQ(v->cutterThumb->getOpacity(), V::kHeld);
    const Vec2 finger = cut + Vec2{size.width * 0.4f, size.height * 0.4f};
    move(finger);
    EXPECT_EQ(v->cutterThumb->getOpacity(), V::kUsed);
    // The finger was off the point by 0.4 of the box both ways, yet the cutter snaps onto the
    // point itself.
    EXPECT_EQ(v->inHandCutter->getPosition(), cut);
    EXPECT_EQ(playedCount("pliers_close_on_ice.mp3"), 1);
    EXPECT_EQ(praiseCount(), 1);
    up(finger);
    // Read before any time passes, while the cut part is still in its place; its fall is measured
    // from here as 500 * sy.
    const Vec2 cutPart1 = v->cutPart1->getPosition();
    h.seconds(0.55);
    EXPECT_EQ(v->inHandCutter->pictureName(), "Cutter_Animation_2.png");
    h.seconds(2.5);  // 3.05 s
    for (eng::Sprite* s : {v->upperSteelPart2, v->lowerSteelPart2, v->legSteelPipe, v->longLeg})
        EXPECT_FALSE(s->isVisible());
    EXPECT_TRUE(v->injury1->isVisible());
    EXPECT_TRUE(v->injury2->isVisible());
    EXPECT_TRUE(v->cutPart1->isVisible());
    EXPECT_TRUE(v->cutPart2->isVisible());
    EXPECT_GE(playedCount("close_popup.mp3"), 2);
    // The thumbnail stays hidden until the in-hand cutter has flown back to it at about 4 s; then
    // the two swap visibility.
    EXPECT_FALSE(v->cutterThumb->isVisible());
    h.seconds(1.0);  // 4.05 s
    EXPECT_EQ(v->cutPart1->getPosition(), (cutPart1 - Vec2{0.f, 500.f * v->sy}));
    EXPECT_EQ(v->inHandCutter->getPosition(), thumbHome);
    EXPECT_FALSE(v->inHandCutter->isVisible());
    EXPECT_NE(v->donutEffect, nullptr);
    EXPECT_TRUE(v->cutterThumb->isVisible());
    h.seconds(3.1);  // case 31, then case 32 brings the water kit
    EXPECT_EQ(v->stepNo, 31);
}

TEST_F(GirlDrag, CutterLiftedEarlyGoesBackToItsThumbnail) {
    openAt(29, 30);
    downOn(v->cutterThumb);
    move(at(120.f, 700.f));
    up(at(120.f, 700.f));
    // Exactly the 0.3 s of the return. The cutter must be home and hidden by now, with the hint's
    // hand standing at its starting point.
    h.frames(18);
    EXPECT_EQ(v->inHandCutter->getPosition(), v->cutterThumb->getPosition());
    EXPECT_FALSE(v->inHandCutter->isVisible());
    EXPECT_EQ(v->cutterThumb->getOpacity(), V::kWaiting);
    EXPECT_EQ(v->hintHandA->getPosition(), at(222.f, 281.24f));  // hint 14
}

// ---- bandage --------------------------------------------------------------------------------

TEST_F(GirlDrag, BandageWindsLaysTenStripsAndEndsTheLevel) {
    openAt(32, 34);
    ASSERT_EQ(v->stepNo, 33);
    downOn(v->bandageThumb);
    move(centreOf(v->bandageTargetBox));
    EXPECT_EQ(v->bandageThumb->getOpacity(), V::kUsed);
    EXPECT_TRUE(v->bandageThumb->isFlippedX());
    EXPECT_TRUE(v->bandageThumb->isFlippedY());
    EXPECT_EQ(v->bandageThumb->getPosition(), at(506.4f, 372.28f));
    // The delay has already added up to 5 in the arriving event: ten strips at 0.5 s each. The
    // strips are thus scheduled together, strip k for k * 0.5 s, so strip 3 shows at 1.5 s.
    EXPECT_FLOAT_EQ(v->stripDelay, 5.f);
    up(centreOf(v->bandageTargetBox));
    for (int k = 1; k <= V::kStrips; ++k) {
        h.seconds(0.5);
        // Checking all the strips on each pass also proves that none appears early: after 1 s
        // strips 1 and 2 are shown and the rest are still hidden.
        for (int i = 0; i < V::kStrips; ++i) EXPECT_EQ(v->strips[i]->isVisible(), i < k) << "strip " << i + 1;
    }
    EXPECT_EQ(v->bandageThumb->getPosition(), at(711.6f, 237.07f));
    EXPECT_EQ(playedCount("paper-rip-3.mp3"), 10);
    // The bandage flies home in the second after the last strip, and the button for going on must
    // still be hidden then.
    h.seconds(1.0);
    EXPECT_EQ(v->bandageThumb->getPosition(), at(211.2f, 205.52f));
    EXPECT_FALSE(v->nextButton->isVisible());
    h.seconds(2.1);  // case 35, then case 40
    EXPECT_TRUE(v->nextButton->isVisible());
    EXPECT_NE(v->confettiEffect, nullptr);
    EXPECT_EQ(v->patient->currentAnimation(0), "Smile_Lips_Animation");
    EXPECT_EQ(v->stepNo, 33);
}

// Having no separate in-hand sprite, the bandage stays visible once it is home, where the other
// tools hide the dragged sprite and show the thumbnail.
TEST_F(GirlDrag, BandageLiftedEarlyFliesHomeShown) {
    openAt(32, 34);
    downOn(v->bandageThumb);
    move(at(120.f, 700.f));
    up(at(120.f, 700.f));
    h.frames(18);
    EXPECT_EQ(v->bandageThumb->getPosition(), at(211.2f, 205.52f));
    EXPECT_TRUE(v->bandageThumb->isVisible());
    EXPECT_EQ(v->bandageThumb->getOpacity(), V::kWaiting);
    EXPECT_EQ(v->hintHandA->getPosition(), at(207.6f, 307.38f));  // hint 15
}

}  // namespace
