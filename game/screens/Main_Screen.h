#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class Main_Screen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Main_Screen* create();
    bool init() override;
};
