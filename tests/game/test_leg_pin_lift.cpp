// The pin lifted once it is free again after a hit, while its poke is still running: it flies
// home from where it is and rests there, on screen (the poke and the return used to stack).
#include <gtest/gtest.h>

#include <cmath>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/game_harness.h"
#include "support/leg_driver.h"

namespace {

constexpr eng::Vec2 kPinHome{135.599319f, 142.422745f};
constexpr int kPinRearmFrames = 84;  // 1.4 s after the hit the pin is free again; the poke runs 1.5 s

TEST(LegPin, LiftedWhileItsPokeRunsItRestsAtHome) {
    for (const eng::Size device : {eng::Size{768, 1024}, eng::Size{1080, 1920}}) {
        GameOptions o;
        o.device = device;
        GameHarness h(o);
        LegDriver d(h);
        Leg_View* v = d.open();
        ASSERT_TRUE(d.openCloseUpDirectly()) << d.failure();
        ASSERT_TRUE(d.waitAtHome(v->pin, kPinHome, "pin")) << d.failure();
        d.down(d.centre(v->pin));
        d.move(d.fingerFor(v->germ[1], LegDriver::kPinTip));
        ASSERT_EQ(v->pinState, 2);
        h.frames(kPinRearmFrames - 1);
        ASSERT_EQ(v->pinState, 1);
        ASSERT_GT(v->pin->getNumberOfRunningActions(), 0u);  // the poke is not over
        d.up(d.lastPoint());
        EXPECT_TRUE(d.waitAtHome(v->pin, kPinHome, "pin")) << d.failure();
        h.frames(60);
        EXPECT_NEAR(v->pin->getPositionX(), kPinHome.x * v->sx, 0.01f);
        EXPECT_NEAR(v->pin->getPositionY(), kPinHome.y * v->sy, 0.01f);
        EXPECT_EQ(v->pinState, 0);
    }
}

}  // namespace
