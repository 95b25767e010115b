// Level 4: the drone joystick and the four steel pipes. The drone is flown twice to its target
// box by a joystick button that follows the finger inside the ring; each flight brings two steel
// pipes, which are dragged from the pipe pick zone into their pen marks.
#include <cmath>

#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

constexpr const char* kClick = "general_click.mp3";

// Steering.
constexpr double kSteeringRadiusFactor = 0.46;  // of the ring picture's width
constexpr int kDroneStepDivisor = 10;           // the drone moves a tenth of the push
// The drone moves while strictly inside this band (plain design numbers)...
constexpr float kBandMinX = 5.f, kBandMaxX = 764.f, kBandMinY = 5.f, kBandMaxY = 1020.f;
// ...else it is pushed back from the first edge it has passed (bounds by the design factors).
constexpr float kPushLeftOf = 5.f, kPushRightOf = 760.f, kPushAbove = 1020.f, kPushBelow = 10.f;
constexpr float kPushBack = 50.f;
constexpr Vec2 kDroneRest{472.8f, 625.6f};
constexpr float kDroneRestSeconds = 1.f;
constexpr float kPipeShowDelay = 1.f;  // after the arrival

// Steel pipes.
constexpr float kReturnSeconds = 0.3f;
constexpr float kFlapSeconds = 3.f;        // skin flaps and steel parts shrink away
constexpr float kAfterSetSeconds = 3.f;    // the later items of a set pipe
constexpr float kSteelPart2Delay = 2.f;
constexpr Vec2 kScannerPipe1End{147.6f, 203.7f};
constexpr float kScannerPipe1GrowSeconds = 2.f;
constexpr float kScannerPipe1MoveSeconds = 1.f;
constexpr float kScannerPipe2GrowSeconds = 3.f;
constexpr Vec2 kDroneAwayDown{0.f, 200.f};   // first leg of the flight away
constexpr Vec2 kDroneAwayRight{500.f, 0.f};  // second leg: off the screen's right side
constexpr float kDroneAwayLegSeconds = 1.f;

// Pipes 1 to 4: the step that lets them be picked (0: any), the pen mark they are set in and
// the hint an early lift re-arms.
constexpr int kAnyStep = 0;
struct PipeRow {
    int pickStep;
    int penMark;  // index into penMarks
    int liftHint;
};
constexpr PipeRow kPipes[V::kSteelPipes] = {
    {7, 1, 22},         // pipe 1 onto pen mark 2
    {kAnyStep, 0, 23},  // pipe 2 onto pen mark 1
    {11, 2, 24},        // pipe 3 onto pen mark 3
    {11, 3, 25},        // pipe 4 onto pen mark 4
};

}  // namespace

// ---- joystick ---------------------------------------------------------------------------------

// Touch down, once the frame has found drone phase 0, the button hit and step 6 or 10.
void DadoDirOzizuva::startSteering() {
    stopHand(hintHandA);
    joystickButton->stopAllActions();  // its pulse
    joystickButton->setScale(su);
    play(kClick);
    dronePhase = 1;
}

// Answers false to end the move handler on this event: a move outside the steering circle, or
// a push back from an edge.
bool DadoDirOzizuva::steerDrone() {
    if (dronePhase != 1) return true;
    const Vec2 centre = at(kJoystickCentre);
    const double radius = kSteeringRadiusFactor * double(joystickRing->getContentSize().width);
    const float dx = touchPoint.x - centre.x, dy = touchPoint.y - centre.y;
    if (std::hypot(double(dx), double(dy)) >= radius) return false;

    joystickButton->setPosition(touchPoint);
    joystickOffsetX = static_cast<int>(centre.x - joystickButton->getPositionX());
    joystickOffsetY = static_cast<int>(centre.y - joystickButton->getPositionY());

    float x = drone->getPositionX(), y = drone->getPositionY();
    if (x > kBandMinX && x < kBandMaxX && y < kBandMaxY && y > kBandMinY) {
        drone->setPosition(x - float(joystickOffsetX / kDroneStepDivisor),
                           y - float(joystickOffsetY / kDroneStepDivisor));
    } else if (x < kPushLeftOf * sx) {
        drone->setPosition(x + kPushBack, y);
        return false;
    } else if (x > kPushRightOf * sx) {
        drone->setPosition(x - kPushBack, y);
        return false;
    } else if (y > kPushAbove * sy) {
        drone->setPosition(x, y - kPushBack);
        return false;
    } else if (y < kPushBelow * sy) {
        drone->setPosition(x, y + kPushBack);
        return false;
    }
    // On a band limit (x exactly 5 or y exactly 1020) no push applies: the arrival is tested
    // where the drone stands. It would never move again from there, so unless it has arrived
    // it is pushed back from that limit as from a passed edge.
    if (meets(drone, droneTargetBox)) {
        droneArrived();
        return true;
    }
    if (x <= kBandMinX) {
        drone->setPosition(x + kPushBack, y);
        return false;
    }
    if (y >= kBandMaxY) {
        drone->setPosition(x, y - kPushBack);
        return false;
    }
    return true;
}

void DadoDirOzizuva::droneArrived() {
    rendomsound();
    stopHand(hintHandA);
    indicator->setVisible(false);
    dronePhase = 2;
    drone->runAction(eng::moveTo(kDroneRestSeconds, at(kDroneRest)));
    if (stepNo == 10) {
        steelPipes[2]->setPosition(at(kPipeHome));
        steelPipes[2]->runAction(eng::seq(eng::delay(kPipeShowDelay), eng::show(), step(26), hint(24)));
        stepNo = 11;
    } else if (stepNo == 6) {
        steelPipes[0]->runAction(eng::seq(eng::delay(kPipeShowDelay), eng::show(), step(18), hint(22)));
        stepNo = 7;
    }
}

// The drone keeps its place; another tap on the button steers on from there.
void DadoDirOzizuva::releaseJoystick() {
    if (dronePhase != 1) return;
    dronePhase = 0;
    joystickButton->setPosition(at(kJoystickCentre));
}

// ---- steel pipes --------------------------------------------------------------------------------

// Touch down: the touch need only be in the pick zone; the pipe jumps to the finger on the
// first move.
void DadoDirOzizuva::pickSteelPipes() {
    for (int i = 0; i < kSteelPipes; ++i) {
        eng::Sprite* pipe = steelPipes[i];
        if (dronePhase != 2 || !pipe->isVisible() || !touched(pipePickZone) || !reads(pipe, kWaiting))
            continue;
        if (kPipes[i].pickStep != kAnyStep && stepNo != kPipes[i].pickStep) continue;
        carry.pickUp(pipe);
        stopHand(hintHandB);
        play(kClick);
        pipe->setOpacity(kHeld);
    }
}

void DadoDirOzizuva::dragSteelPipes4And3() {
    dragSteelPipe(3);
    dragSteelPipe(2);
}

void DadoDirOzizuva::dragSteelPipes2And1() {
    dragSteelPipe(1);
    dragSteelPipe(0);
}

// No step number is tested: a held pipe follows the finger until it meets its own pen mark.
void DadoDirOzizuva::dragSteelPipe(int i) {
    eng::Sprite* pipe = steelPipes[i];
    if (!followFinger(pipe, pipe)) return;
    if (!meets(pipe, penMarks[kPipes[i].penMark])) return;
    switch (i) {
        case 0: setSteelPipe1(); break;
        case 1: setSteelPipe2(); break;
        case 2: setSteelPipe3(); break;
        case 3: setSteelPipe4(); break;
        default: break;
    }
}

namespace {
eng::ActionPtr after(float seconds) { return eng::delay(seconds); }
}  // namespace

// The drone's flight away from where it stands now: down, then off the right side.
eng::ActionPtr DadoDirOzizuva::droneFlightAway() {
    const Vec2 p = drone->getPosition();
    const Vec2 down{p.x + kDroneAwayDown.x * sx, p.y + kDroneAwayDown.y * sy};
    const Vec2 off{down.x + kDroneAwayRight.x * sx, down.y + kDroneAwayRight.y * sy};
    return eng::seq(eng::moveTo(kDroneAwayLegSeconds, down), eng::moveTo(kDroneAwayLegSeconds, off));
}

// Pipe 1 in pen mark 2: the first skin flap opens; pipe 2 comes 3 s later.
void DadoDirOzizuva::setSteelPipe1() {
    eng::Sprite* pipe = steelPipes[0];
    pipe->setOpacity(kUsed);
    pipe->setVisible(false);
    skinFlaps[0]->setVisible(true);
    skinFlaps[0]->runAction(eng::scaleTo(kFlapSeconds, 0.f));
    scannerPipes[0]->runAction(eng::seq(eng::scaleTo(kScannerPipe1GrowSeconds, su),
                                        eng::moveTo(kScannerPipe1MoveSeconds, at(kScannerPipe1End)), step(41),
                                        praise()));
    handpointer(2);
    skinParts[1]->runAction(eng::seq(after(kAfterSetSeconds), eng::show()));
    penMarks[1]->runAction(eng::seq(after(kAfterSetSeconds), eng::hide()));
    steelPipes[1]->runAction(eng::seq(after(kAfterSetSeconds), eng::show(), step(1), hint(23)));
}

// Pipe 2 in pen mark 1: the second flap; the scanner pipe's growth leads on to the stapler.
void DadoDirOzizuva::setSteelPipe2() {
    eng::Sprite* pipe = steelPipes[1];
    pipe->setOpacity(kUsed);
    pipe->setVisible(false);
    skinFlaps[1]->setVisible(true);
    skinFlaps[1]->runAction(eng::seq(eng::scaleTo(kFlapSeconds, 0.f), step(41), praise()));
    scannerPipes[1]->runAction(eng::seq(eng::scaleTo(kScannerPipe2GrowSeconds, su), step(20)));
    handpointer(2);
    penMarks[0]->runAction(eng::seq(after(kAfterSetSeconds), eng::hide()));
    skinParts[0]->runAction(eng::seq(after(kAfterSetSeconds), eng::show(), step(1)));
    drone->runAction(eng::seq(after(kAfterSetSeconds), droneFlightAway(), cue(1)));
}

// Pipe 3 in pen mark 3: the upper steel part turns; pipe 4 and pen mark 4 come 3 s later.
void DadoDirOzizuva::setSteelPipe3() {
    eng::Sprite* pipe = steelPipes[2];
    particleSpotX = penMarks[2]->getPositionX();
    particleSpotY = penMarks[2]->getPositionY();
    pipe->setOpacity(kUsed);
    pipe->setVisible(false);
    upperSteelPart1->setVisible(true);
    upperSteelPart1->runAction(eng::seq(eng::scaleTo(kFlapSeconds, 0.f), step(41), praise()));
    handpointer(2);
    upperSteelPart2->runAction(eng::seq(after(kSteelPart2Delay), eng::show()));
    penMarks[2]->runAction(eng::seq(after(kAfterSetSeconds), eng::hide()));
    steelPipes[3]->runAction(eng::seq(after(kAfterSetSeconds), eng::show(), hint(25)));
    penMarks[3]->runAction(eng::seq(after(kAfterSetSeconds), eng::show()));
    pipe->runAction(eng::seq(after(kAfterSetSeconds), step(1)));
}

// Pipe 4 in pen mark 4: the lower steel part turns, the drone leaves and the steel thumbnail
// comes (case 27).
void DadoDirOzizuva::setSteelPipe4() {
    eng::Sprite* pipe = steelPipes[3];
    particleSpotX = penMarks[3]->getPositionX();
    particleSpotY = penMarks[3]->getPositionY();
    pipe->setOpacity(kUsed);
    for (eng::Sprite* p : steelPipes) p->setVisible(false);
    lowerSteelPart1->setVisible(true);
    lowerSteelPart1->runAction(eng::seq(eng::scaleTo(kFlapSeconds, 0.f), step(1), step(41), praise()));
    handpointer(2);
    lowerSteelPart2->runAction(eng::seq(after(kSteelPart2Delay), eng::show()));
    penMarks[3]->runAction(eng::seq(after(kAfterSetSeconds), eng::hide()));
    drone->runAction(eng::seq(after(kAfterSetSeconds), droneFlightAway(), cue(1), step(27)));
}

// Touch up: a pipe lifted short of its mark flies home with cue 3; its fade back to 255 ends
// with the hint, so it can be picked again only once home.
void DadoDirOzizuva::returnSteelPipes() {
    for (int i = kSteelPipes - 1; i >= 0; --i) {
        eng::Sprite* pipe = steelPipes[i];
        if (!reads(pipe, kHeld) || carry.flying(pipe)) continue;  // a flight home under way
        pipe->runAction(carry.flight(pipe, eng::seq(moveWithCue(kReturnSeconds, at(kPipeHome), 3), eng::show())));
        pipe->runAction(carry.flight(
            pipe, eng::seq(eng::fadeTo(kReturnSeconds, kWaiting), eng::show(), hint(kPipes[i].liftHint))));
    }
}
