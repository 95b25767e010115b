// Level 1, steps 20 to 25: the scalpel opens the wound, the cotton rubs the blood away and
// the clamp holds the wound open. Steps 19 and 21 live only in the presenter.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

using V = Clinic_View;

// Places of this group (design units).
constexpr Vec2 kCutStart{199, 502};
constexpr Vec2 kCutEnd{286.8f, 344};
constexpr Vec2 kWoundPoint{147, 532};  // wound sprite and blood stain, as built
constexpr Vec2 kCottonHome{628, 253};
constexpr Vec2 kBoxBackPlace{638, 182};
constexpr Vec2 kBoxFrontPlace{638, 184};
constexpr Vec2 kLidPlace{636, 258.7f};
constexpr Vec2 kLidOnTable{410, 85};
constexpr float kBoxParkRight = 700.f;  // raw
constexpr Vec2 kClampFirstPart{207.6f, 522.82f};
constexpr Vec2 kClampClosed{285.6f, 554.37f};
constexpr Vec2 kClampedWound{183, 561};
constexpr float kClampedWoundRotation = 3.f;
constexpr Vec2 kCottonHandStart{700, 308};

// The cotton rub: each move event in contact adds this much while the gauge is below the
// limit; the step ends on the first event that finds the gauge above it.
constexpr double kCottonAmount = 0.4;
constexpr float kRubLimit = 99.f;
constexpr int kStainFadePerRub = 1;

constexpr int kOpaque = 255;

}  // namespace

// ---- step 20: the scalpel dropped on the ring cuts the wound open ------------------------------

void Clinic_View::moveScalpel() {
    if (!dragSlotTool("sculpal_use.png", firstHitBox)) return;
    finishStep(21);
    // The ring stops where it is: its angle stays, and so does its place.
    firstHitBox->stopAllActions();
    firstHitBox->setVisible(false);
    firstHitBox->setTexture("CloseSelected.png");
    toolSlot->runAction(eng::seq(
        eng::moveTo(0.2f, at(kCutStart)), eng::call([] { play("knife_sound_fish_3.mp3"); }),
        eng::moveTo(1.f, at(kCutEnd)), eng::moveTo(0.5f, at(kSlotHome)), eng::delay(1.f),
        eng::easeBackIn(eng::moveTo(1.f, at(kSlotHome.x, kSlotHome.y, kParkRight)))));
    patient->runAction(eng::seq(eng::delay(0.1f), eng::call([this] { patientReaction("scalpal"); }),
                                eng::delay(1.2f), eng::call([this] { patientReaction("normal"); })));
    runAction(eng::seq(eng::delay(1.2f), eng::call([this] {
                           bloodStain->setOpacity(kOpaque);
                           woundSprite->setOpacity(kOpaque);
                           toolSlot->setTexture("sculpal_thumb.png");
                       })));
    rewardBurstAfter(1.2f, "All_tool_final_pa.plist", kWoundPoint, Praise::VoiceFirst);
    presentAfter(3.8f);
}

// ---- step 22: a tap on the cotton lifts the lid off the box ------------------------------------

void Clinic_View::tapCottonBox(eng::Sprite*) {
    touchLock = 1;
    stepNo = 23;
    play("open_fuel_lid_2.mp3");
    stopHand();
    bottleFront->setPosition(at(kLidPlace));
    bottleFront->runAction(eng::seq(eng::moveTo(0.5f, at(642, 326)),
                                    eng::moveTo(0.5f, at(410, 326)),
                                    eng::moveTo(0.5f, at(kLidOnTable))));
    parkHand(kCottonHandStart);
    startDemoAfter(1.5f, cottonDemo());
    gaugeIn(true);
    openInputAfter(1.5f);
}

// ---- step 23: the cotton rubs the blood stain until the gauge is full ----------------------------

// The cotton is taken from anywhere on the box, not from its own picture.
void Clinic_View::pickUpCotton(eng::Sprite*) {
    stopHand();
    play("tools_picked.mp3");
    grabFlag = 1;
}

void Clinic_View::moveCotton() {
    toolSlot->setPosition(touchPoint);
    if (toolSlot->getBoundingBox().intersectsRect(bloodStain->getBoundingBox()) &&
        gaugeValue() < kRubLimit) {
        if (loopSound == 0) {
            loopSound = 1;
            play("cream.mp3", true);
        }
        addToGauge(kCottonAmount);
        bloodStain->setOpacity(bloodStain->getOpacity() - kStainFadePerRub);
    }
    if (!(gaugeValue() > kRubLimit)) return;

    stopAllSounds();
    touchLock = 1;
    stepNo = 24;
    loopSound = 0;
    grabFlag = 0;
    bloodStain->setOpacity(0);
    gaugeStarBurst();
    toolSlot->runAction(eng::seq(
        eng::moveTo(0.5f, at(kCottonHome)), eng::delay(0.5f),
        eng::easeBackIn(eng::moveTo(0.5f, at(kCottonHome.x, kCottonHome.y, kBoxParkRight))),
        eng::moveTo(0.1f, at(kSlotHome.x, kSlotHome.y, kBoxParkRight))));
    const struct {
        eng::Sprite* node;
        Vec2 place;
    } boxParts[] = {{boxBack, kBoxBackPlace}, {bottleBack, kBoxFrontPlace}, {bottleFront, kLidOnTable}};
    for (const auto& p : boxParts)
        p.node->runAction(eng::seq(
            eng::delay(1.f),
            eng::easeBackIn(eng::moveTo(0.5f, at(p.place.x, p.place.y, kBoxParkRight)))));
    gaugeBack->runAction(eng::seq(
        eng::delay(1.f),
        eng::easeBackIn(eng::moveTo(0.8f, at(kGaugeBackHome.x, kGaugeBackHome.y, 0, -kGaugeAway)))));
    gaugeBar->runAction(eng::seq(
        eng::delay(1.f),
        eng::easeBackIn(eng::moveTo(0.8f, at(kGaugeBarHome.x, kGaugeBarHome.y, 0, -kGaugeAway))),
        eng::call([this] { setGauge(0.f); })));
    rewardBurstAfter(0.f, "color_star_particle_Quellaborn.plist", kWoundPoint, Praise::VoiceFirst);
    presentAfter(1.6f);
}

// ---- step 24: the clamp's first part on the wound ---------------------------------------------

void Clinic_View::moveClamp() {
    if (!dragSlotTool(nullptr, firstHitBox)) return;
    play("button_touch_Wood.mp3");
    toolSlot->setTexture("clamp_use_part_1.png");
    toolSlot->setPosition(at(kClampFirstPart));
    finishStep(25);
    bottleBack->setVisible(true);  // the second part, placed by the presenter
    tapDemoAfter({290, 480}, 0.3f);
    openInputAfter(0.2f);
}

// ---- step 25: the second part closes the clamp ------------------------------------------------

void Clinic_View::tapClampPart(eng::Sprite*) {
    touchLock = 1;
    stepNo = 26;
    stopHand();
    play("button_touch.mp3");
    runAction(eng::seq(eng::delay(0.3f), eng::call([this] {
                           play("knife_select_02.mp3");
                           woundSprite->setTexture("clamp_injury.png");
                           woundSprite->setRotation(kClampedWoundRotation);
                           woundSprite->setPosition(at(kClampedWound));
                       })));
    bottleBack->runAction(eng::moveTo(0.5f, at(kClampClosed)));
    tapDemoAfter({250, 600}, 0.3f);  // on the wound, the target of step 26
    openInputAfter(0.7f);
}
