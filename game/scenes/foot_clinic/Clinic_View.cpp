// Placeholder screen until its own build lands.
#include "scenes/foot_clinic/Clinic_View.h"

// Wraps a layer from create() in a new scene, which is still returned, without the layer, when
// create() gives null.
eng::Scene* Clinic_View::createScene() {
    auto* scene = eng::Scene::create();
    if (auto* layer = create()) scene->addChild(layer);
    return scene;
}

Clinic_View* Clinic_View::create() {
    auto* layer = new Clinic_View();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    // Comes after the init() check, so a layer deleted on failure is never autoreleased.
    layer->autorelease();
    return layer;
}

bool Clinic_View::init() { return eng::Layer::init(); }
