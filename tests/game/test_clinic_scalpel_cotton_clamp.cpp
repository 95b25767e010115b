// Level 1, steps 20 to 25: scalpel, cotton and clamp.
#include "clinic_xray_to_clamp_fixture.h"

namespace {

using eng::Vec2;

// Follows level 1 from the scalpel's cut through the cotton rub to the closing of the clamp,
// checking positions to within 0.001. The calls that touch the scene return the clock time of the
// touch, kept as t0, and runToClock then goes to absolute times after it, so checks can be added
// between others without shifting them. Sprites are reused between steps: bottleFront is the
// cotton box's lid, and bottleBack is first the box front and later the clamp's second part.
// Sounds are checked against the audio log, which is cleared just before the action of interest.
void expectAt(const eng::Node* n, Vec2 p, const char* what = "") {
    EXPECT_NEAR(n->getPositionX(), p.x, 1e-3) << what;
    EXPECT_NEAR(n->getPositionY(), p.y, 1e-3) << what;
}

class ScalpelCottonClampTest : public XrayToClampTest {
protected:
    // The last particle effect added to the layer, if the last child is one.
    eng::Particles* lastParticles() const {
        // The cast gives null when the newest child is not an effect, so callers assert on it
        // first. Call it right after the burst is due, before another node is added on top.
        return dynamic_cast<eng::Particles*>(v->getChildren().back());
    }
    std::vector<std::string> playedSince(std::size_t from) const {
        const auto all = played();
        // The clamp covers a log that was cleared after the index was taken; without it the range
        // would begin past the end. The result is then empty.
        return {all.begin() + std::min(from, all.size()), all.end()};
    }
    static bool creamPlaying() {
        // Looks at the effects still sounding, not at the log, which keeps a sound after it has
        // stopped.
        for (int id : eng::Audio::get().playingEffects())
            if (eng::Audio::get().effectFile(id) == "cream.mp3") return true;
        return false;
    }
    // Brings the level to step 23 with input open: the scalpel has made the stain, the cotton
    // box is open.
    void reachCotton() {
        openAt(19);
        ASSERT_TRUE(waitForInput(20));
        playDrop(v->toolSlot, v->firstHitBox, 21);
        // Step 21 needs no touch: the cut plays out and the level goes on to 22 by itself, so the
        // wait is for 22.
        ASSERT_TRUE(waitForInput(22));
        playTapOn(v->toolSlot, 23);
        ASSERT_TRUE(waitForInput(23));
    }
};

TEST_F(ScalpelCottonClampTest, ScalpelOnTheRingCutsTheWoundOpen) {
    openAt(19);
    ASSERT_TRUE(waitForInput(20));
    eng::Audio::get().clearCalls();
    pressNode(v->toolSlot);
    EXPECT_TRUE(v->firstHitBox->isVisible());
    EXPECT_EQ(v->firstHitBox->pictureName(), "circle.png");
    // Read before the drop, because the success hides the box and changes its picture back; the
    // lift below needs the same point.
    const Vec2 ring = centreOf(v->firstHitBox);
    const double t0 = moveTo(ring);
    EXPECT_EQ(v->stepNo, 21);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->toolSlot->pictureName(), "sculpal_use.png");
    EXPECT_FALSE(v->firstHitBox->isVisible());
    EXPECT_EQ(v->firstHitBox->pictureName(), "CloseSelected.png");
    // The ring's turning must be stopped along with its picture, or the hidden target box would go
    // on rotating.
    EXPECT_EQ(v->firstHitBox->getNumberOfRunningActions(), 0u);
    lift(ring);

    runToClock(t0 + 0.2);
    expectAt(v->toolSlot, {199, 502}, "cut start");
    EXPECT_EQ(playedCount("knife_sound_fish_3.mp3"), 1);
    EXPECT_EQ(v->patient->currentAnimation(0), "scalpal");
    // Checked a sixtieth of a second early and again on time, so the stain has to appear at 1.2 s
    // and not gradually before it.
    runToClock(t0 + 1.2 - 1.0 / 60);
    EXPECT_EQ(v->bloodStain->getOpacity(), 0);
    // Marks the end of the log, so that playedSince returns just the sounds added at 1.2 s and not
    // the knife's.
    const std::size_t before = played().size();
    runToClock(t0 + 1.2);
    EXPECT_EQ(v->bloodStain->getOpacity(), 255);
    EXPECT_EQ(v->woundSprite->getOpacity(), 255);
    EXPECT_EQ(v->toolSlot->pictureName(), "sculpal_thumb.png");
    expectAt(v->toolSlot, {286.8f, 344}, "end of the cut");
    auto* burst = lastParticles();
    ASSERT_NE(burst, nullptr);
    expectAt(burst, {147, 532}, "burst on the wound");
    const auto reward = playedSince(before);
    ASSERT_EQ(reward.size(), 2u);
    EXPECT_EQ(reward[1], "particle.mp3");  // the praise voice first
    runToClock(t0 + 1.3 + 1.0 / 60);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    runToClock(t0 + 3.7);
    expectAt(v->toolSlot, {1130, 145}, "scalpel away");
    runToClock(t0 + 3.8);
    EXPECT_EQ(v->stepNo, 22);  // the cotton box is presented
    ASSERT_TRUE(waitForInput(22));
}

TEST_F(ScalpelCottonClampTest, ScalpelLiftedEarlyGoesHomeAndTheRingKeepsTurning) {
    openAt(19);
    ASSERT_TRUE(waitForInput(20));
    pressNode(v->toolSlot);
    moveTo({400, 300});
    EXPECT_EQ(v->toolSlot->pictureName(), "sculpal_use.png");
    eng::Audio::get().clearCalls();
    lift({400, 300});
    EXPECT_EQ(v->grabFlag, 0);
    // Compares the whole log, so an extra sound on the lift fails as well as a missing one.
    EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"});
    EXPECT_EQ(v->toolSlot->pictureName(), "sculpal_thumb.png");
    expectAt(v->hintHand, {640, 207}, "hand restarts from its start");
    h.seconds(0.2);
    expectAt(v->toolSlot, {630, 145}, "home");
    EXPECT_TRUE(v->hintHand->isVisible());
    EXPECT_TRUE(v->firstHitBox->isVisible());
    // One action is the turning, which survives the lift. The next press adds a second, so 2 shows
    // that the pick-up neither restarted nor dropped the first.
    EXPECT_EQ(v->firstHitBox->getNumberOfRunningActions(), 1u);
    pressNode(v->toolSlot);
    EXPECT_EQ(v->firstHitBox->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(v->stepNo, 20);
}

TEST_F(ScalpelCottonClampTest, OnlyTheCottonOpensTheBoxAndTheGaugeComesIn) {
    openAt(21);
    ASSERT_TRUE(waitForInput(22));
    // The lid and the box front, each where the cotton is not.
    const eng::Rect cotton = v->toolSlot->getBoundingBox();
    const eng::Rect lid = v->bottleFront->getBoundingBox();
    const eng::Rect front = v->bottleBack->getBoundingBox();
    // Points one unit inside an edge of the lid and of the front. The asserts below stop the test
    // if the pictures overlap there, since a tap would then rightly open the box.
    const Vec2 onLid{lid.maxX() - 1, lid.maxY() - 1};
    const Vec2 onFront{front.midX(), front.minY() + 1};
    ASSERT_FALSE(cotton.containsPoint(onLid));
    ASSERT_FALSE(cotton.containsPoint(onFront));
    for (Vec2 p : {onLid, onFront}) {
        tapLayerPoint(p);
        EXPECT_EQ(v->stepNo, 22);
    }

    eng::Audio::get().clearCalls();
    const double t0 = tapNode(v->toolSlot);
    EXPECT_EQ(v->stepNo, 23);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"open_fuel_lid_2.mp3"});
    expectAt(v->hintHand, {700, 308}, "hand parked");
    EXPECT_FALSE(v->hintHand->isVisible());
    runToClock(t0 + 0.5);
    expectAt(v->bottleFront, {642, 326}, "lid lifted");
    runToClock(t0 + 1.3);
    expectAt(v->gaugeBack, {55, 215}, "gauge back in");
    expectAt(v->gaugeBar, {26.4f, 9}, "gauge bar in");
    runToClock(t0 + 1.5);
    expectAt(v->bottleFront, {410, 85}, "lid on the table");
    // Input opens only once the lid lies on the table; the gauge is already in by 1.3 s.
    EXPECT_EQ(v->touchLock, 0);
}

TEST_F(ScalpelCottonClampTest, CottonIsTakenFromTheBoxBackOnly) {
    reachCotton();
    // Inside the cotton's picture but outside the box-back's rectangle.
    const eng::Rect slot = v->toolSlot->getBoundingBox();
    const eng::Rect box = v->boxBack->getBoundingBox();
    const Vec2 onCottonOnly{slot.midX(), slot.maxY() - 1};
    ASSERT_TRUE(slot.containsPoint(onCottonOnly));
    ASSERT_FALSE(box.containsPoint(onCottonOnly));
    downAt(onCottonOnly);
    h.frames(1);
    // The cotton's own picture is not its grab area: a press on the part that sticks out of the
    // box back takes nothing.
    EXPECT_EQ(v->grabFlag, 0);
    upAt(onCottonOnly);
    h.frames(1);

    eng::Audio::get().clearCalls();
    pressNode(v->boxBack);
    EXPECT_EQ(v->grabFlag, 1);
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_EQ(played(), std::vector<std::string>{"tools_picked.mp3"});
}

TEST_F(ScalpelCottonClampTest, CottonRubNoiseOncePerDragGaugeKeptOnALift) {
    reachCotton();
    pressNode(v->boxBack);
    // Off the stain: the cotton follows, nothing else changes.
    moveTo({500, 700});
    expectAt(v->toolSlot, {500, 700}, "cotton in hand");
    EXPECT_FLOAT_EQ(v->gaugeValue(), 0.f);
    EXPECT_EQ(playedCount("cream.mp3"), 0);

    const Vec2 stain = centreOf(v->bloodStain);
    // Shifting x by 0 or 1 makes each move a change of position while staying on the stain. Ten
    // contacts take 1 each from the opacity, 255 to 245, and add 0.4 each to the gauge, giving 4.
    for (int i = 0; i < 10; ++i) moveTo(stain + Vec2{float(i % 2), 0});
    // Ten contacts but one start: loopSound stays 1 from the first contact until the lift, even
    // when the cotton leaves the stain.
    EXPECT_EQ(playedCount("cream.mp3"), 1);
    EXPECT_EQ(v->loopSound, 1);
    EXPECT_EQ(v->bloodStain->getOpacity(), 245);
    EXPECT_NEAR(v->gaugeValue(), 4.f, 1e-4);
    // Off the stain again: the noise runs on, the gauge waits.
    moveTo({500, 700});
    EXPECT_TRUE(creamPlaying());
    EXPECT_NEAR(v->gaugeValue(), 4.f, 1e-4);

    lift({500, 700});
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->loopSound, 0);
    EXPECT_FALSE(creamPlaying());
    EXPECT_EQ(eng::Audio::get().playingEffects().size(), 1u);  // only the lift's own sound
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);
    h.seconds(0.2);
    expectAt(v->toolSlot, {628, 253}, "back in the box");
    // The lift stops the noise but keeps the progress, so the player can finish the rub in several
    // drags.
    EXPECT_NEAR(v->gaugeValue(), 4.f, 1e-4);
    EXPECT_TRUE(v->hintHand->isVisible());

    // The next drag starts the noise again at its first contact.
    pressNode(v->boxBack);
    moveTo(stain);
    // The log was not cleared in between, so 2 is one start for each of the two drags.
    EXPECT_EQ(playedCount("cream.mp3"), 2);
}

TEST_F(ScalpelCottonClampTest, CottonRubTakesTheEventsTheFloatSumsGiveThenClearsTheBox) {
    reachCotton();
    pressNode(v->boxBack);
    const Vec2 stain = centreOf(v->bloodStain);
    const int expected = cottonRubEvents();
    // Stops one event short of the end. The offsets of 3 to either side keep the moves distinct,
    // and the last one, on the centre itself, differs from both.
    for (int i = 0; i < expected - 1; ++i) moveTo(stain + Vec2{i % 2 ? 3.f : -3.f, 0});
    EXPECT_EQ(v->stepNo, 23);
    EXPECT_LT(v->gaugeValue(), 99.5f);
    eng::Audio::get().clearCalls();
    // Taken before the last move, so that this number is the index of the first child the success
    // adds: the star burst, with the reward burst after it.
    const std::size_t children = v->getChildrenCount();
    const double t0 = moveTo(stain);
    EXPECT_EQ(v->stepNo, 24);
    EXPECT_GT(v->gaugeValue(), 99.f);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->loopSound, 0);
    // The fade alone would not get here: at 0.4 an event the gauge is below 99.5 for at most about
    // 248 events, so after one more some 6 of 255 would be left. The end of the step clears the
    // rest.
    EXPECT_EQ(v->bloodStain->getOpacity(), 0);
    EXPECT_FALSE(creamPlaying());
    EXPECT_EQ(eng::Audio::get().playingEffects().size(), 2u);  // the reward's two sounds
    ASSERT_EQ(v->getChildrenCount(), children + 2);  // star burst, then the reward burst
    auto* star = dynamic_cast<eng::Particles*>(v->getChildren()[children]);
    ASSERT_NE(star, nullptr);
    expectAt(star, {55, 415}, "star burst");
    EXPECT_FLOAT_EQ(star->getDuration(), 0.2f);
    auto* reward = lastParticles();
    ASSERT_NE(reward, nullptr);
    expectAt(reward, {147, 532}, "reward on the wound");
    const auto log = played();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1], "particle.mp3");
    lift(stain);

    runToClock(t0 + 0.5);
    expectAt(v->toolSlot, {628, 253}, "cotton back in the box");
    runToClock(t0 + 1.5);
    expectAt(v->boxBack, {1338, 182}, "box back gone");
    expectAt(v->bottleBack, {1338, 184}, "box front gone");
    expectAt(v->bottleFront, {1110, 85}, "lid gone");
    runToClock(t0 + 1.6);
    expectAt(v->toolSlot, {1330, 145}, "cotton gone");
    // The gauge stays full while it is leaving and is emptied only once it is off the screen, as
    // the check at 1.8 s shows.
    EXPECT_GT(v->gaugeValue(), 99.f);
    // The slot is still at the cotton's exit point when it takes the clamp's picture, so the
    // change happens out of sight.
    EXPECT_EQ(v->toolSlot->pictureName(), "clamp_thumb.png");  // the clamp's presenter
    runToClock(t0 + 1.8 + 1.0 / 60);
    expectAt(v->gaugeBack, {55, -285}, "gauge back away");
    expectAt(v->gaugeBar, {26.4f, -491}, "gauge bar away");
    EXPECT_FLOAT_EQ(v->gaugeValue(), 0.f);
}

TEST_F(ScalpelCottonClampTest, ClampInTwoStages) {
    openAt(24);
    ASSERT_TRUE(waitForInput(24));
    EXPECT_FALSE(v->bottleBack->isVisible());
    // The second part is loaded in advance but kept hidden until the first part is on the wound.
    EXPECT_EQ(v->bottleBack->pictureName(), "clamp_use_part_2.png");

    // Early lift first.
    pressNode(v->toolSlot);
    moveTo({450, 300});
    eng::Audio::get().clearCalls();
    lift({450, 300});
    EXPECT_EQ(played(), std::vector<std::string>{"tool_back_to_place.mp3"});
    EXPECT_EQ(v->toolSlot->pictureName(), "clamp_thumb.png");
    expectAt(v->hintHand, {712, 214}, "hand start");
    h.seconds(0.2);
    expectAt(v->toolSlot, {630, 145}, "clamp home");

    // First stage: the clamp onto the (hidden) target box.
    pressNode(v->toolSlot);
    moveTo({450, 300});
    EXPECT_EQ(v->toolSlot->pictureName(), "clamp_thumb.png");  // unchanged in hand
    eng::Audio::get().clearCalls();
    const Vec2 target = centreOf(v->firstHitBox);
    // Unlike the scalpel's ring, this target is never shown; contact is tested against it all the
    // same.
    EXPECT_FALSE(v->firstHitBox->isVisible());
    double t0 = moveTo(target);
    EXPECT_EQ(v->stepNo, 25);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch_Wood.mp3"});
    // The picture changes on contact and not in the hand, and the slot jumps to its fixed place on
    // the wound.
    EXPECT_EQ(v->toolSlot->pictureName(), "clamp_use_part_1.png");
    expectAt(v->toolSlot, {207.6f, 522.82f}, "first part on the wound");
    EXPECT_TRUE(v->bottleBack->isVisible());
    lift(target);
    runToClock(t0 + 0.2);
    // The lock is short here because the second stage needs a tap; step 25 is already set at the
    // contact.
    EXPECT_EQ(v->touchLock, 0);

    // Second stage: the second part closes the clamp.
    eng::Audio::get().clearCalls();
    // Reuses t0, so the times below count from this tap and not from the first contact.
    t0 = tapNode(v->bottleBack);
    EXPECT_EQ(v->stepNo, 26);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(played(), std::vector<std::string>{"button_touch.mp3"});
    expectAt(v->hintHand, {250, 600}, "hand on the wound");
    runToClock(t0 + 0.3 + 1.0 / 60);
    EXPECT_EQ(playedCount("knife_select_02.mp3"), 1);
    // The wound changes at about 0.3 s, while the second part is still moving; that part arrives
    // by 0.5 s.
    EXPECT_EQ(v->woundSprite->pictureName(), "clamp_injury.png");
    EXPECT_EQ(v->woundSprite->getRotation(), 3.f);
    expectAt(v->woundSprite, {183, 561}, "wound");
    runToClock(t0 + 0.5);
    expectAt(v->bottleBack, {285.6f, 554.37f}, "clamp closed");
    runToClock(t0 + 0.7 - 1.0 / 60);
    // Still locked a sixtieth of a second before 0.7 s, which pins the moment when step 26 accepts
    // input.
    EXPECT_EQ(v->touchLock, 1);
    runToClock(t0 + 0.7);
    EXPECT_EQ(v->touchLock, 0);
}

}  // namespace
