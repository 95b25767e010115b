// Bar-type progress bars over a picture.
#include <algorithm>
#include <cmath>

#include "eng/widgets.h"

namespace eng {

namespace {
float clampUnit(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

ProgressBar* ProgressBar::create(Sprite* picture) {
    auto* p = new ProgressBar();
    p->setAnchorPoint({0.5f, 0.5f});
    p->picture_ = picture ? picture : Sprite::createEmpty();
    p->picture_->retain();
    p->setContentSize(p->picture_->getContentSize());
    p->autorelease();
    return p;
}

ProgressBar* ProgressBar::create(const std::string& file) { return create(Sprite::create(file)); }

ProgressBar::~ProgressBar() {
    if (picture_) picture_->release();
}

void ProgressBar::setMidpoint(Vec2 m) { midpoint_ = {clampUnit(m.x), clampUnit(m.y)}; }

void ProgressBar::setBarChangeRate(Vec2 r) { rate_ = {clampUnit(r.x), clampUnit(r.y)}; }

void ProgressBar::setPercentage(float p) {
    percent_ = std::isnan(p) ? 0.f : std::clamp(p, 0.f, 100.f);
}

Rect ProgressBar::shownFraction() const {
    float alpha = percent_ / 100.f;
    // Along each axis the shown extent is whole where the rate is 0 and alpha where it is 1,
    // centred on the midpoint and pushed back inside 0..1.
    auto span = [alpha](float mid, float rate, float& lo, float& hi) {
        float extent = (1.f - rate) + rate * alpha;
        lo = mid - extent * 0.5f;
        hi = mid + extent * 0.5f;
        if (lo < 0.f) { hi -= lo; lo = 0.f; }
        if (hi > 1.f) { lo -= hi - 1.f; hi = 1.f; }
        lo = std::max(lo, 0.f);
    };
    float x0, x1, y0, y1;
    span(midpoint_.x, rate_.x, x0, x1);
    span(midpoint_.y, rate_.y, y0, y1);
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

}  // namespace eng
