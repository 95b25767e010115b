/*
 * Keeps the node tree and derives transforms and draw order from it. A parent holds one reference
 * to each child, while the child's parent pointer is a plain back link. Attaching and detaching
 * carry the active flag down the subtree, and changes of z order only mark the parent's list dirty
 * until getChildren sorts it. Updates, actions, timers and input live in the Stage, so a node must
 * withdraw from it before it dies.
 */
#include "eng/node.h"

#include <algorithm>

#include "eng/layer.h"
#include "eng/log.h"
#include "eng/stage.h"
#include "eng/timer.h"

namespace eng {

namespace {
uint64_t gNextArrival = 1;
}  // namespace

Node::Node() = default;

Node* Node::create() {
    auto* n = new Node();
    n->autorelease();
    return n;
}

// Children are released at once, not through the pool. One that is retained elsewhere survives as
// an inactive root, so its parent pointer must be cleared first. The Stage's managers are then
// told to drop this node, since they could otherwise keep a pointer to freed memory.
Node::~Node() {
    for (Node* c : children_) {
        c->parent_ = nullptr;
        c->setActiveRecursive(false);
        c->release();
    }
    children_.clear();
    Stage& stage = Stage::get();
    stage.actions().forget(this);
    stage.timers().forget(this);
    stage.input().removeListenersOf(this);
    if (updateScheduled_) stage.removeUpdateNode(this);
}

// --- tree ---------------------------------------------------------------------------

void Node::addChild(Node* child) { addChild(child, child ? child->localZ_ : 0); }

void Node::addChild(Node* child, int localZ) {
    if (!child) {
        logError("Node", "addChild: null child ignored");
        return;
    }
    if (child->parent_) {
        logError("Node", "addChild: the child already has a parent; ignored");
        return;
    }
    // The walk starts at this node, so adding a node to itself is refused along with adding one of
    // its ancestors. A cycle would make every upward or downward walk endless.
    for (const Node* p = this; p; p = p->parent_) {
        if (p == child) {
            logError("Node", "addChild: a node cannot become its own descendant; ignored");
            return;
        }
    }
    child->retain();
    child->parent_ = this;
    child->localZ_ = localZ;
    // Each attachment takes a new number, so a child that is removed and added again goes behind
    // its siblings of equal z.
    child->arrival_ = gNextArrival++;
    children_.push_back(child);
    childrenDirty_ = true;
    // Done last, once the child is linked in. Under an inactive parent the child keeps waiting
    // until the parent itself is activated.
    if (active_) child->setActiveRecursive(true);
}

void Node::addChild(Node* child, int localZ, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, localZ);
}

namespace {
void cleanupSubtree(Node* n) {
    n->stopAllActions();
    n->unscheduleAll();
    n->unscheduleUpdate();
    // Iterates over a copy, so changes to the child list during cleanup cannot invalidate the
    // loop.
    for (Node* c : std::vector<Node*>(n->getChildren())) cleanupSubtree(c);
}
}  // namespace

// Detaches a direct child; null or another node's child is ignored. With cleanup, the whole
// subtree loses its actions, timers and update registration. Without it these registrations stay,
// and only the active flag is cleared, so the child can be attached elsewhere later.
void Node::removeChild(Node* child, bool cleanup) {
    if (!child || child->parent_ != this) return;
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    if (cleanup) cleanupSubtree(child);
    child->setActiveRecursive(false);
    child->parent_ = nullptr;
    children_.erase(it);
    // The parent's reference goes to the pool: freed at the end of the frame at the earliest.
    child->autorelease();
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* c = getChildByTag(tag)) removeChild(c, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // removeChild erases from children_, so the loop needs its own list.
    std::vector<Node*> copy = children_;
    for (Node* c : copy) removeChild(c, cleanup);
}

// Among children sharing a tag, the one attached earliest wins, whatever its z or the current sort
// state. With arrivals 4 and 9 and z 5 and 0, arrival 4 is returned.
Node* Node::getChildByTag(int tag) const {
    Node* best = nullptr;
    for (Node* c : children_)
        if (c->tag_ == tag && (!best || c->arrival_ < best->arrival_)) best = c;
    return best;
}

// Sorts in place before returning a reference to the live list. Adding or removing children
// invalidates a loop over it, and a later call may reorder it, so callers that change the tree
// should copy it.
const std::vector<Node*>& Node::getChildren() const {
    sortChildrenIfNeeded();
    return children_;
}

void Node::sortChildrenIfNeeded() const {
    if (!childrenDirty_) return;
    // Arrival numbers break ties between equal z values, so siblings keep their attachment order
    // even after a z change has moved them about.
    std::stable_sort(children_.begin(), children_.end(), [](const Node* l, const Node* r) {
        if (l->localZ_ != r->localZ_) return l->localZ_ < r->localZ_;
        return l->arrival_ < r->arrival_;
    });
    childrenDirty_ = false;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

void Node::setLocalZOrder(int z) {
    if (z == localZ_) return;
    localZ_ = z;
    if (parent_) parent_->childrenDirty_ = true;
}

void Node::setGlobalZOrder(float z) { globalZ_ = z; }

// --- transform ------------------------------------------------------------------------

Affine Node::nodeToParentTransform() const {
    const double ax = static_cast<double>(anchor_.x) * contentSize_.width;
    const double ay = static_cast<double>(anchor_.y) * contentSize_.height;
    // Sprites put the anchor at the position; layers put their bottom-left corner there and
    // use the anchor only as the pivot.
    double px = position_.x, py = position_.y;
    if (ignoreAnchorForPosition_) {
        px += ax;
        py += ay;
    }
    // The rightmost factor acts first: the anchor moves to the origin, then scale, rotation and
    // placement follow. For size 100x40, anchor 0.5, position (10, 20) and scale 2, the local
    // corner (0, 0) goes to (-50, -20), (-100, -40) and finally (-90, -20). With the anchor
    // ignored for position, it ends at (-40, 0).
    Affine m = Affine::translation(px, py);
    if (rotation_ != 0.f) m = m * Affine::rotationCw(rotation_);
    if (scaleX_ != 1.f || scaleY_ != 1.f) m = m * Affine::scaling(scaleX_, scaleY_);
    if (ax != 0 || ay != 0) m = m * Affine::translation(-ax, -ay);
    return m;
}

Affine Node::nodeToWorldTransform() const {
    Affine m = nodeToParentTransform();
    // Each ancestor is multiplied on the left, so the nearest parent applies first and the root
    // last.
    for (const Node* p = parent_; p; p = p->parent_) m = p->nodeToParentTransform() * m;
    return m;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().applyToRect(Rect(0, 0, contentSize_.width, contentSize_.height));
}

std::optional<Vec2> Node::toNodeSpace(Vec2 world) const {
    auto inv = nodeToWorldTransform().inverse();
    // There is no inverse when the node or an ancestor is squashed, for example by a scale of 0.
    if (!inv) return std::nullopt;
    return inv->apply(world);
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    // Far outside any box, so a squashed node is never hit.
    if (auto p = toNodeSpace(world)) return *p;
    return {-1e9f, -1e9f};
}

Vec2 Node::convertToWorldSpace(Vec2 local) const { return nodeToWorldTransform().apply(local); }

// --- state --------------------------------------------------------------------------

void Node::setOpacity(int o) { opacity_ = std::clamp(o, 0, 255); }

void Node::setActiveRecursive(bool active) {
    active_ = active;
    for (Node* c : children_) c->setActiveRecursive(active);
}

// --- update ---------------------------------------------------------------------------

void Node::scheduleUpdate() {
    if (updateScheduled_) return;
    // The flag mirrors registration with the Stage: it blocks a second entry here and tells the
    // destructor whether there is one to remove.
    updateScheduled_ = true;
    Stage::get().addUpdateNode(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    Stage::get().removeUpdateNode(this);
}

std::string Node::typeName() const { return "Node"; }

// --- draw order ---------------------------------------------------------------------------

namespace {
// Emits a subtree back to front. The children are sorted, so the first loop can stop at the first
// z that is not negative: z values -1, 0, 2 give child -1, the node, child 0, child 2. A hidden
// node drops its whole subtree unless includeHidden is set.
void visit(const Node* n, bool includeHidden, std::vector<Node*>& out) {
    if (!includeHidden && !n->isVisible()) return;
    const auto& kids = n->getChildren();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i) visit(kids[i], includeHidden, out);
    out.push_back(const_cast<Node*>(n));
    for (; i < kids.size(); ++i) visit(kids[i], includeHidden, out);
}
}  // namespace

std::vector<Node*> drawOrder(const Node* root, bool includeHidden) {
    std::vector<Node*> out;
    if (!root) return out;
    visit(root, includeHidden, out);
    // Global z overrides the tree order across the whole result. The stable sort leaves nodes with
    // equal global z in the order the visit produced.
    std::stable_sort(out.begin(), out.end(), [](const Node* l, const Node* r) {
        return l->getGlobalZOrder() < r->getGlobalZOrder();
    });
    return out;
}

}  // namespace eng
