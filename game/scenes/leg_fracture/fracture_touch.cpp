// Level 3: the touch frame. Touch down runs the scene buttons, then every phase's pick-up and
// tap tests; touch move runs every phase's drag work; touch up every phase's return home.
// Each test is gated by its phase counter having one exact value, so only the step in play
// acts; no test ends a handler early, and a test that fires changes what later ones read.
#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Loading_AD.h"

namespace {

using V = leg_fracture;
using Hook = void (V::*)();

// In the order of the phases: skin, incision (with the retractor taps), bone, closing.
constexpr Hook kDownHooks[] = {&V::skinTouchDown,         &V::incisionTouchDown,
                               &V::boneCleaningTouchDown, &V::plateScrewsTouchDown,
                               &V::closingTouchDown,      &V::plasterTouchDown};
constexpr Hook kMoveHooks[] = {&V::skinTouchMove,         &V::incisionTouchMove,
                               &V::boneCleaningTouchMove, &V::plateScrewsTouchMove,
                               &V::closingTouchMove,      &V::plasterTouchMove};
constexpr Hook kUpHooks[] = {&V::skinTouchUp,         &V::incisionTouchUp,
                             &V::boneCleaningTouchUp, &V::plateScrewsTouchUp,
                             &V::closingTouchUp,      &V::plasterTouchUp};

constexpr int kNextLevel = 4;

}  // namespace

bool leg_fracture::onTouchBegan(const eng::Touch& touch) {
    touch_point = convertToNodeSpace(touch.location);
    sceneButtons();
    if (!carry.beginTouch(touch.id)) return true;  // another finger holds a tool
    for (Hook h : kDownHooks) (this->*h)();
    return true;  // the scene gets the moves and the lift of every touch
}

void leg_fracture::onTouchMoved(const eng::Touch& touch) {
    if (!carry.passes(touch.id)) return;
    touch_point = convertToNodeSpace(touch.location);
    for (Hook h : kMoveHooks) (this->*h)();
}

void leg_fracture::onTouchEnded(const eng::Touch& touch) {
    if (!carry.passes(touch.id)) return;
    touch_point = convertToNodeSpace(touch.location);
    for (Hook h : kUpHooks) (this->*h)();
    carry.endTouch(touch.id);
}

// All three tests run on every touch down, whatever the phase counters read.
void leg_fracture::sceneButtons() {
    if (level_button->getBoundingBox().containsPoint(touch_point)) {
        if (open_check == 0) openExitPopUp();
        play("button_touch.mp3");  // whether or not a pop-up opened
    }
    if (more_button->getBoundingBox().containsPoint(touch_point)) {
        play("button_touch.mp3");
        Kestrovane::showMoreApps();
    }
    if (next_button->getBoundingBox().containsPoint(touch_point)) {
        play("button_touch.mp3");
        Check_level = kNextLevel;
        eng::Stage::get().replaceScene(Loading_AD::scene());
    }
}

void leg_fracture::openExitPopUp() { OpenExitPopUp(this); }

// Any key (the code is not looked at): the exit pop-up, silently, unless one is open.
void leg_fracture::onKeyReleased(int) {
    if (open_check == 0) openExitPopUp();
}
