// Level 2: the close-up steps, germs to level end. The frame (leg_touch.cpp) calls these in
// its case order; each runs only its own tool's case.
#include "scenes/leg_clinic/Leg_View.h"

// ---- germs to plucker -----------------------------------------------------------------------
void Leg_View::Show_Object(float) {}
void Leg_View::Germs_Sound(float) {}
void Leg_View::downPin() {}
void Leg_View::movePin(eng::Node*) {}
void Leg_View::downShower() {}
void Leg_View::moveShower(eng::Node*) {}
void Leg_View::downDryer() {}
void Leg_View::moveDryer(eng::Node*) {}
void Leg_View::downBelt() {}
void Leg_View::moveBelt(eng::Node*) {}
void Leg_View::downCloseUpInjection() {}
void Leg_View::downTweezer() {}
void Leg_View::moveTweezer(eng::Node*) {}
void Leg_View::downPlucker() {}
void Leg_View::movePlucker(eng::Node*) {}

// ---- scanner to level end -------------------------------------------------------------------
void Leg_View::downScanner() {}
void Leg_View::moveScanner(eng::Node*) {}
void Leg_View::releaseScannerExtra() {}
void Leg_View::downBones() {}
void Leg_View::downGlue() {}
void Leg_View::moveGlue(eng::Node*) {}
void Leg_View::downNewNail() {}
void Leg_View::moveNewNail(eng::Node*) {}
bool Leg_View::downClipTap() { return false; }
void Leg_View::downClipThumb() {}
void Leg_View::moveClip(eng::Node*) {}
void Leg_View::Hide_Object(float) {}
void Leg_View::View_Cmplt(float) {}
