// Level 2, stages 7 to 9: the stapler set on the cut and tapped six times while the cut closes
// picture by picture; the cream poured, then its hand rubbed up and down over it; the jelly
// net dropped on the wound.
#include "scenes/leg_clinic/Leg_View.h"

#include "eng/format.h"

using eng::Vec2;

namespace {

// ---- stapler
enum StaplerState : int { kStaplerHeld = 1, kStaplerSet = 2, kStaplerDone = 3 };
constexpr Vec2 kStaplerHintOnCut{626.4f, 464.23f};
constexpr Vec2 kStaplerOnCut{576.f, 456.11f};
constexpr Vec2 kStaplerHome{228.f, 237.97f};
constexpr Vec2 kNetTarget{492.f, 443.49f};  // where the stapler box goes for the net
constexpr Vec2 kParkedRaw{2000.f, 2000.f};
// downStaplerTap raises the counter before using it, so the first tap works with 2 and the sixth
// with 7. The table below therefore needs indices 2 to 6; 0 and 1 are fillers, and 7 takes the
// ending branch instead.
constexpr int kLastStapleCounter = 7;  // the sixth tap
// Where the stapler goes after tap n (counter 2..6), along the cut.
constexpr Vec2 kStaplerAlongCut[kLastStapleCounter] = {
    {0, 0}, {0, 0}, {578.4f, 393.01f}, {582.f, 329.92f}, {594.f, 262.31f}, {604.8f, 201.92f},
    {604.8f, 155.94f}};
constexpr Vec2 kStapleHintStep{3.f, -70.f};  // unscaled
constexpr float kHintRest = 90.f, kHintNod = 80.f;

// ---- cream
enum CreamState : int { kCreamHeld = 1, kPoured = 2, kHandReady = 3, kCreamRubbing = 4, kCreamDone = 5 };
constexpr Vec2 kPourPoint{373.2f, 521.92f};
constexpr float kPourTilt = 70.f;
constexpr Vec2 kCreamHintTop{618.f, 360.56f};
constexpr Vec2 kCreamHintBottom{613.2f, 478.65f};
constexpr Vec2 kCreamInHandHome{157.2f, 295.66f};
constexpr Vec2 kGaugePanelIn{714.f, 280.34f};
constexpr float kPourFrameSeconds = 0.1f;
constexpr int kPourLoops = 4;
constexpr float kBlobGrowSeconds = 1.1f;
// The cream hand stays within this band (compared unscaled) and is put back at its edges.
constexpr float kBandTop = 627.380249f, kBandBottom = 258.704346f;
// Just inside the band: a hand left on or past an edge would fail the band test in moveCream and
// stop following the finger.
constexpr float kBackBelowTop = 626.f, kBackAboveBottom = 259.f;
constexpr int kCreamStep = 2;
// 100 / 0.851 is about 118 rub steps for a full bar, in which the blob loses 236 of opacity.
constexpr double kCreamGaugeStep = 0.851;
// The window is wider than one step of 2, so the fading cannot jump over it; from 255 the values
// 199, 197, 195, 193 and 191 all hit it, hence the painOnce guard.
constexpr int kPainLow = 191, kPainHigh = 199;
constexpr float kOffLeftX = -200.f;

// ---- jelly net
constexpr Vec2 kNetOnWound{486.f, 428.48f};

eng::IntervalPtr easeTo(float seconds, Vec2 layerPoint) {
    return eng::easeBackInOut(eng::moveTo(seconds, layerPoint));
}

// The landing of a dropped dressing: a jump with turns, then a little squash.
eng::ActionPtr landing(float su, float turns) {
    return eng::seq(eng::together(eng::jumpBy(0.5f, {0, 0}, 100.f, 1), eng::rotateBy(0.5f, turns)),
                    eng::scaleTo(0.2f, 1.1f * su), eng::scaleTo(0.2f, su));
}

void endStapler(Leg_View& v);
void pour(Leg_View& v);
void endCream(Leg_View& v);

}  // namespace

// ---- stapler ----------------------------------------------------------------------------------

void Leg_View::moveStapler(eng::Node* box) {
    if (!meets(staplerBox, box)) return;
    pop();
    staplerState = kStaplerSet;
    staplerHint->stopAllActions();
    staplerHint->setRotation(kHintRest);
    staplerHint->setPosition(at(kStaplerHintOnCut));
    // The nod runs as its own action, so it goes on while downStaplerTap hides and shifts the
    // hint.
    staplerHint->runAction(eng::repeatForever(
        eng::seq(eng::rotateTo(0.2f, kHintNod), eng::rotateTo(0.2f, kHintRest))));
    staplerHint->runAction(eng::seq(eng::show(), eng::delay(0.3f), eng::show()));
    staplerInHand->setPosition(at(kStaplerOnCut));
    openLockAfter(0.3f);
}

void Leg_View::downStaplerTap() {
    // The visible hint is part of the gate: after a tap it stays hidden for 1 s (0.5 move, 0.5
    // delay), the time the stapler needs to reach its next place.
    if (staplerState != kStaplerSet || !staplerHint->isVisible() || !touched(staplerInHand)) return;
    play("Stapling_machine.mp3");
    touchLock = 1;
    ++staplesCounter;
    glassCuts->setVisible(false);
    wound->setTexture(eng::Assets::get().loadTexture(eng::formatInt("cut_animation_%d.png", staplesCounter)));
    if (staplesCounter < kLastStapleCounter) {
        // The 0.5 s wait lets the handle's press (0.25 down, 0.25 back) finish before the stapler
        // moves on.
        staplerInHand->runAction(
            eng::seq(eng::delay(0.5f), eng::moveTo(0.5f, at(kStaplerAlongCut[staplesCounter]))));
        staplerHint->setVisible(false);
        const Vec2 h = staplerHint->getPosition();
        staplerHint->runAction(eng::seq(
            eng::hide(), eng::moveTo(0.5f, {h.x + kStapleHintStep.x, h.y + kStapleHintStep.y}),
            eng::delay(0.5f), eng::show()));
        praiseAfter(0.5f);
    } else {
        staplerState = kStaplerDone;
        endStapler(*this);
    }
    staplerHandle->runAction(eng::seq(eng::rotateTo(0.25f, 20.f), eng::rotateTo(0.25f, 0.f)));
    openLockAfter(1.0f);
    hurt(2, 0.1f);
}

// ---- cream ------------------------------------------------------------------------------------

void Leg_View::downCreamHand() {
    if (creamState != kHandReady || !touched(creamHand)) return;
    click();
    creamNoise = startPausedNoise("rubbing_cream.mp3");
    creamState = kCreamRubbing;  // the touch lock stays open
}

void Leg_View::moveCream(eng::Node* box) {
    // One handler serves two phases: while the cream is held, contact with the blob pours it, and
    // later the hand rubs. In kPoured and kHandReady neither applies and moves are ignored.
    if (creamState == kCreamHeld) {
        if (meets(box, creamBlob)) pour(*this);
        return;
    }
    if (creamState != kCreamRubbing) return;
    // Up and down only, within the band.
    const float y = creamHand->getPositionY();
    if (y > kBandBottom && y < kBandTop) creamHand->setPosition(creamHand->getPositionX(), touchPoint.y);
    if (creamHand->getPositionY() > kBandTop) creamHand->setPositionY(kBackBelowTop * sy);
    if (creamHand->getPositionY() < kBandBottom) creamHand->setPositionY(kBackAboveBottom * sy);
    // Since the hand is held in the band, a finger dragged well beyond it no longer touches the
    // hand and rubs nothing off.
    if (!touched(creamHand)) return;
    // Checked before the subtraction: the event after the last rub step ends the stage and takes
    // nothing more off.
    if (creamBlob->getOpacity() < kClearLimit) {
        endCream(*this);
        return;
    }
    resumeNoise(creamNoise);
    creamBlob->setOpacity(creamBlob->getOpacity() - kCreamStep);
    creamFilm->setOpacity(creamFilm->getOpacity() + kCreamStep);
    addToGauge(kCreamGaugeStep);
    const int left = creamBlob->getOpacity();
    if (left >= kPainLow && left <= kPainHigh && !painOnce) {
        painOnce = true;
        hurt(1, 0.1f);
    }
}

// ---- jelly net --------------------------------------------------------------------------------

void Leg_View::moveNet(eng::Node* box) {
    // The net is tested against staplerBox, which endStapler moved to kNetTarget.
    if (!meets(staplerBox, box)) return;
    pop();
    later(0.5f, [] { play("paper-rip-3.mp3"); });
    netState = 2;
    netHint->stopAllActions();
    netHint->setVisible(false);
    park(netHint, kParkedRaw);
    netInHand->setPosition(at(kNetOnWound));
    // 720 degrees is two full turns, so the net ends at the angle it started with; the jump has no
    // displacement, so it also ends where it was put.
    netInHand->runAction(landing(su, 720.f));
    runHandOver(HandOver::Net);  // no burst, no praise
}

namespace {

void endStapler(Leg_View& v) {
    v.staplerHint->stopAllActions();
    Leg_View::park(v.staplerHint, kParkedRaw);
    v.staplerHint->setVisible(false);
    // Spot 6 is the wound. Particle_Method reads it only when it fires 0.5 s later, so nothing may
    // change it in between.
    v.rewardSpot = 6;
    v.staplerBox->setPosition(v.at(kNetTarget));
    v.staplerInHand->runAction(
        eng::seq(eng::delay(0.5f), v.easedMove(0.5f, kStaplerHome), eng::hide()));
    v.runHandOver(Leg_View::HandOver::Stapler);
    v.scheduleOnce(&Leg_View::Particle_Method, 0.5f);
    v.praiseAfter(0.8f);
}

// Everything is timed from this call. The pour sprite stands in for the hidden creamInHand: 3
// frames x 0.1 s x 4 loops is 1.2 s, plus 0.3 s, so it hides at 1.5 s just as creamInHand
// reappears and takes 0.5 s to glide home. At 2.0 s the rubbing hand and thumb appear, the gauge
// panel slides in, the state becomes kHandReady and the lock opens. Change one delay and the
// others must follow.
void pour(Leg_View& v) {
    Leg_View::play("pour.mp3");
    v.creamState = kPoured;
    v.rewardSpot = 6;
    // The hint shows the up-and-down rub to come.
    v.creamHint->stopAllActions();
    v.creamHint->runAction(eng::seq(eng::hide(), eng::delay(1.2f), eng::show()));
    v.creamHint->setRotation(90.f);
    v.creamHint->setPosition(v.at(kCreamHintTop));
    v.creamHint->runAction(eng::repeatForever(eng::seq(eng::moveTo(0.5f, v.at(kCreamHintBottom)),
                                                       eng::moveTo(0.5f, v.at(kCreamHintTop)))));
    v.creamHint->runAction(eng::seq(eng::delay(2.0f), eng::show()));
    v.creamHand->runAction(eng::seq(eng::delay(2.0f), eng::show()));

    v.pourSprite = eng::Sprite::create("ointmant_liquid_ani_1.png");
    v.pourSprite->setPosition(v.at(kPourPoint));
    v.pourSprite->setScale(v.su);
    v.addChild(v.pourSprite);
    v.creamInHand->setPosition(v.at(kPourPoint));
    v.creamInHand->setRotation(kPourTilt);
    v.pourSprite->runAction(eng::seq(
        eng::animate({"ointmant_liquid_ani_1.png", "ointmant_liquid_ani_2.png",
                      "ointmant_liquid_ani_3.png"},
                     kPourFrameSeconds, kPourLoops),
        eng::delay(0.3f), eng::hide()));
    v.creamInHand->runAction(eng::seq(
        eng::hide(), eng::delay(1.5f), eng::show(),
        eng::together(v.easedMove(0.5f, kCreamInHandHome), eng::rotateTo(0.5f, 0.f)), eng::hide()));
    v.creamBlob->runAction(eng::seq(eng::delay(0.1f), eng::scaleTo(kBlobGrowSeconds, v.su)));
    v.creamThumb->runAction(eng::seq(eng::delay(2.0f), eng::show()));
    v.later(2.0f, [&v] { v.creamState = kHandReady; });
    // Emptied before the panel slides in at 2 s, so it arrives at zero.
    v.setGauge(0);
    v.gaugePanel->runAction(eng::seq(eng::delay(2.0f), v.easedMove(0.1f, kGaugePanelIn)));
    v.openLockAfter(2.0f);
    v.scheduleOnce(&Leg_View::Particle_Method, 2.0f);
    v.praiseAfter(2.2f);
}

void endCream(Leg_View& v) {
    Leg_View::stopAllSounds();
    v.creamHint->setVisible(false);
    v.painOnce = false;
    v.creamState = kCreamDone;
    v.rewardSpot = 6;
    // Rubbing stops as soon as the blob is under kClearLimit, so both fades are brought to their
    // end values here.
    v.creamBlob->setOpacity(0);
    v.creamFilm->setOpacity(255);
    // Only x is scaled: the hand's y is already a layer value, so it leaves at its present height.
    v.creamHand->runAction(easeTo(0.5f, {kOffLeftX * v.sx, v.creamHand->getPositionY()}));
    v.runHandOver(Leg_View::HandOver::Cream);
    v.praiseAfter(0.7f);
    v.scheduleOnce(&Leg_View::Particle_Method, 0.5f);
}

}  // namespace
