// Easings by the usual formulas, pinned to exactly 0 and 1 at the ends.
#include <cmath>
#include <numbers>

#include "eng/action.h"

namespace eng {

namespace ease {

namespace {
constexpr double kBack = 1.70158;
// Larger than kBack because backInOut squeezes the curve into two halves; the product is about
// 2.5949.
constexpr double kBackInOut = kBack * 1.525;
}  // namespace

// The result dips below 0 first: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
double backIn(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    return t * t * ((kBack + 1.0) * t - kBack);
}

double backOut(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    const double u = t - 1.0;
    return u * u * ((kBack + 1.0) * u + kBack) + 1.0;
}

double backInOut(double t) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    // u runs over 0..2, one unit for each half. Both branches give 0.5 at u = 1, so the curve has
    // no step in the middle.
    double u = t * 2.0;
    if (u < 1.0) return 0.5 * (u * u * ((kBackInOut + 1.0) * u - kBackInOut));
    u -= 2.0;
    return 0.5 * (u * u * ((kBackInOut + 1.0) * u + kBackInOut) + 2.0);
}

double elasticInOut(double t, double period) {
    if (t <= 0.0) return 0.0;
    if (t >= 1.0) return 1.0;
    // The negated test also catches NaN; zero, negative and NaN periods become 0.45 before the
    // division below.
    if (!(period > 0.0)) period = 0.3 * 1.5;
    // A quarter period makes the sine -1 at u = 0, so both halves meet at 0.5.
    const double s = period / 4.0;
    const double u = t * 2.0 - 1.0;
    const double w = 2.0 * std::numbers::pi / period;
    if (u < 0.0) return -0.5 * std::pow(2.0, 10.0 * u) * std::sin((u - s) * w);
    return std::pow(2.0, -10.0 * u) * std::sin((u - s) * w) * 0.5 + 1.0;
}

}  // namespace ease

namespace {

// Runs its inner action on an eased time line; same duration, same start values.
template <class F>
class Eased : public IntervalAction {
public:
    Eased(IntervalPtr inner, F f) : IntervalAction(inner->duration()), inner_(std::move(inner)), f_(f) {}
    void start(Node* node) override {
        IntervalAction::start(node);
        // The inner action must read its own start values here, before the first update.
        inner_->start(node);
    }
    // Back and elastic curves leave 0..1, so the inner action has to accept such values. An exact
    // 1 from f_ triggers its exact end value.
    void update(double t) override { inner_->update(f_(t)); }

private:
    IntervalPtr inner_;
    F f_;
};

template <class F>
IntervalPtr makeEased(IntervalPtr inner, F f) {
    // A null inner action becomes a zero-length delay, because the Eased constructor dereferences
    // it.
    if (!inner) return delay(0.f);
    return std::make_unique<Eased<F>>(std::move(inner), f);
}

}  // namespace

IntervalPtr easeBackIn(IntervalPtr inner) { return makeEased(std::move(inner), &ease::backIn); }
IntervalPtr easeBackOut(IntervalPtr inner) { return makeEased(std::move(inner), &ease::backOut); }
IntervalPtr easeBackInOut(IntervalPtr inner) {
    return makeEased(std::move(inner), &ease::backInOut);
}
IntervalPtr easeElasticInOut(IntervalPtr inner, float period) {
    const double p = period;
    return makeEased(std::move(inner), [p](double t) { return ease::elasticInOut(t, p); });
}

}  // namespace eng
