// Level 1, steps 12 to 18: the x-ray machine and its button, then the injection: the syringe
// draws medicine from the bottle, is dropped on the turning ring and tapped twice.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

using V = Clinic_View;

// How input comes back after a success: the touch lock cleared, or the next tool presented.
enum class Opening { GetTouch, Presenter };

// What every success of these steps shares: its sound, the step it leads to and the timer
// that reopens input.
struct StepRow {
    int step;
    const char* sound;  // null: none at the moment of success
    int next;
    Opening opening;
    float after;
};

// clang-format off
const StepRow kSteps[] = {
    {12, "button_touch.mp3",   13, Opening::GetTouch,  1.2f},
    {13, "machine_button.mp3", 14, Opening::Presenter, 1.6f},
    {14, "button_touch.mp3",   15, Opening::GetTouch,  1.1f},
    {15, "button_touch.mp3",   16, Opening::Presenter, 1.5f},
    {16, "button_touch.mp3",   17, Opening::GetTouch,  0.4f},
    {17, "button_touch.mp3",   18, Opening::GetTouch,  0.2f},
    {18, "ouch.mp3",           19, Opening::Presenter, 3.0f},
};
// clang-format on

const StepRow& rowOf(int step) {
    for (const StepRow& r : kSteps)
        if (r.step == step) return r;
    return kSteps[0];  // not reached: every caller names one of the rows
}

// Places of this group (design units).
constexpr Vec2 kXrayMachinePlace{387.6f, 379.5f};
constexpr Vec2 kMachineButtonPlace{604, 255};
constexpr Vec2 kXrayImagePlace{388.8f, 379.5f};
constexpr float kXrayParkRight = 800.f;  // raw
constexpr Vec2 kBottlePlace{610, 168};
constexpr Vec2 kSyringeInBottle{613, 457};
constexpr Vec2 kNeedleInBottle{613, 404.73f};
constexpr Vec2 kSyringeHome{600, 145};  // step 16's own slot home
constexpr Vec2 kSyringeAtFoot{283, 557};
constexpr Vec2 kRingPoint{130, 590};  // the first hit box in step 16

constexpr int kInFrontOfSyringe = 3;
constexpr float kPatientReactAfter = 0.1f;
constexpr float kPatientReactFor = 1.5f;

}  // namespace

// ---- shared by the successes of this group -----------------------------------------------------

namespace {

// The tap steps' common start: sound, hint hand stopped and hidden, step number, touch lock.
void tapSuccess(V& v, const StepRow& r) {
    if (r.sound) V::play(r.sound);
    v.stopHand();
    v.stepNo = r.next;
    v.touchLock = 1;
}

void reopen(V& v, const StepRow& r) {
    if (r.opening == Opening::GetTouch)
        v.openInputAfter(r.after);
    else
        v.presentAfter(r.after);
}

// The syringe in the foot: the patient flinches, then calms down.
void injectionReaction(V& v) {
    v.patient->runAction(eng::seq(eng::delay(kPatientReactAfter),
                                  eng::call([&v] { v.patientReaction("injection"); }),
                                  eng::delay(kPatientReactFor),
                                  eng::call([&v] { v.patientReaction("normal"); })));
}

void playLater(V& v, float seconds, const char* file) {
    v.runAction(eng::seq(eng::delay(seconds), eng::call([file] { V::play(file); })));
}

}  // namespace

// ---- step 12: the x-ray thumbnail brings the machine in -------------------------------------

void Clinic_View::tapXrayThumb(eng::Sprite*) {
    const StepRow& r = rowOf(12);
    tapSuccess(*this, r);
    toolSlot->runAction(eng::easeBackIn(eng::moveTo(0.5f, at(kSlotHome.x, kSlotHome.y, kParkRight))));
    xrayMachine->runAction(eng::seq(eng::delay(0.7f), eng::moveTo(0.5f, at(kXrayMachinePlace))));
    machineButton->runAction(
        eng::seq(eng::delay(0.7f), eng::moveTo(0.5f, at(kMachineButtonPlace))));
    playLater(*this, 0.7f, "close_popup.mp3");
    tapDemoAfter({693, 290}, 1.3f);
    reopen(*this, r);
}

// ---- step 13: the machine button takes the picture; everything slides out --------------------

void Clinic_View::tapMachineButton(eng::Sprite*) {
    const StepRow& r = rowOf(13);
    tapSuccess(*this, r);
    xrayImage->runAction(
        eng::seq(eng::delay(0.1f), eng::call([] { play("camera.mp3"); }), eng::show()));
    const struct {
        eng::Sprite* node;
        Vec2 place;
    } leaving[] = {{xrayMachine, kXrayMachinePlace},
                   {machineButton, kMachineButtonPlace},
                   {xrayImage, kXrayImagePlace}};
    for (const auto& l : leaving)
        l.node->runAction(eng::seq(
            eng::delay(1.f), eng::moveTo(0.5f, at(l.place.x, l.place.y, kXrayParkRight))));
    reopen(*this, r);
}

// ---- step 14: the injection thumbnail becomes the syringe above the bottle --------------------

void Clinic_View::tapInjectionThumb(eng::Sprite*) {
    const StepRow& r = rowOf(14);
    tapSuccess(*this, r);
    toolSlot->setTexture("injection_ani_1.png");
    toolSlot->runAction(eng::moveTo(0.5f, at(kSyringeInBottle)));
    for (eng::Sprite* half : {bottleFront, bottleBack})
        half->runAction(
            eng::seq(eng::delay(0.5f), eng::easeBackOut(eng::moveTo(0.5f, at(kBottlePlace)))));
    playLater(*this, 0.5f, "close_popup.mp3");
    tapDemoAfter({693, 465}, 0.6f);
    reopen(*this, r);
}

// ---- step 15: the needle goes into the bottle and draws the medicine -------------------------

void Clinic_View::tapSyringeInBottle(eng::Sprite*) {
    const StepRow& r = rowOf(15);
    bottleFront->setLocalZOrder(kInFrontOfSyringe);
    toolSlot->setTexture("injection_ani_1.png");
    tapSuccess(*this, r);
    // The preload list names "injection_levels11.mp3"; this is the file the step plays.
    playLater(*this, 0.5f, "injection_levels.mp3");
    toolSlot->runAction(eng::moveTo(0.5f, at(kNeedleInBottle)));
    toolSlot->runAction(eng::seq(
        eng::delay(0.8f), eng::animate({"injection_ani_2.png", "injection_ani_3.png"}, 0.3f)));
    bottleBack->runAction(eng::seq(
        eng::delay(0.8f), eng::animate({"back_bottle_ani_2.png", "back_bottle_ani_3.png"}, 0.3f)));
    reopen(*this, r);
}

// ---- step 16: the syringe dropped on the ring --------------------------------------------------

void Clinic_View::moveSyringe() {
    if (!dragSlotTool(nullptr, firstHitBox)) return;
    const StepRow& r = rowOf(16);
    finishStep(r.next);
    // The ring stops where it is: its angle stays, and so does its place.
    firstHitBox->stopAllActions();
    firstHitBox->setVisible(false);
    firstHitBox->setTexture("CloseSelected.png");
    play(r.sound);
    toolSlot->runAction(eng::moveTo(0.3f, at(kSyringeAtFoot)));
    tapDemoAfter({345, 611}, 0.4f);
    reopen(*this, r);
}

// ---- steps 17 and 18: two taps on the syringe at the foot ---------------------------------------

void Clinic_View::tapSyringeFirst(eng::Sprite*) {
    const StepRow& r = rowOf(17);
    tapSuccess(*this, r);
    toolSlot->setTexture("injection_use_2.png");
    injectionReaction(*this);
    tapDemoAfter({345, 611}, 0.2f);
    reopen(*this, r);
}

void Clinic_View::tapSyringeSecond(eng::Sprite*) {
    const StepRow& r = rowOf(18);
    toolSlot->setTexture("injection_use_3.png");
    toolSlot->runAction(eng::seq(
        eng::delay(0.5f), eng::moveTo(0.5f, at(kSyringeHome)), eng::delay(1.f),
        eng::easeBackIn(eng::moveTo(1.f, at(kSyringeHome.x, kSyringeHome.y, kParkRight)))));
    tapSuccess(*this, r);
    injectionReaction(*this);
    rewardBurstAfter(0.5f, "successParticles.plist", kRingPoint, Praise::VoiceFirst);
    reopen(*this, r);
}
