// Level 2, first stage: three cotton pieces go into the stand, the lid goes back on, the
// machine makes a ball, the ball goes onto the tray and is rubbed over the two cotton
// injuries. One state field (cottonState, 0..14) drives it; the stand hint shows the next
// gesture.
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

// Cotton states (the gesture that moves each on is in the comments of the cases).
enum CottonState : int {
    // The numbers follow the order of play, but a lifted finger steps back: releaseCottonStand
    // turns 2 into 1, 5 into 4, 10 into 9 and 13 into 12.
    kStandClosed = 0,
    kWaitingForPiece = 1,
    kPieceHeld = 2,
    kPieceLanding = 3,
    kPiecesIn = 4,
    kLidHeld = 5,
    kLidClosed = 6,
    kMachineRunning = 7,
    kBallOut = 8,
    kBallReady = 9,
    kBallHeld = 10,
    kBallInTray = 11,
    kWaitingToRub = 12,
    kRubbing = 13,
    kStageDone = 14,
};

// Pieces are numbered from 1 to 3, so that standPieceCount is also the number of the piece that
// landed last.
constexpr int kPieces = 3;

// Places (design units).
constexpr Vec2 kLidHome{515.999084f, 617.464783f};   // also the top of every jump into the stand
constexpr Vec2 kLidAside{685.199036f, 208.225494f};
constexpr Vec2 kPieceHome{159.599289f, 255.098694f};
// Entry 0 is a filler, which lets the piece number index the table directly.
constexpr Vec2 kPieceRest[kPieces + 1] = {{0, 0},
                                          {481.199158f, 435.380371f},
                                          {554.399109f, 463.323975f},
                                          {483.599121f, 492.169037f}};
constexpr Vec2 kBallOutlet{515.999084f, 186.591736f};
constexpr Vec2 kInHandOutlet{515.999084f, 166.760757f};
constexpr Vec2 kBallOnTray{157.19928f, 236.169159f};
constexpr Vec2 kInHandOnTray{147.599289f, 228.056488f};
constexpr Vec2 kBallDone{196.799271f, 329.014191f};
constexpr Vec2 kStandAway{900.f, 0.f};
constexpr Vec2 kHintOverButton{539.999084f, 409.239502f};
constexpr Vec2 kHintAtOutlet{550.799011f, 245.183258f};
constexpr Vec2 kHintAtTray{187.199265f, 338.929657f};
constexpr Vec2 kHintAtLid{699.598999f, 133.408646f};
// Stand hint demonstration paths.
constexpr Vec2 kShowBallToTray = kBallDone;                   // from kHintAtOutlet
constexpr Vec2 kShowLidToStand{574.799011f, 571.49292f};      // from kHintAtLid
constexpr Vec2 kShowPieceFrom{242.399261f, 171.267761f};
constexpr Vec2 kShowPieceTo{585.59906f, 568.788696f};

constexpr float kJumpSeconds = 0.5f;
constexpr float kJumpHeight = 150.f;
constexpr float kTrayJumpHeight = 100.f;
constexpr float kSpinOnce = 360.f, kSpinTwice = 720.f;
// The ball needs this long to fade in. The shaking is tuned to it: 5 rounds of three 0.2 second
// steps also make 3.0 seconds, so change these values together.
constexpr float kFillSeconds = 3.0f;
constexpr float kVibrationSeconds = 2.8f;
// This one wait governs the rub state and the hint after the ball lands on the tray; the lock time
// in ballOntoTray is the same 2.5 seconds.
constexpr float kBallReadySeconds = 2.5f;
constexpr int kShakes = 5;
constexpr float kShakeStep = 0.2f;
constexpr float kShakeJump = 15.f, kPieceJump = 20.f;
constexpr int kPieceJumps = 5;
constexpr float kHintTurned = 90.f;
// The opacity also serves as the finished signal: downCottonStand gives the ball out only when the
// fade has reached exactly this value.
constexpr int kBallFull = 255;

// Takes a point already in layer units, for moves that keep one coordinate read from the node.
eng::IntervalPtr easeTo(float seconds, Vec2 layerPoint) {
    return eng::easeBackInOut(eng::moveTo(seconds, layerPoint));
}

// The jump into the stand that a piece and the lid make: two turns over the lid's place.
eng::ActionPtr jumpIntoStand(Vec2 top) {
    // The spin is made of whole turns, so the picture lands at the angle it started with.
    return eng::together(eng::rotateBy(kJumpSeconds, kSpinTwice),
                         eng::jumpTo(kJumpSeconds, top, kJumpHeight, 1));
}

// The piece in the finger: the one after those already in the stand.
eng::Sprite* heldPiece(Leg_View& v) {
    // With one piece in the stand this gives piece 2. With three in, n is 4 and the result is
    // null, so callers must check it.
    const int n = v.standPieceCount + 1;
    return n >= 1 && n <= kPieces ? v.cottonPiece[n] : nullptr;
}

void startMachine(Leg_View& v);
void dropPiece(Leg_View& v);
void closeLid(Leg_View& v);
void ballOntoTray(Leg_View& v);

}  // namespace

// ---- touch down -------------------------------------------------------------------------------

void Leg_View::downCottonStand() {
    // The lid, first time: it jumps aside and the stand waits for pieces.
    if (lidFlag == 0 && touched(standLid)) {
        // lidFlag allows this opening jump once. The state still stays at kStandClosed until the
        // lid is down, so no piece can be taken during the flight.
        play("jump_once.mp3");
        lidFlag = 1;
        standHint->stopAllActions();
        standHint->setVisible(false);
        // The two halves take 0.5 seconds each, a hop over the stand and then a move aside, which
        // gives the 1.0 second wait used for the sound, the state and the hint below.
        standLid->runAction(eng::seq(
            jumpIntoStand(at(kLidHome)),
            eng::together(eng::moveTo(kJumpSeconds, at(kLidAside)),
                          eng::rotateBy(kJumpSeconds, kSpinOnce))));
        later(1.0f, [this] {
            play("cover_sound.mp3");
            cottonState = kWaitingForPiece;
        });
        scheduleOnce(&Leg_View::Cotton_Indication_Move_Method, 1.0f);
    }
    // The lid, second time: picked up to go back on.
    if (cottonState == kPiecesIn && touched(standLid)) {
        // Picking up changes the state only; moveCottonStand carries the lid and decides when it
        // closes.
        click();
        touchLock = 1;
        cottonState = kLidHeld;
    }
    // The thumbnail hands out the next piece.
    if (cottonState == kWaitingForPiece && cottonThumb->isVisible() && touched(cottonThumb)) {
        click();
        touchLock = 1;
        cottonState = kPieceHeld;
        // The piece is revealed here and follows the finger from the first move on. dropPiece has
        // not counted it yet, so heldPiece names the same piece during the whole drag.
        if (eng::Sprite* piece = heldPiece(*this)) piece->setVisible(true);
    }
    // The stand button: on (the ball fills in), then, once full, the ball pops out.
    if (standHint->isVisible() && touched(standButton)) {
        // startMachine sets kMachineRunning at once, so the next test is already reached by this
        // same touch; the ball's opacity is what holds it back until the 3 second fade is
        // complete.
        if (cottonState == kLidClosed) startMachine(*this);
        if (cottonState == kMachineRunning && cottonBall->getOpacity() == kBallFull) {
            click();
            cottonState = kBallOut;
            standHint->stopAllActions();
            standHint->setVisible(false);
            standHint->setRotation(kHintTurned);
            standButton->setTexture("cottoon_stand_off_button.png");
            // The ball drops to the outlet in 1.0 second, shrinks to half size and hides, and the
            // in-hand sprite is shown at the same moment in its place.
            cottonBall->runAction(eng::seq(
                eng::together(eng::moveTo(1.0f, at(kBallOutlet)), eng::scaleTo(1.0f, su * 0.5f)),
                eng::hide()));
            cottonInHand->runAction(eng::seq(eng::delay(1.0f), eng::show()));
            standHint->setPosition(at(kHintAtOutlet));
            // This call does more than show the hint: it also moves the state from kBallOut to
            // kBallReady. Without it the ball could never be picked up.
            scheduleOnce(&Leg_View::Cotton_Indication_Move_Method, 1.0f);
        }
    }
    // The ball that popped out (its box counts hidden or not).
    if (touched(cottonInHand)) {
        if (cottonState == kBallReady) {
            click();
            touchLock = 1;
            cottonState = kBallHeld;
            // The sprite's opacity is used as a once-only mark. On the first pick-up the hidden
            // ball is placed on the tray and brought back from half size to su; after an early
            // lift the mark is already set and this is skipped.
            if (cottonInHand->getOpacity() == kMarkerFree) {
                cottonInHand->setOpacity(kMarker254);
                cottonBall->setPosition(at(kBallOnTray));
                cottonBall->setScale(su);
            }
        }
        if (cottonState == kWaitingToRub) {
            click();
            cottonNoise = startPausedNoise("cotton.mp3");
            touchLock = 1;
            cottonState = kRubbing;
            // For the rub the large ball replaces the in-hand sprite, which stays hidden until
            // endCottonRub shows it again.
            cottonInHand->setVisible(false);
            cottonBall->setVisible(true);
            cottonHint[1]->setVisible(true);
            cottonHint[2]->setVisible(true);
            standHint->setVisible(false);
        }
    }
}

// ---- touch move -------------------------------------------------------------------------------

void Leg_View::moveCottonStand() {
    switch (cottonState) {
    case kPieceHeld: {
        eng::Sprite* piece = heldPiece(*this);
        // With no piece left to hold there is nothing to move, and using the null result would
        // crash.
        if (!piece) return;
        piece->setPosition(touchPoint);
        // Only the held piece can land: one that already rests in the stand never counts again.
        if (meets(piece, standBox)) dropPiece(*this);
        break;
    }
    case kLidHeld:
        standLid->setPosition(touchPoint);
        // The test uses the lid's new position, so closing happens in the very move event that
        // brings it over the stand.
        if (meets(standLid, standBox)) closeLid(*this);
        break;
    case kBallHeld:
        cottonInHand->setPosition(touchPoint);
        if (meets(cottonInHand, toolTray)) ballOntoTray(*this);
        break;
    default:
        break;
    }
}




// Both cotton injuries clean: the ball goes home, the tray brings the spray.
void Leg_View::endCottonRub() {
    pauseNoise(cottonNoise);
    cottonState = kStageDone;
    cottonBall->runAction(eng::seq(easedMove(0.5f, kBallDone), eng::hide()));
    cottonInHand->runAction(eng::seq(eng::delay(0.5f), eng::show()));
    // This runs beside the action above: the sprite appears at 0.5 seconds, where the ball has
    // just settled and hidden, then travels away at its own x with only the height changing.
    cottonInHand->runAction(eng::seq(
        eng::delay(0.5f), easeTo(1.0f, {cottonInHand->getPositionX(), kTrayAwayY * sy})));
    for (int k = 1; k <= 2; ++k) {
        // Any faint remainder of the injury is cleared here, so the rub need not end on exactly
        // zero.
        cottonInjury[k]->setOpacity(0);
        cottonHint[k]->setVisible(false);
    }
    runHandOver(HandOver::CottonRub);
}

// ---- touch up ---------------------------------------------------------------------------------

void Leg_View::releaseCottonStand() {
    // Each held state goes back to the one in which the same thing can be picked up again, so an
    // early lift costs the player nothing but the drag.
    switch (cottonState) {
    case kPieceHeld: {
        eng::Sprite* piece = heldPiece(*this);
        releaseSound();
        cottonState = kWaitingForPiece;
        // standPieceCount has not changed, so the next touch on the thumbnail hands out this same
        // piece from its home place.
        if (piece) piece->runAction(eng::seq(easedMove(0.5f, kPieceHome), eng::hide()));
        break;
    }
    case kLidHeld:
        releaseSound();
        cottonState = kPiecesIn;
        standLid->runAction(easedMove(0.5f, kLidAside));
        break;
    case kBallHeld:
        releaseSound();
        cottonState = kBallReady;
        cottonInHand->runAction(easedMove(0.5f, kInHandOutlet));
        break;
    // How far the injuries are rubbed is left as it is; only the ball returns to the tray, and the
    // hint comes back when it has arrived.
    case kRubbing:
        pauseNoise(cottonNoise);
        releaseSound();
        cottonState = kWaitingToRub;
        cottonBall->runAction(easedMove(0.5f, kBallOnTray));
        standHint->runAction(eng::seq(eng::delay(0.5f), eng::show()));
        cottonHint[1]->setVisible(false);
        cottonHint[2]->setVisible(false);
        break;
    // A finger lifted after a successful drop ends up here. Returning early keeps openLockAfter
    // below from opening the lock in the middle of the landing animation.
    default:
        return;
    }
    openLockAfter(kLockAfterRelease);
}

// ---- the stand hint's demonstration -----------------------------------------------------------

void Leg_View::Cotton_Indication_Move_Method(float) {
    standHint->stopAllActions();
    standHint->setVisible(false);
    Vec2 from, to;
    // This case has to be tested first: all three pieces are in by now, so the next condition
    // would be true as well and would show the lid's path.
    if (cottonState == kBallOut) {
        cottonState = kBallReady;
        standHint->setRotation(0);
        from = at(kHintAtOutlet);
        to = at(kShowBallToTray);
    } else if (standPieceCount == kPieces) {
        standHint->setRotation(kHintTurned);
        from = at(kHintAtLid);
        to = at(kShowLidToStand);
    } else {
        standHint->setRotation(kHintTurned);
        // Only this branch sets the start place. For the other two the caller has done it:
        // dropPiece puts the hint at the lid, the stand button puts it at the outlet.
        standHint->setPosition(at(kShowPieceFrom));
        from = at(kShowPieceFrom);
        to = at(kShowPieceTo);
    }
    // One round takes 2.1 seconds: a visible move of 1.0, a pause of 0.5, then a hidden return of
    // 0.1 and another pause of 0.5. Hiding before the return makes the gesture read in one
    // direction.
    standHint->runAction(eng::repeatForever(
        eng::seq(eng::show(), eng::moveTo(1.0f, to), eng::delay(0.5f), eng::hide(),
                 eng::moveTo(0.1f, from), eng::delay(0.5f))));
}

// ---- steps of the stage -----------------------------------------------------------------------

namespace {

void startMachine(Leg_View& v) {
    v.click();
    v.standButton->setTexture("cottoon_stand_on_button.png");
    // The vibration is a looping sound and would not end by itself, so the sequence stops it after
    // 2.8 seconds, shortly before the shaking is over.
    v.runAction(eng::seq(eng::call([] { Leg_View::play("machine_vibration.mp3", true); }),
                       eng::delay(kVibrationSeconds), eng::call([] { Leg_View::stopAllSounds(); })));
    v.cottonState = kMachineRunning;
    // Hiding the hint also shuts the button, since downCottonStand asks for a visible hint; it
    // opens again when the ball is full.
    v.standHint->runAction(eng::seq(eng::hide(), eng::delay(kFillSeconds), eng::show()));
    // The casts give the braced list a single element type, so sprites of different types can
    // share one loop.
    for (eng::Node* part : {static_cast<eng::Node*>(v.standFront), static_cast<eng::Node*>(v.standBack),
                            static_cast<eng::Node*>(v.standButton), static_cast<eng::Node*>(v.standLid)}) {
        // Each round squeezes the width to 0.9, then the height to 0.9, and finishes at the plain
        // scale, so the parts keep their shape however many rounds are played.
        part->runAction(eng::repeat(
            eng::seq(eng::together(eng::jumpBy(kShakeStep, {0, 0}, kShakeJump, 1),
                                   eng::scaleTo(kShakeStep, 0.9f * v.sx, 1.f * v.sy)),
                     eng::scaleTo(kShakeStep, 1.f * v.sx, 0.9f * v.sy),
                     eng::scaleTo(kShakeStep, 1.f * v.sx, 1.f * v.sy)),
            kShakes));
    }
    // A function, not a stored action, so that each use in the sequence gets an action of its own.
    auto tumble = [] {
        return eng::together(eng::rotateBy(kShakeStep, kSpinOnce),
                             eng::jumpBy(kShakeStep, {0, 0}, kPieceJump, kPieceJumps));
    };
    for (int k = 1; k <= kPieces; ++k) {
        v.cottonPiece[k]->runAction(eng::repeat(eng::seq(tumble(), tumble(), tumble()), kShakes));
        // The pieces fade out while the ball below fades in over the same 3 seconds, which makes
        // the cotton seem to turn into the ball.
        v.cottonPiece[k]->runAction(eng::fadeTo(kFillSeconds, 0));
    }
    v.cottonBall->runAction(eng::fadeTo(kFillSeconds, kBallFull));
}

void dropPiece(Leg_View& v) {
    v.pop();
    v.cottonState = kPieceLanding;
    // The count goes up first, so it now names the piece that is landing: the first drop makes it
    // 1 and picks cottonPiece[1]. It cannot pass 3, because moveCottonStand drops only a piece
    // that heldPiece returned.
    ++v.standPieceCount;
    v.standHint->stopAllActions();
    v.standHint->setVisible(false);
    eng::Sprite* piece = v.cottonPiece[v.standPieceCount];
    if (v.standPieceCount == kPieces) v.cottonThumb->setVisible(false);
    piece->runAction(eng::seq(jumpIntoStand(v.at(kLidHome)),
                              eng::together(eng::moveTo(kJumpSeconds, v.at(kPieceRest[v.standPieceCount])),
                                            eng::rotateBy(kJumpSeconds, kSpinOnce))));
    // One step below the front of the stand, so the piece is seen behind the front wall when it
    // falls in.
    piece->setGlobalZOrder(v.standFront->getGlobalZOrder() - 1);
    if (v.standPieceCount < kPieces) {
        // The next piece can be taken only after both 0.5 second halves of the jump. The view is
        // captured by reference and must still exist when the timer fires.
        v.later(1.0f, [&v] { v.cottonState = kWaitingForPiece; });
    } else {
        // After the third piece the state changes at once, but the lid cannot be lifted yet, as
        // the lock opens only after 1.0 second.
        v.cottonState = kPiecesIn;
        v.standHint->stopAllActions();
        v.standHint->setVisible(false);
        v.standHint->setPosition(v.at(kHintAtLid));
        v.rewardAt(1, 1.0f);
    }
    v.praiseAfter(0.5f);
    // The count picks the path shown: another piece while fewer than three are in, the lid
    // afterwards.
    v.scheduleOnce(&Leg_View::Cotton_Indication_Move_Method, 1.0f);
    v.openLockAfter(1.0f);
}

void closeLid(Leg_View& v) {
    v.pop();
    v.cottonState = kLidClosed;
    v.rewardSpot = 1;
    v.standHint->stopAllActions();
    v.standHint->setRotation(0);
    v.standHint->setVisible(false);
    v.standHint->setPosition(v.at(kHintOverButton));
    // The hint turns visible at 0.5 seconds, when the lid has landed, and from then on the button
    // answers to it.
    v.standHint->runAction(eng::seq(eng::delay(0.5f), eng::show()));
    v.bob(v.standHint);
    v.standLid->runAction(jumpIntoStand(v.at(kLidHome)));
    v.later(0.5f, [] { Leg_View::play("cover_sound.mp3"); });
    v.scheduleOnce(&Leg_View::Particle_Method, 0.5f);
    v.praiseAfter(0.5f);
    v.openLockAfter(0.5f);
}

void ballOntoTray(Leg_View& v) {
    v.pop();
    v.cottonState = kBallInTray;
    v.rewardSpot = 2;
    // Must be set before the Change_Animation call scheduled below, which is meant to find the new
    // mood.
    v.patientMood = 0;
    v.later(kBallReadySeconds, [&v] { v.cottonState = kWaitingToRub; });
    v.standHint->stopAllActions();
    v.standHint->runAction(eng::seq(eng::hide(), eng::delay(kBallReadySeconds), eng::show()));
    v.standHint->setPosition(v.at(kHintAtTray));
    v.bob(v.standHint);
    // The in-hand sprite lands and hides at 0.5 seconds, and the ball is shown at that same
    // moment, so the swap looks like one object.
    v.cottonInHand->runAction(
        eng::seq(eng::jumpTo(kJumpSeconds, v.at(kInHandOnTray), kTrayJumpHeight, 1), eng::hide()));
    v.cottonBall->runAction(eng::seq(eng::delay(0.5f), eng::show()));
    v.cottonBall->runAction(v.easedMove(0.1f, kBallOnTray));
    // The stand slides out from 0.5 to 1.5 seconds, and the injuries and the gauge come in from
    // 1.5 to 2.5. The lock and kWaitingToRub wait for that same end.
    v.standLayer->runAction(eng::seq(eng::delay(0.5f), v.easedMove(1.0f, kStandAway)));
    v.injuryLayer->runAction(eng::seq(eng::delay(1.5f), v.easedMove(1.0f, {0.f, 0.f})));
    v.setGauge(0);
    v.gaugePanel->runAction(eng::seq(eng::delay(1.5f), v.easedMove(1.0f, Leg_View::kGaugePanelHome)));
    v.praiseAfter(0.5f);
    v.scheduleOnce(&Leg_View::Particle_Method, 0.5f);
    v.openLockAfter(2.5f);
    v.scheduleOnce(&Leg_View::Change_Animation, 0.5f);  // mood 0: her idle loop
    v.toolComeSoundTwice(1.0f);
}

}  // namespace
