// No brings back exactly the sounds that opening the pop-up paused: a tool noise the scene
// paused itself (the spray's, on a lift) stays paused, whether the lift came before the pop-up or from it,
// and a trip to the background while the pop-up is open changes none of that.
#include <gtest/gtest.h>

#include <string>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "support/leg_driver.h"
#include "support/game_harness.h"

using eng::PlayState;
using eng::Vec2;

namespace {

constexpr Vec2 kSprayTip{30, 90};

struct Case {
    const char* name;
    bool liftBeforeOpening;  // else the pop-up's own lift ends the touch
    bool backgroundTrip;     // to the background and back while the pop-up is open
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

Exit_PopUp_Ad_View* newestPopUp(eng::Node* layer) {
    Exit_PopUp_Ad_View* last = nullptr;
    for (eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) last = p;
    return last;
}

class PopUpNo : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override { ASSERT_TRUE(h.startGame()); }
    GameHarness h;
};

TEST_P(PopUpNo, ResumesOnlyWhatOpeningPaused) {
    const Case& c = GetParam();
    LegDriver d(h);
    Leg_View* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.playStage(LegDriver::Stage::CottonStand)) << d.failure();
    ASSERT_TRUE(d.waitThumb(v->sprayThumb, "spray")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->sprayThumb, [v] { return v->sprayState == 1; }, "spray")) << d.failure();
    // On a wound the spray's noise sounds; a lift pauses it, kept for the next pick-up.
    const Vec2 onWound = d.fingerForTip(d.centre(v->sprayInjury[1]), kSprayTip);
    d.move(onWound);
    d.move(onWound + Vec2{1, 0});
    const int noise = static_cast<int>(v->sprayNoise);
    ASSERT_EQ(eng::Audio::get().effectState(noise), PlayState::Playing);
    const int other = eng::Audio::get().playEffect("particle.mp3", true);  // plays on at the opening

    if (c.liftBeforeOpening) {
        d.up(d.lastPoint());
        ASSERT_EQ(eng::Audio::get().effectState(noise), PlayState::Paused);
    }
    h.back();
    h.frames(1);
    Exit_PopUp_Ad_View* popUp = newestPopUp(v);
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(eng::Audio::get().effectState(noise), PlayState::Paused);
    EXPECT_EQ(eng::Audio::get().effectState(other), PlayState::Paused);

    if (c.backgroundTrip) {
        const int underPopUp = eng::Audio::get().playEffect("button_touch.mp3", true);
        h.background();
        EXPECT_EQ(eng::Audio::get().effectState(underPopUp), PlayState::Paused);
        h.foreground();
        EXPECT_EQ(eng::Audio::get().effectState(underPopUp), PlayState::Playing);
        EXPECT_EQ(eng::Audio::get().effectState(other), PlayState::Paused);
        EXPECT_EQ(eng::Audio::get().effectState(noise), PlayState::Paused);
    }

    h.tapNodePixels(popUp->noButton());
    ASSERT_EQ(open_check, 0);
    EXPECT_EQ(eng::Audio::get().effectState(other), PlayState::Playing);
    EXPECT_EQ(eng::Audio::get().effectState(noise), PlayState::Paused);
    EXPECT_EQ(v->sprayState, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, PopUpNo,
                         ::testing::Values(Case{"LiftThenPopUp", true, false},
                                           Case{"PopUpWhileHeld", false, false},
                                           Case{"LiftThenPopUpAndABackgroundTrip", true, true},
                                           Case{"PopUpWhileHeldAndABackgroundTrip", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
