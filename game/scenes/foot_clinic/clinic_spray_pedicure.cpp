// Level 1, steps 10 and 11: spray the injury, then run the pedicure spinner over the two
// cracks. Both fill the gauge a fixed amount per move event in contact (not per distance).
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

constexpr float kGaugeFull = 99.f;
constexpr float kGaugeAwayDelay = 1.5f, kGaugeAwaySeconds = 1.0f;
constexpr float kSlotLeaveSeconds = 1.0f;
constexpr float kNextPresenterAt = 2.6f;

// Spray: the cloud hangs beside the can; its box is what touches the injury.
constexpr Vec2 kCloudBesideCanRaw{-138, 11};
constexpr int kCloudZ = 2, kCanZ = 3, kCanRestZ = 2;
constexpr double kSprayShare = 0.45;
constexpr int kSprayFade = 1;
constexpr float kSprayFrameSeconds = 0.15f;
constexpr Vec2 kSprayRewardPoint{233, 480};

// Pedicure: each crack carries its state on a hit box's opacity.
constexpr double kPedicureShare = 0.4;
constexpr int kCrackFade = 2;
constexpr int kCrackRubbedDown = 1;  // at or below this a crack takes no more rubbing
constexpr int kMarkerUntouched = 254, kMarkerRubbing = 255, kMarkerRewarded = 253;
constexpr float kSpinFrameSeconds = 0.1f;
constexpr float kCrackBurstSeconds = 0.2f;

}  // namespace

// ---- step 10: spray ---------------------------------------------------------------------------

void Clinic_View::moveSpray() {
    toolSlot->setPosition(touchPoint);
    sprayCloud->setPosition(touchPoint.x + kCloudBesideCanRaw.x, touchPoint.y + kCloudBesideCanRaw.y);
    toolSlot->setTexture("spray_use.png");
    sprayCloud->setLocalZOrder(kCloudZ);
    toolSlot->setLocalZOrder(kCanZ);

    if (sprayCloud->getBoundingBox().intersectsRect(sprayInjury->getBoundingBox()) &&
        gaugeValue() <= kGaugeFull) {
        sprayCloud->setVisible(true);
        if (loopSound == 0) {
            loopSound = 1;
            play("spray.mp3", true);
            sprayCloud->runAction(eng::repeatForever(
                eng::animate({"spray_ani_1.png", "spray_ani_2.png"}, kSprayFrameSeconds)));
        }
        addToGauge(kSprayShare);
        sprayInjury->setOpacity(sprayInjury->getOpacity() - kSprayFade);
    }
    // Also without contact: a drag already past the mark completes on its next move.
    if (gaugeValue() >= kGaugeFull) completeSpray();
}

void Clinic_View::completeSpray() {
    stopAllSounds();
    sprayCloud->stopAllActions();
    sprayCloud->setVisible(false);
    stepNo = 11;
    loopSound = 0;
    grabFlag = 0;
    touchLock = 1;
    toolSlot->setTexture("spray_thumb.png");
    toolSlot->setLocalZOrder(kCanRestZ);
    sprayInjury->setOpacity(0);

    gaugeStarBurst();
    rewardBurstAfter(0.f, "All_tool_final_pa.plist", kSprayRewardPoint);
    toolSlot->runAction(eng::seq(
        eng::moveTo(0.5f, at(kSlotHome)), eng::delay(1.0f),
        eng::easeBackIn(eng::moveTo(kSlotLeaveSeconds, at(kSlotHome.x, kSlotHome.y, kParkRight)))));
    gaugeAway(kGaugeAwayDelay, kGaugeAwaySeconds);
    presentAfter(kNextPresenterAt);
}

// ---- step 11: pedicure ------------------------------------------------------------------------

void Clinic_View::movePedicure() {
    toolSlot->setPosition(touchPoint);
    if (loopSound == 0) {
        loopSound = 1;
        play("Trimmer.mp3", true);
        toolSlot->runAction(eng::repeatForever(
            eng::animate({"pedi_spin_ani_1.png", "pedi_spin_ani_2.png"}, kSpinFrameSeconds)));
    }
    rubCrack(lowerCrack, firstHitBox);
    rubCrack(upperCrack, secondHitBox);
    if (gaugeValue() >= kGaugeFull) completePedicure();
}

// One crack on one move event: rubbed while in contact, else rewarded once when it was rubbed
// down in this step.
void Clinic_View::rubCrack(eng::Sprite* crack, eng::Sprite* marker) {
    if (toolSlot->getBoundingBox().intersectsRect(crack->getBoundingBox()) &&
        gaugeValue() <= kGaugeFull && crack->getOpacity() > kCrackRubbedDown) {
        if (marker->getOpacity() == kMarkerUntouched) marker->setOpacity(kMarkerRubbing);
        addToGauge(kPedicureShare);
        crack->setOpacity(crack->getOpacity() - kCrackFade);
        return;
    }
    if (marker->getOpacity() == kMarkerRubbing && crack->getOpacity() <= kCrackRubbedDown) {
        marker->setOpacity(kMarkerRewarded);
        eng::Particles* burst = addParticles("Monster_Particle.plist", {0, 0}, kCrackBurstSeconds);
        burst->setPosition(crack->getPosition());
        play("particle.mp3");
    }
}

void Clinic_View::completePedicure() {
    stopAllSounds();
    touchLock = 1;
    loopSound = 0;
    grabFlag = 0;
    stepNo = 12;
    toolSlot->stopAllActions();
    toolSlot->setTexture("pedi_spin_thumb.png");
    lowerCrack->setOpacity(0);
    upperCrack->setOpacity(0);
    firstHitBox->setOpacity(kMarkerRubbing);
    secondHitBox->setOpacity(kMarkerRubbing);

    gaugeStarBurst();
    rewardBurstAfter(0.f, "Dressup_Back_5.plist", kScreenCentre);
    toolSlot->runAction(eng::seq(
        eng::moveTo(0.5f, at(kSlotHome)), eng::delay(1.0f),
        eng::easeBackIn(eng::moveTo(kSlotLeaveSeconds, at(kSlotHome.x, kSlotHome.y, kParkRight)))));
    gaugeAway(kGaugeAwayDelay, kGaugeAwaySeconds);
    presentAfter(kNextPresenterAt);
}
