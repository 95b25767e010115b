// Level 3 played on from wherever it stands: one player per waiting value of a phase counter,
// chosen from the live counters, so that a run broken off anywhere can be taken up again.
#include <sstream>

#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/fracture_driver.h"

using eng::Vec2;

namespace {

using V = leg_fracture;

// Tip boxes beside the finger and fixed drop points, design units (as the phase players use).
constexpr Vec2 kRubberTip{10, 90};
// The tip offsets are not places to touch: the finger goes to the target's centre minus the offset
// times the scene's scale. With a scale of 1 and a target at (100, 100), this one puts the finger
// at (150, 90), and the tip 50 to its left lands on the target.
constexpr Vec2 kScrewThumbTip{-50, 10};
constexpr Vec2 kDriverTip{5, -160};
constexpr Vec2 kFragmentPoint{215, 409};
constexpr Vec2 kPlatePoint{238, 445};
constexpr Vec2 kDipPoint{623, 335};
constexpr Vec2 kWrapPoint{309, 338};
// Only the y of this point is compared, in levelDone, and for exact equality, so the constant has
// to match the button's resting place to the last digit.
constexpr Vec2 kNextButtonOnScreen{690, 958.281433f};
constexpr Vec2 kRashRemoverTip{-40, 150};
constexpr int kPresent = 11;          // below this a spot takes no more work
// playScrewDriver finds the next screw by this opacity, so a worked screw must read anything but
// 255 or it would be chosen again.
constexpr int kScrewUntouched = 255;  // a screw in its slot, not yet worked by the driver
constexpr int kWrapped = 24;          // the closing counter once the cast is on
// The cap is tested against rounds, which counts waits as well as players, so a run that only
// waits comes to an end too.
constexpr int kMostPlayers = 120;     // a level played on further than this is going round

}  // namespace

// Wrapping the leg is not the end yet: the button must also stand at its final height, so the
// answer stays false while it is still on its way. Without a scene it is false as well.
bool FractureDriver::levelDone() const {
    return v_ && v_->closing_counter == kWrapped && v_->next_button->getPositionY() == v_->at(kNextButtonOnScreen).y;
}

// A negative count plays to the level end; zero plays nothing and succeeds. Reaching the wrapped
// counter ends a counted run early, once the next button has arrived.
bool FractureDriver::playOn(int steps) {
    if (!v_) return fail("no level 3 scene to play");
    struct Row {
        // A pointer to a member, not a value: the counter is read from the scene anew in every
        // round, so the table can be built once.
        Counter counter;
        int waiting;
        std::function<bool()> play;
    };
    // Every waiting value of every phase, in the order of play.
    const Row rows[] = {
        {&V::skin_counter, 0, [this] { return playShower(0); }},
        {&V::skin_counter, 3, [this] { return playFoamSpray(); }},
        {&V::skin_counter, 6, [this] { return playTrimmer(); }},
        {&V::skin_counter, 9, [this] { return playShower(9); }},
        {&V::skin_counter, 12, [this] { return playCream(); }},
        {&V::skin_counter, 15, [this] { return playLaser(); }},
        {&V::incision_counter, 0, [this] { return playCottonDip(); }},
        {&V::incision_counter, 3, [this] { return playAntiseptic(); }},
        {&V::incision_counter, 6, [this] { return playScanner(); }},
        {&V::incision_counter, 9, [this] { return playInjection(); }},
        {&V::incision_counter, 11, [this] { return playPlunger(); }},
        {&V::incision_counter, 13, [this] { return playCutter(); }},
        {&V::incision_counter, 16, [this] { return playRetractorSet(); }},
        {&V::retractor_counter, 0, [this] { return playRingTap(0); }},
        {&V::retractor_counter, 2, [this] { return playRingTap(2); }},
        {&V::bone_counter, 0, [this] { return playMagnifier(); }},
        {&V::bone_counter, 3, [this] { return playPicker(); }},
        {&V::bone_counter, 6, [this] { return playDotRemover(); }},
        {&V::bone_counter, 9, [this] { return playRashRemover(); }},
        {&V::bone_counter, 10, [this] { return playRashRemoverOn(); }},
        {&V::bone_counter, 13, [this] { return playTweezers(); }},
        {&V::bone_counter, 16, [this] { return playRubber(); }},
        {&V::bone_counter, 19, [this] { return playPlate(); }},
        {&V::bone_counter, 22, [this] { return playStand(); }},
        {&V::bone_counter, 25, [this] { return playScrewThumb(); }},
        {&V::bone_counter, 29, [this] { return playScrewDriver(); }},
        {&V::bone_counter, 31, [this] { return playDriverTap(31); }},
        {&V::bone_counter, 33, [this] { return playDriverTap(33); }},
        {&V::closing_counter, 0, [this] { return playClosingRingTap(0); }},
        {&V::closing_counter, 2, [this] { return playClosingRingTap(2); }},
        {&V::closing_counter, 4, [this] { return playStitcher(); }},
        {&V::closing_counter, 7, [this] { return playPad(); }},
        {&V::closing_counter, 10, [this] { return playIntoBowl(10); }},
        {&V::closing_counter, 13, [this] { return playIntoBowl(13); }},
        {&V::closing_counter, 16, [this] { return playIntoBowl(16); }},
        {&V::closing_counter, 19, [this] { return playRoll(); }},
        {&V::closing_counter, 22, [this] { return playWetRoll(); }},
    };
    // All five counters are compared together, so a change in whichever phase is running ends a
    // wait.
    auto counters = [this] {
        return std::vector<int>{v_->skin_counter, v_->incision_counter, v_->retractor_counter, v_->bone_counter,
                                v_->closing_counter};
    };
    // Waits between players do not count as players.
    for (int n = 0, rounds = 0; (steps < 0 || n < steps) && rounds < kMostPlayers; ++rounds) {
        if (v_->closing_counter == kWrapped)
            return waitFor([this] { return levelDone(); }, "the next button on screen");
        // The first matching row wins, which makes the table's order part of the logic. In a new
        // scene with all five counters at 0, the skin, incision, retractor, bone and closing rows
        // for 0 all match, and the shower is played because its row stands first.
        const Row* due = nullptr;
        for (const Row& r : rows)
            if (v_->*r.counter == r.waiting) {
                due = &r;
                break;
            }
        // No counter stands at a value with a player, so there is nothing to touch. The game has
        // to move a counter by itself, and the rows are then searched again; this uses up a round
        // but not one of the steps.
        if (!due) {
            const std::vector<int> before = counters();
            if (!waitFor([&] { return counters() != before; }, "a phase counter to move on")) return false;
            continue;
        }
        // Taken before the player runs: compared with a copy made afterwards, the player's own
        // progress would go unseen and the run would wait for a second change.
        const std::vector<int> before = counters();
        if (!due->play()) return false;
        ++n;
        // A player whose work was done before leaves the counters as they were: let them move on.
        if (counters() == before && !waitFor([&] { return counters() != before; }, "a phase counter to move on"))
            return false;
    }
    // A counted run has done its part here, whereas an unlimited one leaves the loop this way only
    // through the round cap, so it must show a finished level.
    return steps >= 0 || levelDone() || fail("the players ran out before the level end");
}

bool FractureDriver::finishLevel() { return playOn(-1) && (levelDone() || fail("the level did not end")); }

// Lifted while a removal was working, the remover counts as held again 1.5 s later with no
// finger on it: a new touch carries it on to the rashes left.
bool FractureDriver::playRashRemoverOn() {
    // The finger goes down on the remover where it stands now and stays down for all the remaining
    // rashes.
    down(centre(v_->rash_remover));
    for (int i = 1; i <= V::kRashes; ++i) {
        // Rashes removed before the break are skipped. Moving to one would not bring the counter
        // to 11, and the check below would report a failure.
        if (v_->rashes[i]->getOpacity() < kPresent) continue;
        // Each removal takes the counter from 10 to 11, and the next rash can be worked only when
        // it is back at 10. If it does not come back, the loop ends and the wait for 12 decides
        // the result.
        if (!waitCounter(&V::bone_counter, 10, "the rash remover held again")) break;
        move(aimTip(v_->rashes[i], kRashRemoverTip));
        if (v_->bone_counter != 11) {
            up(lastPoint());
            return fail("rash " + std::to_string(i) + " was not removed by a new touch");
        }
    }
    // The result is kept so that the finger is lifted in either case, and only after the wait for
    // 12.
    const bool ok = waitCounter(&V::bone_counter, 12, "the rashes to be gone");
    up(lastPoint());
    return ok;
}

// ---- plate and screws -----------------------------------------------------------------------

bool FractureDriver::playTweezers() {
    // Most tool players have this shape: one counter value for the tool waiting, the next for it
    // held, the next for it delivered, here 13, 14 and 15. The chain stops at the first part that
    // fails, so nothing is dropped that was not picked up.
    return waitReady(&V::bone_counter, 13, v_->tweezers, "tweezers") &&
           pickUp(v_->tweezers, &V::bone_counter, 14, "the tweezers") &&
           dropAt(design(kFragmentPoint), &V::bone_counter, 15, "the tweezers over the fragment");
}

bool FractureDriver::playRubber() {
    V& v = *v_;
    if (!waitReady(&V::bone_counter, 16, v.rubber, "rubber") || !pickUp(v.rubber, &V::bone_counter, 17, "the rubber"))
        return false;
    // Aimed from the fragment's live centre, with the offset scaled to the layer, so that the
    // rubber's tip and not the finger lies on the fragment.
    const Vec2 onFragment = centre(v.fragment) - Vec2{kRubberTip.x * v.sx, kRubberTip.y * v.sy};
    // Rubbing goes on until the counter reads 18. The outcome is stored because the finger has to
    // be lifted whether or not that happened.
    const bool rubbed = rubAt(onFragment, [&v] { return v.bone_counter == 18; }, "the fragment's place");
    up(lastPoint());
    return rubbed;
}

bool FractureDriver::playPlate() {
    return waitReady(&V::bone_counter, 19, v_->plate, "plate") &&
           pickUp(v_->plate, &V::bone_counter, 20, "the plate") &&
           dropAt(design(kPlatePoint), &V::bone_counter, 21, "the plate over the break");
}

// The target is the plate's own centre rather than a fixed design point, so the drop follows
// wherever the plate lies.
bool FractureDriver::playStand() {
    return waitReady(&V::bone_counter, 22, v_->stand_thumb, "stand") &&
           pickUp(v_->stand_thumb, &V::bone_counter, 23, "the stand") &&
           dropAt(centre(v_->plate), &V::bone_counter, 24, "the stand on the plate");
}

bool FractureDriver::playScrewThumb() {
    V& v = *v_;
    // The screws count from 1, and the first one not yet visible marks the free slot: with screws
    // 1 and 2 showing, slot becomes 3. This lets the player serve each screw in turn without
    // remembering how many are in.
    int slot = 1;
    while (slot <= V::kScrews && v.screws[slot]->isVisible()) ++slot;
    if (slot > V::kScrews)  // the last screw's hand-over is still to come
        return waitFor([&v] { return v.bone_counter != 25; }, "the screws' hand-over to the driver");
    const std::string screw = "screw " + std::to_string(slot);
    if (!waitReady(&V::bone_counter, 25, v.screw_thumb, "screw thumbnail") ||
        !pickUp(v.screw_thumb, &V::bone_counter, 26, "the screw thumbnail"))
        return false;
    // The drop reads the slot's position from the screw that is still invisible, and shifts the
    // finger so that the thumbnail's tip falls there.
    const Vec2 over = centre(v.screws[slot]) - Vec2{kScrewThumbTip.x * v.sx, kScrewThumbTip.y * v.sy};
    return dropAt(over, &V::bone_counter, 27, screw + " into its slot");
}

bool FractureDriver::playScrewDriver() {
    V& v = *v_;
    // Looks for the first screw still at full opacity. If none is left, i ends one past kScrews,
    // and the check below must stop it before it is used as an index.
    int i = 1;
    while (i <= V::kScrews && v.screws[i]->getOpacity() != kScrewUntouched) ++i;
    if (i > V::kScrews) return fail("the driver waits with every screw worked");
    const std::string screw = "screw " + std::to_string(i);
    if (!waitReady(&V::bone_counter, 29, v.driver, "driver") || !pickUp(v.driver, &V::bone_counter, 30, "the driver"))
        return false;
    const Vec2 over = centre(v.screws[i]) - Vec2{kDriverTip.x * v.sx, kDriverTip.y * v.sy};
    return dropAt(over, &V::bone_counter, 31, "the driver on " + screw);
}

// Serves both taps: due 31 must lead to 32 and due 33 to 34. The first follows directly from
// playScrewDriver, whose drop ends at 31.
bool FractureDriver::playDriverTap(int due) {
    return waitCounter(&V::bone_counter, due, "the driver's tap") &&
           tapAt(centre(v_->driver), &V::bone_counter, due + 1, "the driver");
}

// ---- closing --------------------------------------------------------------------------------

bool FractureDriver::playClosingRingTap(int due) {
    // The ring is still settling when the first tap comes due; the phase player taps it then too.
    const bool ready = due == 0 ? waitCounter(&V::closing_counter, due, "the first ring tap")
                                : waitReady(&V::closing_counter, due, v_->retractor_ring, "retractor's ring");
    return ready &&
           tapAt(layerCentre(v_->retractor_ring), &V::closing_counter, due + 1, "the retractor's ring");
}

bool FractureDriver::playStitcher() {
    return waitReady(&V::closing_counter, 4, v_->stitcher, "stitcher") &&
           pickUp(v_->stitcher, &V::closing_counter, 5, "the stitcher") &&
           dropAt(centre(v_->stitches[1]), &V::closing_counter, 6, "the stitcher on the wound");
}

bool FractureDriver::playPad() {
    return waitReady(&V::closing_counter, 7, v_->pad_thumb, "pad") &&
           pickUp(v_->pad_thumb, &V::closing_counter, 8, "the pad") &&
           dropAt(centre(v_->stitches[1]), &V::closing_counter, 9, "the pad on the stitches");
}

bool FractureDriver::playIntoBowl(int waiting) {
    // The three tools share one player, told apart by the waiting value: 10 takes the bag, 13 the
    // water, and anything else, in the table only 16, the mixer. Pick-up and drop add 1 and 2, so
    // the bag runs through 10, 11 and 12.
    eng::Sprite* tool = waiting == 10 ? v_->bag : waiting == 13 ? v_->water : v_->mixer;
    return waitReady(&V::closing_counter, waiting, tool, "plaster tool") &&
           pickUp(tool, &V::closing_counter, waiting + 1, "the plaster tool") &&
           dropAt(centre(v_->bowl_front), &V::closing_counter, waiting + 2, "the plaster tool into the bowl");
}

bool FractureDriver::playRoll() {
    return waitReady(&V::closing_counter, 19, v_->plaster_before, "plaster roll") &&
           pickUp(v_->plaster_before, &V::closing_counter, 20, "the plaster roll") &&
           dropAt(design(kDipPoint), &V::closing_counter, 21, "the roll into the bowl");
}

// The drop ends at 24, the value of kWrapped, so playOn's next round stops looking for players and
// waits for the next button.
bool FractureDriver::playWetRoll() {
    return waitReady(&V::closing_counter, 22, v_->plaster_after, "wet roll") &&
           pickUp(v_->plaster_after, &V::closing_counter, 23, "the wet roll") &&
           dropAt(design(kWrapPoint), &V::closing_counter, 24, "the wet roll on the leg");
}
