// Level 2, stages 10 to 12: three bandages laid in a fixed order, the plaster dropped and
// tapped four times (each tap unrolls one strip), then the magnifier opens the close-up view.
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

// ---- bandages
enum BandageState : int { kBandageFree = 0, kBandageHeld = 1, kBandageLaid = 2 };
constexpr int kBandages = 3;
constexpr Vec2 kBandageInHandHome{163.2f, 220.85f};
// The bandage hint's next place after bandage k (1 and 2); it bobs there.
constexpr Vec2 kBandageHintAfter[kBandages] = {{0, 0}, {518.4f, 545.35f}, {518.4f, 428.17f}};
// The order marker on laid bandage 1's opacity: 255 - (bandages laid).
constexpr int markerFor(int laid) { return 255 - laid; }

// ---- plaster
enum PlasterState : int { kPlasterHeld = 1, kPlasterLaid = 2, kStripUnrolling = 3 };
constexpr int kStrips = 4;
constexpr Vec2 kPlasterHintOnLeg{622.8f, 301.07f};
constexpr Vec2 kPlasterOnLeg{517.2f, 278.54f};
constexpr Vec2 kPlasterHome{171.6f, 274.03f};
constexpr Vec2 kParkedRaw{2000.f, 2000.f};
constexpr float kHintRest = 45.f, kHintNod = 55.f;
struct StripTap {
    bool turn;           // set a rotation and a start point first
    float rotation;
    Vec2 start;
    Vec2 to;             // where the plaster slides while the strip unrolls
    Vec2 hint;           // the hint's next place (strips 1 to 3)
    bool wince;
};
constexpr StripTap kStripTaps[kStrips + 1] = {
    {},
    {false, 0.f, {0, 0}, {235.2f, 316.39f}, {307.2f, 333.52f}, true},
    {true, 180.f, {391.2f, 380.39f}, {672.f, 377.69f}, {696.f, 405.63f}, false},
    {true, 0.f, {585.6f, 465.13f}, {254.4f, 488.56f}, {326.4f, 493.97f}, true},
    {true, 180.f, {397.2f, 565.18f}, {740.4f, 512.f}, {0, 0}, false},
};

// ---- magnifier
constexpr Vec2 kCloseUpOpen{0.f, 0.f};

void layBandage(Leg_View& v, int k);
void lastStrip(Leg_View& v);

}  // namespace

// ---- bandages ---------------------------------------------------------------------------------

void Leg_View::downBandages() {
    if (bandageState != kBandageFree) return;
    for (loopIndex = 1; loopIndex <= kBandages; ++loopIndex) {
        eng::Sprite* thumb = bandageThumb[loopIndex];
        if (!thumb->isVisible() || !touched(thumb)) continue;
        click();
        bandageState = kBandageHeld;
        touchLock = 1;
        bandageThumbIndex = loopIndex;
        bandageHint->setVisible(true);
        bandageTrayHint->setVisible(false);
        thumb->setVisible(false);
        bandageInHand->setVisible(true);
        bandageInHand->setPosition(at(kBandageInHandHome));
        return;
    }
}

void Leg_View::moveBandage(eng::Node* tip) {
    for (int k = 1; k <= kBandages; ++k) {
        if (laidBandage[1]->getOpacity() != markerFor(k - 1) || !meets(tip, laidBandage[k])) continue;
        layBandage(*this, k);
        // One bandage lays once: the marker now names the next place, which may touch the tip.
        return;
    }
}

// ---- plaster ----------------------------------------------------------------------------------

// Its drop target is its own hint hand, standing over the place.
void Leg_View::movePlaster(eng::Node* box) {
    if (!meets(box, plasterHint)) return;
    pop();
    plasterState = kPlasterLaid;
    plasterHint->stopAllActions();
    plasterHint->setRotation(kHintRest);
    plasterHint->runAction(eng::seq(eng::hide(), eng::delay(0.5f), eng::show()));
    plasterHint->setPosition(at(kPlasterHintOnLeg));
    plasterHint->runAction(eng::repeatForever(
        eng::seq(eng::rotateTo(0.2f, kHintNod), eng::rotateTo(0.2f, kHintRest))));
    plasterInHand->setPosition(at(kPlasterOnLeg));
    plasterInHand->runAction(
        eng::together(eng::jumpBy(0.5f, {0, 0}, 100.f, 1), eng::rotateBy(0.5f, 360.f)));
    openLockAfter(0.5f);
    praiseAfter(0.5f);
}

void Leg_View::downPlasterTap() {
    // After the fourth strip the state stays 3, so a fifth tap cannot come.
    if (plasterState != kPlasterLaid || plasterStripsCounter >= kStrips || !touched(plasterInHand))
        return;
    play("paper-rip-3.mp3");
    ++plasterStripsCounter;
    plasterState = kStripUnrolling;
    touchLock = 1;
    const int n = plasterStripsCounter;
    if (n < kStrips) later(0.5f, [this] { plasterState = kPlasterLaid; });
    plasterStrip[n]->setVisible(true);
    plasterStrip[n]->runAction(eng::scaleTo(0.5f, su));  // unrolls from its anchor

    const StripTap& tap = kStripTaps[n];
    if (tap.turn) {
        plasterInHand->setRotation(tap.rotation);
        plasterInHand->setPosition(at(tap.start));
    }
    if (n < kStrips) {
        plasterInHand->runAction(eng::moveTo(0.5f, at(tap.to)));
        plasterHint->setPosition(at(tap.hint));
        praiseAfter(0.5f);
        if (tap.wince) hurt(1, 0.1f);
    } else {
        plasterInHand->runAction(eng::seq(eng::moveTo(0.5f, at(tap.to)), eng::delay(0.5f),
                                          easedMove(0.5f, kPlasterHome), eng::hide()));
        plasterHint->stopAllActions();
        park(plasterHint, kParkedRaw);
        plasterHint->setVisible(false);
        lastStrip(*this);
    }
    plasterHint->runAction(eng::seq(eng::hide(), eng::delay(0.5f), eng::show()));
    openLockAfter(0.5f);
}

// ---- magnifier --------------------------------------------------------------------------------

void Leg_View::downMagnifier() {
    if (!magnifierHint->isVisible() || !touched(magnifierBox)) return;
    play("popup_open.mp3");
    magnifierHint->setVisible(false);
    touchLock = 1;
    closeUp->runAction(
        eng::together(easedMove(0.5f, kCloseUpOpen), eng::scaleTo(0.5f, su)));
    openLockAfter(0.5f);
    scheduleOnce(&Leg_View::Show_Object, 0.5f);
}

namespace {

void layBandage(Leg_View& v, int k) {
    Leg_View::pop();
    v.bandageState = kBandageLaid;
    v.rewardSpot = 8;
    v.bandageHint->stopAllActions();
    v.bandageHint->setVisible(false);
    v.laidBandage[1]->setOpacity(markerFor(k));
    v.bandageInHand->setPosition(v.laidBandage[k]->getPosition());
    v.bandageInHand->runAction(eng::seq(
        eng::together(eng::jumpBy(0.5f, {0, 0}, 100.f, 1), eng::rotateBy(0.5f, 720.f)),
        eng::scaleTo(0.2f, 1.1f * v.su), eng::scaleTo(0.2f, v.su), eng::hide()));
    v.laidBandage[k]->runAction(eng::seq(eng::delay(0.9f), eng::show()));
    if (k < kBandages) {
        v.bandageHint->setPosition(v.at(kBandageHintAfter[k]));
        v.bob(v.bandageHint);
        v.runAction(eng::seq(eng::delay(0.5f), eng::call([] { Leg_View::play("band_aid.mp3"); }),
                             eng::delay(0.5f),
                             eng::call([&v] { v.bandageState = kBandageFree; })));
        v.bandageTrayHint->runAction(eng::seq(eng::delay(1.0f), eng::show()));
        v.openLockAfter(1.0f);
        if (k == 2) v.hurt(2, 0.1f);
    } else {
        v.later(0.5f, [] { Leg_View::play("band_aid.mp3"); });
        v.runHandOver(Leg_View::HandOver::Bandages);
    }
    v.scheduleOnce(&Leg_View::Particle_Method, 0.9f);
    v.praiseAfter(1.1f);
}

// The fourth strip ends the main view: the tray leaves for good and the magnifier is offered.
void lastStrip(Leg_View& v) {
    v.rewardSpot = 6;
    v.runHandOver(Leg_View::HandOver::Plaster);  // the tray leaves for good
    v.praiseAfter(0.5f);
    v.scheduleOnce(&Leg_View::Particle_Method, 1.0f);
    v.hurt(3, 1.5f);
}

}  // namespace
