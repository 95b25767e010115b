/*
 * Checks the node tree: where a node's box lies, how points pass between node, parent and world
 * space, how children are sorted and drawn, and how long nodes live. A box is given in its
 * parent's space and depends on position, anchor, scale and rotation, while world conversion goes
 * through each ancestor in turn. Drawing sorts by global z first and falls back to tree order.
 * Nodes start out in the release pool, so one that is neither retained nor added to a parent is
 * gone after the next drain.
 */
#include <gtest/gtest.h>

#include "eng/headless.h"
#include "eng/layer.h"
#include "eng/node.h"
#include "eng/ref.h"
#include "eng/stage.h"

using namespace eng;

namespace {

// A node with a content size and a flag that tells when it is freed.
class Box : public Node {
public:
    // The reference from new is handed to the pool, so the caller owns nothing and the node lives
    // on only through a parent or a retain. The flag that freed points to must outlive the node,
    // since the destructor writes to it.
    static Box* make(Size size, Vec2 anchor = {0.5f, 0.5f}, bool* freed = nullptr) {
        auto* b = new Box();
        b->setContentSize(size);
        b->setAnchorPoint(anchor);
        b->freed_ = freed;
        b->autorelease();
        return b;
    }
    ~Box() override {
        if (freed_) *freed_ = true;
    }

private:
    bool* freed_ = nullptr;
};

class NodeTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each one starts with its own host.
    HeadlessHost host;
};

// Scaling and turning leave small float errors, so each edge may be off by a thousandth.
void expectRectNear(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.minX(), want.minX(), 1e-3);
    EXPECT_NEAR(got.minY(), want.minY(), 1e-3);
    EXPECT_NEAR(got.size.width, want.size.width, 1e-3);
    EXPECT_NEAR(got.size.height, want.size.height, 1e-3);
}

}  // namespace

// The 100 x 50 box is placed with its anchor at (200, 300): centred, its corner is (200 - 50, 300
// - 25) = (150, 275). Turned by 45 degrees, each side of the outer box is (100 + 50) / sqrt(2),
// and half of that is taken off the position. A negative scale moves the corner but keeps the
// width positive.
TEST_F(NodeTest, BoundingBoxFollowsAnchorScaleAndRotation) {
    struct Case {
        const char* what;
        Vec2 anchor;
        float sx, sy, rotation;
        Rect want;
    } cases[] = {
        {"centred", {0.5f, 0.5f}, 1, 1, 0, {150, 275, 100, 50}},
        {"bottom-left anchor", {0, 0}, 1, 1, 0, {200, 300, 100, 50}},
        {"top-right anchor", {1, 1}, 1, 1, 0, {100, 250, 100, 50}},
        {"scaled", {0.5f, 0.5f}, 2, 2, 0, {100, 250, 200, 100}},
        {"scaled per axis", {0.5f, 0.5f}, 2, 0.5f, 0, {100, 287.5f, 200, 25}},
        {"mirrored by negative scale", {0, 0}, -1, 1, 0, {100, 300, 100, 50}},
        {"scale 0", {0.5f, 0.5f}, 0, 0, 0, {200, 300, 0, 0}},
        {"scale 0 off-centre anchor", {0, 1}, 0, 0, 0, {200, 300, 0, 0}},
        {"x scale 0", {0.5f, 0.5f}, 0, 1, 0, {200, 275, 0, 50}},
        {"rotated 90 clockwise", {0.5f, 0.5f}, 1, 1, 90, {175, 250, 50, 100}},
        {"rotated about a corner", {0, 0}, 1, 1, 90, {200, 200, 50, 100}},
        {"rotated 45", {0.5f, 0.5f}, 1, 1, 45,
         {200 - 75 / std::sqrt(2.f), 300 - 75 / std::sqrt(2.f), 150 / std::sqrt(2.f), 150 / std::sqrt(2.f)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Box* b = Box::make({100, 50}, c.anchor);
        b->setPosition(200, 300);
        b->setScale(c.sx, c.sy);
        b->setRotation(c.rotation);
        expectRectNear(b->getBoundingBox(), c.want);
    }
}

TEST_F(NodeTest, BoundingBoxIgnoresVisibilityOpacityMirrorsTurnAndChildren) {
    Box* b = Box::make({100, 50});
    b->setPosition(200, 300);
    const Rect plain = b->getBoundingBox();
    b->setVisible(false);
    b->setOpacity(0);
    b->setFlippedX(true);
    b->setFlippedY(true);
    b->setTurn(60);
    // The child is far larger than its parent, so a box that took children into account would show
    // it at once.
    Box* child = Box::make({1000, 1000});
    b->addChild(child);
    EXPECT_EQ(b->getBoundingBox(), plain);
    EXPECT_EQ(plain, Rect(150, 275, 100, 50));
}

TEST_F(NodeTest, NestedBoxIsInTheParentsSpaceAndWorldGoesThroughEveryParent) {
    Box* outer = Box::make({400, 400}, {0, 0});
    outer->setPosition(100, 100);
    outer->setScale(2);
    Box* inner = Box::make({10, 20});
    inner->setPosition(50, 50);
    outer->addChild(inner);
    EXPECT_EQ(inner->getBoundingBox(), Rect(45, 40, 10, 20));
    // World: the parent doubles and shifts.
    const Vec2 worldCentre = outer->convertToWorldSpace(inner->getBoundingBox().center());
    // The inner centre (50, 50) is doubled by the outer node and then shifted by 100, which gives
    // 200 on each axis.
    EXPECT_EQ(worldCentre, Vec2(200, 200));
    // Node space has its origin at the content's bottom-left.
    EXPECT_EQ(inner->convertToNodeSpace({200, 200}), Vec2(5, 10));
    // The inner node's corner is at (45, 40) in its parent, so in the world it is at 2 * 45 + 100
    // = 190 and 2 * 40 + 100 = 180.
    EXPECT_EQ(inner->convertToWorldSpace({0, 0}), Vec2(190, 180));
}

TEST_F(NodeTest, LayerPositionPlacesTheBottomLeftCornerWhateverTheAnchor) {
    Layer* layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(768, 1024));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0.5f, 0.5f));
    EXPECT_EQ(layer->getBoundingBox(), Rect(0, 0, 768, 1024));
    // For a plain node, anchor (1, 1) would put the top-right corner at the position. A layer uses
    // its anchor only as the pivot for scaling and turning.
    layer->setAnchorPoint({1, 1});
    layer->setPosition(10, 20);
    EXPECT_EQ(layer->getBoundingBox(), Rect(10, 20, 768, 1024));
    // Anchored at the bottom middle, a lower y-scale squeezes it toward the bottom edge.
    layer->setPosition(0, 0);
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.9f);
    expectRectNear(layer->getBoundingBox(), Rect(0, 0, 768, 1024 * 0.9f));
    EXPECT_EQ(layer->convertToWorldSpace({100, 0}), Vec2(100, 0));
    // The anchor is still the pivot of rotation.
    layer->setScaleY(1);
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setRotation(180);
    expectRectNear(layer->getBoundingBox(), Rect(0, 0, 768, 1024));
    // Half a turn about the middle (384, 512) leaves the box where it was but swaps opposite
    // corners, so the origin goes to (768, 1024).
    const Vec2 corner = layer->convertToWorldSpace({0, 0});
    EXPECT_NEAR(corner.x, 768, 1e-3);
    EXPECT_NEAR(corner.y, 1024, 1e-3);
}

TEST_F(NodeTest, TouchThroughASqueezedLayerOnATallDevice) {
    HeadlessHost tall(HeadlessOptions{{1080, 1920}, "", 1});
    Stage& stage = Stage::get();
    // Both axes are stretched separately to fill the screen: 1080 / 768 across and 1920 / 1024 up.
    // The window size follows the design while the device size keeps the pixels.
    stage.setDesignResolution({768, 1024});
    EXPECT_EQ(stage.getWindowSize(), Size(768, 1024));
    EXPECT_EQ(stage.devicePixelSize(), Size(1080, 1920));
    Layer* layer = Layer::create();
    layer->setAnchorPoint({0.5f, 0});
    layer->setScaleY(0.9f);
    struct Case {
        Vec2 pixels;  // top-left origin
        Vec2 layerPoint;
    } cases[] = {
        {{540, 960}, {384, 512 / 0.9f}},
        {{0, 1920}, {0, 0}},
        {{1080, 0}, {768, 1024 / 0.9f}},
        {{108, 1920 - 192}, {76.8f, 102.4f / 0.9f}},
    };
    // Pixel (540, 960) is the middle of the screen and becomes (384, 512) in design space after y
    // is flipped. The layer is squeezed to 0.9 from the bottom, so its own y there is 512 / 0.9,
    // about 568.9, and x is unchanged.
    for (const auto& c : cases) {
        const Vec2 design = stage.windowToDesign(c.pixels);
        const Vec2 local = layer->convertToNodeSpace(design);
        EXPECT_NEAR(local.x, c.layerPoint.x, 1e-3) << "x does not move";
        EXPECT_NEAR(local.x, design.x, 1e-3);
        EXPECT_NEAR(local.y, c.layerPoint.y, 1e-3);
    }
    // A sprite placed in the layer is hit where it is shown.
    Box* button = Box::make({100, 100});
    button->setPosition(384, 200);
    layer->addChild(button);
    // The squeeze lowers the shown centre to 200 * 0.9 = 180. Going to pixels and back through the
    // layer must end inside the button's box.
    const Vec2 shown = layer->convertToWorldSpace({384, 200});
    EXPECT_NEAR(shown.y, 180, 1e-3);
    const Vec2 pixels = stage.designToWindow(shown);
    EXPECT_TRUE(button->getBoundingBox().containsPoint(layer->convertToNodeSpace(stage.windowToDesign(pixels))));
}

TEST_F(NodeTest, ZeroScaleMapsNothingAndNeverDividesByZero) {
    Box* b = Box::make({100, 100});
    b->setPosition(50, 50);
    b->setScale(0);
    EXPECT_FALSE(b->toNodeSpace({50, 50}).has_value());
    // This form has to return a point even when no mapping exists. The point must be finite and
    // lie outside the content box, so that a hit test on it fails instead of matching by accident.
    const Vec2 far = b->convertToNodeSpace({50, 50});
    EXPECT_TRUE(std::isfinite(far.x) && std::isfinite(far.y));
    EXPECT_FALSE(Rect(0, 0, 100, 100).containsPoint(far));
    // A child of a squashed parent maps nothing either.
    Box* child = Box::make({10, 10});
    b->addChild(child);
    EXPECT_FALSE(child->toNodeSpace({0, 0}).has_value());
}

TEST_F(NodeTest, StateReadsBackExactly) {
    Node* n = Node::create();
    n->setPosition(123.456f, -7.89f);
    n->setScale(0.37f, 1.91f);
    // Two full turns must read back as 720 and not be reduced to 0.
    n->setRotation(720.f);
    EXPECT_EQ(n->getPosition(), Vec2(123.456f, -7.89f));
    EXPECT_EQ(n->getScaleX(), 0.37f);
    EXPECT_EQ(n->getScaleY(), 1.91f);
    EXPECT_EQ(n->getRotation(), 720.f);
    // The values at both ends of the range would show a lossy conversion. Values outside 0..255
    // are clamped below, not wrapped or refused.
    for (int o : {0, 1, 2, 3, 254, 255}) {
        n->setOpacity(o);
        EXPECT_EQ(n->getOpacity(), o);
    }
    n->setOpacity(300);
    EXPECT_EQ(n->getOpacity(), 255);
    n->setOpacity(-4);
    EXPECT_EQ(n->getOpacity(), 0);
}

TEST_F(NodeTest, ChildrenSortByLocalZThenArrivalAndResortOnChange) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, 0);
    parent->addChild(c, 1);
    parent->addChild(d, -1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, a, c}));
    a->setLocalZOrder(2);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{d, b, c, a}));
    // d joins c at z 1 and goes behind it, since c arrived third and d fourth; a stays last with z
    // 2.
    d->setLocalZOrder(1);
    EXPECT_EQ(parent->getChildren(), (std::vector<Node*>{b, c, d, a}));
}

TEST_F(NodeTest, DrawOrderWithEqualNegativeAndGlobalZ) {
    Node* root = Node::create();
    Node* back = Node::create();    // z -1: before its parent
    Node* first = Node::create();   // z 0
    Node* second = Node::create();  // z 0, arrives later: after first
    Node* grandchild = Node::create();
    Node* lifted = Node::create();  // global z lifts it above everything
    root->addChild(first, 0);
    root->addChild(second, 0);
    root->addChild(back, -1);
    first->addChild(grandchild, -5);
    first->addChild(lifted, -3);
    // Children with negative z are drawn before their parent, the others after it. Within first,
    // grandchild (-5) comes before lifted (-3), and both come before first itself.
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, grandchild, lifted, first, second}));
    lifted->setGlobalZOrder(1);
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, grandchild, first, second, lifted}));
    // back was already drawn first, so a lower global z changes nothing here.
    back->setGlobalZOrder(-1);
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, grandchild, first, second, lifted}));
    second->setGlobalZOrder(1);  // equal global z: tree order between them
    EXPECT_EQ(drawOrder(root), (std::vector<Node*>{back, root, grandchild, first, lifted, second}));
    // With false passed, a hidden node drops out together with its whole subtree; lifted is left
    // out too, although its global z is higher.
    first->setVisible(false);
    EXPECT_EQ(drawOrder(root, false), (std::vector<Node*>{back, root, second}));
}

TEST_F(NodeTest, TagsFindTheFirstArrivalAndRemovingAnAbsentTagDoesNothing) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    parent->addChild(b, 5, 7);
    // Children sort by z but tags are searched by arrival, so the lookup finds b although a is
    // first in the sorted list. Removing by tag takes out that one match only.
    parent->addChild(a, -5, 7);  // sorts first, arrived later
    EXPECT_EQ(parent->getChildByTag(7), b);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);
    parent->removeChildByTag(8);
    EXPECT_EQ(parent->getChildrenCount(), 2u);
    parent->removeChildByTag(7);
    EXPECT_EQ(parent->getChildByTag(7), a);
    a->setTag(9);
    EXPECT_EQ(parent->getChildByTag(9), a);
}

TEST_F(NodeTest, RemovedNodeLivesUntilThePoolDrains) {
    bool freed = false;
    Node* parent = Node::create();
    // Without this reference the first drain would free the parent and the child with it.
    parent->retain();
    Box* child = Box::make({1, 1}, {0, 0}, &freed);
    parent->addChild(child);
    drainReleasePool();
    EXPECT_FALSE(freed);
    // The drain has released the pool's reference, so the one that remains is the parent's.
    EXPECT_EQ(child->refCount(), 1);
    // The parent's reference is handed to the pool rather than dropped at once, so the child lives
    // until the next drain.
    child->removeFromParent();
    EXPECT_FALSE(freed) << "still usable inside the callback that removed it";
    EXPECT_EQ(child->getParent(), nullptr);
    drainReleasePool();
    EXPECT_TRUE(freed);
    parent->release();
}

TEST_F(NodeTest, FreeingAParentFreesItsChildren) {
    bool freed = false;
    Node* parent = Node::create();
    parent->addChild(Box::make({1, 1}, {0, 0}, &freed));
    // Nobody retained the parent, so the pool held its last reference; freeing it also lets go of
    // the child.
    drainReleasePool();
    EXPECT_TRUE(freed);
}

TEST_F(NodeTest, BadAddChildCallsAreRefused) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(nullptr);
    a->addChild(b);
    // A node must be removed from its old parent before it can be added elsewhere; the refused
    // call leaves b where it was.
    c->addChild(b);  // already has a parent
    EXPECT_EQ(b->getParent(), a);
    b->addChild(a);  // would make a cycle
    EXPECT_EQ(a->getParent(), nullptr);
    // Neither the cycle nor adding a node to itself changes the tree, so a still has b as its only
    // child.
    a->addChild(a);
    EXPECT_EQ(a->getChildrenCount(), 1u);
}

TEST_F(NodeTest, ActiveOnlyInsideTheRunningScene) {
    Scene* scene = Scene::create();
    Node* early = Node::create();
    scene->addChild(early);
    EXPECT_FALSE(early->isActive());
    Stage::get().runFirstScene(scene);
    EXPECT_TRUE(scene->isActive());
    EXPECT_TRUE(early->isActive());
    Node* late = Node::create();
    Node* grandchild = Node::create();
    // The grandchild is attached while its branch is still outside the scene, so adding late must
    // activate the whole subtree and not just the node itself. Removing late undoes this for both.
    late->addChild(grandchild);
    early->addChild(late);
    EXPECT_TRUE(grandchild->isActive());
    EXPECT_EQ(grandchild->getScene(), scene);
    late->removeFromParent();
    EXPECT_FALSE(late->isActive());
    EXPECT_FALSE(grandchild->isActive());
    EXPECT_EQ(grandchild->getScene(), nullptr);
}

TEST_F(NodeTest, TypeNames) {
    EXPECT_EQ(Node::create()->typeName(), "Node");
    // The layer's name carries the namespace, while those of Node and Scene do not.
    EXPECT_EQ(Layer::create()->typeName(), "eng::Layer");
    EXPECT_EQ(Scene::create()->typeName(), "Scene");
}
