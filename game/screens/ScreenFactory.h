#pragma once
// The common shape of the screen factories: allocate a zeroed layer without throwing, build
// it, hand it to the release pool, or answer nothing when the build failed.
#include <new>

#include "app/GameApp.h"
#include "eng/eng.h"

// Makes the next builds of T fail, as a failed base-layer build would (failure-path tests).
template <class T>
struct ScreenBuildFailure {
    static inline int pending = 0;
    static bool take() {
        if (pending <= 0) return false;
        --pending;
        return true;
    }
};

template <class T>
T* createScreenLayer() {
    T* layer = ScreenBuildFailure<T>::take() ? nullptr : new (std::nothrow) T();  // zeroed
    if (layer && !layer->init()) {
        delete layer;
        layer = nullptr;
    }
    if (!layer) {
        eng::logWarn("screens", "a screen layer could not be built; none is added");
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

// A new scene holding the layer that create() made, or an empty scene when it made none.
template <class T>
eng::Scene* sceneWithScreen(T* layer) {
    auto* scene = eng::Scene::create();
    if (layer) scene->addChild(layer);
    return scene;
}

// A design point under the design scale: x by the width factor, y by the height factor.
inline eng::Vec2 scaledPoint(const DesignScale& d, float x, float y) { return {x * d.sx, y * d.sy}; }
inline eng::Vec2 scaledPoint(const DesignScale& d, eng::Vec2 p) { return scaledPoint(d, p.x, p.y); }
