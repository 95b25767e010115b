#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class Leg_View : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Leg_View* create();
    bool init() override;
};
