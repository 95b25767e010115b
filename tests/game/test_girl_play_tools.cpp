// Level 4's tool steps played headless by touches computed from the live node tree, on a
// portrait tablet without a banner and on a tall phone under a 100-pixel banner. The drone,
// steel-pipe and dot-puzzle stretches are bridged by the sequencer case that ends each of them.
#include <gtest/gtest.h>

#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "support/game_harness.h"
#include "support/girl_driver.h"

namespace {

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

class GirlPlayTools : public ::testing::TestWithParam<Device> {};

TEST_P(GirlPlayTools, EveryToolStepPlaysByTouch) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    eng::Assets::get().clearMissing();
    GirlDriver d(h);
    DadoDirOzizuva* v = d.open();
    ASSERT_NE(v, nullptr);

    ASSERT_TRUE(d.playSteps(0, 5)) << d.failure();
    ASSERT_TRUE(d.waitForStep(6)) << d.failure();
    v->handpointer(21);  // after the drone and the first pipes: the stapler comes in
    ASSERT_TRUE(d.playSteps(8, 9)) << d.failure();
    ASSERT_TRUE(d.waitForStep(10)) << d.failure();
    v->handpointer(29);  // after the dot puzzle: the cutter comes in
    ASSERT_TRUE(d.playSteps(30, 33)) << d.failure();

    EXPECT_EQ(v->stepNo, 33);
    EXPECT_TRUE(v->nextButton->isVisible());
    EXPECT_EQ(v->patient->currentAnimation(0), "Smile_Lips_Animation");
    for (eng::Sprite* s : v->stitches) EXPECT_TRUE(s->isVisible());
    for (eng::Sprite* m : v->penMarks) EXPECT_EQ(m->getOpacity(), 255);
    for (eng::Sprite* s : v->strips) EXPECT_TRUE(s->isVisible());
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, GirlPlayTools,
                         ::testing::Values(Device{"tablet_768x1024_no_banner", {768, 1024}, "0"},
                                           Device{"phone_1080x1920_banner_100", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
