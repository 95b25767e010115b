/*
 * Plays level 4 by touch, reading from the live scene where to aim and what came of it. A table
 * maps step numbers to players: playStep runs one, playSteps a stretch in order of play, and
 * playOn keeps choosing by the scene's current step. Players are put together from small blocks
 * that wait for a tool, press, move and lift; every touch runs a frame, so its effect can be read
 * at once. Failures are kept as text with the scene's state. The scene must be opened before
 * anything is played.
 */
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
constexpr Vec2 kGlueTipOffset{-90.f, -30.f};   // tip boxes beside the finger
constexpr Vec2 kWaterTipOffset{80.f, -23.f};
constexpr Vec2 kPenTipOffset{-35.f, -50.f};
constexpr Vec2 kCutPoint{433.2f, 301.07f};     // the cutter's box must cover it
constexpr int kStitchDone = 254;               // stitches 1 once stapled
constexpr float kSteeringRadiusFactor = 0.46f;  // of the joystick ring picture's width
// Together with the factor above, a ring picture 200 wide gives a radius of 92 and a push of at
// most 78.2.
constexpr float kPushShare = 0.85f;             // of the radius: well inside the circle
// Pipes and marks are not paired in order: pipe 1 goes to mark index 1 and pipe 2 to mark index 0,
// while pipes 3 and 4 keep their own index.
constexpr int kPipeMarks[V::kSteelPipes] = {1, 0, 2, 3};  // pen mark index of pipes 1 to 4
constexpr int kDotsPerGroup = 5;
constexpr int kGroupWaits[V::kGroups] = {12, 14, 16, 18};
// Each group closes at the value where the next one waits: group 1 goes from 12 to 14, and 14 is
// group 2's waiting step. The odd value between them means that the group has been begun.
constexpr int kGroupClosed[V::kGroups] = {14, 16, 18, 20};
constexpr int kDotPuzzleFirst = 12, kDotPuzzleLast = 19;  // the steps the puzzle plays through
constexpr int kLevelEndStep = 33;
// Compared with the rounds, waits included, so that a level that never moves on cannot hold the
// test for ever.
constexpr int kMostPlayers = 80;  // a level played on further than this is going round

}  // namespace

// clang-format off
const GirlDriver::Player GirlDriver::kPlayers[] = {
    {0,  &GirlDriver::playInjection},
    {1,  &GirlDriver::playCylinder},
    {2,  &GirlDriver::playScanner},
    {3,  &GirlDriver::playPluckerToBowl},  // glue
    {4,  &GirlDriver::playRub},            // glue
    {5,  &GirlDriver::playPen},            // marks 1 and 2
    {6,  &GirlDriver::playSteering},       // first drone run
    {7,  &GirlDriver::playSteelPipes},     // pipes 1 and 2
    {8,  &GirlDriver::playStapler},
    {9,  &GirlDriver::playPen},            // marks 3 and 4
    {10, &GirlDriver::playSteering},       // second drone run
    {11, &GirlDriver::playSteelPipes},     // pipes 3 and 4
    {25, &GirlDriver::playSteelTap},       // the steel pop-up panel opens
    {12, &GirlDriver::playDotPuzzle},      // groups 1 to 4 (steps 12 to 20)
    {30, &GirlDriver::playCutter},
    {31, &GirlDriver::playPluckerToBowl},  // water
    {32, &GirlDriver::playRub},            // water
    {33, &GirlDriver::playBandage},
};
// clang-format on

const std::vector<int>& GirlDriver::playOrder() {
    // The order of play is not numeric: 25 comes between 11 and 12. Steps 13 to 20 are absent
    // because the player for 12 takes the puzzle through them.
    static const std::vector<int> order = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 25, 12, 30, 31, 32, 33};
    return order;
}

GirlDriver::GirlDriver(GameHarness& h) : GirlDriver(h, Options{}) {}
GirlDriver::GirlDriver(GameHarness& h, Options o) : h_(h), o_(o) {}

// The players reach the scene through v_, which is set here; playStep and playOn refuse to start
// while it is null.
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
    // First and last are compared by their place in the order, not by number. Steps 11 to 12
    // therefore play 11, 25 and 12, while 12 to 25 is refused as running backwards, and so is a
    // step that is not listed, such as 13.
    if (from == order.end() || to == order.end() || to < from)
        return fail("no run of play from step " + std::to_string(first) + " to " + std::to_string(last));
    for (auto it = from; it <= to; ++it)
        if (!playStep(*it)) return false;
    return true;
}

// Step 33 alone is not enough, since the level waits there for the bandage too. The bandage must
// be used and the next button showing.
bool GirlDriver::levelDone() const {
    return v_ && v_->stepNo == kLevelEndStep && V::reads(v_->bandageThumb, V::kUsed) && v_->nextButton->isVisible();
}

// A negative count plays to the level end. A counted run also stops early, with success, if the
// level is done first.
bool GirlDriver::playOn(int steps) {
    if (!v_) return fail("no level 4 scene to play");
    // Waits between players do not count as players.
    for (int n = 0, rounds = 0; (steps < 0 || n < steps) && rounds < kMostPlayers; ++rounds) {
        if (levelDone()) return true;
        const int step = v_->stepNo;
        // The table lists the puzzle only under 12, so steps 13 to 19 would otherwise count as
        // having no player and be waited on. The current step is passed along, letting the puzzle
        // go on in the middle of a group.
        if (step >= kDotPuzzleFirst && step <= kDotPuzzleLast) {
            if (!playDotPuzzle(step)) return false;
            ++n;
            continue;
        }
        // A step without a player, such as 20 after the last dot group, is left for the game to
        // move on.
        if (!hasPlayer(step)) {
            if (!waitFor([&] { return v_->stepNo != step; }, "step " + std::to_string(step) + " to move on"))
                return false;
            continue;
        }
        // The bandage's player ends at the celebration, which only its laying starts.
        if (step == kLevelEndStep && V::reads(v_->bandageThumb, V::kUsed)) {
            // Calling the bandage's player again would wait for a kWaiting marker on a bandage
            // that already reads kUsed, and time out. Only the button is still to come.
            if (!waitFor([&] { return v_->nextButton->isVisible(); }, "the level-end celebration")) return false;
            continue;
        }
        // A player may succeed with the step unchanged, as playCylinder does at step 1; the wait
        // further down keeps it from being called again for the same step.
        if (!playStep(step)) return false;
        ++n;
        // A player whose work was done before leaves the step as it was: let it move on.
        if (v_->stepNo == step && !levelDone() &&
            !waitFor([&] { return v_->stepNo != step || levelDone(); }, "step " + std::to_string(step) + " to move on"))
            return false;
    }
    // Without a count, the loop ends here only through the round cap, so the level must be done or
    // the run has failed.
    return steps >= 0 || levelDone() || fail("the players ran out before the level end");
}

bool GirlDriver::finishLevel() { return playOn(-1) && (levelDone() || fail("the level did not end")); }

// The step is handed to the player because several serve two steps and choose their tool, marks or
// pipes by it.
bool GirlDriver::playStep(int step) {
    if (!v_) return fail("no level 4 scene to play");
    for (const Player& p : kPlayers)
        if (p.step == step) return (this->*p.play)(step);
    return fail("no player for step " + std::to_string(step));
}

// ---- building blocks ------------------------------------------------------------------------

void GirlDriver::down(Vec2 p) {
    // The point is remembered in layer space so that up(last_) can lift the finger where it last
    // was, whatever the nodes have done since.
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

// The result is passed to down and move as a layer point, so it fits nodes whose bounding box is
// given in the layer's own coordinates.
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

// All three must hold together: a tool may already be marked as waiting while it is hidden or
// still sliding home, and its centre would then be the wrong place to press.
bool GirlDriver::waitReady(const eng::Node* n, const std::string& what) {
    return waitFor(
        [n] { return V::reads(n, V::kWaiting) && n->isVisible() && n->getNumberOfRunningActions() == 0; },
        what + " to wait at its home");
}

bool GirlDriver::pickUp(const eng::Node* hit, const eng::Node* marker, const std::string& what) {
    // The optional hook runs before the finger goes down. It gets a test for the held marker, so
    // it can tell whether its own touches picked the tool up.
    if (o_.beforePickUp) o_.beforePickUp(hit, [marker] { return V::reads(marker, V::kHeld); }, what);
    down(centre(hit));
    return V::reads(marker, V::kHeld) || fail("touching " + what + " did not pick it up");
}

// The finger lifts where it went down, even if the touch sent the node away.
void GirlDriver::tap(const eng::Node* n) {
    // The centre is taken once, before the press, because the press may move the node.
    const Vec2 p = centre(n);
    down(p);
    up(p);
}

bool GirlDriver::dropAt(Vec2 p, const eng::Node* marker, const std::string& what) {
    move(p);
    // Read while the finger is still down: the move itself must have reached the target, and
    // whatever the lift does to the marker does not count.
    const bool used = V::reads(marker, V::kUsed);
    up(p);
    return used || fail(what + " did not reach its target");
}

bool GirlDriver::rubAt(Vec2 p, const eng::Node* marker, const std::string& what) {
    // The finger swings between p and a point one unit to the right, so that each event brings a
    // real change of position. It stops as soon as the marker reads kUsed, or after maxRubEvents
    // moves.
    for (int i = 0; i < o_.maxRubEvents && !V::reads(marker, V::kUsed); ++i) move(i % 2 ? p + Vec2{1.f, 0.f} : p);
    const bool done = V::reads(marker, V::kUsed);
    up(last_);
    return done || fail(what + " did not finish rubbing");
}

Vec2 GirlDriver::tipOn(const eng::Node* target, Vec2 offset) const {
    // Subtracting the offset puts the tip, not the finger, on the target. With a scale of 1, a
    // patch centred at (200, 300) and the glue offset (-90, -30), the finger goes to (290, 330),
    // and its tip lies back at (200, 300).
    return centre(target) - Vec2{offset.x * v_->sx, offset.y * v_->sy};
}

Vec2 GirlDriver::steeringPush(Vec2 from, Vec2 to, float radius) {
    const Vec2 d = to - from;
    const double len = std::hypot(double(d.x), double(d.y));
    // Drone and target coincide: there is no direction to push in, and the division below would be
    // by zero.
    if (len == 0.0) return {0, 0};
    // The drone moves a tenth of the push per event: push ten times what is left, at most.
    const double push = std::min(double(kPushShare) * radius, len * 10.0);
    return {float(d.x / len * push), float(d.y / len * push)};
}

bool GirlDriver::steerDrone(const std::string& what) {
    const Vec2 centre0 = centre(v_->joystickButton);
    down(centre0);
    // The press alone must bring phase 1. Moves made without it would not steer, and the loop
    // below would not run at all.
    if (v_->dronePhase != 1) return fail("tapping the joystick button did not start steering (" + what + ")");
    const float radius = kSteeringRadiusFactor * v_->joystickRing->getContentSize().width;
    const Vec2 hub = v_->joystickRing->getPosition();
    // The push is worked out afresh for every event from the drone's present place, so it shrinks
    // near the target. The loop ends when the phase leaves 1 or the allowed events are used up.
    for (int i = 0; i < o_.maxSteerEvents && v_->dronePhase == 1; ++i) {
        const Vec2 push = steeringPush(centre(v_->drone), centre(v_->droneTargetBox), radius);
        // The finger is placed relative to the ring's centre, not to where it was before, so a
        // push is a position on the joystick and does not add up.
        move(hub + push);
    }
    const bool arrived = v_->dronePhase == 2;
    up(last_);
    return arrived || fail("the drone did not reach its target (" + what + ")");
}

bool GirlDriver::setSteelPipe(int i) {
    eng::Sprite* pipe = v_->steelPipes[i];
    const std::string name = "steel pipe " + std::to_string(i + 1);
    // Phase 2 is required as well as the marker, so a pipe is not picked up before the drone has
    // arrived.
    if (!waitFor([&] { return v_->dronePhase == 2 && pipe->isVisible() && V::reads(pipe, V::kWaiting); },
                 name + " waiting at the pipe home"))
        return false;
    // The press goes to the pick zone, not to the pipe; the pipe's own marker then shows whether
    // it was taken.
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
    // The path visits the five dots and returns to the first to close the loop. For g = 1 the
    // finger goes down on dot 5 and moves over 5, 6, 7, 8, 9 and, as 5 % 5 is 0, 5 again.
    for (int k = 0; k <= kDotsPerGroup; ++k) move(centre(v_->dots[f + k % kDotsPerGroup]));
    const bool closed = v_->stepNo == kGroupClosed[g];
    up(last_);
    return closed || fail(name + " did not close");
}

// Returns false every time, so a check can end in "|| fail(...)". The scene's state is added at
// once, before later frames can change it.
bool GirlDriver::fail(const std::string& why) {
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string GirlDriver::state() const {
    // fail is also called when no scene has been opened, so nothing may be read through v_ before
    // this test.
    if (!v_) return "no scene";
    std::ostringstream s;
    s << "step " << v_->stepNo << ", drone phase " << v_->dronePhase << ", dot index " << v_->dotIndex
      << ", gauge " << v_->progressGauge->getPercentage();
    return s.str();
}

// ---- players: the tools -----------------------------------------------------------------------

// Played on after clumsy play, a tool may have done its work already: its marker says so.
bool GirlDriver::doneBefore(const eng::Node* marker, int doneMarker) const { return V::reads(marker, doneMarker); }

bool GirlDriver::playInjection(int step) {
    // Asked before the wait for the step: a used injection no longer reads kWaiting, so the waits
    // below could only time out. The other tool players open with the same test.
    if (doneBefore(v_->injectionThumb, V::kUsed)) return true;
    return waitForStep(step) && waitReady(v_->injectionThumb, "injection") &&
           pickUp(v_->injectionThumb, v_->injectionThumb, "the injection") &&
           dropAt(centre(v_->injectionTarget), v_->injectionThumb, "the injection");
}

// The cylinder tap leaves the step number at 1; the mask's case moves it on.
bool GirlDriver::playCylinder(int step) {
    // For the two tools that are only tapped, the cylinder and the scanner display, kHeld is
    // already the finished state; they are not carried anywhere.
    if (doneBefore(v_->cylinderThumb, V::kHeld)) return true;
    if (!waitForStep(step) || !waitReady(v_->cylinderThumb, "cylinder")) return false;
    tap(v_->cylinderThumb);
    return V::reads(v_->cylinderThumb, V::kHeld) || fail("tapping the cylinder did nothing");
}

bool GirlDriver::playScanner(int step) {
    if (doneBefore(v_->scannerDisplay, V::kHeld)) return true;
    if (!waitForStep(step) || !waitReady(v_->scannerDisplay, "scanner display")) return false;
    tap(v_->scannerDisplay);
    return V::reads(v_->scannerDisplay, V::kHeld) || fail("tapping the scanner display did nothing");
}

bool GirlDriver::playPluckerToBowl(int step) {
    // Step 3 means glue and any other value water; the table calls this player only for 3 and 31.
    const bool glue = step == 3;
    eng::Sprite* thumb = glue ? v_->gluePluckerThumb : v_->waterPluckerThumb;
    const std::string what = glue ? "the glue plucker" : "the water plucker";
    if (doneBefore(thumb, V::kUsed)) return true;
    return waitForStep(step) && waitReady(thumb, what) && pickUp(thumb, thumb, what) &&
           dropAt(centre(v_->bowlBox), thumb, what);
}

bool GirlDriver::playRub(int step) {
    const bool glue = step == 4;
    // The rub is done with the plucker in the hand, a different node from the thumbnail that
    // playPluckerToBowl carries, so its marker is a separate one.
    eng::Sprite* plucker = glue ? v_->inHandGluePlucker : v_->inHandWaterPlucker;
    eng::Sprite* patch = glue ? v_->gluePatch : v_->waterPatch;
    const std::string what = glue ? "the glue rub" : "the water rub";
    if (doneBefore(plucker, V::kUsed)) return true;
    return waitForStep(step) && waitReady(plucker, what) && pickUp(plucker, plucker, what) &&
           rubAt(tipOn(patch, glue ? kGlueTipOffset : kWaterTipOffset), plucker, what);
}

// Each mark waits until it shows and the pen is handed back.
bool GirlDriver::playPen(int step) {
    if (!waitForStep(step)) return false;
    // Step 5 draws the marks with index 0 and 1, step 9 those with 2 and 3.
    const int first = step == 5 ? 0 : 2;
    for (int i = first; i < first + 2; ++i) {
        eng::Sprite* mark = v_->penMarks[i];
        const std::string what = "pen mark " + std::to_string(i + 1);
        if (mark->isVisible() && !V::reads(mark, V::kPenPending)) continue;  // drawn before
        // The second mark also waits for the one before it to read kWaiting. For the first mark of
        // a pair that test is skipped, which also keeps index -1 from being read when i is 0.
        if (!waitFor([&] { return mark->isVisible() && (i == first || V::reads(v_->penMarks[i - 1], V::kWaiting)); },
                     what + " to show") ||
            !waitReady(v_->penThumb, "pen") || !pickUp(v_->penThumb, v_->penThumb, "the pen") ||
            !dropAt(tipOn(mark, kPenTipOffset), v_->penThumb, what))
            return false;
    }
    return true;
}

bool GirlDriver::playStapler(int step) {
    if (!waitForStep(step)) return false;
    // Played on after clumsy play, skin part 1 may be stapled already.
    if (!V::reads(v_->stitches[0], V::kWaiting))
        return waitFor([&] { return V::reads(v_->stitches[0], kStitchDone); }, "stitches 1") &&
               waitReady(v_->staplerThumb, "stapler") && pickUp(v_->staplerThumb, v_->staplerThumb, "the stapler") &&
               dropAt(centre(v_->skinParts[1]), v_->staplerThumb, "the stapler on skin part 2");
    // Part 1 has to come first: the stapler is needed for both parts, and the second trip starts
    // only after the first stitches read kStitchDone and the stapler is waiting again.
    if (!waitReady(v_->staplerThumb, "stapler") ||
        !pickUp(v_->staplerThumb, v_->staplerThumb, "the stapler") ||
        !dropAt(centre(v_->skinParts[0]), v_->staplerThumb, "the stapler on skin part 1"))
        return false;
    return waitFor([&] { return V::reads(v_->stitches[0], kStitchDone); }, "stitches 1") &&
           waitReady(v_->staplerThumb, "stapler") && pickUp(v_->staplerThumb, v_->staplerThumb, "the stapler") &&
           dropAt(centre(v_->skinParts[1]), v_->staplerThumb, "the stapler on skin part 2");
}

// Aimed so that the cutter's box covers the cut point with the finger off it.
bool GirlDriver::playCutter(int step) {
    if (doneBefore(v_->cutterThumb, V::kUsed)) return true;
    if (!waitForStep(step) || !waitReady(v_->cutterThumb, "cutter") ||
        !pickUp(v_->cutterThumb, v_->cutterThumb, "the cutter"))
        return false;
    const eng::Size box = v_->inHandCutter->getBoundingBox().size;
    // The finger is set off by a quarter of the box each way: a box of 200 by 100 puts it 50 and
    // 25 units from the cut point. The size is already in layer units, so only the cut point goes
    // through at().
    return dropAt(v_->at(kCutPoint) + Vec2{box.width * 0.25f, box.height * 0.25f}, v_->cutterThumb, "the cutter");
}

// There is no test for work done before, because playOn deals with a laid bandage itself. Waiting
// for the button means that levelDone holds on return.
bool GirlDriver::playBandage(int step) {
    return waitForStep(step) && waitReady(v_->bandageThumb, "bandage") &&
           pickUp(v_->bandageThumb, v_->bandageThumb, "the bandage") &&
           dropAt(centre(v_->bandageTargetBox), v_->bandageThumb, "the bandage") &&
           waitFor([&] { return v_->nextButton->isVisible(); }, "the level-end celebration");
}

// ---- players: the drone, the steel pipes and the dot puzzle ------------------------------------

// The button slides in with the drone; the step number moves on when it has arrived.
bool GirlDriver::playSteering(int step) {
    // The exact match of button and ring positions shows that the slide is over. steerDrone aims
    // from the ring's position, so pressing earlier would start from the wrong place. Arrival must
    // then bring the next step, 7 after 6 or 11 after 10.
    return waitForStep(step) &&
           waitFor([&] { return v_->dronePhase == 0 && v_->joystickButton->getPosition() == v_->joystickRing->getPosition(); },
                   "the joystick") &&
           steerDrone("step " + std::to_string(step)) && waitForStep(step + 1);
}

bool GirlDriver::playSteelPipes(int step) {
    const int first = step == 7 ? 0 : 2;
    if (!waitForStep(step)) return false;
    // Pipes already set are passed over, so a run broken off between the two goes on with the
    // second.
    for (int i = first; i < first + 2; ++i)
        if (!V::reads(v_->steelPipes[i], V::kUsed) && !setSteelPipe(i)) return false;
    return true;
}

bool GirlDriver::playSteelTap(int step) {
    if (!waitForStep(step) || !waitArrived(v_->steelThumb, "steel thumbnail")) return false;
    // This tap goes through the node's world centre straight to pixels instead of through the
    // layer-point helpers, so last_ is not touched.
    h_.tapNodePixels(v_->steelThumb);
    return v_->stepNo == 26 || fail("tapping the steel thumbnail did not lead to step 26");
}

bool GirlDriver::playDotPuzzle(int step) {
    if (!waitForStep(step)) return false;
    // Groups already closed are skipped by comparing the step. Taken up at step 15, group 1 is
    // passed because 15 is not below 14, and group 2 is played on because 15 is below 16.
    for (int g = 0; g < V::kGroups; ++g)
        if (v_->stepNo < kGroupClosed[g] && !traceDotGroupOn(g)) return false;
    // The last group closes at 20; the puzzle counts as played only when the game has gone on to
    // 30, where the cutter takes over.
    return waitForStep(30);
}

// The dot index names the dot to reach next; a lift keeps what was reached.
bool GirlDriver::traceDotGroupOn(int g) {
    const int f = kDotsPerGroup * g;
    const std::string name = "dot group " + std::to_string(g + 1);
    if (!waitFor([&] { return (v_->stepNo == kGroupWaits[g] || v_->stepNo == kGroupWaits[g] + 1) &&
                              v_->dots[f]->isVisible(); },
                 name + " shown"))
        return false;
    // At the even step nothing has been reached yet, so the whole loop is drawn; at the odd one
    // only the rest is needed.
    if (v_->stepNo == kGroupWaits[g]) return traceDotGroup(g);
    // The press goes on the last dot reached, one before the index, and the clamp keeps it inside
    // the group. For g = 1 and an index of 8, the finger goes down on dot 7 and moves to 8, 9 and
    // back to 5; an index of 5 would give 4, which is raised to 5.
    const int from = std::clamp(v_->dotIndex - 1, f, f + kDotsPerGroup - 1);
    down(centre(v_->dots[from]));
    for (int k = from + 1; k <= f + kDotsPerGroup; ++k) move(centre(v_->dots[f + (k - f) % kDotsPerGroup]));
    // Read before the lift, as in traceDotGroup, so the closing move itself must have brought the
    // new step.
    const bool closed = v_->stepNo == kGroupClosed[g];
    up(last_);
    return closed || fail(name + " did not close");
}
