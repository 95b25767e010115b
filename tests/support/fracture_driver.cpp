/*
 * Plays the skin, incision, retractor and bone-cleaning phases by queuing touches through the
 * harness and checking the scene's phase counters after them. A typical player chains a wait for
 * its tool, a pick-up, and a drop or a rub, while the counter goes from waiting to held to done.
 * The chains stop at the first step that fails, and its reason stays in failure_. The phases
 * follow one another in that order, each ending with a wait for the next phase's opening value.
 * open() or attach() must have set v_ first, because touches and counters both go through it.
 */
#include "support/fracture_driver.h"

#include <sstream>

#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;
using V = leg_fracture;

namespace {

// Rules of the game the driver aims by (the rest it reads from the live tree): where each
// tip box hangs from the finger, and the points a dropped tool must cover.
constexpr Vec2 kShowerTip{-80, 90}, kSprayTip{-20, 90}, kTrimmerTip{-80, 10};
// The tips are offsets from the finger to the tool's working box, in layer units, and aimTip()
// subtracts them as they are.
constexpr Vec2 kCreamTip{-110, 20}, kLaserTip{-190, 15}, kCottonTip{-90, 30};
constexpr Vec2 kPickerTip{-90, 120}, kDotRemoverTip{-60, 130}, kRashRemoverTip{-40, 150};
constexpr Vec2 kBottleMouth{649, 324}, kScanPoint{173, 375}, kCutPoint{226, 372};
constexpr Vec2 kRetractorPoint{209, 358}, kWoundPoint{219, 312};
constexpr int kFoamFilled = 244;  // the spray fills a foam sprite past this and stops
constexpr int kPresent = 11;       // below this a spot takes no more work

}  // namespace

FractureDriver::FractureDriver(GameHarness& h) : FractureDriver(h, Options{}) {}
FractureDriver::FractureDriver(GameHarness& h, Options o) : h_(h), o_(o) {}

leg_fracture* FractureDriver::open() {
    h_.runScreen(&leg_fracture::createScene);
    // A plain pointer to the running layer; the driver does not own it.
    v_ = h_.layer<leg_fracture>();
    return v_;
}

// ---- building blocks ------------------------------------------------------------------------

void FractureDriver::down(Vec2 p) {
    // Remembered so that a rub can end with up(lastPoint()), lifting where the finger already is.
    last_ = p;
    h_.touchDown(h_.layerPointToPixels(v_, p));
    // Callers read the counters straight after this returns, so the queued touch needs its frame
    // here.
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

// The box is in the parent's space, so the result is a layer point only for direct children of the
// layer; use layerCentre() for deeper nodes.
Vec2 FractureDriver::centre(const eng::Node* n) { return n->getBoundingBox().center(); }

Vec2 FractureDriver::layerCentre(const eng::Node* n) const {
    const eng::Node* parent = n->getParent();
    if (!parent || parent == v_) return centre(n);
    // centre(n) is in the parent's space, so it goes out to world space and back into the layer's.
    return v_->convertToNodeSpace(parent->convertToWorldSpace(centre(n)));
}

Vec2 FractureDriver::aimTip(const eng::Node* target, Vec2 tipOffset) {
    // With the target's centre at (300, 200) and kShowerTip (-80, 90), the finger goes to (380,
    // 110), which puts the tip back on (300, 200).
    return centre(target) - tipOffset;
}

bool FractureDriver::waitFor(const std::function<bool()>& pred, const std::string& what) {
    // fail() returns false, so the right-hand side both records the reason and makes the whole
    // result false.
    return h_.runUntil(pred, o_.waitSeconds) || fail("timed out waiting for " + what);
}

bool FractureDriver::waitCounter(Counter counter, int value, const std::string& what) {
    return waitFor([=, this] { return v_->*counter == value; }, what);
}

bool FractureDriver::waitReady(Counter counter, int value, const eng::Node* tool,
                               const std::string& what) {
    // Both must hold in the same frame: if the counter already reads its value while the tool
    // still slides, pickUp() would aim at a moving node.
    return waitFor(
        [=, this] { return v_->*counter == value && tool->getNumberOfRunningActions() == 0; },
        "the " + what + " to be ready");
}

bool FractureDriver::pickUp(const eng::Node* tool, Counter counter, int held,
                            const std::string& what) {
    // The hook runs before the tool's centre is read, so a tool it has moved is still touched
    // where it now stands. The held test captures locals by reference and must not be kept beyond
    // the call.
    if (o_.beforePickUp) o_.beforePickUp(tool, [&] { return v_->*counter == held; }, what);
    down(centre(tool));
    return v_->*counter == held || fail("picking up the " + what + " held nothing");
}

bool FractureDriver::dropAt(Vec2 p, Counter counter, int next, const std::string& what) {
    move(p);
    // Read before the lift, because up() runs another frame in which the scene may move the
    // counter on. The finger is lifted on failure too.
    const bool ok = v_->*counter == next;
    up(p);
    return ok || fail("moving the " + what + " onto its target did not lead to " +
                      std::to_string(next));
}

bool FractureDriver::rubAt(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    // The condition is tested before each move, so a spot that is already done gets no move at
    // all. The finger stays down on return, which lets the foam, dirt and dot loops go on to the
    // next spot with the same pick-up.
    for (int i = 0; i < o_.maxRubEvents; ++i) {
        if (done()) return true;
        // Alternates the position so that successive events differ: for p (100, 50) the x values
        // run 100, 101, 100 and so on.
        move(i % 2 == 0 ? p : Vec2{p.x + 1.f, p.y});
    }
    // The last move may have been the one that finished the job, so the condition gets one more
    // test.
    return done() || fail("rubbing " + what + " did not finish");
}

bool FractureDriver::tapAt(Vec2 p, Counter counter, int next, const std::string& what) {
    down(p);
    // The down alone must change the counter; it is read before the lift's frame can change it
    // again.
    const bool ok = v_->*counter == next;
    up(p);
    return ok || fail("tapping the " + what + " did not lead to " + std::to_string(next));
}

bool FractureDriver::waitArrived(const eng::Node* n, const std::string& what) {
    return waitFor([n] { return n->getNumberOfRunningActions() == 0; }, "the " + what + " at rest");
}

Vec2 FractureDriver::design(Vec2 d) const { return v_->at(d); }

bool FractureDriver::fail(const std::string& why) {
    // Overwrites the previous reason and adds the counters as they stand now. open() does not
    // clear it, so it means something only after a false result.
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string FractureDriver::state() const {
    // v_ is null before open() or attach(), and again after playLevelEnd().
    if (!v_) return "no scene";
    std::ostringstream s;
    s << "skin " << v_->skin_counter << ", incision " << v_->incision_counter << ", retractor "
      << v_->retractor_counter << ", bone " << v_->bone_counter << ", closing "
      << v_->closing_counter << ", gauge " << v_->gauge->getPercentage();
    return s.str();
}

// ---- skin phase -----------------------------------------------------------------------------

bool FractureDriver::playShower(int waiting) {
    // Serves both showers: waiting 0 gives held 1 and done 2, waiting 9 gives 10 and 11.
    const int held = waiting + 1, done = waiting + 2;
    if (!waitReady(&V::skin_counter, waiting, v_->shower, "shower") ||
        !pickUp(v_->shower, &V::skin_counter, held, "shower"))
        return false;
    const bool ok = rubAt(aimTip(v_->hair, kShowerTip),
                          [&] { return v_->skin_counter == done; }, "the hair with the shower");
    // Lifts whether or not the rub finished, so a failed shower does not leave the finger down.
    up(lastPoint());
    return ok;
}

bool FractureDriver::playFoamSpray() {
    return waitReady(&V::skin_counter, 3, v_->spray, "foam spray") &&
           pickUp(v_->spray, &V::skin_counter, 4, "foam spray") && sprayFoam();
}

bool FractureDriver::sprayFoam() {
    // The sprites are numbered from 1. The scene may end the step before the last one, so the loop
    // also stops once the counter leaves 4.
    for (int i = 1; i <= V::kFoam && v_->skin_counter == 4; ++i) {
        eng::Sprite* f = v_->foam[i];
        if (!rubAt(aimTip(f, kSprayTip),
                   [&] { return v_->skin_counter != 4 || f->getOpacity() > kFoamFilled; },
                   "foam " + std::to_string(i)))
            return false;
    }
    up(lastPoint());
    // The loop can end because the counter left 4 for some other value, so only 5 counts. It is
    // read after the lift's frame and must still hold then.
    return v_->skin_counter == 5 || fail("the whole foam did not finish the spray");
}

bool FractureDriver::playTrimmer() {
    return waitReady(&V::skin_counter, 6, v_->trimmer, "trimmer") &&
           pickUp(v_->trimmer, &V::skin_counter, 7, "trimmer") && shaveFoam();
}

bool FractureDriver::shaveFoam() {
    for (int i = 1; i <= V::kFoam && v_->skin_counter == 7; ++i) {
        eng::Sprite* f = v_->foam[i];
        // The reverse of the spraying test: a sprite is done when its opacity has dropped to 10 or
        // less, or when the counter leaves 7.
        if (!rubAt(aimTip(f, kTrimmerTip),
                   [&] { return v_->skin_counter != 7 || f->getOpacity() < kPresent; },
                   "foam " + std::to_string(i) + " with the trimmer"))
            return false;
    }
    up(lastPoint());
    return v_->skin_counter == 8 || fail("the whole foam did not finish the trimmer");
}

bool FractureDriver::playCream() {
    if (!waitReady(&V::skin_counter, 12, v_->tube, "cream tube") ||
        !pickUp(v_->tube, &V::skin_counter, 13, "cream tube"))
        return false;
    // The counter goes 12, 13, 14 here; the rub's only end condition is the counter, as no single
    // spot tells when the cream is complete.
    const bool ok = rubAt(aimTip(v_->trimmed_skin, kCreamTip),
                          [&] { return v_->skin_counter == 14; }, "cream on the skin");
    up(lastPoint());
    return ok;
}

// Aimed where the laser is not held back: below y 360 and right of x 487 the tip follows.
bool FractureDriver::playLaser() {
    if (!waitReady(&V::skin_counter, 15, v_->laser, "laser") ||
        !pickUp(v_->laser, &V::skin_counter, 16, "laser"))
        return false;
    const bool ok = rubAt(aimTip(v_->trimmed_skin, kLaserTip),
                          [&] { return v_->skin_counter == 17; }, "the skin with the laser");
    up(lastPoint());
    return ok;
}

bool FractureDriver::playSkin() {
    // The players leave the counter at a done value and the scene moves it on by itself, for
    // example from 8 after the trimmer to 9 for the second shower; the next waitReady() sits that
    // out.
    return playShower(0) && playFoamSpray() && playTrimmer() && playShower(9) && playCream() &&
           playLaser() && waitCounter(&V::incision_counter, 0, "the incision phase");
}

// ---- incision and retractor phases ----------------------------------------------------------

bool FractureDriver::playCottonDip() {
    // The drop goes to a fixed point at the bottle's mouth, so the bottle must be at rest as well
    // as the cotton.
    return waitReady(&V::incision_counter, 0, v_->cotton, "cotton") &&
           waitFor([this] { return v_->bottle->getNumberOfRunningActions() == 0; },
                   "the bottle to arrive") &&
           pickUp(v_->cotton, &V::incision_counter, 1, "cotton") &&
           dropAt(kBottleMouth, &V::incision_counter, 2, "cotton");
}

bool FractureDriver::playAntiseptic() {
    if (!waitReady(&V::incision_counter, 3, v_->cotton, "wet cotton") ||
        !pickUp(v_->cotton, &V::incision_counter, 4, "wet cotton"))
        return false;
    const bool ok = rubAt(aimTip(v_->liquid, kCottonTip),
                          [&] { return v_->incision_counter == 5; }, "the antiseptic");
    up(lastPoint());
    return ok;
}

bool FractureDriver::playScanner() {
    return waitReady(&V::incision_counter, 6, v_->scanner, "scanner") &&
           pickUp(v_->scanner, &V::incision_counter, 7, "scanner") &&
           dropAt(kScanPoint, &V::incision_counter, 8, "scanner");
}

bool FractureDriver::playInjection() {
    // Aims at the scan's live centre, not at a fixed point as the scanner and cutter do.
    return waitReady(&V::incision_counter, 9, v_->injection, "injection") &&
           pickUp(v_->injection, &V::incision_counter, 10, "injection") &&
           dropAt(centre(v_->scan), &V::incision_counter, 11, "injection");
}

bool FractureDriver::playPlunger() {
    // Nothing is waited for here: the step relies on playInjection() having just brought the
    // counter to 11. The plunger's centre goes through its parent's transform.
    const Vec2 p = layerCentre(v_->plunger);
    down(p);
    up(p);
    // Read after the lift, unlike in tapAt(), so 12 must outlast that frame.
    return v_->incision_counter == 12 || fail("tapping the plunger did nothing");
}

bool FractureDriver::playCutter() {
    return waitReady(&V::incision_counter, 13, v_->cutter, "cutter") &&
           pickUp(v_->cutter, &V::incision_counter, 14, "cutter") &&
           dropAt(kCutPoint, &V::incision_counter, 15, "cutter");
}

bool FractureDriver::playRetractorSet() {
    return waitReady(&V::incision_counter, 16, v_->retractor, "retractor") &&
           pickUp(v_->retractor, &V::incision_counter, 17, "retractor") &&
           dropAt(kRetractorPoint, &V::incision_counter, 18, "retractor");
}

bool FractureDriver::playIncision() {
    return playCottonDip() && playAntiseptic() && playScanner() && playInjection() &&
           playPlunger() && playCutter() && playRetractorSet() &&
           waitCounter(&V::retractor_counter, 0, "the retractor phase");
}

bool FractureDriver::playRingTap(int waiting) {
    if (!waitReady(&V::retractor_counter, waiting, v_->retractor_ring, "retractor ring"))
        return false;
    // Taken after the wait, when the ring has stopped moving. The taps take the counter from 0 to
    // 1 and from 2 to 3.
    const Vec2 p = layerCentre(v_->retractor_ring);
    down(p);
    up(p);
    return v_->retractor_counter == waiting + 1 || fail("tapping the ring did nothing");
}

bool FractureDriver::playRetractor() {
    return playRingTap(0) && playRingTap(2) &&
           waitCounter(&V::bone_counter, 0, "the bone phase");
}

// ---- bone cleaning --------------------------------------------------------------------------

bool FractureDriver::playMagnifier() {
    return waitReady(&V::bone_counter, 0, v_->magnifier, "magnifier") &&
           pickUp(v_->magnifier, &V::bone_counter, 1, "magnifier") &&
           dropAt(kWoundPoint, &V::bone_counter, 2, "magnifier");
}

bool FractureDriver::playPicker() {
    if (!waitReady(&V::bone_counter, 3, v_->picker, "dirt picker") ||
        !pickUp(v_->picker, &V::bone_counter, 4, "dirt picker"))
        return false;
    // Works like the foam loops: one pick-up serves all spots, and the counter leaving 4 ends the
    // work early.
    for (int i = 1; i <= V::kDirt && v_->bone_counter == 4; ++i) {
        eng::Sprite* d = v_->dirt[i];
        if (!rubAt(aimTip(d, kPickerTip),
                   [&] { return v_->bone_counter != 4 || d->getOpacity() < kPresent; },
                   "dirt " + std::to_string(i)))
            return false;
    }
    up(lastPoint());
    return v_->bone_counter == 5 || fail("the dirt did not finish the picker");
}

bool FractureDriver::playDotRemover() {
    if (!waitReady(&V::bone_counter, 6, v_->dot_remover, "dot remover") ||
        !pickUp(v_->dot_remover, &V::bone_counter, 7, "dot remover"))
        return false;
    // A dot has to fade to opacity 0, whereas dirt already counts as gone below kPresent.
    for (int i = 1; i <= V::kDots && v_->bone_counter == 7; ++i) {
        eng::Sprite* d = v_->dots[i];
        if (!rubAt(aimTip(d, kDotRemoverTip),
                   [&] { return v_->bone_counter != 7 || d->getOpacity() == 0; },
                   "dot " + std::to_string(i)))
            return false;
    }
    up(lastPoint());
    return v_->bone_counter == 8 || fail("the dots did not finish the dot remover");
}

// Held all along: 1.5 s after each removal the remover counts as held again.
bool FractureDriver::playRashRemover() {
    if (!waitReady(&V::bone_counter, 9, v_->rash_remover, "rash remover") ||
        !pickUp(v_->rash_remover, &V::bone_counter, 10, "rash remover"))
        return false;
    for (int i = 1; i <= V::kRashes; ++i) {
        // Moving onto a rash that is already gone would not bring the counter to 11, and the step
        // would fail.
        if (v_->rashes[i]->getOpacity() < kPresent) continue;  // removed before
        if (!waitCounter(&V::bone_counter, 10, "the rash remover held again")) return false;
        // One move is enough for a rash; there is no rubbing.
        move(aimTip(v_->rashes[i], kRashRemoverTip));
        // 11 lasts only until the remover counts as held again, so it is checked right after the
        // move.
        if (v_->bone_counter != 11) return fail("rash " + std::to_string(i) + " was not removed");
    }
    // After the last rash the counter is expected to reach 12 instead of returning to 10, so this
    // wait stands outside the loop.
    const bool ok = waitCounter(&V::bone_counter, 12, "the rashes to be gone");
    up(lastPoint());
    return ok;
}

bool FractureDriver::playBoneCleaning() {
    return playMagnifier() && playPicker() && playDotRemover() && playRashRemover() &&
           waitCounter(&V::bone_counter, 13, "the tweezers");
}
