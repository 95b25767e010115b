// Level 2, stages 7 to 12: stapler, cream, jelly net, bandages, plaster and the magnifier.
#include <algorithm>

#include "leg_steps_fixture.h"

namespace {

using eng::Vec2;

// Plays the middle stages of the leg level through simulated touches and checks the view's state
// numbers, positions, sounds and rewards after each step. Each test calls reach() to start at its
// own stage, picks the tool up with pickThumb(), drags and lifts it through d, and lets seconds()
// pass before checking what the animations left behind. The tests read the members of v directly,
// so a change to a duration, position or state number in the view shows up here.
class LegStaplerToMagnifier : public LegSteps {
protected:
    // Leaves the finger down, so the caller must go on with a move and a lift. The ASSERT returns
    // from this helper only: after a failed wait the test body runs on, until an assertion of its
    // own stops it.
    void pickThumb(const eng::Node* thumb, const char* what) {
        ASSERT_TRUE(d.waitThumb(thumb, what)) << d.failure();
        d.down(d.centre(thumb));
    }
    // Sums the plays of eight praise clips. A name that does not match the clip being played adds
    // nothing, so a renamed clip would let a check for 0 pass without testing anything.
    static int praiseCount() {
        int n = 0;
        for (const char* f : {"amazing.mp3", "awesome.mp3", "fantastic.mp3", "great.mp3",
                              "perfect.mp3", "well done.mp3", "you are very telented.mp3",
                              "wonderful.mp3"})
            n += playedCount(f);
        return n;
    }
};

TEST_F(LegStaplerToMagnifier, SixStaplerTapsCloseTheCutPictureByPicture) {
    reach(Stage::Stapler);
    pickThumb(v->staplerThumb, "stapler");
    ASSERT_EQ(v->staplerState, 1);
    d.move({650, 900});
    d.up(d.lastPoint());  // an early lift
    // The state falls back to 0 at the lift itself, while the position and the thumbnail are
    // checked only after the way home has had its time.
    EXPECT_EQ(v->staplerState, 0);
    seconds(0.55);
    EXPECT_AT(v->staplerInHand, 227.999237, 237.971954);
    EXPECT_FALSE(v->staplerInHand->isVisible());
    EXPECT_TRUE(v->staplerThumb->isVisible());

    pickThumb(v->staplerThumb, "stapler");
    d.move(d.centre(v->staplerBox));
    // The move alone puts the stapler on the cut; the finger is still down here, and the lift that
    // follows must not change the state.
    ASSERT_EQ(v->staplerState, 2);
    EXPECT_AT(v->staplerInHand, 576, 456.11);
    EXPECT_AT(v->staplerHint, 626.4, 464.23);
    d.up(d.lastPoint());
    EXPECT_EQ(v->staplerState, 2);  // set on the cut: no release
    seconds(0.35);
    ASSERT_EQ(v->touchLock, 0);

    // Where the stapler stands after taps 1 to 5. The sixth tap ends the stage, so there is no
    // sixth entry.
    const Vec2 along[] = {{578.4f, 393.01f}, {582.f, 329.92f}, {594.f, 262.31f},
                          {604.8f, 201.92f}, {604.8f, 155.94f}};
    for (int tap = 1; tap <= 6; ++tap) {
        // All three conditions matter: a tap with the lock closed or the hint hidden is ignored,
        // and a stapler still moving would not yet be at its place.
        ASSERT_TRUE(d.waitFor([&] { return v->touchLock == 0 && v->staplerHint->isVisible() &&
                                           v->staplerInHand->getNumberOfRunningActions() == 0; },
                              "the stapler"))
            << d.failure();
        // Cleared for every tap, so that the sound count below is 1 each time instead of growing.
        eng::Audio::get().clearCalls();
        // Read before the tap because the hint moves on from its previous place, by 3 across and
        // 70 down, and not to a listed position.
        const Vec2 hintBefore = v->staplerHint->getPosition();
        d.tap(v->staplerInHand, [] { return true; }, "stapler");
        // The counter starts at 1, so it runs one ahead of the taps: the first tap gives 2 and
        // cut_animation_2.png, the sixth gives 7 and cut_animation_7.png.
        EXPECT_EQ(v->staplesCounter, tap + 1);
        EXPECT_EQ(v->wound->pictureName(), "cut_animation_" + std::to_string(tap + 1) + ".png");
        EXPECT_FALSE(v->glassCuts->isVisible());
        EXPECT_EQ(playedCount("Stapling_machine.mp3"), 1);
        EXPECT_EQ(v->patientMood, 2);
        EXPECT_FALSE(v->staplerHint->isVisible());
        // A second tap at once does nothing: the hint is hidden and the lock closed.
        d.tap(v->staplerInHand, [] { return true; }, "stapler");
        EXPECT_EQ(v->staplesCounter, tap + 1);
        if (tap < 6) {
            seconds(1.05);
            EXPECT_AT(v->staplerInHand, along[tap - 1].x, along[tap - 1].y);
            EXPECT_AT(v->staplerHint, hintBefore.x + 3, hintBefore.y - 70);
            EXPECT_TRUE(v->staplerHint->isVisible());
        }
    }
    EXPECT_EQ(v->staplerState, 3);
    EXPECT_AT(v->staplerHint, 2000, 2000);
    EXPECT_AT(v->staplerBox, 492, 443.49);  // now the net's target
    seconds(0.55);
    ASSERT_FALSE(particles("All_tool_final_pa.plist").empty());
    // The newest particle node is the last in the list, so back() is the burst of this stage even
    // if earlier ones are still there.
    EXPECT_EQ(particles("All_tool_final_pa.plist").back()->getPosition(), v->wound->getPosition());
    seconds(0.5);
    EXPECT_EQ(v->touchLock, 0);  // the last tap's own release, 1 s after it
    EXPECT_FALSE(v->staplerInHand->isVisible());
    seconds(1.0);
    EXPECT_TRUE(v->creamThumb->isVisible());
    EXPECT_FALSE(v->staplerThumb->isVisible());
}

TEST_F(LegStaplerToMagnifier, TheCreamPoursThenItsHandRubsUpAndDownWithinTheBand) {
    reach(Stage::Cream);
    pickThumb(v->creamThumb, "cream");
    d.move({650, 900});
    d.up(d.lastPoint());
    EXPECT_EQ(v->creamState, 0);
    seconds(0.55);
    EXPECT_AT(v->creamInHand, 157.19928, 295.662109);
    EXPECT_TRUE(v->creamThumb->isVisible());

    // The blob has scale 0: its box is its point.
    pickThumb(v->creamThumb, "cream");
    d.move(v->creamBlob->getPosition());
    ASSERT_EQ(v->creamState, 2);
    EXPECT_EQ(playedCount("pour.mp3"), 1);
    ASSERT_NE(v->pourSprite, nullptr);
    EXPECT_EQ(v->pourSprite->getParent(), v);
    EXPECT_EQ(v->creamInHand->getRotation(), 70.f);
    d.up(d.lastPoint());
    EXPECT_EQ(v->creamState, 2);
    d.down(d.centre(v->creamHand));  // not shown yet: nothing
    d.up(d.lastPoint());
    EXPECT_EQ(v->creamState, 2);
    // The pour comes first and leaves the blob at full scale; only about half a second later does
    // the state reach 3, where the hand can be taken.
    seconds(1.55);
    EXPECT_FALSE(v->pourSprite->isVisible());
    EXPECT_FLOAT_EQ(v->creamBlob->getScale(), v->su);
    seconds(0.5);
    ASSERT_EQ(v->creamState, 3);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_TRUE(v->creamHand->isVisible());
    EXPECT_AT(v->gaugePanel, 714, 280.34);
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);

    d.down(d.centre(v->creamHand));
    ASSERT_EQ(v->creamState, 4);
    EXPECT_EQ(v->touchLock, 0);
    // Taking the hand does not start the noise; it plays once the rubbing does.
    EXPECT_EQ(stateOf(v->creamNoise), eng::PlayState::Paused);
    const float x = v->creamHand->getPositionX();
    d.move({x, 900});
    // The hand's height is held between 259 and 626, times sy: fingers at 900 and 950 both leave
    // it at the top limit, and one at 100 leaves it at the bottom.
    EXPECT_NEAR(v->creamHand->getPositionY(), 626.f * v->sy, 0.01);
    d.move({x, 950});
    EXPECT_NEAR(v->creamHand->getPositionY(), 626.f * v->sy, 0.01);
    d.move({x, 100});
    EXPECT_NEAR(v->creamHand->getPositionY(), 259.f * v->sy, 0.01);
    EXPECT_EQ(v->creamBlob->getOpacity(), 255);  // the finger was never on the hand

    // A height between the two limits, so the hand can be under the finger and the rubbing counts.
    const Vec2 on{x, 440};
    rub(on, 27);
    // Each rub step takes 2 from the blob's opacity, gives 2 to the film and adds 0.851 to the
    // gauge: 27 steps give 201, 54 and about 22.98.
    EXPECT_EQ(v->creamBlob->getOpacity(), 255 - 27 * 2);
    EXPECT_EQ(v->creamFilm->getOpacity(), 27 * 2);
    EXPECT_NEAR(v->gauge->getPercentage(), 27 * 0.851, 1e-3);
    EXPECT_EQ(stateOf(v->creamNoise), eng::PlayState::Playing);
    EXPECT_FALSE(v->painOnce);
    rub(on, 1);  // leaves it at 199
    // The pain reaction comes once, between 201 and 199, so the step counts on both sides of it
    // must stay exact.
    EXPECT_TRUE(v->painOnce);
    EXPECT_EQ(v->patientMood, 1);

    // A lift only pauses the noise; the rub goes on with the next touch.
    eng::Audio::get().clearCalls();
    d.up(d.lastPoint());
    EXPECT_EQ(v->creamState, 4);
    EXPECT_EQ(stateOf(v->creamNoise), eng::PlayState::Paused);
    EXPECT_EQ(playedCount("button_mathutaru_2.mp3"), 0);
    d.down(on);
    // The number of steps that brings the opacity just under 20. From 199 it is 179 / 2 + 1 = 90,
    // which leaves 19; the state is still 4 there, and only the next step finishes the rub.
    const int lowerings = (v->creamBlob->getOpacity() - 20) / 2 + 1;
    rub(on, lowerings);
    EXPECT_EQ(v->creamState, 4);
    rub(on, 1);
    EXPECT_EQ(v->creamState, 5);
    // The last step jumps to the end values, 0 and 255, instead of going on by 2.
    EXPECT_EQ(v->creamBlob->getOpacity(), 0);
    EXPECT_EQ(v->creamFilm->getOpacity(), 255);
    EXPECT_FALSE(v->painOnce);
    EXPECT_FALSE(v->creamHint->isVisible());
    EXPECT_TRUE(eng::Audio::get().playingEffects().empty());
    d.up(d.lastPoint());
    seconds(1.6);
    EXPECT_NEAR(v->creamHand->getPositionX(), -200.f * v->sx, 0.01);
    EXPECT_TRUE(v->netThumb->isVisible());
    EXPECT_FALSE(v->creamThumb->isVisible());
    EXPECT_EQ(v->touchLock, 0);  // the cream hand's tap never closed it
}

TEST_F(LegStaplerToMagnifier, TheNetLandsOnTheWoundWithoutBurstOrPraise) {
    reach(Stage::Net);
    seconds(3.0);  // the rewards of the cream are over
    // A baseline, since bursts of earlier stages may still be in the list; the net must leave this
    // number unchanged.
    const std::size_t bursts = particles("All_tool_final_pa.plist").size();
    eng::Audio::get().clearCalls();
    pickThumb(v->netThumb, "net");
    d.move(d.centre(v->staplerBox));
    ASSERT_EQ(v->netState, 2);
    EXPECT_FLOAT_EQ(v->netInHand->getPositionX(), 486.f * v->sx);  // and jumps there
    EXPECT_AT(v->netHint, 2000, 2000);
    d.up(d.lastPoint());
    seconds(0.55);
    EXPECT_EQ(playedCount("paper-rip-3.mp3"), 1);
    seconds(1.5);
    for (int k = 1; k <= 3; ++k) EXPECT_TRUE(v->bandageThumb[k]->isVisible());
    EXPECT_FALSE(v->netThumb->isVisible());
    // More waiting before the checks for absence, so that a late burst or praise clip would still
    // be caught.
    seconds(1.5);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(particles("All_tool_final_pa.plist").size(), bursts);
    EXPECT_EQ(praiseCount(), 0);
}

TEST_F(LegStaplerToMagnifier, BandagesAreLaidOnlyInTheirOrder) {
    reach(Stage::Bandages);
    pickThumb(v->bandageThumb[1], "bandage 1");
    ASSERT_EQ(v->bandageState, 1);
    EXPECT_EQ(v->bandageThumbIndex, 1);
    EXPECT_TRUE(v->bandageHint->isVisible());
    EXPECT_FALSE(v->bandageThumb[1]->isVisible());
    // Not on the second place before the first; the same bandage then goes on the first.
    d.move(d.centre(v->laidBandage[2]));
    EXPECT_EQ(v->bandageState, 1);
    EXPECT_EQ(v->laidBandage[1]->getOpacity(), 255);
    d.move(d.centre(v->laidBandage[1]));
    ASSERT_EQ(v->bandageState, 2);
    // The first laid bandage's opacity also counts the bandages laid: it drops by one for each,
    // whichever it is, going 255, 254, 253, 252. Setting this opacity elsewhere would upset the
    // count.
    EXPECT_EQ(v->laidBandage[1]->getOpacity(), 254);
    EXPECT_EQ(v->rewardSpot, 8);
    // Compared with a tolerance of 1 because the hint keeps moving around its place.
    EXPECT_TRUE(near(v->bandageHint->getPosition(), v->at(518.4f, 545.35f), 1.f));  // bobbing
    d.up(d.lastPoint());
    seconds(0.95);
    EXPECT_TRUE(v->laidBandage[1]->isVisible());
    EXPECT_EQ(particles("All_tool_final_pa.plist").back()->getPosition(),
              v->laidBandage[1]->getPosition());
    EXPECT_EQ(playedCount("band_aid.mp3"), 1);
    seconds(0.1);
    // Back to 0, so the next bandage can be picked up. This comes slightly after the burst, hence
    // the extra 0.1 s.
    EXPECT_EQ(v->bandageState, 0);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_TRUE(v->bandageTrayHint->isVisible());

    // An early lift gives its own thumbnail back.
    pickThumb(v->bandageThumb[2], "bandage 2");
    ASSERT_EQ(v->bandageThumbIndex, 2);
    d.move({700, 900});
    d.up(d.lastPoint());
    EXPECT_EQ(v->bandageState, 0);
    seconds(0.55);
    EXPECT_TRUE(v->bandageThumb[2]->isVisible());
    EXPECT_TRUE(v->bandageTrayHint->isVisible());
    EXPECT_FALSE(v->bandageInHand->isVisible());

    pickThumb(v->bandageThumb[2], "bandage 2");
    d.move(d.centre(v->laidBandage[2]));
    ASSERT_EQ(v->bandageState, 2);
    EXPECT_EQ(v->laidBandage[1]->getOpacity(), 253);
    EXPECT_EQ(v->patientMood, 2);
    d.up(d.lastPoint());
    seconds(1.05);
    pickThumb(v->bandageThumb[3], "bandage 3");
    d.move(d.centre(v->laidBandage[3]));
    ASSERT_EQ(v->bandageState, 2);
    EXPECT_EQ(v->laidBandage[1]->getOpacity(), 252);
    d.up(d.lastPoint());
    seconds(0.95);
    EXPECT_EQ(particles("All_tool_final_pa.plist").back()->getPosition(),
              v->laidBandage[3]->getPosition());
    seconds(1.1);
    // Unlike the first two, the third bandage does not return the state to 0; the plaster is
    // offered instead.
    EXPECT_EQ(v->bandageState, 2);  // for good
    EXPECT_TRUE(v->plasterThumb->isVisible());
    seconds(1.5);
    EXPECT_EQ(v->touchLock, 0);
}

TEST_F(LegStaplerToMagnifier, PlasterStripsUnrollOneATapAndTheFourthOffersTheMagnifier) {
    reach(Stage::Plaster);
    pickThumb(v->plasterThumb, "plaster");
    d.move({700, 900});
    d.up(d.lastPoint());
    EXPECT_EQ(v->plasterState, 0);
    seconds(0.55);
    EXPECT_AT(v->plasterInHand, 171.599274, 274.02832);

    pickThumb(v->plasterThumb, "plaster");
    d.move(d.centre(v->plasterHint));  // its drop target is its own hint
    ASSERT_EQ(v->plasterState, 2);
    EXPECT_AT(v->plasterHint, 622.8, 301.07);
    EXPECT_NEAR(v->plasterHint->getRotation(), 45.f, 1.f);  // nodding from 45
    EXPECT_FLOAT_EQ(v->plasterInHand->getPositionX(), 517.2f * v->sx);  // and jumps there
    d.up(d.lastPoint());
    seconds(0.55);

    // Where the roll stands after strips 1 to 3. The fourth strip sends it home, so it has no
    // entry.
    const Vec2 slidTo[] = {{235.2f, 316.39f}, {672.f, 377.69f}, {254.4f, 488.56f}};
    for (int strip = 1; strip <= 3; ++strip) {
        ASSERT_TRUE(d.waitFor([&] { return v->plasterState == 2 && v->touchLock == 0; }, "plaster"))
            << d.failure();
        d.tap(v->plasterInHand, [] { return true; }, "plaster");
        EXPECT_EQ(v->plasterStripsCounter, strip);
        // State 3 lasts while the strip unrolls and blocks further taps; the return to 2 lets the
        // next strip start.
        EXPECT_EQ(v->plasterState, 3);
        EXPECT_TRUE(v->plasterStrip[strip]->isVisible());
        d.tap(v->plasterInHand, [] { return true; }, "plaster");  // while it unrolls: nothing
        EXPECT_EQ(v->plasterStripsCounter, strip);
        seconds(0.55);
        EXPECT_EQ(v->plasterState, 2);
        EXPECT_FLOAT_EQ(v->plasterStrip[strip]->getScaleX(), v->su);
        EXPECT_AT(v->plasterInHand, slidTo[strip - 1].x, slidTo[strip - 1].y);
    }
    EXPECT_EQ(v->plasterInHand->getRotation(), 0.f);
    d.tap(v->plasterInHand, [] { return true; }, "plaster");
    ASSERT_EQ(v->plasterStripsCounter, 4);
    EXPECT_EQ(v->plasterState, 3);
    EXPECT_EQ(v->rewardSpot, 6);
    // The roll turns over at the fourth tap itself, having been at 0 just before.
    EXPECT_EQ(v->plasterInHand->getRotation(), 180.f);
    d.tap(v->magnifierBox, [] { return true; }, "magnifier");  // its hint is not shown yet
    EXPECT_EQ(playedCount("popup_open.mp3"), 0);
    seconds(1.55);
    EXPECT_FALSE(v->plasterInHand->isVisible());
    // The same home position that the early lift brought it back to.
    EXPECT_AT(v->plasterInHand, 171.6, 274.03);
    d.tap(v->plasterInHand, [] { return true; }, "plaster");  // sent home: no more taps
    EXPECT_EQ(v->plasterStripsCounter, 4);
    seconds(1.0);
    EXPECT_TRUE(v->magnifierHint->isVisible());
    EXPECT_NEAR(v->toolTray->getPositionY(), 1200.f * v->sy, 0.01);
    // The state stays at 3 after the last strip, so the roll cannot be used again.
    EXPECT_EQ(v->plasterState, 3);

    eng::Audio::get().clearCalls();
    d.tap(v->magnifierBox, [] { return true; }, "magnifier");
    EXPECT_EQ(playedCount("popup_open.mp3"), 1);
    // The lock is closed while the close-up opens and must be open again once it is in place.
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_FALSE(v->magnifierHint->isVisible());
    seconds(0.55);
    EXPECT_TRUE(v->inCloseUpView());
    EXPECT_AT(v->closeUp, 0, 0);
    EXPECT_EQ(v->touchLock, 0);
}

}  // namespace
