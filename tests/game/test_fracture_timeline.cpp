// Level 3's timeline: the whole level played by touches from the live node tree, every step's
// milestones recorded at their frame and compared, exact to the frame, with the table below on
// two devices (one with a banner squeezing the layer). The table is written in the seconds of
// the level's own steps; the five phase counters are watched as skin=, incision=, retractor=,
// bone= and closing=.
#include <gtest/gtest.h>

#include <cmath>

#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "step_timeline.h"
#include "support/fracture_driver.h"
#include "support/game_harness.h"

namespace {

using V = leg_fracture;

const std::string kFly = "sound:tool_fly_back.mp3";
const std::string kCome = "sound:panel_come.mp3";
const std::string kSuccess = "sound:coloring_selected.mp3";
const std::string kDonut = "burst:FINAL_DONUT_MAIN.plist";
const std::string kOk = "burst:okicon.plist";
const std::string kHand = "hand";  // the hint hand showing

// The gauge watched in hundredths of a percent.
const std::string kGaugeFull = "gauge=10000", kGaugeEmpty = "gauge=0";

// A finished gauge step of the skin phase, the antiseptic, the picker and the rubber: the gauge
// full and the success sound (and the burst, if any) at once, the praise 0.1 s later, the tool
// away at 0.5 s, the gauge empty as it arrives away at 1 s while the next tool starts coming,
// the counter's next value at 2 s and the next demonstration after `hint`.
StepTimeline handOver(const std::string& done, bool burst, const std::string& next, double hint = 2.0) {
    StepTimeline s{done, By::Touch,
                   {{kGaugeFull, 0}, {kSuccess, 0}, {kVoice, 0.1}, {kFly, 0.5}, {kGaugeEmpty, 1.0}, {kCome, 1.0},
                    {next, 2.0}, {kHand, hint}}};
    if (burst) s.dues.insert(s.dues.begin(), {kDonut, 0});
    return s;
}

std::vector<StepTimeline> levelThreeTimeline() {
    std::vector<StepTimeline> t = {
        // The intro, from the build: the shower slides in, then it can be picked up.
        {"skin=50", By::Clock, {{kCome, 0.3}, {"skin=0", 1.3}, {kHand, 1.3}}},
        handOver("skin=2", true, "skin=3"),    // shower
        handOver("skin=5", false, "skin=6", 1.3),  // foam spray
        handOver("skin=8", true, "skin=9"),    // trimmer
        handOver("skin=11", true, "skin=12"),  // shower again
        handOver("skin=14", true, "skin=15"),  // cream
        handOver("skin=17", true, "incision=0"),  // laser: the cotton and the bottle come
        // The dip: "return_tool.mp3" at once (twice), at 0.5 and 1 s; the praise at 2 s.
        {"incision=2", By::Touch,
         {{"sound:return_tool.mp3", 0}, {"sound:return_tool.mp3#2", 0}, {"sound:return_tool.mp3#3", 0.5},
          {"sound:return_tool.mp3#4", 1.0}, {kVoice, 2.0}, {"incision=3", 2.1}, {kHand, 2.1}}},
        handOver("incision=5", false, "incision=6"),  // antiseptic: the scanner comes
        {"incision=8", By::Touch,  // the scan
         {{"sound:machine_button.mp3", 0}, {kVoice, 2.0}, {kCome, 2.5}, {"incision=9", 3.5}, {kHand, 3.5}}},
        {"incision=11", By::Touch, {{kHand, 0}, {kVoice, 0.1}}},  // the injection set: a tap demonstration
        {"incision=12", By::Touch,  // the plunger
         {{"sound:injection_levels.mp3", 0}, {"sound:ouch.mp3", 0.5}, {kFly, 3.5}, {kCome, 4.0},
          {"incision=13", 5.0}, {kHand, 5.0}}},
        // The cut: no praise. Its demonstration, due at 3.5 s, finds the retractor (3.3 s) set and
        // its tap demonstration showing already.
        {"incision=15", By::Touch,
         {{"sound:pop_up_open.mp3", 0}, {"sound:ouch.mp3", 0}, {kFly, 1.3}, {kCome, 2.3}, {"incision=16", 3.3}}},
        {"incision=18", By::Touch, {{kHand, 0}, {kVoice, 0.1}, {"retractor=0", 0.2}}},  // the retractor set
        {"retractor=1", By::Touch,
         {{"sound:Screw_Fitting.mp3", 0}, {"sound:ouch.mp3", 0}, {kHand, 0.5}, {"retractor=2", 0.7}}},
        {"retractor=3", By::Touch,  // the magnifier comes
         {{"sound:Screw_Fitting.mp3", 0}, {"sound:ouch.mp3", 0}, {kCome, 1.0}, {"bone=0", 2.0}, {kHand, 2.0}}},
        {"bone=2", By::Touch, {{"sound:pop_up_open.mp3", 0}, {kCome, 1.5}, {"bone=3", 2.5}, {kHand, 2.5}}},
        handOver("bone=5", true, "bone=6"),  // dirt picker
    };
    // Each finished dot: the success sound, its own burst and the praise 0.1 s later. The fourth
    // also ends the step, which schedules the praise once more: one voice all the same.
    for (int dot = 1; dot <= 3; ++dot)
        t.push_back({"dots=" + std::to_string(dot), By::Touch, {{kSuccess, 0}, {kOk, 0}, {kVoice, 0.1}}});
    t.push_back({"dots=4", By::Touch,
                 {{kGaugeFull, 0}, {kSuccess, 0}, {kOk, 0}, {"bone=8", 0}, {kVoice, 0.1}, {kFly, 0.5},
                  {kGaugeEmpty, 1.0}, {kCome, 1.0}, {"bone=9", 2.0}, {kHand, 2.0}}});
    // Each rash: removed at once, praised at 0.8 s, the gauge 25 higher and the remover flying
    // home at 1 s, held again at 1.5 s; after the fourth, rash_complet hands over instead.
    for (int rash = 1; rash <= 4; ++rash)
        t.push_back({"bone=11#" + std::to_string(rash), By::Touch,
                     {{"sound:maker_pouring_mash.mp3", 0}, {kOk, 0}, {kVoice, 0.8}, {kFly, 1.0},
                      {"gauge=" + std::to_string(2500 * rash), 1.0}, {rash < 4 ? "bone=10" : "bone=12", 1.5}}});
    const std::vector<StepTimeline> rest = {
        {"bone=12", By::Clock, {{kFly, 0.5}, {kGaugeEmpty, 1.0}, {kCome, 1.0}, {"bone=13", 2.0}, {kHand, 2.0}}},
        {"bone=15", By::Touch,  // tweezers: no praise
         {{"sound:scissor-loop.mp3", 0.5}, {kFly, 1.5}, {kCome, 2.0}, {"bone=16", 3.0}, {kHand, 3.0}}},
        handOver("bone=18", true, "bone=19"),  // rubber: the plate comes
        {"bone=21", By::Touch,
         {{kDonut, 0}, {kSuccess, 0}, {kVoice, 0.1}, {kCome, 0.5}, {"bone=22", 1.5}, {kHand, 1.5}}},
        {"bone=24", By::Touch,
         {{kDonut, 0}, {kSuccess, 0}, {kCome, 0}, {kVoice, 0.1}, {kHand, 0.5}, {"bone=25", 1.0}}},
    };
    t.insert(t.end(), rest.begin(), rest.end());
    // Screws: each placed one sounds at once and the thumbnail waits again at 0.6 s; after the
    // fourth, screw_complete (0.1 s) brings the driver, and the placement's own step still sets
    // 25 before the driver's 29.
    for (int screw = 1; screw <= 3; ++screw)
        t.push_back({"bone=27#" + std::to_string(screw), By::Touch, {{kSuccess, 0}, {"bone=25", 0.6}}});
    t.push_back({"bone=27#4", By::Touch,
                 {{kSuccess, 0}, {"bone=28", 0.1}, {kVoice, 0.2}, {"bone=25", 0.6}, {kCome, 1.1}, {kHand, 2.1},
                  {"bone=29", 2.2}}});
    // The driver on each screw (a tap demonstration there), then two taps; the fourth second
    // tap's screw_driver_complete (1.6 s) overtakes the return to 29 and closes the bone view.
    for (int screw = 1; screw <= 4; ++screw) {
        const std::string n = "#" + std::to_string(screw);
        t.push_back({"bone=31" + n, By::Touch, {{kHand, 0}}});
        t.push_back({"bone=32" + n, By::Touch, {{"sound:Screw_Fitting.mp3", 0}, {kHand, 0.6}, {"bone=33", 0.7}}});
        if (screw < 4)
            t.push_back({"bone=34" + n, By::Touch, {{"sound:Screw_Fitting.mp3", 0}, {"bone=29", 1.6}}});
    }
    t.push_back({"bone=34#4", By::Touch,
                 {{"sound:Screw_Fitting.mp3", 0}, {"bone=35", 1.6}, {kFly, 2.6}, {"sound:pop_up_close.mp3", 4.6},
                  {kHand, 4.6}, {"closing=0", 4.7}}});
    std::vector<Due> stitching;
    for (int k = 1; k <= V::kStitches; ++k) stitching.push_back({"stitches=" + std::to_string(k), 0.2 + 0.4 * (k - 1)});
    for (const Due& d : std::vector<Due>{{kHand, 4.5}, {kVoice, 4.8}, {kCome, 4.8}, {kFly, 5.0}, {"closing=7", 5.8}})
        stitching.push_back(d);
    const std::vector<StepTimeline> closing = {
        {"closing=1", By::Touch, {{"sound:Screw_Fitting.mp3", 0}, {kHand, 0.5}, {kVoice, 0.5}, {"closing=2", 0.7}}},
        {"closing=3", By::Touch,  // the retractor leaves, the stitcher comes
         {{"sound:Screw_Fitting.mp3", 0}, {kVoice, 0.5}, {kFly, 1.0}, {kCome, 1.5}, {"closing=4", 2.5}, {kHand, 2.5}}},
        {"closing=6", By::Touch, stitching},
        {"closing=9", By::Touch, {{kSuccess, 0}, {kVoice, 0.1}, {kCome, 0.5}, {"closing=10", 1.5}, {kHand, 1.5}}},
        // The plaster cast: no praise. Pour sounds start after 0.5 s; a tool goes home and
        // leaves with its sound as the next one arrives.
        {"closing=12", By::Touch,
         {{"sound:pawder.mp3", 0.5}, {kFly, 2.6}, {kCome, 2.6}, {"closing=13", 3.7}, {kHand, 3.7}}},
        {"closing=15", By::Touch,
         {{"sound:pour_water.mp3", 0.5}, {kFly, 3.4}, {kCome, 3.7}, {"closing=16", 4.7}, {kHand, 4.7}}},
        {"closing=18", By::Touch,
         {{"sound:pour_water.mp3", 0.5}, {kFly, 4.4}, {kCome, 4.5}, {kHand, 5.0}, {"closing=19", 5.6}}},
        {"closing=21", By::Touch,  // four dips, each sound cut after 0.5 s
         {{"sound:return_tool.mp3", 0}, {"sound:return_tool.mp3#2", 0.5}, {"sound:return_tool.mp3#3", 1.0},
          {"sound:return_tool.mp3#4", 1.5}, {kHand, 5.0}, {"closing=22", 5.1}}},
        {"closing=24", By::Touch,  // the wrap, and the level end 2 s later
         {{"sound:paper-rip-3.mp3", 0}, {"sound:paper-rip-3.mp3#2", 1.5}, {kFly, 2.0}, {"sound:Claping.mp3", 2.0},
          {"sound:cheer.mp3", 2.0}, {kOk, 2.0}, {"burst:effect_juqing01_star01.plist", 2.0},
          {"burst:effect_juqing03_star01.plist", 2.0}, {"sound:tool_fly_back.mp3#2", 2.5}, {"next button in", 2.3}}},
    };
    t.insert(t.end(), closing.begin(), closing.end());
    return t;
}

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

class FractureTimeline : public ::testing::TestWithParam<Device> {};

TEST_P(FractureTimeline, EveryStepKeepsItsTimesToTheFrame) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    FractureDriver d(h);
    V* v = d.open();
    ASSERT_NE(v, nullptr);

    Timeline tl(h);
    // The level ends in the loading screen: from then on the watches read nothing of it.
    const auto running = [&h, v] { return h.layer<V>() == v; };
    constexpr long long kGone = -1;
    const std::pair<const char*, int V::*> counters[] = {{"skin", &V::skin_counter},
                                                        {"incision", &V::incision_counter},
                                                        {"retractor", &V::retractor_counter},
                                                        {"bone", &V::bone_counter},
                                                        {"closing", &V::closing_counter}};
    for (const auto& [name, counter] : counters)
        tl.watch(name, [=] { return running() ? v->*counter : kGone; });
    tl.watch("dots", [=] {
        if (!running()) return kGone;
        long long gone = 0;
        for (int i = 1; i <= V::kDots; ++i) gone += v->dots[i]->getOpacity() == 0;
        return gone;
    });
    tl.watch("stitches", [=] {
        if (!running()) return kGone;
        long long shown = 0;
        for (int i = 1; i <= V::kStitches; ++i) shown += v->stitches[i]->isVisible();
        return shown;
    });
    const float nextButtonIn = v->at(690, 958.281433f).y;
    tl.watch("gauge", [=] { return running() ? std::llround(v->gaugeValue() * 100.0) : kGone; });
    tl.watchFlag(kHand, [=] { return running() && v->hand->isVisible(); });
    tl.watchFlag("next button in", [=] { return running() && v->next_button->getPositionY() == nextButtonIn; });
    watchVoices(tl, {V::kPraise, V::kPraise + V::kPraiseCount});

    ASSERT_TRUE(d.playSkin()) << d.failure();
    ASSERT_TRUE(d.playIncision()) << d.failure();
    ASSERT_TRUE(d.playRetractor()) << d.failure();
    ASSERT_TRUE(d.playBoneCleaning()) << d.failure();
    ASSERT_TRUE(d.playPlateScrews()) << d.failure();
    ASSERT_TRUE(d.playClosing()) << d.failure();
    ASSERT_TRUE(d.playPlaster()) << d.failure();
    // The wet roll's last flight ends after the next button comes in: wait for it first.
    ASSERT_TRUE(h.runUntil([v] { return v->plaster_after->getNumberOfRunningActions() == 0; }));
    ASSERT_TRUE(d.playLevelEnd()) << d.failure();

    const std::vector<StepTimeline> table = levelThreeTimeline();
    int voices = 0;
    EXPECT_TRUE(tl.check(timelineRows(table, &voices)));
    // Nothing more than the table: no extra voice, burst or double step.
    EXPECT_EQ(tl.count("voices=" + std::to_string(voices + 1)), 0) << tl.dump();
    for (const std::string& burst : {kDonut, kOk})
        EXPECT_EQ(tl.count(burst), duesNamed(table, burst)) << burst;
}

INSTANTIATE_TEST_SUITE_P(Devices, FractureTimeline,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"TallPhone", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
