// Level 2 played clumsily on two devices: before every pick-up of the whole level the tool is
// lifted early and touched again during its flight home (or, in the real-drag runs, the
// driver's own touch comes during that flight). The touch lock that a lift sets may refuse the
// re-touch; either way every tool must come to rest where it waited and the level must end.
#include <gtest/gtest.h>

#include "regrab_cases.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/leg_driver.h"

namespace {

class LegRegrab : public ::testing::TestWithParam<regrab::Run> {};

TEST_P(LegRegrab, EveryToolReGrabbedInFlightRestsWhereItWaitedAndTheLevelEnds) {
    GameHarness h(regrab::optionsFor(GetParam().device));
    regrab::PickUpHook hook;
    LegDriver::Options o;
    o.beforePickUp = [&hook](const eng::Node* t, const std::function<bool()>& held, const std::string& w) {
        hook(t, held, w);
    };
    LegDriver d(h, o);
    regrab::Regrabber<LegDriver> clumsy(h, d, GetParam().frames);
    hook = std::ref(clumsy);

    Leg_View* v = d.open();
    ASSERT_NE(v, nullptr);
    clumsy.readyWhen([v] { return v->touchLock == 0; });
    // The glass hand and the cream hand stay in play between touches: a lift sends neither home.
    clumsy.leaveAlone("hand");
    clumsy.leaveAlone("cream hand");
    ASSERT_TRUE(d.playMainView()) << d.failure() << "\n" << clumsy.report();
    ASSERT_TRUE(d.playCloseUp()) << d.failure() << "\n" << clumsy.report();
    EXPECT_EQ(v->clipState, 4);
    EXPECT_TRUE(clumsy.faults().empty()) << clumsy.report();
    EXPECT_GT(clumsy.tools(), 0);
}

INSTANTIATE_TEST_SUITE_P(Runs, LegRegrab, ::testing::ValuesIn(regrab::runs()),
                         [](const ::testing::TestParamInfo<regrab::Run>& i) { return regrab::runName(i.param); });

// The hand is taken while the tray is still coming back from the ointment's hand-over: its
// first drag sends the tray away from where it is, and the tray stays away through the glass
// stage instead of coming to rest half-way.
TEST(LegTray, AHandTakenWhileTheTrayComesBackSendsTheTrayAway) {
    GameHarness h;
    LegDriver d(h);
    Leg_View* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.playStages(LegDriver::Stage::CottonStand, LegDriver::Stage::Ointment)) << d.failure();
    const float away = v->at(Leg_View::kTrayHome.x, Leg_View::kTrayAwayY).y;
    const float home = v->at(Leg_View::kTrayHome).y;
    ASSERT_TRUE(h.runUntil([&] {
        return v->handThumb->isVisible() && v->touchLock == 0 && v->toolTray->getNumberOfRunningActions() > 0 &&
               v->toolTray->getPositionY() < (away + home) / 2.f;
    })) << "the tray never came back with the hand on it";
    ASSERT_TRUE(d.pickUp(v->handThumb, [v] { return v->handState == 1; }, "hand")) << d.failure();
    d.move(d.centre(v->handInHand) + eng::Vec2{-20.f, 0.f});
    h.seconds(3.0);
    EXPECT_EQ(v->handState, 1);
    EXPECT_EQ(v->toolTray->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(v->toolTray->getPositionY(), away, 0.01f);
}

}  // namespace
