// Level 3: bone phase, first half (bone_counter 0-12): magnifier, dirt picker, dot remover, rash remover.
#include "scenes/leg_fracture/leg_fracture.h"

void leg_fracture::boneCleaningTouchDown() {}
void leg_fracture::boneCleaningTouchMove() {}
void leg_fracture::boneCleaningTouchUp() {}

void leg_fracture::rash_complet(float) {}
