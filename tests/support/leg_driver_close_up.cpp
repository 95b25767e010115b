// The close-up view's players (stages 13 to 24) and the building blocks they add.
#include <cmath>
#include <sstream>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/leg_driver.h"

using eng::Vec2;

namespace {

// Where the close-up tools wait once they have flown in (design units).
constexpr Vec2 kPinHome{135.599319f, 142.422745f};
constexpr Vec2 kShowerHome{135.599319f, 142.422745f};
constexpr Vec2 kDryerHome{154.799316f, 102.760773f};
constexpr Vec2 kBeltHome{117.599304f, 89.239655f};
constexpr Vec2 kCloseUpThumbHome{107.999313f, 68.507256f};
constexpr Vec2 kTweezerHome{124.799347f, 117.183311f};
constexpr Vec2 kPluckerHome{79.199364f, 173.971985f};
constexpr Vec2 kScannerHome{387.599152f, 164.957947f};
constexpr Vec2 kGlueHome{176.399292f, 210.028351f};
constexpr Vec2 kNewNailHome{117.599304f, 91.042458f};
constexpr Vec2 kClipThumbHome{145.199295f, 158.648087f};
constexpr Vec2 kNextButtonHome{690.f, 958.281433f};

constexpr int kGerms = 5;
constexpr int kGermWandering = 255;
constexpr int kGermPopOver = 11;
constexpr int kBoneTapsFirst = 4, kBoneTapsAll = 8;
constexpr int kClipPlaced = 2, kClipShut = 4;
constexpr float kAtHome = 0.01f;  // layer units

}  // namespace

// ---- building blocks of the close-up ---------------------------------------------------------

Vec2 LegDriver::scaled(Vec2 design) const { return {design.x * v_->sx, design.y * v_->sy}; }

Vec2 LegDriver::fingerFor(const eng::Node* target, Vec2 tipOffset) const {
    const Vec2 c = centre(target);
    const Vec2 o = scaled(tipOffset);
    return {c.x - o.x, c.y - o.y};
}

bool LegDriver::waitAtHome(const eng::Node* n, Vec2 designHome, const std::string& what) {
    const Vec2 home = scaled(designHome);
    return waitFor(
        [&] {
            const Vec2 p = n->getPosition();
            return std::fabs(p.x - home.x) < kAtHome && std::fabs(p.y - home.y) < kAtHome;
        },
        what + " at its home");
}

bool LegDriver::pickUpTool(const eng::Node* n, const int& state, const std::string& what) {
    if (o_.beforePickUp) o_.beforePickUp(n, [&state] { return state == 1; }, what);
    down(centre(n));
    return state == 1 || fail("picking up the " + what + " held nothing");
}

void LegDriver::tapOnce(const eng::Node* n) {
    const Vec2 p = centre(n);
    down(p);
    up(p);
}

bool LegDriver::dropTip(const eng::Node* target, Vec2 tipOffset, const int& state,
                        const std::string& what) {
    const Vec2 finger = fingerFor(target, tipOffset);
    move(finger);
    const bool ok = state != 1;
    up(finger);
    return ok || fail("moving the " + what + " onto its target did not take");
}

bool LegDriver::rubTip(const eng::Node* target, Vec2 tipOffset, const std::function<bool()>& done,
                       const std::string& what) {
    const Vec2 finger = fingerFor(target, tipOffset);
    for (int i = 0; i < o_.maxRubEvents; ++i) {
        if (done()) return true;
        move(i % 2 == 0 ? finger : Vec2{finger.x + 1.f, finger.y});
    }
    return done() || fail("rubbing " + what + " did not finish");
}

// ---- the close-up view ------------------------------------------------------------------------

// What the magnifier tap does, on a scene whose main view counts as done.
bool LegDriver::openCloseUpDirectly() {
    if (!v_) return fail("no level 2 scene");
    if (!waitAtHome(v_->pin, kPinHome, "pin")) return false;
    v_->injectionState = 2;  // the main view's injection has been given
    v_->touchLock = 1;
    v_->closeUp->runAction(eng::together(v_->easedMove(0.5f, {0, 0}),
                                         eng::scaleTo(0.5f, v_->su)));
    v_->scheduleOnce(&Leg_View::Touch_Method, 0.5f);
    v_->scheduleOnce(&Leg_View::Show_Object, 0.5f);
    return waitFor([&] { return v_->closeUp->getScale() == 1.f && v_->touchLock == 0; },
                   "the close-up view to open");
}

bool LegDriver::playCloseUp() {
    return playGermPop() && playShower() && playDryer() && playBelt() && playCloseUpInjection() &&
           playTweezer() && playPlucker() && playScanner() && playBones() && playGlue() &&
           playNewNail() && playClip() && waitForNextButton();
}

// The pin stays held through the five hits; each time it is free again the tip goes onto the
// lowest-numbered germ still wandering (any germ under it below that one is popped already).
bool LegDriver::playGermPop() {
    if (v_->pinState != 0) {
        // Lifted while a hit was still working, the pin stays taken: a new touch's moves carry it.
        if (!waitFor([&] { return v_->pinState == 1; }, "the pin to be free again")) return false;
        down(centre(v_->pin));
    } else if (!waitForInput() || !waitAtHome(v_->pin, kPinHome, "pin") ||
               !pickUpTool(v_->pin, v_->pinState, "pin")) {
        return false;
    }
    for (int hit = 1; hit <= kGerms; ++hit) {
        if (!waitFor([&] { return v_->pinState == 1; }, "the pin to be free again")) return false;
        int k = 1;
        while (k <= kGerms && v_->germ[k]->getOpacity() != kGermWandering) ++k;
        if (k > kGerms) break;  // played on after clumsy play: some were popped before
        move(fingerFor(v_->germ[k], kPinTip));
        if (v_->pinState != 2) return fail("the pin missed germ " + std::to_string(k));
    }
    const bool over = waitFor([&] { return v_->germTickCount == kGermPopOver; }, "the germ pop end");
    up(last_);
    return over;
}

bool LegDriver::playShower() {
    if (!waitForInput() || !waitAtHome(v_->shower, kShowerHome, "shower") ||
        !pickUpTool(v_->shower, v_->showerState, "shower"))
        return false;
    const bool ok = rubTip(v_->showerWater, kShowerTip, [&] { return v_->showerState == 2; },
                           "the shower water");
    up(last_);
    return ok;
}

bool LegDriver::playDryer() {
    if (!waitForInput() || !waitAtHome(v_->dryer, kDryerHome, "dryer") ||
        !pickUpTool(v_->dryer, v_->dryerState, "dryer"))
        return false;
    const bool ok = rubTip(v_->showerWater, kDryerTip, [&] { return v_->dryerState == 2; },
                           "the shower water dry");
    up(last_);
    return ok;
}

bool LegDriver::playBelt() {
    return waitForInput() && waitAtHome(v_->belt, kBeltHome, "belt") &&
           pickUpTool(v_->belt, v_->beltState, "belt") &&
           dropTip(v_->beltHint, kOwnBox, v_->beltState, "belt");
}

bool LegDriver::playCloseUpInjection() {
    return waitForInput() &&
           waitAtHome(v_->closeUpInjectionThumb, kCloseUpThumbHome, "close-up injection thumbnail") &&
           pickUpTool(v_->closeUpInjectionThumb, v_->injectionState, "injection") &&
           dropTip(v_->injectionRing, kInjectionTip, v_->injectionState, "syringe");
}

bool LegDriver::playTweezer() {
    if (!waitForInput() || !waitAtHome(v_->tweezer, kTweezerHome, "tweezer") ||
        !pickUpTool(v_->tweezer, v_->tweezerState, "tweezer"))
        return false;
    const bool ok = rubTip(v_->nailInjury, kTweezerTip, [&] { return v_->tweezerState == 2; },
                           "the nail injury");
    up(last_);
    return ok;
}

bool LegDriver::playPlucker() {
    return waitForInput() && waitAtHome(v_->pluckerFront, kPluckerHome, "plucker") &&
           pickUpTool(v_->pluckerFront, v_->pluckerState, "plucker") &&
           dropTip(v_->nail, kPluckerTip, v_->pluckerState, "plucker");
}

bool LegDriver::playScanner() {
    return waitForInput() && waitAtHome(v_->scanner, kScannerHome, "scanner") &&
           pickUpTool(v_->scanner, v_->scannerState, "scanner") &&
           dropTip(v_->scannerHint[1], kOwnBox, v_->scannerState, "scanner");
}

// Bone 1 until it is straight, then bone 2 (a tap may count on both where they overlap).
bool LegDriver::playBones() {
    auto panelOpen = [&] { return v_->bonePanel->getScale() == v_->su && v_->touchLock == 0; };
    while (v_->boneTapCount < kBoneTapsAll) {
        if (!waitFor(panelOpen, "the bone panel open and input")) return false;
        const int before = v_->boneTapCount;
        tapOnce(v_->boneTapCount < kBoneTapsFirst ? v_->bone[1] : v_->bone[2]);
        if (v_->boneTapCount == before) return fail("a bone tap did not count");
    }
    return waitFor([&] { return v_->bonePanel->getScale() == 0.f; }, "the bone panel to close");
}

bool LegDriver::playGlue() {
    if (!waitForInput() || !waitAtHome(v_->glue, kGlueHome, "glue") ||
        !pickUpTool(v_->glue, v_->glueState, "glue"))
        return false;
    const bool ok = rubTip(v_->glueFilm, kGlueTip, [&] { return v_->glueState == 2; }, "the glue film");
    up(last_);
    return ok;
}

bool LegDriver::playNewNail() {
    return waitForInput() && waitAtHome(v_->newNail, kNewNailHome, "new nail") &&
           pickUpTool(v_->newNail, v_->newNailState, "new nail") &&
           dropTip(v_->glueFilm, kOwnBox, v_->newNailState, "new nail");
}

bool LegDriver::playClip() {
    if (!waitForInput() || !waitAtHome(v_->clipThumb, kClipThumbHome, "clip thumbnail") ||
        !pickUpTool(v_->clipThumb, v_->clipState, "clip") ||
        !dropTip(v_->glueFilm, kOwnBox, v_->clipState, "clip"))
        return false;
    for (int tapNo = 1; v_->clipState < kClipShut; ++tapNo) {
        if (!waitForInput() || !waitArrived(v_->clip, "clip"))
            return false;
        const int before = v_->clipState;
        tapOnce(v_->clip);
        if (v_->clipState == before) return fail("a clip tap did not count");
        if (tapNo > kClipShut - kClipPlaced) return fail("the clip did not shut");
    }
    return true;
}

bool LegDriver::waitForNextButton() {
    return waitAtHome(v_->nextButton, kNextButtonHome, "next button");
}

std::string LegDriver::closeUpState() const {
    std::ostringstream s;
    s << "touch lock " << v_->touchLock << ", close-up scale " << v_->closeUp->getScale()
      << ", pin " << v_->pinState << ", germ ticks " << v_->germTickCount << ", shower "
      << v_->showerState << ", dryer " << v_->dryerState << ", belt " << v_->beltState
      << ", injection " << v_->injectionState << ", tweezer " << v_->tweezerState
      << ", plucker " << v_->pluckerState << ", scanner " << v_->scannerState << ", bone taps "
      << v_->boneTapCount << ", glue " << v_->glueState << ", new nail " << v_->newNailState
      << ", clip " << v_->clipState << ", gauge " << v_->gauge->getPercentage();
    return s.str();
}

