// Level 3: incision phase (incision_counter) and retractor phase (retractor_counter).
#include "scenes/leg_fracture/leg_fracture.h"

void leg_fracture::incisionTouchDown() {}
void leg_fracture::incisionTouchMove() {}
void leg_fracture::incisionTouchUp() {}

