// Level 4 played end to end by touches computed from the live node tree: from the pick on the
// level-select screen through every step to the level-end celebration, then out through the exit
// pop-up's Yes back to the level select; on a plain tablet and on a tall phone under a banner.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen.h"
#include "support/game_harness.h"
#include "support/girl_driver.h"

namespace {

using V = DadoDirOzizuva;

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

Exit_PopUp_Ad_View* popUpOf(const V* v) {
    for (eng::Node* c : v->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) return p;
    return nullptr;
}

class GirlLevelFourPlay : public ::testing::TestWithParam<Device> {};

TEST_P(GirlLevelFourPlay, PlaysLevelFourFromTheLevelSelectAndLeavesThroughTheExitPopUp) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    eng::Assets::get().clearMissing();
    GirlDriver d(h);
    h.runScreen(&Level_Screen::createScene);
    auto* select = h.layer<Level_Screen>();
    ASSERT_NE(select, nullptr);
    // The pick waits for every level button to have flown in.
    ASSERT_TRUE(h.runUntil([&] {
        for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
            if (select->levelButton(level)->getNumberOfRunningActions() != 0) return false;
        return true;
    }));
    h.tapNodePixels(select->levelButton(4));
    ASSERT_EQ(select->pickedLevel(), 4);
    ASSERT_TRUE(h.runUntil([&] { return h.layer<V>() != nullptr; }, 5.0));
    V* v = h.layer<V>();
    d.attach(v);

    ASSERT_TRUE(d.playSteps(0, 33)) << d.failure();
    EXPECT_EQ(v->stepNo, 33);
    EXPECT_TRUE(v->nextButton->isVisible());
    EXPECT_EQ(v->patient->currentAnimation(0), "Smile_Lips_Animation");
    EXPECT_EQ(v->dotIndex, 20);
    for (eng::Sprite* p : v->steelPipes) EXPECT_TRUE(V::reads(p, V::kUsed));
    for (eng::Sprite* s : v->stitches) EXPECT_TRUE(s->isVisible());
    for (eng::Sprite* s : v->strips) EXPECT_TRUE(s->isVisible());

    // The last level has no way on: the player leaves through the exit pop-up.
    h.tapNodePixels(v->levelButton);
    ASSERT_EQ(open_check, 1);
    Exit_PopUp_Ad_View* popUp = popUpOf(v);
    ASSERT_NE(popUp, nullptr);
    h.tapNodePixels(popUp->yesButton());
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Level_Screen>() != nullptr; }, 2.0));
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(eng::Stage::get().isClockPaused());
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, GirlLevelFourPlay,
                         ::testing::Values(Device{"tablet_768x1024_no_banner", {768, 1024}, "0"},
                                           Device{"phone_1080x1920_banner_100", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
