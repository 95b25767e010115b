// Level 3 played from the build through the skin, incision, retractor and bone cleaning
// phases by touches computed from the live tree, on two devices.
#include <gtest/gtest.h>

#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/fracture_driver.h"
#include "support/game_harness.h"

namespace {

// Plays the opening four phases of level 3 in order, in one run per device, and checks after each
// one the counter it leaves and the nodes it changes. GameHarness is built from the parameter's
// size and banner, FractureDriver plays through it, and open() gives the view whose fields are
// read. Each phase starts from the state the one before it left, so a failed one ends the test
// with the driver's failure text.
struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

class FracturePlayFirstPhases : public ::testing::TestWithParam<Device> {};

TEST_P(FracturePlayFirstPhases, FromTheShowerToTheTweezers) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    FractureDriver d(h);
    leg_fracture* v = d.open();
    ASSERT_NE(v, nullptr);

    ASSERT_TRUE(d.playSkin()) << d.failure();
    EXPECT_EQ(v->skin_counter, 17);
    EXPECT_EQ(v->hair->getOpacity(), 0);
    EXPECT_EQ(v->trimmed_skin->getOpacity(), 0);

    ASSERT_TRUE(d.playIncision()) << d.failure();
    EXPECT_EQ(v->incision_counter, 18);
    EXPECT_TRUE(v->cut->isVisible());

    ASSERT_TRUE(d.playRetractor()) << d.failure();
    EXPECT_EQ(v->retractor_counter, 3);
    EXPECT_FLOAT_EQ(v->wound->getScaleX(), v->sx);

    ASSERT_TRUE(d.playBoneCleaning()) << d.failure();
    EXPECT_EQ(v->bone_counter, 13);
    EXPECT_FALSE(v->rashes[1]->isVisible());
    // The counter reaches 13 while the tweezers may still be moving, so their place is compared
    // only after their actions have ended.
    EXPECT_TRUE(h.runUntil([&] { return v->tweezers->getNumberOfRunningActions() == 0; }));
    EXPECT_EQ(v->tweezers->getPosition(), v->at(656, 182));
    EXPECT_EQ(v->skin_counter, 17);
    EXPECT_EQ(v->incision_counter, 18);
    EXPECT_EQ(v->closing_counter, leg_fracture::kNotStarted);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, FracturePlayFirstPhases,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"TallPhone", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
