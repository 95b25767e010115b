// Instant steps and the composites: sequence, parallel group, repeat, repeat forever.
#include <algorithm>

#include "eng/action.h"
#include "eng/log.h"

namespace eng {

namespace {

// Leaf steps and containers here share one contract: step() takes microseconds and returns a
// negative value while unfinished, or the unused part of that time once done. An instant step uses
// no time, so it hands back its whole dt for whatever follows. Containers own their children,
// start them on one shared target, and check the stop and target state after a child has run,
// because its callback may have stopped or destroyed the node.
class Instant : public Action {
public:
    bool isInstant() const override { return true; }
    int64_t duration() const override { return 0; }
    int64_t step(int64_t dt) override {
        run();
        return dt;
    }

protected:
    virtual void run() = 0;
};

class Show : public Instant {
    void run() override { target_->setVisible(true); }
};

class Hide : public Instant {
    void run() override { target_->setVisible(false); }
};

class Place : public Instant {
public:
    explicit Place(Vec2 p) : p_(p) {}

private:
    void run() override { target_->setPosition(p_); }
    Vec2 p_;
};

// The node is only detached here; the release pool frees it at the end of the frame.
class RemoveSelf : public Instant {
    void run() override { target_->removeFromParent(true); }
};

class Call : public Instant {
public:
    explicit Call(std::function<void()> fn) : fn_(std::move(fn)) {}

private:
    void run() override {
        // Calling an empty std::function would throw, so a call without a function does nothing.
        if (fn_) fn_();
    }
    std::function<void()> fn_;
};

// One endless child (negative duration) makes the whole sum endless, reported as -1; an empty list
// sums to 0.
int64_t sumDurations(const std::vector<ActionPtr>& v) {
    int64_t total = 0;
    for (const auto& a : v) {
        const int64_t d = a->duration();
        if (d < 0) return -1;
        total += d;
    }
    return total;
}

int64_t maxDuration(const std::vector<ActionPtr>& v) {
    int64_t most = 0;
    for (const auto& a : v) {
        const int64_t d = a->duration();
        // Needs its own test, since a plain maximum would hide an endless member: max(500000, -1)
        // is 500000.
        if (d < 0) return -1;
        most = std::max(most, d);
    }
    return most;
}

// Carries the time left over by one step into the next; steps that take no time run in the
// frame the step before them ends. After a stop only those still run.
class Sequence : public Action {
public:
    explicit Sequence(std::vector<ActionPtr> steps)
        : steps_(std::move(steps)), duration_(sumDurations(steps_)) {}

    int64_t duration() const override { return duration_; }

    // Starts the first step only; each later one is started when its turn comes, so it sees the
    // node as the earlier steps left it.
    void start(Node* node) override {
        Action::start(node);
        index_ = 0;
        if (!steps_.empty()) steps_[0]->start(node);
    }

    int64_t step(int64_t dt) override {
        if (index_ >= steps_.size()) return dt;
        int64_t left = dt;
        for (;;) {
            // With timed steps of 100000 and 50000 and a dt of 120000, the first returns 20000,
            // which the second receives in the same pass.
            const int64_t r = steps_[index_]->step(left);
            if (r < 0) return -1;
            if (++index_ == steps_.size()) return r;
            // Must come before start(), which would otherwise touch a target that is gone.
            if (targetGone()) return -1;
            Action* next = steps_[index_].get();
            // After a stop, zero-length steps go on running until the first step that takes time.
            if (stopRequested() && next->duration() != 0) return -1;
            next->start(target_);
            // Checked after start(), so the step is ready to go on once the node is active again;
            // the leftover time is dropped.
            if (targetLeft() && next->duration() != 0) return -1;
            left = r;
        }
    }

private:
    std::vector<ActionPtr> steps_;
    int64_t duration_;
    std::size_t index_ = 0;
};

// All members start together (instant ones run in the first step); the group lasts as long
// as its longest member.
class Parallel : public Action {
public:
    explicit Parallel(std::vector<ActionPtr> members)
        : members_(std::move(members)), done_(members_.size(), 0),
          duration_(maxDuration(members_)) {}

    int64_t duration() const override { return duration_; }

    void start(Node* node) override {
        Action::start(node);
        elapsed_ = 0;
        std::fill(done_.begin(), done_.end(), 0);
        for (auto& m : members_) m->start(node);
    }

    int64_t step(int64_t dt) override {
        elapsed_ += dt;
        bool all = true;
        for (std::size_t i = 0; i < members_.size(); ++i) {
            // Stepping a finished member again would repeat an instant one's effect.
            if (done_[i]) continue;
            if (members_[i]->step(dt) >= 0)
                done_[i] = 1;
            else
                all = false;
            // A member's callback may have destroyed the node, so the remaining members must not
            // run. A mere stop does not break off this loop.
            if (targetGone()) return -1;
        }
        if (!all) return -1;
        // Members of 100000 and 300000 that finish at 320000 elapsed leave 20000. The outer
        // maximum keeps the result from going negative, which would read as unfinished.
        return std::max<int64_t>(0, elapsed_ - std::max<int64_t>(duration_, 0));
    }

private:
    // Declared first because done_ and duration_ are initialised from it.
    std::vector<ActionPtr> members_;
    std::vector<char> done_;
    int64_t duration_;
    int64_t elapsed_ = 0;
};

// Each round re-reads start values; the leftover of one round goes into the next.
class Repeat : public Action {
public:
    // The action must not be null, as its duration is read here. A negative count becomes 0, which
    // finishes on the first step without starting the action.
    Repeat(ActionPtr inner, int times)
        : inner_(std::move(inner)), times_(std::max(times, 0)),
          duration_(inner_->duration() < 0 ? -1 : inner_->duration() * times_) {}

    int64_t duration() const override { return duration_; }

    void start(Node* node) override {
        Action::start(node);
        done_ = 0;
        if (times_ > 0) inner_->start(node);
    }

    int64_t step(int64_t dt) override {
        if (done_ >= times_) return dt;
        int64_t r = inner_->step(dt);
        // A zero-length action runs all its rounds in one pass, bounded by times_.
        while (r >= 0) {
            if (++done_ >= times_) return r;
            if (targetGone()) return -1;
            if (stopRequested() && inner_->duration() != 0) return -1;
            inner_->start(target_);
            if (targetLeft() && inner_->duration() != 0) return -1;
            r = inner_->step(r);
        }
        return -1;
    }

private:
    ActionPtr inner_;
    int times_;
    int64_t duration_;
    int done_ = 0;
};

class RepeatForever : public Action {
public:
    explicit RepeatForever(ActionPtr inner) : inner_(std::move(inner)) {}

    int64_t duration() const override { return -1; }

    void start(Node* node) override {
        Action::start(node);
        inner_->start(node);
    }

    int64_t step(int64_t dt) override {
        int64_t given = dt;
        int64_t r = inner_->step(given);
        while (r >= 0) {
            // Unlike the counted repeat, a stop ends this between rounds even when the action
            // takes no time.
            if (targetGone() || stopRequested()) return -1;
            inner_->start(target_);
            if (targetLeft()) return -1;
            // A round that took no time runs once per pass, never in a loop.
            if (r >= given) return -1;
            // Each further round gets strictly less time, so the loop ends: a 40000 action given
            // 100000 is stepped with 100000, 60000 and 20000.
            given = r;
            r = inner_->step(given);
        }
        return -1;
    }

private:
    ActionPtr inner_;
};

// The containers call their children unchecked, so null entries are dropped here, with one warning
// however many there were.
std::vector<ActionPtr> withoutNulls(std::vector<ActionPtr> v, const char* what) {
    const auto before = v.size();
    std::erase_if(v, [](const ActionPtr& a) { return !a; });
    if (v.size() != before) logWarn("actions", std::string(what) + " given an empty step; skipped");
    return v;
}

}  // namespace

ActionPtr show() { return std::make_unique<Show>(); }
ActionPtr hide() { return std::make_unique<Hide>(); }
ActionPtr call(std::function<void()> fn) { return std::make_unique<Call>(std::move(fn)); }
ActionPtr place(Vec2 position) { return std::make_unique<Place>(position); }
ActionPtr removeSelf() { return std::make_unique<RemoveSelf>(); }

ActionPtr sequence(std::vector<ActionPtr> steps) {
    return std::make_unique<Sequence>(withoutNulls(std::move(steps), "sequence"));
}
ActionPtr parallel(std::vector<ActionPtr> members) {
    return std::make_unique<Parallel>(withoutNulls(std::move(members), "parallel"));
}
ActionPtr repeat(ActionPtr action, int times) {
    if (!action) {
        logWarn("actions", "repeat of no action; an empty sequence instead");
        return sequence({});
    }
    return std::make_unique<Repeat>(std::move(action), times);
}
ActionPtr repeatForever(ActionPtr action) {
    if (!action) {
        logWarn("actions", "repeatForever of no action; an empty sequence instead");
        // The caller still gets a usable action, but one that finishes on its first step instead
        // of running endlessly.
        return sequence({});
    }
    return std::make_unique<RepeatForever>(std::move(action));
}

}  // namespace eng
