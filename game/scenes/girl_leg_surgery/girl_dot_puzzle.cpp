// Level 4: the connect-the-dots puzzle on the steel pop-up panel.
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

void DadoDirOzizuva::circle_texture(float) {}
void DadoDirOzizuva::traceDots() {}
