#include "support/leg_driver.h"

#include <cmath>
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
    const eng::Node* parent = n->getParent();
    const Vec2 c = n->getBoundingBox().center();
    if (!parent || parent == v_) return c;
    return v_->convertToNodeSpace(parent->convertToWorldSpace(c));
}

Vec2 LegDriver::fingerForTip(Vec2 target, Vec2 tipOffset) const {
    return {target.x - tipOffset.x * v_->sx, target.y - tipOffset.y * v_->sy};
}

bool LegDriver::fail(const std::string& why) {
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string LegDriver::state() const {
    if (!v_) return "no scene";
    std::ostringstream s;
    s << "lock " << v_->touchLock << ", cotton " << v_->cottonState << ", close-up scale "
      << v_->closeUp->getScale();
    return s.str();
}

bool LegDriver::waitFor(const std::function<bool()>& pred, const std::string& what) {
    if (h_.runUntil(pred, o_.waitSeconds)) return true;
    return fail("timed out waiting for " + what);
}

bool LegDriver::waitForInput() {
    return waitFor([this] { return v_->touchLock == 0; }, "the touch lock to open");
}

bool LegDriver::waitArrived(const eng::Node* n, const std::string& what) {
    return waitFor([n] { return n->getNumberOfRunningActions() == 0; }, what + " to arrive");
}

bool LegDriver::waitAt(const eng::Node* n, Vec2 p, const std::string& what) {
    return waitFor(
        [this, n, p] {
            const eng::Node* parent = n->getParent();
            Vec2 at = n->getPosition();
            if (parent && parent != v_) at = v_->convertToNodeSpace(parent->convertToWorldSpace(at));
            return std::fabs(at.x - p.x) < 0.01f && std::fabs(at.y - p.y) < 0.01f;
        },
        what + " in place");
}

bool LegDriver::pickUp(const eng::Node* n, const std::function<bool()>& held, const std::string& what) {
    down(centre(n));
    if (!held()) return fail("could not pick up " + what);
    return true;
}

bool LegDriver::tap(const eng::Node* n, const std::function<bool()>& done, const std::string& what) {
    const Vec2 p = centre(n);
    down(p);
    up(p);
    if (!done()) return fail("the tap on " + what + " did nothing");
    return true;
}

bool LegDriver::dropAt(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    move(p);
    const bool ok = done();
    up(p);
    if (!ok) return fail("the drop of " + what + " missed");
    return true;
}

bool LegDriver::rubAt(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    for (int i = 0; i < o_.maxRubEvents; ++i) {
        move({p.x + float(i % 2), p.y});
        if (done()) {
            up(last_);
            return true;
        }
    }
    up(last_);
    return fail("the rub of " + what + " did not finish");
}
