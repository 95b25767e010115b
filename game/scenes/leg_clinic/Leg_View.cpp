// Placeholder screen until its own build lands.
#include "scenes/leg_clinic/Leg_View.h"

eng::Scene* Leg_View::createScene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

Leg_View* Leg_View::create() {
    auto* layer = new Leg_View();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Leg_View::init() { return eng::Layer::init(); }
