// Level 1, steps 1 to 11 played from the build by touches computed from the live node tree,
// on two devices (one with a banner squeezing the layer).
#include <gtest/gtest.h>

#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"

namespace {

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
    ClinicDriver::Bacteria bacteria;
};

class ClinicPlay : public ::testing::TestWithParam<Device> {};

TEST_P(ClinicPlay, PlaysStepsOneToElevenFromTheBuild) {
    const Device d = GetParam();
    GameOptions o;
    o.device = d.size;
    o.banner = d.banner;
    GameHarness h(o);
    eng::Assets::get().clearMissing();
    ClinicDriver::Options opt;
    opt.bacteria = d.bacteria;
    ClinicDriver driver(h, opt);
    Clinic_View* v = driver.open();
    ASSERT_NE(v, nullptr);

    ASSERT_TRUE(driver.playSteps(1, 11)) << driver.failure();
    EXPECT_EQ(v->stepNo, 12);
    // Every bacterium died and every bullet's flight or removal was accounted for.
    for (const eng::ProgressBar* bar : v->bacteriaBar) EXPECT_EQ(bar->getPercentage(), 0.f);
    EXPECT_TRUE(eng::Assets::get().missing().empty());

    // Step 12 is presented next.
    ASSERT_TRUE(h.runUntil([&] { return v->touchLock == 0; }, 10.0));
    EXPECT_EQ(v->toolSlot->pictureName(), "x_ray_thumb.png");
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ClinicPlay,
    ::testing::Values(Device{"Tablet", {768, 1024}, "0", ClinicDriver::Bacteria::Stacked},
                      Device{"PhoneWithBanner", {1080, 1920}, "100", ClinicDriver::Bacteria::Stacked},
                      Device{"TabletChasing", {768, 1024}, "0", ClinicDriver::Bacteria::Chase}),
    [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
