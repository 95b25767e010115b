// Level 3, closing phase second half: the plaster mixed in the bowl and wrapped around the leg,
// then the level end; and a headless run of the last phases to the loading screen.
#include "fracture_late_fixture.h"
#include "screens/Loading_AD.h"

using eng::Vec2;

namespace {

// Plays the plaster half of the closing phase with simulated touches and checks what each touch
// changes in the view. closing_counter is the thread through it: a waiting value goes up by one at
// the pick-up and by one at the drop, and timed actions then bring the next waiting value, from 10
// for the bag through 13, 16, 19 and 22 to the final 24. intoBowl plays one such step and
// reachRoll chains three of them, so calls must follow the counter's order. Every test gets a
// fresh fixture and shares no progress with the others.
class PlasterTest : public FractureLateTest {
protected:
    // Drags the tool waiting at `waiting` into the bowl (onto the point for the rolls).
    void intoBowl(int waiting, eng::Sprite* tool, Vec2 target) {
        // The counter says which step is due, the arrival says that the tool has stopped at its
        // rest spot. Both are awaited so that the press lands on a tool that is ready and no
        // longer moving.
        ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, waiting, "waiting"));
        ASSERT_TRUE(d.waitArrived(tool, "tool"));
        ASSERT_TRUE(d.pickUp(tool, &leg_fracture::closing_counter, waiting + 1, "tool"));
        // For the bag, waiting is 10: it becomes 11 in the hand and 12 over the bowl. The helper
        // stops there; the pour's own timing leads on to 13, which the next call waits for.
        ASSERT_TRUE(d.dropAt(target, &leg_fracture::closing_counter, waiting + 2, "tool"));
    }
    // Leaves the level at 19 with the dry roll at rest. The helpers return void because gtest's
    // ASSERT macros leave the function they stand in with a plain return.
    void reachRoll() {
        openAtBag();
        intoBowl(10, v->bag, centreOf(v->bowl_front));
        intoBowl(13, v->water, centreOf(v->bowl_front));
        intoBowl(16, v->mixer, centreOf(v->bowl_front));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 19, "roll"));
        ASSERT_TRUE(d.waitArrived(v->plaster_before, "roll"));
    }
};

// Lifts both tools early to compare them in the hand: with the front at 5, the carried bag stays
// at 0, behind it, while the carried jug goes to 5 + 1 = 6.
TEST_F(PlasterTest, CarriedBagStaysBehindTheBowlFrontOthersAreDrawnOverIt) {
    openAtBag();
    ASSERT_EQ(v->bowl_front->getLocalZOrder(), 5);
    down(centreOf(v->bag));
    ASSERT_EQ(v->closing_counter, 11);
    move(at({420, 600}));
    EXPECT_EQ(v->bag->getLocalZOrder(), 0);
    up(at({420, 600}));  // a lift at 11 leaves the z-order as it was
    EXPECT_EQ(v->closing_counter, 10);
    EXPECT_EQ(v->bag->getLocalZOrder(), 0);

    ASSERT_TRUE(d.waitArrived(v->bag, "bag"));
    intoBowl(10, v->bag, centreOf(v->bowl_front));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 13, "water"));
    down(centreOf(v->water));
    move(at({420, 600}));
    EXPECT_EQ(v->water->getLocalZOrder(), 6);
    up(at({420, 600}));
    EXPECT_EQ(v->water->getLocalZOrder(), 0);  // reset by the lift
    EXPECT_EQ(v->closing_counter, 13);
}

// Follows the pour by the clock, counted from the drop: bag.png at 0.5 s, bag_drop.png at 0.8 s,
// bag.png again at 2.1 s, the bag parked at 3.6 s with the counter still at 12, and 13 at 3.7 s.
// The waits add up, so changing one moves every check after it.
TEST_F(PlasterTest, BagPoursThePowderWithALoopingSoundCutByTheStopAll) {
    openAtBag();
    down(centreOf(v->bag));
    clearSounds();
    move(centreOf(v->bowl_front));
    EXPECT_EQ(v->closing_counter, 12);
    EXPECT_EQ(v->bag->getPosition(), at({536, 384}));
    EXPECT_EQ(v->bag->getLocalZOrder(), 6);
    up(lastPoint());
    wait(0.5);
    const auto& calls = eng::Audio::get().calls();
    int pawder = 0;
    // Adds one for each call that matches in operation, file and loop flag, so a one-shot play of
    // the same file would not count.
    for (const auto& c : calls) pawder += c.op == "playEffect" && c.file == "pawder.mp3" && c.loop;
    EXPECT_EQ(pawder, 1);
    EXPECT_EQ(v->bag->pictureName(), "bag.png");
    wait(0.3);
    EXPECT_EQ(v->bag->pictureName(), "bag_drop.png");
    wait(1.3);  // the animation has ended: stop-all has cut the loop
    EXPECT_EQ(v->bag->pictureName(), "bag.png");
    // A looping effect does not end by itself, so an empty list shows that it was stopped.
    EXPECT_TRUE(eng::Audio::get().playingEffects().empty());
    EXPECT_EQ(v->cement->getOpacity(), 255);
    wait(1.5);
    EXPECT_EQ(v->bag->getPosition(), at({1500, 248}));
    EXPECT_EQ(v->closing_counter, 12);
    wait(0.1);
    EXPECT_EQ(v->closing_counter, 13);
    EXPECT_EQ(v->water->getPosition(), at({411, 220}));
    EXPECT_EQ(v->water->getLocalZOrder(), 0);
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_EQ(v->hand_start, at({416, 352}));
}

TEST_F(PlasterTest, JugLeavesEmptyWaterGrowsThenMixerTurnsItIntoPlaster) {
    openAtBag();
    intoBowl(10, v->bag, centreOf(v->bowl_front));
    intoBowl(13, v->water, centreOf(v->bowl_front));
    EXPECT_EQ(v->water->getPosition(), at({577, 360}));
    EXPECT_EQ(v->water->getLocalZOrder(), 4);  // inside the bowl
    ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 16, "mixer"));
    EXPECT_EQ(v->water->pictureName(), "water_empty.png");
    EXPECT_EQ(v->water->getPosition(), at({1500, 220}));
    // Full size is the screen's scale factor sx, not 1, so the check holds on other window sizes
    // too.
    EXPECT_EQ(v->water_inner->getScaleX(), v->sx);
    EXPECT_EQ(v->mixer->getPosition(), at({419, 247}));

    intoBowl(16, v->mixer, centreOf(v->bowl_front));
    EXPECT_EQ(v->mixer->getPosition(), at({565, 416}));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 19, "roll"));
    EXPECT_EQ(v->mixer->pictureName(), "mixer.png");
    EXPECT_EQ(v->mixer->getPosition(), at({1500, 247}));
    EXPECT_EQ(v->water_inner->getOpacity(), 0);
    EXPECT_EQ(v->cement->getOpacity(), 0);
    EXPECT_EQ(v->mix->getOpacity(), 255);
    EXPECT_EQ(v->plaster_before->getPosition(), at({412, 220}));
    EXPECT_EQ(v->plaster_after->getPosition(), at({412, 220}));
    // The wet roll already waits at the dry roll's spot, fully transparent. The two are carried
    // together, and the dip later swaps their opacities.
    EXPECT_EQ(v->plaster_after->getOpacity(), 0);
}

// Covering one of the two points is enough. The first move covers neither, the second puts the
// roll's centre on (680, 336).
TEST_F(PlasterTest, RollDipsOnlyWhenItsBoxCoversTheFixedPoints) {
    reachRoll();
    down(centreOf(v->plaster_before));
    ASSERT_EQ(v->closing_counter, 20);
    // Overlapping the bowl's front without covering (623, 335) or (680, 336): nothing.
    const float rollHalf = v->plaster_before->getBoundingBox().size.height / 2;
    // Keeps the centre half the roll's height plus 5 away from y 335. At scale 1, a roll 100 high
    // would sit at 335 - 50 - 5 = 280 and its box would end at 330, short of both points.
    move(at({623, 335 - rollHalf - 5}));
    // Without this overlap the unchanged counter would prove nothing, since a roll far from the
    // bowl would leave it at 20 as well.
    ASSERT_TRUE(v->plaster_before->getBoundingBox().intersectsRect(v->bowl_front->getBoundingBox()));
    EXPECT_EQ(v->closing_counter, 20);
    EXPECT_EQ(v->plaster_before->getLocalZOrder(), 6);
    EXPECT_EQ(v->plaster_after->getLocalZOrder(), 6);
    EXPECT_EQ(v->plaster_after->getPosition(), v->plaster_before->getPosition());
    // Cleared here so that the four return sounds counted below belong to the dip and not to the
    // earlier tools.
    clearSounds();
    move(at({680, 336}));
    EXPECT_EQ(v->closing_counter, 21);
    EXPECT_EQ(v->plaster_before->getLocalZOrder(), 0);
    up(lastPoint());
    ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 22, "wet roll"));
    EXPECT_EQ(playedCount("return_tool.mp3"), 4);
    EXPECT_EQ(v->plaster_before->getOpacity(), 0);
    EXPECT_EQ(v->plaster_before->getPosition(), at({643, 336}));
    EXPECT_EQ(v->plaster_after->getOpacity(), 255);
    EXPECT_EQ(v->plaster_after->getRotation(), 10.f);
    EXPECT_EQ(v->plaster_after->getPosition(), at({412, 220}));
    // The wet roll keeps the 6 it got while carried, although the dry one went back to 0 at the
    // dip.
    EXPECT_EQ(v->plaster_after->getLocalZOrder(), 6);
}

TEST_F(PlasterTest, WrapGrowsTheCastAndTheLevelEndBringsTheNextButton) {
    reachRoll();
    intoBowl(19, v->plaster_before, at({623, 335}));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 22, "wet roll"));
    down(centreOf(v->plaster_after));
    ASSERT_EQ(v->closing_counter, 23);
    // Over the leg, but neither (309, 338) nor (309, 286) inside.
    move(at({309 + v->plaster_after->getBoundingBox().size.width / 2 + 5, 312}));
    // y 312 is midway between 338 and 286, and the centre is half the roll's width plus 5 to the
    // side of x 309, so the box ends just short of both points.
    EXPECT_EQ(v->closing_counter, 23);
    clearSounds();
    move(at({309, 286}));
    EXPECT_EQ(v->closing_counter, 24);
    EXPECT_FALSE(v->hand->isVisible());
    up(lastPoint());
    wait(0.5);
    EXPECT_EQ(v->wrap_2->getScaleX(), v->sx);
    // The two strips grow in turn: at 0.5 s wrap_2 is complete and wrap_1 has not begun; at 2 s
    // wrap_1 is complete as well.
    EXPECT_EQ(v->wrap_1->getScaleX(), 0.f);
    wait(1.5);
    EXPECT_EQ(v->wrap_1->getScaleX(), v->sx);
    EXPECT_EQ(playedCount("paper-rip-3.mp3"), 2);
    EXPECT_EQ(playedCount("Claping.mp3"), 1);
    EXPECT_EQ(playedCount("cheer.mp3"), 1);
    EXPECT_EQ(v->patient->currentAnimation(0), "happy");
    wait(0.6);
    EXPECT_EQ(v->next_button->getPosition(), at({690, 958.281433f}));
    EXPECT_EQ(v->bowl_back->getPosition(), at({1500, 242}));
    EXPECT_EQ(v->bowl_front->getPosition(), at({1500, 235}));
    EXPECT_FALSE(v->hand->isVisible());  // never re-armed

    // The wrapped counter is final: touches do nothing, the cast on the leg included (the
    // tools are parked beside the window).
    tap(at({309, 338}));
    EXPECT_EQ(v->closing_counter, 24);
    ASSERT_TRUE(d.playLevelEnd()) << d.failure();
    EXPECT_EQ(Check_level, 4);
    EXPECT_NE(h.layer<Loading_AD>(), nullptr);
}

// Every tool of the cast lifted early once, then played: home in 0.3 s, the hint re-armed
// after 0.3 s on the step's own path, and the carried z-order reset (but the bag's).
TEST_F(PlasterTest, EarlyLiftsSendEachToolHomeResetTheirZOrderAndRearmTheHint) {
    openAtBag();
    struct Case {
        int waiting;
        eng::Sprite* tool;
        eng::Sprite* also;  // carried with it
        Vec2 rest, hintStart;
        int carriedZ;
        Vec2 target;  // design point that finishes the step
    };
    // Rows are in counter order because the loop plays them as one continuous run, each drop
    // leading to the next row's waiting value.
    const Case cases[] = {
        {10, v->bag, nullptr, {423, 248}, {417, 443}, 0, {659, 235}},
        {13, v->water, nullptr, {411, 220}, {416, 352}, 6, {659, 235}},
        {16, v->mixer, nullptr, {419, 247}, {405, 475}, 6, {659, 235}},
        {19, v->plaster_before, v->plaster_after, {412, 220}, {399, 362}, 6, {623, 335}},
        {22, v->plaster_after, nullptr, {412, 220}, {409, 367}, 0, {309, 338}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.waiting);
        ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, c.waiting, "waiting"));
        ASSERT_TRUE(d.waitArrived(c.tool, "tool"));
        // Read before the press, as two checks below expect an unchanged z-order: the wet roll's
        // while carried and the bag's after the lift.
        const int zBefore = c.tool->getLocalZOrder();
        down(centreOf(c.tool));
        ASSERT_EQ(v->closing_counter, c.waiting + 1);
        move(at({450, 650}));
        // The wet roll at 22 is compared with its own earlier z-order, not with the table's
        // carriedZ; the other tools must show the table's value.
        EXPECT_EQ(c.tool->getLocalZOrder(), c.waiting == 22 ? zBefore : c.carriedZ);
        clearSounds();
        up(at({450, 650}));
        EXPECT_EQ(v->closing_counter, c.waiting);
        EXPECT_EQ(playedCount("return_tool.mp3"), 1);
        EXPECT_EQ(c.tool->getLocalZOrder(), c.waiting == 10 ? zBefore : 0);
        if (c.also) {
            EXPECT_EQ(c.also->getLocalZOrder(), 0);
        }
        EXPECT_EQ(v->hand_start, at(c.hintStart));
        // Slightly longer than the 0.3 s flight, so the tool is home and the hint is showing.
        wait(0.35);
        EXPECT_TRUE(v->hand->isVisible());
        EXPECT_EQ(c.tool->getPosition(), at(c.rest));
        if (c.also) {
            EXPECT_EQ(c.also->getPosition(), at(c.rest));
        }

        // The second, complete play shows that an early lift leaves the step playable, and it
        // moves the counter on for the next row.
        ASSERT_TRUE(d.pickUp(c.tool, &leg_fracture::closing_counter, c.waiting + 1, "tool"));
        ASSERT_TRUE(d.dropAt(at(c.target), &leg_fracture::closing_counter, c.waiting + 2, "tool"));
    }
    EXPECT_EQ(v->closing_counter, 24);
}

// The last phases played by the driver, from the tweezers to the loading screen, on both
// screens; then the loading screen opens level 4.
class LatePhasesRun : public FractureLateTest, public ::testing::WithParamInterface<GameOptions> {
protected:
    // gtest sets the parameter before it builds the test object, so GetParam() can already be used
    // in the constructor.
    LatePhasesRun() : FractureLateTest(GetParam()) {}
};

// Each play call starts from the state in which the one before it ended, so their order is fixed.
// The asset check comes last to cover the whole run.
TEST_P(LatePhasesRun, PlaysFromTheTweezersToTheLoadingScreen) {
    openAtTweezers();
    ASSERT_TRUE(d.playPlateScrews()) << d.failure();
    ASSERT_TRUE(d.playClosing()) << d.failure();
    ASSERT_TRUE(d.playPlaster()) << d.failure();
    ASSERT_TRUE(d.playLevelEnd()) << d.failure();
    EXPECT_EQ(Check_level, 4);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

// Runs the test twice, once with default options and once with a 1080 x 1920 window, where
// positions and sizes are scaled differently.
INSTANTIATE_TEST_SUITE_P(Screens, LatePhasesRun,
                         ::testing::Values(GameOptions{}, GameOptions{{1080, 1920}, "100"}));

}  // namespace
