#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class Level_Screen : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Level_Screen* create();
    bool init() override;
};
