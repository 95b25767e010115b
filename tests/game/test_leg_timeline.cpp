// Level 2's timeline: the main view played by touch, every stage's hand-over and rewards
// checked at their exact frame against the delays the game's design gives, on two devices.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/game_harness.h"
#include "support/leg_driver.h"
#include "support/timeline.h"

namespace {

// Seconds to whole frames of 1/60 s.
constexpr int f(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
// Work a touch starts is first stepped in that touch's own frame (input comes before the
// action pass), so its delay ends a frame sooner than that of work a timer starts.
constexpr int touched(double seconds) { return f(seconds) - 1; }

const std::vector<std::string> kPraise = {
    "sound:amazing.mp3", "sound:awesome.mp3",   "sound:fantastic.mp3",           "sound:great.mp3",
    "sound:perfect.mp3", "sound:well done.mp3", "sound:you are very telented.mp3", "sound:wonderful.mp3"};

const char* const kBurst = "burst:All_tool_final_pa.plist";
const char* const kBinBurst = "burst:Dressup_Back_5.plist";
const char* const kPanel = "sound:panel_come.mp3";

// Triggers are tool states ("spray=2": the frame the spray state becomes 2), all set by a
// touch; "thumb:X" is tool X's tray thumbnail coming into view, "lock=0" input opening,
// "wince" the patient starting a wince animation.
// clang-format off
const std::vector<TimelineRow> kMainView = {
    // Cotton stand: the third piece lands (state 4), the lid closes (6), the ball reaches
    // the tray (11) and the stage waits 2.5 s for the tap on it (12).
    {"praise", "cotton=4", touched(0.5)},
    {kBurst, "cotton=4", touched(1.0)},
    {"praise", "cotton=6", touched(0.5)},
    {kBurst, "cotton=6", touched(0.5)},
    {kBurst, "cotton=11", touched(0.5)},
    {"praise", "cotton=11", touched(0.5)},
    {"cotton=12", "cotton=11", touched(2.5)},
    {"lock=0", "cotton=11", touched(2.5)},
    // The rub ends (14): the tray cycle brings the spray.
    {"lock=0", "cotton=14", touched(0.5)},
    {kPanel, "cotton=14", touched(1.0)},
    {"thumb:spray", "cotton=14", touched(1.5)},
    {"sound:panel_come.mp3#2", "cotton=14", touched(2.0)},
    // Spray and ointment: the same hand-over; the cycle empties the gauge in 0.1 s from 1.5 s.
    {"gauge=0", "spray=2", touched(1.5) + f(0.1)},
    {"lock=0", "spray=2", touched(0.5)},
    {kPanel, "spray=2", touched(1.0)},
    {"thumb:ointment", "spray=2", touched(1.5)},
    {"sound:panel_come.mp3#2", "spray=2", touched(2.0)},
    {"gauge=0", "ointment=2", touched(1.5) + f(0.1)},
    {"lock=0", "ointment=2", touched(0.5)},
    {kPanel, "ointment=2", touched(1.0)},
    {"thumb:hand", "ointment=2", touched(1.5)},
    {"sound:panel_come.mp3#2", "ointment=2", touched(2.0)},
    // Glass: the fourth piece binned (hand 3 for the fourth time), the hand free 0.5 s later,
    // the burst at 0.7 s runs the glass-step end, which brings the dettol.
    {"hand=1", "hand=3#4", touched(0.5)},
    {"hand=3", "", f(0.2)},
    {kBinBurst, "", 0},
    {"praise", "", 0},
    {kPanel, "", f(2.2)},
    {"thumb:dettol", "hand=3#5", f(1.5)},
    {"lock=0", "hand=3#5", f(2.7)},
    // Dettol done (6): the burst at the wound at 0.1, the injection at 2.0.
    {kBurst, "dettol=6", touched(0.1)},
    {"praise", "dettol=6", touched(0.3)},
    {"thumb:injection", "dettol=6", touched(2.0)},
    {kPanel, "dettol=6", touched(2.5)},
    {"lock=0", "dettol=6", touched(3.0)},
    // Injection on the ring (2): the wince at 0.5, the burst at the ring at 2.2, the stapler
    // at 4.2.
    {"wince", "injection=2", touched(0.5)},
    {kBurst, "injection=2", touched(2.2)},
    {"praise", "injection=2", touched(2.5)},
    {kPanel, "injection=2", touched(3.5)},
    {"thumb:stapler", "injection=2", touched(4.2)},
    {"sound:panel_come.mp3#2", "injection=2", touched(4.5)},
    {"lock=0", "injection=2", touched(5.5)},
    // Stapler: the sixth tap closes the cut (3). Its every-tap part follows the stage end and
    // re-arms the pending lock release to its own 1 s.
    {"lock=0", "stapler=3", touched(1.0)},
    {kBurst, "stapler=3", touched(0.5)},
    {"praise", "stapler=3", touched(0.8)},
    {kPanel, "stapler=3", touched(1.5)},
    {"thumb:cream", "stapler=3", touched(2.0)},
    {"sound:panel_come.mp3#2", "stapler=3", touched(2.5)},
    // Cream: poured (2), ready 2 s later (3); rubbed in (5). Its rub leaves input open.
    {"cream=3", "cream=2", touched(2.0)},
    {kBurst, "cream=2", touched(2.0)},
    {"praise", "cream=2", touched(2.2)},
    {kBurst, "cream=5", touched(0.5)},
    {"praise", "cream=5", touched(0.7)},
    {kPanel, "cream=5", touched(1.0)},
    {"thumb:net", "cream=5", touched(1.5)},
    {"sound:panel_come.mp3#2", "cream=5", touched(2.0)},
    // Jelly net (2): no reward; the bandages at 2.0.
    {kPanel, "net=2", touched(1.5)},
    {"thumb:bandage", "net=2", touched(2.0)},
    {"sound:panel_come.mp3#2", "net=2", touched(2.5)},
    {"lock=0", "net=2", touched(3.5)},
    // Bandages, each laid (2): the burst at 0.9, praise at 1.1; free again after the first
    // two; the third brings the plaster. Input opens 1.0 s after a bandage, so one laid at
    // once re-arms the pending praise: a quick player hears one voice for the three.
    {"lock=0", "bandage=2#1", touched(1.0)},
    {kBurst, "bandage=2#1", touched(0.9)},
    {"lock=0", "bandage=2#2", touched(1.0)},
    {kBurst, "bandage=2#2", touched(0.9)},
    {kBurst, "bandage=2#3", touched(0.9)},
    {"praise", "bandage=2#3", touched(1.1)},
    {kPanel, "bandage=2#3", touched(1.5)},
    {"thumb:plaster", "bandage=2#3", touched(2.0)},
    {"sound:panel_come.mp3#2", "bandage=2#3", touched(2.5)},
    {"lock=0", "bandage=2#3", touched(3.5)},
    // Plaster: laid (2), then four strips; the fourth (3 for the fourth time) ends the view.
    {"praise", "plaster=2#1", touched(0.5)},
    {"lock=0", "plaster=2#1", touched(0.5)},
    {"plaster=2", "plaster=3#1", touched(0.5)},
    {"praise", "plaster=3#4", touched(0.5)},
    {"lock=0", "plaster=3#4", touched(0.5)},
    {kBurst, "plaster=3#4", touched(1.0)},
    {kPanel, "plaster=3#4", touched(2.0)},
    {"magnifier", "plaster=3#4", touched(2.5)},
};

// The close-up view: the magnifier tap (its "popup_open.mp3") shows the fourteen close-up
// nodes 0.5 s later; each tool's success hands over to the next.
const std::vector<TimelineRow> kCloseUp = {
    {"closeup shown", "sound:popup_open.mp3", touched(0.5)},
    {"lock=0", "sound:popup_open.mp3", touched(0.5)},
    // The fifth germ's second tick (a timer) ends the germ pop.
    {kBinBurst, "germs=11", f(0.3)},
    {"praise", "germs=11", f(0.5)},
    {"sound:tool_fly_back.mp3", "germs=11", f(1.3)},
    {"lock=0", "germs=11", f(1.8)},
    {kBurst, "shower=2", touched(0.1)},
    {"praise", "shower=2", touched(0.3)},
    {"sound:tool_fly_back.mp3", "shower=2", touched(1.3)},
    {"lock=0", "shower=2", touched(1.8)},
    {kBurst, "dryer=2", touched(0.1)},
    {"praise", "dryer=2", touched(0.3)},
    {"sound:tool_fly_back.mp3", "dryer=2", touched(1.3)},
    {"lock=0", "dryer=2", touched(1.8)},
    {kBurst, "belt=2", touched(0.7)},
    {"praise", "belt=2", touched(0.9)},
    {"sound:tool_fly_back.mp3", "belt=2", touched(1.3)},
    {"lock=0", "belt=2", touched(1.8)},
    // The injection a second time: the main view's plunger, the close-up's hand-over.
    {kBurst, "injection=2#2", touched(2.2)},
    {"praise", "injection=2#2", touched(2.5)},
    {"sound:tool_fly_back.mp3", "injection=2#2", touched(4.5)},
    {"lock=0", "injection=2#2", touched(5.0)},
    {kBurst, "tweezer=2", touched(0.1)},
    {"praise", "tweezer=2", touched(0.3)},
    {"sound:tool_fly_back.mp3", "tweezer=2", touched(1.3)},
    {"lock=0", "tweezer=2", touched(1.8)},
    {"sound:tweezers_on_tray.mp3", "plucker=2", touched(0.5)},
    {"sound:ouch.mp3", "", f(0.2)},
    {kBurst, "plucker=2", touched(1.5)},
    {"praise", "plucker=2", touched(1.7)},
    {"lock=0", "plucker=2", touched(1.7)},
    // The scan: no reward; the bone panel comes at 1.3 s.
    {"sound:targetDetected.mp3", "scanner=2", touched(0.2)},
    {"sound:popup_open.mp3", "scanner=2", touched(1.3)},
    {"lock=0", "scanner=2", touched(1.8)},
    {kBurst, "bones=4", touched(0.2)},
    {"praise", "bones=4", touched(0.4)},
    {kBurst, "bones=8", touched(0.2)},
    {"praise", "bones=8", touched(0.4)},
    {"sound:close_popup.mp3", "bones=8", touched(0.4)},
    {"sound:tool_fly_back.mp3", "bones=8", touched(2.7)},
    {"lock=0", "bones=8", touched(3.2)},
    {kBurst, "glue=2", touched(0.1)},
    {"praise", "glue=2", touched(0.3)},
    {"sound:tool_fly_back.mp3", "glue=2", touched(1.3)},
    {"lock=0", "glue=2", touched(1.8)},
    {kBurst, "newNail=2", touched(0.5)},
    {"praise", "newNail=2", touched(0.7)},
    {"sound:tool_fly_back.mp3", "newNail=2", touched(1.3)},
    {"lock=0", "newNail=2", touched(1.8)},
    {kBurst, "clip=2", touched(0.5)},
    {"praise", "clip=2", touched(0.7)},
    {"lock=0", "clip=2", touched(0.7)},
    {"praise", "clip=3", touched(0.1)},
    {"lock=0", "clip=3", touched(0.2)},
    // The second clip tap ends the level.
    {kBurst, "clip=4", touched(0.1)},
    {"praise", "clip=4", touched(0.2)},
    {"closeup hidden", "clip=4", touched(0.4)},
    {"sound:close_popup.mp3", "clip=4", touched(0.5)},
    {"sound:win.mp3", "clip=4", touched(1.0)},
    {"burst:paperparticle.plist", "clip=4", touched(1.0)},
};

// The tray back at its home after each hand-over: its out and back moves take 1 s each with
// 0.5 s between them, after the step's own delay (the glass end and the dettol bring it back
// only, 1.7 s and 2.0 s after they start).
const std::vector<TimelineRow> kTrayHome = {
    {"tray home", "cotton=14", touched(0.5 + 1 + 0.5 + 1)},
    {"tray home", "spray=2", touched(0.5 + 1 + 0.5 + 1)},
    {"tray home", "ointment=2", touched(0.5 + 1 + 0.5 + 1)},
    {"tray home", "hand=3#5", f(1.7 + 1)},
    {"tray home", "dettol=6", touched(2.0 + 1)},
    {"tray home", "injection=2", touched(3.0 + 1 + 0.5 + 1)},
    {"tray home", "stapler=3", touched(1.0 + 1 + 0.5 + 1)},
    {"tray home", "cream=5", touched(0.5 + 1 + 0.5 + 1)},
    {"tray home", "net=2", touched(1.0 + 1 + 0.5 + 1)},
    {"tray home", "bandage=2#3", touched(1.0 + 1 + 0.5 + 1)},
};
// clang-format on

// The reward bursts of the main view in order: three at the stand, one per cleared target of
// the cotton (2), spray (3) and ointment (3), one per binned glass piece, then one each for the
// dettol, the injection, the stapler, the cream poured and rubbed in, the three bandages and
// the plaster.
std::vector<std::string> mainViewBursts() {
    std::vector<std::string> b(3 + 2 + 3 + 3, kBurst);
    b.insert(b.end(), 4, kBinBurst);
    b.insert(b.end(), 1 + 1 + 1 + 2 + 3 + 1, kBurst);
    return b;
}

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

class LegTimeline : public ::testing::TestWithParam<Device> {};

TEST_P(LegTimeline, EveryStagesHandOverAndRewardsComeAtTheirFrame) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    LegDriver d(h);
    Timeline tl(h);
    tl.alias(kPraise, "praise");
    Leg_View* v = d.open();
    ASSERT_NE(v, nullptr);
    tl.watch("lock", [v] { return v->touchLock; });
    tl.watch("gauge", [v] { return std::lround(v->gauge->getPercentage() * 100); });  // hundredths
    const std::pair<const char*, const int*> states[] = {
        {"cotton", &v->cottonState},   {"spray", &v->sprayState},     {"ointment", &v->ointmentState},
        {"hand", &v->handState},       {"dettol", &v->dettolState},   {"injection", &v->injectionState},
        {"stapler", &v->staplerState}, {"cream", &v->creamState},     {"net", &v->netState},
        {"bandage", &v->bandageState}, {"plaster", &v->plasterState},
    };
    for (const auto& [name, state] : states) tl.watch(name, [state] { return *state; });
    const std::pair<const char*, const eng::Node*> thumbs[] = {
        {"thumb:spray", v->sprayThumb},     {"thumb:ointment", v->ointmentThumb},
        {"thumb:hand", v->handThumb},       {"thumb:dettol", v->dettolThumb},
        {"thumb:injection", v->injectionThumb}, {"thumb:stapler", v->staplerThumb},
        {"thumb:cream", v->creamThumb},     {"thumb:net", v->netThumb},
        {"thumb:bandage", v->bandageThumb[1]}, {"thumb:plaster", v->plasterThumb},
        {"magnifier", v->magnifierHint},
    };
    for (const auto& [name, node] : thumbs) tl.watchFlag(name, [node] { return node->isVisible(); });
    const eng::Vec2 trayHome = v->at(147.599289f, 212.73259f);
    tl.watchFlag("tray home", [v, trayHome] {
        const eng::Vec2 p = v->toolTray->getPosition();
        return std::fabs(p.x - trayHome.x) < 0.01f && std::fabs(p.y - trayHome.y) < 0.01f &&
               v->toolTray->getNumberOfRunningActions() == 0;
    });
    tl.watchFlag("wince", [v] {
        const std::string a = v->patient->currentAnimation(0);
        return a == "girl_animation_2" || a == "girl_animation_3";
    });

    ASSERT_TRUE(d.playStages(LegDriver::Stage::CottonStand, LegDriver::Stage::Plaster)) << d.failure();
    ASSERT_TRUE(h.runUntil([v] { return v->magnifierHint->isVisible() && v->touchLock == 0; }, 5.0));
    EXPECT_TRUE(tl.check(kMainView));
    EXPECT_TRUE(tl.check(kTrayHome));
    // The build's own tool effects (spray, roller, ...) appear at once; the rewards follow.
    std::vector<std::string> rewards;
    for (const std::string& b : tl.named("burst:"))
        if (b == kBurst || b == kBinBurst) rewards.push_back(b);
    EXPECT_EQ(rewards, mainViewBursts());

    // The close-up view, from the magnifier tap to the level end.
    const std::pair<const char*, const int*> closeUpStates[] = {
        {"germs", &v->germTickCount}, {"shower", &v->showerState},   {"dryer", &v->dryerState},
        {"belt", &v->beltState},      {"tweezer", &v->tweezerState}, {"plucker", &v->pluckerState},
        {"scanner", &v->scannerState}, {"bones", &v->boneTapCount},  {"glue", &v->glueState},
        {"newNail", &v->newNailState}, {"clip", &v->clipState},
    };
    for (const auto& [name, state] : closeUpStates) tl.watch(name, [state] { return *state; });
    // The fourteen nodes the magnifier's showing call shows and the level end hides again.
    const std::vector<const eng::Node*> shown = {
        v->shower,     v->dryer,        v->belt,        v->tweezer, v->pluckerFront,
        v->pluckerBack, v->pluckerLine, v->xrayMachine, v->scanner, v->bonePanel,
        v->glue,       v->newNail,      v->clipThumb,   v->closeUpInjectionThumb,
    };
    tl.watchFlag("closeup shown", [shown] {
        return std::all_of(shown.begin(), shown.end(), [](const eng::Node* n) { return n->isVisible(); });
    });
    tl.watchFlag("closeup hidden", [shown] {
        return std::none_of(shown.begin(), shown.end(), [](const eng::Node* n) { return n->isVisible(); });
    });
    ASSERT_TRUE(d.playStage(LegDriver::Stage::Magnifier)) << d.failure();
    ASSERT_TRUE(d.playCloseUp()) << d.failure();
    EXPECT_TRUE(tl.check(kCloseUp));
}

INSTANTIATE_TEST_SUITE_P(Devices, LegTimeline,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
