// Level 4: the drag steps of the tools, one move block each (the touch frame calls them in
// this order on every move event). Each block acts only while its marker reads 254; see
// followFinger and keepTipBox for the common start.
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

void DadoDirOzizuva::dragBandage() {}
void DadoDirOzizuva::dragCutter() {}
void DadoDirOzizuva::dragStapler() {}
void DadoDirOzizuva::dragPen() {}
void DadoDirOzizuva::dragInjection() {}
void DadoDirOzizuva::dragGluePluckerToBowl() {}
void DadoDirOzizuva::rubGlue() {}
void DadoDirOzizuva::dragWaterPluckerToBowl() {}
void DadoDirOzizuva::rubWater() {}
