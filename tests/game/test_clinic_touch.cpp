// Level 1: the touch frame (scene buttons, gates, pick-up and return home), gauge, praise.
#include "clinic_fixture.h"

#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Loading_AD.h"

namespace {

using eng::Vec2;
using V = Clinic_View;

// Drives the clinic layer with simulated fingers and the back key, then checks its flags, node
// positions, pictures and the logs of audio and SDK calls. Many tests skip the presenters: they
// write the step number, lock and grab flag straight into the view, then send a press or lift and
// run frames so that the scene reacts. The touch tests go from buttons that ignore the lock,
// through pick-up, to the lift that sends a tool home and restarts its hint. The last tests call
// the gauge, praise and reward methods directly, with the random source seeded or scripted.
class ClinicTouchTest : public ClinicTest {
protected:
    // Opening the scene may log calls of its own, so both logs are emptied afterwards. The tests
    // can then compare whole sound lists and exact counts against their own input.
    void SetUp() override {
        open();
        eng::Audio::get().clearCalls();
        h.sdk().clearCalls();
    }
    // Step 1 as the presenter leaves it once input opens: the slot home, the lock clear.
    void presentStep(int step) {
        // Only the number changes here; no presenter runs, so pictures, hit boxes and the hint
        // hand stay as they were. A test that depends on those must set them itself.
        v->stepNo = step;
        v->toolSlot->setPosition(v->at(Clinic_View::kSlotHome));
        v->touchLock = 0;
    }
    // A finger that came down on nothing, so the scene claims its lift.
    void fingerDown(Vec2 p) {
        downAt(p);
        h.frames(1);
    }
    // Counts closed pop-ups too, because a closed one stays a child of the layer. The result is
    // therefore the number opened so far, not the number on screen; open_check tells whether one
    // is open now.
    int popUps() const {
        int n = 0;
        for (eng::Node* c : v->getChildren())
            if (dynamic_cast<Exit_PopUp_Ad_View*>(c)) {
                ++n;
                EXPECT_EQ(c->getLocalZOrder(), Exit_PopUp_Ad_View::kZOrder);
            }
        return n;
    }
};

TEST_F(ClinicTouchTest, SceneButtonsWorkDuringTheLock) {
    // The freshly opened scene must still be locked, or the tap below would prove nothing about
    // buttons during the lock.
    ASSERT_EQ(v->touchLock, 1);
    tapLayerPoint(centreOf(v->moreGamesButton));
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    EXPECT_EQ(v->grabFlag, 0);
}

TEST_F(ClinicTouchTest, SceneButtonsWorkWhileAToolIsHeld) {
    presentStep(1);
    // The last argument tells the fingers apart: finger 0 keeps holding the tool while finger 1
    // presses the button. No lift is sent for either, so the grab flag must still be 1 at the end.
    downAt(centreOf(v->toolSlot), 0);
    h.frames(1);
    ASSERT_EQ(v->grabFlag, 1);
    downAt(centreOf(v->moreGamesButton), 1);
    h.frames(1);
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(v->grabFlag, 1);
}

TEST_F(ClinicTouchTest, HiddenNextButtonDoesNothing) {
    tapLayerPoint(centreOf(v->nextButton));
    h.frames(1);
    // The shown button sets Check_level to 2 in the next test, so 0 together with the same layer
    // pointer shows that the hidden one neither chose a level nor changed the scene.
    EXPECT_EQ(Check_level, 0);
    EXPECT_EQ(h.layer<Clinic_View>(), v);
    EXPECT_TRUE(played().empty());
}

TEST_F(ClinicTouchTest, ShownNextButtonOpensTheLoadingScreenForLevelTwo) {
    v->nextButton->setVisible(true);
    tapLayerPoint(centreOf(v->nextButton));
    // The scene change needs a frame to take effect before the new layer can be looked up. From
    // here on the test no longer touches v.
    h.frames(1);
    EXPECT_EQ(Check_level, 2);
    EXPECT_NE(h.layer<Loading_AD>(), nullptr);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
}

TEST_F(ClinicTouchTest, BackKeyOpensThePopUpOnlyWhileNoneIsOpen) {
    h.back();
    h.frames(1);
    EXPECT_EQ(popUps(), 1);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(eng::Stage::get().isClockPaused());
    EXPECT_TRUE(played().empty());  // the key plays no sound
    h.back();
    h.frames(1);
    EXPECT_EQ(popUps(), 1);
    // Its No button closes it (parked, still a child); the next key opens a new one.
    Exit_PopUp_Ad_View* popUp = nullptr;
    // The loop keeps the last match, which is unambiguous here because the count above was 1.
    for (eng::Node* c : v->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) popUp = p;
    ASSERT_NE(popUp, nullptr);
    h.tapNodePixels(popUp->noButton());
    ASSERT_EQ(open_check, 0);
    h.back();
    h.frames(1);
    // One parked pop-up plus the new one gives 2, while open_check is back at 1.
    EXPECT_EQ(popUps(), 2);
    EXPECT_EQ(open_check, 1);
}

TEST_F(ClinicTouchTest, LevelButtonOpensThePopUpAndClicks) {
    tapLayerPoint(centreOf(v->levelButton));
    EXPECT_EQ(popUps(), 1);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
}

TEST_F(ClinicTouchTest, LevelButtonOnlyClicksWhileAPopUpIsOpen) {
    h.back();
    h.frames(1);
    ASSERT_EQ(popUps(), 1);
    eng::Audio::get().clearCalls();
    // The level button under the open pop-up, reached directly: a click, no second pop-up.
    eng::Touch t;
    t.location = h.worldCentreOf(v->levelButton);
    // Calling the handler directly skips the event dispatch, in which the open pop-up could take
    // the touch first. The handler expects a world position, hence worldCentreOf above instead of
    // a layer point.
    v->onTouchDown(t);
    EXPECT_EQ(popUps(), 1);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
}

TEST_F(ClinicTouchTest, TheLockKeepsToolsInTheSlot) {
    presentStep(1);
    // Puts back the lock that presentStep has just cleared, so the lock is the one thing that
    // differs from a normal pick-up in step 1.
    v->touchLock = 1;
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(playedCount("tools_picked.mp3"), 0);
}

TEST_F(ClinicTouchTest, PickUpFromTheSlotHidesTheHand) {
    presentStep(1);
    // Shown by hand because presentStep starts no hint; otherwise the check that the pick-up hides
    // it could pass without any work being done.
    v->hintHand->setVisible(true);
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 1);
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_EQ(v->hintHand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(played(), std::vector<std::string>{"tools_picked.mp3"});
    // The slot waits for the first move event before it follows the finger.
    EXPECT_EQ(v->toolSlot->getPosition(), v->at(Clinic_View::kSlotHome));
}

TEST_F(ClinicTouchTest, PickUpWithTheRingShowsAndTurnsTheTarget) {
    for (int step : {16, 20}) {
        presentStep(step);
        // The ring stays visible after a lift, so the pass for step 16 would leave it shown and
        // the check for step 20 would pass by itself.
        v->firstHitBox->setVisible(false);
        downAt(centreOf(v->toolSlot));
        h.frames(1);
        EXPECT_TRUE(v->firstHitBox->isVisible()) << step;
        EXPECT_EQ(v->grabFlag, 1);
        upAt(centreOf(v->toolSlot));
        h.frames(1);
        EXPECT_TRUE(v->firstHitBox->isVisible()) << "the ring stays after a lift";
    }
}

TEST_F(ClinicTouchTest, EarlyLiftSendsTheSawHomeAndRestartsTheHint) {
    presentStep(1);
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    // Where a drag has left it.
    v->toolSlot->setPosition(400, 500);
    // A picture other than the thumbnail stands for a saw in use, so the later check proves that
    // the lift sets the thumbnail back.
    v->toolSlot->setTexture("sew_cutter_ani_1.png");
    // Drops the pick-up sound, so the list compared below holds just what the lift plays.
    eng::Audio::get().clearCalls();
    upAt({400, 500});
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"});
    EXPECT_EQ(v->toolSlot->pictureName(), "saw_cutter_thumb.png");
    // The hand jumps to its start point in the frame of the lift, while the tool is still
    // travelling. The demonstration itself begins only after the 0.1 s way home.
    EXPECT_EQ(v->hintHand->getPosition(), v->at(640, 230));
    h.seconds(0.1);
    EXPECT_EQ(v->toolSlot->getPosition(), v->at(Clinic_View::kSlotHome));
    h.frames(2);
    EXPECT_TRUE(v->hintHand->isVisible()) << "the drag demonstration runs again";
    // It can be picked up again at once.
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 1);
}

TEST_F(ClinicTouchTest, ACancelledTouchIsALift) {
    presentStep(2);
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    ASSERT_EQ(v->grabFlag, 1);
    // The harness takes pixels here, so the layer point has to be converted first.
    h.touchCancel(h.layerPointToPixels(v, centreOf(v->toolSlot)));
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->toolSlot->pictureName(), "magnet_thumb.png");
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);
}

TEST_F(ClinicTouchTest, ALiftWithNothingHeldChangesNothing) {
    presentStep(1);
    tapLayerPoint({100, 100});
    EXPECT_TRUE(played().empty());
    // (2000, 2000) is where the hand is parked. A lift that ended a real hold in step 1 would have
    // moved it to (640, 230).
    EXPECT_EQ(v->hintHand->getPosition(), Vec2(2000, 2000));
}

TEST_F(ClinicTouchTest, LiftInTheSprayStepStopsItsNoise) {
    presentStep(10);
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    // The rubbing state is built by hand: the flag, the visible cloud and a looping noise. The
    // noise's id is kept so that its own state can be checked after the lift, not just the call
    // log.
    v->loopSound = 1;
    v->sprayCloud->setVisible(true);
    const int noise = Clinic_View::play("spray.mp3", true);
    upAt(centreOf(v->toolSlot));
    h.frames(1);
    EXPECT_EQ(eng::Audio::get().effectState(noise), eng::PlayState::Stopped);
    EXPECT_EQ(v->loopSound, 0);
    EXPECT_FALSE(v->sprayCloud->isVisible());
    EXPECT_EQ(v->toolSlot->pictureName(), "spray_thumb.png");
}

TEST_F(ClinicTouchTest, LiftInTheGunStepOnlyStopsFiring) {
    v->stepNo = 6;
    fingerDown({300, 70});
    // Set after the press has been handled, so the hold does not depend on what that press did in
    // the gun step.
    v->grabFlag = 1;
    // The shot is due in 0.1 s and the lift is handled one frame later, about 0.017 s. The timer
    // cannot have run out by itself, so finding it unscheduled means that the lift removed it.
    v->scheduleOnce(&Clinic_View::gun_bullet, 0.1f);
    const Vec2 gun = v->laserGun->getPosition();
    upAt({300, 70});
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_FALSE(v->isScheduled(&Clinic_View::gun_bullet));
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(v->laserGun->getPosition(), gun);
}

TEST_F(ClinicTouchTest, LiftInTheScrewStepWithNoScrewHeldKeepsTheFlag) {
    v->stepNo = 30;
    fingerDown({300, 300});
    v->grabFlag = 1;
    // heldScrew counts from 1 and 0 means none. With 0 the lift has no screw to send back and
    // leaves the grab flag set.
    v->heldScrew = 0;
    upAt({300, 300});
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 1);
    EXPECT_TRUE(played().empty());
}

TEST_F(ClinicTouchTest, LiftInTheScrewStepSendsTheHeldScrewBack) {
    v->stepNo = 30;
    fingerDown({300, 300});
    v->grabFlag = 1;
    // A held screw of 2 is screws[1]. Its opacity of 254 marks it as held, and the return home
    // restores 255.
    v->heldScrew = 2;
    v->screws[1]->setOpacity(254);
    v->screws[1]->setPosition(300, 300);
    upAt({300, 300});
    h.seconds(0.1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->heldScrew, 0);
    EXPECT_EQ(v->screws[1]->getOpacity(), 255);
    EXPECT_EQ(v->screws[1]->getPosition(), v->at(600, 120));
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);
}

// The irons carry their state in their opacity: 254 is held and goes home, while 253 must keep
// both its opacity and its place. The two irons get different values so that one lift shows both
// cases.
TEST_F(ClinicTouchTest, LiftInTheIronStepSendsOnlyHeldIronsHome) {
    v->stepNo = 29;
    fingerDown({300, 600});
    v->grabFlag = 1;
    v->firstIron->setOpacity(254);
    v->firstIron->setRotation(10);
    v->firstIron->setTexture("iron_on_bone_big_finger.png");
    v->firstIron->setPosition(300, 600);
    v->secondIron->setOpacity(253);
    v->secondIron->setPosition(277.2f, 686.87f);
    upAt({300, 600});
    h.seconds(0.1);
    EXPECT_EQ(v->firstIron->getOpacity(), 255);
    EXPECT_EQ(v->firstIron->getRotation(), 0.f);
    EXPECT_EQ(v->firstIron->pictureName(), "iron_thumb.png");
    EXPECT_EQ(v->firstIron->getPosition(), v->at(625, 70));
    EXPECT_EQ(v->secondIron->getOpacity(), 253);
    EXPECT_EQ(v->secondIron->getPosition(), Vec2(277.2f, 686.87f));
}

// Every return home that sends a tool back: its home, the picture set back, the hand's start,
// the first stop of the restarted hint, the tip box beside its tool, and the rub steps' flags.
TEST_F(ClinicTouchTest, EveryToolReturnsHomeAndRestartsItsHint) {
    using Tool = eng::Sprite* Clinic_View::*;
    constexpr Vec2 kUnmoved{2000, 2000};
    // This picture is no row's thumbnail, so finding it after the lift means that the picture was
    // left alone, and finding another means that it was set back.
    const char* const kHeldPicture = "sew_cutter_ani_1.png";
    struct Row {
        int step;
        Tool tool;
        Vec2 home;
        const char* picture;  // null: the held picture stays
        Vec2 handStart;
        Vec2 firstStop;       // end of the hint's first move
        float firstLeg;
        Vec2 tipBox;          // kUnmoved: the first hit box stays
        bool rub;             // noise stopped, both flags cleared
    };
    // For example, step 10 sends the slot to (630, 145) with the spray thumbnail and puts the hand
    // at (685, 150). The hand then reaches (232, 560) after 0.5 s, which is 30 frames, and the rub
    // flag expects the loop flag to be cleared.
    const Row rows[] = {
        {1, &V::toolSlot, {630, 145}, "saw_cutter_thumb.png", {640, 230}, {387, 688}, 1.f, kUnmoved, false},
        {2, &V::toolSlot, {630, 145}, "magnet_thumb.png", {676, 227}, {330, 696}, 1.f, kUnmoved, false},
        {3, &V::toolSlot, {630, 145}, nullptr, {715, 218}, {330, 675}, 1.f, kUnmoved, false},
        {5, &V::toolSlot, {630, 145}, "laser_thumb.png", {675, 232}, {335, 657}, 1.f, kUnmoved, false},
        {8, &V::rope, {615, 155}, nullptr, {720, 315}, {538, 350}, 1.f, {585, 240}, false},
        {9, &V::needle, {630, 145}, nullptr, {705, 180}, {343, 620}, 1.f, kUnmoved, false},
        {10, &V::toolSlot, {630, 145}, "spray_thumb.png", {685, 150}, {232, 560}, 0.5f, kUnmoved, true},
        {11, &V::toolSlot, {630, 145}, "pedi_spin_thumb.png", {686, 212}, {457, 275}, 0.4f, kUnmoved, true},
        {16, &V::toolSlot, {600, 145}, nullptr, {670, 220}, {210, 638}, 1.f, kUnmoved, false},
        {20, &V::toolSlot, {630, 145}, "sculpal_thumb.png", {640, 207}, {192, 637}, 1.f, kUnmoved, false},
        {23, &V::toolSlot, {628, 253}, nullptr, {700, 308}, {166, 639}, 0.5f, kUnmoved, true},
        {24, &V::toolSlot, {630, 145}, nullptr, {712, 214}, {210, 578}, 1.f, kUnmoved, false},
        {27, &V::drill, {590, 91}, nullptr, {693, 138}, {360, 797}, 1.f, kUnmoved, false},
        {28, &V::drill, {590, 91}, nullptr, {693, 138}, {260, 790}, 1.f, kUnmoved, false},
        {31, &V::drill, {650, 100}, nullptr, {730, 160}, {343, 743}, 1.f, {570, 137}, false},
        {34, &V::rope, {615, 155}, nullptr, {720, 315}, {538, 350}, 1.f, {585, 240}, false},
        {35, &V::needle, {630, 145}, nullptr, {705, 180}, {238, 495}, 1.f, kUnmoved, false},
        {36, &V::toolSlot, {630, 145}, "plaster__thumb.png", {720, 230}, {340, 255}, 1.f, kUnmoved, false},
    };
    const Vec2 nowhere{40, 400};  // no tool and no button under it
    h.seconds(2.0);                 // the build's own presentation is over
    for (const Row& r : rows) {
        eng::Sprite* tool = v->*r.tool;
        v->stepNo = r.step;
        // With the lock on, the press cannot pick up a tool itself, so the hold comes from the
        // line after it. The lift has to work under the lock all the same.
        v->touchLock = 1;
        fingerDown(nowhere);
        v->grabFlag = 1;
        // Set for all rows, not just the rub steps, so that the other rows show that their lift
        // leaves the flag alone.
        v->loopSound = 1;
        tool->setPosition(400, 500);
        tool->setTexture(kHeldPicture);
        v->firstHitBox->setPosition(kUnmoved);
        // The previous row's demonstration is still running. Without this stop, the check for no
        // running actions right after the lift could not tell old from new.
        v->hintHand->stopAllActions();
        eng::Audio::get().clearCalls();
        upAt(nowhere);
        h.frames(1);
        EXPECT_EQ(v->grabFlag, 0) << r.step;
        EXPECT_EQ(v->loopSound, r.rub ? 0 : 1) << r.step;
        EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"}) << r.step;
        EXPECT_EQ(tool->pictureName(), r.picture ? r.picture : kHeldPicture) << r.step;
        EXPECT_EQ(v->hintHand->getPosition(), r.handStart) << r.step;
        EXPECT_EQ(v->hintHand->getNumberOfRunningActions(), 0u) << r.step;
        // Together with the frame that handled the lift this makes 6 frames, the 0.1 s of the way
        // home.
        h.frames(5);  // 0.1 s
        EXPECT_NEAR(tool->getPositionX(), r.home.x, 1e-3) << r.step;
        EXPECT_NEAR(tool->getPositionY(), r.home.y, 1e-3) << r.step;
        EXPECT_NEAR(v->firstHitBox->getPositionX(), r.tipBox.x, 1e-3) << r.step;
        EXPECT_NEAR(v->firstHitBox->getPositionY(), r.tipBox.y, 1e-3) << r.step;
        // Waits for the exact frame in which the demonstration starts, so that the first leg can
        // be counted from there.
        ASSERT_TRUE(h.runUntil([&] { return v->hintHand->getNumberOfRunningActions() > 0; }, 0.05))
            << r.step;
        // Adding 0.5 rounds to the nearest frame before the cast cuts off the fraction: 0.4 s
        // gives 24 frames and 1 s gives 60.
        h.frames(int(r.firstLeg * 60.f + 0.5f));
        EXPECT_NEAR(v->hintHand->getPositionX(), r.firstStop.x, 0.5f) << r.step;
        EXPECT_NEAR(v->hintHand->getPositionY(), r.firstStop.y, 0.5f) << r.step;
        EXPECT_EQ(v->touchLock, 1) << "a lift leaves the lock alone";
    }
}

// The touch that opened the pop-up still runs the tool tests, then ends as a lift at once.
TEST_F(ClinicTouchTest, OneTouchCanOpenThePopUpAndStillPickUpATool) {
    presentStep(1);
    // The slot is laid over the level button so that a single press hits both.
    v->toolSlot->setPosition(v->levelButton->getPosition());
    downAt(centreOf(v->levelButton));
    h.frames(1);
    EXPECT_EQ(popUps(), 1);
    EXPECT_EQ(playedCount("tools_picked.mp3"), 1);
    // The pick-up sound proves that the tool was taken, and the flag of 0 that the hold ended
    // within the same frame.
    EXPECT_EQ(v->grabFlag, 0);
}

// A quick new pick-up cancels the hint restart of the lift: no demonstration while the tool
// is in the hand. The next lift schedules its own.
TEST_F(ClinicTouchTest, AQuickPickUpCancelsTheHintRestartOfTheLift) {
    presentStep(1);
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    upAt(centreOf(v->toolSlot));
    h.frames(1);
    // With the frame of the lift this is 3 frames, 0.05 s, so the hint restart due after 0.1 s is
    // still pending when the tool is taken again.
    h.frames(2);
    downAt(centreOf(v->toolSlot));
    h.frames(1);
    ASSERT_EQ(v->grabFlag, 1);
    EXPECT_FALSE(v->hintHand->isVisible());
    h.seconds(0.1);
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_EQ(v->grabFlag, 1);
    upAt(centreOf(v->toolSlot));
    h.seconds(0.1);
    h.frames(1);
    EXPECT_TRUE(v->hintHand->isVisible());
    // Exactly one action: a restart left over from the first lift would have stacked a second
    // demonstration on the hand.
    EXPECT_EQ(v->hintHand->getNumberOfRunningActions(), 1u);
}

// ---- gauge and rewards --------------------------------------------------------------------

// The sum the gauge keeps: float percentage, double addition, float result.
float gaugeAfter(float start, double amount, int events) {
    float g = start;
    for (int i = 0; i < events; ++i) g = static_cast<float>(static_cast<double>(g) + amount);
    return g;
}
// Finds by simulation how many equal additions from zero first exceed the limit. Plain division is
// not enough: 220 times 0.45 is exactly 99 on paper, so float rounding decides whether the next
// event is needed. The amount must be large enough to keep raising the float, or the loop would
// not end.
int eventsToPass(double amount, float limit) {
    int n = 0;
    for (float g = 0; !(g > limit); g = gaugeAfter(g, amount, 1)) ++n;
    return n;
}

TEST_F(ClinicTouchTest, GaugeAddsInDoubleAndKeepsAFloat) {
    for (int i = 0; i < 3; ++i) v->addToGauge(33.33);
    EXPECT_EQ(v->gaugeValue(), gaugeAfter(0, 33.33, 3));
    // Three additions of 33.33 give about 99.99, so a test for a full 100 would not be met after
    // three parts.
    EXPECT_NE(v->gaugeValue(), 100.f);
    EXPECT_NEAR(v->gaugeValue(), 99.99f, 1e-4);

    for (double amount : {0.45, 0.4}) {
        v->setGauge(0);
        const int need = eventsToPass(amount, 99.f);
        // Stops one event short of the computed count, then adds the last one, which pins the
        // crossing of 99 to a single event.
        for (int i = 0; i < need - 1; ++i) v->addToGauge(amount);
        EXPECT_LE(v->gaugeValue(), 99.f) << amount;
        v->addToGauge(amount);
        EXPECT_GT(v->gaugeValue(), 99.f) << amount;
    }
}

TEST_F(ClinicTouchTest, PraiseVoiceIsTheSystemNumberModuloSeven) {
    const char* voices[7] = {"amazing.mp3", "awesome.mp3", "wonderful.mp3", "great.mp3",
                             "perfect.mp3", "well_done.mp3", "fantastic.mp3"};
    eng::SystemRandom::get().seed(99);
    std::vector<std::string> expected;
    // The expected list is drawn from the same seed that is set again below. This holds only while
    // rendomsound takes exactly one number per call; an extra draw would shift the later voices.
    for (int i = 0; i < 10; ++i) expected.push_back(voices[eng::SystemRandom::get().next() % 7]);
    eng::SystemRandom::get().seed(99);
    for (int i = 0; i < 10; ++i) v->rendomsound();
    EXPECT_EQ(played(), expected);

    eng::Audio::get().clearCalls();
    // Covers both ends of the table and the wrap: 7 % 7 is 0 and gives the first voice again, 13 %
    // 7 is 6 and gives the last.
    eng::SystemRandom::get().script({0, 6, 7, 13});
    for (int i = 0; i < 4; ++i) v->rendomsound();
    EXPECT_EQ(played(), (std::vector<std::string>{"amazing.mp3", "fantastic.mp3", "amazing.mp3",
                                                  "fantastic.mp3"}));
}

TEST_F(ClinicTouchTest, RewardBurstStaysOnTheLayer) {
    // The burst also plays a praise voice; the scripted 3 selects "great.mp3", so the sound list
    // below is fixed.
    eng::SystemRandom::get().script({3});
    const std::size_t before = v->getChildrenCount();
    v->rewardBurst("successParticles.plist", {253, 650});
    ASSERT_EQ(v->getChildrenCount(), before + 1);
    auto* p = dynamic_cast<eng::Particles*>(v->getChildren().back());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->file(), "successParticles.plist");
    EXPECT_FLOAT_EQ(p->getDuration(), 0.25f);
    EXPECT_EQ(p->getLocalZOrder(), 15);
    EXPECT_EQ(p->getPosition(), Vec2(253, 650));
    EXPECT_EQ(played(), (std::vector<std::string>{"particle.mp3", "great.mp3"}));
    h.seconds(1.0);
    // One second is well past the 0.25 s duration, and the burst is still a child: finished bursts
    // are not removed from the layer.
    EXPECT_EQ(p->getParent(), v);
}

}  // namespace
