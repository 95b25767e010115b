#include "scenes/kit/carry.h"

#include <utility>

namespace kit {

namespace {

// Steps the inner action while its track's epoch is the one it began in and the condition
// holds; afterwards it ends at once, leaving the rest of the inner action unrun.
class Stoppable : public eng::Action {
public:
    Stoppable(eng::ActionPtr inner, std::shared_ptr<detail::FlightTrack> track, std::function<bool()> holds)
        : inner_(std::move(inner)), track_(std::move(track)), holds_(std::move(holds)), epoch_(track_->epoch) {
        ++track_->running;
    }
    ~Stoppable() override { finish(); }
    void start(eng::Node* target) override {
        Action::start(target);
        inner_->start(target);
    }
    int64_t step(int64_t dt) override {
        if (done_) return dt;
        if (track_->epoch != epoch_ || (holds_ && !holds_())) {
            finish();
            return dt;
        }
        const int64_t left = inner_->step(dt);
        if (left >= 0) finish();
        return left;
    }
    int64_t duration() const override { return inner_->duration(); }

private:
    void finish() {
        if (done_) return;
        done_ = true;
        if (track_->epoch == epoch_) --track_->running;
    }
    eng::ActionPtr inner_;
    std::shared_ptr<detail::FlightTrack> track_;
    std::function<bool()> holds_;
    unsigned epoch_;
    bool done_ = false;
};

}  // namespace

std::shared_ptr<detail::FlightTrack> Carry::track(const eng::Node* tool) {
    auto& t = tracks_[tool];
    if (!t) t = std::make_shared<detail::FlightTrack>();
    return t;
}

eng::ActionPtr Carry::flight(const eng::Node* tool, eng::ActionPtr action, std::function<bool()> holds) {
    return std::make_unique<Stoppable>(std::move(action), track(tool), std::move(holds));
}

void Carry::stop(const eng::Node* tool) {
    auto t = track(tool);
    ++t->epoch;
    t->running = 0;
}

bool Carry::flying(const eng::Node* tool) const {
    auto it = tracks_.find(tool);
    return it != tracks_.end() && it->second->running > 0;
}

bool Carry::beginTouch(int touchId) {
    if (!passes(touchId)) return false;
    downTouch_ = touchId;
    return true;
}

void Carry::pickUp(const eng::Node* tool) {
    stop(tool);
    owner_ = downTouch_;
}

void Carry::endTouch(int touchId) {
    if (owner_ == touchId) owner_ = kNoTouch;
    if (downTouch_ == touchId) downTouch_ = kNoTouch;
}

}  // namespace kit
