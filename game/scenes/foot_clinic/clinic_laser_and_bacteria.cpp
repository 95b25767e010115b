// Level 1, steps 5 and 6: the laser is placed over the foot, then the bacteria game: eight
// bacteria wander, the player slides the laser gun along the bottom and it fires while held.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

// Step 5: the laser hangs from the finger; above this height it stops following.
constexpr float kLaserHighestY = 505.f;
constexpr Vec2 kLaserAnchor{0.5f, 0.8f};
constexpr Vec2 kLaserPlace{267, 492};
constexpr float kFadeInSeconds = 0.8f;
constexpr Vec2 kGunHintStart{460, 70};
constexpr Vec2 kGunHintRight{700, 84};
constexpr Vec2 kGunHintLeft{91, 84};
constexpr float kGunHintDelay = 0.8f;
constexpr float kWanderStartsAfter = 0.4f;
constexpr float kHitTestsStartAfter = 0.8f;
constexpr float kGunInputAfter = 0.9f;

// The game.
constexpr float kWanderEvery = 1.0f;
constexpr float kWanderMoveSeconds = 1.0f;
constexpr int kWanderMinX = 20, kWanderMaxX = 690;  // wider than the build's ranges
constexpr int kWanderMinY = 250, kWanderMaxY = 950;
constexpr double kFrameOffsetX = 45, kFrameOffsetY = 18;
constexpr double kBarOffsetX = 17.2, kBarOffsetY = 18.31;
constexpr float kFirstShotAfter = 0.1f;
constexpr float kShotEvery = 0.25f;
constexpr float kGunY = 70.f;  // raw: the gun slides along the bottom only
constexpr float kBulletRise = 1024.f;
constexpr float kBulletAboveGun = 60.f;
constexpr float kBulletFlightSeconds = 2.0f;
constexpr int kBulletZ = 2;
constexpr float kHitTestEvery = 0.1f;
constexpr float kDeathSeconds = 0.4f;
constexpr float kWiggleSeconds = 0.1f;
constexpr float kWiggleDegrees = 8.f;

// Game end.
constexpr float kDarkFadeDelay = 1.0f, kDarkFadeSeconds = 0.9f;
constexpr float kLaserLeavesAfter = 2.0f;
constexpr float kGameRewardAt = 2.0f;
constexpr float kSewingPresenterAt = 4.5f;

}  // namespace

// One pair of bacteria per hit-test timer: damage per hit, the bar a hit needs, and when the
// bar counts as dead. The yellow pair loses 33.33 a hit, so its third hit leaves about 0.01.
struct Clinic_View::BacteriaPair {
    enum class Death { AtZero, BelowOne };
    int first;  // index of the pair's first bacterium (the second follows it)
    double damage;
    float hitNeedsAbove;
    Death death;
};

namespace {

using Pair = Clinic_View::BacteriaPair;
constexpr Pair kGreenPair{0, 20.0, 0.f, Pair::Death::AtZero};
constexpr Pair kJambliPair{2, 25.0, 0.f, Pair::Death::AtZero};
constexpr Pair kYellowPair{4, 33.33, 1.f, Pair::Death::BelowOne};
constexpr Pair kBluePair{6, 50.0, 0.f, Pair::Death::AtZero};

bool isDead(const Pair& pair, float bar) {
    return pair.death == Pair::Death::AtZero ? bar == 0.f : bar < 1.f;
}

}  // namespace

// ---- step 5: laser ------------------------------------------------------------------------

void Clinic_View::moveLaser() {
    // The second hit box probes the finger's height first.
    secondHitBox->setPosition(touchPoint);
    if (secondHitBox->getPositionY() > kLaserHighestY) return;
    toolSlot->setPosition(touchPoint);
    toolSlot->setTexture("laser_use.png");
    toolSlot->setAnchorPoint(kLaserAnchor);
    if (!toolSlot->getBoundingBox().intersectsRect(firstHitBox->getBoundingBox())) return;

    finishStep(6);
    // The slot keeps the laser's picture and anchor through the game and the next step.
    toolSlot->setPosition(at(kLaserPlace));

    blackBackdrop->runAction(eng::fadeIn(kFadeInSeconds));
    laserGun->runAction(eng::fadeIn(kFadeInSeconds));
    for (int i = 0; i < kBacteria; ++i) {
        bacteria[i]->runAction(eng::fadeIn(kFadeInSeconds));
        bacteriaBar[i]->runAction(eng::fadeIn(kFadeInSeconds));
        bacteriaFrame[i]->runAction(eng::fadeIn(kFadeInSeconds));
    }

    parkHand(kGunHintStart);
    startDemoAfter(kGunHintDelay, Demo{{HintStep::Show, 0, {}},
                                       {HintStep::Move, 1.0f, kGunHintRight},
                                       {HintStep::Move, 1.0f, kGunHintLeft}});

    scheduleOnce(&Clinic_View::bactaria_position, kWanderStartsAfter);
    scheduleOnce(&Clinic_View::blue_intersect, kHitTestsStartAfter);
    scheduleOnce(&Clinic_View::green_intersect, kHitTestsStartAfter);
    scheduleOnce(&Clinic_View::yellow_intersect, kHitTestsStartAfter);
    scheduleOnce(&Clinic_View::jambli_intersect, kHitTestsStartAfter);
    openInputAfter(kGunInputAfter);
}

// ---- step 6: the gun ----------------------------------------------------------------------

void Clinic_View::pickUpGun(eng::Sprite*) {
    stopHand();
    grabFlag = 1;
    scheduleOnce(&Clinic_View::gun_bullet, kFirstShotAfter);
    play("tools_picked.mp3");
}

void Clinic_View::moveGun() { laserGun->setPosition(touchPoint.x, kGunY); }

// Sixteen draws a second, x then y for each bacterium in turn; the dead ones move too.
void Clinic_View::bactaria_position(float) {
    auto& rnd = eng::SharedRandom::get();
    for (int i = 0; i < kBacteria; ++i) {
        const int x = rnd.rangeInclusive(kWanderMinX, kWanderMaxX);
        const int y = rnd.rangeInclusive(kWanderMinY, kWanderMaxY);
        const Vec2 p = at(float(x), float(y));
        bacteria[i]->runAction(eng::moveTo(kWanderMoveSeconds, p));
        bacteriaFrame[i]->runAction(eng::moveTo(
            kWanderMoveSeconds, {float(p.x + kFrameOffsetX), float(p.y + kFrameOffsetY)}));
        bacteriaBar[i]->runAction(eng::moveTo(
            kWanderMoveSeconds, {float(p.x + kBarOffsetX), float(p.y + kBarOffsetY)}));
    }
    scheduleOnce(&Clinic_View::bactaria_position, kWanderEvery);
}

// The oldest bullet still expected goes: at the end of any flight and at every death. A tag
// no longer on the layer removes nothing.
void Clinic_View::removeOldestBullet() {
    removeChildByTag(oldestBulletTag, true);
    ++oldestBulletTag;
}

bool Clinic_View::anyBacteriumAlive() const {
    for (const eng::ProgressBar* bar : bacteriaBar)
        if (bar->getPercentage() != 0.f) return true;
    return false;
}

void Clinic_View::gun_bullet(float) {
    ++newestBulletTag;
    auto* bullet = eng::Sprite::create("laser.png");
    const Vec2 gun = laserGun->getPosition();
    const Vec2 from{gun.x * sx, gun.y * sy + kBulletAboveGun};
    bullet->setPosition(from);
    bullet->setScale(sx, sy);
    bullet->setTag(newestBulletTag);
    addChild(bullet, kBulletZ);
    // Removed with clean-up by an earlier death, the bullet never runs this call-back.
    bullet->runAction(
        eng::seq(eng::moveTo(kBulletFlightSeconds, {from.x * sx, from.y * sy + kBulletRise}),
                 eng::call([this] { removeOldestBullet(); })));

    // Tested after the shot, so one more bullet leaves the gun after the last death.
    if (anyBacteriumAlive()) {
        scheduleOnce(&Clinic_View::gun_bullet, kShotEvery);
        return;
    }
    endBacteriaGame();
}

// Only reached from the gun's timer, so only while the gun is held. The grab flag stays set
// until the sewing tap clears it.
void Clinic_View::endBacteriaGame() {
    stopHand();
    unschedule(&Clinic_View::gun_bullet);
    unschedule(&Clinic_View::bactaria_position);
    stepNo = 7;
    touchLock = 1;

    for (eng::Sprite* dark : {blackBackdrop, laserGun})
        dark->runAction(eng::seq(eng::delay(kDarkFadeDelay), eng::fadeOut(kDarkFadeSeconds)));
    toolSlot->runAction(eng::seq(
        eng::delay(kLaserLeavesAfter), eng::moveTo(0.5f, at(kSlotHome)), eng::delay(1.0f),
        eng::easeBackIn(eng::moveTo(1.0f, at(kSlotHome.x, kSlotHome.y, kParkRight)))));
    runAction(eng::seq(eng::delay(kGameRewardAt), eng::call([this] {
                           rewardBurst("Dressup_Back_5.plist", kScreenCentre);
                           toolSlot->setTexture("laser_thumb.png");
                       })));
    presentAfter(kSewingPresenterAt);
}

// One run of a pair's hit test: at most one hit, then the deaths, then re-armed while the
// pair lives.
void Clinic_View::pairIntersect(const BacteriaPair& pair, void (Clinic_View::*self)(float)) {
    eng::Skeleton* const bugs[2] = {bacteria[pair.first], bacteria[pair.first + 1]};
    eng::ProgressBar* const bars[2] = {bacteriaBar[pair.first], bacteriaBar[pair.first + 1]};
    eng::Sprite* const frames[2] = {bacteriaFrame[pair.first], bacteriaFrame[pair.first + 1]};

    bool hit = false;
    for (int tag = oldestBulletTag; tag <= newestBulletTag && !hit; ++tag) {
        eng::Node* bullet = getChildByTag(tag);
        // Tags whose bullet has already gone (removed early by a death) are skipped.
        if (!bullet || !bullet->isVisible()) continue;
        const eng::Rect box = bullet->getBoundingBox();
        for (int k = 0; k < 2 && !hit; ++k) {
            if (!box.intersectsRect(bugs[k]->getBoundingBox())) continue;
            if (!(bars[k]->getPercentage() > pair.hitNeedsAbove)) continue;
            bars[k]->setPercentage(
                static_cast<float>(static_cast<double>(bars[k]->getPercentage()) - pair.damage));
            bullet->setVisible(false);
            hit = true;
        }
    }

    for (int k = 0; k < 2; ++k) {
        eng::ProgressBar* bar = bars[k];
        if (!isDead(pair, bar->getPercentage())) continue;
        if (bar->getScaleX() != 1.f || bar->getScaleY() != 1.f) continue;  // died before
        if (pair.death == Pair::Death::BelowOne) bar->setPercentage(0.f);
        bar->setScale(0.f);
        bugs[k]->stopAllActions();
        frames[k]->stopAllActions();
        play("germs_out_4.mp3");
        frames[k]->runAction(eng::easeBackIn(eng::scaleTo(kDeathSeconds, 0.f)));
        bugs[k]->runAction(eng::easeBackIn(eng::scaleTo(kDeathSeconds, 0.f)));
        bugs[k]->runAction(eng::seq(eng::rotateTo(kWiggleSeconds, kWiggleDegrees),
                                    eng::rotateTo(kWiggleSeconds, -kWiggleDegrees),
                                    eng::rotateTo(kWiggleSeconds, kWiggleDegrees),
                                    eng::rotateTo(kWiggleSeconds, -kWiggleDegrees)));
        removeOldestBullet();
    }

    if (bars[0]->getPercentage() != 0.f || bars[1]->getPercentage() != 0.f)
        scheduleOnce(self, kHitTestEvery);
    else
        unschedule(self);
}

void Clinic_View::green_intersect(float) { pairIntersect(kGreenPair, &Clinic_View::green_intersect); }
void Clinic_View::jambli_intersect(float) { pairIntersect(kJambliPair, &Clinic_View::jambli_intersect); }
void Clinic_View::yellow_intersect(float) { pairIntersect(kYellowPair, &Clinic_View::yellow_intersect); }
void Clinic_View::blue_intersect(float) { pairIntersect(kBluePair, &Clinic_View::blue_intersect); }
