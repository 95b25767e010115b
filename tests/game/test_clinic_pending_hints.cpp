// Level 1: a hint hand's delayed start belongs to its step. A player quicker than the start
// (acting as soon as input opens) must never see it: not on top of the next step's hint, and
// not while the next step runs without one.
#include <string>

#include "clinic_steps_fixture.h"

namespace {

using eng::Vec2;

class PendingHints : public ClinicSteps {
protected:
    void SetUp() override { start(); }

    // Runs that many frames; answers the first (from 1) in which the hand shows or runs
    // anything, 0 when it stays hidden and still throughout.
    int firstStirWithin(int frames) {
        for (int i = 1; i <= frames; ++i) {
            h.frames(1);
            if (v->hintHand->isVisible() || v->hintHand->getNumberOfRunningActions() > 0) return i;
        }
        return 0;
    }
};

struct Pass {
    int tapStep;
    Vec2 needleHintEnd;
};
class QuickThreading : public PendingHints, public ::testing::WithParamInterface<Pass> {};

// The rope threaded at once, inside the threading hint's delay: the hand waits hidden where
// the needle hint starts, starts that hint alone at its own frame and ends it on the cut.
TEST_P(QuickThreading, ShowsOnlyTheNeedleHint) {
    const Pass& pass = GetParam();
    present(pass.tapStep);
    play(pass.tapStep);
    ASSERT_TRUE(d.waitForInput(pass.tapStep + 1)) << d.failure();
    ASSERT_TRUE(d.pickUp(v->rope, "rope")) << d.failure();
    const Vec2 eye = ClinicDriver::centre(v->needleTop);
    d.move({eye.x + 30, eye.y - 85});
    ASSERT_EQ(v->stepNo, pass.tapStep + 2);
    d.up(d.lastPoint());

    // The needle hint starts 0.3 s after the threading touch (touched: 17 frames, the lift's
    // among them) and the hand shows in the frame after.
    EXPECT_EQ(firstStirWithin(16), 16);
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_AT(v->hintHand, 577, 358);
    h.frames(1);
    EXPECT_TRUE(v->hintHand->isVisible());
    EXPECT_EQ(v->hintHand->getNumberOfRunningActions(), 1);
    // Its 1 s drag, first stepped in that frame, ends on the cut 59 frames on and hides there.
    h.frames(58);
    EXPECT_TRUE(v->hintHand->isVisible());
    h.frames(1);
    EXPECT_AT(v->hintHand, pass.needleHintEnd.x, pass.needleHintEnd.y);
    EXPECT_FALSE(v->hintHand->isVisible());
}

INSTANTIATE_TEST_SUITE_P(ClinicPendingHints, QuickThreading,
                         ::testing::Values(Pass{7, {343, 620}}, Pass{33, {238, 495}}),
                         [](const ::testing::TestParamInfo<Pass>& i) {
                             return "FromStep" + std::to_string(i.param.tapStep);
                         });

// Steps whose hint starts a little after input opens, each played the moment input opens:
// from the touch that does the step the hand stays hidden and still until its next hint.
struct QuickStep {
    int presented;  // the presenter case the play starts from
    int step;       // played, with the steps before it, as soon as input opens
};

// clang-format off
const QuickStep kQuickSteps[] = {
    {3,  4},   // the tank's switch
    {7,  8},   // threading
    {7,  9},   // the needle onto the cut
    {12, 13},  // the machine button
    {24, 25},  // the clamp's second part
    {24, 28},  // the second drilling
    {33, 33},  // the second sewing's thumbnail
    {33, 34},
    {33, 35},
    {36, 36},  // the plaster
};
// clang-format on

constexpr double kQuietSeconds = 0.2;  // past every such start, short of the next hint

class QuickStepHint : public PendingHints, public ::testing::WithParamInterface<QuickStep> {};

TEST_P(QuickStepHint, NeverShowsOnceTheStepIsDone) {
    const QuickStep& q = GetParam();
    present(q.presented);
    for (int s = q.presented; s < q.step; ++s) play(s);
    play(q.step);
    ASSERT_NE(v->stepNo, q.step);
    EXPECT_EQ(firstStirWithin(static_cast<int>(kQuietSeconds * 60)), 0);
}

INSTANTIATE_TEST_SUITE_P(ClinicPendingHints, QuickStepHint, ::testing::ValuesIn(kQuickSteps),
                         [](const ::testing::TestParamInfo<QuickStep>& i) {
                             return "Step" + std::to_string(i.param.step);
                         });

}  // namespace
