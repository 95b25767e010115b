// Placeholder screen until its own build lands.
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

eng::Scene* DadoDirOzizuva::createScene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

DadoDirOzizuva* DadoDirOzizuva::create() {
    auto* layer = new DadoDirOzizuva();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool DadoDirOzizuva::init() { return eng::Layer::init(); }
