#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class Clinic_View : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Clinic_View* create();
    bool init() override;
};
