// Level 4 played clumsily on two devices: before every pick-up of the whole level the tool is
// lifted early and touched again during its flight home (or, in the real-drag runs, the
// driver's own touch comes during that flight). A touch in the flight takes the tool at its
// first move; every tool must come to rest where it waited and the level must still end.
#include <gtest/gtest.h>

#include "girl_steps_fixture.h"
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

// The bandage taken while it still slides in: the slide stops where the finger took it and
// its hint waits; after the lift it flies to its home and rests there.
class GirlSlideIn : public GirlStepsTest {};

TEST_F(GirlSlideIn, BandageTakenDuringItsSlideInRestsAtItsHomeAfterTheLift) {
    constexpr double kMidSlide = 0.4;
    openAt(32, 34, kMidSlide);
    ASSERT_GT(v->bandageThumb->getNumberOfRunningActions(), 0u);
    downOn(v->bandageThumb);
    ASSERT_TRUE(V::reads(v->bandageThumb, V::kHeld));
    const eng::Vec2 held = centreOf(v->bandageThumb) + eng::Vec2{30.f, 30.f};
    move(held);
    h.seconds(1.0);  // past the slide's end
    EXPECT_EQ(v->bandageThumb->getPosition(), held);
    EXPECT_FALSE(v->hintHandA->isVisible());
    up(held);
    h.seconds(0.35);
    EXPECT_EQ(v->bandageThumb->getNumberOfRunningActions(), 0u);
    EXPECT_NEAR(v->bandageThumb->getPositionX(), v->at(211.20f, 205.52f).x, 0.01f);
    EXPECT_NEAR(v->bandageThumb->getPositionY(), v->at(211.20f, 205.52f).y, 0.01f);
    EXPECT_TRUE(V::reads(v->bandageThumb, V::kWaiting));
}

// The glue plucker taken again by a move during its flight home: after the next lift it flies
// to its home point, not past it, and the drop into the bowl still opens the rub.
TEST_F(GirlSlideIn, GluePluckerTakenInFlightRestsAtHomeAndStillDropsIn) {
    openAt(3, 13);
    downOn(v->gluePluckerThumb);
    const eng::Vec2 away = centreOf(v->gluePluckerThumb) + eng::Vec2{-150.f, 150.f};
    move(away);
    up(away);
    h.frames(2);
    const eng::Vec2 seen = centreOf(v->inHandGluePlucker);
    down(seen);
    move(seen + eng::Vec2{-50.f, 50.f});
    up(seen + eng::Vec2{-50.f, 50.f});
    h.seconds(0.35);
    EXPECT_NEAR(v->inHandGluePlucker->getPositionX(), v->at(339.60f, 192.90f).x, 0.01f);
    EXPECT_NEAR(v->inHandGluePlucker->getPositionY(), v->at(339.60f, 192.90f).y, 0.01f);
    EXPECT_FALSE(v->inHandGluePlucker->isVisible());
    ASSERT_TRUE(V::reads(v->gluePluckerThumb, V::kWaiting));
    downOn(v->gluePluckerThumb);
    move(centreOf(v->bowlBox));
    EXPECT_EQ(v->gluePluckerThumb->getOpacity(), V::kUsed);
    up(centreOf(v->bowlBox));
    h.seconds(2.0);
    EXPECT_EQ(v->stepNo, 4);
}

}  // namespace
