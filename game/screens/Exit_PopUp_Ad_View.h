#pragma once
#include "eng/eng.h"

// Placeholder until the exit pop-up lands.
class Exit_PopUp_Ad_View : public eng::Layer {
public:
    static Exit_PopUp_Ad_View* create();
    bool init() override;
};

// Opens the exit pop-up over a treatment scene's layer: creates it first, and only when it
// exists pauses the effects, the music and the game clock and adds it at z-order 100.
// Does not test open_check (the callers do). Answers whether a pop-up was opened.
bool OpenExitPopUp(eng::Node* sceneLayer);
