// Level 2, the cotton stand: lid, pieces, lid back on, machine, ball onto the tray, the rub.
#include "leg_steps_fixture.h"

namespace {

using eng::Vec2;

// The helpers build on one another: lidOn starts with lidOff, ballOut with lidOn and ballOnTray
// with ballOut, so a test calls just the one that ends where it begins. Their ASSERTs leave only
// the helper itself, and the calling test goes on after a failure.
class LegCottonStand : public LegSteps {
protected:
    // Waits for the hint and for the stand to stop moving, since taps are aimed at where the nodes
    // are now. The log is cleared last, so the tests do not count the sounds of the opening.
    void SetUp() override {
        start();
        ASSERT_TRUE(d.waitFor([&] { return v->standHint->isVisible() &&
                                           v->standLayer->getNumberOfRunningActions() == 0; },
                              "the stand"))
            << d.failure();
        eng::Audio::get().clearCalls();
    }
    // Asks for the open lock as well as the state, because a state can be set while input is still
    // locked, as with a piece in hand.
    bool waitState(int s) {
        return d.waitFor([&] { return v->cottonState == s && v->touchLock == 0; },
                         "cotton state " + std::to_string(s));
    }
    void lidOff() {
        d.tap(v->standLid, [] { return true; }, "lid");
        ASSERT_TRUE(waitState(1)) << d.failure();
    }
    // The piece lands on the move that reaches the box, so the lift afterwards changes nothing.
    // Waiting for state 1 first paces repeated calls: the next piece is not taken before the last
    // one has landed.
    void dropPiece() {
        ASSERT_TRUE(waitState(1)) << d.failure();
        ASSERT_TRUE(d.waitThumb(v->cottonThumb, "cotton")) << d.failure();
        d.down(d.centre(v->cottonThumb));
        d.move(d.centre(v->standBox));
        d.up(d.lastPoint());
    }
    // Goes from state 1 over three pieces to 4, then holds the lid over the box until the state is
    // 6. The lid must have arrived at its place aside before it can be picked up at its centre.
    void lidOn() {
        lidOff();
        for (int n = 0; n < 3; ++n) dropPiece();
        ASSERT_TRUE(waitState(4)) << d.failure();
        ASSERT_TRUE(d.waitArrived(v->standLid, "lid")) << d.failure();
        d.down(d.centre(v->standLid));
        d.move(d.centre(v->standBox));
        d.up(d.lastPoint());
        ASSERT_TRUE(waitState(6)) << d.failure();
        ASSERT_TRUE(d.waitFor([&] { return v->standHint->isVisible(); }, "hint")) << d.failure();
    }
    // The button is tapped twice, once to start the machine and once to stop it. In between, the
    // full opacity of the ball together with the hint shows that the filling is over.
    void ballOut() {
        lidOn();
        d.tap(v->standButton, [] { return true; }, "button");
        ASSERT_TRUE(d.waitFor([&] { return v->cottonBall->getOpacity() == 255 &&
                                           v->standHint->isVisible(); },
                              "the ball"))
            << d.failure();
        d.tap(v->standButton, [] { return true; }, "button");
        ASSERT_TRUE(waitState(9)) << d.failure();
    }
    // Leaves the ball on the tray in state 12 with the leg in place and an empty log, so a test of
    // the rub counts its own sounds only.
    void ballOnTray() {
        ballOut();
        d.down(d.centre(v->cottonInHand));
        d.move(d.centre(v->toolTray));
        d.up(d.lastPoint());
        ASSERT_TRUE(waitState(12)) << d.failure();
        ASSERT_TRUE(d.waitArrived(v->injuryLayer, "leg")) << d.failure();
        eng::Audio::get().clearCalls();
    }
};

TEST_F(LegCottonStand, TheLidJumpsAsideWithoutLockingAndThenIgnoresTaps) {
    d.tap(v->standLid, [] { return true; }, "lid");
    EXPECT_EQ(played(), std::vector<std::string>{"jump_once.mp3"});
    // The state is still 0 and the lock open while the lid jumps, so this flag is what records
    // that the lid has been tapped.
    EXPECT_EQ(v->lidFlag, 1);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_FALSE(v->standHint->isVisible());
    EXPECT_EQ(v->cottonState, 0);

    seconds(1.0);
    EXPECT_EQ(v->cottonState, 1);
    EXPECT_EQ(playedCount("cover_sound.mp3"), 1);
    EXPECT_AT(v->standLid, 685.199036, 208.225494);
    EXPECT_EQ(v->standHint->getRotation(), 90.f);  // the piece demonstration runs

    eng::Audio::get().clearCalls();
    d.tap(v->standLid, [] { return true; }, "lid");
    EXPECT_TRUE(played().empty());
    EXPECT_EQ(v->cottonState, 1);
}

TEST_F(LegCottonStand, PiecesLandOneByOneAndALiftReturnsTheSamePiece) {
    lidOff();
    d.down(d.centre(v->cottonThumb));
    EXPECT_EQ(v->cottonState, 2);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_TRUE(v->cottonPiece[1]->isVisible());
    d.move({300, 700});
    EXPECT_AT(v->cottonPiece[1], 300, 700);
    d.up(d.lastPoint());
    EXPECT_EQ(v->cottonState, 1);
    EXPECT_EQ(playedCount("button_mathutaru_2.mp3"), 1);
    // The return takes about 0.5 s, after which the piece is hidden again and the lock opens.
    seconds(0.55);
    EXPECT_FALSE(v->cottonPiece[1]->isVisible());
    EXPECT_AT(v->cottonPiece[1], 159.599289, 255.098694);
    EXPECT_EQ(v->touchLock, 0);

    d.down(d.centre(v->cottonThumb));
    // The count of landed pieces is still 0 after the lift, so the next touch brings out piece 1
    // again and not piece 2.
    EXPECT_TRUE(v->cottonPiece[1]->isVisible());
    EXPECT_EQ(v->standPieceCount, 0);
    d.move(d.centre(v->standBox));
    EXPECT_EQ(v->cottonState, 3);
    EXPECT_EQ(v->standPieceCount, 1);
    // One step below the stand's front, so the piece is drawn behind it and appears to be inside.
    EXPECT_EQ(v->cottonPiece[1]->getGlobalZOrder(), v->standFront->getGlobalZOrder() - 1);
    EXPECT_EQ(playedCount("bubble_pop.mp3"), 1);
    d.up(d.lastPoint());
    EXPECT_EQ(v->cottonState, 3);  // landing: no release
    seconds(1.0);
    EXPECT_EQ(v->cottonState, 1);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_AT(v->cottonPiece[1], 481.199158, 435.380371);

    dropPiece();
    dropPiece();
    EXPECT_EQ(v->cottonState, 4);  // the third piece moves on at once
    EXPECT_FALSE(v->cottonThumb->isVisible());
    EXPECT_TRUE(particles("All_tool_final_pa.plist").empty());
    seconds(1.0);
    // Fatal, because the next line reads the first element. The burst comes up to 1 s after the
    // state has moved on, so none was there a moment ago.
    ASSERT_EQ(particles("All_tool_final_pa.plist").size(), 1u);
    EXPECT_EQ(particles("All_tool_final_pa.plist")[0]->getPosition(), v->standBox->getPosition());
    EXPECT_AT(v->cottonPiece[3], 483.599121, 492.169037);
}

TEST_F(LegCottonStand, TheMachineFillsForThreeSecondsBeforeTheBallPopsOut) {
    lidOn();
    EXPECT_EQ(v->rewardSpot, 1);
    eng::Audio::get().clearCalls();
    d.tap(v->standButton, [] { return true; }, "button");
    EXPECT_EQ(v->cottonState, 7);
    EXPECT_EQ(v->standButton->pictureName(), "cottoon_stand_on_button.png");
    // The lock stays open during the filling, so it is state 7 that makes the button ignore the
    // next taps.
    EXPECT_EQ(v->touchLock, 0);
    h.frames(1);
    EXPECT_TRUE(isPlaying("machine_vibration.mp3"));

    // A second tap while it fills does nothing.
    d.tap(v->standButton, [] { return true; }, "button");
    EXPECT_EQ(v->cottonState, 7);
    // One frame, 2 s and then 1.05 s add up to just over the 3 s of filling, so the tap after this
    // wait still falls inside it.
    seconds(2.0);
    d.tap(v->standButton, [] { return true; }, "button");
    EXPECT_EQ(v->cottonState, 7);
    seconds(1.05);
    EXPECT_FALSE(isPlaying("machine_vibration.mp3"));
    EXPECT_EQ(v->cottonBall->getOpacity(), 255);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(v->cottonPiece[k]->getOpacity(), 0);
    EXPECT_TRUE(v->standHint->isVisible());

    d.tap(v->standButton, [] { return true; }, "button");
    EXPECT_EQ(v->cottonState, 8);
    EXPECT_EQ(v->standButton->pictureName(), "cottoon_stand_off_button.png");
    EXPECT_FALSE(v->standHint->isVisible());
    seconds(1.05);
    EXPECT_EQ(v->cottonState, 9);  // set by the hint's demonstration
    EXPECT_TRUE(v->cottonInHand->isVisible());
    EXPECT_FALSE(v->cottonBall->isVisible());
    EXPECT_AT(v->cottonBall, 515.999084, 186.591736);
    EXPECT_FLOAT_EQ(v->cottonBall->getScale(), 0.5f * v->su);
}

TEST_F(LegCottonStand, TheBallGoesOntoTheTrayAndALiftBeforeDoesNotMoveItTwice) {
    ballOut();
    d.down(d.centre(v->cottonInHand));
    EXPECT_EQ(v->cottonState, 10);
    // The opacity of 254 marks that the ball has been placed on the tray, which happens at the
    // first pick-up.
    EXPECT_EQ(v->cottonInHand->getOpacity(), 254);
    EXPECT_AT(v->cottonBall, 157.19928, 236.169159);
    d.up(d.lastPoint());
    EXPECT_EQ(v->cottonState, 9);
    seconds(0.6);
    EXPECT_AT(v->cottonInHand, 515.999084, 166.760757);

    // Moves the ball to a spot the game would not choose, so that a second placing would show.
    v->cottonBall->setPosition(1, 1);
    d.down(d.centre(v->cottonInHand));
    EXPECT_EQ(v->cottonState, 10);
    EXPECT_AT(v->cottonBall, 1, 1);  // the marker keeps it from being placed again
    d.move(d.centre(v->toolTray));
    EXPECT_EQ(v->cottonState, 11);
    EXPECT_EQ(v->rewardSpot, 2);
    d.up(d.lastPoint());
    seconds(0.55);
    ASSERT_EQ(particles("All_tool_final_pa.plist").size(), 3u);  // two at the stand, one here
    EXPECT_EQ(particles("All_tool_final_pa.plist").back()->getPosition(), v->toolTray->getPosition());
    // With the 0.55 s before, this covers the stand leaving to x 900 and the leg and the gauge
    // panel coming in.
    seconds(2.0);
    EXPECT_EQ(v->cottonState, 12);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_AT(v->standLayer, 900, 0);
    EXPECT_AT(v->injuryLayer, 0, 0);
    EXPECT_AT(v->gaugePanel, 713.998962, 280.338135);
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);
    EXPECT_AT(v->cottonBall, 157.19928, 236.169159);
}

TEST_F(LegCottonStand, EachInjuryClearsOnItsEightiethContactAndALiftKeepsTheRub) {
    ballOnTray();
    d.down(d.centre(v->cottonInHand));
    ASSERT_EQ(v->cottonState, 13);
    // The id is kept to compare later, as a new pick-up starts a new playback.
    const unsigned firstNoise = v->cottonNoise;
    EXPECT_EQ(stateOf(firstNoise), eng::PlayState::Paused);
    EXPECT_TRUE(v->cottonBall->isVisible());
    EXPECT_TRUE(v->cottonHint[1]->isVisible());

    const Vec2 first = d.centre(v->cottonInjury[1]);
    // A contact takes 3 away: 255 - 79 x 3 = 18, so the injury is still faintly there. The 80th
    // contact sets it to 0 instead of 15 and pauses the noise.
    rub(first, 79);
    EXPECT_EQ(v->cottonInjury[1]->getOpacity(), 255 - 79 * 3);
    EXPECT_EQ(stateOf(firstNoise), eng::PlayState::Playing);
    EXPECT_NEAR(v->gauge->getPercentage(), 79 * 0.638325, 1e-3);
    rub(first, 1);
    EXPECT_EQ(v->cottonInjury[1]->getOpacity(), 0);
    EXPECT_EQ(stateOf(firstNoise), eng::PlayState::Paused);
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 1);

    // A lift: back to the tray, the opacities and first-clear marks kept.
    d.up(d.lastPoint());
    EXPECT_EQ(v->cottonState, 12);
    EXPECT_FALSE(v->cottonHint[2]->isVisible());
    seconds(0.55);
    EXPECT_AT(v->cottonBall, 157.19928, 236.169159);
    EXPECT_TRUE(v->cottonBall->isVisible());
    EXPECT_TRUE(v->standHint->isVisible());

    d.down(d.centre(v->cottonInHand));
    ASSERT_EQ(v->cottonState, 13);
    // The second pick-up has its own noise id, and the first playback must stay paused or both
    // would sound together.
    EXPECT_NE(v->cottonNoise, firstNoise);
    EXPECT_EQ(stateOf(v->cottonNoise), eng::PlayState::Paused);
    EXPECT_EQ(stateOf(firstNoise), eng::PlayState::Paused);
    rub(first, 5);  // a cleared injury: no second burst
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 1);

    // With the first injury already cleared before the lift, clearing the second one ends the
    // stage: progress is kept across the lift.
    rub(d.centre(v->cottonInjury[2]), 80);
    EXPECT_EQ(v->cottonState, 14);
    EXPECT_EQ(stateOf(v->cottonNoise), eng::PlayState::Paused);
    d.up(d.lastPoint());
    seconds(1.6);
    EXPECT_TRUE(v->sprayThumb->isVisible());
    EXPECT_FALSE(v->cottonBall->isVisible());
    EXPECT_AT(v->cottonBall, 196.799271, 329.014191);
    EXPECT_TRUE(v->cottonInHand->isVisible());
    seconds(2.0);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_NEAR(v->cottonInHand->getPositionY(), 1200.f * v->sy, 0.01);
}

TEST_F(LegCottonStand, ALiftWhileHoldingTheLidPutsItAsideAgain) {
    lidOff();
    for (int n = 0; n < 3; ++n) dropPiece();
    ASSERT_TRUE(waitState(4)) << d.failure();
    ASSERT_TRUE(d.waitArrived(v->standLid, "lid")) << d.failure();
    d.down(d.centre(v->standLid));
    ASSERT_EQ(v->cottonState, 5);
    EXPECT_EQ(v->touchLock, 1);
    d.move({300, 800});
    EXPECT_AT(v->standLid, 300, 800);
    d.up(d.lastPoint());
    // The state goes back to 4 and not to 1, so the three pieces stay counted and the lid can be
    // taken again.
    EXPECT_EQ(v->cottonState, 4);
    seconds(0.55);
    EXPECT_AT(v->standLid, 685.199036, 208.225494);
    EXPECT_EQ(v->touchLock, 0);
}

// The stand hint loops the gesture to make next: a piece into the stand, the lid back on,
// the ball to the tray.
TEST_F(LegCottonStand, TheStandHintDemonstratesTheNextGesture) {
    lidOff();
    // The rotation of 90 shows that a dragging gesture is being demonstrated; once the lid is on,
    // the hint is back at 0.
    EXPECT_EQ(v->standHint->getRotation(), 90.f);
    seconds(1.0);  // one move of 1 s from the tray
    EXPECT_AT(v->standHint, 585.59906, 568.788696);
    seconds(0.6);
    EXPECT_FALSE(v->standHint->isVisible());
    EXPECT_AT(v->standHint, 242.399261, 171.267761);

    for (int n = 0; n < 3; ++n) dropPiece();
    // Waits out the pause before the new demonstration, then another 1 s for its single move,
    // which ends over the stand.
    seconds(1.0);  // the demonstration restarts 1 s after the third piece
    EXPECT_EQ(v->standHint->getRotation(), 90.f);
    seconds(1.0);
    EXPECT_AT(v->standHint, 574.799011, 571.49292);

    d.down(d.centre(v->standLid));
    d.move(d.centre(v->standBox));
    d.up(d.lastPoint());
    ASSERT_TRUE(waitState(6)) << d.failure();
    EXPECT_EQ(v->standHint->getRotation(), 0.f);
}

}  // namespace
