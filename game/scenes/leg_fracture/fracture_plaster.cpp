// Level 3: closing phase, second half (closing_counter 10-24): the plaster cast and the level end.
#include "scenes/leg_fracture/leg_fracture.h"

void leg_fracture::plasterTouchDown() {}
void leg_fracture::plasterTouchMove() {}
void leg_fracture::plasterTouchUp() {}

