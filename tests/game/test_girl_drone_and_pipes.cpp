// Level 4: the drone joystick (steps 6 and 10) and the four steel pipes (steps 7 and 11).
#include "girl_joystick_fixture.h"

using eng::Vec2;

namespace {
constexpr Vec2 kDroneRest{472.8f, 625.6f};
}

// ---- joystick ---------------------------------------------------------------------------------

TEST_F(GirlJoystickTest, TapOnTheButtonStartsSteeringOnlyInItsSteps) {
    bringDrone(1);
    ASSERT_EQ(v->stepNo, 6);
    EXPECT_TRUE(v->hintHandA->isVisible());  // hint 16
    EXPECT_TRUE(v->indicator->isVisible());
    EXPECT_GT(v->joystickButton->getNumberOfRunningActions(), 0u);  // its pulse

    const int clicks = playedCount("general_click.mp3");
    tapJoystick();
    EXPECT_EQ(v->dronePhase, 1);
    EXPECT_EQ(v->joystickButton->getNumberOfRunningActions(), 0u);
    EXPECT_FLOAT_EQ(v->joystickButton->getScale(), v->su);
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_EQ(playedCount("general_click.mp3"), clicks + 1);

    // In any other step, or once steering or arrived, the tap does nothing.
    up(hub());
    for (int step : {5, 7, 11}) {
        v->stepNo = step;
        tapJoystick();
        EXPECT_EQ(v->dronePhase, 0) << "step " << step;
    }
    v->stepNo = 6;
    v->dronePhase = 2;
    tapJoystick();
    EXPECT_EQ(v->dronePhase, 2);
}

TEST_F(GirlJoystickTest, TapDuringTheSlideInDoesNothing) {
    v->stepNo = 5;
    v->handpointer(17);
    h.seconds(0.5);
    v->joystickButton->setPosition(hub());  // even right on the button
    tapJoystick();
    EXPECT_EQ(v->dronePhase, 0);
    EXPECT_EQ(v->stepNo, 5);
}

TEST_F(GirlJoystickTest, TheDroneMovesATenthOfThePushTruncated) {
    bringDrone(1);
    tapJoystick();
    struct Case {
        Vec2 push;
        int offX, offY;
        Vec2 moved;
    };
    const Case cases[] = {
        {{25, 0}, -25, 0, {2, 0}},     // right 25: 2 to the right
        {{-25, 0}, 25, 0, {-2, 0}},    // left 25: 2 to the left
        {{9, 30}, -9, -30, {0, 3}},    // under 10 along x: no move along x
        {{-40, -55}, 40, 55, {-4, -5}},
        {{0, 0}, 0, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        const Vec2 before = v->drone->getPosition();
        move(hub() + c.push);
        EXPECT_EQ(v->joystickButton->getPosition(), hub() + c.push);
        EXPECT_EQ(v->joystickOffsetX, c.offX) << c.push.x;
        EXPECT_EQ(v->joystickOffsetY, c.offY) << c.push.y;
        EXPECT_EQ(v->drone->getPosition(), before + c.moved) << c.push.x << ", " << c.push.y;
    }
}

TEST_F(GirlJoystickTest, AMoveOutsideTheSteeringCircleIsIgnoredWithTheRestOfTheEvent) {
    bringDrone(1);
    tapJoystick();
    const float radius = 0.46f * v->joystickRing->getContentSize().width;
    move(hub() + Vec2{20, 0});
    const Vec2 button = v->joystickButton->getPosition();
    const Vec2 drone = v->drone->getPosition();
    // A tool held by a later block would follow the finger if the event went on.
    v->injectionThumb->setOpacity(V::kHeld);
    const Vec2 injection = v->inHandInjection->getPosition();

    for (Vec2 p : {hub() + Vec2{radius + 0.01f, 0}, hub() + Vec2{0, -radius - 1},
                   hub() + Vec2{radius * 0.75f, radius * 0.75f}}) {  // the last one diagonal
        move(p);
        EXPECT_EQ(v->joystickButton->getPosition(), button);
        EXPECT_EQ(v->drone->getPosition(), drone);
        EXPECT_EQ(v->inHandInjection->getPosition(), injection);
    }
    // Just inside the circle it steers again.
    move(hub() + Vec2{radius - 0.5f, 0});
    EXPECT_EQ(v->joystickButton->getPosition(), hub() + Vec2(radius - 0.5f, 0));
}

TEST_F(GirlJoystickTest, EdgesPushTheDroneBackWithoutAnArrivalTest) {
    bringDrone(1);
    tapJoystick();
    struct Case {
        Vec2 at, after;
    };
    const Case cases[] = {
        {{770, 600}, {720, 600}},
        {{764, 600}, {714, 600}},   // the band's limit is outside it
        {{3, 600}, {53, 600}},
        {{400, 1025}, {400, 975}},
        {{400, 4}, {400, 54}},
        // On a band limit no edge push applies; the drone, which would stay there for good,
        // is pushed back from that limit.
        {{5, 600}, {55, 600}},
        {{400, 1020}, {400, 970}},
    };
    for (const Case& c : cases) {
        v->drone->setPosition(c.at);
        move(hub() + Vec2{30, 30});
        EXPECT_EQ(v->drone->getPosition(), c.after) << c.at.x << ", " << c.at.y;
    }

    // Pushed back right onto the target box: no arrival on that event, but on the next.
    v->drone->setPosition(770, 600);
    v->droneTargetBox->setPosition(725, 600);
    move(hub() + Vec2{0, 30});
    EXPECT_EQ(v->drone->getPosition(), Vec2(720, 600));
    EXPECT_EQ(v->dronePhase, 1);
    move(hub() + Vec2{0, 30});
    EXPECT_EQ(v->dronePhase, 2);
}

TEST_F(GirlJoystickTest, ADroneOnABandLimitIsTestedForArrivalWhereItStands) {
    bringDrone(1);
    tapJoystick();
    v->drone->setPosition(5, 600);
    v->droneTargetBox->setPosition(20, 600);
    move(hub() + Vec2{30, 0});
    EXPECT_EQ(v->dronePhase, 2);
}

// Steered left by whole units from x 618, the drone can stop exactly on x 5; it must not stay
// stuck there.
TEST_F(GirlJoystickTest, ADroneSteeredOntoTheLeftLimitCanStillBeSteered) {
    bringDrone(1);
    tapJoystick();
    v->drone->setPosition(9, 600);
    move(hub() + Vec2{-40, 0});
    ASSERT_EQ(v->drone->getPosition(), Vec2(5, 600));
    move(hub() + Vec2{-40, 0});
    EXPECT_EQ(v->drone->getPosition(), Vec2(55, 600));
    move(hub() + Vec2{40, 0});
    EXPECT_EQ(v->drone->getPosition(), Vec2(59, 600));
}

TEST_F(GirlJoystickTest, LiftWhileSteeringSnapsTheButtonBackAndKeepsTheDrone) {
    bringDrone(1);
    tapJoystick();
    move(hub() + Vec2{40, 40});
    move(hub() + Vec2{40, 40});
    const Vec2 drone = v->drone->getPosition();
    up(hub() + Vec2{40, 40});
    EXPECT_EQ(v->dronePhase, 0);
    EXPECT_EQ(v->joystickButton->getPosition(), hub());
    EXPECT_EQ(v->drone->getPosition(), drone);

    // Moves without steering leave everything; a new tap continues from where the drone is.
    move(hub() + Vec2{40, 40});
    EXPECT_EQ(v->drone->getPosition(), drone);
    tapJoystick();
    EXPECT_EQ(v->dronePhase, 1);
    move(hub() + Vec2{-40, 0});
    EXPECT_EQ(v->drone->getPosition(), drone + Vec2(-4, 0));
}

TEST_F(GirlJoystickTest, FirstArrivalBringsSteelPipe1AndSendsTheJoystickAway) {
    bringDrone(1);
    const int praise = praiseCount();
    arrive();
    EXPECT_EQ(v->stepNo, 7);
    EXPECT_EQ(v->dronePhase, 2);
    EXPECT_EQ(praiseCount(), praise + 1);
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_FALSE(v->indicator->isVisible());
    const Vec2 left = v->joystickButton->getPosition();

    // The lift after the arrival leaves the button where the finger left it.
    EXPECT_NE(left, hub());
    tapJoystick();
    EXPECT_EQ(v->dronePhase, 2);

    h.seconds(0.5);
    EXPECT_FALSE(v->steelPipes[0]->isVisible());
    h.seconds(0.55);
    EXPECT_EQ(v->drone->getPosition(), v->at(kDroneRest));
    EXPECT_TRUE(v->steelPipes[0]->isVisible());
    EXPECT_TRUE(V::reads(v->steelPipes[0], V::kWaiting));
    EXPECT_TRUE(v->hintHandB->isVisible());  // hint 22
    // Case 18: the button back at the centre at once, both sliding out, then the scanner sides.
    EXPECT_GT(v->joystickButton->getNumberOfRunningActions(), 0u);
    h.seconds(1.1);
    EXPECT_EQ(v->joystickButton->getPosition(), v->at(-500, 190));
    EXPECT_EQ(v->joystickRing->getPosition(), v->at(-500, 190));
    h.seconds(1.1);
    EXPECT_EQ(v->scannerTopSide->getPosition(), v->at(225.6f, 142.42f));
}

TEST_F(GirlJoystickTest, SecondArrivalPlacesSteelPipe3AtHome) {
    bringDrone(2);
    ASSERT_EQ(v->stepNo, 10);
    v->steelPipes[2]->setPosition(10, 10);
    arrive();
    EXPECT_EQ(v->stepNo, 11);
    EXPECT_EQ(v->steelPipes[2]->getPosition(), v->at(V::kPipeHome));
    EXPECT_FALSE(v->steelPipes[2]->isVisible());
    h.seconds(1.05);
    EXPECT_TRUE(v->steelPipes[2]->isVisible());
    EXPECT_TRUE(v->hintHandB->isVisible());  // hint 24
    h.seconds(1.1);
    EXPECT_EQ(v->joystickButton->getPosition(), v->at(-500, 190));  // case 26
    EXPECT_FALSE(v->scannerTopSide->getPosition() == v->at(225.6f, 142.42f));
}

// ---- steel pipes --------------------------------------------------------------------------------

TEST_F(GirlJoystickTest, PipePicksNeedThePickZoneTheirStepAndAWaitingPipe) {
    firstPipeWaiting(1);
    eng::Sprite* pipe1 = v->steelPipes[0];
    // Outside the zone: nothing.
    down(v->pipePickZone->getBoundingBox().origin - Vec2{2, 2});
    EXPECT_TRUE(V::reads(pipe1, V::kWaiting));
    // In another step: nothing.
    v->stepNo = 8;
    down(centreOf(v->pipePickZone));
    EXPECT_TRUE(V::reads(pipe1, V::kWaiting));
    v->stepNo = 7;

    const int clicks = playedCount("general_click.mp3");
    down(centreOf(v->pipePickZone));
    EXPECT_TRUE(V::reads(pipe1, V::kHeld));
    EXPECT_FALSE(v->hintHandB->isVisible());
    EXPECT_EQ(playedCount("general_click.mp3"), clicks + 1);
    EXPECT_TRUE(V::reads(v->steelPipes[1], V::kWaiting));  // pipe 2 is still hidden

    // It jumps to the finger; pen mark 1 is not its mark.
    // On its lower half, clear of pen mark 2 above it.
    const Vec2 onMarkOne = centreOf(v->penMarks[0]) - Vec2{0, v->penMarks[0]->getBoundingBox().size.height / 2};
    move(onMarkOne);
    ASSERT_TRUE(V::meets(pipe1, v->penMarks[0]));
    ASSERT_FALSE(V::meets(pipe1, v->penMarks[1]));
    EXPECT_EQ(pipe1->getPosition(), onMarkOne);
    EXPECT_TRUE(V::reads(pipe1, V::kHeld));
    move({300, 800});
    EXPECT_EQ(pipe1->getPosition(), Vec2(300, 800));
}

TEST_F(GirlJoystickTest, SteelPipe1InPenMark2OpensTheFirstFlapAndBringsPipe2) {
    firstPipeWaiting(1);
    const int ouch = playedCount("ouch.mp3");
    setPipe(0, 1);
    EXPECT_FALSE(v->steelPipes[0]->isVisible());
    EXPECT_EQ(playedCount("ouch.mp3"), ouch + 1);  // case 2 at once
    EXPECT_TRUE(v->skinFlaps[0]->isVisible());
    EXPECT_EQ(v->stepNo, 7);

    // A second touch in the zone picks nothing: pipe 1 is used, pipe 2 hidden.
    down(centreOf(v->pipePickZone));
    EXPECT_TRUE(V::reads(v->steelPipes[1], V::kWaiting));
    up(centreOf(v->pipePickZone));

    const int oks = particlesOf("okicon.plist");
    h.seconds(2.95);
    EXPECT_FALSE(v->steelPipes[1]->isVisible());
    EXPECT_TRUE(v->penMarks[1]->isVisible());
    h.seconds(0.1);
    EXPECT_FLOAT_EQ(v->skinFlaps[0]->getScale(), 0.f);
    EXPECT_EQ(v->scannerPipes[0]->getPosition(), v->at(147.6f, 203.7f));
    EXPECT_EQ(particlesOf("okicon.plist"), oks + 1);
    EXPECT_EQ(v->okEffect->getPosition(), Vec2(525.6f, 352.45f));  // the spot is left as it was
    EXPECT_TRUE(v->skinParts[1]->isVisible());
    EXPECT_FALSE(v->penMarks[1]->isVisible());
    EXPECT_TRUE(v->steelPipes[1]->isVisible());
    EXPECT_TRUE(V::reads(v->steelPipes[1], V::kWaiting));
    EXPECT_TRUE(v->hintHandB->isVisible());  // hint 23
}

TEST_F(GirlJoystickTest, SteelPipe2InPenMark1SendsTheDroneAwayAndBringsTheStapler) {
    firstPipeWaiting(1);
    setPipe(0, 1);
    ASSERT_TRUE(h.runUntil([&] { return v->steelPipes[1]->isVisible(); }, 4.0));
    // Pipe 2 has no step of its own.
    v->stepNo = 3;
    const Vec2 drone = v->drone->getPosition();
    setPipe(1, 0);
    v->stepNo = 7;
    EXPECT_TRUE(v->skinFlaps[1]->isVisible());

    h.seconds(3.05);
    EXPECT_FALSE(v->penMarks[0]->isVisible());
    EXPECT_TRUE(v->skinParts[0]->isVisible());
    EXPECT_EQ(v->okEffect->getPosition(), Vec2(525.6f, 352.45f));
    EXPECT_FALSE(v->scannerPipes[1]->isVisible());  // case 20
    EXPECT_TRUE(eng::Audio::get().effectState(static_cast<int>(v->droneEffect)) == eng::PlayState::Playing);
    h.seconds(0.95);
    EXPECT_EQ(v->drone->getPosition(), drone + Vec2(0, 200));
    h.seconds(1.0);
    EXPECT_EQ(v->drone->getPosition(), drone + Vec2(500, 200));
    // Cue 1 at the end of the flight ends the drone sound; case 21 has brought the stapler.
    EXPECT_TRUE(eng::Audio::get().effectState(static_cast<int>(v->droneEffect)) == eng::PlayState::Stopped);
    EXPECT_EQ(v->stepNo, 8);
}

TEST_F(GirlJoystickTest, EarlyLiftFliesThePipeHomeAndRearmsItsHint) {
    firstPipeWaiting(1);
    h.seconds(1.1);  // the joystick has slid out with its own cues
    eng::Sprite* pipe = v->steelPipes[0];
    down(centreOf(v->pipePickZone));
    move({300, 700});
    const int back = playedCount("tool_fly_back.mp3");
    up({300, 700});
    // Still held during the flight: a pick in the zone picks nothing.
    h.seconds(0.15);
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), back + 1);
    EXPECT_TRUE(V::reads(pipe, V::kHeld));
    const int clicks = playedCount("general_click.mp3");
    down(centreOf(v->pipePickZone));
    EXPECT_EQ(playedCount("general_click.mp3"), clicks);
    EXPECT_FALSE(v->hintHandB->isVisible());
    h.seconds(0.2);
    EXPECT_EQ(pipe->getPosition(), v->at(V::kPipeHome));
    EXPECT_TRUE(V::reads(pipe, V::kWaiting));
    EXPECT_TRUE(pipe->isVisible());
    EXPECT_TRUE(v->hintHandB->isVisible());  // hint 22
    down(centreOf(v->pipePickZone));
    EXPECT_TRUE(V::reads(pipe, V::kHeld));
}

TEST_F(GirlJoystickTest, APipeCarriedDuringItsFlightHomeGoesHomeAgainOnTheNewLift) {
    firstPipeWaiting(1);
    eng::Sprite* pipe = v->steelPipes[0];
    down(centreOf(v->pipePickZone));
    move({300, 700});
    up({300, 700});
    h.frames(3);
    // A new touch: the down picks nothing, but the moves carry the pipe as a held one.
    down(centreOf(v->pipePickZone));
    move({250, 650});
    EXPECT_EQ(pipe->getPosition(), Vec2(250, 650));
    up({250, 650});
    h.seconds(0.35);
    // Taken by the move, the first flight stopped: the pipe rests at its home, not past it.
    EXPECT_EQ(pipe->getPosition(), v->at(V::kPipeHome));
    EXPECT_TRUE(V::reads(pipe, V::kWaiting));
    EXPECT_TRUE(pipe->isVisible());
    down(centreOf(v->pipePickZone));
    EXPECT_TRUE(V::reads(pipe, V::kHeld));
}

// A pipe set on its mark while its return is still fading it back stays set: once only, hidden,
// and never waiting again.
TEST_F(GirlJoystickTest, APipeSetDuringItsFlightHomeStaysSet) {
    firstPipeWaiting(1);
    eng::Sprite* pipe = v->steelPipes[0];
    down(centreOf(v->pipePickZone));
    move({300, 700});
    up({300, 700});
    h.frames(3);
    const int ouch = playedCount("ouch.mp3");
    move(centreOf(v->penMarks[1]));
    EXPECT_TRUE(V::reads(pipe, V::kUsed));
    for (int i = 0; i < 30; ++i) {
        h.frames(1);
        move(centreOf(v->penMarks[1]));
    }
    up(centreOf(v->penMarks[1]));
    h.seconds(0.5);
    EXPECT_TRUE(V::reads(pipe, V::kUsed));
    EXPECT_FALSE(pipe->isVisible());
    EXPECT_EQ(playedCount("ouch.mp3"), ouch + 1);
    EXPECT_FALSE(v->hintHandB->isVisible());
}

TEST_F(GirlJoystickTest, SteelPipes3And4TurnTheSteelPartsAndLeadToTheSteelThumbnail) {
    firstPipeWaiting(2);
    v->penMarks[3]->setVisible(false);
    setPipe(2, 2);
    EXPECT_EQ(v->particleSpotX, v->penMarks[2]->getPositionX());
    EXPECT_EQ(v->particleSpotY, v->penMarks[2]->getPositionY());
    EXPECT_TRUE(v->upperSteelPart1->isVisible());
    EXPECT_FALSE(v->steelPipes[2]->isVisible());
    h.seconds(2.05);
    EXPECT_TRUE(v->upperSteelPart2->isVisible());
    EXPECT_FALSE(v->steelPipes[3]->isVisible());
    h.seconds(1.0);
    EXPECT_EQ(v->okEffect->getPosition(), v->penMarks[2]->getPosition());
    EXPECT_FALSE(v->penMarks[2]->isVisible());
    EXPECT_TRUE(v->penMarks[3]->isVisible());
    EXPECT_TRUE(v->steelPipes[3]->isVisible());
    EXPECT_TRUE(v->hintHandB->isVisible());  // hint 25

    const Vec2 drone = v->drone->getPosition();
    v->steelPipes[0]->setVisible(true);  // whatever is still shown, pipe 4 hides all four
    setPipe(3, 3);
    for (eng::Sprite* p : v->steelPipes) EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(v->particleSpotX, v->penMarks[3]->getPositionX());
    EXPECT_TRUE(v->lowerSteelPart1->isVisible());
    h.seconds(2.05);
    EXPECT_TRUE(v->lowerSteelPart2->isVisible());
    h.seconds(1.0);
    EXPECT_FALSE(v->penMarks[3]->isVisible());
    EXPECT_EQ(v->okEffect->getPosition(), v->penMarks[3]->getPosition());
    h.seconds(2.0);
    EXPECT_EQ(v->drone->getPosition(), drone + Vec2(500, 200));
    EXPECT_EQ(v->stepNo, 25);  // case 27
    // No further pick.
    down(centreOf(v->pipePickZone));
    for (eng::Sprite* p : v->steelPipes) EXPECT_FALSE(V::reads(p, V::kHeld));
}

TEST_F(GirlJoystickTest, SteelPipe3MustReachPenMark3AndPipe4PenMark4) {
    firstPipeWaiting(2);
    down(centreOf(v->pipePickZone));
    move(centreOf(v->penMarks[3]));
    EXPECT_TRUE(V::reads(v->steelPipes[2], V::kHeld));
    move(centreOf(v->penMarks[2]));
    EXPECT_TRUE(V::reads(v->steelPipes[2], V::kUsed));
    up(centreOf(v->penMarks[2]));
    ASSERT_TRUE(h.runUntil([&] { return v->steelPipes[3]->isVisible(); }, 4.0));
    down(centreOf(v->pipePickZone));
    move(centreOf(v->penMarks[2]));
    EXPECT_TRUE(V::reads(v->steelPipes[3], V::kHeld));
    move(centreOf(v->penMarks[3]));
    EXPECT_TRUE(V::reads(v->steelPipes[3], V::kUsed));
}
