// Level 3: the tool-step frame on the first shower step (pick-up, drag, done, hand-over,
// return home), the send-home rules, the scene buttons, the hint hand, the praise voice,
// the opacity work meter and the level end.
#include "fracture_fixture.h"

#include "screens/Exit_PopUp_Ad_View.h"

namespace {

using eng::Vec2;
using V = leg_fracture;

// Where the shower waits for a pick-up and where a send-home must leave it. The two points below
// are finger positions; the tip is found by adding (-80, 90), for example 650 - 80 = 570 and 100 +
// 90 = 190.
constexpr Vec2 kShowerRest{633, 151};
constexpr Vec2 kOffHair{650, 100};   // shower tip at (570, 190): beside the hair
constexpr Vec2 kOverHair{330, 200};  // shower tip at (250, 290): on the hair

// Needs a live node, since null is not tested here; callers assert pointers that may be null
// first.
void expectAt(const eng::Node* n, Vec2 p, float tol = 1e-3f) {
    EXPECT_NEAR(n->getPositionX(), p.x, tol) << n->typeName();
    EXPECT_NEAR(n->getPositionY(), p.y, tol) << n->typeName();
}

class FractureFrame : public FractureTest {
protected:
    // The shower picked up from its rest point.
    void pickShower() {
        // The intro has to be over, because a touch before it ends picks nothing. The log is
        // cleared just before the touch so that played() begins with the pick-up, and the finger
        // is left down for the moves that follow.
        openPastIntro();
        ASSERT_EQ(v->skin_counter, 0);
        eng::Audio::get().clearCalls();
        downAt(kShowerRest);
        h.frames(1);
        ASSERT_EQ(v->skin_counter, 1);
    }
};

TEST_F(FractureFrame, PickUpClicksStartsThePausedNoiseAndHidesTheHand) {
    pickShower();
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_EQ(v->hand->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch.mp3", "spray.mp3"}));
    // The noise starts paused and keeps one id for the whole hold; contact later resumes or pauses
    // that same sound instead of starting another.
    const int id = static_cast<int>(v->spray_sound_id);
    ASSERT_NE(id, 0);
    EXPECT_EQ(eng::Audio::get().effectFile(id), "spray.mp3");
    EXPECT_EQ(eng::Audio::get().effectState(id), eng::PlayState::Paused);
}

TEST_F(FractureFrame, DragWorksOnlyInContactAndTheNoisePlaysOnlyThen) {
    pickShower();
    const int id = static_cast<int>(v->spray_sound_id);
    moveAt(kOffHair);
    h.frames(1);
    expectAt(v->shower, kOffHair);
    expectAt(v->shower_tip, {570, 190});
    EXPECT_FLOAT_EQ(v->gaugeValue(), 0.f);
    EXPECT_FALSE(v->shower_spray->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(id), eng::PlayState::Paused);

    // Each move in contact is worth 0.6 on the gauge, so three slightly different points give
    // three portions.
    for (int i = 0; i < 3; ++i) {
        moveAt(kOverHair + Vec2{float(i), 0});
        h.frames(1);
    }
    // The nested casts repeat the rounding of the gauge, which adds 0.6 in double and stores a
    // float after each move; the sum is about 1.8.
    EXPECT_FLOAT_EQ(v->gaugeValue(), static_cast<float>(static_cast<float>(static_cast<float>(0.0 + 0.6) + 0.6) + 0.6));
    EXPECT_TRUE(v->shower_spray->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(id), eng::PlayState::Playing);
    // Leaving the hair pauses the noise but does not stop it, so the next contact can go on with
    // it.
    moveAt(kOffHair);
    h.frames(1);
    EXPECT_FALSE(v->shower_spray->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(id), eng::PlayState::Paused);
}

TEST_F(FractureFrame, AboveY360TheShowerStaysAt358WhileItsTipFollows) {
    pickShower();
    moveAt({400, 400});
    h.frames(1);
    // Above 360 the tool is set to 358, slightly under the limit, while the tip still uses the
    // finger: (400 - 80, 400 + 90) = (320, 490). Exactly 360 is not capped, as the second move
    // shows.
    expectAt(v->shower, {400, 358});
    expectAt(v->shower_tip, {320, 490});
    moveAt({400, 360});
    h.frames(1);
    expectAt(v->shower, {400, 360});
}

TEST_F(FractureFrame, ALiftWithoutWorkFliesHomeAndRearmsTheHint) {
    pickShower();
    moveAt(kOffHair);
    h.frames(1);
    eng::Audio::get().clearCalls();
    // Taken before the lift, so the later check does not depend on what the send-home leaves in
    // spray_sound_id.
    const int id = static_cast<int>(v->spray_sound_id);
    upAt(kOffHair);
    h.frames(1);
    // The counter is back at its waiting value at once, although the shower is still on its way.
    EXPECT_EQ(v->skin_counter, 0);
    EXPECT_EQ(played(), (std::vector<std::string>{"return_tool.mp3"}));
    EXPECT_EQ(eng::Audio::get().effectState(id), eng::PlayState::Stopped);
    EXPECT_FALSE(v->hand->isVisible());
    // With the frame after the lift this makes 19 frames, or 0.317 s, just past the 0.3 s flight
    // after which the hint starts.
    h.frames(18);  // 0.3 s after the lift
    expectAt(v->shower, kShowerRest);
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_EQ(v->hand_start, Vec2(526, 164));
    EXPECT_EQ(v->hand_end, Vec2(164, 285));
}

TEST_F(FractureFrame, ALiftAfterWorkKeepsTheGaugeAndTheHintHidden) {
    pickShower();
    moveAt(kOverHair);
    h.frames(1);
    upAt(kOverHair);
    h.frames(1);
    const float kept = v->gaugeValue();
    EXPECT_GT(kept, 0.f);
    // Long enough for any hint restart to show. Work already on the gauge means the player has
    // understood the step, so the hand stays away.
    h.seconds(3);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_FLOAT_EQ(v->gaugeValue(), kept);
    // The next pick-up goes on from there.
    downAt(kShowerRest);
    h.frames(1);
    moveAt(kOverHair);
    h.frames(1);
    EXPECT_FLOAT_EQ(v->gaugeValue(), static_cast<float>(static_cast<double>(kept) + 0.6));
}

TEST_F(FractureFrame, ACancelledTouchSendsTheToolHome) {
    pickShower();
    moveAt(kOffHair);
    h.frames(1);
    // The harness takes pixels here, so the layer point is converted first.
    h.touchCancel(h.layerPointToPixels(v, kOffHair));
    h.frames(1);
    EXPECT_EQ(v->skin_counter, 0);
}

TEST_F(FractureFrame, DoneOnTheMoveThatReaches95ThenTheHandOverRunsOnTime) {
    pickShower();
    // One portion short of the end: 94.5 + 0.6 = 95.1 passes the limit of 95, while a move without
    // contact adds nothing and must leave the step open.
    v->setGauge(94.5f);
    moveAt(kOffHair);
    h.frames(1);
    EXPECT_EQ(v->skin_counter, 1);  // tested on every move, no contact: not yet
    eng::Audio::get().clearCalls();
    const int id = static_cast<int>(v->spray_sound_id);
    moveAt(kOverHair);
    h.frames(1);
    EXPECT_EQ(v->skin_counter, 2);
    // Passing 95 fills the gauge to 100 at once, so the player sees it full.
    EXPECT_FLOAT_EQ(v->gaugeValue(), 100.f);
    expectAt(v->shower, kShowerRest);
    // The tip is sent far off so that it cannot touch the hair during the hand-over.
    expectAt(v->shower_tip, {2000, 20000});
    EXPECT_FALSE(v->shower_spray->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(id), eng::PlayState::Stopped);
    ASSERT_NE(v->reward_burst, nullptr);
    EXPECT_EQ(v->reward_burst->file(), "FINAL_DONUT_MAIN.plist");
    expectAt(v->reward_burst, V::kRewardPoint);
    EXPECT_FLOAT_EQ(v->reward_burst->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(v->reward_burst->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(v->reward_burst->getDuration(), 0.5f);
    EXPECT_EQ(v->reward_burst->getLocalZOrder(), 10);
    EXPECT_EQ(played(), (std::vector<std::string>{"coloring_selected.mp3"}));
    // Touches during the hand-over change nothing.
    upAt(kOverHair);
    h.frames(1);
    // Counter 2 belongs to no pick-up or return, so neither the lift nor a new tap on the shower
    // has an effect.
    EXPECT_EQ(v->skin_counter, 2);
    tapAtPoint(kShowerRest);
    EXPECT_EQ(v->skin_counter, 2);

    h.frames(4);  // 0.1 s: the praise voice
    ASSERT_EQ(played().size(), 2u);
    // The voice is drawn at random, so the test accepts any name from the praise table.
    EXPECT_NE(std::find(V::kPraise, V::kPraise + V::kPraiseCount, played()[1]),
              V::kPraise + V::kPraiseCount);
    h.runUntil([&] { return playedCount("tool_fly_back.mp3") == 1; }, 1.0);
    // Two units of slack, since the shower may already have moved for a frame when the sound is
    // noticed.
    EXPECT_NEAR(v->shower->getPositionX(), 633, 2);  // starts leaving at 0.5 s
    h.runUntil([&] { return playedCount("panel_come.mp3") == 1; }, 1.0);
    expectAt(v->shower, {1200, 151});
    expectAt(v->gauge, {-100, 250});
    expectAt(v->gauge_back, {-100, 455});
    // The gauge is emptied while it is out of view, ready to slide back in for the next tool.
    EXPECT_FLOAT_EQ(v->gaugeValue(), 0.f);
    // Half a second later the gauge is still between its away point and x 11, which proves a slide
    // and not a jump.
    h.seconds(0.5);
    // The return starts from the away point.
    EXPECT_GT(v->gauge->getPositionX(), -100.f);
    EXPECT_LT(v->gauge->getPositionX(), 11.f);
    h.runUntil([&] { return v->skin_counter == 3; }, 1.0);
    expectAt(v->spray, {615, 221});
    expectAt(v->spray_shadow, {615, 121});
    expectAt(v->gauge, {11, 250});
    expectAt(v->gauge_back, {40, 455});
    // The next demonstration starts at the same moment.
    EXPECT_TRUE(v->hand->isVisible());
    expectAt(v->hand, {491, 189}, 1e-3f);
}

// ---- send-home rules ---------------------------------------------------------------------------

struct HomeCase {
    const char* name;
    // Pointers to members let the case table be built before any scene exists; each test applies
    // them to its own layer. The second one is null for a tool that goes home alone.
    eng::Sprite* V::*tool;
    eng::Sprite* V::*also;
    bool instant;
};
// GoogleTest finds this function through the type's namespace and prints the case name instead of
// raw bytes.
void PrintTo(const HomeCase& c, std::ostream* os) { *os << c.name; }

// WithParamInterface adds only the parameter, because the test base already comes from
// FractureTest.
class FractureSendHome : public FractureTest, public ::testing::WithParamInterface<HomeCase> {};

TEST_P(FractureSendHome, InstantToolsAreSetBackWithAWhooshOthersFlyIn0_3s) {
    const HomeCase& c = GetParam();
    openPastIntro();
    // The counter is set straight to the row's held value, so the return can be tried without
    // playing up to that step.
    v->bone_counter = 1;
    const V::ReturnRow rows[] = {{.counter = &V::bone_counter, .held = 1, .waiting = 0, .tool = c.tool,
                                  .rest = {600, 150}, .handStart = {500, 100}, .handEnd = {100, 300},
                                  .rearm = V::Rearm::Always, .alsoTool = c.also}};
    // The hand must be down first, or its later visibility would not prove that the return
    // restarted the hint.
    v->stopHand();
    eng::Audio::get().clearCalls();
    ASSERT_TRUE(v->runReturns(rows));
    EXPECT_EQ(v->bone_counter, 0);
    EXPECT_EQ(played(), (std::vector<std::string>{c.instant ? "woosh-03.mp3" : "return_tool.mp3"}));
    // A partner sprite has to follow the same rule as the tool, whether set back at once or flown.
    for (eng::Sprite* n : {v->*c.tool, c.also ? v->*c.also : nullptr}) {
        if (!n) continue;
        if (c.instant)
            expectAt(n, {600, 150});
        else
            EXPECT_NE(n->getPosition(), Vec2(600, 150));
    }
    h.frames(6);  // 0.1 s
    // After 0.1 s the hint is back only for the tools without a flight; the others get it when
    // they land at 0.3 s.
    EXPECT_EQ(v->hand->isVisible(), c.instant);
    h.frames(12);  // 0.3 s
    expectAt(v->*c.tool, {600, 150});
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_EQ(v->hand_start, Vec2(500, 100));
    EXPECT_EQ(v->hand_end, Vec2(100, 300));
    // The first call left the counter at 0, which no row holds, so nothing matches and the result
    // is false.
    EXPECT_FALSE(v->runReturns(rows));  // no case at the waiting value
}

INSTANTIATE_TEST_SUITE_P(
    Tools, FractureSendHome,
    ::testing::Values(HomeCase{"cotton", &V::cotton, nullptr, true},
                      HomeCase{"injection", &V::injection, &V::injection_front, true},
                      HomeCase{"stand", &V::stand, nullptr, true},
                      HomeCase{"pad", &V::pad, &V::pad_thumb, true},
                      HomeCase{"tweezers", &V::tweezers, nullptr, false},
                      HomeCase{"plaster", &V::plaster_before, &V::plaster_after, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FractureTest, TheHintRestartsOnlyUnderItsRule) {
    openPastIntro();
    struct Case {
        V::Rearm rearm;
        V::Condition cond;
        float gauge;
        int screwsPlaced;
        int screwMarker;
        bool rearmed;
    };
    // Each rule is tried on both sides where it has two: a gauge of 0 against 0.1, no screw placed
    // against one, a marker of 255 against 254.
    const Case cases[] = {
        {V::Rearm::Always, nullptr, 50, 0, 255, true},
        {V::Rearm::WhileGaugeEmpty, nullptr, 0, 0, 255, true},
        {V::Rearm::WhileGaugeEmpty, nullptr, 0.1f, 0, 255, false},
        {V::Rearm::IfCondition, &V::noScrewPlaced, 0, 0, 255, true},
        {V::Rearm::IfCondition, &V::noScrewPlaced, 0, 1, 255, false},
        {V::Rearm::IfCondition, &V::noScrewWorked, 0, 4, 255, true},
        {V::Rearm::IfCondition, &V::noScrewWorked, 0, 4, 254, false},
        {V::Rearm::Never, nullptr, 0, 0, 255, false},
    };
    for (const Case& c : cases) {
        // A restart left scheduled by the previous case would make isScheduled true here for the
        // wrong reason.
        v->unschedule(&V::callhandpointer);
        v->stopHand();
        v->setGauge(c.gauge);
        v->screws_placed = c.screwsPlaced;
        // Changing one screw out of the set is enough, since the condition asks that none has been
        // worked.
        v->screws[3]->setOpacity(c.screwMarker);
        v->closing_counter = 8;
        const V::ReturnRow row{.counter = &V::closing_counter, .held = 8, .waiting = 7, .tool = &V::rubber,
                               .rest = {697, 166}, .handStart = {585, 90}, .handEnd = {143, 421},
                               .rearm = c.rearm, .rearmIf = c.cond};
        // Called directly, so the row is carried out without first being matched against the
        // counter.
        v->returnHome(row);
        EXPECT_EQ(v->isScheduled(&V::callhandpointer), c.rearmed) << int(c.rearm) << " " << c.gauge;
        EXPECT_EQ(v->closing_counter, 7);
    }
}

TEST_F(FractureTest, PickUpRowsAreEachTestedOnTheirOwnValue) {
    openPastIntro();
    v->skin_counter = 5;
    v->bone_counter = 3;
    // Both tools lie under the touch, so only the counter value can decide which row acts.
    v->picker->setPosition(300, 300);
    v->tweezers->setPosition(300, 300);
    const V::PickUpRow rows[] = {
        {&V::bone_counter, 3, &V::picker, 4, "spray.mp3", &V::spray_sound_id},
        {&V::bone_counter, 13, &V::tweezers, 14},
    };
    // runPickUps reads the stored touch_point, so no real touch is needed.
    v->touch_point = {300, 300};
    eng::Audio::get().clearCalls();
    v->runPickUps(rows);
    EXPECT_EQ(v->bone_counter, 4);
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch.mp3", "spray.mp3"}));
    // Now the counter matches the second row but the point is outside the tool, which shows that
    // both conditions are needed.
    v->touch_point = {600, 600};  // outside: nothing
    v->bone_counter = 13;
    v->runPickUps(rows);
    EXPECT_EQ(v->bone_counter, 13);
}

// ---- scene buttons and keys --------------------------------------------------------------------

TEST_F(FractureTest, LevelButtonOpensThePopUpAtOnceAndClicks) {
    open();
    eng::Audio::get().clearCalls();
    // Only a touch-down is sent, so the pop-up must open without waiting for the lift.
    downAt(centreOf(v->level_button));
    h.frames(1);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(eng::Stage::get().isClockPaused());
    Exit_PopUp_Ad_View* popUp = nullptr;
    for (eng::Node* c : v->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) popUp = p;
    ASSERT_NE(popUp, nullptr);
    // An order of 100 puts the pop-up above the gauge, the hand and the effects at 10.
    EXPECT_EQ(popUp->getLocalZOrder(), 100);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
}

TEST_F(FractureTest, WithAPopUpOpenTheLevelButtonOnlyClicksAndKeysDoNothing) {
    open();
    // open_check is a global that says a pop-up is open; setting it by hand blocks the button and
    // keys without adding a real pop-up to the child count.
    open_check = 1;
    eng::Audio::get().clearCalls();
    const auto children = v->getChildrenCount();
    tapAtPoint(centreOf(v->level_button));
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch.mp3"}));
    EXPECT_FALSE(eng::Stage::get().isClockPaused());
    h.back();
    h.frames(1);
    EXPECT_EQ(v->getChildrenCount(), children);
    EXPECT_EQ(played().size(), 1u);
    open_check = 0;
    h.keyRelease(42);  // any key
    h.frames(1);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(v->getChildrenCount(), children + 1);
    // The single sound is still the click from the tap above.
    EXPECT_EQ(played().size(), 1u);  // no click from a key
}

TEST_F(FractureTest, MoreGamesClicksAndOpensThePage) {
    open();
    eng::Audio::get().clearCalls();
    tapAtPoint(centreOf(v->more_button));
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch.mp3"}));
    EXPECT_EQ(open_check, 0);
}

TEST_F(FractureTest, LevelEndCelebratesAndBringsTheNextButtonToTheLoadingScreen) {
    openPastIntro();
    // Parked at y 2000, the next button cannot be touched.
    tapAtPoint({690, 1000});
    EXPECT_EQ(h.scene()->screenLayer(), v);
    eng::Audio::get().clearCalls();
    v->end_particle(0);
    EXPECT_EQ(played(), (std::vector<std::string>{"Claping.mp3", "cheer.mp3"}));
    struct Fx {
        eng::Particles* p;
        const char* file;
        Vec2 at;
        float duration;
    };
    // The rows read the three pointers after end_particle has run, because it is that call which
    // creates the effects.
    for (const Fx& f : {Fx{v->end_burst, "okicon.plist", {392, 512}, 5.f},
                        Fx{v->end_stars, "effect_juqing01_star01.plist", {512, 512}, -1.f},
                        Fx{v->end_sparkles, "effect_juqing03_star01.plist", {377, 427}, 5.f}}) {
        ASSERT_NE(f.p, nullptr);
        EXPECT_EQ(f.p->file(), f.file);
        expectAt(f.p, f.at);
        EXPECT_FLOAT_EQ(f.p->getDuration(), f.duration);
        EXPECT_EQ(f.p->getLocalZOrder(), 10);
    }
    EXPECT_EQ(v->next_button->getNumberOfRunningActions(), 2u);  // the move and the pulse
    h.seconds(0.3);
    expectAt(v->next_button, {690, 958.281433f});
    EXPECT_EQ(v->next_button->getNumberOfRunningActions(), 1u);
    // Cleared so that the 4 below can only come from the tap on the next button.
    Check_level = 0;
    eng::Audio::get().clearCalls();
    tapAtPoint(centreOf(v->next_button));
    EXPECT_EQ(Check_level, 4);
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch.mp3"}));
    // The screen has been replaced by now, so the checks go through the scene and no longer touch
    // v.
    ASSERT_NE(h.scene()->screenLayer(), nullptr);
    EXPECT_EQ(h.scene()->screenLayer()->typeName(), "Loading_AD");
}

// ---- hint hand, praise, work meter -------------------------------------------------------------

TEST_F(FractureTest, DragDemonstrationLoopsAndKeepsTheHandsTurn) {
    openPastIntro();
    v->hand->setRotation(-210);
    // The last argument is the delay: the hand shows at 0.5 s on the first point, reaches the
    // second at 1.5 s, vanishes a frame later and soon starts again.
    v->dragDemo({427, 307}, {661, 406}, 0.5f);
    h.seconds(0.5);
    EXPECT_TRUE(v->hand->isVisible());
    expectAt(v->hand, {427, 307}, 1e-3f);
    h.seconds(1.0);
    expectAt(v->hand, {661, 406}, 1e-3f);
    h.frames(1);
    EXPECT_FALSE(v->hand->isVisible());
    h.seconds(0.1);
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_FLOAT_EQ(v->hand->getRotation(), -210.f);
}

TEST_F(FractureTest, TapDemonstrationPulsesAtThePointAndMayShowLate) {
    openPastIntro();
    v->tapDemo({447, 145}, 0.8f);
    EXPECT_TRUE(v->hand->isVisible());
    expectAt(v->hand, {447, 145});
    h.seconds(0.5);
    EXPECT_NEAR(v->hand->getScale(), 0.8f, 1e-3);
    h.seconds(0.5);
    EXPECT_NEAR(v->hand->getScale(), 1.0f, 1e-3);
    // A new demonstration hides the hand until its delay is over; the checks at 2.9 s and 3.1 s
    // bracket the 3 s.
    v->tapDemo({231, 200}, 0.9f, 3.f);
    EXPECT_FALSE(v->hand->isVisible());
    h.seconds(2.9);
    EXPECT_FALSE(v->hand->isVisible());
    h.seconds(0.2);
    EXPECT_TRUE(v->hand->isVisible());
}

TEST_F(FractureTest, PraiseDrawsModulo11AndPerfectStandsTwice) {
    open();
    // The scripted draws reduce to 2, 5, 10, 0 and 8, since 11 % 11 is 0 and 19 % 11 is 8. Entries
    // 2 and 5 are both perfect.mp3, which makes it twice as likely as another voice.
    eng::SystemRandom::get().script({2, 5, 10, 11, 19});
    eng::Audio::get().clearCalls();
    for (int i = 0; i < 5; ++i) v->appreciate_sound(0);
    EXPECT_EQ(played(), (std::vector<std::string>{"perfect.mp3", "perfect.mp3", "excellent.mp3",
                                                  "amazing.mp3", "you_are_very_telented.mp3"}));
}

// The sum is truncated, not the amount: 100 - 0.4 = 99.6 becomes 99, so even a small negative
// amount takes off a whole step, while 100 + 2.1 gives 102.
TEST(FractureWork, OpacityAmountsTruncateTowardZero) {
    struct Case {
        int from;
        double amount;
        int to;
    };
    for (const Case& c : {Case{100, 2.1, 102}, Case{100, -1.2, 98}, Case{100, -0.4, 99},
                          Case{100, -4, 96}, Case{244, 2.1, 246}, Case{11, -4, 7}, Case{9, -1.2, 7}})
        EXPECT_EQ(leg_fracture::workedOpacity(c.from, c.amount), c.to) << c.from << " " << c.amount;
    int o = 0;
    // The fraction is lost on every step: 2.1 becomes 2, then 4.1 becomes 4 and 6.1 becomes 6. Ten
    // steps would give 20 and not 21.
    for (int i = 0; i < 3; ++i) o = leg_fracture::workedOpacity(o, 2.1);
    EXPECT_EQ(o, 6);
}

}  // namespace
