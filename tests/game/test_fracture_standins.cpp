// Level 3 played by eye with the catalog's stand-ins: at each step the tool to take and its
// target are in sight, each step's gesture copied from the hint hand plays it, parked tools
// stay out of the window and the gauge's bar stays inside its back.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "fracture_fixture.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/fracture_driver.h"
#include "support/hint_gesture.h"
#include "support/standin_check.h"

namespace {

using V = leg_fracture;
using D = FractureDriver;
using Counter = int V::*;
using eng::Vec2;
using standin::Nodes;

// How the player knows the step's gesture: a demonstration the hand shows for it, or, where
// the step shows none (the next screw, the next drive), the one shown for an earlier step.
enum class Hint { Shown, Again };

// Tip boxes beside the finger and the points the drop tools must cover (the rules the
// driver aims by where this file plays a step itself).
constexpr Vec2 kRubberTip{10, 90}, kScrewThumbTip{-50, 10}, kDriverTip{5, -160};
constexpr Vec2 kRashRemoverTip{-40, 150}, kPickerTip{-90, 120};
constexpr Vec2 kFragmentPoint{215, 409}, kPlatePoint{238, 445}, kDipPoint{623, 335};
constexpr Vec2 kWrapPoint{309, 338};
constexpr int kUntouched = 255;  // a rash or a screw no tool has worked yet

bool dropTool(D& d, eng::Node* tool, Counter c, int waiting, Vec2 at, const char* what) {
    return d.waitReady(c, waiting, tool, what) && d.pickUp(tool, c, waiting + 1, what) &&
           d.dropAt(at, c, waiting + 2, what);
}
bool rubTool(D& d, eng::Node* tool, Counter c, int waiting, Vec2 at, const char* what) {
    V& v = *d.view();
    if (!d.waitReady(c, waiting, tool, what) || !d.pickUp(tool, c, waiting + 1, what)) return false;
    const bool ok = d.rubAt(at, [&v, c, waiting] { return v.*c == waiting + 2; }, what);
    d.up(d.lastPoint());
    return ok;
}
Vec2 tipOn(const V& v, const eng::Node* target, Vec2 tip) {
    return D::centre(target) - Vec2{tip.x * v.sx, tip.y * v.sy};
}

// The rash remover, after a sweep that removed some rashes, may count as held with no finger.
bool removeRashes(D& d) {
    V& v = *d.view();
    if (!d.waitFor([&v] { return v.bone_counter == 9 || v.bone_counter == 10; }, "the rash remover"))
        return false;
    if (v.bone_counter == 9 && !d.pickUp(v.rash_remover, &V::bone_counter, 10, "rash remover")) return false;
    for (int i = 1; i <= V::kRashes; ++i) {
        if (v.rashes[i]->getOpacity() < kUntouched) continue;
        if (!d.waitCounter(&V::bone_counter, 10, "the rash remover held again")) return false;
        d.move(tipOn(v, v.rashes[i], kRashRemoverTip));
    }
    const bool ok = d.waitCounter(&V::bone_counter, 12, "the rashes to be gone");
    d.up(d.lastPoint());
    return ok;
}
bool placeScrew(D& d) {
    V& v = *d.view();
    if (!d.waitReady(&V::bone_counter, 25, v.screw_thumb, "screw thumbnail") ||
        !d.pickUp(v.screw_thumb, &V::bone_counter, 26, "screw thumbnail"))
        return false;
    for (int i = 1; i <= V::kScrews; ++i)
        if (!v.screws[i]->isVisible())
            return d.dropAt(tipOn(v, v.screws[i], kScrewThumbTip), &V::bone_counter, 27, "screw");
    return d.fail("no empty slot");
}
bool setDriver(D& d) {
    V& v = *d.view();
    if (!d.waitReady(&V::bone_counter, 29, v.driver, "driver") ||
        !d.pickUp(v.driver, &V::bone_counter, 30, "driver"))
        return false;
    for (int i = 1; i <= V::kScrews; ++i)
        if (v.screws[i]->getOpacity() == kUntouched)
            return d.dropAt(tipOn(v, v.screws[i], kDriverTip), &V::bone_counter, 31, "driver");
    return d.fail("no screw left to drive");
}
bool tapDriver(D& d) {
    V& v = *d.view();
    const int waiting = v.bone_counter;
    return d.tapAt(D::centre(v.driver), &V::bone_counter, waiting + 1, "driver");
}
bool tapRing(D& d, int waiting) {
    V& v = *d.view();
    return d.waitReady(&V::closing_counter, waiting, v.retractor_ring, "ring") &&
           d.tapAt(d.layerCentre(v.retractor_ring), &V::closing_counter, waiting + 1, "ring");
}

struct Step {
    const char* name;
    Counter counter;
    int waiting;  // the step can be played
    int done;     // the step is done (a drop, a tap, a rub's end)
    const eng::Node* (*tool)(const V&);
    Nodes (*targets)(const V&);
    bool (*play)(D&);  // the step played by aiming at its target
    bool hintPlays = true;  // its hint gesture alone plays it (the others: below)
    bool rub = false;
    bool targetDrawn = true;  // false: an empty place on the leg (a transparent or hidden box)
    Hint hint = Hint::Shown;
    const char* again = nullptr;  // Hint::Again: the step whose gesture is done again
};

using standin::at;
using standin::tool;
template <auto M, int N>
Nodes all(const V& v) {
    Nodes out;
    for (int i = 1; i <= N; ++i) out.push_back((v.*M)[i]);
    return out;
}

// Steps whose hint gesture cannot play them with the positions the game uses (hintPlays
// false): the gesture's start takes the tool (not the laser's), then the player aims at the
// target.
//   laser: it hangs from 30 % of its width at (667, 180); to reach the hand's start at x 526
//     it would have to be 470 wide and end 230 past the window's right edge.
//   dirt picker: the tip runs from (509, 278) down to the height limit; dirt 3 at (292, 192)
//     lies some 230 above that line, and dirt 1 and 2 alone give at most 71 of the 95.
//   dot remover, rash remover: the four spots lie 30 to 210 off the one line shown; each
//     needs its own rub (dots) or touch (rashes), as their rings show.
//   screws: the thumbnail's tip passes 100 above and left of every slot.
//   driver: its tip hangs 160 below the finger, so along the line shown it stays above
//     y 222 while the screws sit at y 400 to 441.
// Several tools near the right edge reach a little past it to take the hand's start at their
// rest points (the rubber, the plate, the stand, the dot and rash removers, the screw
// thumbnail): seen and touched by the part inside.

// A whole box in the window (a frame such as the gauge's back).
bool whollyInside(const eng::Rect& r) {
    const eng::Rect w = standin::windowRect();
    return w.containsPoint(r.origin) && w.containsPoint({r.maxX(), r.maxY()});
}

// Drop steps: the tool must cover one of two fixed points; at least one lies on the target
// the player sees, so dropping on it works.
struct DropPoints {
    const char* step;
    Vec2 a, b;
};
const DropPoints kDropPoints[] = {
    {"cotton dip", {649, 324}, {685, 326}}, {"scanner", {173, 375}, {217, 252}},
    {"cutter", {226, 372}, {259, 356}},     {"magnifier", {219, 312}, {283, 279}},
    {"tweezers", {215, 409}, {236, 447}},   {"plate", {238, 445}, {214, 417}},
};

constexpr int kRubPasses = 400;
constexpr double kSettle = 0.5;  // after a lift: the tool home, its hint re-armed  // back-and-forth runs along the shown line before a rub fails

// clang-format off
const Step kSteps[] = {
    {"shower", &V::skin_counter, 0, 2, &tool<&V::shower>, &at<&V::hair>,
     [](D& d) { return d.playShower(0); }, true, true},
    {"foam spray", &V::skin_counter, 3, 5, &tool<&V::spray>, &at<&V::hair>,
     [](D& d) { return d.playFoamSpray(); }, true, true},
    {"trimmer", &V::skin_counter, 6, 8, &tool<&V::trimmer>, &all<&V::foam, V::kFoam>,
     [](D& d) { return d.playTrimmer(); }, true, true},
    {"shower again", &V::skin_counter, 9, 11, &tool<&V::shower>, &at<&V::trimmed_skin>,
     [](D& d) { return d.playShower(9); }, true, true},
    {"cream", &V::skin_counter, 12, 14, &tool<&V::tube>, &at<&V::trimmed_skin>,
     [](D& d) { return d.playCream(); }, true, true},
    {"laser", &V::skin_counter, 15, 17, &tool<&V::laser>, &at<&V::trimmed_skin>,
     [](D& d) { return d.playLaser(); }, false, true},
    {"cotton dip", &V::incision_counter, 0, 2, &tool<&V::cotton>, &at<&V::bottle>,
     [](D& d) { return d.playCottonDip(); }},
    {"antiseptic", &V::incision_counter, 3, 5, &tool<&V::cotton>, &at<&V::liquid>,
     [](D& d) { return d.playAntiseptic(); }, true, true, false},
    {"scanner", &V::incision_counter, 6, 8, &tool<&V::scanner>, &at<&V::liquid>,
     [](D& d) { return d.playScanner(); }},
    {"injection", &V::incision_counter, 9, 11, &tool<&V::injection_front>, &at<&V::scan>,
     [](D& d) { return d.playInjection(); }},
    {"plunger", &V::incision_counter, 11, 12, &tool<&V::plunger>, &at<&V::plunger>,
     [](D& d) { return d.playPlunger(); }},
    {"cutter", &V::incision_counter, 13, 15, &tool<&V::cutter>, &at<&V::cut_line>,
     [](D& d) { return d.playCutter(); }, true, false, false},
    {"retractor", &V::incision_counter, 16, 18, &tool<&V::retractor>, &at<&V::cut>,
     [](D& d) { return d.playRetractorSet(); }},
    {"ring open 1", &V::retractor_counter, 0, 1, &tool<&V::retractor_ring>, &at<&V::retractor_ring>,
     [](D& d) { return d.playRingTap(0); }},
    {"ring open 2", &V::retractor_counter, 2, 3, &tool<&V::retractor_ring>, &at<&V::retractor_ring>,
     [](D& d) { return d.playRingTap(2); }},
    {"magnifier", &V::bone_counter, 0, 2, &tool<&V::magnifier>, &at<&V::wound>,
     [](D& d) { return d.playMagnifier(); }},
    {"dirt picker", &V::bone_counter, 3, 5, &tool<&V::picker>, &all<&V::dirt, V::kDirt>,
     [](D& d) { return d.playPicker(); }, false, true},
    {"dot remover", &V::bone_counter, 6, 8, &tool<&V::dot_remover>, &all<&V::dots, V::kDots>,
     [](D& d) { return d.playDotRemover(); }, false, true},
    {"rash remover", &V::bone_counter, 9, 12, &tool<&V::rash_remover>, &all<&V::rashes, V::kRashes>,
     &removeRashes, false, true},
    {"tweezers", &V::bone_counter, 13, 15, &tool<&V::tweezers>, &at<&V::fragment>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.tweezers, &V::bone_counter, 13, v.at(kFragmentPoint), "tweezers"); }},
    {"rubber", &V::bone_counter, 16, 18, &tool<&V::rubber>, &at<&V::fragment>,
     [](D& d) { V& v = *d.view();
                return rubTool(d, v.rubber, &V::bone_counter, 16, tipOn(v, v.fragment, kRubberTip), "rubber"); },
     true, true, false},
    {"plate", &V::bone_counter, 19, 21, &tool<&V::plate>, &at<&V::fragment>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.plate, &V::bone_counter, 19, v.at(kPlatePoint), "plate"); },
     true, false, false},
    {"stand", &V::bone_counter, 22, 24, &tool<&V::stand_thumb>, &at<&V::plate>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.stand_thumb, &V::bone_counter, 22, D::centre(v.plate), "stand"); }},
    {"screw 1", &V::bone_counter, 25, 27, &tool<&V::screw_thumb>, &all<&V::screws, V::kScrews>, &placeScrew, false,
     false, false},
    {"screw 2", &V::bone_counter, 25, 27, &tool<&V::screw_thumb>, &all<&V::screws, V::kScrews>, &placeScrew, false,
     false, false, Hint::Again, "screw 1"},
    {"screw 3", &V::bone_counter, 25, 27, &tool<&V::screw_thumb>, &all<&V::screws, V::kScrews>, &placeScrew, false,
     false, false, Hint::Again, "screw 1"},
    {"screw 4", &V::bone_counter, 25, 27, &tool<&V::screw_thumb>, &all<&V::screws, V::kScrews>, &placeScrew, false,
     false, false, Hint::Again, "screw 1"},
    {"driver 1", &V::bone_counter, 29, 31, &tool<&V::driver>, &all<&V::screws, V::kScrews>, &setDriver, false},
    {"drive 1a", &V::bone_counter, 31, 32, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"drive 1b", &V::bone_counter, 33, 34, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"driver 2", &V::bone_counter, 29, 31, &tool<&V::driver>, &all<&V::screws, V::kScrews>, &setDriver, false,
     false, true, Hint::Again, "driver 1"},
    {"drive 2a", &V::bone_counter, 31, 32, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"drive 2b", &V::bone_counter, 33, 34, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"driver 3", &V::bone_counter, 29, 31, &tool<&V::driver>, &all<&V::screws, V::kScrews>, &setDriver, false,
     false, true, Hint::Again, "driver 1"},
    {"drive 3a", &V::bone_counter, 31, 32, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"drive 3b", &V::bone_counter, 33, 34, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"driver 4", &V::bone_counter, 29, 31, &tool<&V::driver>, &all<&V::screws, V::kScrews>, &setDriver, false,
     false, true, Hint::Again, "driver 1"},
    {"drive 4a", &V::bone_counter, 31, 32, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"drive 4b", &V::bone_counter, 33, 34, &tool<&V::driver>, &at<&V::driver>, &tapDriver},
    {"ring close 1", &V::closing_counter, 0, 1, &tool<&V::retractor_ring>, &at<&V::retractor_ring>,
     [](D& d) { return tapRing(d, 0); }},
    {"ring close 2", &V::closing_counter, 2, 3, &tool<&V::retractor_ring>, &at<&V::retractor_ring>,
     [](D& d) { return tapRing(d, 2); }},
    {"stitcher", &V::closing_counter, 4, 6, &tool<&V::stitcher>, &at<&V::cut>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.stitcher, &V::closing_counter, 4, D::centre(v.stitches[1]), "stitcher"); }},
    {"pad", &V::closing_counter, 7, 9, &tool<&V::pad_thumb>, &all<&V::stitches, V::kStitches>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.pad_thumb, &V::closing_counter, 7, D::centre(v.stitches[1]), "pad"); }},
    {"bag", &V::closing_counter, 10, 12, &tool<&V::bag>, &at<&V::bowl_front>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.bag, &V::closing_counter, 10, D::centre(v.bowl_front), "bag"); }},
    {"water", &V::closing_counter, 13, 15, &tool<&V::water>, &at<&V::bowl_front>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.water, &V::closing_counter, 13, D::centre(v.bowl_front), "water"); }},
    {"mixer", &V::closing_counter, 16, 18, &tool<&V::mixer>, &at<&V::bowl_front>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.mixer, &V::closing_counter, 16, D::centre(v.bowl_front), "mixer"); }},
    {"roll", &V::closing_counter, 19, 21, &tool<&V::plaster_before>, &at<&V::bowl_front>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.plaster_before, &V::closing_counter, 19, v.at(kDipPoint), "roll"); }},
    {"wrap", &V::closing_counter, 22, 24, &tool<&V::plaster_after>, &at<&V::pad>,
     [](D& d) { V& v = *d.view();
                return dropTool(d, v.plaster_after, &V::closing_counter, 22, v.at(kWrapPoint), "wrap"); }},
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

class FractureStandIns : public FractureTest, public ::testing::WithParamInterface<Device> {
protected:
    FractureStandIns() : FractureTest(on(GetParam())), d(h) {}

    bool reached(const Step& s) const { return v->*s.counter == s.done; }
    bool ready(const Step& s) {
        const eng::Node* t = s.tool(*v);
        return d.waitFor([&] { return v->*s.counter == s.waiting && t->getNumberOfRunningActions() == 0; },
                         std::string(s.name) + " ready");
    }
    standin::CheckOptions checkOptions(const Step& s) const {
        standin::CheckOptions o;
        o.targetDrawn = s.targetDrawn;
        return o;
    }

    D d;
};

TEST_P(FractureStandIns, EachStepsToolAndTargetAreInSightWhileTheToolWaits) {
    v = d.open();
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(ready(s)) << d.failure();
        EXPECT_TRUE(standin::targetShown(s.tool(*v), std::string(s.name) + " tool"));
        const Nodes targets = s.targets(*v);
        standin::CheckOptions o = checkOptions(s);
        // A series of spots lies over itself (the foam); only the rest of the scene may hide one.
        if (targets.size() > 1) o.ignore = targets;
        for (const eng::Node* t : targets) EXPECT_TRUE(standin::targetShown(t, std::string(s.name) + " target", o));
        for (const DropPoints& p : kDropPoints) {
            if (p.step != std::string(s.name)) continue;
            const eng::Rect box = standin::drawnBox(targets.front());  // world space
            auto on = [&](Vec2 q) { return box.containsPoint(v->convertToWorldSpace(v->at(q))); };
            EXPECT_TRUE(on(p.a) || on(p.b)) << "drop points off the target";
        }
        ASSERT_TRUE(s.play(d)) << d.failure();
    }
}

TEST_P(FractureStandIns, EachStepPlaysByTheGestureItsHintHandShows) {
    v = d.open();
    std::map<std::string, hint::Gesture> shown;
    for (const Step& s : kSteps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(ready(s)) << d.failure();
        std::optional<hint::Gesture> g = s.hint == Hint::Shown ? hint::watch(h, {v->hand}) : shown[s.again];
        ASSERT_TRUE(g.has_value()) << "no hint shown";
        shown[s.name] = *g;
        if (s.hintPlays) {
            ASSERT_TRUE(hint::play(h, *g, [&] { return reached(s); }, s.rub ? kRubPasses : 1))
                << g->describe() << " did not play it";
            continue;
        }
        // Its start still takes the tool, but for the laser's.
        if (s.name != std::string("laser")) {
            const Vec2 start = v->convertToNodeSpace(g->from());
            d.down(start);
            EXPECT_EQ(v->*s.counter, s.waiting + 1) << g->describe() << " did not take the tool";
            d.up(start);
            h.seconds(kSettle);
        }
        ASSERT_TRUE(s.play(d)) << d.failure();  // played by aiming
    }
}

// Every tool waiting off-screen, as built and once the level is over (the bowl set and the
// wet roll gone, the gauge parked for good). The plate and the stand stay in the wound,
// shrunk to nothing with the bone view.
Nodes parkedTools(const V& v) {
    return {v.shower,  v.spray,       v.spray_shadow, v.trimmer,     v.trimmer_shadow, v.tube,
            v.laser,   v.cotton,      v.bottle,       v.scanner,     v.injection,      v.injection_front,
            v.cutter,  v.retractor,   v.picker,       v.dot_remover, v.rash_remover,   v.tweezers,
            v.rubber,  v.stand_thumb, v.screw_thumb,  v.driver,      v.stitcher,       v.pad_thumb,
            v.bowl_back, v.bowl_front, v.mixer,       v.cement,      v.mix,            v.bag,
            v.water,   v.plaster_after};
}

TEST_P(FractureStandIns, ParkedToolsAndTheGaugeStayWhollyOutOfTheWindow) {
    v = d.open();
    for (const eng::Node* n : parkedTools(*v)) EXPECT_TRUE(standin::whollyOffScreen(n, "as built"));
    for (const eng::Node* n : {v->magnifier, v->plate, v->stand, v->pad}) EXPECT_TRUE(standin::whollyOffScreen(n, "as built"));
    EXPECT_TRUE(standin::whollyOffScreen(v->plaster_before, "as built"));
    EXPECT_TRUE(standin::whollyOffScreen(v->gauge_back, "as built"));
    EXPECT_TRUE(standin::whollyOffScreen(v->next_button, "as built"));

    ASSERT_TRUE(d.playSkin() && d.playIncision() && d.playRetractor() && d.playBoneCleaning() &&
                d.playPlateScrews() && d.playClosing() && d.playPlaster())
        << d.failure();
    ASSERT_TRUE(d.waitFor([&] { return v->plaster_after->getNumberOfRunningActions() == 0; }, "the wrap's end"))
        << d.failure();
    for (const eng::Node* n : parkedTools(*v)) EXPECT_TRUE(standin::whollyOffScreen(n, "at the end"));
    EXPECT_TRUE(standin::whollyOffScreen(v->gauge, "at the end"));
    EXPECT_TRUE(standin::whollyOffScreen(v->gauge_back, "at the end"));
}

// The bar fills inside its back, where the skin phase and the bone phase show the gauge, in
// colours of its own.
TEST_P(FractureStandIns, TheGaugeBarFillsInsideItsBackInItsColours) {
    v = d.open();
    auto barInBack = [&](const char* where) {
        v->gauge->setPercentage(100);
        const eng::Rect back = standin::drawnBox(v->gauge_back), bar = standin::drawnBox(v->gauge);
        EXPECT_TRUE(back.containsPoint(bar.origin) && back.containsPoint({bar.maxX(), bar.maxY()}))
            << where << ": bar " << bar.minX() << "," << bar.minY() << "-" << bar.maxX() << "," << bar.maxY()
            << " back " << back.minX() << "," << back.minY() << "-" << back.maxX() << "," << back.maxY();
        EXPECT_TRUE(standin::targetShown(v->gauge, where));
        standin::CheckOptions o;
        o.ignore = {v->gauge};  // the bar it carries
        EXPECT_TRUE(standin::targetShown(v->gauge_back, where, o));
        EXPECT_TRUE(whollyInside(standin::drawnBox(v->gauge_back))) << where;
        v->gauge->setPercentage(0);
    };
    ASSERT_TRUE(ready(kSteps[0])) << d.failure();
    barInBack("skin phase");
    ASSERT_TRUE(d.playSkin() && d.playIncision() && d.playRetractor() && d.playMagnifier()) << d.failure();
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 3, v->gauge, "the gauge beside the bone view")) << d.failure();
    barInBack("bone phase");

    auto& catalog = eng::Assets::get().catalog();
    const auto bar = catalog.picture("progress-up.png"), back = catalog.picture("progress-back.png");
    ASSERT_TRUE(bar && back);
    const eng::Color3B unset = eng::CatalogPicture{}.color;
    EXPECT_FALSE(bar->color == unset);
    EXPECT_FALSE(back->color == unset);
    EXPECT_FALSE(bar->color == back->color);
}

// With the stand-ins one move of the picker can work dirt 1 and dirt 2 together: each counts.
TEST_P(FractureStandIns, OnePickerMoveBetweenDirtOneAndTwoWorksBoth) {
    v = d.open();
    ASSERT_TRUE(d.playSkin() && d.playIncision() && d.playRetractor() && d.playMagnifier()) << d.failure();
    ASSERT_TRUE(d.waitReady(&V::bone_counter, 3, v->picker, "dirt picker")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->picker, &V::bone_counter, 4, "dirt picker")) << d.failure();
    const eng::Rect a = v->dirt[1]->getBoundingBox(), b = v->dirt[2]->getBoundingBox();
    // The middle of the gap (or overlap) between the two boxes, where one tip box meets both.
    const Vec2 between{(std::max(a.minX(), b.minX()) + std::min(a.maxX(), b.maxX())) / 2,
                       (std::max(a.minY(), b.minY()) + std::min(a.maxY(), b.maxY())) / 2};
    d.move(between - Vec2{kPickerTip.x * v->sx, kPickerTip.y * v->sy});
    constexpr int kOnceRubbed = kUntouched - 2;  // -1.2 truncated
    EXPECT_EQ(v->dirt[1]->getOpacity(), kOnceRubbed);
    EXPECT_EQ(v->dirt[2]->getOpacity(), kOnceRubbed);
    EXPECT_EQ(v->dirt[3]->getOpacity(), kUntouched);
    EXPECT_FLOAT_EQ(v->gauge->getPercentage(), static_cast<float>(0.0 + 0.29 + 0.29));
}

INSTANTIATE_TEST_SUITE_P(Devices, FractureStandIns,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {540, 960}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
