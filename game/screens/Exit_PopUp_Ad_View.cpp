// Placeholder until the exit pop-up lands.
#include "screens/Exit_PopUp_Ad_View.h"

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() {
    auto* layer = new Exit_PopUp_Ad_View();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Exit_PopUp_Ad_View::init() { return eng::Layer::init(); }

bool OpenExitPopUp(eng::Node*) { return false; }
