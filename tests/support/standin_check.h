#pragma once
// Checks that what a step asks the player to touch can be seen with the catalog's stand-ins:
// its box lies inside the window and no opaque stand-in drawn above it hides it. "Drawn above"
// follows the engine's draw order (global z, local z, arrival) and draws what the desktop
// renderer draws: visible subtrees, opacity multiplied down the tree, pictures without a file
// as filled boxes, except those the catalog marks as overlays (drawn see-through).
#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eng/geometry.h"

namespace eng {
class Node;
}

namespace standin {

struct CheckOptions {
    // Nodes never counted as covering (the hint hand, a tool held over the target).
    std::vector<const eng::Node*> ignore;
    // The target itself must be drawn (visible, not fully transparent, of some size).
    bool targetDrawn = true;
};

// World box (scene space, y up) of what the renderer draws for the node: the skeleton's
// stand-in box, else the content rectangle, under the node's world transform.
eng::Rect drawnBox(const eng::Node* n);
// The window in scene space.
eng::Rect windowRect();
// Whether the renderer draws the node now: it and its ancestors visible, opacity above 0.
bool isDrawn(const eng::Node* n);
// Effective opacity 0..1 (opacities multiplied up the tree).
float drawnAlpha(const eng::Node* n);
// Whether the node is drawn as an opaque filled stand-in (a sprite or bar picture that is
// not an overlay, at most slightly see-through).
bool isOpaqueStandIn(const eng::Node* n);

// The target (named `what` in failures) is shown: inside the window, of some size on
// screen, its centre and most of its box not under an opaque stand-in above it.
::testing::AssertionResult targetShown(const eng::Node* target, const std::string& what,
                                       const CheckOptions& options = {});
::testing::AssertionResult targetsShown(std::initializer_list<const eng::Node*> targets,
                                        const std::string& what, const CheckOptions& options = {});
// The node's drawn box is wholly outside the window (a parked node cannot be seen).
::testing::AssertionResult whollyOffScreen(const eng::Node* n, const std::string& what);

// Node pickers by member, for the levels' step tables: tool<&V::x>, toolAt<&V::xs, 2>,
// at<&V::a, &V::b>, of<&V::xs, 0, 1>. The scene type is taken from the table's pointer type.
using Nodes = std::vector<const eng::Node*>;
template <auto M, class V>
const eng::Node* tool(const V& v) {
    return v.*M;
}
template <auto M, int I, class V>
const eng::Node* toolAt(const V& v) {
    return (v.*M)[I];
}
template <auto... M, class V>
Nodes at(const V& v) {
    return {v.*M...};
}
template <auto M, int... I, class V>
Nodes of(const V& v) {
    return {(v.*M)[I]...};
}

}  // namespace standin
