// Level 4: the drone joystick and the four steel pipes.
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

// Touch down, once the frame has found drone phase 0, the button hit and step 6 or 10.
void DadoDirOzizuva::startSteering() {}
// Touch down: the picks of steel pipes 1 to 4, each with its own tests.
void DadoDirOzizuva::pickSteelPipes() {}
void DadoDirOzizuva::dragSteelPipes4And3() {}
void DadoDirOzizuva::dragSteelPipes2And1() {}
// Answers false to end the move handler on this event.
bool DadoDirOzizuva::steerDrone() { return true; }
void DadoDirOzizuva::returnSteelPipes() {}
void DadoDirOzizuva::releaseJoystick() {}
