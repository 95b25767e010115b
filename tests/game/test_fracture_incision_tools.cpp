// Level 3, incision and retractor phases: the cotton's dip and rub, the scan, the injection and
// its plunger, the cut, the retractor and its two ring taps.
#include <algorithm>

#include "fracture_steps_fixture.h"

namespace {

using eng::Vec2;
using V = leg_fracture;

// Each test begins with the skin phase already played, so incision_counter starts at the cotton.
// The helpers search the recorded audio calls, which lets a test check the order of sounds as well
// as their number.
class FractureIncision : public FractureSteps {
protected:
    void SetUp() override {
        start();
        play(d.playSkin());
    }
    static bool isPraise(const std::string& f) {
        return std::find(std::begin(V::kPraise), std::end(V::kPraise), f) != std::end(V::kPraise);
    }
    static int praiseCount() {
        int n = 0;
        // The bool converts to 0 or 1, so a praise file played twice counts twice.
        for (const auto& f : played()) n += isPraise(f);
        return n;
    }
    // Index of the last call with that op (or effect file), -1 if none.
    static int lastCall(const std::string& opOrFile) {
        const auto& c = eng::Audio::get().calls();
        // The index is signed because the loop ends by stepping below 0; with an unsigned index
        // the condition i >= 0 would hold forever.
        for (int i = static_cast<int>(c.size()) - 1; i >= 0; --i)
            if (c[i].op == opOrFile || (c[i].op == "playEffect" && c[i].file == opOrFile)) return i;
        return -1;
    }
    // Returns an index into the same list as lastCall, so the two results can be compared to tell
    // which call came later. Without any praise it is -1, below every real index, so an
    // expectation that praise came last fails.
    static int lastPraise() {
        const auto& c = eng::Audio::get().calls();
        for (int i = static_cast<int>(c.size()) - 1; i >= 0; --i)
            if (c[i].op == "playEffect" && isPraise(c[i].file)) return i;
        return -1;
    }
    void tap(Vec2 p) {
        d.down(p);
        d.up(p);
    }
};

// The counter is 0 while the cotton waits, 1 in the hand, 0 again after a drop in the wrong place,
// 2 from the moment the dip point is reached and 3 when the wet cotton is ready.
TEST_F(FractureIncision, TheCottonDroppedShortSnapsBackAndTheDipShakesIt) {
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 0, v->cotton, "cotton")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->cotton, &V::incision_counter, 1, "cotton")) << d.failure();
    EXPECT_EQ(v->cotton->getRotation(), -95.f);
    // Dragging to a wrong place decides nothing; the counter stays 1 until the finger lifts.
    d.move({300, 600});
    EXPECT_EQ(v->incision_counter, 1);
    clearSounds();
    d.up({300, 600});
    EXPECT_EQ(v->incision_counter, 0);
    // The dry cotton is home directly after the release, with no flight to wait for, unlike the
    // wet cotton in the next test.
    EXPECT_AT(v->cotton, 433, 191);
    EXPECT_EQ(v->cotton->getRotation(), 0.f);
    EXPECT_EQ(playedCount("woosh-03.mp3"), 1);
    EXPECT_EQ(playedCount("return_tool.mp3"), 0);
    seconds(0.1);
    EXPECT_TRUE(demoFrom({427, 307}));

    ASSERT_TRUE(d.pickUp(v->cotton, &V::incision_counter, 1, "cotton")) << d.failure();
    clearSounds();
    // The move alone starts the dip, with the finger still down. Two return_tool sounds are there
    // at once, a third follows by 0.5 s and a fourth by 1 s, when the effects have been stopped.
    d.move({649, 324});
    EXPECT_EQ(v->incision_counter, 2);
    EXPECT_EQ(v->hand->getRotation(), 55.f);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_EQ(playedCount("return_tool.mp3"), 2);
    d.up({649, 324});  // no return case while it shakes
    EXPECT_EQ(v->incision_counter, 2);
    seconds(0.5);
    EXPECT_EQ(playedCount("return_tool.mp3"), 3);
    EXPECT_EQ(calls("stopAllEffects"), 0);
    seconds(0.5);
    EXPECT_EQ(playedCount("return_tool.mp3"), 4);
    EXPECT_EQ(calls("stopAllEffects"), 1);
    EXPECT_EQ(praiseCount(), 0);
    // The praise comes in the second after the stop, so the stop cannot cut it off. The counter is
    // still 2 by then, which is why step 3 has to be waited for.
    seconds(1.0);
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_EQ(v->incision_counter, 2);
    ASSERT_TRUE(d.waitCounter(&V::incision_counter, 3, "the wet cotton")) << d.failure();
    EXPECT_AT(v->cotton, 433, 191);
    EXPECT_EQ(v->cotton->getRotation(), 0.f);
    EXPECT_TRUE(demoFrom({350, 188}));
}

// +1 per contact; 238 contacts reach 95 at opacity 238. The wet cotton flies home on a lift.
TEST_F(FractureIncision, TheAntisepticRubKeepsItsWorkAcrossALiftAndParksTheGauge) {
    play(d.playCottonDip());
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 3, v->cotton, "wet cotton")) << d.failure();
    clearSounds();
    ASSERT_TRUE(d.pickUp(v->cotton, &V::incision_counter, 4, "wet cotton")) << d.failure();
    EXPECT_EQ(playedLooped("rubbing_cream.mp3"), 1);
    const Vec2 aim = FractureDriver::aimTip(v->liquid, {-90, 30});
    rub(aim, 10);
    EXPECT_EQ(v->liquid->getOpacity(), 10);
    // Ten contacts at 0.4 each make 4.
    EXPECT_FLOAT_EQ(v->gaugeValue(), 4.f);
    clearSounds();
    d.up(aim);
    EXPECT_EQ(v->incision_counter, 3);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    EXPECT_EQ(playedCount("woosh-03.mp3"), 0);
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->antiseptic_sound_id)),
              eng::PlayState::Stopped);
    // Right after the lift the cotton is still on its way; it must have arrived one second later.
    EXPECT_FALSE(near(v->cotton->getPosition(), v->at(433, 191)));
    seconds(1.0);
    EXPECT_AT(v->cotton, 433, 191);
    EXPECT_FALSE(v->hand->isVisible());

    ASSERT_TRUE(d.pickUp(v->cotton, &V::incision_counter, 4, "wet cotton")) << d.failure();
    // The count goes on from the gauge's kept value: (95 - 4) / 0.4 = 227.5, so 228 more contacts.
    // The 237th contact overall leaves the gauge at 94.8, just short, and the 238th brings 95.2.
    const int needed = eventsToFill(v->gaugeValue(), 0.4, 95.f);
    EXPECT_EQ(10 + needed, 238);
    rub(aim, needed - 1);
    EXPECT_EQ(v->liquid->getOpacity(), 237);
    // Counted before the last contact, so that the comparison below shows that filling the gauge
    // adds no burst of this effect.
    const std::size_t bursts = particles("FINAL_DONUT_MAIN.plist").size();
    rub(aim, 1);
    EXPECT_EQ(v->incision_counter, 5);
    // The finishing contact jumps the opacity from 238 to 255 and the gauge to 100, and sends the
    // cotton home while the finger is still down.
    EXPECT_EQ(v->liquid->getOpacity(), 255);
    EXPECT_EQ(v->gaugeValue(), 100.f);
    EXPECT_AT(v->cotton, 433, 191);
    EXPECT_EQ(particles("FINAL_DONUT_MAIN.plist").size(), bursts);
    d.up(aim);
    seconds(1.0);
    EXPECT_AT(v->gauge, 1500, 459);
    EXPECT_AT(v->gauge_back, 1500, 665);
    EXPECT_EQ(v->gaugeValue(), 0.f);
    EXPECT_AT(v->cotton, 1200, 191);
    EXPECT_AT(v->bottle, 1200, 215);
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 6, v->scanner, "scanner")) << d.failure();
    EXPECT_AT(v->scanner, 631, 212);
    EXPECT_AT(v->gauge, 1500, 459);
}

// The scan's sounds stop at 2 s; the praise due at that moment plays after the stop.
TEST_F(FractureIncision, TheScanThenTheInjectionSetOnItAndItsPlunger) {
    play(d.playCottonDip());
    play(d.playAntiseptic());
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 6, v->scanner, "scanner")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->scanner, &V::incision_counter, 7, "scanner")) << d.failure();
    // A missed scanner takes the counter from 7 back to 6 and has up to 0.3 s to return, so its
    // place is checked after the wait.
    d.move({300, 600});
    d.up({300, 600});
    EXPECT_EQ(v->incision_counter, 6);
    seconds(0.3);
    EXPECT_AT(v->scanner, 631, 212);
    EXPECT_TRUE(demoFrom({526, 164}));

    ASSERT_TRUE(d.pickUp(v->scanner, &V::incision_counter, 7, "scanner")) << d.failure();
    clearSounds();
    d.move({217, 252});
    EXPECT_EQ(v->incision_counter, 8);
    // On reaching the leg the scanner leaves the finger at 217, 252 and snaps to its own resting
    // place.
    EXPECT_AT(v->scanner, 250, 278);
    EXPECT_FALSE(v->liquid->isVisible());
    EXPECT_AT(v->liquid, 2000, 2200);
    EXPECT_TRUE(isPlaying("machine_button.mp3"));
    d.up({217, 252});
    h.frames(28);  // 30 frames from the drop: the first fade's end
    EXPECT_EQ(v->scan->getOpacity(), 255);
    h.frames(30);
    EXPECT_EQ(v->scan->getOpacity(), 160);
    // Waiting for the stop itself, not for a fixed time, lets the next lines compare call order: a
    // praise started before stopAllEffects would be silenced by it.
    h.runUntil([] { return calls("stopAllEffects") > 0; });
    EXPECT_FALSE(isPlaying("machine_button.mp3"));
    EXPECT_GT(lastPraise(), lastCall("stopAllEffects"));
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 9, v->injection, "injection")) << d.failure();
    EXPECT_AT(v->injection, 513, 190);
    // injection_front shows the same picture as injection but is a separate sprite drawn after it,
    // so both must stand at the same place at every stage.
    EXPECT_AT(v->injection_front, 513, 190);
    EXPECT_EQ(v->scan->getOpacity(), 255);
    EXPECT_TRUE(demoFrom({472, 164}));

    // Dropped off the scan it is set back at once; on the scan it waits for the plunger.
    ASSERT_TRUE(d.pickUp(v->injection, &V::incision_counter, 10, "injection")) << d.failure();
    d.move({600, 700});
    EXPECT_AT(v->injection_front, 600, 700);
    clearSounds();
    d.up({600, 700});
    EXPECT_EQ(v->incision_counter, 9);
    EXPECT_AT(v->injection, 513, 190);
    EXPECT_AT(v->injection_front, 513, 190);
    EXPECT_EQ(playedCount("woosh-03.mp3"), 1);
    seconds(0.1);
    EXPECT_TRUE(demoFrom({472, 164}));
    ASSERT_TRUE(d.pickUp(v->injection, &V::incision_counter, 10, "injection")) << d.failure();
    clearSounds();
    // Reaching the scan's centre sets the injection down at 346, 243 and shows the hand; lifting
    // the finger afterwards must not send it back.
    const Vec2 scan = FractureDriver::centre(v->scan);
    d.move(scan);
    EXPECT_EQ(v->incision_counter, 11);
    EXPECT_AT(v->injection, 346, 243);
    EXPECT_AT(v->injection_front, 346, 243);
    EXPECT_AT(v->hand, 447, 145);
    EXPECT_TRUE(v->hand->isVisible());
    d.up(scan);
    EXPECT_EQ(v->incision_counter, 11);
    seconds(0.25);
    EXPECT_LT(v->hand->getScale(), v->su);
    EXPECT_EQ(praiseCount(), 1);
    EXPECT_EQ(played().size(), 1u);  // nothing but the praise

    // The body beside the plunger does nothing; the plunger starts the injection.
    const eng::Rect body = v->injection->getBoundingBox();
    tap({body.minX() + 5, body.midY()});
    EXPECT_EQ(v->incision_counter, 11);
    clearSounds();
    // The plunger's own position is relative to the injection, so its centre has to be taken in
    // layer coordinates for a tap.
    tap(d.layerCentre(v->plunger));
    EXPECT_EQ(v->incision_counter, 12);
    EXPECT_EQ(v->patient->currentAnimation(0), "pain");
    EXPECT_EQ(playedLooped("injection_levels.mp3"), 1);
    EXPECT_FALSE(v->hand->isVisible());
    tap(d.layerCentre(v->plunger));
    EXPECT_EQ(v->incision_counter, 12);
    // Counted from the tap, pain is checked at 0.5 s, normal at 0.8, pain again at 1.3 and normal
    // at 1.6. At 3 s the loop is silent and the injection home; at 4 s it is parked at x 1200.
    seconds(0.5);  // the tap's two frames and 0.5 s
    EXPECT_EQ(playedCount("ouch.mp3"), 1);
    EXPECT_EQ(v->patient->currentAnimation(0), "pain");
    seconds(0.3);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    seconds(0.5);
    EXPECT_EQ(v->patient->currentAnimation(0), "pain");
    seconds(0.3);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    seconds(1.4);
    EXPECT_FALSE(isPlaying("injection_levels.mp3"));
    EXPECT_AT(v->injection, 513, 190);
    // Plunger and liquid are children of the injection, so these values show the push from 166, 42
    // apart from where the injection stands.
    EXPECT_EQ(v->plunger->getPosition(), Vec2(166, 42));
    EXPECT_FLOAT_EQ(v->injection_liquid->getScaleY(), 0.f);
    seconds(1.0);
    EXPECT_AT(v->injection, 1200, 190);
    EXPECT_AT(v->scanner, 1200, 278);
    EXPECT_FALSE(v->scan->isVisible());
    EXPECT_AT(v->scan, 2000, 2000);
    EXPECT_EQ(v->incision_counter, 12);
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 13, v->cutter, "cutter")) << d.failure();
    EXPECT_AT(v->cutter, 595, 183);
    EXPECT_TRUE(demoFrom({526, 164}));
}

TEST_F(FractureIncision, TheCutThenTheRetractorAndItsTwoRingTaps) {
    play(d.playCottonDip());
    play(d.playAntiseptic());
    play(d.playScanner());
    play(d.playInjection());
    play(d.playPlunger());
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 13, v->cutter, "cutter")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->cutter, &V::incision_counter, 14, "cutter")) << d.failure();
    EXPECT_TRUE(v->cut_line->isVisible());
    d.move({600, 700});
    d.up({600, 700});
    EXPECT_FALSE(v->cut_line->isVisible());
    seconds(0.3);
    EXPECT_TRUE(demoFrom({526, 164}));
    // The scanner, cutter and magnifier demos share the start 526, 164, so the end point is what
    // ties this one to the cut.
    EXPECT_EQ(v->hand_end, v->at(149, 363));

    ASSERT_TRUE(d.pickUp(v->cutter, &V::incision_counter, 14, "cutter")) << d.failure();
    clearSounds();
    d.move({259, 356});
    EXPECT_EQ(v->incision_counter, 15);
    EXPECT_AT(v->cutter, 370, 356);
    EXPECT_EQ(playedCount("pop_up_open.mp3"), 1);
    EXPECT_EQ(playedCount("ouch.mp3"), 1);
    EXPECT_EQ(v->patient->currentAnimation(0), "pain");
    d.up({259, 356});
    // The cut is hidden at 1.25 s and visible at 1.3 s, which pins its appearance to a window of
    // 0.05 s. The patient is back to normal before it shows.
    seconds(1.25);
    EXPECT_FALSE(v->cut->isVisible());
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    seconds(0.05);
    EXPECT_TRUE(v->cut->isVisible());
    EXPECT_FALSE(v->cut_line->isVisible());
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    EXPECT_EQ(praiseCount(), 0);
    // Nothing can be picked up while the cut runs: every tool is parked beside the window, so
    // the finger goes where the retractor will wait.
    d.down(v->at(616, 167));
    d.up(d.lastPoint());
    EXPECT_EQ(v->incision_counter, 15);
    ASSERT_TRUE(d.waitReady(&V::incision_counter, 16, v->retractor, "retractor")) << d.failure();
    EXPECT_AT(v->cutter, 1200, 168);
    EXPECT_AT(v->retractor, 616, 167);

    ASSERT_TRUE(d.pickUp(v->retractor, &V::incision_counter, 17, "retractor")) << d.failure();
    d.move({225, 256});
    EXPECT_EQ(v->incision_counter, 18);
    EXPECT_AT(v->retractor, 283, 209);
    EXPECT_AT(v->hand, 203, 186);
    d.up({225, 256});
    EXPECT_EQ(v->incision_counter, 18);
    // The ring has a counter of its own: 0 and 2 wait for a tap, 1 and 3 follow one.
    // incision_counter stays at 18 until then.
    ASSERT_TRUE(d.waitCounter(&V::retractor_counter, 0, "the ring")) << d.failure();

    clearSounds();
    const Vec2 ring = d.layerCentre(v->retractor_ring);
    tap(ring);
    EXPECT_EQ(v->retractor_counter, 1);
    EXPECT_EQ(playedCount("Screw_Fitting.mp3"), 1);
    EXPECT_EQ(v->patient->currentAnimation(0), "pain");
    EXPECT_FALSE(v->hand->isVisible());
    tap(ring);  // still running
    EXPECT_EQ(v->retractor_counter, 1);
    seconds(0.5);
    // The wound is built with no width; the first tap opens it to half.
    EXPECT_FLOAT_EQ(v->wound->getScaleX(), 0.5f * v->sx);
    EXPECT_EQ(v->retractor_ring->getRotation(), 720.f);
    EXPECT_EQ(v->retractor_ring->getPosition(), Vec2(139, 34));
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_AT(v->hand, 214, 188);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    ASSERT_TRUE(d.waitCounter(&V::retractor_counter, 2, "the second tap")) << d.failure();
    // The centre is taken afresh because the first tap moved the ring from 129, 33 to 139, 34.
    tap(d.layerCentre(v->retractor_ring));
    EXPECT_EQ(v->retractor_counter, 3);
    EXPECT_FALSE(v->hand->isVisible());
    seconds(0.5);
    EXPECT_FLOAT_EQ(v->wound->getScaleY(), v->sy);
    EXPECT_EQ(v->retractor_arm1->getPosition(), Vec2(32, 92));
    EXPECT_EQ(v->retractor_arm2->getPosition(), Vec2(147, 119));
    // A third tap must leave the counter at 3; the magnifier then comes in under bone_counter.
    tap(d.layerCentre(v->retractor_ring));
    EXPECT_EQ(v->retractor_counter, 3);
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 0, v->magnifier, "magnifier")) << d.failure();
    EXPECT_AT(v->magnifier, 580, 158);
    EXPECT_TRUE(demoFrom({526, 164}));
}

}  // namespace
