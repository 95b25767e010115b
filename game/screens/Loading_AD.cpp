// Placeholder screen until its own build lands.
#include "screens/Loading_AD.h"

eng::Scene* Loading_AD::scene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

Loading_AD* Loading_AD::create() {
    auto* layer = new Loading_AD();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Loading_AD::init() { return eng::Layer::init(); }
