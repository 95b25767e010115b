// Level 2 played whole by touches computed from the live node tree, from the pick on the
// level-select screen through the main view and the close-up view, on through the loading
// screen to level 3; on a plain device and on a tall one under a banner.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Level_Screen.h"
#include "screens/Loading_AD.h"
#include "support/game_harness.h"
#include "support/leg_driver.h"

namespace {

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

GameOptions optionsFor(const Device& d) {
    GameOptions o;
    o.device = d.size;
    o.banner = d.banner;
    return o;
}

class LegLevelTwoPlay : public ::testing::TestWithParam<Device> {};

TEST_P(LegLevelTwoPlay, PlaysLevelTwoFromTheLevelSelectToLevelThree) {
    GameHarness h(optionsFor(GetParam()));
    h.runScreen(&Level_Screen::createScene);
    auto* select = h.layer<Level_Screen>();
    ASSERT_NE(select, nullptr);
    // The pick waits for every level button to have flown in.
    ASSERT_TRUE(h.runUntil([&] {
        for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
            if (select->levelButton(level)->getNumberOfRunningActions() != 0) return false;
        return true;
    }));
    h.tapNodePixels(select->levelButton(2));
    ASSERT_EQ(select->pickedLevel(), 2);
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Leg_View>() != nullptr; }, 5.0));
    Leg_View* v = h.layer<Leg_View>();

    LegDriver d(h);
    d.attach(v);
    ASSERT_TRUE(d.playMainView()) << d.failure();
    ASSERT_TRUE(d.playCloseUp()) << d.failure();
    EXPECT_EQ(v->clipState, 4);
    EXPECT_EQ(v->closeUp->getScale(), 0.f);

    h.tapNodePixels(v->nextButton);
    EXPECT_EQ(Check_level, 3);
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Loading_AD>() != nullptr; }, 2.0));
    ASSERT_TRUE(h.runUntil([&] { return h.layer<leg_fracture>() != nullptr; }, 30.0));
    h.seconds(2.0);  // level 3 runs
    EXPECT_NE(h.layer<leg_fracture>(), nullptr);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, LegLevelTwoPlay,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
