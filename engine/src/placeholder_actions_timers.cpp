// Stand-ins so everything links until the actions and timers land; this file then goes.
#include <cmath>

#include "eng/action.h"
#include "eng/timer.h"

namespace eng {

namespace {
// Carries a length in microseconds to IntervalAction, but its update changes nothing on the
// target.
class PlaceholderInterval : public IntervalAction {
public:
    explicit PlaceholderInterval(float seconds) : IntervalAction(secondsToMicros(seconds)) {}
    void update(double) override {}
};

// Reports zero duration and returns the whole dt from step, consuming none of it.
class PlaceholderInstant : public Action {
public:
    int64_t step(int64_t dt) override { return dt; }
    bool isInstant() const override { return true; }
    int64_t duration() const override { return 0; }
};

// The factories below go through these two helpers: timed actions keep only their length, and the
// others keep nothing.
IntervalPtr interval(float seconds) { return std::make_unique<PlaceholderInterval>(seconds); }
ActionPtr instant() { return std::make_unique<PlaceholderInstant>(); }
}  // namespace

// The negated comparison sends NaN to 0 together with zero and negative input. Other values round
// to the nearest microsecond, so 1/60 s becomes 16667, not 16666.
int64_t secondsToMicros(double seconds) {
    if (!(seconds > 0)) return 0;
    return static_cast<int64_t>(std::llround(seconds * 1e6));
}

// The elapsed time is cleared on each start, so an action object can be started again from the
// beginning.
void IntervalAction::start(Node* target) { Action::start(target); elapsed_ = 0; }
int64_t IntervalAction::step(int64_t dt) { (void)dt; return 0; }

// The target values are ignored from here to progressTo. moveTo(2, p) yields an interval of
// 2000000 microseconds whatever p is.
IntervalPtr moveTo(float s, Vec2) { return interval(s); }
IntervalPtr moveBy(float s, Vec2) { return interval(s); }
IntervalPtr jumpTo(float s, Vec2, float, int) { return interval(s); }
IntervalPtr jumpBy(float s, Vec2, float, int) { return interval(s); }
IntervalPtr scaleTo(float s, float) { return interval(s); }
IntervalPtr scaleTo(float s, float, float) { return interval(s); }
IntervalPtr scaleBy(float s, float) { return interval(s); }
IntervalPtr rotateTo(float s, float) { return interval(s); }
IntervalPtr rotateBy(float s, float) { return interval(s); }
IntervalPtr turnTo(float s, float) { return interval(s); }
IntervalPtr turnBy(float s, float) { return interval(s); }
IntervalPtr fadeTo(float s, int) { return interval(s); }
IntervalPtr fadeIn(float s) { return interval(s); }
IntervalPtr fadeOut(float s) { return interval(s); }
IntervalPtr delay(float s) { return interval(s); }
IntervalPtr progressTo(float s, float) { return interval(s); }
// The length is 0 regardless of the frame list, the delay or the loop count.
IntervalPtr animate(std::vector<std::string>, float, int) { return interval(0); }

ActionPtr show() { return instant(); }
ActionPtr hide() { return instant(); }
// The callback is not invoked; the parameter holding it is destroyed when the call ends.
ActionPtr call(std::function<void()>) { return instant(); }
ActionPtr place(Vec2) { return instant(); }
ActionPtr removeSelf() { return instant(); }

// The list is taken by value, so the child actions are destroyed with it. The result is instant,
// and the children's lengths do not add up.
ActionPtr sequence(std::vector<ActionPtr>) { return instant(); }
ActionPtr parallel(std::vector<ActionPtr>) { return instant(); }
ActionPtr repeat(ActionPtr, int) { return instant(); }
ActionPtr repeatForever(ActionPtr) { return instant(); }

namespace ease {
// The curves in this namespace are the identity: t = 0.3 returns 0.3, with no overshoot past 0 or
// 1.
double backIn(double t) { return t; }
double backOut(double t) { return t; }
double backInOut(double t) { return t; }
double elasticInOut(double t, double) { return t; }
}  // namespace ease

// Ownership passes in and straight out again, so the caller gets the same action object back, and
// a null pointer stays null.
IntervalPtr easeBackIn(IntervalPtr inner) { return inner; }
IntervalPtr easeBackOut(IntervalPtr inner) { return inner; }
IntervalPtr easeBackInOut(IntervalPtr inner) { return inner; }
IntervalPtr easeElasticInOut(IntervalPtr inner, float) { return inner; }

// The manager keeps neither node nor action. The action is destroyed with its parameter, which is
// why the counts are 0 and stopAll and forget have nothing to do.
void ActionManager::add(Node*, ActionPtr) {}
void ActionManager::stopAll(Node*) {}
std::size_t ActionManager::countFor(const Node*) const { return 0; }
void ActionManager::step(int64_t) {}
void ActionManager::forget(Node*) {}
std::size_t ActionManager::size() const { return 0; }

// No callback is stored, so fire calls nothing and isScheduled answers false even right after
// schedule.
void TimerManager::schedule(Node*, const TimerKey&, std::function<void(float)>, float, unsigned, float,
                            int64_t) {}
void TimerManager::cancel(Node*, const TimerKey&) {}
void TimerManager::cancelAll(Node*) {}
bool TimerManager::isScheduled(const Node*, const TimerKey&) const { return false; }
void TimerManager::forget(Node*) {}
void TimerManager::fire(int64_t) {}
std::size_t TimerManager::size() const { return 0; }

// The node methods do not go through the managers, but give matching answers: a running count of 0
// and no timer scheduled.
void Node::runAction(ActionPtr) {}
void Node::stopAllActions() {}
std::size_t Node::getNumberOfRunningActions() const { return 0; }
void Node::scheduleTimer(const TimerKey&, std::function<void(float)>, float, unsigned, float) {}
void Node::unscheduleTimer(const TimerKey&) {}
bool Node::isTimerScheduled(const TimerKey&) const { return false; }
// cleanupSubtree calls this and stopAllActions on each node of a removed subtree, so both must be
// harmless on a node with nothing running.
void Node::unscheduleAll() {}

}  // namespace eng
