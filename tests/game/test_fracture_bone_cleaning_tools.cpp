// Level 3, bone cleaning: the magnifier's zoom-in, the dirt picker, the dot remover and the
// rash remover, and the hand-over to the tweezers.
#include "fracture_steps_fixture.h"

namespace {

using eng::Vec2;
using V = leg_fracture;

// Plays the bone cleaning through the driver's touches and follows bone_counter from 0 to 13. Each
// tool has a ready value and a held value: 0 and 1 for the magnifier, 3 and 4 for the picker, 6
// and 7 for the dot remover, 9 and 10 for the rash remover. An early lift falls back to the ready
// value; finishing moves on to 2, 5, 8 and 12, and 11 is a rash being removed. The offsets here
// lead from a tool's position to its tip, so a touch goes to target minus offset.
constexpr Vec2 kPickerTip{-90, 120}, kDotRemoverTip{-60, 130}, kRashRemoverTip{-40, 150};

class FractureBoneCleaning : public FractureSteps {
protected:
    // The earlier steps are played through in their order instead of setting fields, so every test
    // meets the bone step in the state that real play leaves behind.
    void SetUp() override {
        start();
        play(d.playSkin());
        play(d.playIncision());
        play(d.playRetractor());
    }
    // The "okicon.plist" effects made so far.
    std::size_t okBursts() const { return particles("okicon.plist").size(); }
};

TEST_F(FractureBoneCleaning, TheMagnifierOpensTheBoneViewAndBringsThePicker) {
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 0, v->magnifier, "magnifier")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->magnifier, &V::bone_counter, 1, "magnifier")) << d.failure();
    d.move({600, 700});
    EXPECT_EQ(v->bone_counter, 1);
    // Lifting away from the goal drops the magnifier: the counter returns to 0, the tool is back
    // home within 0.3 s and the hand shows the hint again.
    d.up({600, 700});
    EXPECT_EQ(v->bone_counter, 0);
    seconds(0.3);
    EXPECT_AT(v->magnifier, 580, 158);
    EXPECT_TRUE(demoFrom({526, 164}));

    ASSERT_TRUE(d.pickUp(v->magnifier, &V::bone_counter, 1, "magnifier")) << d.failure();
    clearSounds();
    d.move({283, 279});
    // Reaching the spot is enough; the view opens during the move, before the finger lifts.
    EXPECT_EQ(v->bone_counter, 2);
    EXPECT_EQ(playedCount("pop_up_open.mp3"), 1);
    EXPECT_FALSE(v->magnifier->isVisible());
    d.up({283, 279});
    // With the counter at 2 the lift no longer sends the magnifier home, so it stays hidden where
    // it was released.
    EXPECT_AT(v->magnifier, 283, 279);
    seconds(1.0);
    EXPECT_AT(v->bone_view, 384, 512);
    EXPECT_FLOAT_EQ(v->bone_view->getScale(), v->su);
    EXPECT_AT(v->dirt[2], 355, 350);
    EXPECT_AT(v->rashes[3], 277, 252);
    EXPECT_AT(v->dots[3], 277, 252);
    EXPECT_AT(v->dot_rings[4], 242, 324);
    EXPECT_AT(v->rash_rings[1], 338, 357);
    // The rings are already in place but hidden. They appear only while their remover is held.
    EXPECT_FALSE(v->rash_rings[1]->isVisible());
    EXPECT_AT(v->fragment, 226, 420);
    EXPECT_EQ(v->gaugeValue(), 0.f);
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 3, v->picker, "picker")) << d.failure();
    EXPECT_AT(v->picker, 727, 248);
    EXPECT_AT(v->gauge, 689, 459);
    EXPECT_AT(v->gauge_back, 719, 665);
    EXPECT_TRUE(demoFrom({599, 158}));
}

// -2 per contact (1.2 truncated), 0.29 per contact; a spot alone stops at 9, 123 contacts.
TEST_F(FractureBoneCleaning, ThePickerWearsEachDirtSpotAndEndsOnTheGauge) {
    play(d.playMagnifier());
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 3, v->picker, "picker")) << d.failure();
    clearSounds();
    ASSERT_TRUE(d.pickUp(v->picker, &V::bone_counter, 4, "picker")) << d.failure();
    EXPECT_EQ(playedLooped("spray.mp3"), 1);
    d.move({500, 500});
    // The picker does not follow the finger everywhere: a touch at y 500 leaves it at 358, while y
    // 360 below is taken as it is.
    EXPECT_AT(v->picker, 500, 358);
    EXPECT_AT(v->picker_tip, 410, 463.323975f);
    d.move({500, 360});
    EXPECT_AT(v->picker, 500, 360);

    const Vec2 first = FractureDriver::aimTip(v->dirt[1], kPickerTip);
    // Seven rubs more than needed. Opacity goes 255 - 123 * 2 = 9 and stops there, and the gauge
    // stops with it at 123 * 0.29 = 35.67, so one spot cannot fill the gauge alone.
    rub(first, 130);
    EXPECT_EQ(v->dirt[1]->getOpacity(), 9);
    const float alone = v->gaugeValue();
    EXPECT_NEAR(alone, 123 * 0.29, 1e-3);
    d.up(first);
    EXPECT_EQ(v->bone_counter, 3);
    EXPECT_FALSE(v->picker_spray->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->spray_sound_id)),
              eng::PlayState::Stopped);
    seconds(1.0);
    // A lift after real work brings no hint, unlike the magnifier's early lift.
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_AT(v->picker, 727, 248);

    ASSERT_TRUE(d.pickUp(v->picker, &V::bone_counter, 4, "picker")) << d.failure();
    rub(FractureDriver::aimTip(v->dirt[2], kPickerTip), 123);
    EXPECT_EQ(v->dirt[2]->getOpacity(), 9);
    // Two spots give 246 * 0.29 = 71.34. The gauge must pass 95, so 82 more contacts are needed:
    // 328 * 0.29 = 95.12, while 327 give only 94.83.
    const int needed = eventsToFill(v->gaugeValue(), 0.29, 95.f);
    EXPECT_EQ(246 + needed, 328);
    const Vec2 third = FractureDriver::aimTip(v->dirt[3], kPickerTip);
    rub(third, needed - 1);
    EXPECT_EQ(v->bone_counter, 4);
    const std::size_t bursts = particles("FINAL_DONUT_MAIN.plist").size();
    rub(third, 1);
    EXPECT_EQ(v->bone_counter, 5);
    // The gauge ends this step, not the spots. The third has had only 82 contacts and would still
    // stand at 255 - 164 = 91, so the remains of all spots are cleared at once.
    for (int i = 1; i <= V::kDirt; ++i) EXPECT_EQ(v->dirt[i]->getOpacity(), 0);
    EXPECT_EQ(particles("FINAL_DONUT_MAIN.plist").size(), bursts + 1);
    EXPECT_AT(v->picker_tip, 2000, 20000);
    EXPECT_AT(v->picker, 727, 248);
    // Filled up from 95.12 on completion; it is back at 0 a second later, ready for the next tool.
    EXPECT_EQ(v->gaugeValue(), 100.f);
    d.up(third);
    seconds(1.0);
    EXPECT_AT(v->picker, 1200, 248);
    EXPECT_EQ(v->gaugeValue(), 0.f);
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 6, v->dot_remover, "dot remover")) << d.failure();
    EXPECT_AT(v->dot_remover, 688, 164);
    EXPECT_AT(v->gauge, 689, 459);
    EXPECT_AT(v->gauge_back, 719, 665);
}

TEST_F(FractureBoneCleaning, EachFinishedDotIsRewardedAndItsRingNeverComesBack) {
    play(d.playMagnifier());
    play(d.playPicker());
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 6, v->dot_remover, "dot remover")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->dot_remover, &V::bone_counter, 7, "dot remover")) << d.failure();
    for (int i = 1; i <= V::kRings; ++i) EXPECT_TRUE(v->dot_rings[i]->isVisible()) << i;
    const Vec2 aim = FractureDriver::aimTip(v->dots[1], kDotRemoverTip);
    // Saved now because the finished dot is moved far away, while the burst must appear where it
    // was.
    const Vec2 dot = v->dots[1]->getPosition();
    rub(aim, 122);
    // 255 - 122 * 2 = 11 is not yet finished; the next contact would reach 9, and that finishes
    // the dot.
    EXPECT_EQ(v->dots[1]->getOpacity(), 11);
    EXPECT_TRUE(v->dot_beam->isVisible());
    clearSounds();
    const std::size_t oks = okBursts();
    rub(aim, 1);
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 1);
    ASSERT_EQ(okBursts(), oks + 1);
    EXPECT_EQ(v->ok_burst->getPosition(), dot);
    EXPECT_FALSE(v->dot_rings[1]->isVisible());
    EXPECT_AT(v->dot_rings[1], 2000, 2000);
    EXPECT_EQ(v->dots[1]->getOpacity(), 0);
    EXPECT_AT(v->dots[1], 20000, 29999);
    seconds(0.1);
    EXPECT_EQ(played().size(), 2u);  // the praise after the sound
    d.up(aim);
    EXPECT_EQ(v->bone_counter, 6);
    EXPECT_FALSE(v->dot_beam->isVisible());
    // A lift hides every ring. The next pick-up shows them again, except the ring of a finished
    // dot.
    for (int i = 1; i <= V::kRings; ++i) EXPECT_FALSE(v->dot_rings[i]->isVisible()) << i;
    seconds(1.0);
    EXPECT_FALSE(v->hand->isVisible());

    ASSERT_TRUE(d.pickUp(v->dot_remover, &V::bone_counter, 7, "dot remover")) << d.failure();
    EXPECT_FALSE(v->dot_rings[1]->isVisible());
    for (int i = 2; i <= V::kRings; ++i) EXPECT_TRUE(v->dot_rings[i]->isVisible()) << i;
    const std::size_t bursts = particles("FINAL_DONUT_MAIN.plist").size();
    // The last dot gets one contact less. With the 123 of the first dot that makes 491 contacts,
    // and 491 * 0.2 = 98.2 on the gauge.
    for (int i = 2; i <= V::kDots; ++i) rub(FractureDriver::aimTip(v->dots[i], kDotRemoverTip), i < V::kDots ? 123 : 122);
    // The dots decide the end, not the gauge: past 95 and one contact short, the step goes on.
    EXPECT_EQ(v->bone_counter, 7);
    EXPECT_NEAR(v->gaugeValue(), 491 * 0.2, 1e-3);
    rub(FractureDriver::aimTip(v->dots[V::kDots], kDotRemoverTip), 1);
    EXPECT_EQ(v->bone_counter, 8);
    EXPECT_FALSE(v->dots[1]->isVisible());
    EXPECT_EQ(v->gaugeValue(), 100.f);
    // This step ends without the big burst that closes the picker's step.
    EXPECT_EQ(particles("FINAL_DONUT_MAIN.plist").size(), bursts);
    EXPECT_AT(v->dot_remover_tip, 2000, 20000);
    EXPECT_AT(v->dot_remover, 688, 164);
    d.up(d.lastPoint());
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 9, v->rash_remover, "rash remover")) << d.failure();
    EXPECT_AT(v->rash_remover, 707, 164);
    EXPECT_TRUE(demoFrom({622, 137}));
}

// 1.5 s after a removal the remover counts as held again, without a new touch down; a sweep
// over two rashes removes both and runs the gauge to the same value + 25.
TEST_F(FractureBoneCleaning, TheRashRemoverTakesEachRashWholeAndHandsOverToTheTweezers) {
    play(d.playMagnifier());
    play(d.playPicker());
    play(d.playDotRemover());
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 9, v->rash_remover, "rash remover")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->rash_remover, &V::bone_counter, 10, "rash remover")) << d.failure();
    for (int i = 1; i <= V::kRings; ++i) EXPECT_TRUE(v->rash_rings[i]->isVisible()) << i;
    clearSounds();
    const Vec2 first = FractureDriver::aimTip(v->rashes[1], kRashRemoverTip);
    d.move(first);
    // A single touch of the tip takes the rash; no rubbing is needed. The remover leaves the
    // finger for a fixed place, and the counter at 11 shuts out moves and lifts until the removal
    // is over.
    EXPECT_EQ(v->bone_counter, 11);
    EXPECT_AT(v->rash_remover, 382, 208);
    EXPECT_FALSE(v->rash_rings[1]->isVisible());
    EXPECT_AT(v->rash_rings[1], 2000, 2000);
    EXPECT_EQ(playedCount("maker_pouring_mash.mp3"), 1);
    EXPECT_FALSE(v->ok_burst->isVisible());
    d.move(first);  // again during the fade: nothing
    EXPECT_AT(v->rash_remover, 382, 208);
    d.up(first);    // nor a lift
    EXPECT_EQ(v->bone_counter, 11);
    seconds(1.0);
    EXPECT_EQ(v->rashes[1]->getOpacity(), 0);
    EXPECT_FLOAT_EQ(v->gaugeValue(), 25.f);
    EXPECT_TRUE(v->ok_burst->isVisible());
    EXPECT_EQ(calls("stopAllEffects"), 1);
    // The remover is back at its home place although the counter says held, which is why the next
    // touch behaves unusually.
    ASSERT_TRUE(d.waitCounter(&V::bone_counter, 10, "held again")) << d.failure();
    EXPECT_AT(v->rash_remover, 707, 164);

    // A new touch anywhere picks nothing, yet its moves drag the remover; a lift sends it
    // home without a hint.
    d.down({500, 600});
    EXPECT_EQ(v->bone_counter, 10);
    d.move({520, 600});
    EXPECT_AT(v->rash_remover, 520, 600);
    d.up({520, 600});
    EXPECT_EQ(v->bone_counter, 9);
    for (int i = 1; i <= V::kRings; ++i) EXPECT_FALSE(v->rash_rings[i]->isVisible()) << i;
    seconds(1.0);
    EXPECT_FALSE(v->hand->isVisible());

    ASSERT_TRUE(d.pickUp(v->rash_remover, &V::bone_counter, 10, "rash remover")) << d.failure();
    EXPECT_FALSE(v->rash_rings[1]->isVisible());
    EXPECT_TRUE(v->rash_rings[3]->isVisible());
    // Rashes 3 and 4 overlap: a tip on their common edge meets both.
    const eng::Rect r3 = v->rashes[3]->getBoundingBox(), r4 = v->rashes[4]->getBoundingBox();
    // The centre of the shared rectangle: the larger minimum and the smaller maximum on each axis,
    // averaged. Spans 10 to 30 and 20 to 50, for example, share 20 to 30 and give 25.
    const Vec2 edge{(std::max(r3.minX(), r4.minX()) + std::min(r3.maxX(), r4.maxX())) / 2,
                    (std::max(r3.minY(), r4.minY()) + std::min(r3.maxY(), r4.maxY())) / 2};
    d.move(edge - kRashRemoverTip);
    EXPECT_EQ(v->bone_counter, 11);
    ASSERT_TRUE(d.waitCounter(&V::bone_counter, 10, "held again")) << d.failure();
    EXPECT_EQ(v->rashes[3]->getOpacity(), 0);
    EXPECT_EQ(v->rashes[4]->getOpacity(), 0);
    // Two rashes go but the gauge gains only 25, since both removals aim at the same 25 + 25.
    EXPECT_FLOAT_EQ(v->gaugeValue(), 50.f);
    // Faded to opacity 0 but still flagged visible; the flag is cleared only when the whole step
    // completes.
    EXPECT_TRUE(v->rashes[1]->isVisible());

    d.move(FractureDriver::aimTip(v->rashes[2], kRashRemoverTip));
    EXPECT_EQ(v->bone_counter, 11);
    // The call-back that holds it again and rash_complet fall due together: the call-back
    // runs first, so the counter goes from 11 straight to 12 in one frame.
    ASSERT_TRUE(d.waitFor([&] { return v->bone_counter != 11; }, "the last removal")) << d.failure();
    EXPECT_EQ(v->bone_counter, 12);
    // The step ends at 75, because the removed rashes decide it and not the gauge.
    EXPECT_FLOAT_EQ(v->gaugeValue(), 75.f);
    EXPECT_FALSE(v->rashes[1]->isVisible());
    EXPECT_AT(v->rash_remover, 707, 164);
    EXPECT_AT(v->rash_remover_tip, 2000, 20000);
    d.up(d.lastPoint());
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 13, v->tweezers, "tweezers")) << d.failure();
    EXPECT_AT(v->tweezers, 656, 182);
    EXPECT_AT(v->rash_remover, 1200, 164);
    EXPECT_AT(v->gauge, 1200, 459);
    EXPECT_AT(v->gauge_back, 1200, 665);
    EXPECT_EQ(v->gaugeValue(), 0.f);
    EXPECT_TRUE(demoFrom({555, 196}));
    // A late second call must not disturb the tweezers' step, which has already begun at 13.
    v->rash_complet(0);  // acts once only
    EXPECT_EQ(v->bone_counter, 13);
}

}  // namespace
