// The interval actions: moves, jumps, scales, rotations, turns, fades, progress, pictures.
#include <algorithm>
#include <cmath>

#include "eng/action.h"
#include "eng/log.h"
#include "eng/sprite.h"
#include "eng/widgets.h"

namespace eng {

namespace {

// Values of t outside 0..1 extrapolate. Rounding can make the result at t = 1 differ slightly from
// b, so callers write the end value themselves.
double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Stacking 2D motion: each step adds its own change since its last step to the current
// position, so other writers (another move, a handler) are kept. The end value is exact
// when nobody else wrote meanwhile.
class StackedMove : public IntervalAction {
public:
    // delta counts for relative moves and target for absolute ones. Negative jump counts become 0,
    // which means a straight line.
    StackedMove(int64_t us, Vec2 delta, float height, int jumps, bool absolute, Vec2 target)
        : IntervalAction(us), delta_(delta), height_(height), jumps_(std::max(jumps, 0)),
          absolute_(absolute), goal_(target) {}

    void start(Node* node) override {
        IntervalAction::start(node);
        const Vec2 p = node->getPosition();
        startX_ = p.x;
        startY_ = p.y;
        // Clearing the offsets lets the same action start again without carrying over shifts from
        // an earlier run.
        offsetX_ = offsetY_ = 0.0;
        previous_ = p;
        if (absolute_) {
            // The distance is fixed at start, not at construction, so an absolute move sets out
            // from wherever the node stands by then.
            dx_ = static_cast<double>(goal_.x) - p.x;
            dy_ = static_cast<double>(goal_.y) - p.y;
        } else {
            dx_ = delta_.x;
            dy_ = delta_.y;
        }
    }

    void update(double t) override {
        Node* n = target();
        const Vec2 cur = n->getPosition();
        // Whatever moved the node since the last step goes into the offset. If the last write was
        // x = 10 and a handler set 15, the offset grows by 5 and the later steps, the last one
        // included, are shifted by 5.
        offsetX_ += static_cast<double>(cur.x) - previous_.x;
        offsetY_ += static_cast<double>(cur.y) - previous_.y;
        double x, y;
        if (t == 1.0) {
            // Taking the goal itself avoids the rounding of start plus distance. The offset is
            // still added below, so an absolute move ends beside its goal if something else moved
            // the node.
            if (absolute_) {
                x = goal_.x;
                y = goal_.y;
            } else {
                x = startX_ + dx_;
                y = startY_ + dy_;
            }
        } else {
            x = startX_ + dx_ * t;
            y = startY_ + dy_ * t;
            if (jumps_ > 0 && height_ != 0.f) {
                // frac is the position within the current jump, and 4 * frac * (1 - frac) is a
                // parabola with 0 at both ends and 1 in the middle. With 2 jumps, t = 0.25 gives
                // frac 0.5 and the full height, and t = 0.5 gives frac 0, a landing.
                const double frac = std::fmod(t * jumps_, 1.0);
                y += height_ * 4.0 * frac * (1.0 - frac);
            }
        }
        const Vec2 out{static_cast<float>(x + offsetX_), static_cast<float>(y + offsetY_)};
        n->setPosition(out);
        // Keeps the rounded floats that were written, not the doubles, so that rounding is not
        // taken for a foreign change at the next step.
        previous_ = out;
    }

private:
    Vec2 delta_;
    float height_;
    int jumps_;
    bool absolute_;
    Vec2 goal_;
    double startX_ = 0, startY_ = 0, dx_ = 0, dy_ = 0, offsetX_ = 0, offsetY_ = 0;
    Vec2 previous_;
};

// Which angle an angle action writes.
enum class Angle { Rotation, Turn };

float readAngle(const Node* n, Angle which) {
    return which == Angle::Rotation ? n->getRotation() : n->getTurn();
}
void writeAngle(Node* n, Angle which, float v) {
    if (which == Angle::Rotation)
        n->setRotation(v);
    else
        n->setTurn(v);
}

// Rotate-to / turn-to: plain interpolation, no folding into the shortest way.
class AngleTo : public IntervalAction {
public:
    AngleTo(int64_t us, Angle which, float to) : IntervalAction(us), which_(which), to_(to) {}
    void start(Node* node) override {
        IntervalAction::start(node);
        from_ = readAngle(node, which_);
    }
    void update(double t) override {
        // Going from 350 to 10 therefore passes 180 at t = 0.5. This writes an absolute angle, so
        // changes by others during the run are overwritten.
        writeAngle(target(), which_, t == 1.0 ? to_ : static_cast<float>(lerp(from_, to_, t)));
    }

private:
    Angle which_;
    float to_;
    double from_ = 0;
};

// Rotate-by / turn-by: stacking like the moves.
class AngleBy : public IntervalAction {
public:
    AngleBy(int64_t us, Angle which, float delta) : IntervalAction(us), which_(which), delta_(delta) {}
    void start(Node* node) override {
        IntervalAction::start(node);
        start_ = readAngle(node, which_);
        previous_ = readAngle(node, which_);
        offset_ = 0.0;
    }
    void update(double t) override {
        Node* n = target();
        // Two overlapping turns of 90 and 30 degrees add up to 120, since each one sees the
        // other's writes as an offset and keeps them.
        offset_ += static_cast<double>(readAngle(n, which_)) - previous_;
        const double v = start_ + static_cast<double>(delta_) * t;
        const float out = static_cast<float>(v + offset_);
        writeAngle(n, which_, out);
        previous_ = out;
    }

private:
    Angle which_;
    float delta_;
    double start_ = 0, offset_ = 0;
    float previous_ = 0;
};

// Unlike the moves, this does not stack: each update writes both scales from the values read at
// start, and the last writer wins.
class ScaleTo : public IntervalAction {
public:
    ScaleTo(int64_t us, float sx, float sy, bool relative)
        : IntervalAction(us), sx_(sx), sy_(sy), relative_(relative) {}
    void start(Node* node) override {
        IntervalAction::start(node);
        fromX_ = node->getScaleX();
        fromY_ = node->getScaleY();
        // A relative factor is resolved against the scale at start: factor 2 on a node at 1.5 aims
        // for 3.
        toX_ = relative_ ? static_cast<float>(fromX_ * sx_) : sx_;
        toY_ = relative_ ? static_cast<float>(fromY_ * sy_) : sy_;
    }
    void update(double t) override {
        if (t == 1.0)
            target()->setScale(toX_, toY_);
        else
            target()->setScale(static_cast<float>(lerp(fromX_, toX_, t)),
                               static_cast<float>(lerp(fromY_, toY_, t)));
    }

private:
    float sx_, sy_;
    bool relative_;
    double fromX_ = 1, fromY_ = 1;
    float toX_ = 1, toY_ = 1;
};

// Writes the truncated in-between opacity, and the exact end value only at t = 1.
class FadeTo : public IntervalAction {
public:
    // Clamping here keeps the end value within 0..255 whatever the caller passes.
    FadeTo(int64_t us, int to) : IntervalAction(us), to_(std::clamp(to, 0, 255)) {}
    void start(Node* node) override {
        IntervalAction::start(node);
        from_ = node->getOpacity();
    }
    void update(double t) override {
        if (t == 1.0) {
            target()->setOpacity(to_);
            return;
        }
        const double v = from_ + static_cast<double>(to_ - from_) * t;
        // Truncation goes towards zero: fading from 0 to 255 gives 127.5 at t = 0.5 and writes
        // 127.
        target()->setOpacity(static_cast<int>(std::trunc(v)));
    }

private:
    int to_;
    int from_ = 255;
};

class Delay : public IntervalAction {
public:
    using IntervalAction::IntervalAction;
    // Leaves the node untouched; what counts is the duration held by the base class.
    void update(double) override {}
};

class ProgressTo : public IntervalAction {
public:
    // The target percentage is held to 0..100, so the end value stays in that range.
    ProgressTo(int64_t us, float to) : IntervalAction(us), to_(std::clamp(to, 0.f, 100.f)) {}
    void start(Node* node) override {
        IntervalAction::start(node);
        // On another kind of node bar_ is null: the action keeps its full duration but its updates
        // do nothing. The cast is repeated at each start because the node may differ.
        bar_ = dynamic_cast<ProgressBar*>(node);
        if (!bar_)
            logWarn("actions", "progressTo on a " + node->typeName() + ", not a progress bar; ignored");
        else
            from_ = bar_->getPercentage();
    }
    void update(double t) override {
        if (!bar_) return;
        bar_->setPercentage(t == 1.0 ? to_ : static_cast<float>(lerp(from_, to_, t)));
    }

private:
    float to_;
    double from_ = 0;
    ProgressBar* bar_ = nullptr;
};

// Shows each picture for the same time; the last one stays.
class Animate : public IntervalAction {
public:
    Animate(std::vector<std::string> files, int64_t perFrame, int loops)
        : IntervalAction(perFrame * static_cast<int64_t>(files.size()) * loops),
          files_(std::move(files)), loops_(loops) {}
    void start(Node* node) override {
        IntervalAction::start(node);
        sprite_ = dynamic_cast<Sprite*>(node);
        // No index equals -1, so the first update after a start sets a picture even if the action
        // ran before.
        shown_ = -1;
        if (!sprite_)
            logWarn("actions", "animate on a " + node->typeName() + ", not a sprite; ignored");
    }
    void update(double t) override {
        // An empty list must stop here, as the clamp bounds and the remainder below need at least
        // one file.
        if (!sprite_ || files_.empty()) return;
        const int64_t total = static_cast<int64_t>(files_.size()) * loops_;
        // Counts pictures over all loops. With 3 files and 2 loops, t = 0.5 gives k = 3, the first
        // picture of the second loop. The small addend keeps a product that lands just under a
        // whole number from showing the previous picture. At t = 1 the count would be 6 and wrap
        // to the first picture, so the last one is taken instead.
        int64_t k = t == 1.0 ? total - 1 : static_cast<int64_t>(std::floor(t * total + 1e-9));
        // Eased time can lie outside 0..1; the clamp then holds the first or last picture.
        k = std::clamp<int64_t>(k, 0, total - 1);
        const int index = static_cast<int>(k % static_cast<int64_t>(files_.size()));
        // Updates come more often than picture changes, so the texture is set only when the index
        // differs.
        if (index == shown_) return;
        shown_ = index;
        sprite_->setTexture(files_[index]);
    }

private:
    std::vector<std::string> files_;
    int loops_;
    Sprite* sprite_ = nullptr;
    int shown_ = -1;
};

}  // namespace

// Moves and jumps share one class; zero height and zero jumps give the straight line.
IntervalPtr moveTo(float seconds, Vec2 target) {
    return std::make_unique<StackedMove>(secondsToMicros(seconds), Vec2{}, 0.f, 0, true, target);
}
IntervalPtr moveBy(float seconds, Vec2 delta) {
    return std::make_unique<StackedMove>(secondsToMicros(seconds), delta, 0.f, 0, false, Vec2{});
}
IntervalPtr jumpTo(float seconds, Vec2 target, float height, int jumps) {
    return std::make_unique<StackedMove>(secondsToMicros(seconds), Vec2{}, height, jumps, true, target);
}
IntervalPtr jumpBy(float seconds, Vec2 delta, float height, int jumps) {
    return std::make_unique<StackedMove>(secondsToMicros(seconds), delta, height, jumps, false, Vec2{});
}
// Calls the overload with two factors, so uniform scaling needs no code of its own.
IntervalPtr scaleTo(float seconds, float scale) { return scaleTo(seconds, scale, scale); }
IntervalPtr scaleTo(float seconds, float sx, float sy) {
    return std::make_unique<ScaleTo>(secondsToMicros(seconds), sx, sy, false);
}
IntervalPtr scaleBy(float seconds, float factor) {
    return std::make_unique<ScaleTo>(secondsToMicros(seconds), factor, factor, true);
}
IntervalPtr rotateTo(float seconds, float degrees) {
    return std::make_unique<AngleTo>(secondsToMicros(seconds), Angle::Rotation, degrees);
}
IntervalPtr rotateBy(float seconds, float degrees) {
    return std::make_unique<AngleBy>(secondsToMicros(seconds), Angle::Rotation, degrees);
}
IntervalPtr turnTo(float seconds, float degrees) {
    return std::make_unique<AngleTo>(secondsToMicros(seconds), Angle::Turn, degrees);
}
IntervalPtr turnBy(float seconds, float degrees) {
    return std::make_unique<AngleBy>(secondsToMicros(seconds), Angle::Turn, degrees);
}
IntervalPtr fadeTo(float seconds, int opacity) {
    return std::make_unique<FadeTo>(secondsToMicros(seconds), opacity);
}
IntervalPtr fadeIn(float seconds) { return fadeTo(seconds, 255); }
IntervalPtr fadeOut(float seconds) { return fadeTo(seconds, 0); }
IntervalPtr delay(float seconds) { return std::make_unique<Delay>(secondsToMicros(seconds)); }
IntervalPtr progressTo(float seconds, float percent) {
    return std::make_unique<ProgressTo>(secondsToMicros(seconds), percent);
}
IntervalPtr animate(std::vector<std::string> files, float delayPerFrame, int loops) {
    // At least one loop is needed, since Animate multiplies both its duration and its picture
    // count by this.
    if (loops < 1) loops = 1;
    return std::make_unique<Animate>(std::move(files), secondsToMicros(delayPerFrame), loops);
}

}  // namespace eng
