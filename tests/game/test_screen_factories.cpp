// Screen factories add a layer only when the build made one; the first forms of levels 2-4.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen.h"
#include "screens/Loading_AD.h"
#include "screens/ScreenFactory.h"
#include "support/game_harness.h"

namespace {

// Builds each screen through its static factory, once with a failure armed and once without, and
// compares the scenes that come back. FactoryCase pairs a factory with the function that arms its
// failure, so one test body serves every row. A separate test does the same for the exit pop-up,
// which is made by create() and not wrapped in a scene. The last suite opens three treatment
// scenes under a banner and checks where their first nodes stand. Tests that call a factory or
// create() directly run prepareScreens() first.
struct FactoryCase {
    // Used twice: as the test's name and as the typeName() expected of the built layer, so it must
    // spell the type exactly.
    const char* name;
    eng::Scene* (*factory)();
    void (*failNext)();
};
void PrintTo(const FactoryCase& c, std::ostream* os) { *os << c.name; }

template <class T>
void failNext() {
    // The test builds the same screen again without clearing this, so one failed build has to use
    // the count up.
    ScreenBuildFailure<T>::pending = 1;
}

class ScreenFactory : public ::testing::TestWithParam<FactoryCase> {
protected:
    GameHarness h;
};

TEST_P(ScreenFactory, FailedBuildGivesAnEmptySceneAndTheNextBuildWorks) {
    h.prepareScreens();
    GetParam().failNext();
    eng::Scene* failed = GetParam().factory();
    // Failure shows as a scene without a layer, not as a null scene, so code that runs the result
    // needs no null check.
    ASSERT_NE(failed, nullptr);
    EXPECT_EQ(failed->getChildrenCount(), 0u);
    EXPECT_EQ(failed->screenLayer(), nullptr);
    h.runScene(failed);
    h.frames(3);  // an empty scene runs without trouble

    // Takes the factory, not the failed scene, so a second layer is built from scratch.
    h.runScreen(GetParam().factory);
    ASSERT_NE(h.scene()->screenLayer(), nullptr);
    EXPECT_EQ(h.scene()->screenLayer()->typeName(), GetParam().name);
    EXPECT_EQ(h.scene()->getChildrenCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, ScreenFactory,
    ::testing::Values(FactoryCase{"Level_Screen", &Level_Screen::createScene, &failNext<Level_Screen>},
                      FactoryCase{"Loading_AD", &Loading_AD::scene, &failNext<Loading_AD>},
                      FactoryCase{"Clinic_View", &Clinic_View::createScene, &failNext<Clinic_View>},
                      FactoryCase{"Leg_View", &Leg_View::createScene, &failNext<Leg_View>},
                      FactoryCase{"leg_fracture", &leg_fracture::createScene, &failNext<leg_fracture>},
                      FactoryCase{"DadoDirOzizuva", &DadoDirOzizuva::createScene, &failNext<DadoDirOzizuva>}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ExitPopUpFactory, FailedCreateAnswersNothingAndTouchesNoState) {
    GameHarness h;
    h.prepareScreens();
    ScreenBuildFailure<Exit_PopUp_Ad_View>::pending = 1;
    EXPECT_EQ(Exit_PopUp_Ad_View::create(), nullptr);
    // The failed create() must leave this at 0. The successful one below raises it to 1, which
    // shows that the check would notice a change.
    EXPECT_EQ(open_check, 0);
    EXPECT_TRUE(h.sdk().calls().empty());
    EXPECT_NE(Exit_PopUp_Ad_View::create(), nullptr);
    EXPECT_EQ(open_check, 1);
}

// The first forms of the treatment scenes: backdrop, banner fit, level button.
struct TreatmentCase {
    const char* name;
    eng::Scene* (*factory)();
    int tag;
    const char* background;
    const char* levelButton;
    eng::Vec2 levelButtonAt;
};
void PrintTo(const TreatmentCase& c, std::ostream* os) { *os << c.name; }

// Holds no harness, because the device and banner go into GameOptions before the harness is built
// in the test body.
class TreatmentStandIn : public ::testing::TestWithParam<TreatmentCase> {};

TEST_P(TreatmentStandIn, BuildsBackdropLevelButtonAndFitsUnderTheBanner) {
    GameOptions o;
    o.device = {1080, 1920};
    o.banner = "100";
    GameHarness h(o);
    const TreatmentCase& c = GetParam();
    h.runScreen(c.factory);
    eng::Layer* layer = h.scene()->screenLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->typeName(), c.name);
    EXPECT_EQ(layer->getTag(), c.tag);
    // A banner of 100 pixels on a screen 1920 high leaves 1 - 100/1920, about 0.948 of the height.
    // With the anchor on the bottom edge, the space is freed at the top.
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.f - 100.f / 1920.f);
    EXPECT_EQ(layer->getAnchorPoint(), eng::Vec2(0.5f, 0.f));
    ASSERT_NE(h.firstByPicture(c.background), nullptr);
    // Half of the 768 x 1024 design size, so the backdrop is centred.
    EXPECT_EQ(h.firstByPicture(c.background)->getPosition(), eng::Vec2(384.f, 512.f));
    eng::Sprite* button = h.firstByPicture(c.levelButton);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getPosition(), c.levelButtonAt);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, TreatmentStandIn,
    ::testing::Values(TreatmentCase{"Leg_View", &Leg_View::createScene, 600, "leg_background.png",
                                    "legg_level.png", {99.6f, 963.61f}},
                      TreatmentCase{"leg_fracture", &leg_fracture::createScene, 500, "bg_leg_treat.png",
                                    "legg_level.png", {64.799347f, 958.281433f}},
                      TreatmentCase{"DadoDirOzizuva", &DadoDirOzizuva::createScene, 400,
                                    "Leg_View_Background.png", "level.png", {586.f, 964.f}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
