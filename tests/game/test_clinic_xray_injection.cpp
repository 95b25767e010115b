// Level 1, steps 12 to 18: the x-ray machine and the injection.
#include <algorithm>

#include "clinic_xray_to_clamp_fixture.h"

namespace {

using eng::Vec2;

// Plays the x-ray and injection steps by tapping and dragging, and checks the scene against a
// clock. A test opens at a step, waits for its input, and takes the time returned by a tap or move
// as zero for the moments that follow. Steps are chained by the number in stepNo, since the same
// tool slot serves as x-ray thumbnail, syringe and scalpel in turn. Sounds are read from one
// shared log, which tests clear just before the action they measure. Positions are compared with a
// small tolerance.
void expectAt(const eng::Node* n, Vec2 p, const char* what = "") {
    EXPECT_NEAR(n->getPositionX(), p.x, 1e-3) << what;
    EXPECT_NEAR(n->getPositionY(), p.y, 1e-3) << what;
}

// Index of the first effect play of that file in the audio log, or -1.
int playIndex(const std::vector<std::string>& log, const std::string& file) {
    auto it = std::find(log.begin(), log.end(), file);
    // Callers test for -1 to show that a sound is absent from the log, so a missing name is a
    // normal result here.
    return it == log.end() ? -1 : int(it - log.begin());
}

using XrayInjectionTest = XrayToClampTest;

TEST_F(XrayInjectionTest, XrayThumbnailBringsTheMachineWhoseButtonArrivesWithTheInput) {
    openAt(12);
    ASSERT_TRUE(waitForInput(12));
    // Elsewhere: nothing.
    tapLayerPoint({384, 700});
    EXPECT_EQ(v->stepNo, 12);

    eng::Audio::get().clearCalls();
    const double t0 = tapNode(v->toolSlot);
    EXPECT_EQ(v->stepNo, 13);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    expectAt(v->hintHand, {693, 290}, "hand parked on the button");

    runToClock(t0 + 0.5);
    // The slot leaves to the right by 500, from its home at x 630 to 1130.
    expectAt(v->toolSlot, {1130, 145}, "slot gone");
    runToClock(t0 + 0.7);
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
    // The button waits 800 to the right of its place at x 604, and has not moved although the
    // slide-in sound has already played.
    expectAt(v->machineButton, {1404, 255}, "button still parked");
    // A tap on the machine button as it slides into reach, before the input opens, does nothing.
    runToClock(t0 + 1.2 - 3.0 / 60);
    tapNode(v->machineButton);
    EXPECT_EQ(v->stepNo, 13);
    EXPECT_NEAR(now(), t0 + 1.2 - 1.0 / 60, 1e-5);
    EXPECT_EQ(v->touchLock, 1);
    runToClock(t0 + 1.2);
    EXPECT_EQ(v->touchLock, 0);
    expectAt(v->xrayMachine, {387.6f, 379.5f}, "machine");
    expectAt(v->machineButton, {604, 255}, "button");
    EXPECT_FALSE(v->hintHand->isVisible());
    // The hand follows 0.1 s after the input opens; the extra frame lets the timer that is due at
    // that moment run first.
    runToClock(t0 + 1.3 + 1.0 / 60);
    EXPECT_TRUE(v->hintHand->isVisible());
}

TEST_F(XrayInjectionTest, MachineButtonTakesTheXrayAndHandsOverToTheInjection) {
    openAt(12);
    ASSERT_TRUE(waitForInput(12));
    playTapOn(v->toolSlot, 13);
    ASSERT_TRUE(waitForInput(13));
    h.frames(1);
    eng::Audio::get().clearCalls();
    const double t0 = tapNode(v->machineButton);
    EXPECT_EQ(v->stepNo, 14);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"machine_button.mp3"});
    // The picture is not there at the moment of the tap: it appears 0.1 s later, together with the
    // camera sound.
    EXPECT_FALSE(v->xrayImage->isVisible());
    runToClock(t0 + 0.1 + 1.0 / 60);
    EXPECT_TRUE(v->xrayImage->isVisible());
    EXPECT_EQ(playedCount("camera.mp3"), 1);
    runToClock(t0 + 1.5);
    // The machine, its button and the picture leave together, each by 800 to the right: 387.6
    // becomes 1187.6.
    expectAt(v->xrayMachine, {1187.6f, 379.5f}, "machine out");
    expectAt(v->machineButton, {1404, 255}, "button out");
    expectAt(v->xrayImage, {1188.8f, 379.5f}, "image out");
    runToClock(t0 + 1.6);
    // The slot is used again for the next tool, and the new thumbnail shows that the presenter of
    // step 14 has taken over.
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_thumb.png");
    ASSERT_TRUE(waitForInput(14));
}

TEST_F(XrayInjectionTest, InjectionThumbnailAndTheSyringeDrawingMedicine) {
    openAt(14);
    ASSERT_TRUE(waitForInput(14));
    eng::Audio::get().clearCalls();
    double t0 = tapNode(v->toolSlot);
    EXPECT_EQ(v->stepNo, 15);
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_ani_1.png");
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    runToClock(t0 + 0.5);
    expectAt(v->toolSlot, {613, 457}, "syringe over the bottle");
    runToClock(t0 + 1.0);
    expectAt(v->bottleFront, {610, 168}, "bottle front");
    expectAt(v->bottleBack, {610, 168}, "bottle back");
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
    runToClock(t0 + 1.1);
    EXPECT_EQ(v->touchLock, 0);

    eng::Audio::get().clearCalls();
    // The second tap goes to the same node as the first. Step 15 makes it lower the syringe into
    // the bottle instead of bringing the bottle in.
    t0 = tapNode(v->toolSlot);
    EXPECT_EQ(v->stepNo, 16);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->bottleFront->getLocalZOrder(), 3);
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    runToClock(t0 + 0.5);
    // The syringe sinks from y 457 to 404.73, and the filling sound starts once it is down.
    expectAt(v->toolSlot, {613, 404.73f}, "needle in the bottle");
    EXPECT_EQ(playedCount("injection_levels.mp3"), 1);
    EXPECT_EQ(playedCount("injection_levels11.mp3"), 0);
    // Syringe and back bottle change pictures in the same frame, 0.3 s apart, so the medicine
    // rises in one as it falls in the other.
    runToClock(t0 + 0.8 + 1.0 / 60);
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_ani_2.png");
    EXPECT_EQ(v->bottleBack->pictureName(), "back_bottle_ani_2.png");
    runToClock(t0 + 1.1 + 1.0 / 60);
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_ani_3.png");
    EXPECT_EQ(v->bottleBack->pictureName(), "back_bottle_ani_3.png");
    // Checking one frame before and then on the moment itself fixes the presenter's start at 1.5
    // s: the hit box changes from its plain picture to the ring exactly there. The next test
    // counts its own timeline from that moment.
    runToClock(t0 + 1.5 - 1.0 / 60);
    EXPECT_EQ(v->firstHitBox->pictureName(), "CloseSelected.png");
    runToClock(t0 + 1.5);
    EXPECT_EQ(v->firstHitBox->pictureName(), "circle.png");  // the presenter of step 16 ran
}

// The presenter's step 16: to the bottle, 1.3 s there, out to the syringe's own home.
TEST_F(XrayInjectionTest, Step16TimelineLiftsTheSyringeOutWithoutACue) {
    openAt(14);
    ASSERT_TRUE(waitForInput(14));
    playTapOn(v->toolSlot, 15);
    ASSERT_TRUE(waitForInput(15));
    const double tap = tapNode(v->toolSlot);
    runToClock(tap + 1.5 - 1.0 / 60);
    // Cleared one frame before the presenter starts, so that a slide sound played at any point of
    // its timeline would be counted at the end.
    eng::Audio::get().clearCalls();
    const double t0 = tap + 1.5;  // the presenter's own moment
    runToClock(t0);
    expectAt(v->firstHitBox, {130, 590}, "ring");
    EXPECT_FALSE(v->firstHitBox->isVisible());
    runToClock(t0 + 0.5);
    expectAt(v->toolSlot, {613, 457}, "at the bottle");
    // 0.5 s for the way to the bottle plus 1.3 s of waiting gives 1.8 s. The frame before must
    // still show the filled syringe in place, and the frame after the picture for use.
    runToClock(t0 + 1.8 - 1.0 / 60);
    expectAt(v->toolSlot, {613, 457}, "still at the bottle");
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_ani_3.png");
    runToClock(t0 + 1.8 + 1.0 / 60);
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_use_1.png");
    runToClock(t0 + 2.3);
    expectAt(v->toolSlot, {600, 145}, "the syringe's home");
    expectAt(v->bottleFront, {1110, 168}, "bottle front away");
    expectAt(v->bottleBack, {1110, 168}, "bottle back away");
    // The tool is home at 2.3 s but the lock holds until 2.5 s, so arriving and being ready for
    // input are separate moments.
    runToClock(t0 + 2.5 - 1.0 / 60);
    EXPECT_EQ(v->touchLock, 1);
    runToClock(t0 + 2.5);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(playedCount("close_popup.mp3"), 0);
}

TEST_F(XrayInjectionTest, RingTurnsOnPickUpStaysTurningAfterALiftAndStacksOnRePick) {
    openAt(16);
    ASSERT_TRUE(waitForInput(16));
    // The input can be open while the slot is still moving, so its arrival is awaited before
    // pressing it.
    ASSERT_TRUE(waitArrived(v->toolSlot, v->at(600, 145)));
    eng::Audio::get().clearCalls();
    pressNode(v->toolSlot);
    EXPECT_EQ(v->grabFlag, 1);
    EXPECT_TRUE(v->firstHitBox->isVisible());
    EXPECT_EQ(v->firstHitBox->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(played(), std::vector<std::string>{"tools_picked.mp3"});
    h.seconds(1.0);
    // One second of a 2 s turn is half a circle. At 3 degrees per frame, the tolerance of 7 allows
    // for about two frames.
    EXPECT_NEAR(v->firstHitBox->getRotation(), 180.f, 7.f);  // 360 in 2 s

    // The picture does not change while held; a lift before contact sends it home.
    const Vec2 away{400, 300};
    moveTo(away);
    expectAt(v->toolSlot, away, "in hand");
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_use_1.png");
    lift(away);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);
    h.seconds(0.2);
    expectAt(v->toolSlot, {600, 145}, "home of step 16");
    EXPECT_EQ(v->stepNo, 16);
    EXPECT_TRUE(v->firstHitBox->isVisible());
    const float before = v->firstHitBox->getRotation();
    h.seconds(0.5);
    // Half a second gives 90 degrees, the speed of a single turn: the lift neither stopped the
    // ring nor added a turn.
    EXPECT_NEAR(v->firstHitBox->getRotation() - before, 90.f, 4.f);

    // A second pick-up adds one more endless turn: twice the speed.
    pressNode(v->toolSlot);
    // The pick-up does not stop the turn already running, so two act at once and half a second now
    // gives 180 degrees instead of 90.
    EXPECT_EQ(v->firstHitBox->getNumberOfRunningActions(), 2u);
    const float a = v->firstHitBox->getRotation();
    h.seconds(0.5);
    EXPECT_NEAR(v->firstHitBox->getRotation() - a, 180.f, 7.f);

    // The drop: the ring stops where it is.
    eng::Audio::get().clearCalls();
    const Vec2 ring = centreOf(v->firstHitBox);
    // The drop counts on contact while the finger is still down; the step moves on without a lift.
    // The grab flag is cleared at once, which is why the later lift finds nothing to send home.
    const double t0 = moveTo(ring);
    EXPECT_EQ(v->stepNo, 17);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_FALSE(v->firstHitBox->isVisible());
    EXPECT_EQ(v->firstHitBox->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(v->firstHitBox->pictureName(), "CloseSelected.png");
    expectAt(v->firstHitBox, {130, 590}, "ring keeps its place");
    const float stopped = v->firstHitBox->getRotation();
    // The angle is not a whole turn, so the ring was stopped midway and not put back to zero. The
    // comparison at the end of the test shows that it also stays there.
    EXPECT_NE(std::fmod(stopped, 360.f), 0.f);
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    lift(ring);  // a lift after the success changes nothing
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 0);
    runToClock(t0 + 0.3);
    // The syringe does not rest on the ring's centre at (130, 590) but goes on by itself to its
    // own place beside it.
    expectAt(v->toolSlot, {283, 557}, "syringe at the foot");
    runToClock(t0 + 0.4);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(v->firstHitBox->getRotation(), stopped);
}

TEST_F(XrayInjectionTest, TwoTapsAtTheFootReactThenRewardAndPresentTheScalpel) {
    openAt(16);
    ASSERT_TRUE(waitForInput(16));
    playDrop(v->toolSlot, v->firstHitBox, 17);
    ASSERT_TRUE(waitForInput(17));

    eng::Audio::get().clearCalls();
    double t0 = tapNode(v->toolSlot);
    EXPECT_EQ(v->stepNo, 18);
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_use_2.png");
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    runToClock(t0 + 0.1 + 1.0 / 60);
    EXPECT_EQ(v->patient->currentAnimation(0), "injection");
    EXPECT_TRUE(v->patient->currentLoops(0));
    runToClock(t0 + 0.2);
    EXPECT_EQ(v->touchLock, 0);

    // The same node at the same place: the step number decides.
    eng::Audio::get().clearCalls();
    t0 = tapNode(v->toolSlot);
    EXPECT_EQ(v->stepNo, 19);
    EXPECT_EQ(v->toolSlot->pictureName(), "injection_use_3.png");
    EXPECT_EQ(played(), std::vector<std::string>{"ouch.mp3"});  // no click first
    // Taken after the tap, so the one extra child found at 0.5 s must be the burst.
    const std::size_t particlesBefore = v->getChildrenCount();
    runToClock(t0 + 0.5 + 1.0 / 60);
    ASSERT_EQ(v->getChildrenCount(), particlesBefore + 1);
    auto* burst = dynamic_cast<eng::Particles*>(v->getChildren().back());
    ASSERT_NE(burst, nullptr);
    expectAt(burst, {130, 590}, "burst at the ring");
    EXPECT_EQ(burst->getLocalZOrder(), 15);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.25f);
    // This group's order: the praise voice, then "particle.mp3".
    const auto log = played();
    // The three entries are the cry, the praise voice and the particle sound. The voice in the
    // middle is drawn at random, so its name is not checked.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[2], "particle.mp3");
    runToClock(t0 + 1.0);
    expectAt(v->toolSlot, {600, 145}, "syringe back");
    runToClock(t0 + 1.6 + 1.0 / 60);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    runToClock(t0 + 3.0);
    // The slot first returns to the syringe's home at x 600, then leaves by 500 to the right. It
    // is off to the side when it takes the scalpel's picture.
    expectAt(v->toolSlot, {1100, 145}, "syringe away");
    EXPECT_EQ(v->stepNo, 20);  // the scalpel's presenter
    EXPECT_EQ(v->toolSlot->pictureName(), "sculpal_thumb.png");
    EXPECT_EQ(playIndex(played(), "injection_levels11.mp3"), -1);
}

TEST_F(XrayInjectionTest, SoundNamesOfThePreloadAndThePlaysDiffer) {
    openAt(14);
    // Reads the preloads from the same log as the plays. This test must not clear that log after
    // opening the scene, or the entries it looks for would be gone.
    const auto preloaded = [] {
        std::vector<std::string> out;
        for (const auto& c : eng::Audio::get().calls())
            if (c.op == "preloadEffect") out.push_back(c.file);
        return out;
    };
    ASSERT_TRUE(waitForInput(14));
    playTapOn(v->toolSlot, 15);
    ASSERT_TRUE(waitForInput(15));
    playTapOn(v->toolSlot, 16);
    // The filling sound comes about 0.5 s after the second tap, so a full second is enough for it
    // to be logged.
    h.seconds(1.0);
    const auto pre = preloaded();
    // The log holds one name for the preload and another for the play, so the two are looked up
    // separately; a check on one says nothing about the other.
    EXPECT_NE(playIndex(pre, "injection_levels11.mp3"), -1);
    EXPECT_EQ(playIndex(pre, "injection_levels.mp3"), -1);
    EXPECT_EQ(playIndex(pre, "particle.mp3"), -1);
    EXPECT_EQ(playedCount("injection_levels.mp3"), 1);
}

}  // namespace
