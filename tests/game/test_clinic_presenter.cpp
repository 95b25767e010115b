// Level 1: the step presenter (change_texture), get_touch and the level-end celebration.
#include "clinic_fixture.h"

namespace {

using eng::Vec2;

// The build schedules its own presenter run at 0.5 s. Tests of the build's timing leave that run
// in place, while the others go through presentNow, which replaces it and starts the clock at the
// call.
class ClinicPresenterTest : public ClinicTest {
protected:
    // Frame counts in the tests start from this build, so a test that needs the first presenter
    // run has to step 30 frames to reach it.
    void SetUp() override { open(); }
    // Runs the presenter now for a step, instead of the build's own first run.
    void presentNow(int step) {
        // Left scheduled, the build's run would fire 0.5 s after the build and present the current
        // step a second time in the middle of a test.
        v->unschedule(&Clinic_View::change_texture);
        v->stepNo = step;
        // Cleared before the call, not after it, because step 1 plays its cue inside
        // change_texture itself.
        eng::Audio::get().clearCalls();
        v->change_texture(0.f);
    }
};

// Times count from the build, with the presenter at frame 30. Input opens 1.1 s after that, at
// frame 30 + 66 = 96, and the checks on frames 95 and 96 pin it to a single frame.
TEST_F(ClinicPresenterTest, FirstStepTimeline) {
    h.frames(29);  // 0.483 s
    EXPECT_EQ(playedCount("close_popup.mp3"), 0);
    EXPECT_EQ(v->toolSlot->getPosition(), Vec2(1130, 145));

    h.frames(1);  // 0.5 s: the presenter ran; the cue plays at once
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
    EXPECT_EQ(v->firstHitBox->getPosition(), Vec2(300, 640));
    EXPECT_EQ(v->hintHand->getPosition(), Vec2(640, 230));
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_EQ(v->toolSlot->pictureName(), "saw_cutter_thumb.png");

    h.frames(60);  // 1.5 s: the 1 s slide is over
    EXPECT_EQ(v->toolSlot->getPosition(), Vec2(630, 145));

    h.frames(5);  // 1.583 s
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->hintHand->getNumberOfRunningActions(), 0u);

    // Opening the input and starting the hand happen in the same frame, but the hand becomes
    // visible one frame later, when its action is first stepped.
    h.frames(1);  // 1.6 s: input opens and the demonstration starts
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(v->hintHand->getNumberOfRunningActions(), 1u);
    h.frames(1);
    EXPECT_TRUE(v->hintHand->isVisible());
    h.seconds(1.0);  // the drag reached its end and the hand hides on the way back
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
}

// Step 16 takes over the slot wherever the injection left it, so the test sets that place and
// picture by hand. The slot comes back to x 600, not to the 630 that other tools use.
TEST_F(ClinicPresenterTest, SyringeGoesToTheBottleAndComesBackToItsOwnHome) {
    v->toolSlot->setPosition(613, 404.73f);
    v->toolSlot->setTexture("injection_ani_3.png");
    // Input has to be closed beforehand, or its opening at 2.5 s could not be seen.
    v->touchLock = 1;
    presentNow(16);
    EXPECT_EQ(v->firstHitBox->pictureName(), "circle.png");
    EXPECT_EQ(v->firstHitBox->getPosition(), Vec2(130, 590));

    h.seconds(0.5);
    EXPECT_EQ(v->toolSlot->getPosition(), Vec2(613, 457));
    h.seconds(1.0);  // 1.5 s: the bottle has left
    EXPECT_EQ(v->bottleFront->getPosition(), Vec2(1110, 168));
    EXPECT_EQ(v->bottleBack->getPosition(), Vec2(1110, 168));
    // Frames so far are 30 + 60 + 17 = 107, one short of the picture change at frame 108, which is
    // 1.8 s.
    h.frames(17);  // 1.783 s
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_ani_3.png");
    h.frames(1);  // 1.8 s
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_use_1.png");
    h.seconds(0.5);  // 2.3 s
    EXPECT_EQ(v->toolSlot->getPosition(), Vec2(600, 145));
    h.frames(11);  // 2.483 s
    EXPECT_EQ(v->touchLock, 1);
    h.frames(1);  // 2.5 s
    EXPECT_EQ(v->touchLock, 0);
    // This step has no cue, which the timing table further down marks with kNone.
    EXPECT_EQ(playedCount("close_popup.mp3"), 0);
}

TEST_F(ClinicPresenterTest, StepsWithoutACaseChangeNothing) {
    // These 21 steps and the 17 that the other tests present make up 1 to 38 with no overlap. A
    // step that gains a case has to leave this list.
    for (int step : {4, 6, 8, 9, 13, 15, 17, 18, 20, 22, 23, 25, 26, 27, 28, 30, 31, 32, 34, 35, 38}) {
        // Both lock values are needed: starting from 1 shows an unwanted opening of input,
        // starting from 0 an unwanted closing.
        for (uint8_t lock : {uint8_t{0}, uint8_t{1}}) {
            v->touchLock = lock;
            // The state is read just before the presenter runs, so each round is compared with
            // itself and not with the build.
            const Vec2 slot = v->toolSlot->getPosition();
            const std::string picture = v->toolSlot->pictureName();
            const std::size_t children = v->getChildrenCount();
            presentNow(step);
            EXPECT_EQ(v->stepNo, step);
            EXPECT_FALSE(v->isScheduled(&Clinic_View::get_touch)) << step;
            // Three seconds outlast the latest input opening checked in this file, 2.5 s for step
            // 16, so a delayed effect would show.
            h.seconds(3.0);
            EXPECT_EQ(v->touchLock, lock) << step;
            EXPECT_EQ(v->toolSlot->getPosition(), slot) << step;
            EXPECT_EQ(v->toolSlot->pictureName(), picture) << step;
            EXPECT_EQ(v->hintHand->getPosition(), Vec2(2000, 2000)) << step;
            EXPECT_EQ(v->getChildrenCount(), children) << step;
            EXPECT_TRUE(played().empty()) << step;
        }
    }
}

// Steps 19 and 21 set stepNo to 20 and 22 within the call itself. Code that waits for input after
// them therefore has to expect the higher number.
TEST_F(ClinicPresenterTest, ScalpelAndCottonCasesMoveTheStepOn) {
    presentNow(19);
    EXPECT_EQ(v->stepNo, 20);
    EXPECT_EQ(v->toolSlot->pictureName(), "sculpal_thumb.png");
    EXPECT_EQ(v->firstHitBox->pictureName(), "circle.png");
    h.seconds(1.5);  // moves stack: let the scalpel's slide end first

    presentNow(21);
    EXPECT_EQ(v->stepNo, 22);
    EXPECT_EQ(v->toolSlot->pictureName(), "cotton_use.png");
    EXPECT_EQ(v->bottleBack->pictureName(), "box_front.png");
    EXPECT_EQ(v->bottleFront->pictureName(), "box_top.png");
    // The cotton in the slot at 3 is drawn between the box's back at 2 and its top at 4.
    EXPECT_EQ(v->boxBack->getLocalZOrder(), 2);
    EXPECT_EQ(v->toolSlot->getLocalZOrder(), 3);
    EXPECT_EQ(v->bottleFront->getLocalZOrder(), 4);
    // The slot starts 800 to the right of its place, 628 + 800 = 1428, and covers that in one
    // second. Its home for this step is (628, 253), not the usual (630, 145).
    EXPECT_EQ(v->toolSlot->getPosition(), Vec2(1428, 253));
    h.seconds(1.0);
    EXPECT_EQ(v->toolSlot->getPosition(), Vec2(628, 253));
    EXPECT_EQ(v->bottleFront->getPosition(), Vec2(636, 258.7f));
    EXPECT_EQ(v->bottleBack->getPosition(), Vec2(638, 184));
    EXPECT_EQ(v->boxBack->getPosition(), Vec2(638, 182));
    EXPECT_TRUE(v->boxBack->isVisible());
}

// Every case: the slot arrives, the hand waits at its start and input opens on time.
TEST_F(ClinicPresenterTest, EveryCaseOpensInputWithTheToolHome) {
    struct Case {
        int step;
        const char* picture;  // null: whatever the slot showed
        Vec2 slotHome;
        Vec2 hand;
        float input;
    };
    // Step 1 has its own timeline test above, and steps 16 and 21 bring the slot to other homes,
    // so they are left out here.
    const Case cases[] = {
        {2, "magnet_thumb.png", {630, 145}, {676, 227}, 1.1f},
        {3, "water_tunk_thumb.png", {630, 145}, {715, 218}, 1.4f},
        {5, "laser_thumb.png", {630, 145}, {675, 232}, 1.1f},
        {7, "sew_thumb.png", {630, 145}, {675, 193}, 1.1f},
        {10, "spray_thumb.png", {630, 145}, {685, 150}, 1.4f},
        {11, "pedi_spin_thumb.png", {630, 145}, {686, 212}, 2.0f},
        {12, "x_ray_thumb.png", {630, 145}, {688, 200}, 1.1f},
        {14, "injection_thumb.png", {630, 145}, {693, 200}, 1.1f},
        {19, "sculpal_thumb.png", {630, 145}, {640, 207}, 1.1f},
        {24, "clamp_thumb.png", {630, 145}, {712, 214}, 1.1f},
        {33, "sew_thumb.png", {630, 145}, {675, 193}, 1.1f},
        {36, "plaster__thumb.png", {630, 145}, {720, 230}, 1.1f},
    };
    for (const Case& c : cases) {
        // The slot is put back 500 to the right each round; otherwise it would already be home and
        // its arrival would prove nothing.
        v->toolSlot->setPosition(v->at(630, 145, 500));
        v->touchLock = 1;
        presentNow(c.step);
        EXPECT_EQ(v->hintHand->getPosition(), c.hand) << c.step;
        EXPECT_EQ(v->toolSlot->pictureName(), c.picture) << c.step;
        // Adding 0.5 rounds before the cast cuts off the fraction, as 1.1f * 60 need not be
        // exactly 66. For 1.1 s this gives 65 frames with input still closed, and the next one
        // opens it.
        const int before = int(c.input * 60.f + 0.5f) - 1;
        h.frames(before);
        EXPECT_EQ(v->touchLock, 1) << c.step;
        h.frames(1);
        EXPECT_EQ(v->touchLock, 0) << c.step;
        EXPECT_EQ(v->toolSlot->getPosition(), c.slotHome) << c.step;
        h.seconds(1.0);  // let the cue and demonstration start before the next case
        EXPECT_EQ(playedCount("close_popup.mp3"), 1) << c.step;
    }
}

// Every case: the target box, when the hint starts, where its first leg ends, whether the hand
// hides there (drags) or stays shown (taps, waypoint rubs), and when the cue plays.
TEST_F(ClinicPresenterTest, EveryCasePlacesTheTargetAndTimesItsHintAndCue) {
    // The same point as the build's parking place. The box is reset to it each round, so a case
    // that leaves the box alone still reads it.
    constexpr Vec2 kUnmoved{2000, 2000};
    // Negative, so it cannot be mistaken for a time. It also means "not seen yet" in the loop, and
    // a hint that never starts fails the comparison with this value.
    constexpr float kNone = -1.f;
    struct Case {
        int step;
        Vec2 hitBox;       // kUnmoved: the case leaves it where it was
        float hintAfter;
        Vec2 firstStop;    // where the hand's first move or jump ends
        float firstLeg;    // seconds of that move or jump
        bool shownThere;
        float cueAfter;    // kNone: no cue
    };
    // For a tap the first stop is the start itself or right beside it: step 12's hand waits at
    // (688, 200) and lands there again. Drags end on the target and hide.
    const Case cases[] = {
        {1, {300, 640}, 1.1f, {387, 688}, 1.0f, false, 0.f},
        {2, {300, 640}, 1.1f, {330, 696}, 1.0f, false, 0.2f},
        {3, {255, 617}, 1.1f, {330, 675}, 1.0f, false, 0.2f},
        {5, {255, 617}, 1.1f, {335, 657}, 1.0f, false, 0.2f},
        {7, {255, 617}, 1.1f, {676, 193}, 1.0f, true, 0.2f},
        {10, kUnmoved, 1.3f, {232, 560}, 0.5f, true, 0.2f},
        {11, kUnmoved, 1.3f, {457, 275}, 0.4f, true, 0.2f},
        {12, kUnmoved, 1.1f, {688, 200}, 1.0f, true, 0.2f},
        {14, kUnmoved, 1.1f, {693, 200}, 1.0f, true, 0.2f},
        {16, {130, 590}, 2.3f, {210, 638}, 1.0f, false, kNone},
        {19, {130, 590}, 1.1f, {192, 637}, 1.0f, false, 0.2f},
        {21, kUnmoved, 1.1f, {708, 311}, 1.0f, true, 0.2f},
        {24, {130, 590}, 1.1f, {210, 578}, 1.0f, false, 0.2f},
        {29, kUnmoved, 1.4f, {355, 742}, 1.0f, false, 0.6f},
        {33, kUnmoved, 1.2f, {675, 193}, 1.0f, true, 0.2f},
        {36, kUnmoved, 1.2f, {340, 255}, 1.0f, false, 0.2f},
    };
    const float frame = 1.f / 60.f;
    for (const Case& c : cases) {
        v->firstHitBox->setPosition(kUnmoved);
        // A hint still running from the case before would be taken for this case's hint in the
        // first frame, since the loop looks only at the number of running actions.
        v->hintHand->stopAllActions();
        presentNow(c.step);
        EXPECT_EQ(v->firstHitBox->getPosition(), c.hitBox) << c.step;
        // A cue played within the presenter call counts as time 0; the loop below looks for later
        // ones.
        float hintAt = kNone, cueAt = playedCount("close_popup.mp3") ? 0.f : kNone;
        int f = 0;
        // The loop ends with the hint, so a cue is timed only if it comes no later. That holds for
        // every row of the table; a case with a later cue would need a longer search.
        while (f < 3 * 60 && hintAt == kNone) {
            h.frames(1);
            ++f;
            if (cueAt == kNone && playedCount("close_popup.mp3")) cueAt = f * frame;
            if (v->hintHand->getNumberOfRunningActions() > 0) hintAt = f * frame;
        }
        // One and a half frames, 0.025 s, allow a start one frame early or late plus float
        // rounding.
        EXPECT_NEAR(hintAt, c.hintAfter, 1.5f * frame) << c.step;
        // Counted from the frame in which the hint was seen, not from the presenter call, so an
        // error in the start time does not shift the stop.
        h.frames(int(c.firstLeg * 60.f + 0.5f));
        EXPECT_NEAR(v->hintHand->getPositionX(), c.firstStop.x, 0.5f) << c.step;
        EXPECT_NEAR(v->hintHand->getPositionY(), c.firstStop.y, 0.5f) << c.step;
        EXPECT_EQ(v->hintHand->isVisible(), c.shownThere) << c.step;
        EXPECT_NEAR(cueAt, c.cueAfter, 1.5f * frame) << c.step;
        EXPECT_EQ(playedCount("close_popup.mp3"), c.cueAfter == kNone ? 0 : 1) << c.step;
        h.seconds(1.0);  // the slot's last move ends before the next case
    }
}

// Step 3 lifts the gauge back by 500 and keeps the value, while step 11 empties the gauge at once
// and brings back both parts.
TEST_F(ClinicPresenterTest, GaugeComesInWhereTheStepsNeedIt) {
    v->setGauge(50.f);
    presentNow(3);
    h.seconds(1.3);
    EXPECT_EQ(v->gaugeBack->getPosition(), Vec2(55, 215));
    EXPECT_EQ(v->gaugeBar->getPosition(), Vec2(26.4f, 9));  // the bar was never sent away
    EXPECT_FLOAT_EQ(v->gaugeValue(), 50.f);

    // Sending the gauge away lowers both parts by 500: 215 becomes -285 and 9 becomes -491. The
    // bar moves on its own, not as part of the back, so both have to be checked.
    v->gaugeAway(0.f, 0.5f);
    h.seconds(0.5);
    EXPECT_EQ(v->gaugeBack->getPosition(), Vec2(55, -285));
    EXPECT_EQ(v->gaugeBar->getPosition(), Vec2(26.4f, -491));
    presentNow(11);
    EXPECT_FLOAT_EQ(v->gaugeValue(), 0.f);
    h.seconds(1.3);
    EXPECT_EQ(v->gaugeBack->getPosition(), Vec2(55, 215));
    EXPECT_EQ(v->gaugeBar->getPosition(), Vec2(26.4f, 9));
}

TEST_F(ClinicPresenterTest, LevelEndCelebrates) {
    v->touchLock = 1;
    // Taken before the call, this count is also the index of the first node that the celebration
    // adds.
    const std::size_t children = v->getChildrenCount();
    presentNow(37);
    EXPECT_EQ(v->stepNo, 38);
    EXPECT_TRUE(v->nextButton->isVisible());
    EXPECT_EQ(v->getChildrenCount(), children + 2);
    // No frame has run yet, so all three sounds are started by the call itself, in this order.
    EXPECT_EQ(played(), (std::vector<std::string>{"particle.mp3", "thank_you.mp3", "cheer.mp3"}));
    // Without get_touch scheduled nothing opens the input again, which the five seconds at the end
    // confirm.
    EXPECT_FALSE(v->isScheduled(&Clinic_View::get_touch));
    auto* star = dynamic_cast<eng::Particles*>(v->getChildren()[children]);
    ASSERT_NE(star, nullptr);
    EXPECT_FLOAT_EQ(star->getDuration(), -1.f);
    h.seconds(5.0);
    EXPECT_EQ(v->touchLock, 1);
}

// The pulse takes one second, up to 1.1 at its middle and back to 1.0, and runs from the build
// although the button is hidden. Step 37 therefore only has to show it.
TEST_F(ClinicPresenterTest, HiddenNextButtonPulsesFromTheBuild) {
    h.seconds(0.5);
    EXPECT_FALSE(v->nextButton->isVisible());
    EXPECT_NEAR(v->nextButton->getScaleX(), 1.1f, 1e-4);
    h.seconds(0.5);
    EXPECT_NEAR(v->nextButton->getScaleX(), 1.0f, 1e-4);
}

}  // namespace
