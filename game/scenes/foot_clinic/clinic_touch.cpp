// Level 1: the touch frame. Touch down runs the scene buttons, then the treatment tests;
// touch move and touch up run the case of the step while a tool is held.
#include <initializer_list>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "screens/Loading_AD.h"

using eng::Vec2;

namespace {

using V = Clinic_View;

// A set of step numbers (1..38) as bits.
constexpr uint64_t steps(std::initializer_list<int> list) {
    // The one is widened to 64 bits before the shift because steps go past 31: steps({8, 34}) sets
    // bits 8 and 34, and shifting a plain 32-bit int by 34 would be undefined.
    uint64_t m = 0;
    for (int s : list) m |= uint64_t{1} << s;
    return m;
}
// The range test comes first because shifting by a negative count or by 64 and more is undefined;
// such a step simply belongs to no set.
bool inSteps(uint64_t mask, int step) {
    return step >= 0 && step < 64 && (mask & (uint64_t{1} << step)) != 0;
}

// ---- scene buttons: tested first, on every touch down, whatever the lock or the step ------
struct SceneButton {
    // A pointer to member, not a sprite: the table is built once and each touch resolves it
    // against the view that received it.
    eng::Sprite* V::*node;
    bool onlyWhenVisible;
    void (*press)(V& v);
};

const SceneButton kSceneButtons[] = {
    {&V::moreGamesButton, false,
     [](V&) {
         V::play("button_touch.mp3");
         Kestrovane::showMoreApps();
     }},
    {&V::levelButton, false,
     [](V& v) {
         // A nonzero open_check keeps a second pop-up from opening, but the click is heard either
         // way.
         if (open_check == 0) v.openExitPopUp();
         V::play("button_touch.mp3");
     }},
    {&V::nextButton, true,
     [](V&) {
         V::play("button_touch.mp3");
         Check_level = 2;
         eng::Stage::get().replaceScene(Loading_AD::scene());
     }},
};

// ---- treatment tests of touch down, in order ------------------------------------------------
enum class Extra { None, Opacity255, FreeScrew };

// One row of the touch-down table. A row fires when input is unlocked, the current step is in its
// set, the finger is in a box and the extra condition holds. The hook receives the sprite that was
// really hit, which is the orElse node when the first one missed.
struct DownTest {
    eng::Sprite* V::*node;    // null: the six screws, in turn
    eng::Sprite* V::*orElse;  // tested when the first node's box misses
    uint64_t steps;
    Extra extra;
    void (V::*hook)(eng::Sprite*);
};

// Opacity doubles as the state of irons and screws: 255 means free to take, 254 (kHeld) means in
// the hand. The two look alike on screen, so fading such a sprite would also change its state.
constexpr int kFree = 255;

// clang-format off
const DownTest kDownTests[] = {
    {&V::toolSlot,      nullptr,     steps({1, 2, 3, 5, 10, 11, 24, 36}), Extra::None,       &V::pickUpFromSlot},
    {&V::toolSlot,      nullptr,     steps({16, 20}),                     Extra::None,       &V::pickUpFromSlotWithRing},
    {&V::tankSwitch,    &V::tankTop, steps({4}),                          Extra::None,       &V::tapTankSwitch},
    {&V::laserGun,      nullptr,     steps({6}),                          Extra::None,       &V::pickUpGun},
    {&V::toolSlot,      nullptr,     steps({7, 33}),                      Extra::None,       &V::tapSewingThumb},
    {&V::rope,          nullptr,     steps({8, 34}),                      Extra::None,       &V::pickUpRope},
    {&V::needle,        nullptr,     steps({9, 35}),                      Extra::None,       &V::pickUpNeedle},
    {&V::toolSlot,      nullptr,     steps({12}),                         Extra::None,       &V::tapXrayThumb},
    {&V::machineButton, nullptr,     steps({13}),                         Extra::None,       &V::tapMachineButton},
    {&V::toolSlot,      nullptr,     steps({14}),                         Extra::None,       &V::tapInjectionThumb},
    {&V::toolSlot,      nullptr,     steps({15}),                         Extra::None,       &V::tapSyringeInBottle},
    {&V::toolSlot,      nullptr,     steps({17}),                         Extra::None,       &V::tapSyringeFirst},
    {&V::toolSlot,      nullptr,     steps({18}),                         Extra::None,       &V::tapSyringeSecond},
    {&V::toolSlot,      nullptr,     steps({22}),                         Extra::None,       &V::tapCottonBox},
    {&V::boxBack,       nullptr,     steps({23}),                         Extra::None,       &V::pickUpCotton},
    {&V::bottleBack,    nullptr,     steps({25}),                         Extra::None,       &V::tapClampPart},
    {&V::woundSprite,   nullptr,     steps({26}),                         Extra::None,       &V::tapWound},
    {&V::drill,         nullptr,     steps({27, 28}),                     Extra::None,       &V::pickUpDrill},
    {&V::firstIron,     nullptr,     steps({29}),                         Extra::Opacity255, &V::pickUpIron},
    {&V::secondIron,    nullptr,     steps({29}),                         Extra::Opacity255, &V::pickUpIron},
    {nullptr,           nullptr,     steps({30}),                         Extra::FreeScrew,  &V::pickUpScrew},
    {&V::drill,         nullptr,     steps({31}),                         Extra::None,       &V::pickUpScrewdriver},
    {&V::bottleBack,    nullptr,     steps({32}),                         Extra::None,       &V::tapClampRemove},
};

// ---- touch move: the case of each step --------------------------------------------------------
struct MoveCase {
    // Steps without a row here, such as 4 or 12, are tap-only: a move in them changes nothing but
    // touchPoint.
    uint64_t steps;
    void (V::*hook)();
};

const MoveCase kMoveCases[] = {
    {steps({1}),      &V::moveSaw},
    {steps({2}),      &V::moveMagnet},
    {steps({3}),      &V::moveTank},
    {steps({5}),      &V::moveLaser},
    {steps({6}),      &V::moveGun},
    {steps({8, 34}),  &V::moveRope},
    {steps({9, 35}),  &V::moveNeedle},
    {steps({10}),     &V::moveSpray},
    {steps({11}),     &V::movePedicure},
    {steps({16}),     &V::moveSyringe},
    {steps({20}),     &V::moveScalpel},
    {steps({23}),     &V::moveCotton},
    {steps({24}),     &V::moveClamp},
    {steps({27, 28}), &V::moveDrill},
    {steps({29}),     &V::moveIrons},
    {steps({30}),     &V::moveScrew},
    {steps({31}),     &V::moveScrewdriver},
    {steps({36}),     &V::movePlaster},
};
// clang-format on

// ---- touch up: the return home of each step ---------------------------------------------------
enum class HomeKind {
    Tool,   // the usual: the tool back home, the hint restarted
    Gun,    // only stop firing
    Irons,  // every held iron goes home
    Screw   // the held screw goes home, if one is held
};
// Drag shows a straight path from handStart to demoEnd. The other kinds get their demonstration
// from a function of their own and leave demoEnd empty, but handStart still places the parked
// hand.
enum class HomeDemo { Drag, Needle, Spray, Pedicure, Cotton };

// What letting go does in a step, read by returnHome and, for the carried node, by carriedNode. A
// row of kind Tool must name a tool, since its flight home uses the pointer without a null test;
// the other kinds leave it null. Each step belongs to one row at most.
struct HomeRow {
    uint64_t steps;
    HomeKind kind;
    eng::Sprite* V::*tool;
    Vec2 home;
    const char* picture;      // null: not changed
    bool resetAnchor;         // back to (0.5, 0.5)
    bool stopSoundsFirst;     // also clears both flags
    bool stopToolActions;
    bool hideSprayCloud;
    bool moveTipBox;          // the first hit box goes back beside the tool
    Vec2 tipBoxRaw;           // its raw offset from the tool's home
    Vec2 handStart;
    HomeDemo demo;
    Vec2 demoEnd;             // drag demonstrations
    bool soundAfterDemo;
};

// clang-format off
const HomeRow kHomeRows[] = {
 // steps          kind             tool            home        picture                anchor stopSnd stopAct cloud  tip    tip raw     hand S      demo               end         sound late
    {steps({1}),      HomeKind::Tool,  &V::toolSlot, {630, 145}, "saw_cutter_thumb.png", false, false, false, false, false, {},         {640, 230}, HomeDemo::Drag,     {387, 688}, false},
    {steps({2}),      HomeKind::Tool,  &V::toolSlot, {630, 145}, "magnet_thumb.png",     false, false, false, false, false, {},         {676, 227}, HomeDemo::Drag,     {330, 696}, false},
    {steps({3}),      HomeKind::Tool,  &V::toolSlot, {630, 145}, nullptr,                false, false, false, false, false, {},         {715, 218}, HomeDemo::Drag,     {330, 675}, false},
    {steps({5}),      HomeKind::Tool,  &V::toolSlot, {630, 145}, "laser_thumb.png",      true,  false, false, false, false, {},         {675, 232}, HomeDemo::Drag,     {335, 657}, false},
    {steps({6}),      HomeKind::Gun,   nullptr,      {},         nullptr,                false, false, false, false, false, {},         {},         HomeDemo::Drag,     {},         false},
    {steps({8, 34}),  HomeKind::Tool,  &V::rope,     {615, 155}, nullptr,                false, false, false, false, true,  {-30, 85},  {720, 315}, HomeDemo::Drag,     {538, 350}, false},
    {steps({9, 35}),  HomeKind::Tool,  &V::needle,   {630, 145}, nullptr,                false, false, false, false, false, {},         {705, 180}, HomeDemo::Needle,   {},         false},
    {steps({10}),     HomeKind::Tool,  &V::toolSlot, {630, 145}, "spray_thumb.png",      false, true,  false, true,  false, {},         {685, 150}, HomeDemo::Spray,    {},         false},
    {steps({11}),     HomeKind::Tool,  &V::toolSlot, {630, 145}, "pedi_spin_thumb.png",  false, true,  true,  false, false, {},         {686, 212}, HomeDemo::Pedicure, {},         false},
    {steps({16}),     HomeKind::Tool,  &V::toolSlot, {600, 145}, nullptr,                false, false, false, false, false, {},         {670, 220}, HomeDemo::Drag,     {210, 638}, false},
    {steps({20}),     HomeKind::Tool,  &V::toolSlot, {630, 145}, "sculpal_thumb.png",    false, false, false, false, false, {},         {640, 207}, HomeDemo::Drag,     {192, 637}, false},
    {steps({23}),     HomeKind::Tool,  &V::toolSlot, {628, 253}, nullptr,                false, true,  false, false, false, {},         {700, 308}, HomeDemo::Cotton,   {},         false},
    {steps({24}),     HomeKind::Tool,  &V::toolSlot, {630, 145}, nullptr,                false, false, false, false, false, {},         {712, 214}, HomeDemo::Drag,     {210, 578}, false},
    {steps({27}),     HomeKind::Tool,  &V::drill,    {590, 91},  nullptr,                false, false, false, false, false, {},         {693, 138}, HomeDemo::Drag,     {360, 797}, true},
    {steps({28}),     HomeKind::Tool,  &V::drill,    {590, 91},  nullptr,                false, false, false, false, false, {},         {693, 138}, HomeDemo::Drag,     {260, 790}, false},
    {steps({29}),     HomeKind::Irons, nullptr,      {},         "iron_thumb.png",       false, false, false, false, false, {},         {703, 145}, HomeDemo::Drag,     {355, 742}, false},
    {steps({30}),     HomeKind::Screw, nullptr,      {600, 120}, nullptr,                false, false, false, false, false, {},         {710, 160}, HomeDemo::Drag,     {348, 743}, false},
    {steps({31}),     HomeKind::Tool,  &V::drill,    {650, 100}, nullptr,                false, false, false, false, true,  {-80, 37},  {730, 160}, HomeDemo::Drag,     {343, 743}, false},
    {steps({36}),     HomeKind::Tool,  &V::toolSlot, {630, 145}, "plaster__thumb.png",   false, false, false, false, false, {},         {720, 230}, HomeDemo::Drag,     {340, 255}, false},
};
// clang-format on

constexpr float kHomeSeconds = 0.1f;
// The hint waits as long as the flight home takes, so the hand starts showing the way when the
// tool has arrived.
constexpr float kHintRestartDelay = 0.1f;
constexpr int kHeld = 254;
constexpr Vec2 kIronHomes[2] = {{625, 70}, {625, 110}};

}  // namespace

// ---- handlers -----------------------------------------------------------------------------------

bool Clinic_View::onTouchDown(const eng::Touch& touch) {
    // Stored on the view, not passed on, because the hooks take no position: moveSpray and
    // movePedicure put the tool at touchPoint.
    touchPoint = convertToNodeSpace(touch.location);

    // No test ends the handler: a test that fires changes what later tests read.
    for (const SceneButton& b : kSceneButtons) {
        eng::Sprite* node = this->*b.node;
        if (!node->getBoundingBox().containsPoint(touchPoint)) continue;
        // The box test alone does not look at visibility, so without this line a hidden next
        // button could still be pressed.
        if (b.onlyWhenVisible && !node->isVisible()) continue;
        b.press(*this);
    }

    // Placed after the scene buttons, so those answer any finger, while the treatment tests below
    // run only for the finger that carry accepts.
    if (!carry.beginTouch(touch.id)) return true;  // another finger holds the tool
    for (const DownTest& t : kDownTests) {
        // Lock and step are read again for each row because a hook may change both. In step 12
        // tapXrayThumb moves stepNo to 13 and sets touchLock to 1; the row for step 13 comes next
        // and is skipped only thanks to the lock. A hook that advances the step without locking
        // could set off a later row with the same touch.
        if (touchLock != 0 || !inSteps(t.steps, stepNo)) continue;
        if (!t.node) {
            // The screws, in number order: only the first free one under the finger.
            for (eng::Sprite* screw : screws) {
                // A screw that is not free is passed over and the search goes on, so a free one
                // overlapping it can still be taken. With a screw already in hand, none matches.
                if (screw->getBoundingBox().containsPoint(touchPoint) &&
                    screw->getOpacity() == kFree && heldScrew == 0) {
                    (this->*t.hook)(screw);
                    carry.pickUp(screw);
                    break;
                }
            }
            // This row has no node, so it must not reach the member access below.
            continue;
        }
        // In step 4 a finger beside tankSwitch but on tankTop leaves hit at tankTop. When both
        // miss, or there is no second node, hit ends null and the row is dropped.
        eng::Sprite* hit = this->*t.node;
        if (!hit->getBoundingBox().containsPoint(touchPoint)) {
            hit = t.orElse ? this->*t.orElse : nullptr;
            if (hit && !hit->getBoundingBox().containsPoint(touchPoint)) hit = nullptr;
        }
        if (!hit) continue;
        // Both irons have a row for step 29; this lets only one that is still at full opacity be
        // picked up.
        if (t.extra == Extra::Opacity255 && hit->getOpacity() != kFree) continue;
        // Only a change of grabFlag from zero to nonzero counts as a pick-up. Tap hooks such as
        // tapMachineButton leave the flag alone, so nothing is handed to carry for them. The
        // carried node is looked up after the hook, with the step as the hook left it.
        const bool wasHeld = grabFlag != 0;
        (this->*t.hook)(hit);
        if (!wasHeld && grabFlag != 0) carry.pickUp(carriedNode(hit));
    }
    // True even when nothing was hit, so the touch is claimed in every case.
    return true;
}

void Clinic_View::onTouchMove(const eng::Touch& touch) {
    // Moves of a finger that carry does not let through are dropped before touchPoint changes;
    // otherwise a second finger could make the held tool jump.
    if (!carry.passes(touch.id)) return;
    touchPoint = convertToNodeSpace(touch.location);
    if (grabFlag == 0) return;
    for (const MoveCase& c : kMoveCases) {
        if (inSteps(c.steps, stepNo)) {
            (this->*c.hook)();
            // Leaving at once matters because the hook may finish the step. When moveSpray fills
            // the gauge, completeSpray sets stepNo to 11, and going on through the table would run
            // movePedicure in the same event, although grabFlag is already 0.
            return;
        }
    }
}

// A cancelled touch arrives here too: the held tool goes home.
void Clinic_View::onTouchUp(const eng::Touch& touch) {
    if (!carry.passes(touch.id)) return;
    touchPoint = convertToNodeSpace(touch.location);
    // A step finished during the drag has already cleared grabFlag and sent its tool away, so
    // lifting the finger then starts no second flight. The finger is released afterwards in both
    // cases.
    if (grabFlag != 0) returnHome();
    carry.endTouch(touch.id);
}

// The node whose flights a pick-up stops: the step's tool, or the iron or screw itself.
eng::Node* Clinic_View::carriedNode(eng::Sprite* hit) const {
    // Step 8 gives the rope and step 10 the tool slot, whichever sprite was touched. Steps 29 and
    // 30 have rows of another kind and fall through to the touched iron or screw, as do steps
    // without a row.
    for (const HomeRow& r : kHomeRows)
        if (inSteps(r.steps, stepNo) && r.kind == HomeKind::Tool) return this->*r.tool;
    return hit;
}

// ---- pick-up from the tool slot (tests 1 and 2) ---------------------------------------------

void Clinic_View::pickUpFromSlot(eng::Sprite*) {
    play("tools_picked.mp3");
    grabFlag = 1;
    // Besides the hand itself this ends a hint that returnHome has queued but not yet started, so
    // a quick second grab is not followed by a demonstration.
    stopHand();
}

// Steps 16 and 20: the first hit box, pictured as a ring by the presenter, marks the target.
// Each pick-up adds one more endless turn to it.
void Clinic_View::pickUpFromSlotWithRing(eng::Sprite* slot) {
    firstHitBox->setVisible(true);
    // The turning has no end of its own; in step 16 moveSyringe stops it with stopAllActions once
    // the syringe is dropped on the ring.
    firstHitBox->runAction(eng::repeatForever(eng::rotateBy(2.0f, 360.f)));
    pickUpFromSlot(slot);
}

// ---- return home -----------------------------------------------------------------------------

void Clinic_View::returnHome() {
    const HomeRow* row = nullptr;
    for (const HomeRow& r : kHomeRows)
        if (inSteps(r.steps, stepNo)) row = &r;
    if (!row) return;  // nothing is held in this step

    // The gun never left its place, so there is no flight, sound or hint: clearing the flag and
    // the scheduled gun_bullet is enough.
    if (row->kind == HomeKind::Gun) {
        grabFlag = 0;
        unschedule(&Clinic_View::gun_bullet);
        return;
    }

    eng::Sprite* screw = nullptr;
    if (row->kind == HomeKind::Screw) {
        // heldScrew counts from 1, with 0 for none, so screw 3 is screws[2]. The range test
        // protects that index.
        if (heldScrew < 1 || heldScrew > kHoles) return;  // nothing held: the flag stays set
        screw = screws[heldScrew - 1];
        if (screw->getOpacity() != kHeld) return;
    }

    // Has to come before the return sound, which it would otherwise cut off. Clearing loopSound
    // lets the next drag start its loop again, since moveSpray and movePedicure start it only at
    // 0.
    if (row->stopSoundsFirst) {
        stopAllSounds();
        loopSound = 0;
    }
    grabFlag = 0;
    if (!row->soundAfterDemo) play("tool_back_to_place.mp3");

    eng::Sprite* tool = row->tool ? this->*row->tool : nullptr;
    // Stopped before the picture is set, or the endless spin animation would replace it with its
    // next frame. It must also precede the flight home below, which it would otherwise cancel.
    if (tool && row->stopToolActions) tool->stopAllActions();
    if (tool && row->picture) tool->setTexture(row->picture);
    if (tool && row->resetAnchor) tool->setAnchorPoint({0.5f, 0.5f});
    if (row->hideSprayCloud) sprayCloud->setVisible(false);

    parkHand(row->handStart);
    // Built now from the current row and moved into the delayed call, which runs after this
    // function has returned and so cannot refer to its locals.
    Demo demo;
    switch (row->demo) {
        case HomeDemo::Drag: demo = dragDemo(row->handStart, row->demoEnd); break;
        case HomeDemo::Needle: demo = needleDemo(); break;
        case HomeDemo::Spray: demo = sprayDemo(); break;
        case HomeDemo::Pedicure: demo = pedicureDemo(); break;
        case HomeDemo::Cotton: demo = cottonDemo(); break;
    }
    // Kept under the hint hand's key: stopping the hand stops it while still due.
    runAction(carry.flight(hintHand, eng::seq(eng::delay(kHintRestartDelay),
                                              eng::call([this, d = std::move(demo)] { startDemo(d); }))));
    // Only step 27 plays the sound here; for every other row that gets this far it was played
    // above, so it is heard once either way.
    if (row->soundAfterDemo) play("tool_back_to_place.mp3");

    switch (row->kind) {
        case HomeKind::Tool:
            tool->runAction(carry.flight(tool, eng::moveTo(kHomeSeconds, at(row->home))));
            // The tip box flies under the tool's key, so picking the tool up again stops both
            // flights together. In step 8 the rope goes to {615, 155} and the box to the same
            // place shifted by the raw offset {-30, 85}.
            if (row->moveTipBox)
                firstHitBox->runAction(carry.flight(
                    tool, eng::moveTo(kHomeSeconds, at(row->home.x, row->home.y, row->tipBoxRaw.x,
                                                       row->tipBoxRaw.y))));
            break;
        case HomeKind::Irons: {
            eng::Sprite* irons[2] = {firstIron, secondIron};
            for (int i = 0; i < 2; ++i) {
                // An iron whose opacity is not 254 is not in the hand and stays where it is. Each
                // held one becomes free at once, before its flight ends, so it can be grabbed
                // again on the way.
                if (irons[i]->getOpacity() != kHeld) continue;
                irons[i]->setRotation(0);
                irons[i]->setOpacity(kFree);
                irons[i]->setTexture(row->picture);
                irons[i]->runAction(carry.flight(irons[i], eng::moveTo(kHomeSeconds, at(kIronHomes[i]))));
            }
            break;
        }
        case HomeKind::Screw:
            screw->setOpacity(kFree);
            screw->runAction(carry.flight(screw, eng::moveTo(kHomeSeconds, at(row->home))));
            // Until this is 0 again, onTouchDown refuses every screw.
            heldScrew = 0;
            break;
        // Already handled by the early return above; listed so that the switch names every kind.
        case HomeKind::Gun: break;
    }
}
