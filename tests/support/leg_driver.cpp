/*
 * Plays the leg clinic level stage by stage with touches aimed at the live node tree. A stage
 * player waits until the view's state numbers, touch lock and running actions show that input is
 * open, then touches a tool, moves or rubs it onto its target and checks that the state number
 * advanced. The steps are chained with && and ||, so the first one that misses ends the stage, and
 * fail() records why together with the scene's state. open() has to run first, because the players
 * read their nodes and states through the view it stores.
 */
#include "support/leg_driver.h"

#include <cmath>
#include <sstream>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

// Rules of the game the driver aims by (the rest it reads from the live tree): where each tip
// box rides beside the finger, in design units.
constexpr Vec2 kSprayTip{30, 90};
constexpr Vec2 kOintmentTip{80, 80};
// Used twice per piece: to bring the carried-glass place onto the piece, then onto the dustbin.
constexpr Vec2 kGlassBesideHand{45, 10};
constexpr Vec2 kDettolTip{75, 0};
// The negative x puts the tip left of the finger, so the finger aims right of and below the ring:
// at scale 1, a ring at (200, 300) gives a finger at (320, 190).
constexpr Vec2 kInjectionTip{-120, 110};
// playStapler expects the cut to be closed after exactly this many taps.
constexpr int kStapleTaps = 6;
constexpr int kStrips = 4;

}  // namespace

// clang-format off
const LegDriver::Player LegDriver::kPlayers[] = {
    {Stage::CottonStand, "cotton stand", &LegDriver::playCottonStand},
    {Stage::Spray,       "spray",        &LegDriver::playSpray},
    {Stage::Ointment,    "ointment",     &LegDriver::playOintment},
    {Stage::Glass,       "glass",        &LegDriver::playGlass},
    {Stage::Dettol,      "dettol",       &LegDriver::playDettol},
    {Stage::Injection,   "injection",    &LegDriver::playInjection},
    {Stage::Stapler,     "stapler",      &LegDriver::playStapler},
    {Stage::Cream,       "cream",        &LegDriver::playCream},
    {Stage::Net,         "jelly net",    &LegDriver::playNet},
    {Stage::Bandages,    "bandages",     &LegDriver::playBandages},
    {Stage::Plaster,     "plaster",      &LegDriver::playPlaster},
    {Stage::Magnifier,   "magnifier",    &LegDriver::playMagnifier},
};
// clang-format on

LegDriver::LegDriver(GameHarness& h) : LegDriver(h, Options{}) {}
LegDriver::LegDriver(GameHarness& h, Options o) : h_(h), o_(o) {}

// The view is fetched only after runScreen has made the scene the running one; the pointer kept in
// v_ is what playStage checks before it plays anything.
Leg_View* LegDriver::open() {
    h_.runScreen(&Leg_View::createScene);
    v_ = h_.layer<Leg_View>();
    return v_;
}

// Searches the same table playStage dispatches from; a stage without a row there gives "?".
const char* LegDriver::nameOf(Stage s) {
    for (const Player& p : kPlayers)
        if (p.stage == s) return p.name;
    return "?";
}

// Walks the numeric values of Stage, both ends included, so the enum's order is the order of play.
// It stops at the first stage that fails, leaving that stage's failure text in place; with first
// after last nothing is played and the answer is true.
bool LegDriver::playStages(Stage first, Stage last) {
    for (int s = static_cast<int>(first); s <= static_cast<int>(last); ++s)
        if (!playStage(static_cast<Stage>(s))) return false;
    return true;
}

bool LegDriver::playStage(Stage s) {
    if (!v_) return fail("no level 2 scene to play");
    for (const Player& p : kPlayers)
        if (p.stage == s) return (this->*p.play)();
    return fail(std::string("no player for stage ") + nameOf(s));
}

// ---- building blocks ------------------------------------------------------------------------

void LegDriver::down(Vec2 p) {
    // Remembered so that a player can lift with up(lastPoint()) exactly where the finger is,
    // without causing a further move.
    last_ = p;
    h_.touchDown(h_.layerPointToPixels(v_, p));
    // One frame runs per touch event, so a state check made right after the call sees the game's
    // answer to it.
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

// The bounding box is in the parent's space, so a node under another parent is converted through
// world space into the layer's space, where down, move and up expect their points.
Vec2 LegDriver::centre(const eng::Node* n) const {
    const eng::Node* parent = n->getParent();
    const Vec2 c = n->getBoundingBox().center();
    if (!parent || parent == v_) return c;
    return v_->convertToNodeSpace(parent->convertToWorldSpace(c));
}

// Inverse of where the tip rides: the offset is in design units and is scaled by the view's sx and
// sy before it is subtracted. For the spray tip (30, 90) and a target at (400, 300), scale 1 gives
// a finger at (370, 210) and scale 2 gives (340, 120).
Vec2 LegDriver::fingerForTip(Vec2 target, Vec2 tipOffset) const {
    return {target.x - tipOffset.x * v_->sx, target.y - tipOffset.y * v_->sy};
}

// Returns false so that callers can write "return fail(...)" or "check || fail(...)". A later call
// overwrites the text, which is why the players test their ok flag before they check the final
// state.
bool LegDriver::fail(const std::string& why) {
    failure_ = why + " (" + state() + ")";
    return false;
}

std::string LegDriver::state() const {
    if (!v_) return "no scene";
    // In the close-up the main view's tool states say little about where play stands, so the
    // close-up's own state and the pin are reported instead.
    if (v_->inCloseUpView()) {
        std::ostringstream c;
        c << closeUpState() << ", pin at " << v_->pin->getPositionX() << "," << v_->pin->getPositionY()
          << " opacity " << int(v_->pin->getOpacity());
        return c.str();
    }
    std::ostringstream s;
    s << "touch lock " << v_->touchLock << ", cotton " << v_->cottonState << ", spray "
      << v_->sprayState << ", ointment " << v_->ointmentState << ", hand " << v_->handState
      << ", dettol " << v_->dettolState << ", injection " << v_->injectionState << ", stapler "
      << v_->staplerState << ", cream " << v_->creamState << ", net " << v_->netState
      << ", bandage " << v_->bandageState << ", plaster " << v_->plasterState << ", close-up scale "
      << v_->closeUp->getScale();
    return s.str();
}

// The limit applies to this one wait, not to the whole stage. The scene's state is added to the
// message after the time has run out, so it shows where things got stuck.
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

// Compares the node's position, not its box centre, in layer space. The 0.01 tolerance absorbs
// rounding from the conversion: 100.005 matches 100, 100.02 does not.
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

// The hook runs first and the centre is read after it, so a tool that the hook grabbed and let go
// elsewhere is still touched where it now lies. The finger stays down on return.
bool LegDriver::pickUp(const eng::Node* n, const std::function<bool()>& held, const std::string& what) {
    if (o_.beforePickUp) o_.beforePickUp(n, held, what);
    down(centre(n));
    if (!held()) return fail("could not pick up " + what);
    return true;
}

bool LegDriver::tap(const eng::Node* n, const std::function<bool()>& done, const std::string& what) {
    // Read once, so that the lift lands on the touched point even if the node starts moving in the
    // frame after the touch.
    const Vec2 p = centre(n);
    down(p);
    up(p);
    if (!done()) return fail("the tap on " + what + " did nothing");
    return true;
}

bool LegDriver::dropAt(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    move(p);
    // Sampled while the finger is still down, because the lift may itself change the state; the
    // finger is lifted whether or not the drop hit.
    const bool ok = done();
    up(p);
    if (!ok) return fail("the drop of " + what + " missed");
    return true;
}

bool LegDriver::rubAt(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    for (int i = 0; i < o_.maxRubEvents; ++i) {
        // The one-unit sidestep makes successive moves differ: p, p + (1, 0), p and so on. This
        // rub tests after each move and lifts by itself, unlike rubOn.
        move({p.x + float(i % 2), p.y});
        if (done()) {
            up(last_);
            return true;
        }
    }
    up(last_);
    return fail("the rub of " + what + " did not finish");
}

// Leaves the finger down, so the caller can go on with the same touch or lift with
// up(lastPoint()).
bool LegDriver::moveTo(Vec2 p, const std::function<bool()>& then, const std::string& what) {
    move(p);
    return then() || fail("moving the " + what + " onto its target did nothing");
}

// Rubs without lifting, so one touch can pass over several injuries in turn. done() is tested
// before each move, which means that an injury already gone costs no event, and once more after
// the last permitted move. rubEvents_ ends up holding the number of moves this rub sent.
bool LegDriver::rubOn(Vec2 p, const std::function<bool()>& done, const std::string& what) {
    rubEvents_ = 0;
    for (; rubEvents_ < o_.maxRubEvents; ++rubEvents_) {
        if (done()) return true;
        move(rubEvents_ % 2 == 0 ? p : Vec2{p.x + 1.f, p.y});
    }
    return done() || fail("rubbing " + what + " did not finish");
}

// pickUp reads the thumbnail's centre once, so the tray must have stopped sliding before it is
// called; a closed touch lock could also leave the touch without effect.
bool LegDriver::waitThumb(const eng::Node* thumb, const std::string& what) {
    return waitFor(
        [&] {
            return thumb->isVisible() && v_->toolTray->isVisible() &&
                   v_->toolTray->getNumberOfRunningActions() == 0 && v_->touchLock == 0;
        },
        "the " + what + " thumbnail on the tray at rest, input open");
}

// ---- players: main view ------------------------------------------------------------------------

// Lid off, three pieces in, lid on, machine on and off, the ball onto the tray, then the rub.
bool LegDriver::playCottonStand() {
    Leg_View* v = v_;
    if (!waitFor([v] { return v->standHint->isVisible() && v->standLayer->getNumberOfRunningActions() == 0; },
                 "the cotton stand in place") ||
        !tap(v->standLid, [v] { return v->lidFlag == 1; }, "stand lid"))
        return false;
    // cottonState runs 1 (piece waiting), 2 (held), then 3 or 4 once it is dropped in. Another
    // piece needs the state back at 1, while the lid step after the loop waits for 4, so both
    // values count as a good drop.
    for (int n = 1; n <= 3; ++n) {
        const std::string name = "cotton piece " + std::to_string(n);
        if (!waitFor([v] { return v->cottonState == 1 && v->touchLock == 0; }, name) ||
            !waitThumb(v->cottonThumb, "cotton") ||
            !pickUp(v->cottonThumb, [v] { return v->cottonState == 2; }, name) ||
            !moveTo(centre(v->standBox), [v] { return v->cottonState == 3 || v->cottonState == 4; }, name))
            return false;
        up(lastPoint());
    }
    if (!waitFor([v] { return v->cottonState == 4 && v->touchLock == 0; }, "the lid to go back") ||
        !waitArrived(v->standLid, "stand lid") ||
        !pickUp(v->standLid, [v] { return v->cottonState == 5; }, "stand lid") ||
        !moveTo(centre(v->standBox), [v] { return v->cottonState == 6; }, "stand lid"))
        return false;
    up(lastPoint());
    // The same button is tapped twice: the first tap starts the machine (7), and the second (8)
    // has to wait until the ball is fully opaque and the hint is back. State 9 then brings the
    // ball out.
    if (!waitFor([v] { return v->touchLock == 0 && v->standHint->isVisible(); }, "the stand button") ||
        !tap(v->standButton, [v] { return v->cottonState == 7; }, "stand button") ||
        !waitFor([v] { return v->cottonBall->getOpacity() == 255 && v->standHint->isVisible(); },
                 "the ball to fill in") ||
        !tap(v->standButton, [v] { return v->cottonState == 8; }, "stand button") ||
        !waitFor([v] { return v->cottonState == 9 && v->touchLock == 0 && v->cottonInHand->isVisible(); },
                 "the ball out of the machine") ||
        !pickUp(v->cottonInHand, [v] { return v->cottonState == 10; }, "cotton ball") ||
        !moveTo(centre(v->toolTray), [v] { return v->cottonState == 11; }, "cotton ball"))
        return false;
    up(lastPoint());
    if (!waitFor([v] { return v->cottonState == 12 && v->touchLock == 0 &&
                              v->injuryLayer->getNumberOfRunningActions() == 0; },
                 "the cotton ball ready to rub") ||
        !pickUp(v->cottonInHand, [v] { return v->cottonState == 13; }, "cotton ball"))
        return false;
    // Both injuries are rubbed in one touch. The lift comes after the loop even when a rub got
    // stuck, and state 14 is checked only after the lift's frame has run.
    bool ok = true;
    for (int k = 1; k <= 2 && ok; ++k)
        ok = rubOn(centre(v->cottonInjury[k]),
                   [v, k] { return v->cottonInjury[k]->getOpacity() == 0; },
                   "cotton injury " + std::to_string(k));
    up(lastPoint());
    return ok && (v->cottonState == 14 || fail("the cotton rub did not end"));
}

bool LegDriver::playSpray() {
    Leg_View* v = v_;
    if (!waitThumb(v->sprayThumb, "spray") ||
        !pickUp(v->sprayThumb, [v] { return v->sprayState == 1; }, "spray"))
        return false;
    bool ok = true;
    for (int k = 1; k <= 3 && ok; ++k)
        ok = rubOn(fingerForTip(centre(v->sprayInjury[k]), kSprayTip),
                   [v, k] { return v->sprayInjury[k]->getOpacity() == 0; },
                   "spray injury " + std::to_string(k));
    up(lastPoint());
    // When a rub failed, ok is false and fail() is not called again, so the message naming the
    // stuck injury survives.
    return ok && (v->sprayState == 2 || fail("the spray did not end"));
}

bool LegDriver::playOintment() {
    Leg_View* v = v_;
    if (!waitThumb(v->ointmentThumb, "ointment") ||
        !pickUp(v->ointmentThumb, [v] { return v->ointmentState == 1; }, "ointment"))
        return false;
    bool ok = true;
    // The finger point is worked out afresh for each injury, so that the tip box rather than the
    // finger covers it.
    for (int k = 1; k <= 3 && ok; ++k)
        ok = rubOn(fingerForTip(centre(v->ointmentInjury[k]), kOintmentTip),
                   [v, k] { return v->ointmentInjury[k]->getOpacity() == 0; },
                   "ointment injury " + std::to_string(k));
    up(lastPoint());
    return ok && (v->ointmentState == 2 || fail("the ointment did not end"));
}

// Each piece onto the carried glass's place, then into the dustbin, all in one touch (a move
// after a lift would belong to no touch).
bool LegDriver::playGlass() {
    Leg_View* v = v_;
    if (!waitThumb(v->handThumb, "hand") ||
        !pickUp(v->handThumb, [v] { return v->handState == 1; }, "hand"))
        return false;
    // handState cycles 1 (empty), 2 (carrying), 3 (dropped) and must return to 1 before the next
    // piece. The dustbin's centre is read only after waitArrived, since a bin still sliding would
    // give a stale target.
    for (int k = 1; k <= 4; ++k) {
        const std::string name = "glass piece " + std::to_string(k);
        if (!waitFor([v] { return v->handState == 1; }, "an empty hand for " + name) ||
            !moveTo(fingerForTip(centre(v->glassPiece[k]), kGlassBesideHand),
                    [v] { return v->handState == 2; }, name) ||
            !waitArrived(v->dustbin, "dustbin") ||
            !moveTo(fingerForTip(centre(v->dustbin), kGlassBesideHand),
                    [v] { return v->handState == 3; }, name + " into the dustbin"))
            return false;
    }
    up(lastPoint());
    // The next tool's thumbnail showing up is taken as the sign that the last piece has been dealt
    // with.
    return waitFor([v] { return v->dettolThumb->isVisible(); }, "the glass step to end");
}

// Three taps (thumbnail, cap, dry stick) lead dettolState through 1, 2 and 3, and the wet stick is
// ready at 4. The waits in between matter because a tap is sent only once and is not retried.
bool LegDriver::playDettol() {
    Leg_View* v = v_;
    if (!waitThumb(v->dettolThumb, "dettol") ||
        !tap(v->dettolThumb, [v] { return v->dettolState == 1; }, "dettol thumbnail") ||
        !waitFor([v] { return v->dettolHint->isVisible() && v->touchLock == 0; }, "the dettol hint") ||
        !tap(v->dettolCap, [v] { return v->dettolState == 2; }, "dettol cap") ||
        !waitFor([v] { return v->dettolHint->isVisible() && v->touchLock == 0 &&
                              v->dettolCap->getNumberOfRunningActions() == 0; },
                 "the sticks") ||
        !tap(v->dettolStick1, [v] { return v->dettolState == 3; }, "dettol stick") ||
        !waitFor([v] { return v->dettolState == 4 && v->touchLock == 0; }, "the wet stick") ||
        !pickUp(v->dettolStick2, [v] { return v->dettolState == 5; }, "wet stick"))
        return false;
    // The end is read from the state number here, not from the injury's opacity as in the cotton,
    // spray and ointment rubs.
    const bool ok = rubOn(fingerForTip(centre(v->dettolInjury), kDettolTip),
                          [v] { return v->dettolState == 6; }, "the dettol injury");
    up(lastPoint());
    return ok;
}

bool LegDriver::playInjection() {
    Leg_View* v = v_;
    if (!waitThumb(v->injectionThumb, "injection") ||
        !pickUp(v->injectionThumb, [v] { return v->injectionState == 1; }, "injection") ||
        !moveTo(fingerForTip(centre(v->injectionRing), kInjectionTip),
                [v] { return v->injectionState == 2; }, "syringe"))
        return false;
    up(lastPoint());
    return true;
}

bool LegDriver::playStapler() {
    Leg_View* v = v_;
    if (!waitThumb(v->staplerThumb, "stapler") ||
        !pickUp(v->staplerThumb, [v] { return v->staplerState == 1; }, "stapler") ||
        !moveTo(centre(v->staplerBox), [v] { return v->staplerState == 2; }, "stapler"))
        return false;
    up(lastPoint());
    for (int n = 1; n <= kStapleTaps; ++n) {
        // The counter has to stand at 1 before the first tap, so tap 1 must give 2 and tap 6 must
        // give 7. The test is for equality, so a tap that counts twice fails just like one that
        // does not count.
        const int counter = n + 1;
        if (!waitFor([v] { return v->touchLock == 0 && v->staplerHint->isVisible() &&
                                  v->staplerInHand->getNumberOfRunningActions() == 0; },
                     "the stapler ready for tap " + std::to_string(n)) ||
            !tap(v->staplerInHand, [v, counter] { return v->staplesCounter == counter; },
                 "stapler, tap " + std::to_string(n)))
            return false;
    }
    return v->staplerState == 3 || fail("six taps did not close the cut");
}

bool LegDriver::playCream() {
    Leg_View* v = v_;
    if (!waitThumb(v->creamThumb, "cream") ||
        !pickUp(v->creamThumb, [v] { return v->creamState == 1; }, "cream") ||
        !moveTo(v->creamBlob->getPosition(), [v] { return v->creamState == 2; }, "cream"))
        return false;
    up(lastPoint());
    if (!waitFor([v] { return v->creamState == 3 && v->touchLock == 0 && v->creamHand->isVisible(); },
                 "the cream hand") ||
        !pickUp(v->creamHand, [v] { return v->creamState == 4; }, "cream hand"))
        return false;
    // The hand's centre is read once before the rub starts, so the target stays put even if the
    // hand follows the finger.
    const bool ok = rubOn(centre(v->creamHand), [v] { return v->creamState == 5; }, "the cream");
    up(lastPoint());
    return ok;
}

// Aims at the same box as the stapler, so the net goes over the place where the cut was closed.
bool LegDriver::playNet() {
    Leg_View* v = v_;
    if (!waitThumb(v->netThumb, "jelly net") ||
        !pickUp(v->netThumb, [v] { return v->netState == 1; }, "jelly net") ||
        !moveTo(centre(v->staplerBox), [v] { return v->netState == 2; }, "jelly net"))
        return false;
    up(lastPoint());
    return true;
}

// Bandage k from thumbnail k onto laid bandage k, in the order the marker asks.
bool LegDriver::playBandages() {
    Leg_View* v = v_;
    for (int k = 1; k <= 3; ++k) {
        const std::string name = "bandage " + std::to_string(k);
        // State 0 means the previous bandage is finished with. The pick-up also checks the index,
        // so touching a neighbouring thumbnail counts as a failure rather than as a bandage held.
        if (!waitFor([v] { return v->bandageState == 0; }, "a free bandage slot") ||
            !waitThumb(v->bandageThumb[k], name) ||
            !pickUp(v->bandageThumb[k], [v, k] { return v->bandageState == 1 && v->bandageThumbIndex == k; },
                    name) ||
            !moveTo(centre(v->laidBandage[k]), [v] { return v->bandageState == 2; }, name))
            return false;
        up(lastPoint());
    }
    return true;
}

bool LegDriver::playPlaster() {
    Leg_View* v = v_;
    if (!waitThumb(v->plasterThumb, "plaster") ||
        !pickUp(v->plasterThumb, [v] { return v->plasterState == 1; }, "plaster") ||
        !moveTo(centre(v->plasterHint), [v] { return v->plasterState == 2; }, "plaster"))
        return false;
    up(lastPoint());
    for (int n = 1; n <= kStrips; ++n) {
        // plasterState stays at 2 while strips are laid, so progress is read from the counter. It
        // starts one lower than the stapler's: strip 1 must give 1 and strip 4 must give 4.
        if (!waitFor([v] { return v->plasterState == 2 && v->touchLock == 0 &&
                                  v->plasterInHand->getNumberOfRunningActions() == 0; },
                     "the plaster ready for strip " + std::to_string(n)) ||
            !tap(v->plasterInHand, [v, n] { return v->plasterStripsCounter == n; },
                 "plaster, strip " + std::to_string(n)))
            return false;
    }
    return true;
}

// The tap counts as taken when it closes the touch lock. The stage is over only when the lock has
// opened again with the close-up view showing, so that what follows can touch at once.
bool LegDriver::playMagnifier() {
    Leg_View* v = v_;
    if (!waitFor([v] { return v->magnifierHint->isVisible() && v->touchLock == 0; }, "the magnifier") ||
        !tap(v->magnifierBox, [v] { return v->touchLock == 1; }, "magnifier"))
        return false;
    return waitFor([v] { return v->inCloseUpView() && v->touchLock == 0; }, "the close-up view");
}
