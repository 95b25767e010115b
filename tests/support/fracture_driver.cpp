#include "support/fracture_driver.h"

#include <sstream>

#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Loading_AD.h"

using eng::Vec2;

// clang-format off
const FractureDriver::Player FractureDriver::kPlayers[] = {
    {Phase::PlateScrews, &FractureDriver::playPlateScrews},
    {Phase::Closing,     &FractureDriver::playClosing},
    {Phase::Plaster,     &FractureDriver::playPlaster},
    {Phase::LevelEnd,    &FractureDriver::playLevelEnd},
};
// clang-format on

FractureDriver::FractureDriver(GameHarness& h) : FractureDriver(h, Options{}) {}
FractureDriver::FractureDriver(GameHarness& h, Options o) : h_(h), o_(o) {}

leg_fracture* FractureDriver::open() {
    h_.runScreen(&leg_fracture::createScene);
    v_ = h_.layer<leg_fracture>();
    return v_;
}

bool FractureDriver::hasPlayer(Phase p) const {
    for (const Player& pl : kPlayers)
        if (pl.phase == p) return true;
    return false;
}

bool FractureDriver::playPhase(Phase p) {
    if (!v_) return fail("no leg_fracture scene to play");
    for (const Player& pl : kPlayers)
        if (pl.phase == p) return (this->*pl.play)();
    return fail("no player for phase " + std::to_string(static_cast<int>(p)));
}

bool FractureDriver::playPhases(Phase first, Phase last) {
    for (int p = static_cast<int>(first); p <= static_cast<int>(last); ++p)
        if (!playPhase(static_cast<Phase>(p))) return false;
    return true;
}

// ---- building blocks ----------------------------------------------------------------------------

void FractureDriver::down(Vec2 p) {
    last_ = p;
    h_.touchDown(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void FractureDriver::move(Vec2 p) {
    last_ = p;
    h_.touchMove(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void FractureDriver::up(Vec2 p) {
    last_ = p;
    h_.touchUp(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

Vec2 FractureDriver::design(Vec2 d) const { return v_->at(d); }

Vec2 FractureDriver::centre(const eng::Node* n) { return n->getBoundingBox().center(); }

Vec2 FractureDriver::layerPointOf(const eng::Node* parent, Vec2 local) const {
    return v_->convertToNodeSpace(parent->convertToWorldSpace(local));
}

bool FractureDriver::waitFor(const std::function<bool()>& pred, const std::string& what) {
    if (h_.runUntil(pred, o_.waitSeconds)) return true;
    return fail("timed out waiting for " + what);
}

bool FractureDriver::waitCounter(Counter c, int value, const std::string& what) {
    return waitFor([this, c, value] { return v_->*c == value; }, what);
}

bool FractureDriver::waitArrived(const eng::Node* n, const std::string& what) {
    return waitFor([n] { return n->getNumberOfRunningActions() == 0; }, what + " at rest");
}

bool FractureDriver::pickUp(const eng::Node* tool, Counter c, int held, const std::string& what) {
    down(centre(tool));
    if (v_->*c == held) return true;
    up(last_);
    return fail("could not pick up " + what);
}

bool FractureDriver::dropAt(Vec2 p, Counter c, int value, const std::string& what) {
    move(p);
    const bool ok = v_->*c == value;
    up(p);
    return ok || fail(what + " did not take");
}

bool FractureDriver::tapAt(Vec2 p, Counter c, int value, const std::string& what) {
    down(p);
    const bool ok = v_->*c == value;
    up(p);
    return ok || fail("tap on " + what + " did not take");
}

bool FractureDriver::rubAt(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    for (int i = 0; i < o_.maxRubEvents; ++i) {
        move(i % 2 == 0 ? p : Vec2{p.x + 1.f, p.y});
        if (done()) {
            up(last_);
            return true;
        }
    }
    up(last_);
    return fail(what + " rub never finished");
}

bool FractureDriver::fail(const std::string& why) {
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string FractureDriver::state() const {
    if (!v_) return "no scene";
    std::ostringstream s;
    s << "skin " << v_->skin_counter << ", incision " << v_->incision_counter << ", retractor "
      << v_->retractor_counter << ", bone " << v_->bone_counter << ", closing " << v_->closing_counter
      << ", screws placed " << v_->screws_placed << ", driven " << v_->screws_driven;
    return s.str();
}

// ---- level end --------------------------------------------------------------------------------

// The next button slides in with the celebration; pressing it opens the loading screen.
bool FractureDriver::playLevelEnd() {
    const float onScreen = design({690, 958.281433f}).y;
    if (!waitFor([this, onScreen] { return v_->next_button->getPositionY() == onScreen; },
                 "the next button on screen"))
        return false;
    const Vec2 pixels = h_.layerPointToPixels(v_, v_->next_button->getPosition());
    h_.touchDown(pixels);
    h_.frames(1);
    h_.touchUp(pixels);
    h_.frames(1);  // the replacement takes effect at the start of this frame
    if (!h_.layer<Loading_AD>()) return fail("the next button did not open the loading screen");
    v_ = nullptr;
    return true;
}
