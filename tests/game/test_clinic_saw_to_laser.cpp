// Level 1, steps 1 to 5: saw, magnet, water tank and its switch, laser.
#include "clinic_steps_fixture.h"

namespace {

using eng::Vec2;

// Plays the first five steps of level 1 through the driver and checks the scene after each touch
// and at set times afterwards. Two parameterised tests hold what the dragged tools share: success
// on contact, and the flight home after an early lift. The tests after them follow one step's
// timeline, advancing the clock with seconds(), so a time given there is the sum of the waits
// since the contact. The sprite in toolSlot is reused from tool to tool, which is why its picture
// name tells which tool is in place. Input is open while touchLock is 0, and grabFlag is 1 while a
// tool is held.
class ClinicSawToLaser : public ClinicSteps {
protected:
    void SetUp() override { start(); }
    // Steps 1 and 4 have no presenter of their own here: step 1 is presented by the build.
    void reach(int step) {
        if (step != 1) present(step);
    }
};

const Vec2 kAway{600, 400};  // clear of every target box of these steps

struct DropCase {
    int step;
    const char* inHand;  // slot picture while held
    Vec2 placedAt;       // where the success puts the slot
};

// The fixture already brings in the gtest base class, so only the parameter interface is added;
// TestWithParam would inherit that base a second time.
class ClinicDropStep : public ClinicSawToLaser, public ::testing::WithParamInterface<DropCase> {};

TEST_P(ClinicDropStep, FollowsTheFingerAndSucceedsOnContact) {
    const DropCase c = GetParam();
    reach(c.step);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "tool")) << d.failure();
    EXPECT_FALSE(v->hintHand->isVisible());
    // The stop at kAway comes first so that following is checked without contact; the step number
    // must still be the old one there.
    d.move(kAway);
    EXPECT_EQ(v->toolSlot->pictureName(), c.inHand);
    EXPECT_AT(v->toolSlot, kAway.x, kAway.y);
    EXPECT_EQ(v->stepNo, c.step);

    // The move itself ends the step, with the finger still down. By then the tool is released
    // (grabFlag 0) and input is locked.
    d.move(ClinicDriver::centre(v->firstHitBox));
    EXPECT_EQ(v->stepNo, c.step + 1);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->loopSound, 0);
    EXPECT_FALSE(v->hintHand->isVisible());
    // The success puts the slot at a fixed place, whatever the point of contact: the saw ends at
    // (425, 549) even though the finger is on the box centre.
    EXPECT_AT(v->toolSlot, c.placedAt.x, c.placedAt.y);
    d.up(d.lastPoint());  // a lift after the success changes nothing
    EXPECT_EQ(v->stepNo, c.step + 1);
    EXPECT_EQ(v->touchLock, 1);
    if (c.step == 1) {
        EXPECT_EQ(playedLooped("cutter.mp3"), 1);
    }
    if (c.step == 3) {
        // The tank stays put and shows its switch.
        EXPECT_EQ(v->toolSlot->pictureName(), "water_tunk.png");
        EXPECT_TRUE(v->tankTop->isVisible());
        EXPECT_TRUE(v->tankSwitch->isVisible());
    }
}

// The tank is the one case whose picture in hand is its thumbnail, so its first picture check
// cannot tell a held tank from a resting one; the position check does that.
INSTANTIATE_TEST_SUITE_P(Steps, ClinicDropStep,
                         ::testing::Values(DropCase{1, "sew_cutter_ani_1.png", {425, 549}},
                                           DropCase{2, "magnet_use.png", {345, 700}},
                                           DropCase{3, "water_tunk_thumb.png", {467, 445}}));

TEST_F(ClinicSawToLaser, TankStepReopensInputAndHintsTheSwitch) {
    present(3);
    play(3);
    EXPECT_EQ(v->touchLock, 1);
    // Input opens within 0.25 s and the hand is looked for only at 0.35 s, so the hint never needs
    // to be visible for the switch to work.
    seconds(0.25);
    EXPECT_EQ(v->touchLock, 0);
    seconds(0.1);
    EXPECT_TRUE(v->hintHand->isVisible());
}

struct LiftCase {
    int step;
    const char* reset;  // picture after the lift
    // Where the hint hand must stand straight after the lift, before it is shown again.
    Vec2 handStart;
};

class ClinicLiftStep : public ClinicSawToLaser, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(ClinicLiftStep, EarlyLiftSendsTheToolHomeAndRestartsTheHint) {
    const LiftCase c = GetParam();
    reach(c.step);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "tool")) << d.failure();
    d.move(kAway);
    // Clears the log after the pick-up, so the count below covers the lift alone.
    eng::Audio::get().clearCalls();
    d.up(kAway);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);
    EXPECT_EQ(v->toolSlot->pictureName(), c.reset);
    // The laser hangs from the finger by an anchor of (0.5, 0.8). Without the return to the
    // centre, it would rest at the right position but be drawn too low.
    EXPECT_TRUE(near(v->toolSlot->getAnchorPoint(), {0.5f, 0.5f}));
    EXPECT_AT(v->hintHand, c.handStart.x, c.handStart.y);
    // The hand is moved to its start at once but stays hidden during the flight; 0.12 s later the
    // tool is home and the hand is back.
    EXPECT_FALSE(v->hintHand->isVisible());
    seconds(0.12);
    EXPECT_AT(v->toolSlot, 630, 145);
    EXPECT_TRUE(v->hintHand->isVisible());
    // Picked up again at once: a lift does not lock input.
    ASSERT_TRUE(d.pickUp(v->toolSlot, "tool")) << d.failure();
    EXPECT_EQ(v->stepNo, c.step);
}

// Step 4 is left out because it is a tap on the tank's switch, with no tool to carry home.
INSTANTIATE_TEST_SUITE_P(Steps, ClinicLiftStep,
                         ::testing::Values(LiftCase{1, "saw_cutter_thumb.png", {640, 230}},
                                           LiftCase{2, "magnet_thumb.png", {676, 227}},
                                           LiftCase{3, "water_tunk_thumb.png", {715, 218}},
                                           LiftCase{5, "laser_thumb.png", {675, 232}}));

TEST_F(ClinicSawToLaser, SawCutsThenTheMagnetIsPresented) {
    ASSERT_TRUE(d.pickUp(v->toolSlot, "saw")) << d.failure();
    d.move(ClinicDriver::centre(v->firstHitBox));
    ASSERT_EQ(v->stepNo, 2);
    // Must stop the test on failure, since the next line indexes the first effect.
    ASSERT_EQ(particles("Metal_Cutting.plist").size(), 1u);
    eng::Particles* sparks = particles("Metal_Cutting.plist")[0];
    EXPECT_FLOAT_EQ(sparks->getDuration(), 5.4f);

    seconds(0.55);
    EXPECT_EQ(v->patient->currentAnimation(), "cry");
    EXPECT_EQ(playedCount("ouch.mp3"), 1);
    // Subtracting the 0.55 s already run keeps the clock on 4.7 s from the contact. The sparks are
    // hidden between strokes there, while the noise goes on.
    seconds(4.7 - 0.55);
    EXPECT_FALSE(sparks->isVisible());
    EXPECT_TRUE(isPlaying("cutter.mp3"));
    seconds(0.2);  // 4.9 s
    EXPECT_TRUE(sparks->isVisible());
    seconds(0.2);  // 5.1 s: the strokes are over and the noise with them
    EXPECT_FALSE(isPlaying("cutter.mp3"));
    EXPECT_TRUE(v->ironPiece->isVisible());
    seconds(0.2);  // 5.3 s: the cutting pictures ended on the thumbnail
    EXPECT_EQ(v->toolSlot->pictureName(), "saw_cutter_thumb.png");
    seconds(0.15);  // 5.45 s
    EXPECT_FALSE(v->ironPiece->isVisible());
    seconds(0.1);  // 5.55 s: back home, before the reward
    EXPECT_AT(v->toolSlot, 630, 145);
    // Together with the check 0.1 s later, this pins the reward between 5.55 s and 5.65 s, after
    // the saw has come home.
    EXPECT_TRUE(particles("All_tool_final_pa.plist").empty());
    seconds(0.1);
    EXPECT_EQ(particles("All_tool_final_pa.plist").size(), 1u);
    EXPECT_EQ(v->patient->currentAnimation(), "normal");
    seconds(1.35);  // 7.0 s and a little
    EXPECT_EQ(v->toolSlot->pictureName(), "magnet_thumb.png");
}

TEST_F(ClinicSawToLaser, MagnetCarriesTheCutPieceOff) {
    present(2);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "magnet")) << d.failure();
    d.move(ClinicDriver::centre(v->firstHitBox));
    ASSERT_EQ(v->stepNo, 3);
    seconds(0.6);
    EXPECT_FLOAT_EQ(v->cutIronPiece->getScaleX(), v->su);
    EXPECT_EQ(v->patient->currentAnimation(), "scalpal");
    EXPECT_FALSE(v->patient->currentLoops());
    EXPECT_EQ(playedCount("wolf_pain_1.mp3"), 1);
    EXPECT_AT(v->cutIronPiece, 290, 664);
    seconds(0.65);  // 1.25 s: both beside the slot's home
    // The piece rests 55 left of and 36 below the slot's home, at (575, 109). Both later move 500
    // to the right, to (1075, 109) and (1130, 145), so the offset is kept.
    EXPECT_AT(v->cutIronPiece, 630 - 55, 145 - 36);
    EXPECT_AT(v->toolSlot, 630, 145);
    EXPECT_EQ(particles("successParticles.plist").size(), 1u);
    seconds(1.5);  // 2.75 s: both gone to the right
    EXPECT_AT(v->cutIronPiece, 630 - 55 + 500, 145 - 36);
    EXPECT_AT(v->toolSlot, 1130, 145);
    seconds(0.1);
    EXPECT_EQ(v->toolSlot->pictureName(), "water_tunk_thumb.png");
}

TEST_F(ClinicSawToLaser, TankSwitchPoursThreeThirdsOfTheGauge) {
    present(3);
    play(3);
    ASSERT_TRUE(d.waitForInput(4)) << d.failure();

    // Elsewhere, moves and lifts do nothing in this step.
    d.down({100, 100});
    // The finger went down elsewhere, so sliding onto the switch and lifting there must not count
    // as a tap.
    d.move(ClinicDriver::centre(v->tankSwitch));
    d.up(ClinicDriver::centre(v->tankSwitch));
    EXPECT_EQ(v->stepNo, 4);
    EXPECT_EQ(v->grabFlag, 0);

    ASSERT_TRUE(d.tap(v->tankTop, 5, "tank top")) << d.failure();
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(playedLooped("pour.mp3"), 1);
    d.down(ClinicDriver::centre(v->tankSwitch));  // locked: nothing
    d.up(ClinicDriver::centre(v->tankSwitch));
    // The count is still 1: a press accepted under the lock would have started the noise a second
    // time.
    EXPECT_EQ(playedLooped("pour.mp3"), 1);
    seconds(0.15);
    EXPECT_EQ(v->tankSwitch->pictureName(), "on_button.png");

    seconds(2.9);  // 3.05 s
    float expected = 0.f;
    // The comparison is exact, so the sum is built in three steps with a rounding to float after
    // each. It passes 33.33 and 66.66 and ends near 99.99, which is why the gauge must not equal
    // 100.
    for (int i = 0; i < 3; ++i) expected = static_cast<float>(static_cast<double>(expected) + 33.33);
    EXPECT_EQ(v->gaugeValue(), expected);
    EXPECT_NE(v->gaugeValue(), 100.f);
    EXPECT_FALSE(isPlaying("pour.mp3"));
    EXPECT_EQ(particles("progress_bar_star_pa.plist").size(), 1u);
    EXPECT_EQ(particles("Dressup_Back_5.plist").size(), 1u);
    seconds(0.1);
    EXPECT_EQ(v->tankSwitch->pictureName(), "off_button.png");
    EXPECT_FALSE(v->waterFill->isVisible());
    EXPECT_EQ(v->waterStream->pictureName(), "water1_ani_3.png");

    seconds(2.1);  // 5.25 s: the laser is presented and the gauge starts again from 0
    EXPECT_AT(v->gaugeBack, 55, 215 - 500);
    EXPECT_AT(v->gaugeBar, 26.4f, 9 - 500);
    EXPECT_AT(v->tankSwitch, 530 + 612.6f, 250 - 128.61f);
    EXPECT_AT(v->toolSlot, 1130, 145);
    EXPECT_EQ(v->toolSlot->pictureName(), "laser_thumb.png");
    EXPECT_EQ(v->gaugeValue(), 0.f);
}

TEST_F(ClinicSawToLaser, LaserFollowsOnlyUpToY505AndStillReachesItsTarget) {
    // The stand-in sizes leave the contact reachable from y 505 down to 505 - 16.
    const float laserH = eng::Assets::get().pictureSize("laser_use.png").height;
    const float boxH = eng::Assets::get().pictureSize("CloseSelected.png").height;
    // Held at 0.8 of its height, the laser reaches 0.2 of it above the finger, and the box reaches
    // half its height below its centre. Together they must cover 112 + 16 = 128, or the contact at
    // y 489 further down could not happen.
    ASSERT_GE(0.2f * laserH + 0.5f * boxH, 112.f + (505.f - 489.f));

    present(5);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "laser")) << d.failure();
    // One unit above the limit: secondHitBox goes with the finger, while the laser stays home with
    // its thumbnail.
    d.move({255, 506});
    EXPECT_AT(v->secondHitBox, 255, 506);
    EXPECT_AT(v->toolSlot, 630, 145);
    EXPECT_EQ(v->toolSlot->pictureName(), "laser_thumb.png");
    EXPECT_EQ(v->stepNo, 5);

    d.move({600, 300});  // follows, hanging from the finger, no contact
    EXPECT_AT(v->toolSlot, 600, 300);
    EXPECT_EQ(v->toolSlot->pictureName(), "laser_use.png");
    EXPECT_TRUE(near(v->toolSlot->getAnchorPoint(), {0.5f, 0.8f}));
    EXPECT_EQ(v->stepNo, 5);

    d.move({255, 489});
    ASSERT_EQ(v->stepNo, 6);
    EXPECT_AT(v->toolSlot, 267, 492);
    EXPECT_TRUE(near(v->toolSlot->getAnchorPoint(), {0.5f, 0.8f}));
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_AT(v->hintHand, 460, 70);
    seconds(0.85);
    EXPECT_EQ(v->blackBackdrop->getOpacity(), 255);
    EXPECT_EQ(v->laserGun->getOpacity(), 255);
    for (int i = 0; i < Clinic_View::kBacteria; ++i) {
        EXPECT_EQ(v->bacteria[i]->getOpacity(), 255);
        EXPECT_EQ(v->bacteriaBar[i]->getOpacity(), 255);
        EXPECT_EQ(v->bacteriaFrame[i]->getOpacity(), 255);
    }
    // The hand shows before input opens: at 0.85 s the lock still holds, and at 0.95 s it is gone.
    EXPECT_TRUE(v->hintHand->isVisible());
    EXPECT_EQ(v->touchLock, 1);
    seconds(0.1);
    EXPECT_EQ(v->touchLock, 0);
}

TEST_F(ClinicSawToLaser, LaserAtExactlyY505Follows) {
    present(5);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "laser")) << d.failure();
    // The limit is inclusive: 506 is refused above, while 505 moves the laser and makes the
    // contact in the same event.
    d.move({255, 505});
    EXPECT_EQ(v->stepNo, 6);
}

}  // namespace
