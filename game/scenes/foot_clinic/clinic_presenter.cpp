// Level 1: the step presenter. Each group of steps starts here: the next tool slides into
// the slot, the target box is placed, the hint hand shows what to do and input reopens.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

enum class SlotMove {
    None,
    SlideIn,     // 0.2 s delay, 0.8 s back-out move home
    FirstTool,   // 1 s back-out move home, no delay
    SyringeLift  // to the bottle, wait, back to the syringe's own home
};
enum class DemoKind { Drag, Tap, Spray, PedicureBoth };

constexpr float kNoCue = -1.f;
constexpr float kCueAtOnce = 0.f;
constexpr Vec2 kStep16Home{600, 145};
constexpr Vec2 kCottonHome{628, 253};

struct PresenterCase {
    int step;
    const char* slotPicture;            // set on the slot before it moves; null: unchanged
    SlotMove slotMove;
    void (Clinic_View::*before)();      // runs before the picture (step numbers, anchor)
    void (Clinic_View::*work)();        // other work, after the slot move
    bool placeHitBox;
    Vec2 hitBox;
    const char* hitBoxPicture;
    Vec2 handStart;
    DemoKind demo;
    Vec2 demoPoint;                     // drag end, or tap point
    float demoDelay;
    float cueDelay;                     // kNoCue: none; 0: at once
    float getTouchDelay;
};

using V = Clinic_View;

// clang-format off
const PresenterCase kCases[] = {
 // step picture                  slot move            before                    work                      hit box             picture       hand S      demo                  point       after cue   input
    {1,  nullptr,                 SlotMove::FirstTool, nullptr,                  nullptr,                  true,  {300, 640}, nullptr,      {640, 230}, DemoKind::Drag,        {387, 688}, 1.1f, kCueAtOnce, 1.1f},
    {2,  "magnet_thumb.png",      SlotMove::SlideIn,   nullptr,                  nullptr,                  true,  {300, 640}, nullptr,      {676, 227}, DemoKind::Drag,        {330, 696}, 1.1f, 0.2f, 1.1f},
    {3,  "water_tunk_thumb.png",  SlotMove::SlideIn,   nullptr,                  &V::presentGaugeBackIn,   true,  {255, 617}, nullptr,      {715, 218}, DemoKind::Drag,        {330, 675}, 1.1f, 0.2f, 1.4f},
    {5,  "laser_thumb.png",       SlotMove::SlideIn,   nullptr,                  &V::presentGaugeReset,    true,  {255, 617}, nullptr,      {675, 232}, DemoKind::Drag,        {335, 657}, 1.1f, 0.2f, 1.1f},
    {7,  "sew_thumb.png",         SlotMove::SlideIn,   nullptr,                  nullptr,                  true,  {255, 617}, nullptr,      {675, 193}, DemoKind::Tap,         {676, 193}, 1.1f, 0.2f, 1.1f},
    {10, "spray_thumb.png",       SlotMove::SlideIn,   &V::presentSprayAnchor,   &V::presentGaugeIn,       false, {},         nullptr,      {685, 150}, DemoKind::Spray,       {},         1.3f, 0.2f, 1.4f},
    {11, "pedi_spin_thumb.png",   SlotMove::SlideIn,   nullptr,                  &V::presentGaugeResetIn,  false, {},         nullptr,      {686, 212}, DemoKind::PedicureBoth,{},         1.3f, 0.2f, 2.0f},
    {12, "x_ray_thumb.png",       SlotMove::SlideIn,   nullptr,                  &V::presentGaugeReset,    false, {},         nullptr,      {688, 200}, DemoKind::Tap,         {688, 200}, 1.1f, 0.2f, 1.1f},
    {14, "injection_thumb.png",   SlotMove::SlideIn,   nullptr,                  nullptr,                  false, {},         nullptr,      {693, 200}, DemoKind::Tap,         {693, 200}, 1.1f, 0.2f, 1.1f},
    {16, nullptr,                 SlotMove::SyringeLift, nullptr,                &V::presentSyringeLift,   true,  {130, 590}, "circle.png", {670, 220}, DemoKind::Drag,        {210, 638}, 2.3f, kNoCue, 2.5f},
    {19, "sculpal_thumb.png",     SlotMove::SlideIn,   &V::presentScalpelStep,   nullptr,                  true,  {130, 590}, "circle.png", {640, 207}, DemoKind::Drag,        {192, 637}, 1.1f, 0.2f, 1.1f},
    {21, nullptr,                 SlotMove::None,      &V::presentCottonBox,     nullptr,                  false, {},         nullptr,      {708, 311}, DemoKind::Tap,         {708, 311}, 1.1f, 0.2f, 1.1f},
    {24, "clamp_thumb.png",       SlotMove::SlideIn,   nullptr,                  &V::presentClamp,         true,  {130, 590}, nullptr,      {712, 214}, DemoKind::Drag,        {210, 578}, 1.1f, 0.2f, 1.1f},
    {29, nullptr,                 SlotMove::None,      nullptr,                  &V::presentIrons,         false, {},         nullptr,      {703, 145}, DemoKind::Drag,        {355, 742}, 1.4f, 0.6f, 1.3f},
    {33, "sew_thumb.png",         SlotMove::SlideIn,   nullptr,                  &V::presentSecondSewing,  false, {},         nullptr,      {675, 193}, DemoKind::Tap,         {675, 193}, 1.2f, 0.2f, 1.1f},
    {36, "plaster__thumb.png",    SlotMove::SlideIn,   nullptr,                  &V::presentPlasterZ,      false, {},         nullptr,      {720, 230}, DemoKind::Drag,        {340, 255}, 1.2f, 0.2f, 1.1f},
};
// clang-format on

constexpr int kLevelEndStep = 37;
constexpr int kFinishedStep = 38;

const PresenterCase* findCase(int step) {
    for (const PresenterCase& c : kCases)
        if (c.step == step) return &c;
    return nullptr;
}

}  // namespace

void Clinic_View::change_texture(float) {
    if (stepNo == kLevelEndStep) {
        levelEnd();
        return;
    }
    const PresenterCase* c = findCase(stepNo);
    if (!c) return;  // steps without a case are left exactly as they are

    if (c->before) (this->*c->before)();
    if (c->slotPicture) toolSlot->setTexture(c->slotPicture);
    switch (c->slotMove) {
        case SlotMove::None: break;
        case SlotMove::SlideIn:
            toolSlot->runAction(
                eng::seq(eng::delay(0.2f), eng::easeBackOut(eng::moveTo(0.8f, at(kSlotHome)))));
            break;
        case SlotMove::FirstTool:
            toolSlot->runAction(eng::easeBackOut(eng::moveTo(1.0f, at(kSlotHome))));
            break;
        case SlotMove::SyringeLift:
            toolSlot->runAction(eng::seq(eng::moveTo(0.5f, at(613, 457)), eng::delay(1.3f),
                                         eng::moveTo(0.5f, at(kStep16Home))));
            break;
    }
    if (c->work) (this->*c->work)();
    if (c->placeHitBox) {
        firstHitBox->setPosition(at(c->hitBox));
        if (c->hitBoxPicture) firstHitBox->setTexture(c->hitBoxPicture);
    }

    parkHand(c->handStart);
    Demo demo;
    switch (c->demo) {
        case DemoKind::Drag: demo = dragDemo(c->handStart, c->demoPoint); break;
        case DemoKind::Tap: demo = tapDemo(c->demoPoint); break;
        case DemoKind::Spray: demo = sprayDemo(); break;
        case DemoKind::PedicureBoth: demo = pedicureBothDemo(); break;
    }
    startDemoAfter(c->demoDelay, std::move(demo));

    if (c->cueDelay == kCueAtOnce) {
        play("close_popup.mp3");
    } else if (c->cueDelay > 0.f) {
        runAction(eng::seq(eng::delay(c->cueDelay), eng::call([] { play("close_popup.mp3"); })));
    }
    openInputAfter(c->getTouchDelay);
}

void Clinic_View::get_touch(float) { touchLock = 0; }

// ---- work of single cases --------------------------------------------------------------------

void Clinic_View::presentSprayAnchor() { toolSlot->setAnchorPoint({0.5f, 0.5f}); }

void Clinic_View::presentGaugeBackIn() { gaugeIn(false); }

void Clinic_View::presentGaugeReset() { setGauge(0.f); }

void Clinic_View::presentGaugeIn() { gaugeIn(true); }

void Clinic_View::presentGaugeResetIn() {
    setGauge(0.f);
    gaugeIn(true);
}

// Step 16: the syringe takes its drawn picture when it leaves the bottle; the bottle goes.
void Clinic_View::presentSyringeLift() {
    runAction(eng::seq(eng::delay(1.8f),
                       eng::call([this] { toolSlot->setTexture("injection_use_1.png"); })));
    for (eng::Sprite* half : {bottleFront, bottleBack}) {
        half->runAction(eng::seq(eng::delay(0.5f),
                                 eng::easeBackIn(eng::moveTo(0.5f, at(610, 168, kParkRight)))));
    }
}

// Step 19 is only a presenter case: the handlers serve the scalpel as step 20.
void Clinic_View::presentScalpelStep() { stepNo = 20; }

// Step 21 is only a presenter case: the cotton box comes in and the handlers serve step 22.
void Clinic_View::presentCottonBox() {
    stepNo = 22;
    toolSlot->setTexture("cotton_use.png");
    bottleBack->setTexture("box_front.png");
    bottleFront->setTexture("box_top.png");
    boxBack->setLocalZOrder(2);
    toolSlot->setLocalZOrder(3);
    bottleBack->setLocalZOrder(3);
    bottleFront->setLocalZOrder(4);
    boxBack->setPosition(at(638, 182, 800));
    bottleFront->setPosition(at(636, 258.7f, 800));
    bottleBack->setPosition(at(638, 184, 800));
    toolSlot->setPosition(at(kCottonHome.x, kCottonHome.y, 800));
    boxBack->setVisible(true);
    bottleFront->setVisible(true);
    bottleBack->setVisible(true);
    const struct {
        eng::Sprite* node;
        Vec2 place;
    } arrivals[] = {{toolSlot, kCottonHome},
                    {bottleFront, {636, 258.7f}},
                    {bottleBack, {638, 184}},
                    {boxBack, {638, 182}}};
    for (const auto& a : arrivals) {
        a.node->runAction(
            eng::seq(eng::delay(0.2f), eng::easeBackOut(eng::moveTo(0.8f, at(a.place)))));
    }
}

// Step 24: the wound shows again and the clamp's second part waits, hidden, on the foot.
void Clinic_View::presentClamp() {
    woundSprite->setOpacity(255);
    bottleBack->setLocalZOrder(3);
    bottleBack->setTexture("clamp_use_part_2.png");
    bottleBack->setPosition(at(204, 508.39f));
    bottleBack->setVisible(false);
}

// Step 29: the drill leaves and the two irons come in.
void Clinic_View::presentIrons() {
    drill->runAction(eng::easeBackIn(eng::moveTo(0.6f, at(590, 91, 800))));
    firstIron->runAction(
        eng::seq(eng::delay(0.6f), eng::easeBackOut(eng::moveTo(0.6f, at(625, 70)))));
    secondIron->runAction(
        eng::seq(eng::delay(0.6f), eng::easeBackOut(eng::moveTo(0.6f, at(625, 110)))));
}

// Step 33: the needle and rope go back to their first-pass layout.
void Clinic_View::presentSecondSewing() {
    woundSprite->setOpacity(255);
    needle->setVisible(false);
    needle->setTexture("sew_big.png");
    needle->setRotation(0);
    needle->setPosition(at(463, 202));
    rope->setPosition(at(615, 155));
}

void Clinic_View::presentPlasterZ() { toolSlot->setLocalZOrder(4); }

// Step 37: the celebration. Input stays as the last step left it; only the scene buttons
// matter from here on.
void Clinic_View::levelEnd() {
    stepNo = kFinishedStep;
    nextButton->setVisible(true);
    addParticles("star_final_one1.plist", kScreenCentre, -1.f);
    addParticles("paperparticle.plist", {512, 1024}, 1.f);
    play("particle.mp3");
    play("thank_you.mp3");
    play("cheer.mp3");
}
