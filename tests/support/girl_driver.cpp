#include "support/girl_driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

// Rules of the game the driver aims by (the rest it reads from the live tree).
constexpr float kSteeringRadiusFactor = 0.46f;  // of the joystick ring picture's width
constexpr float kPushShare = 0.85f;             // of the radius: well inside the circle
constexpr int kPipeMarks[V::kSteelPipes] = {1, 0, 2, 3};  // pen mark index of pipes 1 to 4
constexpr int kDotsPerGroup = 5;
constexpr int kGroupWaits[V::kGroups] = {12, 14, 16, 18};
constexpr int kGroupClosed[V::kGroups] = {14, 16, 18, 20};

}  // namespace

// clang-format off
const GirlDriver::Player GirlDriver::kPlayers[] = {
    {6,  &GirlDriver::playSteering},    // first drone run
    {7,  &GirlDriver::playSteelPipes},  // pipes 1 and 2
    {10, &GirlDriver::playSteering},    // second drone run
    {11, &GirlDriver::playSteelPipes},  // pipes 3 and 4
    {25, &GirlDriver::playSteelTap},    // the steel pop-up panel opens
    {12, &GirlDriver::playDotPuzzle},   // groups 1 to 4 (steps 12 to 20)
};
// clang-format on

const std::vector<int>& GirlDriver::playOrder() {
    static const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 25, 12, 30, 31, 32, 33};
    return order;
}

GirlDriver::GirlDriver(GameHarness& h) : GirlDriver(h, Options{}) {}
GirlDriver::GirlDriver(GameHarness& h, Options o) : h_(h), o_(o) {}

DadoDirOzizuva* GirlDriver::open() {
    h_.runScreen(&DadoDirOzizuva::createScene);
    v_ = h_.layer<DadoDirOzizuva>();
    return v_;
}

bool GirlDriver::hasPlayer(int step) const {
    return std::any_of(std::begin(kPlayers), std::end(kPlayers),
                       [step](const Player& p) { return p.step == step; });
}

bool GirlDriver::playSteps(int first, int last) {
    const auto& order = playOrder();
    auto from = std::find(order.begin(), order.end(), first);
    auto to = std::find(order.begin(), order.end(), last);
    if (from == order.end() || to == order.end() || to < from)
        return fail("no run of play from step " + std::to_string(first) + " to " + std::to_string(last));
    for (auto it = from; it <= to; ++it)
        if (!playStep(*it)) return false;
    return true;
}

bool GirlDriver::playStep(int step) {
    if (!v_) return fail("no level 4 scene to play");
    for (const Player& p : kPlayers)
        if (p.step == step) return (this->*p.play)(step);
    return fail("no player for step " + std::to_string(step));
}

// ---- building blocks ------------------------------------------------------------------------

void GirlDriver::down(Vec2 p) {
    last_ = p;
    h_.touchDown(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void GirlDriver::move(Vec2 p) {
    last_ = p;
    h_.touchMove(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void GirlDriver::up(Vec2 p) {
    last_ = p;
    h_.touchUp(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

Vec2 GirlDriver::centre(const eng::Node* n) { return n->getBoundingBox().center(); }

bool GirlDriver::waitFor(const std::function<bool()>& pred, const std::string& what) {
    return h_.runUntil(pred, o_.waitSeconds) || fail("timed out waiting for " + what);
}

bool GirlDriver::waitForStep(int step) {
    return waitFor([&] { return v_->stepNo == step; }, "step " + std::to_string(step));
}

bool GirlDriver::waitArrived(const eng::Node* n, const std::string& what) {
    return waitFor([n] { return n->getNumberOfRunningActions() == 0; }, what + " to arrive");
}

Vec2 GirlDriver::steeringPush(Vec2 from, Vec2 to, float radius) {
    const Vec2 d = to - from;
    const double len = std::hypot(double(d.x), double(d.y));
    if (len == 0.0) return {0, 0};
    // The drone moves a tenth of the push per event: push ten times what is left, at most.
    const double push = std::min(double(kPushShare) * radius, len * 10.0);
    return {float(d.x / len * push), float(d.y / len * push)};
}

bool GirlDriver::steerDrone(const std::string& what) {
    const Vec2 centre0 = centre(v_->joystickButton);
    down(centre0);
    if (v_->dronePhase != 1) return fail("tapping the joystick button did not start steering (" + what + ")");
    const float radius = kSteeringRadiusFactor * v_->joystickRing->getContentSize().width;
    const Vec2 hub = v_->joystickRing->getPosition();
    for (int i = 0; i < o_.maxSteerEvents && v_->dronePhase == 1; ++i) {
        const Vec2 push = steeringPush(centre(v_->drone), centre(v_->droneTargetBox), radius);
        move(hub + push);
    }
    const bool arrived = v_->dronePhase == 2;
    up(last_);
    return arrived || fail("the drone did not reach its target (" + what + ")");
}

bool GirlDriver::setSteelPipe(int i) {
    eng::Sprite* pipe = v_->steelPipes[i];
    const std::string name = "steel pipe " + std::to_string(i + 1);
    if (!waitFor([&] { return v_->dronePhase == 2 && pipe->isVisible() && V::reads(pipe, V::kWaiting); },
                 name + " waiting at the pipe home"))
        return false;
    down(centre(v_->pipePickZone));
    if (!V::reads(pipe, V::kHeld)) return fail("touching the pick zone did not pick up " + name);
    move(centre(v_->penMarks[kPipeMarks[i]]));
    const bool set = V::reads(pipe, V::kUsed);
    up(last_);
    return set || fail(name + " was not set in its pen mark");
}

bool GirlDriver::traceDotGroup(int g) {
    const int f = kDotsPerGroup * g;
    const std::string name = "dot group " + std::to_string(g + 1);
    if (!waitFor([&] { return v_->stepNo == kGroupWaits[g] && v_->dots[f]->isVisible(); }, name + " shown"))
        return false;
    down(centre(v_->dots[f]));
    for (int k = 0; k <= kDotsPerGroup; ++k) move(centre(v_->dots[f + k % kDotsPerGroup]));
    const bool closed = v_->stepNo == kGroupClosed[g];
    up(last_);
    return closed || fail(name + " did not close");
}

bool GirlDriver::fail(const std::string& why) {
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string GirlDriver::state() const {
    if (!v_) return "no scene";
    std::ostringstream s;
    s << "step " << v_->stepNo << ", drone phase " << v_->dronePhase << ", dot index " << v_->dotIndex;
    return s.str();
}

// ---- players -----------------------------------------------------------------------------

// The button slides in with the drone; the step number moves on when it has arrived.
bool GirlDriver::playSteering(int step) {
    return waitForStep(step) &&
           waitFor([&] { return v_->dronePhase == 0 && v_->joystickButton->getPosition() == v_->joystickRing->getPosition(); },
                   "the joystick") &&
           steerDrone("step " + std::to_string(step)) && waitForStep(step + 1);
}

bool GirlDriver::playSteelPipes(int step) {
    const int first = step == 7 ? 0 : 2;
    return waitForStep(step) && setSteelPipe(first) && setSteelPipe(first + 1);
}

bool GirlDriver::playSteelTap(int step) {
    if (!waitForStep(step) || !waitArrived(v_->steelThumb, "steel thumbnail")) return false;
    h_.tapNodePixels(v_->steelThumb);
    return v_->stepNo == 26 || fail("tapping the steel thumbnail did not lead to step 26");
}

bool GirlDriver::playDotPuzzle(int step) {
    if (!waitForStep(step)) return false;
    for (int g = 0; g < V::kGroups; ++g)
        if (!traceDotGroup(g)) return false;
    return waitForStep(30);
}
