// Level 2's main view played from the build to the close-up view, by touches computed from the
// live node tree, on a plain device and on a tall one under a banner.
#include "leg_fixture.h"
#include "support/leg_driver.h"

namespace {

struct Device {
    const char* name;
    GameOptions options;
};

class LegMainViewPlay : public ::testing::TestWithParam<Device> {};

TEST_P(LegMainViewPlay, FromTheCottonStandToTheCloseUpView) {
    GameHarness h(GetParam().options);
    LegDriver d(h);
    Leg_View* v = d.open();
    ASSERT_NE(v, nullptr);
    for (int s = static_cast<int>(LegDriver::Stage::CottonStand);
         s <= static_cast<int>(LegDriver::Stage::Magnifier); ++s) {
        const auto stage = static_cast<LegDriver::Stage>(s);
        ASSERT_TRUE(d.playStage(stage)) << LegDriver::nameOf(stage) << ": " << d.failure();
    }
    EXPECT_TRUE(v->inCloseUpView());
    EXPECT_EQ(v->cottonState, 14);
    for (int state : {v->sprayState, v->ointmentState, v->injectionState, v->netState,
                      v->bandageState})
        EXPECT_EQ(state, 2);
    EXPECT_EQ(v->handState, 3);
    EXPECT_EQ(v->dettolState, 6);
    EXPECT_EQ(v->staplerState, 3);
    EXPECT_EQ(v->creamState, 5);
    EXPECT_EQ(v->plasterState, 3);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Devices, LegMainViewPlay,
    ::testing::Values(Device{"Tablet", GameOptions{{768, 1024}, "0"}},
                      Device{"TallPhoneUnderBanner", GameOptions{{1080, 1920}, "100"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
