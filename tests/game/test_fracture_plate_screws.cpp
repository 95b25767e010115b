// Level 3, bone phase second half: tweezers, rubber, plate, stand, four screws and the driver.
#include "fracture_late_fixture.h"

using eng::Vec2;

namespace {

// Plays the second half of the bone phase with simulated touches, from the tweezers to the fourth
// driven screw, and checks bone_counter, positions, pictures, sounds and the hint hand on the way.
// A waiting value such as 13, 16, 19 or 22 goes up by one at the pick-up and by one at the drop,
// and timed actions bring the next. Screws repeat the loop from 25 and the driver the loop from
// 29, until 35 ends the phase. The helpers chain these steps up to a starting point; a test then
// goes on with raw down, move and up calls to look between them.
constexpr Vec2 kRubberTip{10, 90};
// A tip is an offset from the held tool's position in design units, so the finger goes to the
// target minus the scaled offset. At scale 1, putting the screw's tip on (300, 400) takes the
// finger to (350, 390).
constexpr Vec2 kScrewTip{-50, 10};
constexpr Vec2 kDriverTip{5, -160};

// The helpers build on each other: reachDriver needs reachScrews and four placeScrew calls, and
// driveScrew needs setDriverOn. placeScrew and driveScrew return before the counter is back at its
// waiting value, so whatever comes next has to wait for 25 or 29 first.
class PlateScrewsTest : public FractureLateTest {
protected:
    // Plays up to the given waiting value with the driver's building blocks.
    void reachScrews() {
        // Takes the counter from 13 to 25 through tweezers, rubber, plate and stand. Each pick-up
        // and drop names the value it must produce, so a step that fails is reported where it
        // happens.
        openAtTweezers();
        ASSERT_TRUE(d.pickUp(v->tweezers, &leg_fracture::bone_counter, 14, "tweezers"));
        ASSERT_TRUE(d.dropAt(at({215, 409}), &leg_fracture::bone_counter, 15, "tweezers"));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 16, "rubber"));
        ASSERT_TRUE(d.pickUp(v->rubber, &leg_fracture::bone_counter, 17, "rubber"));
        // The rubber has no single drop point: it is rubbed over the fragment until the counter
        // itself reads 18. The finger is then lifted before the plate's turn.
        ASSERT_TRUE(d.rubAt(tipOn(v->fragment, kRubberTip), [this] { return v->bone_counter == 18; }, "rubber"));
        up(lastPoint());
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 19, "plate"));
        ASSERT_TRUE(d.waitArrived(v->plate, "plate"));
        ASSERT_TRUE(d.pickUp(v->plate, &leg_fracture::bone_counter, 20, "plate"));
        // The drop point only has to be close enough; the plate then snaps to (238, 415).
        ASSERT_TRUE(d.dropAt(at({238, 445}), &leg_fracture::bone_counter, 21, "plate"));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 22, "stand"));
        ASSERT_TRUE(d.waitArrived(v->stand_thumb, "stand"));
        ASSERT_TRUE(d.pickUp(v->stand_thumb, &leg_fracture::bone_counter, 23, "stand"));
        ASSERT_TRUE(d.dropAt(centreOf(v->plate), &leg_fracture::bone_counter, 24, "stand"));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 25, "screws"));
        ASSERT_TRUE(d.waitArrived(v->screw_thumb, "thumbnail"));
    }
    // Slots are numbered from 1 to 4 and can be filled in any order, because the thumbnail is
    // aimed at the slot by its tip. The helper ends at 27, and the wait for 25 at its start lets a
    // previous placement finish.
    void placeScrew(int i) {
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 25, "thumbnail"));
        ASSERT_TRUE(d.waitArrived(v->screw_thumb, "thumbnail"));
        ASSERT_TRUE(d.pickUp(v->screw_thumb, &leg_fracture::bone_counter, 26, "thumbnail"));
        ASSERT_TRUE(d.dropAt(tipOn(v->screws[i], kScrewTip), &leg_fracture::bone_counter, 27, "screw"));
    }
    // After the fourth screw the counter passes through 28 and 25 before it settles at 29, so the
    // wait is for 29 and not for the next 25.
    void reachDriver() {
        reachScrews();
        for (int i = 1; i <= 4; ++i) placeScrew(i);
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 29, "driver"));
        ASSERT_TRUE(d.waitArrived(v->driver, "driver"));
    }
    // Driver picked up and set on screw i; the first tap is due.
    void setDriverOn(int i) {
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 29, "driver"));
        ASSERT_TRUE(d.waitArrived(v->driver, "driver"));
        ASSERT_TRUE(d.pickUp(v->driver, &leg_fracture::bone_counter, 30, "driver"));
        // Aimed by the driver's tip, as its centre lies well away from the screw while it is held.
        ASSERT_TRUE(d.dropAt(tipOn(v->screws[i], kDriverTip), &leg_fracture::bone_counter, 31, "driver"));
    }
    // Goes from 29 to 34. The wait for 33 between the taps is needed because a tap at 32 is
    // ignored while the first turn is still running. The way back to 29 is left to the next call.
    void driveScrew(int i) {
        setDriverOn(i);
        ASSERT_TRUE(d.tapAt(centreOf(v->driver), &leg_fracture::bone_counter, 32, "first tap"));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 33, "second tap"));
        ASSERT_TRUE(d.tapAt(centreOf(v->driver), &leg_fracture::bone_counter, 34, "second tap"));
    }
};

// Counted from the drop, the waits reach 2.9 s with the counter still at 15 and 3.0 s with 16,
// which fixes the length of the tweezers' step to within 0.1 s.
TEST_F(PlateScrewsTest, TweezersLiftTheFragmentOnlyOverTheWoundThenTheRubberComes) {
    openAtTweezers();
    down(centreOf(v->tweezers));
    EXPECT_EQ(v->bone_counter, 14);
    EXPECT_FALSE(v->hand->isVisible());
    move(at({450, 600}));  // beside the wound: nothing
    EXPECT_EQ(v->bone_counter, 14);
    clearSounds();
    move(at({236, 447}));
    EXPECT_EQ(v->bone_counter, 15);
    // The finger is at (236, 447), but the tweezers snap to their working position as soon as the
    // wound is reached.
    EXPECT_EQ(v->tweezers->getPosition(), at({226, 284}));
    up(at({236, 447}));  // a lift at 15 does nothing
    EXPECT_EQ(v->bone_counter, 15);

    wait(0.5);
    EXPECT_FALSE(v->fragment->isVisible());
    EXPECT_EQ(v->tweezers->pictureName(), "pik2.png");
    EXPECT_EQ(playedCount("scissor-loop.mp3"), 1);
    wait(1.5);
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 1);
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
    wait(0.9);
    EXPECT_EQ(v->bone_counter, 15);
    wait(0.1);
    EXPECT_EQ(v->bone_counter, 16);
    EXPECT_EQ(v->tweezers->getPosition(), at({1200, 182}));
    EXPECT_EQ(v->rubber->getPosition(), at({697, 166}));
    EXPECT_EQ(v->gauge->getPosition(), at({689, 459}));
    EXPECT_EQ(v->gauge_back->getPosition(), at({719, 665}));
    EXPECT_TRUE(v->hand->isVisible());  // the demonstration started at 3 s
    EXPECT_EQ(v->hand_start, at({610, 115}));
}

// One contact adds 0.35 to the gauge. After 271 contacts it reads about 94.85, still below 95; the
// 272nd would make 95.2, and the step ends with the gauge set to 100.
TEST_F(PlateScrewsTest, RubberWorksOnTheHiddenFragmentAndEndsAtThe272ndContact) {
    openAtTweezers();
    ASSERT_TRUE(d.pickUp(v->tweezers, &leg_fracture::bone_counter, 14, "tweezers"));
    ASSERT_TRUE(d.dropAt(at({215, 409}), &leg_fracture::bone_counter, 15, "tweezers"));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 16, "rubber"));
    // The tweezers have hidden the fragment, yet its position still serves as the rubber's target.
    // This makes sure that the test really covers the hidden case.
    ASSERT_FALSE(v->fragment->isVisible());
    down(centreOf(v->rubber));
    ASSERT_EQ(v->bone_counter, 17);
    const Vec2 p = tipOn(v->fragment, kRubberTip);
    // Alternates between two points 1 apart so that each move changes the position. The last pass,
    // i = 270, ends at p.x + 1, so the final move to p is a change as well.
    for (int i = 0; i < 271; ++i) move(i % 2 ? p : Vec2{p.x + 1, p.y});
    EXPECT_EQ(v->bone_counter, 17);
    EXPECT_LT(v->gaugeValue(), 95.f);
    EXPECT_TRUE(v->rubber_dust->isVisible());
    clearSounds();
    move(p);
    EXPECT_EQ(v->bone_counter, 18);
    EXPECT_EQ(v->gaugeValue(), 100.f);
    EXPECT_FALSE(v->rubber_dust->isVisible());
    ASSERT_NE(v->reward_burst, nullptr);
    EXPECT_EQ(v->reward_burst->getPosition(), at({257, 286}));
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 1);
    // The rubber is home at once, with the finger still down: the end of the work takes it out of
    // the hand.
    EXPECT_EQ(v->rubber->getPosition(), at({697, 166}));
    EXPECT_EQ(v->rubber_tip->getPosition(), at({2000, 20000}));
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->rub_sound_id)), eng::PlayState::Stopped);
    up(p);

    // The two waits enclose the 2 s mark: 18 holds at 1.95 s and 19 is there at 2.05 s.
    wait(1.95);
    EXPECT_EQ(v->bone_counter, 18);
    wait(0.1);
    EXPECT_EQ(v->bone_counter, 19);
    EXPECT_EQ(v->gauge->getPosition(), at({1200, 459}));  // away for good
    EXPECT_EQ(v->gauge_back->getPosition(), at({1200, 665}));
    // The gauge is emptied after it has left, so the 100 seen at the last contact does not stay.
    EXPECT_EQ(v->gaugeValue(), 0.f);
    EXPECT_EQ(v->plate->getPosition(), at({682, 95}));
    EXPECT_EQ(v->rubber->getPosition(), at({1200, 166}));
}

// stand_thumb is the small picture that is dragged from the side and stand the one shown on the
// leg. Once placed, the first is hidden and parked far outside, and the second stays visible.
TEST_F(PlateScrewsTest, PlateThenStandSnapInPlaceAndTheThumbnailArrives) {
    reachScrews();
    EXPECT_EQ(v->plate->getPosition(), at({238, 415}));
    EXPECT_EQ(v->stand->getPosition(), at({249, 415}));
    EXPECT_TRUE(v->stand->isVisible());
    EXPECT_EQ(v->stand_thumb->getPosition(), at({2000, 2000}));
    EXPECT_FALSE(v->stand_thumb->isVisible());
    EXPECT_EQ(v->screw_thumb->getPosition(), at({700, 95}));
    EXPECT_EQ(v->hand_start, at({587, 95}));
}

// Starts with slot 3 to show that the order is free, then tries a filled slot and finally two
// empty ones at once.
TEST_F(PlateScrewsTest, AThumbnailDropFillsTheLowerHiddenSlotAndNeverAPlacedOne) {
    reachScrews();
    placeScrew(3);
    EXPECT_TRUE(v->screws[3]->isVisible());
    EXPECT_EQ(v->screws_placed, 1);
    // A drop over the placed screw does nothing; the thumbnail stays held.
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 25, "thumbnail"));
    ASSERT_TRUE(d.waitArrived(v->screw_thumb, "thumbnail"));
    down(centreOf(v->screw_thumb));
    move(tipOn(v->screws[3], kScrewTip));
    // Still 26 means that the thumbnail is in the hand, so the next move can go on to another slot
    // without a new pick-up.
    EXPECT_EQ(v->bone_counter, 26);
    EXPECT_EQ(v->screws_placed, 1);
    // A tip box over slots 1 and 2 at once fills slot 1 only.
    const Vec2 between = (centreOf(v->screws[1]) + centreOf(v->screws[2])) * 0.5f;
    // Subtracts the scaled tip offset, which puts the tip rather than the thumbnail's centre
    // midway between the two slots.
    move(between - Vec2{kScrewTip.x * v->sx, kScrewTip.y * v->sy});
    EXPECT_EQ(v->bone_counter, 27);
    EXPECT_TRUE(v->screws[1]->isVisible());
    EXPECT_FALSE(v->screws[2]->isVisible());
    EXPECT_EQ(v->screws_placed, 2);
    // A screw that is placed but not yet touched by the driver reads 255; the driver's steps count
    // down from there.
    EXPECT_EQ(v->screws[1]->getOpacity(), 255);
}

// Two timers run after the fourth drop. The counter reads 27 at the drop, 28 at 0.1 s, 25 again at
// 0.6 s when the placement's own call-back fires, and 29 only between 2.1 and 2.2 s. During the
// second 25 no screw is left to place, so a press must not start another round.
TEST_F(PlateScrewsTest, FourthScrewCountersOvertakeEachOtherAndTheParkedThumbnailIsOutOfReach) {
    reachScrews();
    for (int i = 1; i <= 3; ++i) placeScrew(i);
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 25, "thumbnail"));
    ASSERT_TRUE(d.waitArrived(v->screw_thumb, "thumbnail"));
    EXPECT_EQ(v->bone_counter, 25);  // the first three runs of screw_complete did nothing
    down(centreOf(v->screw_thumb));
    move(tipOn(v->screws[4], kScrewTip));
    up(lastPoint());
    EXPECT_EQ(v->bone_counter, 27);
    wait(0.1);
    EXPECT_EQ(v->bone_counter, 28);
    // Four screws are placed, but the value reads 5 once the completion has run.
    EXPECT_EQ(v->screws_placed, 5);
    EXPECT_FALSE(v->screw_thumb->isVisible());
    EXPECT_EQ(v->patient->currentAnimation(0), "happy");
    wait(0.5);
    EXPECT_EQ(v->bone_counter, 25);  // the placement's own call-back
    // The parked thumbnail is below the window, out of a finger's reach; its rest spot is empty.
    EXPECT_GT(v->screw_thumb->getPositionY(), at({0, 1024}).y);
    // Presses the thumbnail's old rest spot. At 25 a hit would give 26, so an unchanged counter
    // shows that nothing was taken.
    down(at({700, 95}));
    up(lastPoint());
    EXPECT_EQ(v->bone_counter, 25);
    wait(1.5);
    EXPECT_EQ(v->bone_counter, 25);
    wait(0.1);
    EXPECT_EQ(v->bone_counter, 29);
    EXPECT_EQ(v->driver->getPosition(), at({605, 90}));
}

// Follows one screw through the whole loop: 30 in the hand, 31 set on the screw, 32 first tap, 33
// ready for the second, 34 second tap, then 29 with the driver home. The screw's opacity runs
// alongside as a marker, from 255 to 254 when the driver is set and 253 after the first tap.
TEST_F(PlateScrewsTest, DriverTwoTapsTurnTheScrewPicturesAndSinkTheDriver) {
    reachDriver();
    down(centreOf(v->driver));
    ASSERT_EQ(v->bone_counter, 30);
    EXPECT_EQ(v->driver->getRotation(), -65.f);
    move(tipOn(v->screws[2], kDriverTip));
    ASSERT_EQ(v->bone_counter, 31);
    up(lastPoint());  // a lift between the taps does nothing
    EXPECT_EQ(v->bone_counter, 31);
    EXPECT_EQ(v->driver->getPosition(), at({257, 604}));
    EXPECT_EQ(v->screws[2]->getOpacity(), 254);
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_EQ(v->hand->getPosition(), at({155, 601}));

    clearSounds();
    tap(centreOf(v->driver));
    EXPECT_EQ(v->bone_counter, 32);
    EXPECT_EQ(v->screws[2]->getOpacity(), 253);
    EXPECT_EQ(playedCount("Screw_Fitting.mp3"), 1);
    EXPECT_FALSE(v->hand->isVisible());
    // Sound and counter are checked again to show that a tap during the turn neither restarts it
    // nor counts as the second one.
    tap(centreOf(v->driver));  // at 32: nothing
    EXPECT_EQ(v->bone_counter, 32);
    EXPECT_EQ(playedCount("Screw_Fitting.mp3"), 1);
    // Together the two waits enclose the picture change, from screw_ani1.png at 0.45 s to
    // screw_ani2.png at 0.55 s. The hint hand is back by then.
    wait(0.45);
    EXPECT_EQ(v->screws[2]->pictureName(), "screw_ani1.png");
    wait(0.1);
    EXPECT_EQ(v->screws[2]->pictureName(), "screw_ani2.png");
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_EQ(v->driver->getPosition(), at({257, 604}));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 33, "second tap"));

    // Saved before the second tap, as this tap moves the driver by 4 design units, scaled by sy,
    // while the first one left it in place.
    const Vec2 setAt = v->driver->getPosition();
    down(centreOf(v->driver));
    // The press alone triggers the second tap, so the counter is already at 34 while the finger
    // stays down until later.
    EXPECT_EQ(v->bone_counter, 34);
    EXPECT_EQ(v->screws_driven, 1);
    EXPECT_FALSE(v->hand->isVisible());
    wait(0.8);
    EXPECT_EQ(v->screws[2]->pictureName(), "screw_ani2.png");
    wait(0.1);
    EXPECT_EQ(v->screws[2]->pictureName(), "screw_ani3.png");
    EXPECT_EQ(v->driver->getPosition(), (Vec2{setAt.x, setAt.y - 4 * v->sy}));
    up(lastPoint());
    wait(0.6);
    // About 1.5 s after the press the driver is still busy; only the return to 29 makes it
    // available again.
    EXPECT_EQ(v->bone_counter, 34);
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 29, "the driver back"));
    EXPECT_EQ(v->driver->getPosition(), at({605, 90}));
    EXPECT_EQ(v->driver->getRotation(), 0.f);
    EXPECT_FALSE(v->hand->isVisible());  // no demonstration for the next screw
}

// Only a screw that still reads 255 accepts the driver. Screw 1 has been driven completely and
// screw 2 is tried after both of its taps, so passing over them must leave the driver in the hand.
TEST_F(PlateScrewsTest, DriverIsNeverSetOnAScrewBeingOrAlreadyDriven) {
    reachDriver();
    driveScrew(1);
    setDriverOn(2);
    // Screw 2 now reads 254; after its first tap 253. Neither takes the driver again.
    tap(centreOf(v->driver));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 33, "second tap"));
    ASSERT_TRUE(d.tapAt(centreOf(v->driver), &leg_fracture::bone_counter, 34, "second tap"));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 29, "driver"));
    ASSERT_TRUE(d.waitArrived(v->driver, "driver"));
    down(centreOf(v->driver));
    for (int i : {1, 2}) {
        move(tipOn(v->screws[i], kDriverTip));
        // At 30 the driver is still carried, so the same drag can go on to the next screw.
        EXPECT_EQ(v->bone_counter, 30) << "screw " << i;
    }
    // Screw 4 is taken before screw 3, which shows that any untouched screw will do. Screw 3 keeps
    // 255.
    move(tipOn(v->screws[4], kDriverTip));
    EXPECT_EQ(v->bone_counter, 31);
    EXPECT_EQ(v->screws[4]->getOpacity(), 254);
    EXPECT_EQ(v->screws[3]->getOpacity(), 255);
}

// After the fourth screw two actions fall due in the same frame, one setting 29 and one 35. If
// their order changed, the counter would end at 29 and the driver could be picked up again.
TEST_F(PlateScrewsTest, FourthSecondTapEndsTheBonePhaseAtTheSameFrameAsItsCallBack) {
    reachDriver();
    for (int i = 1; i <= 3; ++i) driveScrew(i);
    setDriverOn(4);
    ASSERT_TRUE(d.tapAt(centreOf(v->driver), &leg_fracture::bone_counter, 32, "first tap"));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 33, "second tap"));
    clearSounds();
    ASSERT_TRUE(d.tapAt(centreOf(v->driver), &leg_fracture::bone_counter, 34, "second tap"));
    // The call-back that sets 29 and screw_driver_complete fall due together: 35 wins.
    ASSERT_TRUE(d.waitFor([this] { return v->bone_counter != 34; }, "the end of the tap"));
    EXPECT_EQ(v->bone_counter, 35);
    // As with placing, four screws are driven and the value reads 5 after the completion.
    EXPECT_EQ(v->screws_driven, 5);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_EQ(v->hand->getPosition(), at({231, 200}));
    down(centreOf(v->driver));  // the driver cannot be taken again
    up(lastPoint());
    EXPECT_EQ(v->bone_counter, 35);

    // Counted from the change to 35: the wound shows open2.png at 1.9 s and close1.png at 2.05 s,
    // the bone view has shrunk to nothing at 3 s, and by 3.15 s closing_counter has gone from 50
    // to 0, where the closing phase begins.
    wait(1.9);
    EXPECT_EQ(v->wound->pictureName(), "open2.png");
    wait(0.15);
    EXPECT_EQ(v->wound->pictureName(), "close1.png");
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 1);
    wait(0.95);
    for (eng::Node* n : boneViewNodes()) {
        EXPECT_EQ(n->getScaleX(), 0.f);
        EXPECT_EQ(n->getPosition(), at({270, 260}));
    }
    EXPECT_EQ(playedCount("pop_up_close.mp3"), 1);
    EXPECT_TRUE(v->hand->isVisible());  // shown 3 s after, pulsing at the ring
    EXPECT_EQ(v->closing_counter, 50);
    wait(0.15);
    EXPECT_EQ(v->closing_counter, 0);
    EXPECT_EQ(v->driver->getPosition(), at({1500, 90}));
}

// A lift before the wound is reached takes 14 back to 13. The hint is still hidden at 0.25 s and
// visible at 0.35 s, when the tweezers are home again.
TEST_F(PlateScrewsTest, EarlyLiftOfTheTweezersAlwaysRearmsTheHint) {
    openAtTweezers();
    down(centreOf(v->tweezers));
    move(at({500, 700}));
    clearSounds();
    up(at({500, 700}));
    EXPECT_EQ(v->bone_counter, 13);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    EXPECT_EQ(v->hand_start, at({555, 196}));
    wait(0.25);
    EXPECT_FALSE(v->hand->isVisible());
    wait(0.1);
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_EQ(v->tweezers->getPosition(), at({656, 182}));
}

// The rubber re-arms only while the gauge is 0; its noise stops and the work stays.
TEST_F(PlateScrewsTest, EarlyLiftOfTheRubberRearmsOnlyBeforeAnyWork) {
    openAtTweezers();
    ASSERT_TRUE(d.pickUp(v->tweezers, &leg_fracture::bone_counter, 14, ""));
    ASSERT_TRUE(d.dropAt(at({215, 409}), &leg_fracture::bone_counter, 15, ""));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 16, ""));
    // The untouched pass has to come first: work done on the fragment stays in the gauge, so it
    // could not be 0 in a later pass.
    for (bool work : {false, true}) {
        SCOPED_TRACE(work ? "after work" : "untouched");
        down(centreOf(v->rubber));
        ASSERT_EQ(v->bone_counter, 17);
        // A single move onto the fragment is one contact, which accounts for the 0.35 expected at
        // the end of the pass.
        move(work ? tipOn(v->fragment, kRubberTip) : at({500, 700}));
        clearSounds();
        up(lastPoint());
        EXPECT_EQ(v->bone_counter, 16);
        EXPECT_EQ(playedCount("return_tool.mp3"), 1);
        EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->rub_sound_id)), eng::PlayState::Stopped);
        EXPECT_FALSE(v->rubber_dust->isVisible());
        wait(0.35);
        // With the gauge at 0 the hint returns; after even one contact it stays away.
        EXPECT_EQ(v->hand->isVisible(), !work);
        EXPECT_EQ(v->rubber->getPosition(), at({697, 166}));
        EXPECT_EQ(v->gaugeValue(), work ? 0.35f : 0.f);
    }
}

// Replays the steps up to 19, then lifts the plate where it covers no target. The counter goes
// back from 20 to 19, and the 0.35 s wait leaves time for the flight home.
TEST_F(PlateScrewsTest, EarlyLiftOfThePlateFliesItHomeAndRearmsTheHint) {
    openAtTweezers();
    ASSERT_TRUE(d.pickUp(v->tweezers, &leg_fracture::bone_counter, 14, ""));
    ASSERT_TRUE(d.dropAt(at({215, 409}), &leg_fracture::bone_counter, 15, ""));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 16, ""));
    ASSERT_TRUE(d.pickUp(v->rubber, &leg_fracture::bone_counter, 17, ""));
    ASSERT_TRUE(d.rubAt(tipOn(v->fragment, kRubberTip), [this] { return v->bone_counter == 18; }, ""));
    up(lastPoint());
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 19, ""));
    ASSERT_TRUE(d.waitArrived(v->plate, ""));
    down(centreOf(v->plate));
    move(at({500, 700}));  // its box covers neither point
    EXPECT_EQ(v->bone_counter, 20);
    clearSounds();
    up(at({500, 700}));
    EXPECT_EQ(v->bone_counter, 19);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    EXPECT_EQ(v->hand_start, at({585, 90}));
    wait(0.35);
    EXPECT_EQ(v->plate->getPosition(), at({682, 95}));
    EXPECT_TRUE(v->hand->isVisible());
}

// Unlike the other tools, the stand does not fly back. The checks directly after the lift, with no
// wait between, show the pictures swapped, the counter at 22 and the stand at the thumbnail's rest
// spot.
TEST_F(PlateScrewsTest, EarlyLiftOfTheStandPutsItBackAtOnce) {
    openAtTweezers();
    ASSERT_TRUE(d.pickUp(v->tweezers, &leg_fracture::bone_counter, 14, ""));
    ASSERT_TRUE(d.dropAt(at({215, 409}), &leg_fracture::bone_counter, 15, ""));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 16, ""));
    ASSERT_TRUE(d.pickUp(v->rubber, &leg_fracture::bone_counter, 17, ""));
    ASSERT_TRUE(d.rubAt(tipOn(v->fragment, kRubberTip), [this] { return v->bone_counter == 18; }, ""));
    up(lastPoint());
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 19, ""));
    ASSERT_TRUE(d.waitArrived(v->plate, ""));
    ASSERT_TRUE(d.pickUp(v->plate, &leg_fracture::bone_counter, 20, ""));
    ASSERT_TRUE(d.dropAt(at({238, 445}), &leg_fracture::bone_counter, 21, ""));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 22, ""));
    ASSERT_TRUE(d.waitArrived(v->stand_thumb, ""));

    down(centreOf(v->stand_thumb));
    ASSERT_EQ(v->bone_counter, 23);
    // The press already swaps the pictures: the thumbnail disappears and the full stand is carried
    // in its place.
    EXPECT_FALSE(v->stand_thumb->isVisible());
    EXPECT_TRUE(v->stand->isVisible());
    move(at({500, 700}));
    clearSounds();
    up(at({500, 700}));
    EXPECT_EQ(v->bone_counter, 22);
    EXPECT_EQ(playedCount("woosh-03.mp3"), 1);
    EXPECT_FALSE(v->stand->isVisible());
    EXPECT_TRUE(v->stand_thumb->isVisible());
    EXPECT_EQ(v->stand->getPosition(), at({682, 95}));
    wait(0.1);
    EXPECT_TRUE(v->hand->isVisible());
}

// Plays each early lift twice, before and after the tool has first been used. The hint comes back
// after the first lift and stays hidden after the second, for the thumbnail as well as for the
// driver.
TEST_F(PlateScrewsTest, ThumbnailLiftRearmsOnlyBeforeTheFirstScrewAndDriverLiftOnlyBeforeItIsSet) {
    reachScrews();
    down(centreOf(v->screw_thumb));
    move(at({500, 700}));
    up(at({500, 700}));
    EXPECT_EQ(v->bone_counter, 25);
    wait(0.35);
    EXPECT_TRUE(v->hand->isVisible());
    placeScrew(1);
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 25, ""));
    ASSERT_TRUE(d.waitArrived(v->screw_thumb, ""));
    down(centreOf(v->screw_thumb));
    move(at({500, 700}));
    up(at({500, 700}));
    wait(0.35);
    EXPECT_FALSE(v->hand->isVisible());
    for (int i = 2; i <= 4; ++i) placeScrew(i);
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 29, ""));
    ASSERT_TRUE(d.waitArrived(v->driver, ""));
    // Lets the demonstration get under way, so that the pick-up interrupts a moving hand and the
    // lift has to start it again.
    wait(0.5);  // the demonstration of the driver is running

    down(centreOf(v->driver));
    move(at({500, 700}));
    up(at({500, 700}));
    EXPECT_EQ(v->bone_counter, 29);
    // Picking up turned the driver to -65 degrees. A negative angle right after the lift shows
    // that it turns back gradually and does not jump to 0.
    EXPECT_LT(v->driver->getRotation(), 0.f);  // turns back over 0.3 s
    wait(0.35);
    EXPECT_EQ(v->driver->getRotation(), 0.f);
    EXPECT_EQ(v->driver->getPosition(), at({605, 90}));
    EXPECT_TRUE(v->hand->isVisible());

    // One completed screw is enough to end the driver's hints, so the same early lift now brings
    // the driver home without the hand.
    driveScrew(1);
    ASSERT_TRUE(d.waitCounter(&leg_fracture::bone_counter, 29, ""));
    ASSERT_TRUE(d.waitArrived(v->driver, ""));
    down(centreOf(v->driver));
    move(at({500, 700}));
    up(at({500, 700}));
    wait(0.35);
    EXPECT_FALSE(v->hand->isVisible());
}

}  // namespace
