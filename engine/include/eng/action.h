#pragma once
// Timed actions. Durations are in seconds at the API and rounded once to whole
// microseconds when the action is made. Build them with the free functions below:
//   node->runAction(seq(delay(1.0f), moveTo(0.5f, {100, 200}), call([this] { done(); })));
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "eng/geometry.h"
#include "eng/node.h"

namespace eng {

int64_t secondsToMicros(double seconds);  // rounded to the nearest microsecond, >= 0

class Action {
public:
    virtual ~Action() = default;
    // Reads start values from the target; called when the action (or its sequence step) starts.
    virtual void start(Node* target) { target_ = target; }
    // Advances by dt microseconds. Returns the time left over when the action finished in
    // this step (>= 0), or -1 while it goes on.
    virtual int64_t step(int64_t dt) = 0;
    virtual bool isInstant() const { return false; }
    // Total duration in microseconds (-1: endless).
    virtual int64_t duration() const = 0;
    Node* target() const { return target_; }

protected:
    // True once the action being stepped has been stopped during this step: composites then
    // run only the steps due at the same moment (zero duration) and start nothing later.
    static bool stopRequested();
    // True once its node has gone: composites run nothing further.
    static bool targetGone();
    // True once its node has left the running scene during this step (removed, or its scene
    // frozen by a replacement): composites start the next timed step but leave it unstepped
    // until the node is back, so nothing of an outgoing scene moves on.
    static bool targetLeft();

    Node* target_ = nullptr;
};

// An action with a fixed duration, interpolated over t in [0, 1].
class IntervalAction : public Action {
public:
    explicit IntervalAction(int64_t durationUs) : duration_(durationUs) {}
    void start(Node* target) override;
    int64_t step(int64_t dt) override;
    int64_t duration() const override { return duration_; }
    // t is exactly 1 on the last step.
    virtual void update(double t) = 0;

protected:
    int64_t duration_;
    int64_t elapsed_ = 0;
};

using IntervalPtr = std::unique_ptr<IntervalAction>;

// --- interval actions ------------------------------------------------------------------
IntervalPtr moveTo(float seconds, Vec2 target);
IntervalPtr moveBy(float seconds, Vec2 delta);
IntervalPtr jumpTo(float seconds, Vec2 target, float height, int jumps);
IntervalPtr jumpBy(float seconds, Vec2 delta, float height, int jumps);
IntervalPtr scaleTo(float seconds, float scale);
IntervalPtr scaleTo(float seconds, float sx, float sy);
IntervalPtr scaleBy(float seconds, float factor);
IntervalPtr rotateTo(float seconds, float degrees);
IntervalPtr rotateBy(float seconds, float degrees);
// Turn about the vertical axis (the node's turn angle), plain interpolation like rotateTo.
IntervalPtr turnTo(float seconds, float degrees);
IntervalPtr turnBy(float seconds, float degrees);
IntervalPtr fadeTo(float seconds, int opacity);
IntervalPtr fadeIn(float seconds);   // to 255
IntervalPtr fadeOut(float seconds);  // to 0
IntervalPtr delay(float seconds);
// For progress bars (ProgressBar); percentage from the current one.
IntervalPtr progressTo(float seconds, float percent);
// Shows each picture for delayPerFrame seconds, in order; the last picture stays.
// loops > 1 repeats the list; loop forever by wrapping in repeatForever.
IntervalPtr animate(std::vector<std::string> files, float delayPerFrame, int loops = 1);

// --- instant actions -------------------------------------------------------------------
ActionPtr show();
ActionPtr hide();
ActionPtr call(std::function<void()> fn);
// A bound member call with an argument: call(this, &Scene::step, 3).
template <class T, class A, class V>
ActionPtr call(T* object, void (T::*fn)(A), V&& arg) {
    return call([object, fn, a = std::decay_t<A>(std::forward<V>(arg))] { (object->*fn)(a); });
}
template <class T>
ActionPtr call(T* object, void (T::*fn)()) {
    return call([object, fn] { (object->*fn)(); });
}
ActionPtr place(Vec2 position);
ActionPtr removeSelf();

// --- composition -----------------------------------------------------------------------
ActionPtr sequence(std::vector<ActionPtr> steps);
ActionPtr parallel(std::vector<ActionPtr> members);
ActionPtr repeat(ActionPtr action, int times);
ActionPtr repeatForever(ActionPtr action);

namespace detail {
inline void collect(std::vector<ActionPtr>&) {}
template <class A, class... Rest>
void collect(std::vector<ActionPtr>& out, A&& a, Rest&&... rest) {
    out.emplace_back(std::forward<A>(a));
    collect(out, std::forward<Rest>(rest)...);
}
}  // namespace detail

template <class... A>
ActionPtr seq(A&&... steps) {
    std::vector<ActionPtr> v;
    detail::collect(v, std::forward<A>(steps)...);
    return sequence(std::move(v));
}
template <class... A>
ActionPtr together(A&&... members) {
    std::vector<ActionPtr> v;
    detail::collect(v, std::forward<A>(members)...);
    return parallel(std::move(v));
}

// --- easings ---------------------------------------------------------------------------
// Each is exactly 0 at t = 0 and 1 at t = 1.
namespace ease {
double backIn(double t);
double backOut(double t);
double backInOut(double t);
double elasticInOut(double t, double period);
}  // namespace ease

IntervalPtr easeBackIn(IntervalPtr inner);
IntervalPtr easeBackOut(IntervalPtr inner);
IntervalPtr easeBackInOut(IntervalPtr inner);
IntervalPtr easeElasticInOut(IntervalPtr inner, float period = 0.3f);

// Steps every running action of the running scene, in start order (the stage calls it).
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    // Drops every action held here and takes the other's (stage reset assigns a fresh one).
    ActionManager& operator=(ActionManager&& other) noexcept;
    ~ActionManager();

    // The action has been started on the target already (Node::runAction does both).
    void add(Node* target, ActionPtr action);
    // Inside the pass the stop takes effect after the current step of each action.
    void stopAll(Node* target);
    std::size_t countFor(const Node* target) const;
    // One action pass: steps, in start order, the actions of active nodes that were running
    // when the pass began.
    void step(int64_t dt);
    void forget(Node* target);  // the node is being destroyed
    void clear();               // drops every action (stage reset)
    std::size_t size() const;

private:
    friend class Action;
    enum class State : uint8_t { Running, Stopped, Gone, Done };
    struct Entry {
        Node* target;
        ActionPtr action;
        State state;
    };
    void compact();

    std::vector<Entry> entries_;
    std::vector<ActionPtr> graveyard_;  // finished actions, destroyed after the vector is tidy
    std::size_t current_ = 0;
    bool stepping_ = false;
    bool dirty_ = false;
};

}  // namespace eng
