// The action base classes, the action pass and the node's action members.
#include <algorithm>
#include <cmath>

#include "eng/action.h"
#include "eng/log.h"
#include "eng/stage.h"

namespace eng {

namespace {
// The manager and entry being stepped, so composites can see a stop requested mid-step.
// Indices stay valid for the whole pass: entries are only appended or marked meanwhile.
const ActionManager* g_stepping = nullptr;
}  // namespace

int64_t secondsToMicros(double seconds) {
    if (!(seconds > 0.0)) return 0;  // also NaN
    constexpr double kMax = 1e15;    // about 31 years: plenty, and never overflows
    return static_cast<int64_t>(std::llround(std::min(seconds * 1e6, kMax)));
}

bool Action::stopRequested() {
    if (!g_stepping) return false;
    const auto& m = *g_stepping;
    return m.current_ >= m.entries_.size() ||
           m.entries_[m.current_].state != ActionManager::State::Running;
}

bool Action::targetLeft() {
    if (!g_stepping) return false;
    const auto& m = *g_stepping;
    if (m.current_ >= m.entries_.size()) return true;
    const auto& e = m.entries_[m.current_];
    return e.state == ActionManager::State::Gone || !e.target->isActive();
}

bool Action::targetGone() {
    if (!g_stepping) return false;
    const auto& m = *g_stepping;
    return m.current_ >= m.entries_.size() ||
           m.entries_[m.current_].state == ActionManager::State::Gone;
}

// --- IntervalAction ------------------------------------------------------------------

void IntervalAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

int64_t IntervalAction::step(int64_t dt) {
    elapsed_ += dt;
    if (duration_ <= 0 || elapsed_ >= duration_) {
        update(1.0);
        return elapsed_ - std::max<int64_t>(duration_, 0);
    }
    update(static_cast<double>(elapsed_) / static_cast<double>(duration_));
    return -1;
}

// --- ActionManager -------------------------------------------------------------------

ActionManager::~ActionManager() { clear(); }

ActionManager& ActionManager::operator=(ActionManager&& other) noexcept {
    if (this == &other) return *this;
    clear();  // inside a pass this only marks: the entries being stepped stay in place
    for (auto& e : other.entries_) entries_.push_back(std::move(e));
    other.entries_.clear();
    return *this;
}

void ActionManager::add(Node* target, ActionPtr action) {
    if (!target || !action) return;
    entries_.push_back(Entry{target, std::move(action), State::Running});
}

void ActionManager::stopAll(Node* target) {
    if (stepping_) {
        for (auto& e : entries_)
            if (e.target == target && e.state == State::Running) {
                e.state = State::Stopped;
                dirty_ = true;
            }
        return;
    }
    for (auto& e : entries_)
        if (e.target == target && e.state == State::Running) e.state = State::Stopped;
    dirty_ = true;
    compact();
}

std::size_t ActionManager::countFor(const Node* target) const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.target == target && e.state == State::Running) ++n;
    return n;
}

std::size_t ActionManager::size() const {
    std::size_t n = 0;
    for (const auto& e : entries_)
        if (e.state == State::Running) ++n;
    return n;
}

void ActionManager::step(int64_t dt) {
    if (stepping_) {
        logWarn("actions", "action pass started inside an action pass; ignored");
        return;
    }
    if (dt < 0) dt = 0;
    stepping_ = true;
    const ActionManager* outer = g_stepping;
    g_stepping = this;
    // Actions started during the pass are appended past this point: first stepped next frame.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count && i < entries_.size(); ++i) {
        Entry& e = entries_[i];
        if (e.state != State::Running || !e.target->isActive()) continue;
        current_ = i;
        Action* a = e.action.get();
        const int64_t left = a->step(dt);
        // The vector may have grown during the step: look the entry up again.
        Entry& after = entries_[i];
        if (after.state == State::Running && left >= 0) after.state = State::Done;
        if (after.state != State::Running) dirty_ = true;
    }
    g_stepping = outer;
    stepping_ = false;
    compact();
}

void ActionManager::forget(Node* target) {
    for (auto& e : entries_)
        if (e.target == target) {
            e.state = State::Gone;
            dirty_ = true;
        }
    if (!stepping_) compact();
}

void ActionManager::clear() {
    if (stepping_) {
        for (auto& e : entries_) e.state = State::Gone;
        dirty_ = true;
        return;
    }
    for (auto& e : entries_) e.state = State::Gone;
    dirty_ = true;
    compact();
}

void ActionManager::compact() {
    if (!dirty_ || stepping_) return;
    dirty_ = false;
    // Move the dead actions aside first: their closures may, while being destroyed, free
    // nodes that come back here through forget().
    std::vector<ActionPtr> dead = std::move(graveyard_);
    dead.clear();
    std::size_t out = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (entries_[i].state == State::Running) {
            if (out != i) entries_[out] = std::move(entries_[i]);
            ++out;
        } else {
            dead.push_back(std::move(entries_[i].action));
        }
    }
    entries_.resize(out);
    dead.clear();  // may re-enter forget(), which sees a tidy vector
    if (graveyard_.capacity() < dead.capacity()) graveyard_ = std::move(dead);
}

// --- Node members --------------------------------------------------------------------

void Node::runAction(ActionPtr action) {
    if (!action) {
        logWarn("actions", "runAction with no action; ignored");
        return;
    }
    action->start(this);
    Stage::get().actions().add(this, std::move(action));
}

void Node::stopAllActions() { Stage::get().actions().stopAll(this); }

std::size_t Node::getNumberOfRunningActions() const {
    return Stage::get().actions().countFor(this);
}

}  // namespace eng
