// Placeholder screen until its own build lands.
#include "screens/Main_Screen.h"

eng::Scene* Main_Screen::createScene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

Main_Screen* Main_Screen::create() {
    auto* layer = new Main_Screen();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Main_Screen::init() { return eng::Layer::init(); }
