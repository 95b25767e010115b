// Level 2, stages 5 and 6: the dettol (set the bottle out, take the cap off, dip a stick
// twice, rub the wound with it) and the injection (the needle onto the pulsing ring).
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

// Play moves upwards through these values; the one step back is from kRubbing to kStickWet, when
// the stick is lifted early.
enum DettolState : int {
    kInTray = 0,
    kBottleOut = 1,
    kCapOff = 2,
    kDipping = 3,
    kStickWet = 4,
    kRubbing = 5,
    kDettolDone = 6,
};

constexpr Vec2 kHintOverCap{194.4f, 465.13f};
constexpr Vec2 kHintOverSticks{200.4f, 230.76f};
constexpr Vec2 kHintOverWetStick{62.4f, 491.27f};
constexpr float kHintPointingRight = -90.f;
constexpr Vec2 kThumbParkedRaw{2000.f, 2000.f};
constexpr Vec2 kCapAside{273.6f, 317.3f};
constexpr Vec2 kCapOn{159.6f, 378.59f};
constexpr Vec2 kStickOverBottle{164.4f, 465.13f};
constexpr Vec2 kBottleMouth{154.8f, 465.13f};
constexpr Vec2 kInTheBottle{154.8f, 379.49f};
// In design units, so it is multiplied by sx before use.
constexpr float kOffLeftX = -200.f;
constexpr Vec2 kGaugePanelIn{714.f, 280.34f};
constexpr float kStickRubbing = -90.f;
// Opacity taken off per contact. A hundred contacts take off 200 and, with the gauge step below,
// add 85.1 to the gauge.
constexpr int kStep = 2;
constexpr double kGaugeStep = 0.851;
// The band is wider than one step of 2, so a fading wound cannot jump over it.
constexpr int kPainLow = 191, kPainHigh = 199;

constexpr Vec2 kSyringeInLeg{674.4f, 410.14f};
constexpr Vec2 kSyringeHome{169.2f, 308.28f};

eng::IntervalPtr easeTo(float seconds, Vec2 layerPoint) {
    return eng::easeBackInOut(eng::moveTo(seconds, layerPoint));
}

// The same bob as the build's, along x and to the right (the hint points at the stick).
void bobRight(eng::Node* n) {
    // The place is read once, so the node must be positioned before this call. Both moves have
    // fixed ends, so the swing does not drift.
    const Vec2 p = n->getPosition();
    n->runAction(eng::repeatForever(eng::seq(eng::moveTo(0.5f, {p.x + Leg_View::kHintBob, p.y}),
                                             eng::moveTo(0.5f, p))));
}

void dettolDone(Leg_View& v);

}  // namespace

// ---- dettol -----------------------------------------------------------------------------------

void Leg_View::downDettol() {
    // The thumbnail sets the bottle out; the tray goes away at once (the lock stays open).
    if (dettolState == kInTray && dettolThumb->isVisible() && touched(dettolThumb)) {
        click();
        dettolState = kBottleOut;
        dettolHint->stopAllActions();
        dettolHint->setPosition(at(kHintOverCap));
        dettolHint->runAction(eng::seq(eng::hide(), eng::delay(0.3f), eng::show()));
        bob(dettolHint);
        toolTray->setVisible(false);
        // The tray is put at its away height while hidden, which gives the later hand-over a tray
        // that comes in from outside.
        toolTray->setPosition(toolTray->getPositionX(), kTrayAwayY * sy);
        dettolThumb->setVisible(false);
        park(dettolThumb, kThumbParkedRaw);
        for (eng::Node* n : {dettolBottle, dettolCap, dettolStick1, dettolStick2}) n->setVisible(true);
        praiseAfter(0.1f);
    }
    // The visible hint works as a gate as well as a guide: it is hidden for a moment after each
    // step, and the cap and the sticks answer only when it is back.
    if (dettolState == kBottleOut && dettolHint->isVisible() && touched(dettolCap)) {
        click();
        dettolState = kCapOff;
        touchLock = 1;
        dettolHint->stopAllActions();
        dettolHint->setPosition(at(kHintOverSticks));
        dettolHint->runAction(eng::seq(eng::hide(), eng::delay(0.5f), eng::show()));
        bob(dettolHint);
        dettolCap->runAction(eng::together(eng::rotateBy(0.5f, 720.f),
                                           eng::jumpTo(0.5f, at(kCapAside), 100.f, 1)));
        praiseAfter(0.5f);
        openLockAfter(0.5f);
    }
    // Either stick may be touched, but it is dettolStick2 that moves and does the rest of the
    // work.
    if (dettolState == kCapOff && dettolHint->isVisible() &&
        (touched(dettolStick1) || touched(dettolStick2))) {
        click();
        dettolState = kDipping;
        touchLock = 1;
        dettolHint->stopAllActions();
        dettolHint->setRotation(kHintPointingRight);
        dettolHint->setPosition(at(kHintOverWetStick));
        dettolHint->runAction(eng::seq(eng::hide(), eng::delay(2.5f), eng::show()));
        // Called after the hint has been placed, because the bob swings about the position it
        // finds.
        bobRight(dettolHint);
        // Two dips into the bottle.
        dettolStick2->runAction(eng::seq(
            eng::together(eng::moveTo(0.5f, at(kStickOverBottle)), eng::rotateTo(0.5f, 0.f)),
            eng::moveTo(0.5f, at(kInTheBottle)), eng::moveTo(0.5f, at(kBottleMouth)),
            eng::moveTo(0.5f, at(kInTheBottle)), eng::moveTo(0.5f, at(kBottleMouth))));
        // The sequence runs on the view, alongside the stick's moves. At 0.6 seconds the stick is
        // on its way down and goes behind the bottle, at 1.6 the second dip has begun and the wet
        // picture is set, and at 2.6 the state allows the rub.
        runAction(eng::seq(
            eng::delay(0.6f),
            eng::call([this] { dettolStick2->setLocalZOrder(dettolBottle->getLocalZOrder() - 1); }),
            eng::call([] { play("injection_levels.mp3"); }), eng::delay(1.0f),
            eng::call([this] {
                dettolStick2->setTexture(eng::Assets::get().loadTexture("dettol_stick_2.png"));
            }),
            eng::delay(1.0f), eng::call([this] { dettolState = kStickWet; })));
        setGauge(0);
        // The gauge has been set to zero and comes in at 2.5 seconds, as the second dip ends.
        gaugePanel->runAction(eng::seq(eng::delay(2.5f), easedMove(0.1f, kGaugePanelIn)));
        praiseAfter(0.5f);
        openLockAfter(2.5f);
    }
    // No hint is asked for here, so after an early lift the stick can be taken again as soon as
    // the lock opens.
    if (dettolState == kStickWet && touched(dettolStick2)) {
        click();
        dettolNoise = startPausedNoise("cotton.mp3");
        dettolState = kRubbing;
        touchLock = 1;
        dettolStick2->setRotation(kStickRubbing);
        dettolRubHint->setVisible(true);
        dettolHint->setVisible(false);
    }
}

void Leg_View::moveDettol(eng::Node* tip) {
    if (!meets(tip, dettolInjury)) {
        // Off the wound the noise rests and the hint returns, so sound and hint tell the player
        // whether the rubbing counts.
        pauseNoise(dettolNoise);
        dettolRubHint->setVisible(true);
        return;
    }
    resumeNoise(dettolNoise);
    dettolRubHint->setVisible(false);
    const int opacity = dettolInjury->getOpacity();  // as it was before this event's step
    // painOnce is needed because several contacts fall inside the band, for example at 199, 197
    // and 195, and she should cry out once only.
    if (opacity >= kPainLow && opacity <= kPainHigh && !painOnce) {
        painOnce = true;
        hurt(1, 0.1f);
    }
    if (opacity >= kClearLimit) {
        dettolInjury->setOpacity(opacity - kStep);
        addToGauge(kGaugeStep);
    } else {
        // The contact that finds the opacity below the limit ends the stage without a further
        // step; dettolDone clears what is left.
        dettolDone(*this);
    }
}

// An early lift: the stick goes back to the bottle's mouth, still wet; a tap restarts the rub.
void Leg_View::releaseDettol() {
    pauseNoise(dettolNoise);
    releaseSound();
    // The wound's opacity and the gauge are not touched, so the next rub carries on from here.
    dettolState = kStickWet;
    // Turning and moving are two separate actions on the stick and run side by side for the same
    // 0.5 seconds.
    dettolStick2->runAction(eng::rotateTo(0.5f, 0.f));
    dettolStick2->runAction(easedMove(0.5f, kBottleMouth));
    dettolHint->runAction(eng::seq(eng::delay(0.5f), eng::show()));
    dettolRubHint->setVisible(false);
    openLockAfter(kLockAfterRelease);
}

namespace {

void dettolDone(Leg_View& v) {
    Leg_View::stopAllSounds();
    v.dettolState = kDettolDone;
    v.rewardSpot = 6;
    v.dettolInjury->setOpacity(0);
    // Cleared so that the mark does not carry over into whatever uses it next.
    v.painOnce = false;
    const float offLeft = kOffLeftX * v.sx;
    v.dettolStick2->runAction(eng::rotateTo(0.5f, 0.f));
    v.dettolStick2->runAction(eng::seq(v.easedMove(0.5f, kBottleMouth), eng::delay(0.5f),
                                       easeTo(0.5f, {offLeft, v.dettolStick2->getPositionY()})));
    // The cap lands on the bottle at 1.0 second and waits until 1.5, when the bottle starts to
    // leave, so the two slide out together. The wet stick goes ahead at 1.0.
    v.dettolCap->runAction(eng::seq(eng::delay(0.5f), eng::jumpTo(0.5f, v.at(kCapOn), 100.f, 1),
                                    eng::delay(0.5f),
                                    easeTo(0.5f, {offLeft, v.dettolCap->getPositionY()})));
    for (eng::Node* n : {static_cast<eng::Node*>(v.dettolStick1), static_cast<eng::Node*>(v.dettolBottle)})
        n->runAction(eng::seq(eng::delay(1.5f), easeTo(0.5f, {offLeft, n->getPositionY()})));
    v.runHandOver(Leg_View::HandOver::Dettol);  // the tray left at the bottle's set-out
    v.praiseAfter(0.3f);
    v.scheduleOnce(&Leg_View::Particle_Method, 0.1f);
}

}  // namespace

// ---- injection --------------------------------------------------------------------------------

void Leg_View::moveInjection(eng::Node* tip) {
    if (!meets(tip, injectionRing)) return;
    pop();
    // Set at the moment of contact, so the injection counts as given before its animation has
    // played.
    injectionState = 2;
    rewardSpot = 7;
    injectionRing->stopAllActions();
    injectionRing->setVisible(false);
    // The thumbnail's opacity is a mark that tells the two injections apart: free means this is
    // the ordinary one, otherwise the close-up view has its own ending.
    if (closeUpInjectionThumb->getOpacity() == kMarkerFree) {
        syringe->setPosition(at(kSyringeInLeg));
        // The syringe stays in the leg for 2.3 seconds, just past the end of the draining at 0.2 +
        // 2.0, then goes home and hides at 2.8, when the thumbnail reappears.
        syringe->runAction(
            eng::seq(eng::delay(2.3f), easedMove(0.5f, kSyringeHome), eng::hide()));
        runHandOver(HandOver::Injection);
        hurt(1, 0.5f);
    } else {
        endCloseUpInjection();
    }
    // Both endings: the needle goes in and the syringe drains from its top.
    injectionThumb->runAction(eng::seq(eng::delay(2.3f), eng::delay(0.5f), eng::show()));
    later(0.2f, [] { play("injection_levels.mp3"); });
    later(0.8f, [] { play("ouch.mp3"); });
    // Only the height shrinks to zero while the width keeps its scale, so the liquid seems to run
    // out and not to shrink as a whole.
    syringeLiquid->runAction(eng::seq(eng::delay(0.2f), eng::scaleTo(2.0f, 1.f * sx, 0.f)));
    praiseAfter(2.5f);
    scheduleOnce(&Leg_View::Particle_Method, 2.2f);
}
