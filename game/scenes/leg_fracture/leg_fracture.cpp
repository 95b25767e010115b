// Placeholder screen until its own build lands.
#include "scenes/leg_fracture/leg_fracture.h"

eng::Scene* leg_fracture::createScene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

leg_fracture* leg_fracture::create() {
    auto* layer = new leg_fracture();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool leg_fracture::init() { return eng::Layer::init(); }
