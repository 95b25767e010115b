/*
 * Ties a tool's running actions to a per-tool epoch and lets one finger at a time own the carried
 * tool. Each wrapper copies the epoch when it is built, and stop() bumps it, so older wrappers
 * notice on their next step or update that they are stale. The track is shared between the map and
 * the wrappers. On the touch side, beginTouch() or moveOf() must accept a touch before pickUp(),
 * which takes the owner from the touch they recorded.
 */
#include "scenes/kit/carry.h"

#include <utility>

namespace kit {

namespace {

// Steps the inner action while its track's epoch is the one it began in and the condition
// holds; afterwards it ends at once, leaving the rest of the inner action unrun.
class Stoppable : public eng::Action {
public:
    // The epoch is read here, not in start(), so an action still waiting in a sequence is stopped
    // too. epoch_ must stay declared after track_, because members initialise in declaration
    // order.
    Stoppable(eng::ActionPtr inner, std::shared_ptr<detail::FlightTrack> track, std::function<bool()> holds,
              bool counted)
        : inner_(std::move(inner)), track_(std::move(track)), holds_(std::move(holds)), epoch_(track_->epoch) {
        if (counted)
            ++track_->running;
        else
            done_ = true;  // nothing to count off; still steps while the epoch holds
    }
    // Counts off a flight destroyed before it ended; otherwise flying() would stay true.
    ~Stoppable() override { finish(); }
    void start(eng::Node* target) override {
        Action::start(target);
        inner_->start(target);
    }
    int64_t step(int64_t dt) override {
        if (over_) return dt;
        if (track_->epoch != epoch_ || (holds_ && !holds_())) {
            finish();
            return dt;
        }
        const int64_t left = inner_->step(dt);
        // A result of zero or more means the inner action is over; a negative one means it still
        // runs.
        if (left >= 0) finish();
        return left;
    }
    int64_t duration() const override { return inner_->duration(); }

private:
    void finish() {
        over_ = true;
        if (done_) return;
        done_ = true;
        // After a stop the count belongs to newer flights. With two flights running, stop() sets 0
        // and a new flight makes it 1; the two old ones ending must leave that 1.
        if (track_->epoch == epoch_) --track_->running;
    }
    eng::ActionPtr inner_;
    std::shared_ptr<detail::FlightTrack> track_;
    std::function<bool()> holds_;
    unsigned epoch_;
    bool done_ = false;  // counted off
    bool over_ = false;  // ended
};

// A move that stops being stepped after the tool's next stop; its time still runs out.
class Glide : public eng::IntervalAction {
public:
    Glide(eng::IntervalPtr inner, std::shared_ptr<detail::FlightTrack> track)
        : IntervalAction(inner->duration()), inner_(std::move(inner)), track_(std::move(track)),
          epoch_(track_->epoch) {}
    void start(eng::Node* target) override {
        IntervalAction::start(target);
        inner_->start(target);
    }
    void update(double t) override {
        // Only the update is skipped, so the duration given to the base is unaffected.
        if (track_->epoch == epoch_) inner_->update(t);
    }

private:
    eng::IntervalPtr inner_;
    std::shared_ptr<detail::FlightTrack> track_;
    unsigned epoch_;
};

}  // namespace

std::shared_ptr<detail::FlightTrack> Carry::track(const eng::Node* tool) {
    auto& t = tracks_[tool];
    if (!t) t = std::make_shared<detail::FlightTrack>();
    return t;
}

eng::ActionPtr Carry::flight(const eng::Node* tool, eng::ActionPtr action, std::function<bool()> holds) {
    return std::make_unique<Stoppable>(std::move(action), track(tool), std::move(holds), true);
}

eng::IntervalPtr Carry::glide(const eng::Node* tool, eng::IntervalPtr move) {
    return std::make_unique<Glide>(std::move(move), track(tool));
}

eng::ActionPtr Carry::unlessTaken(const eng::Node* tool, eng::ActionPtr action) {
    return std::make_unique<Stoppable>(std::move(action), track(tool), std::function<bool()>{}, false);
}

void Carry::stop(const eng::Node* tool) {
    auto t = track(tool);
    ++t->epoch;
    t->running = 0;
}

bool Carry::flying(const eng::Node* tool) const {
    // Uses find() because operator[] would insert an entry, which a const method cannot do.
    auto it = tracks_.find(tool);
    return it != tracks_.end() && it->second->running > 0;
}

bool Carry::beginTouch(int touchId) {
    if (!passes(touchId)) return false;
    eventTouch_ = touchId;
    return true;
}

bool Carry::moveOf(int touchId) {
    if (!passes(touchId)) return false;
    eventTouch_ = touchId;
    return true;
}

void Carry::pickUp(const eng::Node* tool) {
    stop(tool);
    // Without an accepted touch before this, the owner would be kNoTouch and any finger would
    // pass.
    owner_ = eventTouch_;
}

void Carry::endTouch(int touchId) {
    // Lifting a finger that doesn't own the tool leaves the owner unchanged.
    if (owner_ == touchId) owner_ = kNoTouch;
    if (eventTouch_ == touchId) eventTouch_ = kNoTouch;
}

}  // namespace kit
