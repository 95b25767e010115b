// Level 2, the close-up view, first half: the pin pops five wandering germs, the shower fills
// the wound with water and the dryer dries it, the belt is dropped on, the injection is given a
// second time, the tweezer cleans the nail bed and the plucker pulls the old nail.
//
// The frame (leg_touch.cpp) does the common pick-up, the drag (tool and tip box to the finger)
// and the early lift; the hooks here add what each tool does beyond that.
#include <vector>

#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

using V = Leg_View;

// ---- stage 13, germ pop -----------------------------------------------------------------------
constexpr int kGerms = 5;
constexpr int kGermWandering = 255;  // can be hit
constexpr int kGermHit = 254;
constexpr int kPinDone = 250;        // the germ pop is over: the pin answers no more
constexpr Vec2 kPinHome{135.599319f, 142.422745f};
constexpr Vec2 kPinAtGermRaw{-120, 140};  // from the germ's position, unscaled
constexpr Vec2 kPinPokeRaw{10, -20};      // the poke, unscaled
constexpr float kGermShrinkAfter = 0.7f;
constexpr float kGermShrinkSeconds = 0.2f;
constexpr float kGermShrunk = 0.7f;
constexpr float kPinRearmAfter = 1.4f;  // the pin state goes back to 1
constexpr float kGermTickSeconds = 0.7f;
constexpr unsigned kGermTicksAfterFirst = 1;  // two ticks per hit
constexpr int kGermTicksToEnd = 10;           // the fifth germ's second tick
constexpr int kGermPopOver = 11;
constexpr int kRewardAtBackground = 11;
constexpr float kBlastFadeAfter = 0.2f;
constexpr float kBlastFadeSeconds = 1.0f;
const char* const kGermVoices[] = {"germs_out_1.mp3", "germs_out_2.mp3", "germs_out_3.mp3",
                                   "germs_out_4.mp3"};
constexpr int kGermVoiceMask = 3;

// Gauge panel in the close-up view.
constexpr float kPanelAwayX = 900.f;
constexpr float kPanelY = 238.873367f;
constexpr Vec2 kPanelIn{699.598999f, kPanelY};
constexpr Vec2 kPanelOut{kPanelAwayX, kPanelY};

// ---- stages 14, 15, 18: rubs with one target ------------------------------------------------
constexpr int kShowerFullAbove = 240;  // the shower fills while the water is not above this
constexpr int kWaterStep = 2;
constexpr double kWaterGaugeStep = 0.8332;
constexpr int kTweezerStep = 2;
constexpr double kTweezerGaugeStep = 0.851;
constexpr Vec2 kParked{2000, 2000};         // unscaled

// The success hand-overs of the single-target rubs: the tool leaves to the left, the next one
// flies in, the gauge empties and its panel moves; the same four timers follow.
struct RubHandOver {
    eng::Sprite* V::*tool;
    float leaveX;                      // delay 0.3 s, eased 0.5 s to (leaveX, its y)
    eng::Sprite* V::*next[3];          // delay 0.8 s, eased 1.0 s to the next home
    Vec2 nextHome;
    float gaugeEmptyAfter;             // progress-to 0 in 0.1 s
    float panelAfter, panelOutSeconds;
    bool panelComesBack;               // eased 1.0 s back in after going out
};
constexpr float kLeaveAfter = 0.3f, kLeaveSeconds = 0.5f;
constexpr float kNextAfter = 0.8f, kNextSeconds = 1.0f;
constexpr float kGaugeEmptySeconds = 0.1f;
constexpr float kPanelBackSeconds = 1.0f;
constexpr int kRewardAtWater = 12;
constexpr float kBurstAfter = 0.1f, kPraiseAfter = 0.3f, kToolSoundAfter = 1.3f, kLockAfter = 1.8f;

const RubHandOver kShowerDone{&V::shower, -250.f, {&V::dryer}, {154.799316f, 102.760773f},
                              0.8f, 0.3f, 0.5f, true};
const RubHandOver kDryerDone{&V::dryer, -200.f, {&V::belt}, {117.599304f, 89.239655f},
                             0.8f, 0.3f, 0.5f, false};
const RubHandOver kTweezerDone{&V::tweezer, -200.f,
                               {&V::pluckerFront, &V::pluckerBack, &V::pluckerLine},
                               {79.199364f, 173.971985f}, 1.8f, 0.8f, 1.0f, false};

// ---- stage 16, belt ---------------------------------------------------------------------------
constexpr int kRewardAtBelt = 13;
constexpr float kBeltDropAfter = 0.2f, kBeltDropSeconds = 0.5f;
constexpr float kBeltHop = 150.f;
constexpr float kBeltTurn = 360.f;
constexpr float kBeltBackShownAfter = 0.7f;
constexpr Vec2 kRingForSecondShot{535.199097f, 429.070496f};
constexpr Vec2 kSyringeCloseUpHome{158.399307f, 117.183311f};
constexpr Vec2 kCloseUpThumbHome{107.999313f, 68.507256f};
constexpr float kOverCloseUp = 1.f, kFrontOverCloseUp = 2.f;  // global z-orders
constexpr float kBeltBurstAfter = 0.7f, kBeltPraiseAfter = 0.9f;

// ---- stage 17, the second injection's ending -------------------------------------------------
constexpr Vec2 kSyringeGiven{655.199036f, 313.690247f};
constexpr float kSyringeHomeAfter = 2.3f, kSyringeHomeSeconds = 0.5f;
constexpr float kSyringeAwayAfter = 0.2f, kSyringeAwaySeconds = 1.0f;
constexpr float kSyringeAwayX = -200.f;
constexpr Vec2 kTweezerHome{124.799347f, 117.183311f};
constexpr float kTweezerComesAfter = 4.0f;
constexpr float kBeltGoneAfter = 2.8f;
constexpr float kPanelInAfterShot = 4.0f;
constexpr float kShotToolSoundAfter = 4.5f, kShotLockAfter = 5.0f;

// ---- stage 19, plucker ------------------------------------------------------------------------
constexpr Vec2 kPluckerHome{79.199364f, 173.971985f};
constexpr Vec2 kPluckerAtNail{409.199188f, 627.380249f};
constexpr float kPluckRaiseRaw = 15.f;  // unscaled
constexpr float kPluckedNailShownAfter = 1.0f;
constexpr float kNailLiftAfter = 0.5f, kNailLiftSeconds = 0.5f, kNailLiftRaw = 30.f;
constexpr float kPluckerAway = -200.f;
constexpr Vec2 kXrayMachineIn{232.79924f, 146.028397f};
constexpr Vec2 kScannerIn{387.599152f, 164.957947f};
constexpr float kScanToolsAfter = 3.5f, kScanToolsSeconds = 1.0f;
constexpr float kScannerHintAfter = 4.5f;
constexpr float kPluckBurstAfter = 1.5f, kPluckPraiseAfter = 1.7f, kPluckLockAfter = 1.7f;

void endRubStage(V& v, const RubHandOver& h) {
    v.rewardSpot = kRewardAtWater;
    eng::Sprite* tool = v.*h.tool;
    tool->runAction(eng::seq(
        eng::delay(kLeaveAfter),
        eng::easeBackInOut(eng::moveTo(kLeaveSeconds, {h.leaveX * v.sx, tool->getPositionY()}))));
    for (eng::Sprite* V::*next : h.next)
        if (next) V::after(v.*next, kNextAfter, v.easedMove(kNextSeconds, h.nextHome));
    V::after(v.gauge, h.gaugeEmptyAfter, eng::progressTo(kGaugeEmptySeconds, 0.f));
    if (h.panelComesBack)
        v.gaugePanel->runAction(eng::seq(eng::delay(h.panelAfter),
                                       v.easedMove(h.panelOutSeconds, kPanelOut),
                                       v.easedMove(kPanelBackSeconds, kPanelIn)));
    else
        V::after(v.gaugePanel, h.panelAfter, v.easedMove(h.panelOutSeconds, kPanelOut));
    v.scheduleOnce(&Leg_View::Particle_Method, kBurstAfter);
    v.praiseAfter(kPraiseAfter);
    v.scheduleOnce(&Leg_View::Tool_Come_Sound, kToolSoundAfter);
    v.openLockAfter(kLockAfter);
}

}  // namespace

// ---- the close-up tools: shown as the view opens, hidden at the level end ----------------------

namespace {
// Every one is still parked off-screen (the bone panel at scale 0) when shown: they fly in one
// by one.
std::vector<eng::Node*> arrivingTools(V& v) {
    return {v.shower,      v.dryer,       v.belt,        v.tweezer, v.pluckerFront,
            v.pluckerBack, v.pluckerLine, v.xrayMachine, v.scanner, v.bonePanel,
            v.glue,        v.newNail,     v.clipThumb,   v.closeUpInjectionThumb};
}
}  // namespace

void Leg_View::Show_Object(float) {
    for (eng::Node* n : arrivingTools(*this)) n->setVisible(true);
}

void Leg_View::Hide_Object(float) {
    for (eng::Node* n : arrivingTools(*this)) n->setVisible(false);
}

// ---- stage 13: germ pop -------------------------------------------------------------------------

void Leg_View::downPin() {}

// The first wandering germ (lowest number) under the pin's tip is popped.
void Leg_View::movePin(eng::Node* tip) {
    if (pin->getOpacity() != kMarkerFree) return;
    for (int k = 1; k <= kGerms; ++k) {
        eng::Sprite* g = germ[k];
        if (g->getOpacity() != kGermWandering || !meets(g, tip)) continue;
        popGerm(k);
        return;
    }
}

void Leg_View::popGerm(int k) {
    eng::Sprite* g = germ[k];
    pinState = 2;
    germIndex = k;
    g->stopAllActions();
    g->setOpacity(kGermHit);
    g->runAction(eng::seq(eng::delay(kGermShrinkAfter),
                          eng::scaleTo(kGermShrinkSeconds, kGermShrunk * su)));

    const Vec2 gp = g->getPosition();
    const Vec2 p{gp.x + kPinAtGermRaw.x, gp.y + kPinAtGermRaw.y};
    const Vec2 poke{p.x + kPinPokeRaw.x, p.y + kPinPokeRaw.y};
    pin->setPosition(p);
    // A lift once the pin is free again (before the poke is over) ends the poke there.
    pin->runAction(carry.flight(pin, eng::seq(eng::delay(0.2f), eng::easeBackInOut(eng::moveTo(0.5f, poke)),
                                              eng::easeBackInOut(eng::moveTo(0.2f, p)),
                                              eng::easeBackInOut(eng::moveTo(0.5f, poke)),
                                              easedMove(0.1f, kPinHome))));
    later(kPinRearmAfter, [this] { pinState = 1; });
    schedule(&Leg_View::Germs_Sound, kGermTickSeconds, kGermTicksAfterFirst, kGermTickSeconds);
}

void Leg_View::Germs_Sound(float) {
    ++germTickCount;
    const int k = germIndex;
    if (germTickCount % 2 == 0 && k >= 1 && k <= kGerms) {
        const std::string blast = eng::formatInt("germs_%d_blast.png", k);
        germ[k]->setTexture(eng::Assets::get().loadTexture(blast));
        germ[k]->runAction(eng::seq(eng::delay(kBlastFadeAfter), eng::fadeOut(kBlastFadeSeconds)));
    }
    play(kGermVoices[eng::SystemRandom::get().next() & kGermVoiceMask]);
    if (germTickCount == kGermTicksToEnd) endGermPop();
}

void Leg_View::endGermPop() {
    germTickCount = kGermPopOver;
    rewardSpot = kRewardAtBackground;
    pin->stopAllActions();
    pin->setOpacity(kPinDone);
    pin->runAction(eng::seq(
        eng::delay(0.3f),
        eng::easeBackInOut(eng::moveTo(0.5f, {-kPinHome.x * sx, pin->getPositionY()}))));
    after(shower, 0.8f, easedMove(1.0f, kPinHome));
    setGauge(0.f);
    gaugePanel->setLocalZOrder(closeUp->getLocalZOrder() + 1);
    gaugePanel->setPosition(at(kPanelOut));
    after(gaugePanel, 0.8f, easedMove(1.0f, kPanelIn));
    scheduleOnce(&Leg_View::Particle_Method, 0.3f);
    praiseAfter(0.5f);
    scheduleOnce(&Leg_View::Tool_Come_Sound, 1.3f);
    openLockAfter(1.8f);
}

// ---- stages 14, 15 and 18: shower, dryer, tweezer ----------------------------------------------

// The pick-up has just started the head's pulse: keep exactly one, however often the shower
// is picked up and let go.
void Leg_View::downShower() {
    if (showerState != 1) return;
    showerHead->stopAllActions();
    pulse(showerHead);
}

void Leg_View::downDryer() {}

void Leg_View::moveShower(eng::Node* tip) {
    if (!meets(tip, showerWater)) return;
    if (showerWater->getOpacity() <= kShowerFullAbove) {
        showerHint->setVisible(false);
        showerWater->setOpacity(showerWater->getOpacity() + kWaterStep);
        addToGauge(kWaterGaugeStep);
        return;
    }
    stopAllSounds();
    showerState = 2;
    showerWater->setOpacity(255);
    park(showerParticle, kParked);
    endRubStage(*this, kShowerDone);
}

void Leg_View::moveDryer(eng::Node* tip) {
    if (!meets(tip, showerWater)) return;
    if (showerWater->getOpacity() >= kClearLimit) {
        showerHint->setVisible(false);
        showerWater->setOpacity(showerWater->getOpacity() - kWaterStep);
        addToGauge(kWaterGaugeStep);
        return;
    }
    stopAllSounds();
    dryerState = 2;
    showerWater->setOpacity(0);
    park(dryerSmoke, kParked);
    endRubStage(*this, kDryerDone);
}

void Leg_View::downTweezer() {}

// The sparks show only while the injury is being rubbed, and hide on every other move.
void Leg_View::moveTweezer(eng::Node* tip) {
    tweezerParticle->setVisible(false);
    if (!meets(tip, nailInjury)) return;
    tweezerHint->setVisible(false);
    if (nailInjury->getOpacity() >= kClearLimit) {
        tweezerParticle->setVisible(true);
        showerHint->setVisible(false);
        nailInjury->setOpacity(nailInjury->getOpacity() - kTweezerStep);
        nailInjury2->setOpacity(nailInjury2->getOpacity() + kTweezerStep);
        addToGauge(kTweezerGaugeStep);
        return;
    }
    stopAllSounds();
    tweezerParticle->setVisible(false);
    tweezerHint->setVisible(false);
    nailInjury->setOpacity(0);
    nailInjury2->setOpacity(255);
    tweezerState = 2;
    endRubStage(*this, kTweezerDone);
}

// ---- stage 16: belt -----------------------------------------------------------------------------

void Leg_View::downBelt() {}

void Leg_View::moveBelt(eng::Node* box) {
    if (!meets(box, beltHint)) return;
    pop();
    beltHint->setVisible(false);
    beltState = 2;
    rewardSpot = kRewardAtBelt;
    belt->runAction(eng::together(
        eng::seq(eng::delay(kBeltDropAfter),
                 eng::jumpTo(kBeltDropSeconds, beltBack->getPosition(), kBeltHop, 1)),
        eng::seq(eng::delay(kBeltDropAfter), eng::rotateTo(kBeltDropSeconds, kBeltTurn))));
    after(beltBack, kBeltBackShownAfter, eng::show());
    armSecondInjection();
    scheduleOnce(&Leg_View::Particle_Method, kBeltBurstAfter);
    praiseAfter(kBeltPraiseAfter);
    scheduleOnce(&Leg_View::Tool_Come_Sound, kToolSoundAfter);
    openLockAfter(kLockAfter);
}

// The main view's syringe and ring serve again, drawn over the close-up view.
void Leg_View::armSecondInjection() {
    injectionRing->setPosition(at(kRingForSecondShot));
    injectionRing->setGlobalZOrder(kOverCloseUp);
    syringe->setPosition(at(kSyringeCloseUpHome));
    syringe->setGlobalZOrder(kOverCloseUp);
    syringeLiquid->setGlobalZOrder(kOverCloseUp);
    syringeLiquid->setScale(su);
    syringeFront->setGlobalZOrder(kFrontOverCloseUp);
    injectionState = 0;
    closeUpInjectionThumb->setOpacity(kMarker254);
    after(closeUpInjectionThumb, kNextAfter, easedMove(kNextSeconds, kCloseUpThumbHome));
}

// ---- stage 17: the injection again --------------------------------------------------------------

// The pick-up from the close-up thumbnail has just been made: its pulse stops, as every
// close-up tool's does.
void Leg_View::downCloseUpInjection() {
    if (injectionState != 1 || closeUpInjectionThumb->isVisible()) return;
    closeUpInjectionThumb->stopAllActions();
    closeUpInjectionThumb->setScale(su);
}

// The ring has been hit with the close-up thumbnail marked: instead of the main view's
// hand-over, the syringe goes home and away and the tweezer comes.
void Leg_View::endCloseUpInjection() {
    syringe->setPosition(at(kSyringeGiven));
    syringe->runAction(eng::seq(
        eng::delay(kSyringeHomeAfter), easedMove(kSyringeHomeSeconds, kSyringeCloseUpHome),
        eng::hide(), eng::delay(kSyringeAwayAfter),
        eng::easeBackInOut(
            eng::moveTo(kSyringeAwaySeconds, {kSyringeAwayX * sx, syringe->getPositionY()}))));
    after(tweezer, kTweezerComesAfter, easedMove(kNextSeconds, kTweezerHome));
    after(belt, kBeltGoneAfter, eng::hide());
    after(beltBack, kBeltGoneAfter, eng::hide());
    after(gaugePanel, kPanelInAfterShot, easedMove(kPanelBackSeconds, kPanelIn));
    scheduleOnce(&Leg_View::Tool_Come_Sound, kShotToolSoundAfter);
    openLockAfter(kShotLockAfter);
}

// ---- stage 19: plucker --------------------------------------------------------------------------

void Leg_View::downPlucker() {}

void Leg_View::movePlucker(eng::Node* tip) {
    if (!meets(tip, nail)) return;
    pluckerState = 2;
    rewardSpot = kRewardAtWater;
    runAction(eng::seq(eng::delay(0.5f), eng::call([] { play("tweezers_on_tray.mp3"); }),
                       eng::delay(0.2f), eng::call([] { play("ouch.mp3"); })));

    pluckedNail->setOpacity(kMarker254);
    after(pluckedNail, kPluckedNailShownAfter, eng::show());
    showerHint->setVisible(false);
    const Vec2 n = nail->getPosition();
    nail->runAction(eng::seq(eng::delay(kNailLiftAfter),
                             eng::moveTo(kNailLiftSeconds, {n.x, n.y + kNailLiftRaw}), eng::hide()));

    const Vec2 atNail = at(kPluckerAtNail);
    for (eng::Sprite* s : {pluckerFront, pluckerBack, pluckerLine}) {
        s->setPosition(atNail);
        s->runAction(eng::seq(eng::delay(0.5f),
                              eng::moveTo(1.0f, {atNail.x, atNail.y + kPluckRaiseRaw}),
                              eng::delay(0.5f), easedMove(0.5f, kPluckerHome), eng::delay(0.5f),
                              easedMove(0.5f, {kPluckerAway, kPluckerHome.y})));
    }

    after(xrayMachine, kScanToolsAfter, eng::moveTo(kScanToolsSeconds, at(kXrayMachineIn)));
    after(scanner, kScanToolsAfter, eng::moveTo(kScanToolsSeconds, at(kScannerIn)));
    after(scannerHint[2], kScannerHintAfter, eng::show());

    scheduleOnce(&Leg_View::Particle_Method, kPluckBurstAfter);
    praiseAfter(kPluckPraiseAfter);
    openLockAfter(kPluckLockAfter);
}
