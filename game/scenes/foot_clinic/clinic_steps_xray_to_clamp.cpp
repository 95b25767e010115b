// Level 1, steps 12 to 25: x-ray, injection, scalpel, cotton and clamp. Not played yet:
// each hook keeps the scene as it is.
#include "scenes/foot_clinic/Clinic_View.h"

void Clinic_View::tapXrayThumb(eng::Sprite*) {}
void Clinic_View::tapMachineButton(eng::Sprite*) {}
void Clinic_View::tapInjectionThumb(eng::Sprite*) {}
void Clinic_View::tapSyringeInBottle(eng::Sprite*) {}
void Clinic_View::tapSyringeFirst(eng::Sprite*) {}
void Clinic_View::tapSyringeSecond(eng::Sprite*) {}
void Clinic_View::tapCottonBox(eng::Sprite*) {}
void Clinic_View::pickUpCotton(eng::Sprite*) {}
void Clinic_View::tapClampPart(eng::Sprite*) {}

void Clinic_View::moveSyringe() {}
void Clinic_View::moveScalpel() {}
void Clinic_View::moveCotton() {}
void Clinic_View::moveClamp() {}
