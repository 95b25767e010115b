#include "support/leg_driver.h"

#include <sstream>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

LegDriver::LegDriver(GameHarness& h) : LegDriver(h, Options{}) {}
LegDriver::LegDriver(GameHarness& h, Options o) : h_(h), o_(o) {}

Leg_View* LegDriver::open() {
    h_.runScreen(&Leg_View::createScene);
    v_ = h_.layer<Leg_View>();
    return v_;
}

// ---- building blocks ------------------------------------------------------------------------

void LegDriver::down(Vec2 p) {
    last_ = p;
    h_.touchDown(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void LegDriver::move(Vec2 p) {
    last_ = p;
    h_.touchMove(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void LegDriver::up(Vec2 p) {
    last_ = p;
    h_.touchUp(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

Vec2 LegDriver::centre(const eng::Node* n) const {
    const Vec2 c = n->getBoundingBox().center();
    const eng::Node* parent = n->getParent();
    if (!parent || parent == v_) return c;
    return v_->convertToNodeSpace(parent->convertToWorldSpace(c));
}

bool LegDriver::waitFor(const std::function<bool()>& pred, const std::string& what) {
    return h_.runUntil(pred, o_.waitSeconds) || fail("timed out waiting for " + what);
}

bool LegDriver::waitOpen(const std::string& what) {
    return waitFor([&] { return v_->touchLock == 0; }, "input for " + what);
}

bool LegDriver::waitStill(const eng::Node* n, const std::string& what) {
    return waitFor([&] { return n->getNumberOfRunningActions() == 0; }, what + " to arrive");
}

bool LegDriver::pickUp(const eng::Node* n, const std::function<bool()>& held, const std::string& what) {
    down(centre(n));
    return held() || fail("touching the " + what + " picked nothing up");
}

bool LegDriver::fail(const std::string& why) {
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string LegDriver::state() const {
    if (!v_) return "no scene";
    return closeUpState();
}
