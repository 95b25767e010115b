// Level 1 played by touches computed from the live node tree, on two devices (one with a
// banner squeezing the layer), on to the loading screen and level 2.
#include "clinic_bone_repair_fixture.h"

#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Level_Screen.h"
#include "screens/Loading_AD.h"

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

class ClinicLateStepsPlay : public ClinicBoneRepairTest, public ::testing::WithParamInterface<Device> {
protected:
    ClinicLateStepsPlay() : ClinicBoneRepairTest(optionsFor(GetParam())) {}
};

// The next button of the finished level leads through the loading screen to level 2.
void leaveForLevelTwo(GameHarness& h, Clinic_View* v) {
    h.tapNodePixels(v->nextButton);
    EXPECT_EQ(Check_level, 2);
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Loading_AD>() != nullptr; }, 2.0));
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Leg_View>() != nullptr; }, 30.0));
}

class ClinicLevelOnePlay : public ::testing::TestWithParam<Device> {};

// From the pick on the level-select screen to level 2 running.
TEST_P(ClinicLevelOnePlay, PlaysLevelOneFromTheLevelSelectToLevelTwo) {
    GameHarness h(optionsFor(GetParam()));
    ClinicDriver driver(h);
    h.runScreen(&Level_Screen::createScene);
    auto* select = h.layer<Level_Screen>();
    ASSERT_NE(select, nullptr);
    // The pick waits for every level button to have flown in.
    ASSERT_TRUE(h.runUntil([&] {
        for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
            if (select->levelButton(level)->getNumberOfRunningActions() != 0) return false;
        return true;
    }));
    driver.topUpStackedScript();  // the bacteria are placed when the level is built
    h.tapNodePixels(select->levelButton(1));
    ASSERT_EQ(select->pickedLevel(), 1);
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Clinic_View>() != nullptr; }, 5.0));
    Clinic_View* v = h.layer<Clinic_View>();
    driver.attach(v);

    ASSERT_TRUE(driver.playSteps(1, 37)) << driver.failure();
    EXPECT_EQ(v->stepNo, 38);
    leaveForLevelTwo(h, v);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, ClinicLevelOnePlay,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

TEST_P(ClinicLateStepsPlay, PlaysFromTheWoundTapToLevelTwo) {
    openAtWoundTap();
    eng::Assets::get().clearMissing();
    ASSERT_TRUE(driver.playSteps(26, 37)) << driver.failure();
    EXPECT_EQ(v->stepNo, 38);
    leaveForLevelTwo(h, v);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, ClinicLateStepsPlay,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
