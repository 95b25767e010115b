#pragma once
#include "eng/node.h"

namespace eng {

// A full-screen node: content size = visible size, position = bottom-left corner,
// anchor = pivot of scale and rotation only (default (0.5, 0.5)).
class Layer : public Node {
public:
    static Layer* create();
    // The game's layers call this first in their own init; false means the build failed.
    virtual bool init();
    std::string typeName() const override;  // the demangled dynamic class name

protected:
    Layer();
};

class Scene : public Node {
public:
    static Scene* create();
    std::string typeName() const override { return "Scene"; }
    // The first child that is a Layer (the screen layer), or null.
    Layer* screenLayer() const;

protected:
    Scene();
};

}  // namespace eng
