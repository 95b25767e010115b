// Level 4's timeline: the whole level played by touches from the live node tree, every step's
// milestones and the step number after each case recorded at their frame and compared, exact to
// the frame, with the table below on two devices (one with a banner squeezing the layer). The
// table is written in the seconds of the level's own steps and cases. Watched: the step number
// (step=), each tool's opacity marker (255 waiting, 254 held, 253 used), the drone phase, the
// strips shown and the praise voices.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "step_timeline.h"
#include "support/game_harness.h"
#include "support/girl_driver.h"

namespace {

using V = DadoDirOzizuva;

const std::string kIn = "sound:panel_come.mp3";      // cue 2, every slide in
const std::string kOut = "sound:tool_fly_back.mp3";  // cue 3, every slide out and return
const std::string kPopIn = "sound:pop_up_open.mp3";  // cue 4
const std::string kPopOut = "sound:close_popup.mp3";  // cues 5 and 8
const std::string kClick = "sound:general_click.mp3";
const std::string kBurstSound = "sound:coloring_selected.mp3";
const std::string kOk = "burst:okicon.plist";                      // case 41
const std::string kDonut = "burst:FINAL_DONUT_MAIN.plist";         // case 42
const std::string kSparkle = "burst:Dressup_Back_5.plist";         // case 45
const std::string kStar = "burst:effect_juqing03_star01.plist";    // case 46
const std::string kConfetti = "burst:paperparticle.plist";         // case 40
const std::string kHandA = "hand A", kHandB = "hand B";            // a hint starting to show

// Builds the table step by step; a name due more than once in a step is numbered from the
// step's done moment ("sound:panel_come.mp3#2").
class Table {
public:
    Table& step(const std::string& done, By by = By::Touch) {
        steps_.push_back({done, by, {}});
        seen_.clear();
        return *this;
    }
    Table& at(double seconds, const std::string& milestone, int times = 1, bool nextFrame = false) {
        for (int i = 0; i < times; ++i) {
            const int n = milestone == kVoice ? 1 : ++seen_[milestone];
            steps_.back().dues.push_back({n == 1 ? milestone : milestone + "#" + std::to_string(n), seconds, nextFrame});
        }
        return *this;
    }
    // Slides that a case (a call-back step) begins: their cues sound one frame after it.
    Table& slides(double seconds, const std::string& cue, int times) { return at(seconds, cue, times, true); }
    // Case 41 or 42: the burst and its sound.
    Table& reward(double seconds, const std::string& burst) { return at(seconds, burst).at(seconds, kBurstSound); }
    const std::vector<StepTimeline>& steps() const { return steps_; }

private:
    std::vector<StepTimeline> steps_;
    std::map<std::string, int> seen_;
};

std::vector<StepTimeline> levelFourTimeline() {
    Table t;
    // Injection: the patient reacts at 1 s, the syringe flies home at 3 s, the burst and the
    // praise at 3.5 s, case 5 at 4 s and its case 50 at 5 s.
    t.step("injection=253").at(0, "sound:injection_levels.mp3").at(1.0, "sound:ouch.mp3").at(3.0, kOut)
        .reward(3.5, kOk).at(3.5, kVoice).slides(4.0, kOut, 2).at(5.0, "step=1");
    // Cylinder: the mask fits (cue 4), case 7 at 3 s fades it (cue 5), case 41 and case 8 at 5 s,
    // case 50 at 6 s.
    t.step("cylinder=254").at(0, kClick).at(0, kPopIn).at(0, kVoice).slides(3.0, kPopOut, 1).reward(5.0, kOk)
        .slides(5.0, kIn, 1).at(6.0, "step=2").at(6.0, kHandA);
    // Scanner: case 9 at 1 s, case 10's frames from 3 s, case 11 at 6 s, then 45, 13 and 50 at 8 s.
    t.step("scanner display=254").at(0, kClick).at(0, kPopIn).slides(1.0, kIn, 1)
        .at(3.0, "sound:Screw_Fitting.mp3").slides(6.0, kOut, 1).at(7.0, kPopOut).at(8.0, kVoice)
        .reward(8.0, kSparkle).slides(8.0, kIn, 4).at(8.0, "step=3");
    // Glue plucker into the bowl: case 12 at 1 s, case 50 and its rub hint at 2 s. (The kit's
    // hint 4, still to come at 1.5 s of the kit's slide, is dropped by the quick pick-up.)
    t.step("glue plucker=253").at(1.0, "sound:button_touch.mp3").at(2.0, "step=4").at(2.0, kHandA);
    // Glue rub: home at once, case 14 at 1 s, the patch's case 42 and case 15 at 2 s, the pen in
    // at 3 s, case 50 at 4 s.
    t.step("glue rub=253").at(0, "gauge=10000").at(0, kVoice).at(0, kOut).slides(1.0, kOut, 4).reward(2.0, kDonut).at(3.0, kIn, 2)
        .at(4.0, "step=5").at(4.0, kHandA);
    // Pen marks: the scribble sound at once, the pen home with the praise and the mark's case 41
    // at 2 s; marks 1 and 3 hand the pen back by 2.3 s, marks 2 and 4 send it away (case 16) and
    // bring the joystick and the drone (case 17, 2 s later) and case 50 after their 1 s slide.
    for (int mark = 1; mark <= 4; ++mark) {
        t.step("pen=253#" + std::to_string(mark)).at(0, "sound:paper.mp3").at(2.0, kVoice).at(2.0, kOut).reward(2.0, kOk);
        if (mark % 2 == 1) {
            t.at(2.3, "pen=255").at(2.3, kHandA);
        } else {
            t.at(3.3, kOut, 2).slides(4.3, kIn, 3).at(4.3, "sound:dronsound2.mp3").at(5.3, mark == 2 ? "step=6" : "step=10")
                .at(5.3, kHandA);
        }
        if (mark == 2) {
            // The drone's first arrival: praise, step 7, the joystick away at 1 s (case 18), the
            // scanner sides in at 2 s (case 19).
            t.step("drone phase=2").at(0, kVoice).at(0, "step=7").slides(1.0, kOut, 2).at(1.0, kHandB).slides(2.0, kIn, 2);
            t.step("pipe 1=253").at(0, "sound:ouch.mp3").reward(3.0, kOk).at(3.0, kVoice).at(3.0, kHandB);
            // Pipe 2: case 20 at 3 s, case 21 (the stapler) at 4 s.
            t.step("pipe 2=253").at(0, "sound:ouch.mp3").reward(3.0, kOk).at(3.0, kVoice).slides(3.0, kOut, 2)
                .slides(4.0, kIn, 2).at(4.0, "step=8").at(5.0, kHandA);
            // Stapler: each skin part's case 22 at once, home at 2 s, case 41 and the praise at
            // 2.5 s; the first hands the stapler back by 2.5 s, the second runs case 51 and then
            // case 24 (the pen again, step 9) a second later.
            t.step("stapler=253#1").at(0, "sound:scissorsnew.mp3").at(2.0, kOut).reward(2.5, kOk).at(2.5, kVoice)
                .at(2.5, "stapler=255").at(2.5, kHandA);
            t.step("stapler=253#2").at(0, "sound:scissorsnew.mp3").at(2.0, kOut).reward(2.5, kOk).at(2.5, kVoice)
                .slides(2.5, kOut, 2).slides(3.5, kIn, 2).at(3.5, "step=9").at(3.5, "pen=255").at(4.5, kHandA);
        }
    }
    // The second drone run: step 11, the joystick away at 1 s (case 26).
    t.step("drone phase=2#2").at(0, kVoice).at(0, "step=11").slides(1.0, kOut, 2).at(1.0, kHandB);
    t.step("pipe 3=253").at(0, "sound:ouch.mp3").reward(3.0, kOk).at(3.0, kVoice).at(3.0, kHandB);
    // Pipe 4: the drone flies off and case 27 brings the steel thumbnail at 5 s.
    t.step("pipe 4=253").at(0, "sound:ouch.mp3").reward(3.0, kOk).at(3.0, kVoice).slides(5.0, kIn, 2)
        .at(5.0, "step=25").at(6.0, kHandA);
    // The steel tap opens the panel; case 28 at 1 s.
    t.step("step=26").at(0, kClick).at(0, kPopIn).at(1.0, "step=12").at(1.0, kHandA);
    // Each closed dot group: the drop sound, the praise and case 46's star at once; after group 4,
    // case 29 at 1 s closes the panel and case 30 and case 45 follow at 2 s.
    for (int closed : {14, 16, 18, 20}) {
        t.step("step=" + std::to_string(closed)).at(0, "sound:Button_Drop_Sound.mp3").at(0, kVoice).reward(0, kStar);
        if (closed == 20)
            t.slides(1.0, kPopOut, 2).slides(2.0, kIn, 2).at(2.0, "step=30").at(2.0, kVoice).reward(2.0, kSparkle)
                .at(3.0, kHandA);
    }
    // Cutter: the cut parts slide down at 3 s, the cutter home at 3 s and its case 42 at 4 s;
    // case 31 at 4 s, case 32 (the water kit, step 31) at 5.5 s.
    t.step("cutter=253").at(0, kVoice).at(0, "sound:pliers_close_on_ice.mp3").at(3.0, kOut).at(3.0, kPopOut, 2)
        .reward(4.0, kDonut).slides(4.0, kOut, 2).slides(5.5, kIn, 4).at(5.5, "step=31").at(5.5, "gauge=0");
    // As the glue's.
    t.step("water plucker=253").at(1.0, "sound:button_touch.mp3").at(2.0, "step=32").at(2.0, kHandA);
    // Water rub: case 42 and the flight home at once, case 33 at 1 s, case 34 (step 33) at 3 s.
    t.step("water rub=253").at(0, "gauge=10000").reward(0, kDonut).at(0, kOut).slides(1.0, kOut, 4).slides(3.0, kIn, 2)
        .at(3.0, "step=33").at(4.0, kHandA);
    // Bandage: ten windings with cue 7 every 0.5 s, strip k after 0.5 k s; home at 5 s, case 35
    // at 6 s, the level end (case 40) at 7 s.
    t.step("bandage=253");
    for (int k = 1; k <= V::kStrips; ++k) t.at(0.5 * (k - 1), "sound:paper-rip-3.mp3").at(0.5 * k, "strips=" + std::to_string(k));
    t.at(5.0, kOut).slides(6.0, kOut, 2).at(7.0, "sound:Claping.mp3").at(7.0, kConfetti).at(7.0, "next button shown");
    return t.steps();
}

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

class GirlTimeline : public ::testing::TestWithParam<Device> {};

TEST_P(GirlTimeline, EveryStepAndCaseKeepsItsTimesToTheFrame) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    GirlDriver d(h);
    V* v = d.open();
    ASSERT_NE(v, nullptr);

    Timeline tl(h);
    tl.watch("step", [v] { return v->stepNo; });
    tl.watch("drone phase", [v] { return v->dronePhase; });
    tl.watch("gauge", [v] { return std::llround(v->progressGauge->getPercentage() * 100.0); });  // hundredths
    const std::pair<const char*, eng::Sprite* V::*> markers[] = {
        {"injection", &V::injectionThumb},      {"cylinder", &V::cylinderThumb},
        {"scanner display", &V::scannerDisplay}, {"glue plucker", &V::gluePluckerThumb},
        {"glue rub", &V::inHandGluePlucker},    {"pen", &V::penThumb},
        {"stapler", &V::staplerThumb},          {"cutter", &V::cutterThumb},
        {"water plucker", &V::waterPluckerThumb}, {"water rub", &V::inHandWaterPlucker},
        {"bandage", &V::bandageThumb}};
    for (const auto& [name, marker] : markers) tl.watch(name, [v, marker] { return (v->*marker)->getOpacity(); });
    for (int i = 0; i < V::kSteelPipes; ++i)
        tl.watch("pipe " + std::to_string(i + 1), [v, i] { return v->steelPipes[i]->getOpacity(); });
    tl.watch("strips", [v] {
        int shown = 0;
        for (eng::Sprite* s : v->strips) shown += s->isVisible();
        return shown;
    });
    tl.watchFlag(kHandA, [v] { return v->hintHandA->isVisible(); });
    tl.watchFlag(kHandB, [v] { return v->hintHandB->isVisible(); });
    tl.watchFlag("next button shown", [v] { return v->nextButton->isVisible(); });
    watchVoices(tl, {"fantastic.mp3", "great.mp3", "wonderful.mp3", "amezing.mp3", "welldone.mp3", "awesome.mp3",
                     "perfect.mp3", "you_are_very_telented.mp3"});

    ASSERT_TRUE(d.playSteps(0, 33)) << d.failure();
    h.seconds(1.0);

    const std::vector<StepTimeline> table = levelFourTimeline();
    int voices = 0;
    EXPECT_TRUE(tl.check(timelineRows(table, &voices)));
    // Nothing more than the table: no extra voice or burst.
    EXPECT_EQ(tl.count("voices=" + std::to_string(voices + 1)), 0) << tl.dump();
    for (const std::string& burst : {kOk, kDonut, kSparkle, kStar, kConfetti})
        EXPECT_EQ(tl.count(burst), duesNamed(table, burst)) << burst;
}

INSTANTIATE_TEST_SUITE_P(Devices, GirlTimeline,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"TallPhone", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
