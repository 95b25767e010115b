// Level 3: the touch frame runs every test of a touch, with no early return: the scene buttons
// first, then each phase's pick-ups; on a lift each phase's switch on its own counter.
#include "fracture_fixture.h"

namespace {

using eng::Vec2;
using V = leg_fracture;

TEST_F(FractureTest, ALevelButtonTouchAlsoRunsTheToolTestsOfTheSameTouch) {
    openPastIntro();
    ASSERT_EQ(v->skin_counter, 0);
    const Vec2 button = centreOf(v->level_button);
    v->shower->setPosition(button);  // a tool under the button, which play never does
    eng::Audio::get().clearCalls();
    downAt(button);
    h.frames(1);
    EXPECT_EQ(open_check, 1);
    // The button's click, then the pick-up's click and its noise; the pop-up then ends the
    // touch as a lift, so the shower goes home.
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch.mp3", "button_touch.mp3", "spray.mp3",
                                                  "return_tool.mp3"}));
    EXPECT_EQ(v->skin_counter, 0);
}

TEST_F(FractureTest, ALiftRunsEachPhaseSwitchOnItsOwnCounter) {
    openPastIntro();
    v->skin_counter = 1;  // the shower held
    v->bone_counter = 1;  // and, as play never has it, the magnifier too
    v->setGauge(0.f);
    eng::Audio::get().clearCalls();
    downAt({700, 900});
    h.frames(1);
    upAt({700, 900});
    h.frames(1);
    EXPECT_EQ(v->skin_counter, 0);
    EXPECT_EQ(v->bone_counter, 0);
    EXPECT_EQ(playedCount("return_tool.mp3"), 2);
    h.seconds(0.4);
    EXPECT_EQ(v->shower->getPosition(), Vec2(633, 151));
    EXPECT_EQ(v->magnifier->getPosition(), Vec2(580, 158));
}

}  // namespace
