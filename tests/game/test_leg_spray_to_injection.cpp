// Level 2, stages 2 to 6: the ends of the spray and the ointment, the glass carried to the
// dustbin, the dettol and the injection.
#include "leg_steps_fixture.h"

namespace {

using eng::Vec2;

// Each test calls reach for the stage it needs, then plays that stage by single touches and timed
// waits. The waits are cut close to the level's own timers, so a changed delay in the level shows
// up here as a wrong state.
class LegSprayToInjection : public LegSteps {
protected:
    // Gives the finger point that puts a tool's tip on the target's centre. The tip offset is in
    // design units, so it is scaled by sx and sy before it is subtracted: at scale 1, kDettolTip
    // {75, 0} puts the finger 75 left of the centre. The centre is read at the call, so a moving
    // target needs a fresh call.
    Vec2 aim(const eng::Node* target, Vec2 tip) const {
        const Vec2 c = d.centre(target);
        return {c.x - tip.x * v->sx, c.y - tip.y * v->sy};
    }
    // The dettol up to its wet stick, ready to be picked up.
    void toWetStick() {
        // A failed ASSERT in this helper returns from the helper only and the calling test runs
        // on, so the caller must check the state itself after its pick-up.
        reach(Stage::Dettol);
        ASSERT_TRUE(d.waitThumb(v->dettolThumb, "dettol")) << d.failure();
        d.tap(v->dettolThumb, [] { return true; }, "thumb");
        // The cap answers only once its hint shows, 0.3 s after the thumbnail; a tap before that
        // is ignored and the stick would never be reached.
        seconds(0.35);
        d.tap(v->dettolCap, [] { return true; }, "cap");
        seconds(0.55);
        d.tap(v->dettolStick1, [] { return true; }, "stick");
        ASSERT_TRUE(d.waitFor([&] { return v->dettolState == 4 && v->touchLock == 0; }, "wet stick"))
            << d.failure();
        // Drops the sounds of the preparation, so that later counts cover the rub and the lift
        // alone.
        eng::Audio::get().clearCalls();
    }
    static constexpr Vec2 kDettolTip{75, 0};
    static constexpr Vec2 kGlassBeside{45, 10};
};

TEST_F(LegSprayToInjection, TheRubEndsParkTheirToolsAndTheGaugeLeavesForTheGlass) {
    reach(Stage::Spray);
    // The count is taken before the stage so that only the bursts the spray adds are compared.
    const std::size_t before = particles("All_tool_final_pa.plist").size();
    ASSERT_TRUE(d.playStage(Stage::Spray)) << d.failure();
    EXPECT_TRUE(eng::Audio::get().playingEffects().empty());
    // The particle node is kept and parked far outside the window, not removed.
    EXPECT_AT(v->sprayParticle, 20000, 2000);
    seconds(1.0);
    // The three first clears only: the end gives no burst of its own.
    EXPECT_EQ(particles("All_tool_final_pa.plist").size(), before + 3);
    seconds(0.6);
    EXPECT_TRUE(v->ointmentThumb->isVisible());
    EXPECT_FALSE(v->sprayInHand->isVisible());
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(v->sprayInjury[k]->getOpacity(), 0);

    ASSERT_TRUE(d.playStage(Stage::Ointment)) << d.failure();
    EXPECT_FALSE(v->rollerParticle->isVisible());
    seconds(3.6);
    EXPECT_EQ(v->ointmentInHand->getRotation(), 0.f);
    EXPECT_FALSE(v->ointmentInHand->isVisible());
    EXPECT_TRUE(v->handThumb->isVisible());
    EXPECT_AT(v->gaugePanel, 900, 280.338135);  // no gauge for the glass
    EXPECT_AT(v->toolTray, 147.599289, 212.73259);
}

TEST_F(LegSprayToInjection, GlassGoesPieceByPieceIntoTheBinAndTheHandStaysHeld) {
    reach(Stage::Glass);
    ASSERT_TRUE(d.waitThumb(v->handThumb, "hand")) << d.failure();
    d.down(d.centre(v->handThumb));
    ASSERT_EQ(v->handState, 1);
    EXPECT_EQ(v->toolTray->getNumberOfRunningActions(), 0u);  // not at the pick-up
    // The first drag, not the pick-up, lowers the hand's opacity to 254 and sends the tray off;
    // 0.55 s later the tray is at y 1200.
    d.move({600, 800});
    EXPECT_EQ(v->handInHand->getOpacity(), 254);
    seconds(0.55);
    EXPECT_AT(v->toolTray, 147.599289, 1200);

    // Between pieces 2 and 4: the lower-numbered one is taken.
    const Vec2 two = d.centre(v->glassPiece[2]), four = d.centre(v->glassPiece[4]);
    // The finger takes piece 2's x and the height half-way between the two pieces, less the offset
    // of the glass beside the hand, so that the carried glass can meet both at once.
    d.move({two.x - kGlassBeside.x, (two.y + four.y) / 2 - kGlassBeside.y});
    EXPECT_EQ(v->handState, 2);
    // Opacity doubles as each piece's progress mark: 255 still lying there, 254 taken, 253 in the
    // bin. Steps this small cannot be seen, which is why the taken piece is hidden as well.
    EXPECT_EQ(v->glassPiece[2]->getOpacity(), 254);
    EXPECT_FALSE(v->glassPiece[2]->isVisible());
    EXPECT_EQ(v->glassPiece[4]->getOpacity(), 255);
    EXPECT_EQ(v->carriedGlass->pictureName(), "glass_2.png");
    EXPECT_EQ(v->handInHand->pictureName(), "hand_use_2.png");
    EXPECT_AT(v->glassHint[2], 20000, 20000);
    EXPECT_EQ(v->dustbin->getOpacity(), 254);
    EXPECT_EQ(playedCount("pick_up_general_item.mp3"), 1);
    EXPECT_EQ(playedCount("ouchh_sound.mp3"), 1);

    // A full hand takes no other piece.
    d.move(aim(v->glassPiece[1], kGlassBeside));
    EXPECT_EQ(v->glassPiece[1]->getOpacity(), 255);
    seconds(0.2);
    d.move(aim(v->dustbin, kGlassBeside));
    EXPECT_EQ(v->handState, 3);
    EXPECT_EQ(v->glassPiece[2]->getOpacity(), 253);
    EXPECT_AT(v->handInHand, 90, 475.04);
    EXPECT_EQ(v->handInHand->pictureName(), "hand_use_1.png");
    EXPECT_EQ(v->rewardSpot, 5);
    seconds(0.55);
    EXPECT_EQ(v->handState, 1);
    // The burst comes about 0.7 s after the drop, later than the hand's release; 0.55 + 0.2 = 0.75
    // s is just past it.
    seconds(0.2);
    ASSERT_EQ(particles("Dressup_Back_5.plist").size(), 1u);
    EXPECT_EQ(particles("Dressup_Back_5.plist")[0]->getPosition(), v->dustbin->getPosition());

    // A lift leaves the hand held; the next touch drags it from where it lands.
    d.up(d.lastPoint());
    EXPECT_EQ(v->handState, 1);
    EXPECT_EQ(playedCount("button_mathutaru_2.mp3"), 0);
    // Piece 2 is already binned. Each touch starts at a point away from the hand, because a held
    // hand follows whichever touch moves.
    for (int k : {1, 3, 4}) {
        d.down({700, 900});
        d.move(aim(v->glassPiece[k], kGlassBeside));
        ASSERT_EQ(v->handState, 2) << "piece " << k;
        EXPECT_EQ(v->dustbin->getNumberOfRunningActions(), 0u);  // it came in once
        d.move(aim(v->dustbin, kGlassBeside));
        ASSERT_EQ(v->handState, 3) << "piece " << k;
        d.up(d.lastPoint());
        // Long enough for the hand to return from state 3 to 1; until then the next piece would be
        // refused.
        seconds(0.8);
    }
    EXPECT_EQ(v->handState, 3);  // for good
    seconds(1.5);
    EXPECT_TRUE(v->dettolThumb->isVisible());
    seconds(1.2);
    EXPECT_NEAR(v->dustbin->getPositionX(), -200.f * v->sx, 0.01);
    EXPECT_EQ(v->touchLock, 0);
}

// The last piece picked up between the burst timer of the one before and its firing: the
// step waits for that piece to reach the bin instead of ending with it still in the hand.
TEST_F(LegSprayToInjection, TheLastPieceCarriedWhileTheBurstBeforeFiresIsStillBinned) {
    reach(Stage::Glass);
    ASSERT_TRUE(d.waitThumb(v->handThumb, "hand")) << d.failure();
    d.down(d.centre(v->handThumb));
    ASSERT_EQ(v->handState, 1);
    for (int k = 1; k <= 3; ++k) {
        d.move(aim(v->glassPiece[k], kGlassBeside));
        ASSERT_EQ(v->handState, 2) << "piece " << k;
        // The first piece calls the dustbin in from beside the window.
        ASSERT_TRUE(d.waitArrived(v->dustbin, "dustbin")) << d.failure();
        d.move(aim(v->dustbin, kGlassBeside));
        ASSERT_EQ(v->handState, 3) << "piece " << k;
        // No wait after the third drop: the code below times the fourth pick-up from that moment.
        if (k < 3) seconds(0.8);
    }
    seconds(0.55);  // the hand is free again; the third piece's burst is 0.15 s away
    ASSERT_EQ(v->handState, 1);
    d.move(aim(v->glassPiece[4], kGlassBeside));
    ASSERT_EQ(v->handState, 2);
    // Now 0.85 s after the third drop, so its burst has fired while the fourth piece is in the
    // hand.
    seconds(0.3);
    EXPECT_EQ(particles("Dressup_Back_5.plist").size(), 3u);
    EXPECT_EQ(v->handState, 2);  // still carried: the step goes on
    EXPECT_TRUE(v->carriedGlass->isVisible());
    seconds(1.0);
    // Had the step ended with that burst, the dustbin would by now be on its way to x -200.
    EXPECT_NEAR(v->dustbin->getPositionX(), 158.4f * v->sx, 0.01);
    d.move(aim(v->dustbin, kGlassBeside));
    ASSERT_EQ(v->handState, 3);
    EXPECT_EQ(v->glassPiece[4]->getOpacity(), 253);
    seconds(0.75);
    EXPECT_EQ(particles("Dressup_Back_5.plist").size(), 4u);
    EXPECT_EQ(v->handState, 3);  // for good
    seconds(1.8);
    EXPECT_TRUE(v->dettolThumb->isVisible());
    EXPECT_NEAR(v->dustbin->getPositionX(), -200.f * v->sx, 0.01);
}

TEST_F(LegSprayToInjection, TheDettolThumbnailLeavesTheLockOpenButTheCapWaitsForItsHint) {
    reach(Stage::Dettol);
    ASSERT_TRUE(d.waitThumb(v->dettolThumb, "dettol")) << d.failure();
    d.tap(v->dettolThumb, [] { return true; }, "thumb");
    EXPECT_EQ(v->dettolState, 1);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_FALSE(v->toolTray->isVisible());
    EXPECT_NEAR(v->toolTray->getPositionY(), 1200.f * v->sy, 0.01);
    EXPECT_AT(v->dettolThumb, 2000, 2000);
    for (const eng::Node* n : {v->dettolBottle, v->dettolCap, v->dettolStick1, v->dettolStick2})
        EXPECT_TRUE(n->isVisible());

    // The condition is met at once, so a tap that the level ignores does not count as a driver
    // failure; the state check below decides.
    d.tap(v->dettolCap, [] { return true; }, "cap");
    EXPECT_EQ(v->dettolState, 1);  // its hint shows only after 0.3 s
    seconds(0.35);
    d.tap(v->dettolCap, [] { return true; }, "cap");
    EXPECT_EQ(v->dettolState, 2);
    EXPECT_EQ(v->touchLock, 1);
    seconds(0.55);
    d.tap(v->dettolStick1, [] { return true; }, "stick");
    EXPECT_EQ(v->dettolState, 3);
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);
    seconds(0.65);
    EXPECT_EQ(v->dettolStick2->getLocalZOrder(), v->dettolBottle->getLocalZOrder() - 1);
    EXPECT_EQ(playedCount("injection_levels.mp3"), 1);
    seconds(1.0);
    EXPECT_EQ(v->dettolStick2->pictureName(), "dettol_stick_2.png");
    // The picture changes before the step ends: 1.65 s after the tap the stick looks wet but the
    // state is still 3. It reads 4 at the next check, with the stick back at its resting place.
    EXPECT_EQ(v->dettolState, 3);
    seconds(1.0);
    EXPECT_EQ(v->dettolState, 4);
    EXPECT_AT(v->dettolStick2, 154.8, 465.13);
    EXPECT_AT(v->gaugePanel, 714, 280.34);
}

TEST_F(LegSprayToInjection, TheDettolRubHurtsOnceAndALiftRestartsItWhereItWas) {
    toWetStick();
    d.down(d.centre(v->dettolStick2));
    ASSERT_EQ(v->dettolState, 5);
    EXPECT_EQ(v->dettolStick2->getRotation(), -90.f);
    EXPECT_EQ(stateOf(v->dettolNoise), eng::PlayState::Paused);
    EXPECT_TRUE(v->dettolRubHint->isVisible());

    const Vec2 on = aim(v->dettolInjury, kDettolTip);
    // Each move in contact takes 2 off the opacity: 28 moves give 255 - 56 = 199. The last of them
    // read 201, still above the pain range, so the pain waits for the next move.
    rub(on, 28);
    EXPECT_EQ(v->dettolInjury->getOpacity(), 255 - 28 * 2);
    EXPECT_EQ(stateOf(v->dettolNoise), eng::PlayState::Playing);
    EXPECT_FALSE(v->dettolRubHint->isVisible());
    EXPECT_FALSE(v->painOnce);
    rub(on, 1);  // read at 199
    EXPECT_TRUE(v->painOnce);
    EXPECT_EQ(v->patientMood, 1);
    d.move({700, 900});  // no contact: the noise pauses, the hint shows
    EXPECT_EQ(stateOf(v->dettolNoise), eng::PlayState::Paused);
    EXPECT_TRUE(v->dettolRubHint->isVisible());

    d.up(d.lastPoint());
    EXPECT_EQ(v->dettolState, 4);
    EXPECT_FALSE(v->dettolRubHint->isVisible());
    EXPECT_EQ(playedCount("button_mathutaru_2.mp3"), 1);
    seconds(0.55);
    EXPECT_AT(v->dettolStick2, 154.8, 465.13);
    EXPECT_EQ(v->dettolStick2->getRotation(), 0.f);
    EXPECT_TRUE(v->dettolStick2->isVisible());
    EXPECT_TRUE(v->dettolHint->isVisible());
    EXPECT_EQ(v->touchLock, 0);

    d.down(d.centre(v->dettolStick2));
    ASSERT_EQ(v->dettolState, 5);
    const int left = v->dettolInjury->getOpacity();
    EXPECT_EQ(left, 255 - 29 * 2);
    // From 197 this gives (197 - 20) / 2 + 1 = 89 moves: after 88 the opacity is 21, after 89 it
    // is 19. The stage ends only when a further move reads a value below 20, hence the single
    // extra rub.
    const int lowerings = (left - 20) / 2 + 1;  // while at or above 20
    rub(on, lowerings);
    EXPECT_EQ(v->dettolState, 5);
    EXPECT_LT(v->dettolInjury->getOpacity(), 20);
    rub(on, 1);
    EXPECT_EQ(v->dettolState, 6);
    EXPECT_FALSE(v->painOnce);
    EXPECT_EQ(v->dettolInjury->getOpacity(), 0);
    EXPECT_TRUE(eng::Audio::get().playingEffects().empty());
    // Once the rub has ended a lift no longer puts the state back to 4, as it did half-way.
    d.up(d.lastPoint());
    EXPECT_EQ(v->dettolState, 6);
    seconds(0.15);
    ASSERT_FALSE(particles("All_tool_final_pa.plist").empty());
    EXPECT_EQ(particles("All_tool_final_pa.plist").back()->getPosition(), v->wound->getPosition());
    seconds(2.0);
    EXPECT_TRUE(v->injectionThumb->isVisible());
    EXPECT_TRUE(v->toolTray->isVisible());
    seconds(1.0);
    EXPECT_AT(v->toolTray, 147.599289, 212.73259);
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_NEAR(v->dettolBottle->getPositionX(), -200.f * v->sx, 0.01);
}

TEST_F(LegSprayToInjection, TheInjectionDrainsIntoTheRingAndTheTrayBringsTheStapler) {
    reach(Stage::Injection);
    ASSERT_TRUE(d.waitThumb(v->injectionThumb, "injection")) << d.failure();
    d.down(d.centre(v->injectionThumb));
    ASSERT_EQ(v->injectionState, 1);
    EXPECT_TRUE(v->injectionRing->isVisible());
    // An early lift: back home, the thumbnail again, the ring hidden.
    d.up(d.lastPoint());
    EXPECT_EQ(v->injectionState, 0);
    EXPECT_FALSE(v->injectionRing->isVisible());
    seconds(0.55);
    EXPECT_TRUE(v->injectionThumb->isVisible());
    EXPECT_FALSE(v->syringe->isVisible());

    d.down(d.centre(v->injectionThumb));
    // The needle's tip lies 120 left of and 110 above the finger, so the finger goes right of and
    // below the ring.
    d.move(aim(v->injectionRing, {-120, 110}));
    ASSERT_EQ(v->injectionState, 2);
    EXPECT_EQ(v->rewardSpot, 7);
    EXPECT_FALSE(v->injectionRing->isVisible());
    EXPECT_AT(v->syringe, 674.4, 410.14);
    // After the hit a lift must not send the syringe home, unlike the early lift above.
    d.up(d.lastPoint());
    EXPECT_EQ(v->injectionState, 2);
    seconds(0.85);
    EXPECT_EQ(playedCount("injection_levels.mp3"), 1);
    EXPECT_EQ(playedCount("ouch.mp3"), 1);
    seconds(1.4);
    EXPECT_EQ(v->syringeLiquid->getScaleY(), 0.f);
    ASSERT_FALSE(particles("All_tool_final_pa.plist").empty());
    // The ring is hidden by now, but its position still places the burst.
    EXPECT_EQ(particles("All_tool_final_pa.plist").back()->getPosition(),
              v->injectionRing->getPosition());
    // Counted from the hit, the checks fall at 0.85, 2.25, 2.85 and 4.3 s, so these last two lie
    // just past the 2.8 s and 4 s changes.
    seconds(0.6);
    EXPECT_TRUE(v->injectionThumb->isVisible());  // shown at 2.8 s, hidden at 4 s
    seconds(1.45);
    EXPECT_FALSE(v->injectionThumb->isVisible());
    EXPECT_TRUE(v->staplerThumb->isVisible());
    // The stapler can already be seen, but input stays locked for a while longer.
    EXPECT_EQ(v->touchLock, 1);
    seconds(1.3);
    EXPECT_EQ(v->touchLock, 0);
}

}  // namespace
