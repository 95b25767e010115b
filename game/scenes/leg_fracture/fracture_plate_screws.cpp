// Level 3: bone phase, second half (bone_counter 13-35): tweezers, rubber, plate, stand, screws, driver.
#include "scenes/leg_fracture/leg_fracture.h"

void leg_fracture::plateScrewsTouchDown() {}
void leg_fracture::plateScrewsTouchMove() {}
void leg_fracture::plateScrewsTouchUp() {}

void leg_fracture::screw_complete(float) {}
void leg_fracture::screw_driver_complete(float) {}
