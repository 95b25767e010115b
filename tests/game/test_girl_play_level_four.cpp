// Level 4 played whole by touches computed from the live node tree, on two devices (one with a
// banner squeezing the layer): from the pick on the level-select screen through every step to
// the level-end celebration, and out through the exit pop-up back to the level select.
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

class GirlPlayLevelFour : public ::testing::TestWithParam<Device> {};

Exit_PopUp_Ad_View* popUpOf(const V* v) {
    for (eng::Node* c : v->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) return p;
    return nullptr;
}

TEST_P(GirlPlayLevelFour, PlaysLevelFourFromTheLevelSelectToItsEndAndLeavesThroughThePopUp) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    GirlDriver d(h);
    h.runScreen(&Level_Screen::createScene);
    auto* select = h.layer<Level_Screen>();
    ASSERT_NE(select, nullptr);
    ASSERT_TRUE(h.runUntil([&] {
        for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
            if (select->levelButton(level)->getNumberOfRunningActions() != 0) return false;
        return true;
    }));
    h.tapNodePixels(select->levelButton(4));
    ASSERT_TRUE(h.runUntil([&] { return h.layer<V>() != nullptr; }, 5.0));
    V* v = h.layer<V>();
    d.attach(v);

    const auto& order = GirlDriver::playOrder();
    for (int step : order) ASSERT_TRUE(d.hasPlayer(step)) << "step " << step;
    ASSERT_TRUE(d.playSteps(order.front(), order.back())) << d.failure();

    // The celebration: the patient smiles, the next button is shown (off-screen), everything done.
    EXPECT_EQ(v->stepNo, 33);
    EXPECT_TRUE(v->nextButton->isVisible());
    EXPECT_EQ(v->patient->currentAnimation(0), "Smile_Lips_Animation");
    for (eng::Sprite* p : v->steelPipes) EXPECT_TRUE(V::reads(p, V::kUsed));
    EXPECT_EQ(v->dotIndex, 20);
    for (eng::Sprite* s : v->strips) EXPECT_TRUE(s->isVisible());
    EXPECT_EQ(Check_level, 0);  // the last level writes no next level

    // Out through the exit pop-up.
    h.tapNodePixels(v->levelButton);
    ASSERT_EQ(open_check, 1);
    Exit_PopUp_Ad_View* popUp = popUpOf(v);
    ASSERT_NE(popUp, nullptr);
    h.tapNodePixels(popUp->yesButton());
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Level_Screen>() != nullptr; }, 5.0));
    EXPECT_EQ(open_check, 0);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, GirlPlayLevelFour,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"TallPhone", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
