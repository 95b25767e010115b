// Placeholder screen until its own build lands.
#include "screens/Loding_Screen_Quorbel.h"

eng::Scene* Loding_Screen_Quorbel::createScene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

Loding_Screen_Quorbel* Loding_Screen_Quorbel::create() {
    auto* layer = new Loding_Screen_Quorbel();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Loding_Screen_Quorbel::init() { return eng::Layer::init(); }
