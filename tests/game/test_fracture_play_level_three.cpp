// Level 3 played whole by touches computed from the live node tree, on two devices (one with
// a banner squeezing the layer): from the pick on the level-select screen through every
// phase and the loading screen to level 4.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Level_Screen.h"
#include "screens/Loading_AD.h"
#include "support/fracture_driver.h"
#include "support/game_harness.h"

namespace {

// Goes the player's whole way through level 3 on each device: the pick on the level select, the
// seven phases, the level's end, the loading screen and the next level's layer. The harness owns
// the running screen and the driver plays on it, so the view must be attached before the first
// phase. The phases share that view's counters and must run in this order.
struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

class FracturePlayLevelThree : public ::testing::TestWithParam<Device> {};

TEST_P(FracturePlayLevelThree, PlaysLevelThreeFromTheLevelSelectToLevelFour) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    FractureDriver d(h);
    h.runScreen(&Level_Screen::createScene);
    auto* select = h.layer<Level_Screen>();
    ASSERT_NE(select, nullptr);
    // The buttons must have stopped moving first, since the tap is aimed at where the button
    // stands at that moment.
    ASSERT_TRUE(h.runUntil([&] {
        for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
            if (select->levelButton(level)->getNumberOfRunningActions() != 0) return false;
        return true;
    }));
    h.tapNodePixels(select->levelButton(3));
    ASSERT_EQ(select->pickedLevel(), 3);
    ASSERT_TRUE(h.runUntil([&] { return h.layer<leg_fracture>() != nullptr; }, 5.0));
    leg_fracture* v = h.layer<leg_fracture>();
    // The level was entered through the level select and not by the driver's open(), so the driver
    // is handed the view here.
    d.attach(v);

    ASSERT_TRUE(d.playSkin()) << d.failure();
    ASSERT_TRUE(d.playIncision()) << d.failure();
    ASSERT_TRUE(d.playRetractor()) << d.failure();
    ASSERT_TRUE(d.playBoneCleaning()) << d.failure();
    ASSERT_TRUE(d.playPlateScrews()) << d.failure();
    EXPECT_EQ(v->bone_counter, 35);
    ASSERT_TRUE(d.playClosing()) << d.failure();
    ASSERT_TRUE(d.playPlaster()) << d.failure();
    EXPECT_EQ(v->closing_counter, 24);
    ASSERT_TRUE(d.playLevelEnd()) << d.failure();

    EXPECT_EQ(Check_level, 4);
    // The loading screen comes between the levels, so it is checked before the wait for level 4's
    // layer.
    ASSERT_NE(h.layer<Loading_AD>(), nullptr);
    ASSERT_TRUE(h.runUntil([&] { return h.layer<DadoDirOzizuva>() != nullptr; }, 30.0));
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, FracturePlayLevelThree,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"TallPhone", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
