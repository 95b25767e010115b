#pragma once
// Layer timers: one-shot, repeating and counted member callbacks, driven by the game clock.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "eng/node.h"

namespace eng {

class TimerManager {
public:
    TimerManager() = default;
    TimerManager(const TimerManager&) = delete;
    TimerManager& operator=(const TimerManager&) = delete;

    // Re-arms a pending scheduling of the same callback on the same node (one pending
    // scheduling never runs twice); the delay counts from now. interval 0 + repeat 0 is a
    // one-shot after the delay. delay < 0: no delay (first call one interval from now).
    // repeat is the number of calls after the first (Node::kRepeatForever: endless).
    void schedule(Node* owner, const TimerKey& key, std::function<void(float)> fn,
                  float interval, unsigned repeat, float delay, int64_t nowMicros);
    void cancel(Node* owner, const TimerKey& key);  // safe from anywhere, no-op if absent
    void cancelAll(Node* owner);
    bool isScheduled(const Node* owner, const TimerKey& key) const;
    void forget(Node* owner);  // the node is being destroyed
    // Fires every timer of an active node whose due time has been reached. Timers of nodes
    // that are not active are held: their due times move on with the clock.
    void fire(int64_t nowMicros);
    void clear();  // drops every timer (stage reset)
    std::size_t size() const;

private:
    struct Entry {
        Node* owner;
        TimerKey key;
        std::function<void(float)> fn;  // empty while it runs, and once cancelled
        int64_t interval;
        unsigned remaining;  // calls left after the next one; Node::kRepeatForever = endless
        int64_t due;
        int64_t last;        // previous call, or the scheduling
        int64_t accounted;   // clock up to which the entry has been held or run
        uint64_t generation;
        bool dead = false;
    };
    Entry* find(const Node* owner, const TimerKey& key) const;
    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextGeneration_ = 1;
    bool firing_ = false;
    bool dirty_ = false;
};

}  // namespace eng
