#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class leg_fracture : public eng::Layer {
public:
    static eng::Scene* createScene();
    static leg_fracture* create();
    bool init() override;
};
