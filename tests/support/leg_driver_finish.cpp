// Level 2 played on from wherever it stands.
#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/leg_driver.h"

bool LegDriver::levelDone() const { return false; }
bool LegDriver::playOn(int) { return fail("not yet"); }
bool LegDriver::finishLevel() { return fail("not yet"); }
