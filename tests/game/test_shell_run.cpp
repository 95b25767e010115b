// Headless runs from start-up through the splash screen to the main menu and on.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "screens/Level_Screen.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "support/game_harness.h"

namespace {

// Takes the splash's Play button to the main menu and the menu's to the level select, on one
// device without a banner and one with 100 pixels of it. On the way it checks the vertical
// squeeze, the alert ad, the ad frame and the music. Each tap is followed at once by a lookup of
// the next layer, so the harness must have finished the scene change when the tap returns.
struct Device {
    eng::Size size;
    const char* banner;
};

void PrintTo(const Device& d, std::ostream* os) { *os << d.size.width << "x" << d.size.height << " banner " << d.banner; }

class ShellRun : public ::testing::TestWithParam<Device> {};

TEST_P(ShellRun, SplashToMainMenuToLevelSelect) {
    const Device dev = GetParam();
    GameHarness h({.device = dev.size, .banner = dev.banner});
    // Set to a value other than 0 before the start, so a reset on the way would show in the check
    // at the end.
    Check_level = 3;  // left by an earlier level; no screen resets it
    ASSERT_TRUE(h.startGame());
    // No banner gives 1; 100 pixels on 1920 give about 0.948. Both screens are compared with this
    // one value.
    const float squeezed = 1.f - static_cast<float>(std::stoi(dev.banner)) / dev.size.height;

    auto* splash = h.layer<Loding_Screen_Quorbel>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getScaleY(), squeezed);
    const eng::Vec2 playFinal{367.f, 118.200226f};
    ASSERT_TRUE(h.runUntil([&] { return splash->playButton()->getPosition() == playFinal; }, 10.0));
    h.tapNodePixels(splash->playButton());

    auto* menu = h.layer<Main_Screen>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(h.sdk().count("ShowAlertAD"), 1);
    EXPECT_EQ(menu->getScaleY(), squeezed);
    // The ad frame shows only under a banner of 21 pixels or more.
    EXPECT_EQ(menu->nativeAd().frame != nullptr, std::stoi(dev.banner) >= 21);

    const eng::Vec2 risen{482.399139f, 85.f};
    ASSERT_TRUE(h.runUntil([&] { return menu->playButton()->getPosition() == risen; }, 3.0));
    h.frames(13);  // mid-wobble
    h.tapNodePixels(menu->playButton());
    EXPECT_NE(h.layer<Level_Screen>(), nullptr);
    EXPECT_EQ(eng::Audio::get().musicFile(), "BG_Sound.mp3");
    EXPECT_EQ(eng::Audio::get().musicState(), eng::PlayState::Playing);
    EXPECT_EQ(Check_level, 3);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, ShellRun,
                         ::testing::Values(Device{{768, 1024}, "0"}, Device{{1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& info) {
                             // Test names may not contain a decimal point, so the float sizes are
                             // cut to whole numbers first, giving 1080x1920_banner100.
                             return std::to_string(static_cast<int>(info.param.size.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.size.height)) + "_banner" +
                                    info.param.banner;
                         });

}  // namespace
