// Clumsy play with two fingers, and hints while a tool is in the hand: only the finger that
// took a tool moves or drops it, and taking a tool again stops its hint, due or running.
#include <gtest/gtest.h>

#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/fracture_driver.h"
#include "support/girl_driver.h"
#include "support/leg_driver.h"

namespace {

using eng::Vec2;
constexpr int kSecond = 7;  // the other finger's touch id

// A second finger goes down at `p`, moves a little and lifts, a frame each.
void otherFinger(GameHarness& h, const eng::Node* layer, Vec2 p) {
    h.touchDown(h.layerPointToPixels(layer, p), kSecond);
    h.frames(1);
    h.touchMove(h.layerPointToPixels(layer, p + Vec2{15.f, 15.f}), kSecond);
    h.frames(1);
    h.touchUp(h.layerPointToPixels(layer, p + Vec2{15.f, 15.f}), kSecond);
    h.frames(1);
}

TEST(SecondFinger, LevelTwoSprayStaysInTheFirstFingersHand) {
    GameHarness h;
    LegDriver d(h);
    Leg_View* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.playStages(LegDriver::Stage::CottonStand, LegDriver::Stage::CottonStand)) << d.failure();
    ASSERT_TRUE(d.waitThumb(v->sprayThumb, "spray")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->sprayThumb, [v] { return v->sprayState == 1; }, "spray")) << d.failure();
    const Vec2 held = d.centre(v->sprayThumb) + Vec2{-40.f, 40.f};
    d.move(held);
    const Vec2 at = v->sprayInHand->getPosition();
    otherFinger(h, v, v->at(600.f, 800.f));
    EXPECT_EQ(v->sprayState, 1);
    EXPECT_EQ(v->sprayInHand->getPosition(), at);
    EXPECT_TRUE(v->sprayInHand->isVisible());
    d.up(held);
    EXPECT_EQ(v->sprayState, 0);  // the first finger's lift still sends it home
}

TEST(SecondFinger, LevelThreeShowerStaysHeldWhenAnotherFingerLifts) {
    GameHarness h;
    FractureDriver d(h);
    leg_fracture* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.waitReady(&leg_fracture::skin_counter, 0, v->shower, "shower")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->shower, &leg_fracture::skin_counter, 1, "shower")) << d.failure();
    const Vec2 held = d.centre(v->shower) + Vec2{-30.f, 30.f};
    d.move(held);
    const Vec2 at = v->shower->getPosition();
    otherFinger(h, v, v->at(150.f, 850.f));
    EXPECT_EQ(v->skin_counter, 1);
    EXPECT_EQ(v->shower->getPosition(), at);
    d.up(held);
    EXPECT_EQ(v->skin_counter, 0);
}

TEST(SecondFinger, LevelFourInjectionFollowsOnlyTheFingerThatTookIt) {
    GameHarness h;
    GirlDriver d(h);
    DadoDirOzizuva* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.waitForStep(0) && d.waitReady(v->injectionThumb, "injection")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->injectionThumb, v->injectionThumb, "the injection")) << d.failure();
    const Vec2 held = d.lastPoint() + Vec2{40.f, 40.f};
    d.move(held);
    otherFinger(h, v, v->at(150.f, 850.f));
    EXPECT_TRUE(DadoDirOzizuva::reads(v->injectionThumb, DadoDirOzizuva::kHeld));
    EXPECT_EQ(v->inHandInjection->getPosition(), held);
    EXPECT_EQ(v->inHandInjection->getNumberOfRunningActions(), 0u);  // no flight home
    ASSERT_TRUE(d.dropAt(GirlDriver::centre(v->injectionTarget), v->injectionThumb, "the injection"))
        << d.failure();
}

// Level 3: the hint comes back 0.3 s after an early lift; a re-grab before then cancels it,
// and it stays away while the tool is held.
TEST(HintWhileHeld, LevelThreeReGrabCancelsTheHintDueAfterTheLift) {
    GameHarness h;
    FractureDriver d(h);
    leg_fracture* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.waitReady(&leg_fracture::skin_counter, 0, v->shower, "shower")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->shower, &leg_fracture::skin_counter, 1, "shower")) << d.failure();
    const Vec2 away = d.centre(v->shower) + Vec2{-30.f, 30.f};
    d.move(away);
    d.up(away);
    h.frames(2);
    d.down(d.centre(v->shower));
    ASSERT_EQ(v->skin_counter, 1);
    h.seconds(1.0);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_EQ(v->hand->getNumberOfRunningActions(), 0u);
}

// Level 4: the stapler's hint starts at once on an early lift; the finger that takes the
// stapler again during its flight stops it, and no second loop starts on the hand.
TEST(HintWhileHeld, LevelFourStaplerTakenInFlightStopsItsHint) {
    GameHarness h;
    GirlDriver d(h);
    DadoDirOzizuva* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.playSteps(0, 7)) << d.failure();
    ASSERT_TRUE(d.waitForStep(8) && d.waitReady(v->staplerThumb, "stapler")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->staplerThumb, v->staplerThumb, "the stapler")) << d.failure();
    const Vec2 away = d.lastPoint() + Vec2{40.f, -40.f};
    d.move(away);
    d.up(away);
    ASSERT_TRUE(v->hintHandA->isVisible());  // hint 10 at once
    h.frames(2);
    const Vec2 seen = GirlDriver::centre(v->inHandStapler);
    d.down(seen);
    d.move(seen);
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_EQ(v->hintHandA->getNumberOfRunningActions(), 0u);
    h.seconds(1.0);
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_NEAR(v->inHandStapler->getPositionX(), seen.x, 0.01f);  // held where taken, no flight
    EXPECT_NEAR(v->inHandStapler->getPositionY(), seen.y, 0.01f);
}

}  // namespace
