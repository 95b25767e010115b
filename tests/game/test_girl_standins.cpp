// Level 4 played by eye with the catalog's stand-ins: at each step the tool to take and its
// target are in sight, each step's gesture copied from its hint plays it, parked nodes stay
// out of the window and the gauge's bar stays inside its back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "support/game_harness.h"
#include "support/girl_driver.h"
#include "support/hint_gesture.h"
#include "support/standin_check.h"

namespace {

using V = DadoDirOzizuva;
using D = GirlDriver;
using eng::Vec2;
using standin::Nodes;

// Tip boxes beside the finger (the rules the driver aims by).
constexpr Vec2 kGlueTip{-90, -30}, kWaterTip{80, -23}, kPenTip{-35, -50};
constexpr Vec2 kCutPoint{433.2f, 301.07f};
constexpr int kStitched = 254;    // stitches 1 once skin part 1 is stapled
constexpr int kDotsPerGroup = 5;
constexpr int kRubPasses = 400;   // back-and-forth runs along the shown line before a rub fails

bool drawn(const eng::Node* n) { return n->getOpacity() != V::kPenPending; }

// ---- each step played by aiming at its target ------------------------------------------------

bool dropOn(D& d, eng::Sprite* thumb, Vec2 at, const std::string& what) {
    return d.waitReady(thumb, what) && d.pickUp(thumb, thumb, what) && d.dropAt(at, thumb, what);
}
bool penMark(D& d, int i) {
    V& v = *d.view();
    eng::Sprite* mark = v.penMarks[i];
    return d.waitFor([&] { return mark->isVisible() && (i % 2 == 0 || drawn(v.penMarks[i - 1])); }, "the mark") &&
           dropOn(d, v.penThumb, d.tipOn(mark, kPenTip), "the pen");
}
bool staple(D& d, int k) {
    V& v = *d.view();
    if (k == 1 && !d.waitFor([&] { return V::reads(v.stitches[0], kStitched); }, "stitches 1")) return false;
    return dropOn(d, v.staplerThumb, D::centre(v.skinParts[k]), "the stapler");
}
bool rubWith(D& d, eng::Sprite* plucker, const eng::Node* patch, Vec2 tip) {
    return d.waitReady(plucker, "the plucker") && d.pickUp(plucker, plucker, "the plucker") &&
           d.rubAt(d.tipOn(patch, tip), plucker, "the rub");
}
bool cut(D& d) {
    V& v = *d.view();
    if (!d.waitReady(v.cutterThumb, "cutter") || !d.pickUp(v.cutterThumb, v.cutterThumb, "the cutter")) return false;
    const eng::Size box = v.inHandCutter->getBoundingBox().size;
    return d.dropAt(v.at(kCutPoint) + Vec2{box.width * 0.25f, box.height * 0.25f}, v.cutterThumb, "the cutter");
}
// The rest of group 1 after its first segment (the finger lifted), then groups 2 to 4.
bool finishDots(D& d) {
    V& v = *d.view();
    constexpr int kGroupOneTraced = 13, kGroupOneClosed = 14;
    d.down(D::centre(v.dots[v.dotIndex]));
    for (int k = 0; k <= kDotsPerGroup && v.stepNo == kGroupOneTraced; ++k)
        d.move(D::centre(v.dots[v.dotIndex % kDotsPerGroup]));
    d.up(d.lastPoint());
    if (v.stepNo != kGroupOneClosed) return false;
    for (int g = 1; g < V::kGroups; ++g)
        if (!d.traceDotGroup(g)) return false;
    return d.waitForStep(30);
}

struct Step {
    const char* name;
    int stepNo;
    bool (*ready)(const V&);             // beside the step number: the tool waits
    bool (*done)(const V&);              // what the gesture must bring about
    const eng::Node* (*tool)(const V&);
    Nodes (*targets)(const V&);
    bool (*play)(D&);                    // the step played by aiming at its target
    bool (*rest)(D&) = nullptr;          // what the hint does not show, played after it
    bool rub = false;
    bool targetDrawn = true;             // false: an empty place (a hidden or transparent box)
    bool oxygenHint = false;             // shown by the oxygen hint, not a hand
};

using standin::at;
using standin::of;
using standin::tool;
using standin::toolAt;
template <auto M>
bool waits(const V& v) {
    const eng::Node* n = v.*M;
    return V::reads(n, V::kWaiting) && n->isVisible() && n->getNumberOfRunningActions() == 0;
}
template <auto M>
bool used(const V& v) {
    return V::reads(v.*M, V::kUsed);
}
template <int I>
bool markWaits(const V& v) {
    return v.penMarks[I]->isVisible() && (I % 2 == 0 || drawn(v.penMarks[I - 1])) && waits<&V::penThumb>(v);
}
template <int I>
bool markDrawn(const V& v) {
    return drawn(v.penMarks[I]);
}
template <int I>
bool pipeWaits(const V& v) {
    return v.dronePhase == 2 && v.steelPipes[I]->isVisible() && V::reads(v.steelPipes[I], V::kWaiting);
}
template <int I>
bool pipeSet(const V& v) {
    return V::reads(v.steelPipes[I], V::kUsed);
}
bool joystickWaits(const V& v) {
    return v.dronePhase == 0 && v.joystickButton->getPosition() == v.joystickRing->getPosition();
}
bool steering(const V& v) { return v.dronePhase == 1; }
bool staplerAgain(const V& v) { return waits<&V::staplerThumb>(v) && V::reads(v.stitches[0], kStitched); }
bool panelOpen(const V& v) { return v.dots[0]->isVisible() && v.steelPopUpPanel->getScale() == v.su; }
bool firstSegment(const V& v) { return v.dotIndex >= 2; }
bool steelTapped(const V& v) { return v.stepNo == 26; }

// Two hints show only the start of their step (its rest is played after the gesture):
//   joystick: the hand taps the button, which starts the steering; flying the drone onto the
//     indicator is then the player's own (the button steers it by a tenth of each push).
//   dots: the hand draws group 1's first segment; the rest of each loop follows the pulsing
//     dot, and groups 2 to 4 show no hint.
// clang-format off
const Step kSteps[] = {
    {"injection", 0, &waits<&V::injectionThumb>, &used<&V::injectionThumb>, &tool<&V::injectionThumb>,
     &at<&V::injectionTarget>, [](D& d) { return d.playStep(0); }, nullptr, false, false},
    {"cylinder", 1, &waits<&V::cylinderThumb>, [](const V& v) { return V::reads(v.cylinderThumb, V::kHeld); },
     &tool<&V::cylinderThumb>, &at<&V::cylinderThumb>, [](D& d) { return d.playStep(1); },
     nullptr, false, true, true},
    {"scanner", 2, &waits<&V::scannerDisplay>, [](const V& v) { return V::reads(v.scannerDisplay, V::kHeld); },
     &tool<&V::scannerDisplay>, &at<&V::scannerDisplay>, [](D& d) { return d.playStep(2); }},
    {"glue plucker", 3, &waits<&V::gluePluckerThumb>, &used<&V::gluePluckerThumb>, &tool<&V::gluePluckerThumb>,
     &at<&V::bowl>, [](D& d) { return d.playStep(3); }},
    {"glue rub", 4, &waits<&V::inHandGluePlucker>, &used<&V::inHandGluePlucker>, &tool<&V::inHandGluePlucker>,
     &at<&V::gluePatch>, [](D& d) { V& v = *d.view(); return rubWith(d, v.inHandGluePlucker, v.gluePatch, kGlueTip); },
     nullptr, true, false},
    {"pen mark 1", 5, &markWaits<0>, &markDrawn<0>, &tool<&V::penThumb>, &of<&V::penMarks, 0>,
     [](D& d) { return penMark(d, 0); }},
    {"pen mark 2", 5, &markWaits<1>, &markDrawn<1>, &tool<&V::penThumb>, &of<&V::penMarks, 1>,
     [](D& d) { return penMark(d, 1); }},
    {"joystick 1", 6, &joystickWaits, &steering, &tool<&V::joystickButton>, &at<&V::indicator>,
     [](D& d) { return d.playStep(6); }, [](D& d) { return d.playStep(6); }},
    {"steel pipe 1", 7, &pipeWaits<0>, &pipeSet<0>, &toolAt<&V::steelPipes, 0>, &of<&V::penMarks, 1>,
     [](D& d) { return d.setSteelPipe(0); }},
    {"steel pipe 2", 7, &pipeWaits<1>, &pipeSet<1>, &toolAt<&V::steelPipes, 1>, &of<&V::penMarks, 0>,
     [](D& d) { return d.setSteelPipe(1); }},
    {"skin part 1", 8, &waits<&V::staplerThumb>, [](const V& v) { return V::reads(v.stitches[0], kStitched); },
     &tool<&V::staplerThumb>, &of<&V::skinParts, 0>, [](D& d) { return staple(d, 0); }},
    {"skin part 2", 8, &staplerAgain, &used<&V::staplerThumb>, &tool<&V::staplerThumb>, &of<&V::skinParts, 1>,
     [](D& d) { return staple(d, 1); }},
    {"pen mark 3", 9, &markWaits<2>, &markDrawn<2>, &tool<&V::penThumb>, &of<&V::penMarks, 2>,
     [](D& d) { return penMark(d, 2); }},
    {"pen mark 4", 9, &markWaits<3>, &markDrawn<3>, &tool<&V::penThumb>, &of<&V::penMarks, 3>,
     [](D& d) { return penMark(d, 3); }},
    {"joystick 2", 10, &joystickWaits, &steering, &tool<&V::joystickButton>, &at<&V::indicator>,
     [](D& d) { return d.playStep(10); }, [](D& d) { return d.playStep(10); }},
    {"steel pipe 3", 11, &pipeWaits<2>, &pipeSet<2>, &toolAt<&V::steelPipes, 2>, &of<&V::penMarks, 2>,
     [](D& d) { return d.setSteelPipe(2); }},
    {"steel pipe 4", 11, &pipeWaits<3>, &pipeSet<3>, &toolAt<&V::steelPipes, 3>, &of<&V::penMarks, 3>,
     [](D& d) { return d.setSteelPipe(3); }},
    {"steel tap", 25, [](const V& v) { return v.steelThumb->getNumberOfRunningActions() == 0; }, &steelTapped,
     &tool<&V::steelThumb>, &at<&V::steelThumb>, [](D& d) { return d.playStep(25); }},
    {"dots", 12, &panelOpen, &firstSegment, &toolAt<&V::dots, 0>, &of<&V::dots, 0, 1, 2, 3, 4>,
     [](D& d) { return d.playStep(12); }, &finishDots},
    {"cutter", 30, &waits<&V::cutterThumb>, &used<&V::cutterThumb>, &tool<&V::cutterThumb>, &at<&V::legSteelPipe>,
     &cut},
    {"water plucker", 31, &waits<&V::waterPluckerThumb>, &used<&V::waterPluckerThumb>,
     &tool<&V::waterPluckerThumb>, &at<&V::waterBowl>, [](D& d) { return d.playStep(31); }},
    {"water rub", 32, &waits<&V::inHandWaterPlucker>, &used<&V::inHandWaterPlucker>, &tool<&V::inHandWaterPlucker>,
     &at<&V::waterPatch>, [](D& d) { V& v = *d.view(); return rubWith(d, v.inHandWaterPlucker, v.waterPatch, kWaterTip); },
     nullptr, true, false},
    {"bandage", 33, &waits<&V::bandageThumb>, &used<&V::bandageThumb>, &tool<&V::bandageThumb>,
     &at<&V::bandageTargetBox>, [](D& d) { return d.playStep(33); }, nullptr, false, false},
};
// clang-format on

// The tablet the design is drawn for, and the desktop host's phone with its top banner.
struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};
GameOptions on(const Device& device) {
    GameOptions o;
    o.device = device.size;
    o.banner = device.banner;
    return o;
}

class GirlStandIns : public ::testing::TestWithParam<Device> {
protected:
    GirlStandIns() : h(on(GetParam())), d(h) {}

    void SetUp() override {
        v = d.open();
        ASSERT_NE(v, nullptr);
    }
    bool ready(const Step& s) {
        return d.waitFor([&] { return v->stepNo == s.stepNo && s.ready(*v); }, std::string(s.name) + " ready");
    }

    GameHarness h;
    D d;
    V* v = nullptr;
};

TEST_P(GirlStandIns, EachStepsToolAndTargetAreInSightWhileTheToolWaits) {
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(ready(s)) << d.failure();
        EXPECT_TRUE(standin::targetShown(s.tool(*v), std::string(s.name) + " tool"));
        standin::CheckOptions o;
        o.targetDrawn = s.targetDrawn;
        for (const eng::Node* t : s.targets(*v)) EXPECT_TRUE(standin::targetShown(t, std::string(s.name) + " target", o));
        // The cylinder alone is drawn before the patient: her labelled box stays off it.
        if (s.stepNo == 1) {
            EXPECT_FALSE(standin::drawnBox(v->patient).intersectsRect(standin::drawnBox(v->cylinderThumb)));
        }
        ASSERT_TRUE(s.play(d)) << d.failure();
    }
}

TEST_P(GirlStandIns, EachStepPlaysByTheGestureItsHintShows) {
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(ready(s)) << d.failure();
        const Nodes hands = s.oxygenHint ? Nodes{v->oxygenHint} : Nodes{v->hintHandA, v->hintHandB};
        const std::optional<hint::Gesture> g = hint::watch(h, hands);
        ASSERT_TRUE(g.has_value()) << "no hint shown";
        ASSERT_TRUE(hint::play(h, *g, [&] { return s.done(*v); }, s.rub ? kRubPasses : 1))
            << g->describe() << " did not play it";
        if (s.rest) {
            ASSERT_TRUE(s.rest(d)) << d.failure();
        }
    }
}

// The tray's pieces wait at x -500, the scanner, the gauge and the drone at x 1200: none of
// them shows before its turn, nor after the last step (the next button stays outside too).
Nodes parkedAtBuild(const V& v) {
    return {v.bowl,         v.gluePluckerThumb, v.penThumb,      v.joystickRing,   v.joystickButton,
            v.scannerDisplay, v.scannerBackSide, v.scannerTopSide, v.staplerThumb, v.steelThumb,
            v.cutterThumb,  v.waterBowl,        v.waterPluckerThumb, v.bandageThumb, v.scanner,
            v.gaugeBack,    v.drone};
}
Nodes parkedAtEnd(const V& v) {
    return {v.toolTray,    v.injectionThumb, v.bowl,          v.gluePluckerThumb, v.penThumb,
            v.joystickRing, v.joystickButton, v.scannerBackSide, v.scannerTopSide, v.staplerThumb,
            v.steelThumb,  v.cutterThumb,    v.waterBowl,     v.waterPluckerThumb, v.bandageThumb,
            v.scanner,     v.gaugeBack,      v.drone,         v.cutPart1,        v.cutPart2,
            v.nextButton};
}

TEST_P(GirlStandIns, ParkedNodesStayWhollyOutOfTheWindow) {
    for (const eng::Node* n : parkedAtBuild(*v)) EXPECT_TRUE(standin::whollyOffScreen(n, "as built"));
    for (const Step& s : kSteps) ASSERT_TRUE(ready(s) && s.play(d)) << s.name << ": " << d.failure();
    ASSERT_TRUE(d.waitFor([&] { return v->bandageThumb->getPositionX() == v->at(V::kParkLeft, 0).x &&
                                       v->bandageThumb->getNumberOfRunningActions() == 0; },
                          "the bandage gone"))
        << d.failure();
    ASSERT_TRUE(v->nextButton->isVisible());
    for (const eng::Node* n : parkedAtEnd(*v)) EXPECT_TRUE(standin::whollyOffScreen(n, "at the end"));
}

// The bar fills inside its back, in colours of its own, in both rubs.
TEST_P(GirlStandIns, TheGaugeBarFillsInsideItsBack) {
    for (const Step& s : kSteps) {
        ASSERT_TRUE(ready(s)) << d.failure();
        if (s.stepNo == 4 || s.stepNo == 32) {
            ASSERT_TRUE(d.waitArrived(v->gaugeBack, "the gauge")) << d.failure();
            const float was = v->progressGauge->getPercentage();
            v->progressGauge->setPercentage(100);
            const eng::Rect back = standin::drawnBox(v->gaugeBack), bar = standin::drawnBox(v->progressGauge);
            EXPECT_TRUE(back.containsPoint(bar.origin) && back.containsPoint({bar.maxX(), bar.maxY()})) << s.name;
            EXPECT_TRUE(standin::targetShown(v->progressGauge, s.name));
            standin::CheckOptions o;
            o.ignore = {v->progressGauge};  // the bar it carries
            EXPECT_TRUE(standin::targetShown(v->gaugeBack, s.name, o));
            const eng::Rect w = standin::windowRect();
            EXPECT_TRUE(w.containsPoint(back.origin) && w.containsPoint({back.maxX(), back.maxY()})) << s.name;
            v->progressGauge->setPercentage(was);
        }
        ASSERT_TRUE(s.play(d)) << s.name << ": " << d.failure();
    }
}

INSTANTIATE_TEST_SUITE_P(Devices, GirlStandIns,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {540, 960}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
