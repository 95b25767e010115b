// Level 1, steps 26 to 36: x-ray view, drill, irons, screws, screwdriver, clamp removal and
// plaster. Not played yet: each hook keeps the scene as it is.
#include "scenes/foot_clinic/Clinic_View.h"

void Clinic_View::tapWound(eng::Sprite*) {}
void Clinic_View::pickUpDrill(eng::Sprite*) {}
void Clinic_View::pickUpIron(eng::Sprite*) {}
void Clinic_View::pickUpScrew(eng::Sprite*) {}
void Clinic_View::pickUpScrewdriver(eng::Sprite*) {}
void Clinic_View::tapClampRemove(eng::Sprite*) {}

void Clinic_View::moveDrill() {}
void Clinic_View::moveIrons() {}
void Clinic_View::moveScrew() {}
void Clinic_View::moveScrewdriver() {}
void Clinic_View::movePlaster() {}
