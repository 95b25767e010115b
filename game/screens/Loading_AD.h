#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class Loading_AD : public eng::Layer {
public:
    static eng::Scene* scene();
    static Loading_AD* create();
    bool init() override;
};
