#include "support/clinic_driver.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

// Rules of the game the driver aims by (the rest it reads from the live tree).
constexpr float kLaserHighestY = 505.f;      // the laser stops following above this
constexpr float kLaserAnchorY = 0.8f;        // it hangs from the finger by this anchor
constexpr Vec2 kRopeTipOffset{-30, 85};      // the rope's tip box beside the finger
constexpr Vec2 kCloudBesideCan{-138, 11};    // the spray cloud beside the can
constexpr int kCrackRewarded = 253;          // a crack's marker once rubbed away
constexpr std::size_t kScriptLow = 64;       // stacked bacteria: values kept in the script
constexpr Vec2 kScrewdriverTip{-80, 38};     // the tip box beside the finger holding it
constexpr int kIronOnBigToe = 253;           // an iron's marker once it lies on a bone
constexpr int kScrewPlaced = 253;            // a screw's marker in its hole
constexpr int kScrewDriven = 254;            // and once driven
constexpr int kLevelEndStep = 38;
constexpr int kMostPlayers = 120;            // a level played on further than this is going round

}  // namespace

// clang-format off
const ClinicDriver::Player ClinicDriver::kPlayers[] = {
    {1,  &ClinicDriver::playSlotDrop},     // saw
    {2,  &ClinicDriver::playSlotDrop},     // magnet
    {3,  &ClinicDriver::playSlotDrop},     // water tank
    {4,  &ClinicDriver::playTankSwitch},
    {5,  &ClinicDriver::playLaser},
    {6,  &ClinicDriver::playBacteria},
    {7,  &ClinicDriver::playSewingTap},
    {8,  &ClinicDriver::playThreading},
    {9,  &ClinicDriver::playNeedle},
    {10, &ClinicDriver::playSpray},
    {11, &ClinicDriver::playPedicure},
    {12, &ClinicDriver::playSlotTap},      // x-ray thumbnail
    {13, &ClinicDriver::playMachineButton},
    {14, &ClinicDriver::playSlotTap},      // injection thumbnail
    {15, &ClinicDriver::playSlotTap},      // syringe in the bottle
    {16, &ClinicDriver::playSlotDrop},     // syringe onto the ring
    {17, &ClinicDriver::playSlotTap},      // syringe at the foot, twice
    {18, &ClinicDriver::playSlotTap},
    {19, &ClinicDriver::playHandOver},     // the presenter serves it as 20
    {20, &ClinicDriver::playSlotDrop},     // scalpel onto the ring
    {21, &ClinicDriver::playHandOver},     // the presenter serves it as 22
    {22, &ClinicDriver::playSlotTap},      // the cotton opens its box
    {23, &ClinicDriver::playCotton},
    {24, &ClinicDriver::playSlotDrop},     // clamp
    {25, &ClinicDriver::playClampPart},
    {26, &ClinicDriver::playWoundTap},
    {27, &ClinicDriver::playDrill},        // big toe bone
    {28, &ClinicDriver::playDrill},        // index toe bone
    {29, &ClinicDriver::playIrons},
    {30, &ClinicDriver::playScrews},
    {31, &ClinicDriver::playScrewdriver},
    {32, &ClinicDriver::playClampOff},
    {33, &ClinicDriver::playSewingTap},
    {34, &ClinicDriver::playThreading},
    {35, &ClinicDriver::playNeedle},
    {36, &ClinicDriver::playPlaster},
    {37, &ClinicDriver::playLevelEnd},     // nothing to touch: waits for the celebration
};
// clang-format on

ClinicDriver::ClinicDriver(GameHarness& h) : ClinicDriver(h, Options{}) {}
ClinicDriver::ClinicDriver(GameHarness& h, Options o) : h_(h), o_(o) {}

Clinic_View* ClinicDriver::open() {
    if (o_.bacteria == Bacteria::Stacked) topUpStackedScript();
    h_.runScreen(&Clinic_View::createScene);
    v_ = h_.layer<Clinic_View>();
    return v_;
}

void ClinicDriver::topUpStackedScript() const {
    if (o_.bacteria != Bacteria::Stacked) return;
    if (v_ && v_->stepNo > 6) return;  // the game is over: leave the generator alone
    auto& rnd = eng::SharedRandom::get();
    while (rnd.scriptedLeft() < kScriptLow) rnd.scriptValue(kStackedValue);
}

bool ClinicDriver::hasPlayer(int step) const {
    return std::any_of(std::begin(kPlayers), std::end(kPlayers),
                       [step](const Player& p) { return p.step == step; });
}

bool ClinicDriver::playSteps(int first, int last) {
    for (int step = first; step <= last; ++step)
        if (!playStep(step)) return false;
    return true;
}

bool ClinicDriver::levelDone() const {
    return v_ && v_->stepNo == kLevelEndStep && v_->nextButton->isVisible();
}

bool ClinicDriver::playOn(int steps) {
    if (!v_) return fail("no level 1 scene to play");
    // Waits between players do not count as players.
    for (int n = 0, rounds = 0; (steps < 0 || n < steps) && rounds < kMostPlayers; ++rounds) {
        if (levelDone()) return true;
        const int step = v_->stepNo;
        if (!hasPlayer(step)) {
            if (!waitFor([&] { return v_->stepNo != step; }, "step " + std::to_string(step) + " to move on"))
                return false;
            continue;
        }
        if (!playStep(step)) return false;
        ++n;
        // A player whose work was done before leaves the step as it was: let it move on.
        if (v_->stepNo == step && !levelDone() &&
            !waitFor([&] { return v_->stepNo != step || levelDone(); }, "step " + std::to_string(step) + " to move on"))
            return false;
    }
    return steps >= 0 || levelDone() || fail("the players ran out before the level end");
}

bool ClinicDriver::finishLevel() { return playOn(-1) && (levelDone() || fail("the level did not end")); }

bool ClinicDriver::playStep(int step) {
    if (!v_) return fail("no level 1 scene to play");
    for (const Player& p : kPlayers)
        if (p.step == step) return (this->*p.play)(step);
    return fail("no player for step " + std::to_string(step));
}

// ---- building blocks ------------------------------------------------------------------------

void ClinicDriver::down(Vec2 p) {
    last_ = p;
    h_.touchDown(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void ClinicDriver::move(Vec2 p) {
    last_ = p;
    h_.touchMove(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

void ClinicDriver::up(Vec2 p) {
    last_ = p;
    h_.touchUp(h_.layerPointToPixels(v_, p));
    h_.frames(1);
}

Vec2 ClinicDriver::centre(const eng::Node* n) { return n->getBoundingBox().center(); }

bool ClinicDriver::waitFor(const std::function<bool()>& pred, const std::string& what) {
    const bool ok = h_.runUntil(
        [&] {
            topUpStackedScript();
            return pred();
        },
        o_.waitSeconds);
    return ok || fail("timed out waiting for " + what);
}

bool ClinicDriver::waitForInput(int step) {
    return waitFor([&] { return v_->stepNo == step && v_->touchLock == 0; },
                   "input at step " + std::to_string(step));
}

bool ClinicDriver::waitArrived(const eng::Node* n, const std::string& what) {
    return waitFor([n] { return n->getNumberOfRunningActions() == 0; }, what + " to arrive");
}

bool ClinicDriver::pickUp(const eng::Node* n, const std::string& what) {
    down(centre(n));
    return v_->grabFlag == 1 || fail("picking up the " + what + " held nothing");
}

bool ClinicDriver::tap(const eng::Node* n, int nextStep, const std::string& what) {
    const Vec2 p = centre(n);
    down(p);
    up(p);
    return v_->stepNo == nextStep ||
           fail("tapping the " + what + " did not lead to step " + std::to_string(nextStep));
}

bool ClinicDriver::dropAt(Vec2 p, int nextStep, const std::string& what) {
    move(p);
    const bool ok = v_->stepNo == nextStep;
    up(p);
    return ok || fail("moving the " + what + " onto its target did not lead to step " +
                      std::to_string(nextStep));
}

bool ClinicDriver::rubAt(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    for (int i = 0; i < o_.maxRubEvents; ++i) {
        if (done()) return true;
        move(i % 2 == 0 ? p : Vec2{p.x + 1.f, p.y});
    }
    return done() || fail("rubbing " + what + " did not finish");
}

bool ClinicDriver::fail(const std::string& why) {
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string ClinicDriver::state() const {
    if (!v_) return "no scene";
    std::ostringstream s;
    s << "step " << v_->stepNo << ", touch lock " << int(v_->touchLock) << ", grab "
      << int(v_->grabFlag) << ", gauge " << v_->gaugeValue();
    return s.str();
}

// ---- players -----------------------------------------------------------------------------

// Saw, magnet and tank: from the slot onto the first hit box.
bool ClinicDriver::playSlotDrop(int step) {
    return waitForInput(step) && waitArrived(v_->toolSlot, "tool slot") &&
           pickUp(v_->toolSlot, "tool") && dropAt(centre(v_->firstHitBox), step + 1, "tool");
}

bool ClinicDriver::playTankSwitch(int step) {
    return waitForInput(step) && tap(v_->tankSwitch, step + 1, "tank switch");
}

// The laser follows only up to y 505, hanging from the finger: aim the finger between the
// lowest height whose laser reaches the target box and that limit.
bool ClinicDriver::playLaser(int step) {
    if (!waitForInput(step) || !waitArrived(v_->toolSlot, "tool slot")) return false;
    const eng::Rect target = v_->firstHitBox->getBoundingBox();
    const float above =
        (1.f - kLaserAnchorY) * eng::Assets::get().pictureSize("laser_use.png").height *
        v_->toolSlot->getScaleY();
    const float lowest = target.minY() - above;
    if (lowest > kLaserHighestY) return fail("the laser cannot reach its target box below y 505");
    const Vec2 aim{target.midX(), (lowest + kLaserHighestY) / 2.f};
    return pickUp(v_->toolSlot, "laser") && dropAt(aim, step + 1, "laser");
}

// Holds the gun under the lowest live bacterium until the game ends (it ends only while the
// gun is held), then lifts.
bool ClinicDriver::playBacteria(int step) {
    if (!waitForInput(step) || !pickUp(v_->laserGun, "laser gun")) return false;
    const long long limit = static_cast<long long>(std::ceil(o_.waitSeconds * 2 * 60));
    for (long long i = 0; i < limit && v_->stepNo == step; ++i) {
        topUpStackedScript();
        const eng::Node* lowest = nullptr;
        for (int k = 0; k < Clinic_View::kBacteria; ++k) {
            const eng::Node* b = v_->bacteria[k];
            if (v_->bacteriaBar[k]->getPercentage() <= 0.f || b->getScaleX() == 0.f) continue;
            if (!lowest || centre(b).y < centre(lowest).y) lowest = b;
        }
        const float gunX = v_->laserGun->getPositionX();
        if (lowest && std::fabs(centre(lowest).x - gunX) > 0.5f)
            move({centre(lowest).x, v_->laserGun->getPositionY()});
        else
            h_.frames(1);
    }
    if (v_->stepNo != step + 1) return fail("the bacteria game did not end");
    up(last_);  // nothing happens on this lift: the game left the gun held
    return true;
}

bool ClinicDriver::playSewingTap(int step) {
    return waitForInput(step) && waitArrived(v_->toolSlot, "sewing thumbnail") &&
           tap(v_->toolSlot, step + 1, "sewing thumbnail");
}

// The rope's tip box rides beside the finger: put the tip on the needle's eye.
bool ClinicDriver::playThreading(int step) {
    if (!waitForInput(step) || !pickUp(v_->rope, "rope")) return false;
    const Vec2 eye = centre(v_->needleTop);
    return dropAt({eye.x - kRopeTipOffset.x, eye.y - kRopeTipOffset.y}, step + 1, "rope");
}

bool ClinicDriver::playNeedle(int step) {
    if (!waitForInput(step) || !pickUp(v_->needle, "needle")) return false;
    const eng::Node* cut = step < 33 ? static_cast<const eng::Node*>(v_->stitchSprite)
                                     : static_cast<const eng::Node*>(v_->woundSprite);
    return dropAt(centre(cut), step + 1, "needle");
}

// The spray's cloud, not the can, must cover the injury.
bool ClinicDriver::playSpray(int step) {
    if (!waitForInput(step) || !waitArrived(v_->toolSlot, "spray") ||
        !pickUp(v_->toolSlot, "spray"))
        return false;
    const Vec2 injury = centre(v_->sprayInjury);
    const Vec2 at{injury.x - kCloudBesideCan.x, injury.y - kCloudBesideCan.y};
    const bool ok = rubAt(at, [&] { return v_->stepNo == step + 1; }, "the injury");
    up(last_);
    return ok;
}

// The lower crack until it is rubbed away (and rewarded), then the upper one until the gauge
// is full.
bool ClinicDriver::playPedicure(int step) {
    if (!waitForInput(step) || !waitArrived(v_->toolSlot, "pedicure spinner") ||
        !pickUp(v_->toolSlot, "pedicure spinner"))
        return false;
    auto finished = [&] { return v_->stepNo == step + 1; };
    bool ok = rubAt(centre(v_->lowerCrack),
                    [&] { return finished() || v_->firstHitBox->getOpacity() == kCrackRewarded; },
                    "the lower crack");
    if (ok && !finished()) ok = rubAt(centre(v_->upperCrack), finished, "the upper crack");
    up(last_);
    return ok;
}

// ---- steps 26 to 37 -----------------------------------------------------------------------

bool ClinicDriver::playWoundTap(int step) {
    return waitForInput(step) && tap(v_->woundSprite, step + 1, "clamped wound");
}

// Both drillings start on contact with hole 1, scaled to nothing or not.
bool ClinicDriver::playDrill(int step) {
    return waitForInput(step) && waitArrived(v_->drill, "drill") && pickUp(v_->drill, "drill") &&
           dropAt(centre(v_->holes[0]), step + 1, "drill");
}

// The first iron onto the big toe bone, the second onto the index toe bone.
bool ClinicDriver::playIrons(int step) {
    if (!waitForInput(step) || !waitArrived(v_->firstIron, "first iron") ||
        !waitArrived(v_->secondIron, "second iron"))
        return false;
    // Played on after clumsy play, the first iron may lie on its bone already.
    if (v_->firstIron->getOpacity() != kIronOnBigToe) {
        if (!pickUp(v_->firstIron, "first iron")) return false;
        const Vec2 bigToe = centre(v_->holes[0]);
        move(bigToe);
        up(bigToe);
        if (v_->firstIron->getOpacity() != kIronOnBigToe)
            return fail("the first iron did not lie on the big toe bone");
    }
    return waitForInput(step) && waitArrived(v_->firstIron, "first iron on the bone") &&
           pickUp(v_->secondIron, "second iron") &&
           dropAt(centre(v_->holes[3]), step + 1, "second iron");
}

// Screw n into hole n, each once it has arrived at the offer point.
bool ClinicDriver::playScrews(int step) {
    for (int n = 0; n < Clinic_View::kHoles; ++n) {
        eng::Sprite* screw = v_->screws[n];
        const std::string name = "screw " + std::to_string(n + 1);
        if (v_->stepNo == step && screw->getOpacity() == kScrewPlaced) continue;  // placed before
        if (!waitForInput(step) || !waitArrived(screw, name) || !pickUp(screw, name)) return false;
        const Vec2 hole = centre(v_->holes[n]);
        move(hole);
        up(hole);
        // The sixth placement ends the step at once and marks every screw free again.
        const bool last = n + 1 == Clinic_View::kHoles;
        if (last ? v_->stepNo != step + 1 : screw->getOpacity() != kScrewPlaced)
            return fail(name + " did not go into its hole");
    }
    return true;
}

// Each screw in turn under the tip box; the screwdriver comes back before the next.
bool ClinicDriver::playScrewdriver(int step) {
    for (int n = 0; n < Clinic_View::kHoles; ++n) {
        const std::string name = "screw " + std::to_string(n + 1);
        if (v_->screws[n]->getOpacity() == kScrewDriven) continue;  // driven before
        if (!waitForInput(step) || !waitArrived(v_->drill, "screwdriver") ||
            !waitArrived(v_->firstHitBox, "screwdriver tip") || !pickUp(v_->drill, "screwdriver"))
            return false;
        const Vec2 screw = centre(v_->screws[n]);
        const Vec2 finger{screw.x - kScrewdriverTip.x, screw.y - kScrewdriverTip.y};
        move(finger);
        up(finger);
        if (v_->screws[n]->getOpacity() != kScrewDriven) return fail(name + " was not driven");
    }
    return v_->stepNo == step + 1 || fail("six screws driven did not end the bone repair");
}

bool ClinicDriver::playClampOff(int step) {
    return waitForInput(step) && tap(v_->bottleBack, step + 1, "clamp");
}

// The plaster sprite is hidden while it is the target; its box counts all the same.
bool ClinicDriver::playPlaster(int step) {
    return waitForInput(step) && waitArrived(v_->toolSlot, "plaster") &&
           pickUp(v_->toolSlot, "plaster") && dropAt(centre(v_->plasterSprite), step + 1, "plaster");
}

bool ClinicDriver::playLevelEnd(int step) {
    return waitFor([&] { return v_->stepNo == step + 1 && v_->nextButton->isVisible(); },
                   "the level end");
}

// ---- steps 12 to 25 -----------------------------------------------------------------------

bool ClinicDriver::playSlotTap(int step) {
    return waitForInput(step) && waitArrived(v_->toolSlot, "tool slot") &&
           tap(v_->toolSlot, step + 1, "tool slot");
}

// The machine's button slides in as input opens: wait for it to stand still.
bool ClinicDriver::playMachineButton(int step) {
    return waitForInput(step) && waitArrived(v_->machineButton, "machine button") &&
           tap(v_->machineButton, step + 1, "machine button");
}

// Steps that only the presenter sees: it moves the step on by itself.
bool ClinicDriver::playHandOver(int step) {
    return waitFor([&] { return v_->stepNo == step + 1; },
                   "the presenter to serve step " + std::to_string(step) + " as the next");
}

// The cotton is taken from the box's back picture, then rubbed on the blood stain until the
// gauge is full.
bool ClinicDriver::playCotton(int step) {
    if (!waitForInput(step) || !waitArrived(v_->toolSlot, "cotton") ||
        !pickUp(v_->boxBack, "cotton box"))
        return false;
    const bool ok =
        rubAt(centre(v_->bloodStain), [&] { return v_->stepNo == step + 1; }, "the blood stain");
    up(last_);
    return ok;
}

bool ClinicDriver::playClampPart(int step) {
    return waitForInput(step) && tap(v_->bottleBack, step + 1, "clamp's second part");
}
