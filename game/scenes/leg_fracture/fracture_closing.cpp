// Level 3: closing phase, first half (closing_counter 0-9): ring taps, stitcher, pad.
#include "scenes/leg_fracture/leg_fracture.h"

void leg_fracture::closingTouchDown() {}
void leg_fracture::closingTouchMove() {}
void leg_fracture::closingTouchUp() {}

