#pragma once
// Level 4 played through the host's touches on a plain tablet and on a tall phone under a
// 100-pixel banner: the harness and the driver, built for the device under test.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/game_harness.h"
#include "support/girl_driver.h"

struct GirlDevice {
    const char* name;
    eng::Size size;
    const char* banner;
};
inline void PrintTo(const GirlDevice& d, std::ostream* os) { *os << d.name; }

class GirlOnDevices : public ::testing::TestWithParam<GirlDevice> {
protected:
    GirlOnDevices() : h(options(GetParam())), d(h) {}

    static GameOptions options(const GirlDevice& device) {
        GameOptions o;
        o.device = device.size;
        o.banner = device.banner;
        return o;
    }

    GameHarness h;
    GirlDriver d;
};

// The two devices, for INSTANTIATE_TEST_SUITE_P with girlDeviceName.
inline auto girlDevices() {
    return ::testing::Values(GirlDevice{"Tablet", {768, 1024}, "0"}, GirlDevice{"TallPhoneWithBanner", {1080, 1920}, "100"});
}
inline std::string girlDeviceName(const ::testing::TestParamInfo<GirlDevice>& info) { return info.param.name; }
