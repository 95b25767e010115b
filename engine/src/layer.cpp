/*
 * Builds layers and scenes that fill the stage's visible size, are placed by their bottom-left
 * corner and pivot about their centre. A layer passes through init before it joins the release
 * pool, while a scene is pooled straight after construction. A scene finds its screen layer by
 * searching its direct children in z order.
 */
#include "eng/layer.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "eng/stage.h"

namespace eng {

Layer::Layer() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::get().visibleSize());
}

Layer* Layer::create() {
    auto* l = new Layer();
    // The layer is not pooled yet, so a failed init can delete it directly; deleting a pooled
    // object would leave a dangling pointer for the next drain.
    if (!l->init()) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

bool Layer::init() {
    // The design resolution may have been set after construction.
    setContentSize(Stage::get().visibleSize());
    return true;
}

std::string Layer::typeName() const {
    const char* mangled = typeid(*this).name();
    int status = 0;
    // __cxa_demangle returns a malloc'd buffer, so it has to go back through free.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

Scene::Scene() {
    setIgnoreAnchorForPosition(true);
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(Stage::get().visibleSize());
}

Scene* Scene::create() {
    auto* s = new Scene();
    s->autorelease();
    return s;
}

Layer* Scene::screenLayer() const {
    for (Node* c : getChildren())
        if (auto* l = dynamic_cast<Layer*>(c)) return l;
    return nullptr;
}

}  // namespace eng
