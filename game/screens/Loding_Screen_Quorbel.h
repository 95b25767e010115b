#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class Loding_Screen_Quorbel : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Loding_Screen_Quorbel* create();
    bool init() override;
};
