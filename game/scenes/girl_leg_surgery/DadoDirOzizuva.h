#pragma once
#include "eng/eng.h"

// Placeholder screen until its own build lands.
class DadoDirOzizuva : public eng::Layer {
public:
    static eng::Scene* createScene();
    static DadoDirOzizuva* create();
    bool init() override;
};
