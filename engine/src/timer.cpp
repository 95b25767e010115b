// Layer timers and the node's timer members.
#include <algorithm>

#include "eng/action.h"
#include "eng/log.h"
#include "eng/stage.h"
#include "eng/timer.h"

namespace eng {

TimerManager::Entry* TimerManager::find(const Node* owner, const TimerKey& key) const {
    for (const auto& e : entries_)
        if (!e->dead && e->owner == owner && e->key == key) return e.get();
    return nullptr;
}

void TimerManager::schedule(Node* owner, const TimerKey& key, std::function<void(float)> fn,
                            float interval, unsigned repeat, float delay, int64_t nowMicros) {
    if (!owner || !fn) return;
    Entry* e = find(owner, key);
    if (!e) {
        entries_.push_back(std::make_unique<Entry>());
        e = entries_.back().get();
        e->owner = owner;
        e->key = key;
    }
    // Re-arming replaces the pending scheduling as a whole. If the callback is running right
    // now its function has been moved out, so replacing it here is safe.
    e->fn = std::move(fn);
    e->interval = secondsToMicros(interval);
    e->remaining = repeat;
    e->due = nowMicros + (delay >= 0.f ? secondsToMicros(delay) : e->interval);
    e->last = nowMicros;
    e->accounted = nowMicros;
    e->generation = nextGeneration_++;
    e->dead = false;
}

// Closures are destroyed only once the list is tidy: a closure's destructor may free a node,
// which comes back here through forget().
void TimerManager::cancel(Node* owner, const TimerKey& key) {
    std::function<void(float)> doomed;
    if (Entry* e = find(owner, key)) {
        e->dead = true;
        doomed = std::move(e->fn);
        e->fn = nullptr;
        dirty_ = true;
    }
    compact();
}

void TimerManager::cancelAll(Node* owner) {
    std::vector<std::function<void(float)>> doomed;
    for (auto& e : entries_)
        if (e->owner == owner && !e->dead) {
            e->dead = true;
            if (e->fn) doomed.push_back(std::move(e->fn));
            e->fn = nullptr;
            dirty_ = true;
        }
    compact();
}

void TimerManager::forget(Node* owner) { cancelAll(owner); }

bool TimerManager::isScheduled(const Node* owner, const TimerKey& key) const {
    return find(owner, key) != nullptr;
}

std::size_t TimerManager::size() const {
    return static_cast<std::size_t>(std::count_if(
        entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

void TimerManager::clear() {
    std::vector<std::function<void(float)>> doomed;
    for (auto& e : entries_) {
        e->dead = true;
        if (e->fn) doomed.push_back(std::move(e->fn));
        e->fn = nullptr;
    }
    dirty_ = true;
    compact();
}

void TimerManager::fire(int64_t now) {
    if (firing_) {
        logWarn("timers", "timer pass started inside a timer pass; ignored");
        return;
    }
    firing_ = true;
    // Schedulings made or re-armed during this pass wait for the next one.
    const uint64_t limit = nextGeneration_;
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry* e = entries_[i].get();
        if (e->dead || e->generation >= limit) continue;
        if (!e->owner->isActive()) {
            // Held: a node out of the running scene loses no time and catches nothing up.
            const int64_t held = now - e->accounted;
            e->due += held;
            e->last += held;
            e->accounted = now;
            continue;
        }
        e->accounted = now;
        // A callback that freezes its scene or detaches its node ends the catch-up at once.
        while (!e->dead && e->generation < limit && e->due <= now && e->owner->isActive()) {
            const uint64_t gen = e->generation;
            const float elapsed = static_cast<float>(static_cast<double>(now - e->last) / 1e6);
            e->last = now;
            // Moved out for the call: the callback may re-arm or cancel this very entry.
            std::function<void(float)> fn = std::move(e->fn);
            e->fn = nullptr;
            fn(elapsed);
            if (e->dead || e->generation != gen) break;  // cancelled or re-armed meanwhile
            e->fn = std::move(fn);
            if (e->remaining == 0) {
                e->dead = true;
                e->fn = nullptr;
                dirty_ = true;
                break;
            }
            if (e->remaining != Node::kRepeatForever) --e->remaining;
            e->due += e->interval;
            if (e->interval == 0) break;  // every frame, once per pass
        }
    }
    firing_ = false;
    compact();
}

void TimerManager::compact() {
    if (!dirty_ || firing_) return;
    dirty_ = false;
    std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->dead; });
}

// --- Node members --------------------------------------------------------------------

void Node::scheduleTimer(const TimerKey& key, std::function<void(float)> fn, float interval,
                         unsigned repeat, float delay) {
    Stage& stage = Stage::get();
    stage.timers().schedule(this, key, std::move(fn), interval, repeat, delay,
                            stage.clockMicros());
}

void Node::unscheduleTimer(const TimerKey& key) { Stage::get().timers().cancel(this, key); }

bool Node::isTimerScheduled(const TimerKey& key) const {
    return Stage::get().timers().isScheduled(this, key);
}

void Node::unscheduleAll() { Stage::get().timers().cancelAll(this); }

}  // namespace eng
