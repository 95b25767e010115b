#pragma once
// The scene-graph node: tree, transform, draw order, state, actions and timers.
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <typeinfo>
#include <string>
#include <vector>

#include "eng/geometry.h"
#include "eng/input.h"
#include "eng/ref.h"

namespace eng {

class Action;
class Scene;
using ActionPtr = std::unique_ptr<Action>;

struct Color3B {
    uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B& o) const { return r == o.r && g == o.g && b == o.b; }
};

struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

inline constexpr int kNoTag = -1;

// Identifies a layer's member callback for the timer re-arm rule.
struct TimerKey {
    std::string bytes;
    bool operator==(const TimerKey& o) const { return bytes == o.bytes; }
};

template <class T>
TimerKey timerKeyOf(void (T::*fn)(float)) {
    TimerKey k;
    k.bytes.assign(reinterpret_cast<const char*>(&fn), sizeof(fn));
    k.bytes += typeid(T).name();
    return k;
}

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- tree -----------------------------------------------------------------------
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    // cleanup stops the child's (and its subtree's) actions and timers. The child is freed
    // at the end of the frame at the earliest, so removing from inside its own callback is safe.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);  // absent tag: nothing happens
    void removeAllChildren(bool cleanup = true);
    Node* getChildByTag(int tag) const;  // first child with that tag, in order of arrival
    // Children in draw order (stable by local z, then order of arrival).
    const std::vector<Node*>& getChildren() const;
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    // The scene this node is attached to (walking up), or null.
    Scene* getScene() const;

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZ_; }
    uint64_t orderOfArrival() const { return arrival_; }

    // --- transform ------------------------------------------------------------------
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    void setPositionX(float x) { position_.x = x; }
    void setPositionY(float y) { position_.y = y; }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 getAnchorPoint() const { return anchor_; }

    void setScale(float s) { scaleX_ = s; scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx; scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise, in the plane.
    void setRotation(float deg) { rotation_ = deg; }
    float getRotation() const { return rotation_; }
    // Turn about the vertical axis, degrees; visual only (boxes ignore it).
    void setTurn(float deg) { turn_ = deg; }
    float getTurn() const { return turn_; }
    // Mirrors; visual only.
    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    virtual void setContentSize(Size s) { contentSize_ = s; }
    Size getContentSize() const { return contentSize_; }

    // Layers and scenes place their bottom-left corner at the position; the anchor is then
    // only the pivot of scale and rotation.
    bool ignoresAnchorForPosition() const { return ignoreAnchorForPosition_; }
    void setIgnoreAnchorForPosition(bool v) { ignoreAnchorForPosition_ = v; }

    Affine nodeToParentTransform() const;
    Affine nodeToWorldTransform() const;
    // Axis-aligned box of the content rectangle in the parent's space; children excluded.
    virtual Rect getBoundingBox() const;
    // World (scene) point to this node's space, origin at the content's bottom-left.
    // Empty when the world transform cannot be inverted.
    std::optional<Vec2> toNodeSpace(Vec2 world) const;
    // Convenience: like toNodeSpace, answering a far-away point when not invertible.
    Vec2 convertToNodeSpace(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;

    // --- state ------------------------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(int o);  // clamped to 0..255, stored exactly
    int getOpacity() const { return opacity_; }
    void setColor(Color3B c) { color_ = c; }
    Color3B getColor() const { return color_; }

    // True while the node is part of the running scene (and that scene is not on its way out).
    bool isActive() const { return active_; }

    // --- actions ----------------------------------------------------------------------
    // Never steps the action inside this call; its first step comes in the next action pass.
    void runAction(ActionPtr action);
    // Takes effect after the current step of a running action.
    void stopAllActions();
    std::size_t getNumberOfRunningActions() const;

    // --- timers (member callbacks given the elapsed seconds) ---------------------------
    // Repeating: first call one interval after scheduling (or after the delay).
    template <class T>
    void schedule(void (T::*fn)(float), float interval) {
        scheduleTimer(timerKeyOf(fn), bindTimer(fn), interval, kRepeatForever, -1.f);
    }
    // Counted: runs repeat + 1 times, the first after the delay.
    template <class T>
    void schedule(void (T::*fn)(float), float interval, unsigned repeat, float delay) {
        scheduleTimer(timerKeyOf(fn), bindTimer(fn), interval, repeat, delay);
    }
    template <class T>
    void scheduleOnce(void (T::*fn)(float), float delay) {
        scheduleTimer(timerKeyOf(fn), bindTimer(fn), 0.f, 0, delay);
    }
    template <class T>
    void unschedule(void (T::*fn)(float)) {
        unscheduleTimer(timerKeyOf(fn));
    }
    template <class T>
    bool isScheduled(void (T::*fn)(float)) const {
        return isTimerScheduled(timerKeyOf(fn));
    }
    void unscheduleAll();

    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Generic form used by the templates above.
    void scheduleTimer(const TimerKey& key, std::function<void(float)> fn, float interval,
                       unsigned repeat, float delay);
    void unscheduleTimer(const TimerKey& key);
    bool isTimerScheduled(const TimerKey& key) const;

    // --- input (listeners die with the node) ------------------------------------------
    ListenerId addTouchListener(TouchListener listener);
    ListenerId addKeyListener(KeyListener listener);
    void removeListener(ListenerId id);

    // --- per-frame update (widgets that animate themselves: skeletons, particles) ------
    virtual void update(float dt) { (void)dt; }
    void scheduleUpdate();
    void unscheduleUpdate();

    // --- description ------------------------------------------------------------------
    // A short type name for traces and tests ("Sprite", "Label", a game layer's class ...).
    virtual std::string typeName() const;

    // Engine internals: tree activation when the running scene changes.
    void setActiveRecursive(bool active);
    void sortChildrenIfNeeded() const;

protected:
    Node();

private:
    template <class T>
    std::function<void(float)> bindTimer(void (T::*fn)(float)) {
        T* self = static_cast<T*>(this);
        return [self, fn](float dt) { (self->*fn)(dt); };
    }

    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    mutable bool childrenDirty_ = false;
    int tag_ = kNoTag;
    std::string name_;
    int localZ_ = 0;
    float globalZ_ = 0.f;
    uint64_t arrival_ = 0;

    Vec2 position_;
    Vec2 anchor_{0.f, 0.f};
    float scaleX_ = 1.f, scaleY_ = 1.f;
    float rotation_ = 0.f;
    float turn_ = 0.f;
    bool flipX_ = false, flipY_ = false;
    Size contentSize_;
    bool ignoreAnchorForPosition_ = false;

    bool visible_ = true;
    int opacity_ = 255;
    Color3B color_;
    bool active_ = false;
    bool updateScheduled_ = false;

    friend class Stage;
    friend class ActionManager;
    friend class TimerManager;
};

// The subtree of root in draw order: each node's negative-z children, the node, then the
// rest of its children; then a stable sort by global z lifts higher global z above the rest.
// includeHidden = false skips hidden nodes and their subtrees (what a renderer draws).
std::vector<Node*> drawOrder(const Node* root, bool includeHidden = true);

}  // namespace eng
