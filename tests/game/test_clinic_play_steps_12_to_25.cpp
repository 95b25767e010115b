// Level 1 from the build to step 26 by touches computed from the live node tree: steps 1 to
// 11, then the x-ray, injection, scalpel, cotton and clamp, on two devices (one with a banner
// squeezing the layer).
#include <gtest/gtest.h>

#include <cmath>

#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"

namespace {

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

class ClinicPlayXrayToClamp : public ::testing::TestWithParam<Device> {};

TEST_P(ClinicPlayXrayToClamp, ContinuesFromStepTwelveToStepTwentySix) {
    const Device d = GetParam();
    GameOptions o;
    o.device = d.size;
    o.banner = d.banner;
    GameHarness h(o);
    eng::Assets::get().clearMissing();
    ClinicDriver driver(h);
    Clinic_View* v = driver.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(driver.playSteps(1, 11)) << driver.failure();
    ASSERT_EQ(v->stepNo, 12);

    ASSERT_TRUE(driver.playSteps(12, 25)) << driver.failure();
    ASSERT_TRUE(driver.waitForInput(26)) << driver.failure();
    EXPECT_EQ(v->grabFlag, 0);
    // The ring stopped at an angle in step 20, so step 24's target was a turned box.
    EXPECT_NE(std::fmod(v->firstHitBox->getRotation(), 360.f), 0.f);
    EXPECT_EQ(v->woundSprite->pictureName(), "clamp_injury.png");
    EXPECT_EQ(v->toolSlot->pictureName(), "clamp_use_part_1.png");
    EXPECT_FLOAT_EQ(v->gaugeValue(), 0.f);  // emptied after the cotton
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, ClinicPlayXrayToClamp,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& i) {
                             return std::string(i.param.name);
                         });

}  // namespace
