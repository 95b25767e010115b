// Level 4 played headless by touches from the live node tree: both drone runs, the four steel
// pipes, the steel tap and the dot puzzle, up to the cutter's arrival, on a plain tablet and on a
// tall phone under a 100-pixel banner. The pen and stapler steps in between are stood in for by
// their outcome (the marks drawn and case 16 run), so this run depends on these steps alone.
#include <gtest/gtest.h>

#include "eng/eng.h"
#include "girl_devices_fixture.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

namespace {

using V = DadoDirOzizuva;

class GirlPlayDroneToDots : public GirlOnDevices {};

// What the pen leaves when it has drawn the marks of one run: both marks drawn, case 16.
void penDone(GameHarness& h, V* v, int firstMark, int penStep) {
    for (int i = firstMark; i < firstMark + 2; ++i) {
        v->penMarks[i]->setVisible(true);
        v->penMarks[i]->setOpacity(V::kWaiting);
    }
    v->stepNo = penStep;
    v->handpointer(16);
    h.frames(1);
}

TEST_P(GirlPlayDroneToDots, FromTheFirstDroneRunToTheCutter) {
    V* v = d.open();
    ASSERT_NE(v, nullptr);
    eng::Assets::get().clearMissing();

    penDone(h, v, 0, 5);
    ASSERT_TRUE(d.playSteps(6, 7)) << d.failure();
    ASSERT_TRUE(d.waitForStep(8)) << d.failure();  // the stapler comes in
    EXPECT_TRUE(v->skinParts[0]->isVisible());
    EXPECT_TRUE(v->skinParts[1]->isVisible());

    penDone(h, v, 2, 9);
    ASSERT_TRUE(d.playSteps(10, 12)) << d.failure();
    EXPECT_EQ(v->stepNo, 30);
    EXPECT_TRUE(v->upperSteelPart2->isVisible());
    EXPECT_TRUE(v->lowerSteelPart2->isVisible());
    for (eng::Sprite* p : v->steelPipes) EXPECT_TRUE(V::reads(p, V::kUsed));
    EXPECT_EQ(v->dotIndex, 20);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

INSTANTIATE_TEST_SUITE_P(Devices, GirlPlayDroneToDots, girlDevices(), girlDeviceName);

}  // namespace
