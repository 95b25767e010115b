// Level 1 reached the way a player reaches it, on a phone-sized window under a banner.
#include "clinic_fixture.h"

#include "screens/Level_Screen.h"

namespace {

using eng::Vec2;

class ClinicFlowTest : public ClinicTest {
protected:
    ClinicFlowTest() : ClinicTest(GameOptions{{1080, 1920}, "100", "YES", 1}) {}
};

TEST_F(ClinicFlowTest, OpensFromTheLevelSelectScreenWithTheSawSlidingIn) {
    h.runScreen(&Level_Screen::createScene);
    auto* select = h.layer<Level_Screen>();
    ASSERT_NE(select, nullptr);
    h.seconds(3.0);  // the level buttons fly in first
    h.tapNodePixels(select->levelButton(1));
    ASSERT_TRUE(h.runUntil([&] { return h.layer<Clinic_View>() != nullptr; }, 5.0));
    v = h.layer<Clinic_View>();
    EXPECT_EQ(v->stepNo, 1);
    for (int i = 0; i < Clinic_View::kBacteria; ++i) EXPECT_EQ(v->bacteria[i]->getOpacity(), 0);
    ASSERT_TRUE(h.runUntil([&] { return v->touchLock == 0; }, 3.0));
    EXPECT_EQ(v->toolSlot->getPosition(), v->at(Clinic_View::kSlotHome));
    h.frames(1);
    EXPECT_TRUE(v->hintHand->isVisible());
}

// Touches go through the layer squeezed under the banner.
TEST_F(ClinicFlowTest, PickUpAndLiftUnderTheBanner) {
    open();
    h.seconds(2.0);  // the banner fit has squeezed the layer; input is open
    ASSERT_LT(v->getScaleY(), 1.f);
    ASSERT_EQ(v->touchLock, 0);
    h.touchDown(h.nodeCentrePixels(v->toolSlot));
    h.frames(1);
    ASSERT_EQ(v->grabFlag, 1);
    EXPECT_NEAR(v->touchPoint.x, 630, 0.5);
    EXPECT_NEAR(v->touchPoint.y, 145, 0.5);
    h.touchUp(h.nodeCentrePixels(v->toolSlot));
    h.frames(1);
    EXPECT_EQ(v->grabFlag, 0);
}

}  // namespace
