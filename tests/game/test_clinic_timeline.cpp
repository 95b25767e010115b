// Level 1's timeline: the whole level played by touch, every step's milestones checked at
// their exact frame against the delays the game's design gives, on two devices.
#include <cmath>

#include "clinic_fixture.h"
#include "support/clinic_driver.h"
#include "support/timeline.h"

namespace {

// Seconds to whole frames of 1/60 s.
constexpr int f(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
// Work a touch starts is first stepped in that touch's own frame (input comes before the
// action pass), so its delay ends a frame sooner than that of work a timer starts.
constexpr int touched(double seconds) { return f(seconds) - 1; }

const std::vector<std::string> kPraise = {"sound:amazing.mp3", "sound:awesome.mp3",  "sound:wonderful.mp3",
                                          "sound:great.mp3",   "sound:perfect.mp3",  "sound:well_done.mp3",
                                          "sound:fantastic.mp3"};

// Each row: a milestone and its delay after the success that starts it ("step=N": the frame
// the step number becomes N; by a touch unless the presenter or a timer sets it: 7, 20, 22, 38). "lock=0" is input opening; the presenter's cue is
// "close_popup.mp3"; a reward burst brings "praise" and "particle.mp3" in the same frame.
// clang-format off
const std::vector<TimelineRow> kLevelOne = {
    // Build: the presenter at 0.5 s cues at once and opens input 1.1 s later.
    {"sound:close_popup.mp3", "step=1", f(0.5)},
    {"lock=0", "", f(1.1)},
    // 1 saw: ouch at 0.5, the reward at 5.6, the magnet presented at 7.0.
    {"sound:ouch.mp3", "step=2", touched(0.5)},
    {"burst:All_tool_final_pa.plist", "step=2", touched(5.6)},
    {"praise", "", 0},
    {"sound:particle.mp3", "", 0},
    {"sound:close_popup.mp3", "step=2", touched(7.0) + f(0.2)},
    {"lock=0", "step=2", touched(7.0) + f(1.1)},
    // 2 magnet: the reward at 0.7, the tank presented at 2.8.
    {"burst:successParticles.plist", "step=3", touched(0.7)},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=3", touched(2.8) + f(0.2)},
    {"lock=0", "step=3", touched(2.8) + f(1.4)},
    // 3 tank placed: the switch opens 0.2 s later.
    {"lock=0", "step=4", touched(0.2)},
    // 4 switch: three fills 1 s apart, the star and the reward at 3.0, the laser at 5.2.
    {"sound:pour.mp3", "step=5", 0},
    {"gauge=3333", "step=5", touched(1.0)},
    {"gauge=6666", "step=5", touched(2.0)},
    {"gauge=9999", "step=5", touched(3.0)},  // 99.99, not 100
    {"burst:progress_bar_star_pa.plist", "step=5", touched(3.0)},
    {"burst:Dressup_Back_5.plist", "step=5", touched(3.0)},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=5", touched(5.2) + f(0.2)},
    {"lock=0", "step=5", touched(5.2) + f(1.1)},
    // 5 laser: the bacteria game opens 0.9 s later.
    {"lock=0", "step=6", touched(0.9)},
    // 6 bacteria done: the reward at 2.0, the sewing presented at 4.5.
    {"burst:Dressup_Back_5.plist", "step=7", f(2.0)},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=7", f(4.5 + 0.2)},
    {"lock=0", "step=7", f(4.5 + 1.1)},
    // 7-9 sewing: input 0.4 and 0.2 s after the tap and the threading; the reward 6.6 s
    // after the stitching, the spray presented at 8.6.
    {"lock=0", "step=8", touched(0.4)},
    {"lock=0", "step=9", touched(0.2)},
    {"burst:color_star_particle_Quellaborn.plist", "step=10", touched(6.6)},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=10", touched(8.6) + f(0.2)},
    {"lock=0", "step=10", touched(8.6) + f(1.4)},
    // 10 spray and 11 pedicure: the star and the reward at once, the next tool at 2.6.
    {"burst:progress_bar_star_pa.plist", "step=11", 0},
    {"burst:All_tool_final_pa.plist", "step=11", 0},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=11", touched(2.6) + f(0.2)},
    {"lock=0", "step=11", touched(2.6) + f(2.0)},
    {"burst:progress_bar_star_pa.plist", "step=12", 0},
    {"burst:Dressup_Back_5.plist", "step=12", 0},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=12", touched(2.6) + f(0.2)},
    {"lock=0", "step=12", touched(2.6) + f(1.1)},
    // 12 x-ray thumbnail, 13 machine button.
    {"sound:close_popup.mp3", "step=13", touched(0.7)},
    {"lock=0", "step=13", touched(1.2)},
    {"sound:machine_button.mp3", "step=14", 0},
    {"sound:camera.mp3", "step=14", touched(0.1)},
    {"sound:close_popup.mp3", "step=14", touched(1.6) + f(0.2)},
    {"lock=0", "step=14", touched(1.6) + f(1.1)},
    // 14-18 injection: into the bottle, out to the ring, two taps at the foot.
    {"sound:close_popup.mp3", "step=15", touched(0.5)},
    {"lock=0", "step=15", touched(1.1)},
    {"lock=0", "step=16", touched(1.5) + f(2.5)},
    {"lock=0", "step=17", touched(0.4)},
    {"lock=0", "step=18", touched(0.2)},
    {"sound:ouch.mp3", "step=19", 0},
    {"burst:successParticles.plist", "step=19", touched(0.5)},
    {"praise", "", 0},
    {"step=20", "step=19", touched(3.0)},  // the presenter serves 19 as 20
    {"sound:close_popup.mp3", "", f(0.2)},
    {"lock=0", "step=20", f(1.1)},
    // 20 scalpel: the reward at 1.2, the cotton box presented (as 22) at 3.8.
    {"burst:All_tool_final_pa.plist", "step=21", touched(1.2)},
    {"praise", "", 0},
    {"step=22", "step=21", touched(3.8)},
    {"sound:close_popup.mp3", "", f(0.2)},
    {"lock=0", "step=22", f(1.1)},
    // 22 the box opens, 23 cotton rubbed: the star and the reward at once, the clamp at 1.6.
    {"sound:open_fuel_lid_2.mp3", "step=23", 0},
    {"lock=0", "step=23", touched(1.5)},
    {"burst:progress_bar_star_pa.plist", "step=24", 0},
    {"burst:color_star_particle_Quellaborn.plist", "step=24", 0},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=24", touched(1.6) + f(0.2)},
    {"lock=0", "step=24", touched(1.6) + f(1.1)},
    // 24-25 clamp.
    {"sound:button_touch_Wood.mp3", "step=25", 0},
    {"lock=0", "step=25", touched(0.2)},
    {"sound:knife_select_02.mp3", "step=26", touched(0.3)},
    {"lock=0", "step=26", touched(0.7)},
    // 26 wound tap; 27-28 the drillings: the reward at 5.4, the irons presented at 6.5.
    {"sound:close_popup.mp3", "step=27", touched(0.5)},
    {"lock=0", "step=27", touched(1.7)},
    {"burst:successParticles.plist", "step=28", touched(5.4)},
    {"praise", "", 0},
    {"lock=0", "step=28", touched(5.8)},
    {"burst:All_tool_final_pa.plist", "step=29", touched(5.4)},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=29", touched(6.5) + f(0.6)},
    {"lock=0", "step=29", touched(6.5) + f(1.3)},
    // 29 the second iron, 30 the sixth screw, 31 the sixth screw driven.
    {"sound:wolf_pain_1.mp3", "step=30", 0},
    {"burst:successParticles.plist", "step=30", touched(0.1)},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=30", touched(0.5)},
    {"lock=0", "step=30", touched(1.6)},
    {"sound:wolf_pain_1.mp3", "step=31", 0},
    {"sound:close_popup.mp3", "step=31", touched(0.5)},
    {"burst:All_tool_final_pa.plist", "step=31", touched(0.5)},
    {"praise", "", 0},
    {"lock=0", "step=31", touched(1.7)},
    {"burst:successParticles.plist", "step=32", touched(1.9)},
    {"praise", "", 0},
    {"lock=0", "step=32", touched(5.6)},
    // 32 clamp off: the second sewing presented at 2.5.
    {"sound:ouch.mp3", "step=33", touched(0.2)},
    {"sound:close_popup.mp3", "step=33", touched(2.5) + f(0.2)},
    {"lock=0", "step=33", touched(2.5) + f(1.1)},
    {"lock=0", "step=34", touched(0.4)},
    {"lock=0", "step=35", touched(0.2)},
    {"burst:color_star_particle_Quellaborn.plist", "step=36", touched(6.5)},
    {"praise", "", 0},
    {"sound:close_popup.mp3", "step=36", touched(8.6) + f(0.2)},
    {"lock=0", "step=36", touched(8.6) + f(1.1)},
    // 36 plaster: the reward at 5.0, the level end at 6.7 with its two effects and sounds.
    {"burst:Dressup_Back_5.plist", "step=37", touched(5.0)},
    {"praise", "", 0},
    {"step=38", "step=37", touched(6.7)},
    {"burst:star_final_one1.plist", "", 0},
    {"burst:paperparticle.plist", "", 0},
    {"sound:particle.mp3", "", 0},
    {"sound:thank_you.mp3", "", 0},
    {"sound:cheer.mp3", "", 0},
};
// clang-format on

// Strokes: each stitching pass plays "taka_levena.mp3" at 0.2 s and after each of its seven
// back turns (0.4 s each way); the plaster plays "band_aid_remove.mp3" at each of its five
// strokes, 0.7 s apart.
// The next tool's arrival: the slot slide-in (0.2 s delay, 0.8 s move) ends 1.0 s after the
// presenter runs (step 1's own 1 s move starts at once, at 0.5 s after the build). Each entry:
// the success that schedules the presenter and the presenter's delay (0 when the step number
// itself changes as the presenter runs).
struct Arrival {
    const char* after;
    int presenterAt;
};
// clang-format off
const Arrival kSlotArrivals[] = {
    {"step=2", touched(7.0)}, {"step=3", touched(2.8)}, {"step=5", touched(5.2)},
    {"step=7", f(4.5)},       {"step=10", touched(8.6)}, {"step=11", touched(2.6)},
    {"step=12", touched(2.6)}, {"step=14", touched(1.6)}, {"step=20", 0},
    {"step=24", touched(1.6)}, {"step=33", touched(2.5)}, {"step=36", touched(8.6)},
};
// clang-format on

std::vector<TimelineRow> levelOneTable() {
    std::vector<TimelineRow> rows = kLevelOne;
    rows.push_back({"slot home", "step=1", f(0.5) + f(1.0)});
    for (const Arrival& a : kSlotArrivals) rows.push_back({"slot home", a.after, a.presenterAt + f(1.0)});
    for (const char* pass : {"step=10", "step=36"}) {
        rows.push_back({"sound:taka_levena.mp3#1", pass, touched(0.2)});
        for (int k = 1; k <= 7; ++k)
            rows.push_back({"sound:taka_levena.mp3#" + std::to_string(k + 1), pass, touched(0.2 + 0.8 * k)});
    }
    rows.push_back({"sound:band_aid_remove.mp3#1", "step=37", 0});
    for (int k = 1; k <= 4; ++k)
        rows.push_back({"sound:band_aid_remove.mp3#" + std::to_string(k + 1), "step=37", touched(0.7 * k)});
    return rows;
}

// Every particle effect of the level in order: the saw's sparks (made at its success, shown
// later), then the rewards and gauge stars step by step, then the level end's two effects.
const std::vector<std::string> kBursts = {
    "burst:Metal_Cutting.plist",      "burst:All_tool_final_pa.plist",          // 1 saw
    "burst:successParticles.plist",                                             // 2 magnet
    "burst:progress_bar_star_pa.plist", "burst:Dressup_Back_5.plist",           // 4 tank
    "burst:Dressup_Back_5.plist",                                               // 6 bacteria
    "burst:color_star_particle_Quellaborn.plist",                               // 9 sewing
    "burst:progress_bar_star_pa.plist", "burst:All_tool_final_pa.plist",        // 10 spray
    "burst:Monster_Particle.plist",  // 11: the lower crack rubbed away; the gauge fills first
    "burst:progress_bar_star_pa.plist", "burst:Dressup_Back_5.plist",           // 11 pedicure
    "burst:successParticles.plist",                                             // 18 injection
    "burst:All_tool_final_pa.plist",                                            // 20 scalpel
    "burst:progress_bar_star_pa.plist", "burst:color_star_particle_Quellaborn.plist",  // 23 cotton
    "burst:successParticles.plist",     "burst:All_tool_final_pa.plist",        // 27, 28 drill
    "burst:successParticles.plist",                                             // 29 irons
    "burst:All_tool_final_pa.plist",                                            // 30 screws
    "burst:successParticles.plist",                                             // 31 screwdriver
    "burst:color_star_particle_Quellaborn.plist",                               // 35 sewing
    "burst:Dressup_Back_5.plist",                                               // 36 plaster
    "burst:star_final_one1.plist",      "burst:paperparticle.plist",            // level end
};

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

class ClinicTimeline : public ::testing::TestWithParam<Device> {};

TEST_P(ClinicTimeline, EveryStepsMilestonesComeAtTheirFrame) {
    GameOptions o;
    o.device = GetParam().size;
    o.banner = GetParam().banner;
    GameHarness h(o);
    ClinicDriver driver(h);
    Timeline tl(h);
    tl.alias(kPraise, "praise");
    Clinic_View* v = driver.open();
    ASSERT_NE(v, nullptr);
    tl.watch("step", [v] { return v->stepNo; });
    tl.watch("lock", [v] { return v->touchLock; });
    const eng::Vec2 home = v->at(630, 145);
    tl.watchFlag("slot home", [v, home] {
        const eng::Vec2 p = v->toolSlot->getPosition();
        return std::fabs(p.x - home.x) < 0.01f && std::fabs(p.y - home.y) < 0.01f &&
               v->toolSlot->getNumberOfRunningActions() == 0;
    });
    tl.watch("gauge", [v] { return std::lround(v->gaugeValue() * 100); });  // hundredths
    ASSERT_TRUE(driver.playSteps(1, 37)) << driver.failure();
    EXPECT_TRUE(tl.check(levelOneTable()));
    EXPECT_EQ(tl.named("burst:"), kBursts);
    EXPECT_EQ(tl.count("sound:taka_levena.mp3"), 2 * 8);
    EXPECT_EQ(tl.count("sound:band_aid_remove.mp3"), 5);
    // One voice per reward, none at the level end.
    EXPECT_EQ(tl.count("praise"), 17);
}

INSTANTIATE_TEST_SUITE_P(Devices, ClinicTimeline,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
