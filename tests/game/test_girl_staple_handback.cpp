// Level 4's stapler: the finger that made stitch 1 stays down and sweeps over skin part 2 all
// through the stapler's hand-back. No stitch starts before the hand-back is over (one that did
// was cut off by the end of stitch 1), and the second staple, made afterwards, ends the step.
#include <gtest/gtest.h>

#include <string>

#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "support/audio_log.h"
#include "support/game_harness.h"
#include "support/girl_driver.h"

using V = DadoDirOzizuva;
using eng::Vec2;

namespace {

constexpr int kStapleStep = 8;
constexpr int kPenStep = 9;
constexpr double kHandBackSeconds = 2.5;
constexpr const char* kStitchSound = "scissorsnew.mp3";

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

class GirlStapleHandBack : public ::testing::TestWithParam<Device> {};

TEST_P(GirlStapleHandBack, NoStitchStartsDuringTheHandBackAndTheSecondOneEndsTheStep) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    GirlDriver d(h);
    V* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.playSteps(0, 7)) << d.failure();
    ASSERT_TRUE(d.waitForStep(kStapleStep) && d.waitReady(v->staplerThumb, "stapler")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->staplerThumb, v->staplerThumb, "the stapler")) << d.failure();
    eng::Audio::get().clearCalls();

    d.move(GirlDriver::centre(v->skinParts[0]));
    ASSERT_TRUE(V::reads(v->staplerThumb, V::kUsed));
    ASSERT_EQ(playedCount(kStitchSound), 1);

    // One move a frame over skin part 2 until the hand-back is over; the thumb reads "held"
    // in its second half.
    const Vec2 part2 = GirlDriver::centre(v->skinParts[1]);
    bool sawHeld = false;
    const int frames = static_cast<int>(kHandBackSeconds * 60) + 1;
    for (int i = 0; i < frames; ++i) {
        d.move(part2 + Vec2{static_cast<float>(i % 2), 0});
        sawHeld = sawHeld || V::reads(v->staplerThumb, V::kHeld);
    }
    ASSERT_TRUE(sawHeld);
    EXPECT_EQ(playedCount(kStitchSound), 1);
    EXPECT_TRUE(v->stitches[0]->isVisible());
    EXPECT_FALSE(v->stitches[1]->isVisible());
    d.up(part2);

    // The second staple, as a player makes it once the stapler is back.
    ASSERT_TRUE(d.waitReady(v->staplerThumb, "stapler")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->staplerThumb, v->staplerThumb, "the stapler")) << d.failure();
    ASSERT_TRUE(d.dropAt(part2, v->staplerThumb, "the stapler on skin part 2")) << d.failure();
    EXPECT_EQ(playedCount(kStitchSound), 2);
    EXPECT_TRUE(d.waitForStep(kPenStep)) << d.failure();
    EXPECT_TRUE(v->stitches[1]->isVisible());
    EXPECT_EQ(playedCount(kStitchSound), 2);
}

INSTANTIATE_TEST_SUITE_P(Devices, GirlStapleHandBack,
                         ::testing::Values(Device{"tablet", {768, 1024}, "0"},
                                           Device{"phone_banner_100", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
