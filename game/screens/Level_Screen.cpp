// Placeholder screen until its own build lands.
#include "screens/Level_Screen.h"

eng::Scene* Level_Screen::createScene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

Level_Screen* Level_Screen::create() {
    auto* layer = new Level_Screen();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Level_Screen::init() { return eng::Layer::init(); }
