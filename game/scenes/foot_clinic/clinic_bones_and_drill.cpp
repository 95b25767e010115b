// Level 1, steps 26 to 28: a tap on the clamped wound brings the x-ray view of the two toe
// bones; the drill is dragged onto the bones twice and each time works three holes by itself.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

constexpr Vec2 kDrillHome{590, 91};
constexpr Vec2 kHandleBesideDrill{-9.2f, -9.87f};  // raw offset of the handle's pivot
constexpr Vec2 kDrillHintStart{693, 138};
constexpr Vec2 kFirstDrillHintEnd{360, 797};
constexpr Vec2 kSecondDrillHintEnd{260, 790};

// ---- step 26: the x-ray view slides in ------------------------------------------------------
constexpr float kXraySlideSeconds = 0.5f;
constexpr float kDrillInAfter = 0.5f;
constexpr float kDrillInSeconds = 1.0f;
constexpr float kCryAfter = 0.1f;
constexpr float kWoundCueAfter = 0.5f;
constexpr float kWoundHintAfter = 1.6f;
constexpr float kWoundInputAfter = 1.7f;

// ---- steps 27 and 28: one bone drilled, three holes -------------------------------------------
constexpr int kHolesPerBone = 3;
constexpr float kDrillFrameSeconds = 0.15f;
constexpr float kToFirstHoleSeconds = 0.2f;
constexpr float kToNextHoleSeconds = 0.3f;
constexpr float kDrillingSeconds = 1.5f;
constexpr float kHandleSpinAfter = 0.2f;
constexpr float kHandleTurnSeconds = 0.8f;
constexpr float kHoleGrowSeconds = 1.5f;
constexpr float kHoleGrowAfter[kHolesPerBone] = {0.2f, 2.0f, 3.8f};
constexpr float kDrillDoneAt = 5.4f;
constexpr Vec2 kHandleAway{2000, 2000};

struct Drilling {
    int step, nextStep;
    Vec2 drillPoints[kHolesPerBone];
    int firstHole;           // index of the first hole grown
    float wayHomeSeconds;
    const char* burstFile;
    int burstHole;           // index of the hole the burst stands on
    // Hand-over: a hint and input (first bone), or the presenter (second bone).
    float hintAfter;         // < 0: none
    float inputAfter;        // < 0: none
    float presenterAfter;    // < 0: none
};

// clang-format off
const Drilling kDrillings[] = {
    {27, 28, {{454.8f, 827.49f}, {453.6f, 768.9f}, {451.2f, 705.8f}}, 0, 0.3f,
     "successParticles.plist", 1, 6.0f, 5.8f, -1.f},
    {28, 29, {{363.6f, 817.58f}, {366.f, 759.f}, {362.4f, 694.08f}}, 3, 0.5f,
     "All_tool_final_pa.plist", 4, -1.f, -1.f, 6.5f},
};
// clang-format on

const Drilling* drillingOf(int step) {
    for (const Drilling& d : kDrillings)
        if (d.step == step) return &d;
    return nullptr;
}

}  // namespace

// ---- step 26 ----------------------------------------------------------------------------------

void Clinic_View::tapWound(eng::Sprite*) {
    play("button_touch.mp3");
    stopHand();
    stepNo = 27;
    touchLock = 1;

    patient->runAction(
        eng::seq(eng::delay(kCryAfter), eng::call([this] { patientReaction("cry"); })));

    const struct {
        eng::Sprite* node;
        Vec2 place;
    } view[] = {{bigXray, {268.8f, 486.76f}},
                {bone, {152.4f, 489.46f}},
                {indexToeBone, {188.4f, 626.48f}},
                {bigToeBone, {267.6f, 599.44f}}};
    for (const auto& part : view) part.node->runAction(eng::moveTo(kXraySlideSeconds, at(part.place)));

    drill->runAction(eng::seq(eng::delay(kDrillInAfter),
                              eng::easeBackOut(eng::moveTo(kDrillInSeconds, at(kDrillHome)))));
    runAction(eng::seq(eng::delay(kWoundCueAfter), eng::call([] { play("close_popup.mp3"); })));
    dragDemoAfter(kDrillHintStart, kFirstDrillHintEnd, kWoundHintAfter);
    openInputAfter(kWoundInputAfter);
}

// ---- steps 27 and 28 --------------------------------------------------------------------------

void Clinic_View::pickUpDrill(eng::Sprite*) {
    stopHand();
    play("tools_picked.mp3");
    grabFlag = 1;
}

// Both drillings start on contact with hole 1, the first hole of the big toe bone: in step 27
// it is still scaled to nothing (a zero-size box meets what covers its point); in step 28
// the drill then works the index toe bone all the same.
void Clinic_View::moveDrill() {
    const Drilling* d = drillingOf(stepNo);
    if (!d) return;
    drill->setPosition(touchPoint);
    if (!drill->getBoundingBox().intersectsRect(holes[0]->getBoundingBox())) return;

    grabFlag = 0;
    touchLock = 1;
    stepNo = d->nextStep;

    drill->runAction(eng::repeatForever(
        eng::animate({"drill_ani_1.png", "drill_ani_2.png"}, kDrillFrameSeconds)));

    // The drill stands over each hole with the noise on; the handle follows it.
    std::vector<eng::ActionPtr> drilling;
    std::vector<eng::ActionPtr> handle;
    for (int i = 0; i < kHolesPerBone; ++i) {
        const Vec2 p = d->drillPoints[i];
        const float travel = i == 0 ? kToFirstHoleSeconds : kToNextHoleSeconds;
        drilling.push_back(eng::moveTo(travel, at(p)));
        drilling.push_back(eng::call([] { play("drill.mp3", true); }));
        drilling.push_back(eng::delay(kDrillingSeconds));
        drilling.push_back(eng::call([] { stopAllSounds(); }));
        if (i > 0) handle.push_back(eng::delay(kDrillingSeconds));
        handle.push_back(
            eng::moveTo(travel, at(p.x, p.y, kHandleBesideDrill.x, kHandleBesideDrill.y)));
    }
    drilling.push_back(eng::call([this] {
        drill->stopAllActions();
        drillHandle->stopAllActions();
    }));
    drill->runAction(eng::sequence(std::move(drilling)));
    runAction(eng::seq(eng::delay(kHandleSpinAfter), eng::call([this] {
                           drillHandle->runAction(
                               eng::repeatForever(eng::rotateBy(kHandleTurnSeconds, 360.f)));
                       })));
    drillHandle->runAction(eng::sequence(std::move(handle)));

    for (int i = 0; i < kHolesPerBone; ++i)
        holes[d->firstHole + i]->runAction(
            eng::seq(eng::delay(kHoleGrowAfter[i]), eng::scaleTo(kHoleGrowSeconds, su)));

    const float wayHome = d->wayHomeSeconds;
    runAction(eng::seq(eng::delay(kDrillDoneAt), eng::call([this, wayHome] {
                           drill->setTexture("drill_thumb.png");
                           drill->runAction(eng::moveTo(wayHome, at(kDrillHome)));
                           drillHandle->runAction(eng::moveTo(0.f, at(kHandleAway)));
                       })));
    rewardBurstAfter(kDrillDoneAt, d->burstFile, kHolePoints[d->burstHole], Praise::VoiceFirst);

    if (d->hintAfter >= 0.f) dragDemoAfter(kDrillHintStart, kSecondDrillHintEnd, d->hintAfter);
    if (d->inputAfter >= 0.f) openInputAfter(d->inputAfter);
    if (d->presenterAfter >= 0.f) presentAfter(d->presenterAfter);
}
