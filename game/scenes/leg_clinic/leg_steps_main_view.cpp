// Level 2: the main-view steps, cotton stand to magnifier. The frame (leg_touch.cpp) calls
// these in its case order; each runs only its own tool's case.
#include "scenes/leg_clinic/Leg_View.h"

// ---- cotton stand ---------------------------------------------------------------------------
void Leg_View::downCottonStand() {}
void Leg_View::moveCottonStand() {}
void Leg_View::endCottonRub() {}
void Leg_View::releaseCottonStand() {}
void Leg_View::Cotton_Indication_Move_Method(float) {}

// ---- spray, ointment, glass, dettol, injection --------------------------------------------------
void Leg_View::endSpray() {}
void Leg_View::endOintment() {}
void Leg_View::moveHand() {}
void Leg_View::downDettol() {}
void Leg_View::moveDettol(eng::Node*) {}
void Leg_View::releaseDettol() {}
void Leg_View::moveInjection(eng::Node*) {}

// ---- stapler, cream, net, bandages, plaster, magnifier ------------------------------------------
void Leg_View::downStaplerTap() {}
void Leg_View::moveStapler(eng::Node*) {}
void Leg_View::downCreamHand() {}
void Leg_View::moveCream(eng::Node*) {}
void Leg_View::moveNet(eng::Node*) {}
void Leg_View::downBandages() {}
void Leg_View::moveBandage(eng::Node*) {}
void Leg_View::downPlasterTap() {}
void Leg_View::movePlaster(eng::Node*) {}
void Leg_View::downMagnifier() {}
