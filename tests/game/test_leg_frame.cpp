// Level 2: the tool-handling frame (pick-up from the tray, drag with the tip box, the rub over
// several targets, release, touch lock, view gate, hand-overs) and the feedback callbacks
// (patient mood, reward burst with the glass-step end, praise voice).
#include "leg_fixture.h"

#include "support/leg_driver.h"

namespace {

using eng::Vec2;
using Tool = Leg_View::Tool;

// Checks a scene by sending it touches, letting game time run, and reading back the view's fields,
// nodes and recorded sounds. The tool tests here first bring the scene to a known stage, then
// press, move and lift, running at least one frame after a touch before they look. State is often
// written straight into the view so that a test can begin in the middle of a step. Waits run
// slightly past the moment under test, such as 0.52 s for a 0.5 s move, so a check never lands on
// the boundary itself.
class LegFrameTest : public LegTest {
protected:
    // The scene after its start-up, with the spray's thumbnail on the tray and the leg back.
    void openAtSpray() {
        // The order matters: the start-up must have run before its result is overwritten, or its
        // own timed actions would undo the visibility set here.
        open();
        h.seconds(4.0);
        v->cottonThumb->setVisible(false);
        v->sprayThumb->setVisible(true);
        // A move still running on the layer would carry the leg off again after it is put at 0,
        // and the rub points taken from its children would go stale.
        v->injuryLayer->stopAllActions();
        v->injuryLayer->setPosition(0, 0);
        v->gauge->setPercentage(0);  // as the hand-over before leaves it
        // Comes last so that the start-up's sounds are not counted; the tests compare whole sound
        // lists and exact counts.
        eng::Audio::get().clearCalls();
    }
    void pickUpSpray() {
        // The touch goes to wherever the thumbnail stands now, so the tray must be at rest.
        // Nothing is asserted here, because some tests call this expecting the pick-up to be
        // refused.
        downAt(layerPointOf(v->sprayThumb));
        h.frames(1);
    }
    // Finger point that puts the spray's tip box on a target.
    Vec2 sprayFingerFor(const eng::Node* target) const {
        // The tip box sits 30 right of and 90 above the finger, so the offset is subtracted: a
        // target centred at (330, 290) needs the finger at (300, 200). The box is in the parent's
        // coordinates, which match the finger's only while the injury layer stands at 0, 0.
        const Vec2 c = target->getBoundingBox().center();
        return {c.x - 30.f, c.y - 90.f};
    }
    // n move events with the tip on the target (alternating one unit so each is a move).
    void rub(const eng::Node* target, int n) {
        const Vec2 p = sprayFingerFor(target);
        for (int i = 0; i < n; ++i) {
            moveAt({p.x + float(i % 2), p.y});
            h.frames(1);
        }
    }
    // Looks up the playing effect by the id kept in the view, so it says something useful only
    // after a pick-up has started the noise.
    eng::PlayState noiseState() const { return eng::Audio::get().effectState(int(v->sprayNoise)); }
};

// The noise starts together with the click but stays paused until the tip meets a target. Contact
// then only has to resume an effect that already exists, which is why a non-zero id is required
// here even though nothing is heard yet.
TEST_F(LegFrameTest, TrayPickUpStartsThePausedNoiseLocksAndShowsTheTool) {
    openAtSpray();
    pickUpSpray();
    EXPECT_EQ(v->sprayState, 1);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch.mp3", "spray.mp3"}));
    EXPECT_NE(v->sprayNoise, 0u);
    EXPECT_EQ(noiseState(), eng::PlayState::Paused);
    EXPECT_FALSE(v->sprayThumb->isVisible());
    EXPECT_TRUE(v->sprayInHand->isVisible());
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(v->sprayHint[k]->isVisible());
}

TEST_F(LegFrameTest, WhileLockedATouchWorksOnlyTheSceneButtons) {
    openAtSpray();
    // The lock is set by hand, with no tool held, so that only the lock can be the reason for the
    // refused pick-up.
    v->touchLock = 1;
    pickUpSpray();
    EXPECT_EQ(v->sprayState, 0);
    EXPECT_TRUE(v->sprayThumb->isVisible());
    EXPECT_EQ(playedCount("button_touch.mp3"), 0);
    // The scene buttons still act: the more-games page and the exit pop-up.
    tapNode(v->moreGamesButton);
    // The refused touch on the thumbnail made no click, so the counts of 1 and then 2 come from
    // the two buttons alone.
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
    tapNode(v->levelButton);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(playedCount("button_touch.mp3"), 2);
    EXPECT_EQ(v->sprayState, 0);
}

TEST_F(LegFrameTest, DuringTheZoomNothingIsPickedUp) {
    openAtSpray();
    // Stands for a zoom half way through. Scale 1 is the close-up view in the tests below, and a
    // value in between must refuse tools of the tray even though the thumbnail is visible and the
    // lock is open.
    v->closeUp->setScale(0.5f);
    pickUpSpray();
    EXPECT_EQ(v->sprayState, 0);
}

// The tool takes the finger's position itself, while the tip box and the particle are placed from
// it by the (30, 90) offset: 300 + 30 = 330 and 200 + 90 = 290. Contact is judged by the tip, so a
// change to this offset also changes sprayFingerFor and the driver test at the end.
TEST_F(LegFrameTest, DragPutsTheToolAtTheFingerAndTheTipAndParticleAtTheirOffset) {
    openAtSpray();
    pickUpSpray();
    moveAt({300, 200});
    h.frames(1);
    EXPECT_NEAR(v->sprayInHand->getPositionX(), 300, 0.01);
    EXPECT_NEAR(v->sprayInHand->getPositionY(), 200, 0.01);
    EXPECT_NEAR(v->sprayTipBox->getPositionX(), 330, 0.01);
    EXPECT_NEAR(v->sprayTipBox->getPositionY(), 290, 0.01);
    EXPECT_NEAR(v->sprayParticle->getPositionY(), 290, 0.01);
}

// Each contact takes 3 from the opacity until a contact finds it low enough, and that one clears
// the target instead. After 78 contacts it is 21, which still counts down; the 79th leaves 18; the
// 80th finds 18 and sets 0.
TEST_F(LegFrameTest, ATargetClearsOnTheEightiethContactWithOneBurstAndItsPraise) {
    openAtSpray();
    pickUpSpray();
    eng::Sprite* target = v->sprayInjury[1];
    rub(target, 1);
    EXPECT_EQ(noiseState(), eng::PlayState::Playing);
    EXPECT_FALSE(v->sprayHint[1]->isVisible());
    rub(target, 78);
    EXPECT_EQ(target->getOpacity(), 255 - 3 * 79);  // 18: below the limit
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 0);
    // Taken just before the clearing contact, since the burst is added as a child of the view and
    // must raise the count by exactly one.
    const std::size_t before = v->getChildrenCount();
    rub(target, 1);
    EXPECT_EQ(target->getOpacity(), 0);
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 1);
    EXPECT_EQ(noiseState(), eng::PlayState::Paused);
    // Rotation 1 on the hint marks its target as cleared, and the far position takes the hint out
    // of sight. The mark is what the cotton test sets by hand to fake a target cleared earlier.
    EXPECT_EQ(v->sprayHint[1]->getRotation(), 1.f);
    EXPECT_EQ(v->sprayHint[1]->getPosition(), Vec2(20000, 20000));
    EXPECT_EQ(v->getChildrenCount(), before + 1);  // the burst
    // The clearing contact adds nothing to the gauge, so 80 contacts give 79 steps, about 33.44.
    EXPECT_NEAR(v->gauge->getPercentage(), 79 * 0.42333333333333334, 1e-3);
    // The praise comes a moment after the burst and its file is picked at random, so the test
    // counts sounds instead of naming one.
    const int praise = int(played().size());
    h.seconds(0.35);
    EXPECT_EQ(int(played().size()), praise + 1);  // one praise voice

    // Again over the cleared target: the noise only, no second burst, the gauge unchanged.
    const float gauge = v->gauge->getPercentage();
    // A cleared target still answers the tip with the noise, but it must not pay out again: a
    // second burst or more gauge would let one target stand in for the others.
    rub(target, 3);
    EXPECT_EQ(noiseState(), eng::PlayState::Playing);
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 1);
    EXPECT_EQ(v->gauge->getPercentage(), gauge);
    EXPECT_EQ(v->getChildrenCount(), before + 1);
}

TEST_F(LegFrameTest, ATargetAtTheWincePointMakesHerWinceOnEveryContact) {
    openAtSpray();
    v->cottonState = 1;  // the stand stage has begun: a pain voice too
    pickUpSpray();
    // 201 is 255 less 18 contacts of 3. It is set on the second target while the first is rubbed,
    // so the wince comes from a target that is standing at that value, not from the one under the
    // tip.
    v->sprayInjury[2]->setOpacity(201);
    // Fixes the random draw so that the pain voice is known: a 2 gives the file expected below.
    eng::SystemRandom::get().script({2});
    rub(v->sprayInjury[1], 1);
    EXPECT_EQ(v->patientMood, 1);
    h.seconds(0.15);
    EXPECT_EQ(v->patient->currentAnimation(), "girl_animation_2");
    EXPECT_EQ(playedCount("wolf_pain_1.mp3"), 1);
    rub(v->sprayInjury[1], 1);
    EXPECT_EQ(v->patientMood, 1);
}

// Every target gives 79 gauge steps, so three give 237, and 237 times 0.42333 is about 100.33. The
// gauge therefore has to stop at 100. The end of the step hangs on the targets being cleared, not
// on the gauge being full: after 79 contacts the third still stands at 18 and the state stays 1.
TEST_F(LegFrameTest, ThreeTargetsFillTheGaugeToItsTopAndEndTheStep) {
    openAtSpray();
    pickUpSpray();
    rub(v->sprayInjury[1], 80);
    rub(v->sprayInjury[2], 80);
    rub(v->sprayInjury[3], 79);
    EXPECT_EQ(v->sprayState, 1);  // one target still above the clear limit
    rub(v->sprayInjury[3], 1);
    EXPECT_EQ(v->gauge->getPercentage(), 100.f);  // 237 steps would pass it
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 3);
    // The third clear ends the step on that very event: done, the noise stopped, the tray
    // on its way out.
    EXPECT_EQ(v->sprayState, 2);
    EXPECT_EQ(noiseState(), eng::PlayState::Stopped);
    EXPECT_GT(v->toolTray->getNumberOfRunningActions(), 0u);
    // Calls the step directly on both sides of the limit: 99.9 plus 0.42333 would be 100.32 and is
    // held at 100, while 10 simply grows to 10.42333.
    v->gauge->setPercentage(99.9f);
    v->addToGauge(0.42333333333333334);
    EXPECT_EQ(v->gauge->getPercentage(), 100.f);
    v->gauge->setPercentage(10.f);
    v->addToGauge(0.42333333333333334);
    EXPECT_FLOAT_EQ(v->gauge->getPercentage(), 10.423333f);
}

// A lift works in two stages. The state, the noise, the particle and the hints change at once; the
// thumbnail and the lock wait until the tool has travelled home. Were the lock opened at the lift,
// a second tool could be picked up while this one is still moving.
TEST_F(LegFrameTest, ALiftSendsTheSprayHomeAndOpensTheLockHalfASecondLater) {
    openAtSpray();
    pickUpSpray();
    moveAt({300, 300});
    h.frames(1);
    upAt({300, 300});
    h.frames(1);
    EXPECT_EQ(v->sprayState, 0);
    EXPECT_EQ(playedCount("button_mathutaru_2.mp3"), 1);
    EXPECT_EQ(noiseState(), eng::PlayState::Paused);
    EXPECT_EQ(v->sprayParticle->getPosition(), Vec2(20000, 2000));
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(v->sprayHint[k]->isVisible());
    EXPECT_EQ(v->touchLock, 1);
    h.seconds(0.52);
    EXPECT_NEAR(v->sprayInHand->getPositionX(), 166.799316f, 0.01);
    EXPECT_NEAR(v->sprayInHand->getPositionY(), 317.295898f, 0.01);
    EXPECT_FALSE(v->sprayInHand->isVisible());
    EXPECT_TRUE(v->sprayThumb->isVisible());
    EXPECT_EQ(v->touchLock, 0);
    // The hints show again only at the next pick-up.
    pickUpSpray();
    EXPECT_TRUE(v->sprayHint[1]->isVisible());
}

// One move touches two targets and clears the last open one, so the step ends while the same event
// still has a target to look at. The event must stop there, or the hand-over could be run twice
// and the noise resumed.
TEST_F(LegFrameTest, TheCottonRubEndsOnceWhenItsLastTargetClears) {
    openAtSpray();
    // State 13 with a paused noise stands in for a ball already in the hand, so no pick-up is
    // needed; 14 is the state once the step is done.
    v->cottonState = 13;
    v->cottonNoise = Leg_View::startPausedNoise("cotton.mp3");
    // Injury 2 cleared before; injury 1 about to clear; the ball covers both.
    v->cottonInjury[2]->setOpacity(0);
    v->cottonHint[2]->setRotation(1.f);
    // Low enough that the next contact clears it, as with the 18 in the spray test.
    v->cottonInjury[1]->setOpacity(19);
    // At its own size the ball cannot reach both injuries at once; grown, one move does.
    v->cottonBall->setScale(20.f);
    downAt({450, 380});
    h.frames(1);
    moveAt({450, 380});
    h.frames(1);
    EXPECT_EQ(v->cottonState, 14);
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 1);
    // The second target was not rubbed again after the end: the noise stays paused.
    EXPECT_EQ(eng::Audio::get().effectState(int(v->cottonNoise)), eng::PlayState::Paused);
    // One hand-over: the tray out and back to its home, the spray's thumbnail shown.
    h.seconds(3.1);
    EXPECT_NEAR(v->toolTray->getPositionX(), 147.599289f, 0.01);
    EXPECT_NEAR(v->toolTray->getPositionY(), 212.73259f, 0.01);
    EXPECT_TRUE(v->sprayThumb->isVisible());
    // One sound for the tray leaving and one for its return. A hand-over run twice would give
    // more.
    EXPECT_EQ(playedCount("panel_come.mp3"), 2);
}

// The same press on the pin is tried in both views, and only the close-up scale of 1 lets it
// through. The pin has no thumbnail: the sprite itself is held, so its pulse must be stopped and
// its scale put back to 1 at the pick-up, and it stays visible after the return.
TEST_F(LegFrameTest, CloseUpToolsArePickedUpInPlaceOnlyInTheCloseUpView) {
    open();
    h.seconds(2.0);
    eng::Audio::get().clearCalls();
    tapNode(v->pin);
    EXPECT_EQ(v->pinState, 0);  // the main view
    v->closeUp->setScale(1.f);
    downAt(layerPointOf(v->pin));
    h.frames(1);
    EXPECT_EQ(v->pinState, 1);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->pin->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(v->pin->getScale(), 1.f);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
    moveAt({300, 300});
    h.frames(1);
    // The pin's tip is 95 right of and 110 below the finger: 300 + 95 = 395 and 300 - 110 = 190.
    EXPECT_NEAR(v->pinTipBox->getPositionX(), 395, 0.01);
    EXPECT_NEAR(v->pinTipBox->getPositionY(), 190, 0.01);
    upAt({300, 300});
    h.seconds(0.55);
    EXPECT_EQ(v->pinState, 0);
    EXPECT_NEAR(v->pin->getPositionX(), 135.599319f, 0.01);
    EXPECT_TRUE(v->pin->isVisible());
    EXPECT_EQ(v->touchLock, 0);
}

// Follows one hand-over along its timeline. The lock opens with the tool's return at about 0.5 s,
// by 1.52 s the tray and gauge panel are out, and by 3.14 s both are home again. The thumbnails
// change over while the tray is away, so the player never sees the swap.
TEST_F(LegFrameTest, TheSprayHandOverMovesTrayGaugeAndThumbnailsOnTime) {
    openAtSpray();
    v->sprayState = 2;
    v->touchLock = 1;
    v->runHandOver(Leg_View::HandOver::Spray);
    h.seconds(0.52);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_TRUE(v->sprayThumb->isVisible());
    h.seconds(1.0);  // 1.52 s
    EXPECT_NEAR(v->toolTray->getPositionY(), 1200, 0.01);
    EXPECT_NEAR(v->gaugePanel->getPositionX(), 900, 0.01);
    EXPECT_FALSE(v->sprayThumb->isVisible());
    EXPECT_TRUE(v->ointmentThumb->isVisible());
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
    h.seconds(0.12);
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);
    h.seconds(1.5);  // 3.14 s
    EXPECT_NEAR(v->toolTray->getPositionY(), 212.73259, 0.01);
    EXPECT_NEAR(v->gaugePanel->getPositionX(), 713.998962, 0.01);
    EXPECT_EQ(playedCount("panel_come.mp3"), 2);
}

// Every tray tool: picked up, lifted, home in 0.5 s with its thumbnail back.
struct TrayToolCase {
    const char* name;
    Tool tool;
    // Pointers to members, because this table is filled in before any scene exists. The test
    // applies them to its own open view with ->*.
    eng::Sprite* Leg_View::*thumb;
    eng::Sprite* Leg_View::*inHand;
    // Where the tool in the hand must lie after the return, not where its thumbnail is.
    Vec2 home;
    bool turnsBack;  // the ointment and the cream turn back to 0 on the way home
};
// GoogleTest finds this by the type's namespace and prints the name in place of the raw bytes of
// the struct, so it has to stay beside the type.
void PrintTo(const TrayToolCase& c, std::ostream* os) { *os << c.name; }

// LegFrameTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class LegTrayTools : public LegFrameTest, public ::testing::WithParamInterface<TrayToolCase> {};

TEST_P(LegTrayTools, PickUpLiftAndReturnHome) {
    const TrayToolCase& c = GetParam();
    openAtSpray();
    // openAtSpray leaves the spray on the tray. With it hidden, the press can only be meant for
    // the tool of this case.
    v->sprayThumb->setVisible(false);
    eng::Sprite* thumb = v->*c.thumb;
    eng::Sprite* inHand = v->*c.inHand;
    thumb->setVisible(true);
    downAt(layerPointOf(thumb));
    h.frames(1);
    ASSERT_EQ(v->stateOf(c.tool), 1);
    EXPECT_TRUE(inHand->isVisible());
    moveAt({400, 300});
    h.frames(1);
    constexpr float kTurned = 30.f;  // as a tool may stand in the hand
    // Gives the rotation a value to lose. From 0, a tool that turns back and one that keeps its
    // angle would end alike, and the check on turnsBack would prove nothing.
    inHand->setRotation(kTurned);
    upAt({400, 300});
    h.frames(1);
    EXPECT_EQ(v->stateOf(c.tool), 0);
    h.seconds(0.52);
    EXPECT_NEAR(inHand->getPositionX(), c.home.x, 0.01);
    EXPECT_NEAR(inHand->getPositionY(), c.home.y, 0.01);
    EXPECT_EQ(inHand->getRotation(), c.turnsBack ? 0.f : kTurned);
    EXPECT_FALSE(inHand->isVisible());
    EXPECT_TRUE(thumb->isVisible());
    EXPECT_EQ(v->touchLock, 0);
}

// The last argument builds the test names from the case names, so these must be unique and hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Tools, LegTrayTools,
    ::testing::Values(
        TrayToolCase{"Ointment", Tool::Ointment, &Leg_View::ointmentThumb, &Leg_View::ointmentInHand, {166.799316f, 317.295898f}, true},
        TrayToolCase{"Injection", Tool::Injection, &Leg_View::injectionThumb, &Leg_View::syringe, {169.19928f, 308.281799f}, false},
        TrayToolCase{"Stapler", Tool::Stapler, &Leg_View::staplerThumb, &Leg_View::staplerInHand, {227.999237f, 237.971954f}, false},
        TrayToolCase{"Cream", Tool::Cream, &Leg_View::creamThumb, &Leg_View::creamInHand, {157.19928f, 295.662109f}, true},
        TrayToolCase{"Net", Tool::Net, &Leg_View::netThumb, &Leg_View::netInHand, {159.599289f, 225.35228f}, false},
        TrayToolCase{"Plaster", Tool::Plaster, &Leg_View::plasterThumb, &Leg_View::plasterInHand, {171.599274f, 274.02832f}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Several thumbnails share one bandage in the hand, so the lift has to look up which one was
// taken. Index 2 is used because a return to a fixed first thumbnail would then show up as a
// failure.
TEST_F(LegFrameTest, ABandageLiftBringsBackItsOwnThumbnailAndTheTrayHint) {
    openAtSpray();
    v->bandageState = 1;
    v->bandageThumbIndex = 2;
    v->bandageInHand->setVisible(true);
    v->bandageHint->setVisible(true);
    v->touchLock = 1;  // held: the touch down does nothing
    downAt({300, 300});
    h.frames(1);
    upAt({300, 300});
    h.seconds(0.52);
    EXPECT_EQ(v->bandageState, 0);
    EXPECT_TRUE(v->bandageThumb[2]->isVisible());
    EXPECT_FALSE(v->bandageThumb[1]->isVisible());
    EXPECT_TRUE(v->bandageTrayHint->isVisible());
    EXPECT_TRUE(v->bandageHint->isVisible());  // keeps its state
    EXPECT_FALSE(v->bandageInHand->isVisible());
    EXPECT_NEAR(v->bandageInHand->getPositionX(), 163.19928f, 0.01);
}

TEST_F(LegFrameTest, ACloseUpInjectionLiftReturnsToTheCloseUpHome) {
    openAtSpray();
    // The opacity doubles as a flag. At 254 the injection belongs to the close-up stage, and the
    // lift must send the syringe to the close-up home near (158, 117) and show the close-up
    // thumbnail, not go to the tray home near (169, 308).
    v->closeUpInjectionThumb->setOpacity(254);  // the belt's success
    v->closeUp->setScale(1.f);
    v->closeUpInjectionThumb->setVisible(true);
    // A running action could move or scale the thumbnail between placing it and touching it.
    v->closeUpInjectionThumb->stopAllActions();
    v->closeUpInjectionThumb->setPosition(200, 200);
    // A tap is press and lift together, so state 0 alone would also fit a pick-up that never
    // happened. The syringe's new position below is what shows that it was taken and sent home.
    tapAt(layerPointOf(v->closeUpInjectionThumb));
    EXPECT_EQ(v->injectionState, 0);  // lifted at once
    h.seconds(0.52);
    EXPECT_NEAR(v->syringe->getPositionX(), 158.399307f, 0.01);
    EXPECT_NEAR(v->syringe->getPositionY(), 117.183311f, 0.01);
    EXPECT_FALSE(v->syringe->isVisible());
    EXPECT_FALSE(v->injectionRing->isVisible());
    EXPECT_TRUE(v->closeUpInjectionThumb->isVisible());
    EXPECT_FALSE(v->injectionThumb->isVisible());
}

TEST_F(LegFrameTest, InPlacePickUpsPlayTheirNoiseShowTheirHintAndStopTheirPulse) {
    open();
    h.seconds(2.0);
    v->closeUp->setScale(1.f);
    struct Case {
        Tool tool;
        eng::Sprite* sprite;
        const char* sound;
        eng::Sprite* hint;
    };
    // The shower, the dryer and the plucker share one hint, so it is hidden again before each
    // case; otherwise a hint left over from an earlier tool could pass for the present one.
    const Case cases[] = {
        {Tool::Shower, v->shower, "shower.mp3", v->showerHint},
        {Tool::Dryer, v->dryer, "dryer.mp3", v->showerHint},
        {Tool::Belt, v->belt, "button_touch.mp3", v->beltHint},
        {Tool::Tweezer, v->tweezer, "nail_machine.mp3", v->tweezerHint},
        {Tool::Plucker, v->pluckerFront, "button_touch.mp3", v->showerHint},
    };
    for (const Case& c : cases) {
        c.sprite->setVisible(true);
        c.sprite->setPosition(300, 300);
        c.hint->setVisible(false);
        // Each case starts unlocked, whatever the one before left behind.
        v->touchLock = 0;
        eng::Audio::get().clearCalls();
        downAt({300, 300});
        h.frames(1);
        EXPECT_EQ(v->stateOf(c.tool), 1) << c.sound;
        // The whole list is compared: a tool with a noise of its own plays that in place of the
        // button click, not on top of it.
        EXPECT_EQ(played(), std::vector<std::string>{c.sound});
        EXPECT_TRUE(c.hint->isVisible()) << c.sound;
        EXPECT_EQ(c.sprite->getNumberOfRunningActions(), 0u) << c.sound;
        upAt({300, 300});
        // Long enough for the 0.5 s way home, which must be over before the sprite is parked, or
        // the move would override the parking place.
        h.seconds(0.6);
        EXPECT_EQ(v->stateOf(c.tool), 0) << c.sound;
        EXPECT_FALSE(c.hint->isVisible()) << c.sound;
        c.sprite->setPosition(-200, 100);  // out of the next case's way
        if (c.tool == Tool::Plucker) {
            v->pluckerBack->setPosition(-200, 100);
            v->pluckerLine->setPosition(-200, 100);
        }
    }
    EXPECT_GT(v->showerHead->getNumberOfRunningActions(), 0u);  // it pulses from the pick-up
}

// ---- feedback -------------------------------------------------------------------------------

TEST_F(LegTest, TwoWincesWithinASecondPlayTheNewestAndReturnToIdleASecondAfterIt) {
    open();
    h.seconds(0.2);
    v->cottonState = 0;  // before the stand stage: no pain voice
    eng::Audio::get().clearCalls();
    v->hurt(1, 0.1f);
    h.seconds(0.15);
    EXPECT_EQ(v->patient->currentAnimation(), "girl_animation_2");
    v->hurt(2, 0.1f);
    h.seconds(0.15);
    EXPECT_EQ(v->patient->currentAnimation(), "girl_animation_3");
    EXPECT_TRUE(played().empty());
    h.seconds(0.9);
    EXPECT_EQ(v->patient->currentAnimation(), "girl_animation_3");
    h.seconds(0.15);
    EXPECT_EQ(v->patient->currentAnimation(), "girl_animation_1");
    EXPECT_TRUE(v->patient->currentLoops());
    EXPECT_EQ(v->patientMood, 0);
}

TEST_F(LegTest, NoPainVoiceWhileTheHandCarriesGlass) {
    open();
    h.seconds(0.2);
    // Far enough on for pain voices to be allowed, which leaves handState as the only thing that
    // can silence the first call.
    v->cottonState = 14;
    v->handState = 2;
    eng::Audio::get().clearCalls();
    v->hurt(2, 0.1f);
    h.seconds(0.15);
    EXPECT_TRUE(played().empty());
    v->handState = 1;
    // 7 masked with 3 is 3, so a draw above the range still picks a valid voice.
    eng::SystemRandom::get().script({7});  // masked with 3: the last voice
    v->hurt(1, 0.1f);
    h.seconds(0.15);
    EXPECT_EQ(played(), (std::vector<std::string>{"wolf_pain_2.mp3"}));
}

TEST_F(LegTest, PraiseVoiceIsPickedBySevenMaskedBits) {
    open();
    eng::Audio::get().clearCalls();
    // Scripted draws take the place of chance, one for each call of Sound_Play, in this order.
    eng::SystemRandom::get().script({0, 6, 13});
    for (int i = 0; i < 3; ++i) v->Sound_Play(0);
    EXPECT_EQ(played(), (std::vector<std::string>{"amazing.mp3", "you are very telented.mp3",
                                                  "well done.mp3"}));
}

class LegRewardTest : public LegTest {
protected:
    // Bursts from earlier cases may still be children of the view, and child order can follow the
    // z-order, so the latest arrival is picked by its arrival number. Returns null when there is
    // no burst; the pointer belongs to the view.
    eng::Particles* newestParticles() const {
        eng::Particles* out = nullptr;
        for (eng::Node* c : v->getChildren())
            if (auto* p = dynamic_cast<eng::Particles*>(c))
                if (!out || p->orderOfArrival() > out->orderOfArrival()) out = p;
        return out;
    }
};

struct SpotCase {
    int spot;
    const char* file;
    // A function instead of a pointer to member, since some nodes are array elements and their
    // types differ. Lambdas without captures convert to it.
    eng::Node* (*node)(Leg_View& v);
};

TEST_F(LegRewardTest, EachRewardSpotBurstsItsParticleAtItsNode) {
    open();
    const SpotCase cases[] = {
        {1, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.standBox; }},
        {2, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.toolTray; }},
        {5, "Dressup_Back_5.plist", [](Leg_View& v) -> eng::Node* { return v.dustbin; }},
        {6, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.wound; }},
        {7, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.injectionRing; }},
        {11, "Dressup_Back_5.plist", [](Leg_View& v) -> eng::Node* { return v.background; }},
        {12, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.showerWater; }},
        {13, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.belt; }},
        {14, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.boneLine[1]; }},
        {15, "All_tool_final_pa.plist", [](Leg_View& v) -> eng::Node* { return v.boneLine[2]; }},
    };
    for (const SpotCase& c : cases) {
        // The spot is passed through this field; the callback's own argument does not choose it.
        // It must therefore be set before every call.
        v->rewardSpot = c.spot;
        eng::Audio::get().clearCalls();
        v->Particle_Method(0);
        auto* p = newestParticles();
        ASSERT_NE(p, nullptr) << c.spot;
        EXPECT_EQ(p->file(), c.file) << c.spot;
        EXPECT_EQ(p->getPosition(), c.node(*v)->getPosition()) << c.spot;
        EXPECT_EQ(p->getLocalZOrder(), 12);
        EXPECT_EQ(p->getGlobalZOrder(), 5.f);
        EXPECT_EQ(played(), (std::vector<std::string>{"Change_Sound.mp3"})) << c.spot;
    }
    // Spot 8: the bandage that the order marker names.
    const int markers[] = {254, 253, 252};
    for (int i = 0; i < 3; ++i) {
        v->laidBandage[1]->setOpacity(markers[i]);
        v->rewardSpot = 8;
        v->Particle_Method(0);
        EXPECT_EQ(newestParticles()->getPosition(), v->laidBandage[i + 1]->getPosition());
    }
}

// Numbers with no node behind them must do nothing at all, neither particle nor sound, instead of
// bursting at some default place.
TEST_F(LegTest, ARewardSpotWithoutAPlaceGivesNoBurst) {
    open();
    for (int spot : {0, 3, 9, 16}) {
        v->rewardSpot = spot;
        const std::size_t before = v->getChildrenCount();
        eng::Audio::get().clearCalls();
        v->Particle_Method(0);
        EXPECT_EQ(v->getChildrenCount(), before) << spot;
        EXPECT_TRUE(played().empty()) << spot;
    }
}

// The burst callback also looks for glass still on the leg. With piece 4 visible it leaves
// handState at 1; once all four are hidden, the next burst sets 3 and starts the way to the next
// tool.
TEST_F(LegTest, TheLastGlassPieceGoneEndsTheGlassStepOnTheNextBurst) {
    open();
    h.seconds(4.0);
    // Puts the tray away and the bin in place, as they stand during the glass step, so that both
    // moves of the hand-over can be seen.
    v->toolTray->setPosition(v->at(147.6f, 1200));
    v->dustbin->setPosition(v->at(158.4f, 35.16f));
    for (int k = 1; k <= 3; ++k) v->glassPiece[k]->setVisible(false);
    v->rewardSpot = 5;
    v->handState = 1;
    v->Particle_Method(0);
    EXPECT_EQ(v->handState, 1);  // a piece is still on the leg
    v->glassPiece[4]->setVisible(false);
    v->touchLock = 1;
    eng::Audio::get().clearCalls();
    v->Particle_Method(0);
    EXPECT_EQ(v->handState, 3);
    EXPECT_FALSE(v->glassStepHint->isVisible());
    h.seconds(0.6);
    EXPECT_NEAR(v->dustbin->getPositionX(), 158.4f, 0.01);  // leaves after 0.7 s
    EXPECT_FALSE(v->dettolThumb->isVisible());
    h.seconds(0.92);  // 1.52 s
    EXPECT_TRUE(v->dettolThumb->isVisible());
    h.seconds(0.7);  // 2.22 s
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
    EXPECT_NEAR(v->dustbin->getPositionX(), -200, 0.01);
    // The bin is gone but the tray is still on its way back, so input stays locked until the new
    // thumbnail can be reached at about 2.7 s.
    EXPECT_EQ(v->touchLock, 1);
    h.seconds(0.5);  // 2.72 s
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_NEAR(v->toolTray->getPositionY(), 212.73259, 0.01);
}

}  // namespace

// ---- through the driver, on two devices ----------------------------------------------------


namespace {

struct DeviceCase {
    const char* name;
    eng::Size device;
    const char* banner;
};
void PrintTo(const DeviceCase& c, std::ostream* os) { *os << c.name; }

// Does not build on LegTest, because the harness must be created with the device and banner of the
// case. The touches go through the driver, which finds its points in the node tree, so the same
// steps hold on both screens.
class LegFrameDevices : public ::testing::TestWithParam<DeviceCase> {
protected:
    LegFrameDevices()
        : h(GameOptions{.device = GetParam().device, .banner = GetParam().banner}), d(h) {}
    // Must stay declared before the driver: members are built in this order, and the driver is
    // constructed from the harness.
    GameHarness h;
    LegDriver d;
};

TEST_P(LegFrameDevices, TheSprayIsPickedUpRubbedCleanAndLiftedByTouchesFromTheTree) {
    // Emptied before the scene opens, so that the check at the end covers every asset asked for
    // from here on.
    eng::Assets::get().clearMissing();
    Leg_View* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.waitAt(v->toolTray, v->at(Leg_View::kTrayHome), "the tray")) << d.failure();
    // Waits until the leg has finished leaving. If it were put back at 0 earlier, the rest of that
    // move would carry it off again.
    ASSERT_TRUE(d.waitAt(v->injuryLayer, v->at(900, 0), "the leg, gone")) << d.failure();
    // As the cotton's hand-over leaves it: the spray on the tray, the leg back.
    v->cottonThumb->setVisible(false);
    v->sprayThumb->setVisible(true);
    v->injuryLayer->setPosition(0, 0);

    ASSERT_TRUE(d.pickUp(v->sprayThumb, [v] { return v->sprayState == 1; }, "the spray"))
        << d.failure();
    for (int k = 1; k <= 3; ++k) {
        eng::Sprite* target = v->sprayInjury[k];
        // The same (30, 90) tip offset as in sprayFingerFor, here turned into a finger point by
        // the driver.
        const Vec2 finger = d.fingerForTip(d.centre(target), {30, 90});
        d.move(finger);
        ASSERT_TRUE(d.rubAt(finger, [target] { return target->getOpacity() == 0; }, "a spray target"))
            << d.failure();
        // The rub lifted the finger: the spray goes home; pick it up again once input opens.
        if (k < 3) {
            // After a lift the lock opens and the thumbnail returns only when the spray is home,
            // so both are awaited. The third target needs neither, as clearing it ends the step.
            ASSERT_TRUE(d.waitForInput()) << d.failure();
            ASSERT_TRUE(d.waitFor([v] { return v->sprayThumb->isVisible(); }, "the thumbnail"))
                << d.failure();
            ASSERT_TRUE(d.pickUp(v->sprayThumb, [v] { return v->sprayState == 1; }, "the spray"))
                << d.failure();
        }
    }
    // The gauge keeps its value through the lifts between targets. It is read straight after the
    // last rub, before the hand-over sets it back to 0.
    EXPECT_EQ(v->gauge->getPercentage(), 100.f);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, LegFrameDevices,
                         ::testing::Values(DeviceCase{"Tablet768x1024Banner0", {768, 1024}, "0"},
                                           DeviceCase{"Phone1080x1920Banner100", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
