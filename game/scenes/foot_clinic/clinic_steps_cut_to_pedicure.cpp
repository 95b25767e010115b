// Level 1, steps 1 to 11 (and the second sewing pass, 33 to 35): saw, magnet, water tank,
// laser, the bacteria game, sewing, spray and pedicure. Not played yet: each hook keeps
// the scene as it is.
#include "scenes/foot_clinic/Clinic_View.h"

void Clinic_View::tapTankSwitch(eng::Sprite*) {}
void Clinic_View::pickUpGun(eng::Sprite*) {}
void Clinic_View::tapSewingThumb(eng::Sprite*) {}
void Clinic_View::pickUpRope(eng::Sprite*) {}
void Clinic_View::pickUpNeedle(eng::Sprite*) {}

void Clinic_View::moveSaw() {}
void Clinic_View::moveMagnet() {}
void Clinic_View::moveTank() {}
void Clinic_View::moveLaser() {}
void Clinic_View::moveGun() {}
void Clinic_View::moveRope() {}
void Clinic_View::moveNeedle() {}
void Clinic_View::moveSpray() {}
void Clinic_View::movePedicure() {}

void Clinic_View::bactaria_position(float) {}
void Clinic_View::green_intersect(float) {}
void Clinic_View::jambli_intersect(float) {}
void Clinic_View::yellow_intersect(float) {}
void Clinic_View::blue_intersect(float) {}
void Clinic_View::gun_bullet(float) {}
