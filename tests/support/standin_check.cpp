/*
 * Visibility is judged here by geometry alone, from node boxes, world transforms and opacities.
 * targetShown goes through its tests in order and returns at the first failure: the node exists,
 * is drawn, has a size, lies in the window, and is not covered by opaque nodes later in the draw
 * order. localBox supplies the rectangle in the node's own space; drawnBox takes it to scene space
 * for the window tests, while covering is tested point by point. Nothing is kept between calls, so
 * a result holds only for the scene as it stands at that moment.
 */
#include "support/standin_check.h"

#include <algorithm>
#include <sstream>

#include "eng/eng.h"

namespace standin {

namespace {

// Below this effective opacity a filled stand-in lets what is under it show through.
constexpr float kOpaqueAlpha = 0.5f;
// Points sampled across the target, per axis.
constexpr int kSamplesPerAxis = 7;
// The share of the target's samples an opaque stand-in above may hide.
constexpr float kMaxHiddenShare = 0.5f;
// The share of a target's box that must lie in the window (its centre always must): a tool
// tray may run off the edge, a target mostly outside cannot be seen.
constexpr float kMinInsideShare = 0.75f;
// A drawn box thinner than this (design units) is not something a player can see or touch.
constexpr float kMinShownSize = 2.f;

// Callers use the box's own minX and minY, since a skeleton's box comes from standInBox and need
// not start at 0.
eng::Rect localBox(const eng::Node* n) {
    if (auto* k = dynamic_cast<const eng::Skeleton*>(n)) return k->standInBox();
    const eng::Size s = n->getContentSize();
    return eng::Rect(0, 0, s.width, s.height);
}

// What a progress bar fills now, in its content space.
eng::Rect barFill(const eng::ProgressBar& p) {
    eng::Size size = p.getContentSize();
    // A bar without a size of its own borrows its picture's; with neither, the fill is empty and
    // contains rejects it.
    if ((size.width <= 0 || size.height <= 0) && p.picture()) size = p.picture()->getContentSize();
    const eng::Rect f = p.shownFraction();
    // A fraction from 0 to 0.25 across a 200 wide bar gives a fill from 0 to 50, so the unfilled
    // rest hides nothing.
    return eng::Rect(f.minX() * size.width, f.minY() * size.height, f.size.width * size.width,
                     f.size.height * size.height);
}

// The part of the node's content space drawn as a fill, or an empty rect when none.
eng::Rect filledLocal(const eng::Node* n) {
    // Only a covering node is measured by its fill; a target bar is sampled over its whole
    // localBox.
    if (auto* p = dynamic_cast<const eng::ProgressBar*>(n)) return barFill(*p);
    return localBox(n);
}

std::string nameOf(const eng::Node* n) {
    if (auto* p = dynamic_cast<const eng::ProgressBar*>(n))
        return p->picture() ? "bar \"" + p->picture()->pictureName() + "\"" : "bar";
    if (auto* s = dynamic_cast<const eng::Sprite*>(n)) return "\"" + s->pictureName() + "\"";
    if (auto* k = dynamic_cast<const eng::Skeleton*>(n)) return "skeleton \"" + k->dataFile() + "\"";
    return n->typeName() + (n->getName().empty() ? "" : " " + n->getName());
}

// A node counts as under itself.
bool isUnder(const eng::Node* n, const eng::Node* ancestor) {
    for (const eng::Node* p = n; p; p = p->getParent())
        if (p == ancestor) return true;
    return false;
}

bool contains(const eng::Node* n, eng::Rect local, eng::Vec2 world) {
    // The point is brought into the node's space, so a rotated node covers its real area and not
    // its bounding box. A failed conversion or an empty box contains nothing.
    auto p = n->toNodeSpace(world);
    return p && local.size.width > 0 && local.size.height > 0 && local.containsPoint(*p);
}

std::string boxText(eng::Rect r) {
    std::ostringstream s;
    s << "(" << r.minX() << ", " << r.minY() << ")-(" << r.maxX() << ", " << r.maxY() << ")";
    return s.str();
}

}  // namespace

eng::Rect drawnBox(const eng::Node* n) { return n->nodeToWorldTransform().applyToRect(localBox(n)); }

eng::Rect windowRect() {
    const eng::Size w = eng::Stage::get().getWindowSize();
    return eng::Rect(0, 0, w.width, w.height);
}

float drawnAlpha(const eng::Node* n) {
    float a = 1.f;
    // Two levels at 128 give about 0.25. A single 0 makes the product 0, which isDrawn relies on;
    // visibility flags play no part here.
    for (const eng::Node* p = n; p; p = p->getParent()) a *= p->getOpacity() / 255.f;
    return a;
}

bool isDrawn(const eng::Node* n) {
    for (const eng::Node* p = n; p; p = p->getParent())
        if (!p->isVisible()) return false;
    return drawnAlpha(n) > 0.f;
}

bool isOpaqueStandIn(const eng::Node* n) {
    const eng::Sprite* pic = nullptr;
    // A bar is judged by its picture's name and texture, but its opacity is taken from the bar and
    // its ancestors. A node that is neither bar nor sprite leaves pic null and never hides
    // anything.
    if (auto* p = dynamic_cast<const eng::ProgressBar*>(n)) pic = p->picture();
    else pic = dynamic_cast<const eng::Sprite*>(n);
    if (!pic || pic->pictureName().empty() || !pic->getTexture()) return false;
    if (pic->getTexture()->overlay()) return false;
    // The limit is strict: one opacity of 128 gives 0.502 and hides, 127 gives 0.498 and does not.
    return drawnAlpha(n) > kOpaqueAlpha;
}

::testing::AssertionResult targetShown(const eng::Node* target, const std::string& what,
                                       const CheckOptions& options) {
    if (!target) return ::testing::AssertionFailure() << what << ": no such node";
    const eng::Scene* scene = target->getScene();
    if (!scene) return ::testing::AssertionFailure() << what << ": not in a scene";
    // With targetDrawn off, an invisible target still has to pass the size, window and covering
    // tests.
    if (options.targetDrawn && !isDrawn(target))
        return ::testing::AssertionFailure() << what << " (" << nameOf(target) << ") is not drawn";
    const eng::Rect box = drawnBox(target);
    // This must precede the area test below: a box of zero area would pass it, because 0 is not
    // less than 75% of 0.
    if (box.size.width < kMinShownSize || box.size.height < kMinShownSize)
        return ::testing::AssertionFailure() << what << " (" << nameOf(target) << ") has no size on screen: "
                                             << boxText(box);
    const eng::Rect win = windowRect();
    const float insideW = std::min(box.maxX(), win.maxX()) - std::max(box.minX(), win.minX());
    const float insideH = std::min(box.maxY(), win.maxY()) - std::max(box.minY(), win.minY());
    // Each side is clamped before multiplying, or two negative overlaps would make a positive
    // area.
    const float inside = std::max(insideW, 0.f) * std::max(insideH, 0.f);
    // A box 100 wide starting at x = -20, fully inside in height, keeps 80% and passes; starting
    // at -30 it keeps 70% and fails, though its centre is inside.
    if (!win.containsPoint(box.center()) || inside < kMinInsideShare * box.size.width * box.size.height)
        return ::testing::AssertionFailure() << what << " (" << nameOf(target) << ") at " << boxText(box)
                                             << " is not inside the window " << boxText(win);

    // Opaque stand-ins drawn after the target.
    const std::vector<eng::Node*> order = eng::drawOrder(scene, false);
    auto self = std::find(order.begin(), order.end(), target);
    std::vector<const eng::Node*> above;
    // A target absent from the order leaves above empty, so nothing counts as covering it.
    if (self != order.end())
        for (auto it = self + 1; it != order.end(); ++it) {
            const eng::Node* n = *it;
            // The target's own descendants are drawn after it but belong to it, as a label does to
            // its button.
            if (isUnder(n, target) || !isDrawn(n) || !isOpaqueStandIn(n)) continue;
            // Nodes are matched by pointer, so ignoring a parent does not ignore its children.
            if (std::find(options.ignore.begin(), options.ignore.end(), n) != options.ignore.end())
                continue;
            above.push_back(n);
        }

    const eng::Affine toWorld = target->nodeToWorldTransform();
    const eng::Rect local = localBox(target);
    // Takes fractions of the target's local box and returns the first covering node in draw order,
    // or null when the point is free.
    auto hiderAt = [&](float fx, float fy) -> const eng::Node* {
        const eng::Vec2 p = toWorld.apply({local.minX() + fx * local.size.width,
                                           local.minY() + fy * local.size.height});
        for (const eng::Node* n : above)
            if (contains(n, filledLocal(n), p)) return n;
        return nullptr;
    };
    // The centre has its own test, so a small cover over the middle fails even when the hidden
    // share is low.
    if (const eng::Node* n = hiderAt(0.5f, 0.5f))
        return ::testing::AssertionFailure() << what << " (" << nameOf(target) << ") at " << boxText(box)
                                             << ": its centre is hidden under the opaque " << nameOf(n)
                                             << " at " << boxText(drawnBox(n));
    int hidden = 0;
    const eng::Node* mostly = nullptr;
    for (int i = 0; i < kSamplesPerAxis; ++i)
        for (int j = 0; j < kSamplesPerAxis; ++j) {
            // The half step puts samples at cell centres, from 0.5/7 = 0.071 to 6.5/7 = 0.929, so
            // the box's edges are never sampled.
            const float fx = (i + 0.5f) / kSamplesPerAxis, fy = (j + 0.5f) / kSamplesPerAxis;
            if (const eng::Node* n = hiderAt(fx, fy)) {
                ++hidden;
                // Holds the cover of the last hidden sample, and is non-null whenever the share is
                // above 0.
                mostly = n;
            }
        }
    const float share = float(hidden) / float(kSamplesPerAxis * kSamplesPerAxis);
    // Of 49 samples, 24 hidden (0.49) pass and 25 (0.51) fail.
    if (share > kMaxHiddenShare)
        return ::testing::AssertionFailure() << what << " (" << nameOf(target) << ") at " << boxText(box)
                                             << ": " << int(share * 100) << "% hidden under opaque stand-ins, "
                                             << "among them " << nameOf(mostly) << " at "
                                             << boxText(drawnBox(mostly));
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult targetsShown(std::initializer_list<const eng::Node*> targets,
                                        const std::string& what, const CheckOptions& options) {
    int i = 0;
    for (const eng::Node* t : targets) {
        ++i;
        auto r = targetShown(t, what + " #" + std::to_string(i), options);
        // Stops at the first failing target, whose 1-based number is in its message. An empty list
        // succeeds.
        if (!r) return r;
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult whollyOffScreen(const eng::Node* n, const std::string& what) {
    if (!n) return ::testing::AssertionFailure() << what << ": no such node";
    const eng::Rect box = drawnBox(n);
    const eng::Rect win = windowRect();
    // Edges that only touch count as apart: a box ending at x = 0 is outside a window starting
    // there.
    const bool apart = box.maxX() <= win.minX() || box.minX() >= win.maxX() || box.maxY() <= win.minY() ||
                       box.minY() >= win.maxY();
    // A node that is not drawn passes wherever it stands.
    if (apart || !isDrawn(n)) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << what << " (" << nameOf(n) << ") at " << boxText(box)
                                         << " reaches into the window " << boxText(win);
}

}  // namespace standin
