// Level 4 played clumsily on two devices: before every pick-up of the whole level the tool is
// lifted early and touched again during its flight home (or, in the real-drag runs, the
// driver's own touch comes during that flight). A touch in the flight takes the tool at its
// first move; every tool must come to rest where it waited and the level must still end.
#include <gtest/gtest.h>

#include "regrab_cases.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "support/girl_driver.h"

namespace {

using V = DadoDirOzizuva;

class GirlRegrab : public ::testing::TestWithParam<regrab::Run> {};

TEST_P(GirlRegrab, EveryToolReGrabbedInFlightRestsWhereItWaitedAndTheLevelEnds) {
    GameHarness h(regrab::optionsFor(GetParam().device));
    regrab::PickUpHook hook;
    GirlDriver::Options o;
    o.beforePickUp = [&hook](const eng::Node* t, const std::function<bool()>& held, const std::string& w) {
        hook(t, held, w);
    };
    GirlDriver d(h, o);
    regrab::Regrabber<GirlDriver> clumsy(h, d, GetParam().frames);
    hook = std::ref(clumsy);

    V* v = d.open();
    ASSERT_NE(v, nullptr);
    // Dropped in the bowl the water plucker waits a little off the point its lift sends it to.
    clumsy.restsAt("the water rub", v->at(262.80f, 262.31f));
    ASSERT_TRUE(d.playSteps(0, 33)) << d.failure() << "\n" << clumsy.report();
    EXPECT_EQ(v->stepNo, 33);
    EXPECT_TRUE(v->nextButton->isVisible());
    EXPECT_TRUE(clumsy.faults().empty()) << clumsy.report();
    EXPECT_GT(clumsy.tools(), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, GirlRegrab, ::testing::ValuesIn(regrab::runs()),
                         [](const ::testing::TestParamInfo<regrab::Run>& i) { return regrab::runName(i.param); });

}  // namespace
