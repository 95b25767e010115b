// Level 1, steps 10 and 11: the spray and the pedicure rubs, counted in move events.
#include "clinic_steps_fixture.h"

namespace {

using eng::Vec2;

// Where the cloud sits relative to the can. With the can at (600, 800), the cloud is expected at
// (462, 811).
const Vec2 kCloudBesideCan{-138, 11};

// Shared by the spray and pedicure tests. Both steps advance once per move event that makes
// contact, so the tests drive them by number of moves rather than by distance or time.
class ClinicRubs : public ClinicSteps {
protected:
    void SetUp() override { start(); }
    // The point that puts the spray cloud on the injury.
    Vec2 sprayAim() const {
        // The drag positions the can, not the cloud, so the offset is subtracted: the can goes 138
        // right of the injury's centre and 11 below it, which brings the cloud onto the centre.
        const Vec2 c = ClinicDriver::centre(v->sprayInjury);
        return {c.x - kCloudBesideCan.x, c.y - kCloudBesideCan.y};
    }
    // n move events alternating between p and p + (1, 0).
    void rub(Vec2 p, int n) {
        // The one-unit shift makes successive moves differ while staying on the target. The index
        // restarts with each call, so a single-event rub goes to p itself.
        for (int i = 0; i < n; ++i) d.move(i % 2 == 0 ? p : Vec2{p.x + 1, p.y});
    }
};

TEST_F(ClinicRubs, SprayCompletesOnTheEventCountOfItsFloatGauge) {
    present(10);
    ASSERT_EQ(v->gaugeValue(), 0.f);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "spray")) << d.failure();

    // Away from the injury: the can follows with its cloud beside it, nothing fills.
    d.move({600, 800});
    EXPECT_AT(v->toolSlot, 600, 800);
    EXPECT_AT(v->sprayCloud, 600 - 138, 800 + 11);
    EXPECT_EQ(v->toolSlot->pictureName(), "spray_use.png");
    // While in use the can is drawn above its cloud; completion puts it back to order 2.
    EXPECT_EQ(v->toolSlot->getLocalZOrder(), 3);
    EXPECT_EQ(v->sprayCloud->getLocalZOrder(), 2);
    EXPECT_FALSE(v->sprayCloud->isVisible());
    EXPECT_EQ(playedCount("spray.mp3"), 0);
    EXPECT_EQ(v->gaugeValue(), 0.f);

    // On paper 99 / 0.45 is 220 events, but the gauge is rounded to float after each addition,
    // which may shift the count by one. It is therefore computed, not written as 220.
    const int events = eventsToFill(0.f, 0.45, 99.f);
    rub(sprayAim(), events - 1);
    EXPECT_EQ(v->stepNo, 10);
    EXPECT_TRUE(v->sprayCloud->isVisible());
    EXPECT_EQ(playedLooped("spray.mp3"), 1);
    // Each contact event takes one from the opacity. With about 220 events some 36 is left before
    // the last one, so the 0 expected afterwards is set by completion, not reached by fading.
    EXPECT_EQ(v->sprayInjury->getOpacity(), 255 - (events - 1));
    EXPECT_LT(v->gaugeValue(), 99.f);

    rub(sprayAim(), 1);
    EXPECT_EQ(v->stepNo, 11);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->loopSound, 0);
    EXPECT_EQ(v->sprayInjury->getOpacity(), 0);
    EXPECT_FALSE(v->sprayCloud->isVisible());
    EXPECT_FALSE(isPlaying("spray.mp3"));
    EXPECT_EQ(v->toolSlot->pictureName(), "spray_thumb.png");
    EXPECT_EQ(v->toolSlot->getLocalZOrder(), 2);
    EXPECT_EQ(particles("progress_bar_star_pa.plist").size(), 1u);
    seconds(0.05);
    EXPECT_EQ(particles("All_tool_final_pa.plist").size(), 1u);
    ASSERT_TRUE(d.waitForInput(11)) << d.failure();
    EXPECT_EQ(v->toolSlot->pictureName(), "pedi_spin_thumb.png");
    EXPECT_EQ(v->gaugeValue(), 0.f);
}

TEST_F(ClinicRubs, ASprayLiftKeepsTheProgressAndTheNextDragRestartsTheNoise) {
    present(10);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "spray")) << d.failure();
    rub(sprayAim(), 10);
    const float gauge = v->gaugeValue();
    d.up(d.lastPoint());
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->loopSound, 0);
    EXPECT_FALSE(isPlaying("spray.mp3"));
    EXPECT_FALSE(v->sprayCloud->isVisible());
    EXPECT_EQ(v->toolSlot->pictureName(), "spray_thumb.png");
    EXPECT_AT(v->hintHand, 685, 150);
    EXPECT_LT(closestApproach(v->hintHand, {232, 560}, 0.7), 0.5f);

    ASSERT_TRUE(d.pickUp(v->toolSlot, "spray")) << d.failure();
    rub(sprayAim(), 1);
    // The count includes the first drag's start, as the calls are not cleared in between.
    EXPECT_EQ(playedLooped("spray.mp3"), 2);
    // The sum is made in double and then narrowed, like the gauge's own; the comparison is exact,
    // so adding a float 0.45 could differ in the last bit.
    EXPECT_EQ(v->gaugeValue(), static_cast<float>(static_cast<double>(gauge) + 0.45));
    EXPECT_EQ(v->sprayInjury->getOpacity(), 255 - 11);
}

// The lower crack is rubbed down to 1 in 127 events and rewarded on the next; the upper one
// takes the gauge to 99 on the count its float arithmetic gives, before it is rubbed away.
TEST_F(ClinicRubs, PedicureRubsTheCracksMarksThemAndCompletes) {
    present(11);
    ASSERT_EQ(v->gaugeValue(), 0.f);
    // The hit boxes' opacities serve as progress markers for the cracks: 254 is untouched, 255 is
    // being rubbed and 253 is finished.
    ASSERT_EQ(v->firstHitBox->getOpacity(), 254);
    ASSERT_EQ(v->secondHitBox->getOpacity(), 254);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "pedicure spinner")) << d.failure();

    d.move({600, 800});  // the noise and the spinning start without contact
    EXPECT_EQ(playedLooped("Trimmer.mp3"), 1);
    EXPECT_EQ(v->toolSlot->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(v->gaugeValue(), 0.f);

    const Vec2 lower = ClinicDriver::centre(v->lowerCrack);
    rub(lower, 1);
    EXPECT_EQ(v->firstHitBox->getOpacity(), 255);
    EXPECT_EQ(v->secondHitBox->getOpacity(), 254);
    // With the single event above this makes 127, and 127 events at two opacity steps each take
    // 255 down to 1.
    rub(lower, 126);
    EXPECT_EQ(v->lowerCrack->getOpacity(), 1);
    EXPECT_EQ(v->firstHitBox->getOpacity(), 255);
    float expected = 0.f;
    const int lowerEvents = 127;
    // Repeats the gauge's additions with their rounding, giving about 50.8. Multiplying 127 by 0.4
    // in one go could miss the exact value.
    for (int i = 0; i < lowerEvents; ++i)
        expected = static_cast<float>(static_cast<double>(expected) + 0.4);
    EXPECT_EQ(v->gaugeValue(), expected);
    EXPECT_TRUE(particles("Monster_Particle.plist").empty());

    // Clears the recorded sounds so that the count below covers the crack's reward alone.
    eng::Audio::get().clearCalls();
    rub(lower, 1);  // no more rubbing: the crack is marked and rewarded once
    EXPECT_EQ(v->gaugeValue(), expected);
    EXPECT_EQ(v->firstHitBox->getOpacity(), 253);
    ASSERT_EQ(particles("Monster_Particle.plist").size(), 1u);
    EXPECT_AT(particles("Monster_Particle.plist")[0], v->lowerCrack->getPositionX(),
              v->lowerCrack->getPositionY());
    EXPECT_EQ(playedCount("particle.mp3"), 1);
    // A further event on a finished crack must not bring a second burst.
    rub(lower, 1);
    EXPECT_EQ(particles("Monster_Particle.plist").size(), 1u);

    const Vec2 upper = ClinicDriver::centre(v->upperCrack);
    // From about 50.8, 120 events reach 98.8 and the 121st passes 99. By then the upper crack has
    // lost only about 240 of its 255 opacity.
    const int upperEvents = eventsToFill(expected, 0.4, 99.f);
    rub(upper, upperEvents - 1);
    EXPECT_EQ(v->stepNo, 11);
    EXPECT_EQ(v->secondHitBox->getOpacity(), 255);
    EXPECT_GT(v->upperCrack->getOpacity(), 1);  // not rubbed away...
    rub(upper, 1);
    EXPECT_EQ(v->stepNo, 12);
    EXPECT_EQ(v->upperCrack->getOpacity(), 0);  // ...yet cleared with the other
    EXPECT_EQ(v->lowerCrack->getOpacity(), 0);
    EXPECT_EQ(v->firstHitBox->getOpacity(), 255);
    EXPECT_EQ(v->secondHitBox->getOpacity(), 255);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->loopSound, 0);
    EXPECT_FALSE(isPlaying("Trimmer.mp3"));
    EXPECT_EQ(v->toolSlot->pictureName(), "pedi_spin_thumb.png");
    EXPECT_EQ(particles("Dressup_Back_5.plist").size(), 1u);
    ASSERT_TRUE(d.waitForInput(12)) << d.failure();
    EXPECT_EQ(v->toolSlot->pictureName(), "x_ray_thumb.png");
}

// A drag already past the mark completes on its next move, with or without contact.
TEST_F(ClinicRubs, AGaugePastTheMarkCompletesOnTheNextMoveAnywhere) {
    // Only step 10 is presented by the test; completing it makes the game bring in step 11 for the
    // second round.
    present(10);
    for (int step : {10, 11}) {
        SCOPED_TRACE(step);
        ASSERT_TRUE(d.waitForInput(step)) << d.failure();
        // The move below touches no target and so adds nothing, which means a gauge of exactly 99
        // must already be enough.
        v->setGauge(99.f);
        ASSERT_TRUE(d.pickUp(v->toolSlot, "tool")) << d.failure();
        d.move({600, 800});
        EXPECT_EQ(v->stepNo, step + 1);
        d.up({600, 800});
    }
}

// The marker opacities to set before the lift, and which cracks the hint hand should then visit.
struct HintCase {
    int lowerMarker, upperMarker;
    bool lowerShown, upperShown;
};

class ClinicPedicureHint : public ClinicRubs, public ::testing::WithParamInterface<HintCase> {};

// After a lift the hint shows only the crack still to do, by the markers.
TEST_P(ClinicPedicureHint, ShowsOnlyTheCrackStillToDo) {
    const HintCase c = GetParam();
    present(11);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "pedicure spinner")) << d.failure();
    d.move({600, 800});
    // Set after the move, which touches neither crack, so the values stand until the lift picks
    // the hint.
    v->firstHitBox->setOpacity(c.lowerMarker);
    v->secondHitBox->setOpacity(c.upperMarker);
    d.up({600, 800});
    EXPECT_AT(v->hintHand, 686, 212);
    float toLower = 1e9f, toUpper = 1e9f;
    // Watches three seconds at 60 frames a second and keeps the hand's closest approach to each
    // crack's hint point. Half a unit of tolerance allows for positions being sampled once per
    // frame.
    for (int f = 0; f < 3 * 60; ++f) {
        h.frames(1);
        const Vec2 p = v->hintHand->getPosition();
        toLower = std::min(toLower, std::hypot(p.x - 457, p.y - 275));
        toUpper = std::min(toUpper, std::hypot(p.x - 375, p.y - 782));
    }
    // Comparing truth values also fails the test when the hand visits a crack that should be left
    // out.
    EXPECT_EQ(toLower < 0.5f, c.lowerShown);
    EXPECT_EQ(toUpper < 0.5f, c.upperShown);
}

// A marker of 255 means begun but not finished, so that crack is still shown; only 253 drops it.
INSTANTIATE_TEST_SUITE_P(Markers, ClinicPedicureHint,
                         ::testing::Values(HintCase{254, 254, true, true},
                                           HintCase{255, 255, true, true},
                                           HintCase{253, 255, false, true},
                                           HintCase{255, 253, true, false}));

}  // namespace
