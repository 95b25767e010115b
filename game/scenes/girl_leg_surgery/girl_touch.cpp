// Level 4: the touch frame. Touch down runs every row of its table in order (scene buttons,
// taps, pick-ups); touch move runs the drag blocks in their order; touch up runs the return
// table. Every handler first stores the touch point in layer space.
#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/girl_leg_surgery/girl_table.h"
#include "screens/Exit_PopUp_Ad_View.h"

using eng::Vec2;
using V = DadoDirOzizuva;
using girl::field;
using girl::Slot;

namespace {

constexpr const char* kClick = "general_click.mp3";
constexpr const char* kInjectionPickUp = "fill_up_bar.mp3";
constexpr int kAnyStep = -1;
constexpr int kAnyPhase = -1;

// One row of the touch-down table. A row acts when the touch point is in the hit node's box,
// the marker (if any) reads 255, the step number is one of the row's, and the extra gates
// hold. A row without a hit node is a hook that makes its own tests.
struct DownRow {
    Slot hit = nullptr;
    Slot marker = nullptr;
    int stepA = kAnyStep, stepB = kAnyStep;
    bool mustBeVisible = false;
    int dronePhase = kAnyPhase;
    bool sceneButton = false;  // acts for any finger, even while another one holds a tool
    void (V::*act)() = nullptr;
};

// clang-format off
const DownRow kDownTable[] = {
    {.hit = field<&V::levelButton>, .sceneButton = true, .act = &V::tapLevelButton},
    {.hit = field<&V::moreGamesButton>, .sceneButton = true, .act = &V::tapMoreGames},
    {.hit = field<&V::nextButton>, .mustBeVisible = true, .sceneButton = true, .act = &V::tapNextButton},
    {.hit = field<&V::inHandWaterPlucker>, .marker = field<&V::inHandWaterPlucker>, .stepA = 32,
     .act = &V::pickUpWaterRub},
    {.hit = field<&V::bandageThumb>, .marker = field<&V::bandageThumb>, .stepA = 33, .act = &V::pickUpBandage},
    {.hit = field<&V::waterPluckerThumb>, .marker = field<&V::waterPluckerThumb>, .stepA = 31,
     .act = &V::pickUpWaterPlucker},
    {.hit = field<&V::cutterThumb>, .marker = field<&V::cutterThumb>, .stepA = 30, .act = &V::pickUpCutter},
    {.hit = field<&V::steelThumb>, .stepA = 25, .act = &V::tapSteel},
    {.hit = field<&V::staplerThumb>, .marker = field<&V::staplerThumb>, .stepA = 8, .act = &V::pickUpStapler},
    {.hit = field<&V::joystickButton>, .stepA = 6, .stepB = 10, .dronePhase = 0, .act = &V::startSteering},
    {.hit = field<&V::injectionThumb>, .marker = field<&V::injectionThumb>, .stepA = 0,
     .act = &V::pickUpInjection},
    {.hit = field<&V::cylinderThumb>, .marker = field<&V::cylinderThumb>, .stepA = 1, .act = &V::tapCylinder},
    {.hit = field<&V::scannerDisplay>, .marker = field<&V::scannerDisplay>, .stepA = 2, .act = &V::tapScanner},
    {.hit = field<&V::gluePluckerThumb>, .marker = field<&V::gluePluckerThumb>, .stepA = 3,
     .act = &V::pickUpGluePlucker},
    {.hit = field<&V::inHandGluePlucker>, .marker = field<&V::inHandGluePlucker>, .stepA = 4,
     .act = &V::pickUpGlueRub},
    {.hit = field<&V::penThumb>, .marker = field<&V::penThumb>, .stepA = 5, .stepB = 9, .act = &V::pickUpPen},
    {.act = &V::pickSteelPipes},  // steel pipes 1 to 4
};
// clang-format on

bool rowPasses(const DownRow& row, V& v) {
    if (!row.hit) return true;
    const eng::Sprite* hit = row.hit(v);
    if (!v.touched(hit)) return false;
    if (row.mustBeVisible && !hit->isVisible()) return false;
    if (row.marker && !V::reads(row.marker(v), V::kWaiting)) return false;
    if (row.stepA != kAnyStep && v.stepNo != row.stepA && v.stepNo != row.stepB) return false;
    if (row.dronePhase != kAnyPhase && v.dronePhase != row.dronePhase) return false;
    return true;
}

constexpr float kReturnSeconds = 0.3f;

}  // namespace

// ---- handlers ---------------------------------------------------------------------------------

bool DadoDirOzizuva::onTouchBegan(const eng::Touch& touch) {
    touchPoint = convertToNodeSpace(touch.location);
    const bool free = carry.beginTouch(touch.id);  // false: another finger holds a tool
    for (const DownRow& row : kDownTable)
        if ((free || row.sceneButton) && rowPasses(row, *this)) (this->*row.act)();
    return true;
}

void DadoDirOzizuva::onTouchMoved(const eng::Touch& touch) {
    if (!carry.moveOf(touch.id)) return;
    touchPoint = convertToNodeSpace(touch.location);
    dragBandage();
    dragCutter();
    traceDots();
    dragSteelPipes4And3();
    dragStapler();
    dragSteelPipes2And1();
    if (!steerDrone()) return;  // a move outside the steering circle, or a push back
    dragPen();
    dragInjection();
    dragGluePluckerToBowl();
    rubGlue();
    dragWaterPluckerToBowl();
    rubWater();
}

void DadoDirOzizuva::onTouchEnded(const eng::Touch& touch) {
    if (!carry.passes(touch.id)) return;
    touchPoint = convertToNodeSpace(touch.location);
    returnHome();
    carry.endTouch(touch.id);
}

// Any key, silently, unless a pop-up is open already.
void DadoDirOzizuva::onKeyReleased(int) {
    if (open_check == 0) openExitPopUp();
}

// ---- scene buttons ------------------------------------------------------------------------------

void DadoDirOzizuva::openExitPopUp() { OpenExitPopUp(this); }

// Clicks whether or not a pop-up opened.
void DadoDirOzizuva::tapLevelButton() {
    if (open_check == 0) openExitPopUp();
    play(kClick);
}

void DadoDirOzizuva::tapMoreGames() {
    play(kClick);
    Kestrovane::showMoreApps();
}

// The last level has nowhere to go next: the button only clicks.
void DadoDirOzizuva::tapNextButton() { play(kClick); }

// ---- pick-ups -----------------------------------------------------------------------------------

void DadoDirOzizuva::beginPickUp(eng::Sprite* marker, const char* sound) {
    carry.pickUp(marker);  // its flight home or slide-in, and the hint to follow, stop here
    stopHand(hintHandA);
    play(sound);
    marker->setOpacity(kHeld);
}

// A new looped rub noise, paused until the tip first touches its target.
void DadoDirOzizuva::startPausedRubbing() {
    rubbingEffect = static_cast<unsigned>(play("rubbing_creamnew.mp3", true));
    eng::Audio::get().pauseEffect(static_cast<int>(rubbingEffect));
}

void DadoDirOzizuva::pickUpInjection() {
    beginPickUp(injectionThumb, kInjectionPickUp);
    injectionThumb->setVisible(false);
    inHandInjection->setVisible(true);
    injectionTarget->setVisible(true);
}

void DadoDirOzizuva::pickUpGluePlucker() {
    beginPickUp(gluePluckerThumb, kClick);
    gluePluckerThumb->setVisible(false);
    inHandGluePlucker->setPosition(gluePluckerThumb->getPosition());
    inHandGluePlucker->setVisible(true);
}

void DadoDirOzizuva::pickUpGlueRub() {
    beginPickUp(inHandGluePlucker, kClick);
    startPausedRubbing();
}

// The first move event puts the pen at the finger.
void DadoDirOzizuva::pickUpPen() {
    beginPickUp(penThumb, kClick);
    penThumb->setVisible(false);
    inHandPen->setVisible(true);
}

void DadoDirOzizuva::pickUpStapler() {
    beginPickUp(staplerThumb, kClick);
    staplerThumb->setVisible(false);
    inHandStapler->setVisible(true);
}

void DadoDirOzizuva::pickUpCutter() {
    beginPickUp(cutterThumb, kClick);
    cutterThumb->setVisible(false);
    inHandCutter->setVisible(true);
}

void DadoDirOzizuva::pickUpWaterPlucker() {
    beginPickUp(waterPluckerThumb, kClick);
    waterPluckerThumb->setVisible(false);
    inHandWaterPlucker->setPosition(waterPluckerThumb->getPosition());
    inHandWaterPlucker->setVisible(true);
}

void DadoDirOzizuva::pickUpWaterRub() {
    beginPickUp(inHandWaterPlucker, kClick);
    startPausedRubbing();
}

// The bandage thumbnail itself is dragged.
void DadoDirOzizuva::pickUpBandage() { beginPickUp(bandageThumb, kClick); }

// ---- taps ---------------------------------------------------------------------------------------

// The step number stays 1: case 7 moves the treatment on when the mask has worked.
void DadoDirOzizuva::tapCylinder() {
    stopHand(hintHandA);
    play(kClick);
    cylinderThumb->setOpacity(kHeld);
    mask->runAction(eng::seq(eng::together(eng::scaleTo(1.f, su), cue(4)), eng::delay(2.f), step(7)));
    stopHand(oxygenHint);
    rendomsound();
}

void DadoDirOzizuva::tapScanner() {
    stopHand(hintHandA);
    play(kClick);
    scannerDisplay->setOpacity(kHeld);
    dimmer1->runAction(eng::seq(eng::together(eng::scaleTo(1.f, su), cue(4)), step(9)));
    scannerDisplay->setPosition(at(kParkLeft, 150.54f));
}

// Gated by the step number alone, which moves to 26 at once.
void DadoDirOzizuva::tapSteel() {
    stopHand(hintHandA);
    play(kClick);
    steelThumb->setPosition(at(kParkLeft, 209.13f));
    toolTray->setPosition(kParkLeft * sx, toolTray->getPositionY());
    dimmer2->setVisible(true);
    steelPopUpPanel->runAction(
        eng::seq(eng::together(eng::scaleTo(1.f, su), cue(4)), step(28), hint(13)));
    stepNo = 26;
}

// ---- return home --------------------------------------------------------------------------------

namespace {

// The return table of touch up. A row acts while its marker reads 254: the moving sprite flies
// to its target in 0.3 s with cue 3, and the marker fades to 255 in 0.3 s; the row's hint runs
// at the end of the fade, or at once through hintNow.
enum class Then { Hide, Show, Stay };
struct ReturnRow {
    Slot marker = nullptr;            // null: a hook row
    Slot mover = nullptr;
    Vec2 target{};                    // design point, unless toMarker
    bool toMarker = false;            // to the marker thumbnail's position
    Then then = Then::Hide;
    bool markerShown = true;          // shown at the end of its fade
    int hintAfterFade = 0;
    void (*before)(V&) = nullptr;     // sounds and state first
    void (*hintNow)(V&) = nullptr;
    void (V::*hook)() = nullptr;
};

// Water rub: its noise paused, every sound stopped, the plucker unmirrored.
void waterRubLift(V& v) {
    eng::Audio::get().pauseEffect(static_cast<int>(v.rubbingEffect));
    V::stopAllSounds();
    v.inHandWaterPlucker->setFlippedX(false);
}
void stopAllThenPauseRubbing(V& v) {
    V::stopAllSounds();
    eng::Audio::get().pauseEffect(static_cast<int>(v.rubbingEffect));
}
void pauseStaplerThenStopAll(V& v) {
    eng::Audio::get().pauseEffect(static_cast<int>(v.staplerEffect));
    V::stopAllSounds();
}
void hideInjectionTarget(V& v) { v.injectionTarget->setVisible(false); }
// Hint 11 once the first stitch shows, else 10.
void staplerHint(V& v) { v.handmanage(v.stitches[0]->isVisible() ? 11 : 10); }
// The hint of each pen mark that is shown and still pending (one at a time in play).
void penHint(V& v) {
    for (int i = 0; i < V::kPenMarks; ++i)
        if (v.penMarks[i]->isVisible() && V::reads(v.penMarks[i], V::kPenPending)) v.handmanage(6 + i);
}

// clang-format off
const ReturnRow kReturnTable[] = {
    {.marker = field<&V::bandageThumb>, .mover = field<&V::bandageThumb>, .target = {211.20f, 205.52f},
     .then = Then::Show, .hintAfterFade = 15},
    {.marker = field<&V::waterPluckerThumb>, .mover = field<&V::inHandWaterPlucker>, .toMarker = true,
     .hintAfterFade = 4},
    {.marker = field<&V::inHandWaterPlucker>, .mover = field<&V::inHandWaterPlucker>, .target = {262.80f, 262.31f},
     .then = Then::Stay, .markerShown = false, .hintAfterFade = 5, .before = waterRubLift},
    {.marker = field<&V::cutterThumb>, .mover = field<&V::inHandCutter>, .toMarker = true, .hintAfterFade = 14},
    {.marker = field<&V::staplerThumb>, .mover = field<&V::inHandStapler>, .target = {219.60f, 200.11f},
     .before = pauseStaplerThenStopAll, .hintNow = staplerHint},
    {.hook = &V::returnSteelPipes},  // steel pipes 4, 3, 2, 1
    {.hook = &V::releaseJoystick},   // drone phase 1
    {.marker = field<&V::penThumb>, .mover = field<&V::inHandPen>, .toMarker = true, .hintNow = penHint},
    // Hint 1 stops the hand and keeps it hidden: no hint comes back after an early lift.
    {.marker = field<&V::injectionThumb>, .mover = field<&V::inHandInjection>, .target = V::kTrayHome,
     .hintAfterFade = 1, .before = hideInjectionTarget},
    {.marker = field<&V::gluePluckerThumb>, .mover = field<&V::inHandGluePlucker>, .target = {339.60f, 192.90f},
     .hintAfterFade = 4},
    {.marker = field<&V::inHandGluePlucker>, .mover = field<&V::inHandGluePlucker>, .target = {258.00f, 265.92f},
     .then = Then::Stay, .markerShown = false, .hintAfterFade = 5, .before = stopAllThenPauseRubbing},
};
// clang-format on

}  // namespace

void DadoDirOzizuva::returnHome() {
    for (const ReturnRow& row : kReturnTable) {
        if (row.hook) {
            (this->*row.hook)();
            continue;
        }
        eng::Sprite* marker = row.marker(*this);
        // A lift that carried nothing leaves a flight home under way alone.
        if (!reads(marker, kHeld) || carry.flying(marker)) continue;
        eng::Sprite* mover = row.mover(*this);
        if (row.before) row.before(*this);

        // Both halves, with their ends, stop if the tool is taken again during the return, or
        // give way if its work gets done meanwhile.
        const auto notUsed = [marker] { return !reads(marker, kUsed); };
        const Then then = row.then;
        mover->runAction(carry.flight(
            marker,
            eng::seq(eng::together(eng::moveTo(kReturnSeconds, row.toMarker ? marker->getPosition() : at(row.target)),
                                   cue(3)),
                     eng::call([mover, then] {
                         if (then != Then::Stay) mover->setVisible(then == Then::Show);
                     })),
            notUsed));
        const bool shown = row.markerShown;
        const int hintNo = row.hintAfterFade;
        marker->runAction(carry.flight(marker,
                                       eng::seq(eng::fadeTo(kReturnSeconds, kWaiting),
                                                eng::call([this, marker, shown, hintNo] {
                                                    if (shown) marker->setVisible(true);
                                                    if (hintNo) handmanage(hintNo);
                                                })),
                                       notUsed));

        if (row.hintNow) row.hintNow(*this);
    }
}
