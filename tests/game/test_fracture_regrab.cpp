// Level 3 played clumsily on two devices: before every pick-up of the whole level the tool is
// lifted early and touched again during its flight home (or, in the real-drag runs, the
// driver's own touch comes during that flight). Every tool must come to rest where it waited
// and the level must still play to its end.
#include <gtest/gtest.h>

#include <ostream>

#include "regrab_cases.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/fracture_driver.h"

namespace {

class FractureRegrab : public ::testing::TestWithParam<regrab::Run> {};

TEST_P(FractureRegrab, EveryToolReGrabbedInFlightRestsWhereItWaitedAndTheLevelEnds) {
    GameHarness h(regrab::optionsFor(GetParam().device));
    regrab::PickUpHook hook;
    FractureDriver::Options o;
    o.beforePickUp = [&hook](const eng::Node* t, const std::function<bool()>& held, const std::string& w) {
        hook(t, held, w);
    };
    FractureDriver d(h, o);
    regrab::Regrabber<FractureDriver> clumsy(h, d, GetParam().frames);
    hook = std::ref(clumsy);

    ASSERT_NE(d.open(), nullptr);
    ASSERT_TRUE(d.playSkin()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playIncision()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playRetractor()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playBoneCleaning()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playPlateScrews()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playClosing()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playPlaster()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playLevelEnd()) << d.failure() << "\n" << clumsy.report();
    EXPECT_TRUE(clumsy.faults().empty()) << clumsy.report();
    EXPECT_GT(clumsy.tools(), 0);
    if (GetParam().frames != regrab::kRealDrag) {
        EXPECT_EQ(clumsy.taken(), clumsy.tools());
    }
}

INSTANTIATE_TEST_SUITE_P(Runs, FractureRegrab, ::testing::ValuesIn(regrab::runs()),
                         [](const ::testing::TestParamInfo<regrab::Run>& i) { return regrab::runName(i.param); });

}  // namespace
