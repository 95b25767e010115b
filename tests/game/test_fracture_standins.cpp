// Level 3 played by eye: each step's gesture copied from the hint hand, and each step's target
// in sight of the player, with the catalog's stand-ins.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "fracture_fixture.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "support/fracture_driver.h"
#include "support/hint_gesture.h"

namespace {

using V = leg_fracture;
using Counter = int V::*;
using eng::Vec2;

// How the step's gesture is known: from a demonstration the hand shows for it, or, where the
// step shows none, the one shown for an earlier step (the next screw, the next drive).
enum class Hint { Shown, Again };

struct Step {
    const char* name;
    Counter counter;
    int waiting;  // the step can be played
    int done;     // the step is done (a drop, a tap, a rub's end)
    const eng::Node* (*tool)(const V&);
    bool rub = false;
    Hint hint = Hint::Shown;
    const char* again = nullptr;  // Hint::Again: the step whose gesture is done again
};

template <auto M>
const eng::Node* nodeOf(const V& v) {
    return v.*M;
}

constexpr double kSettle = 0.5;  // after a gesture that failed: the tool home, its hint re-armed
constexpr int kRubPasses = 400;  // back-and-forth runs along the shown line before a rub fails

// clang-format off
const Step kSteps[] = {
    {"shower",        &V::skin_counter, 0, 2, &nodeOf<&V::shower>, true},
    {"foam spray",    &V::skin_counter, 3, 5, &nodeOf<&V::spray>, true},
    {"trimmer",       &V::skin_counter, 6, 8, &nodeOf<&V::trimmer>, true},
    {"shower again",  &V::skin_counter, 9, 11, &nodeOf<&V::shower>, true},
    {"cream",         &V::skin_counter, 12, 14, &nodeOf<&V::tube>, true},
    {"laser",         &V::skin_counter, 15, 17, &nodeOf<&V::laser>, true},
    {"cotton dip",    &V::incision_counter, 0, 2, &nodeOf<&V::cotton>},
    {"antiseptic",    &V::incision_counter, 3, 5, &nodeOf<&V::cotton>, true},
    {"scanner",       &V::incision_counter, 6, 8, &nodeOf<&V::scanner>},
    {"injection",     &V::incision_counter, 9, 11, &nodeOf<&V::injection>},
    {"plunger",       &V::incision_counter, 11, 12, &nodeOf<&V::injection>},
    {"cutter",        &V::incision_counter, 13, 15, &nodeOf<&V::cutter>},
    {"retractor",     &V::incision_counter, 16, 18, &nodeOf<&V::retractor>},
    {"ring open 1",   &V::retractor_counter, 0, 1, &nodeOf<&V::retractor_ring>},
    {"ring open 2",   &V::retractor_counter, 2, 3, &nodeOf<&V::retractor_ring>},
    {"magnifier",     &V::bone_counter, 0, 2, &nodeOf<&V::magnifier>},
    {"dirt picker",   &V::bone_counter, 3, 5, &nodeOf<&V::picker>, true},
    {"dot remover",   &V::bone_counter, 6, 8, &nodeOf<&V::dot_remover>, true},
    {"rash remover",  &V::bone_counter, 9, 12, &nodeOf<&V::rash_remover>, true},
    {"tweezers",      &V::bone_counter, 13, 15, &nodeOf<&V::tweezers>},
    {"rubber",        &V::bone_counter, 16, 18, &nodeOf<&V::rubber>, true},
    {"plate",         &V::bone_counter, 19, 21, &nodeOf<&V::plate>},
    {"stand",         &V::bone_counter, 22, 24, &nodeOf<&V::stand_thumb>},
    {"screw 1",       &V::bone_counter, 25, 27, &nodeOf<&V::screw_thumb>},
    {"screw 2",       &V::bone_counter, 25, 27, &nodeOf<&V::screw_thumb>, false, Hint::Again, "screw 1"},
    {"screw 3",       &V::bone_counter, 25, 27, &nodeOf<&V::screw_thumb>, false, Hint::Again, "screw 1"},
    {"screw 4",       &V::bone_counter, 25, 27, &nodeOf<&V::screw_thumb>, false, Hint::Again, "screw 1"},
    {"driver 1",      &V::bone_counter, 29, 31, &nodeOf<&V::driver>},
    {"drive 1a",      &V::bone_counter, 31, 32, &nodeOf<&V::driver>},
    {"drive 1b",      &V::bone_counter, 33, 34, &nodeOf<&V::driver>},
    {"driver 2",      &V::bone_counter, 29, 31, &nodeOf<&V::driver>, false, Hint::Again, "driver 1"},
    {"drive 2a",      &V::bone_counter, 31, 32, &nodeOf<&V::driver>},
    {"drive 2b",      &V::bone_counter, 33, 34, &nodeOf<&V::driver>},
    {"driver 3",      &V::bone_counter, 29, 31, &nodeOf<&V::driver>, false, Hint::Again, "driver 1"},
    {"drive 3a",      &V::bone_counter, 31, 32, &nodeOf<&V::driver>},
    {"drive 3b",      &V::bone_counter, 33, 34, &nodeOf<&V::driver>},
    {"driver 4",      &V::bone_counter, 29, 31, &nodeOf<&V::driver>, false, Hint::Again, "driver 1"},
    {"drive 4a",      &V::bone_counter, 31, 32, &nodeOf<&V::driver>},
    {"drive 4b",      &V::bone_counter, 33, 34, &nodeOf<&V::driver>},
    {"ring close 1",  &V::closing_counter, 0, 1, &nodeOf<&V::retractor_ring>},
    {"ring close 2",  &V::closing_counter, 2, 3, &nodeOf<&V::retractor_ring>},
    {"stitcher",      &V::closing_counter, 4, 6, &nodeOf<&V::stitcher>},
    {"pad",           &V::closing_counter, 7, 9, &nodeOf<&V::pad_thumb>},
    {"bag",           &V::closing_counter, 10, 12, &nodeOf<&V::bag>},
    {"water",         &V::closing_counter, 13, 15, &nodeOf<&V::water>},
    {"mixer",         &V::closing_counter, 16, 18, &nodeOf<&V::mixer>},
    {"roll",          &V::closing_counter, 19, 21, &nodeOf<&V::plaster_before>},
    {"wrap",          &V::closing_counter, 22, 24, &nodeOf<&V::plaster_after>},
};
// clang-format on

class FractureStandIns : public FractureTest {
protected:
    FractureStandIns() : d(h) {}

    Finger finger() {
        return {[this](Vec2 p) { d.down(p); }, [this](Vec2 p) { d.move(p); }, [this](Vec2 p) { d.up(p); }};
    }
    bool reached(const Step& s) const { return v->*s.counter == s.done || (s.rub && v->*s.counter > s.done); }

    // After a sweep that removed some rashes the remover may count as held with no finger.
    static bool removeRashes(FractureDriver& d) {
        V& v = *d.view();
        if (!d.waitFor([&v] { return v.bone_counter == 9 || v.bone_counter == 10; }, "the rash remover"))
            return false;
        if (v.bone_counter == 9 && !d.pickUp(v.rash_remover, &V::bone_counter, 10, "rash remover")) return false;
        for (int i = 1; i <= V::kRashes; ++i) {
            if (v.rashes[i]->getOpacity() < 255) continue;
            if (!d.waitCounter(&V::bone_counter, 10, "the rash remover held again")) return false;
            d.move(FractureDriver::aimTip(v.rashes[i], {-40, 150}));
        }
        const bool ok = d.waitCounter(&V::bone_counter, 12, "the rashes to be gone");
        d.up(d.lastPoint());
        return ok;
    }

    // The screw thumbnail into the first empty slot; the driver onto the first screw not yet
    // worked (tip boxes beside the finger).
    static bool placeScrew(FractureDriver& d) {
        V& v = *d.view();
        if (!d.pickUp(v.screw_thumb, &V::bone_counter, 26, "screw thumbnail")) return false;
        for (int i = 1; i <= V::kScrews; ++i)
            if (!v.screws[i]->isVisible()) return d.dropAt(FractureDriver::aimTip(v.screws[i], {-50, 10}), &V::bone_counter, 27, "screw");
        return false;
    }
    static bool setDriver(FractureDriver& d) {
        V& v = *d.view();
        if (!d.pickUp(v.driver, &V::bone_counter, 30, "driver")) return false;
        for (int i = 1; i <= V::kScrews; ++i)
            if (v.screws[i]->getOpacity() == 255) return d.dropAt(FractureDriver::aimTip(v.screws[i], {5, -160}), &V::bone_counter, 31, "driver");
        return false;
    }

    // The step played as the driver plays it, where its hint gesture does not do it.
    bool fallback(const std::string& name) {
        using D = FractureDriver;
        static const std::map<std::string, std::function<bool(D&)>> plays = {
            {"shower", [](D& d) { return d.playShower(0); }},
            {"foam spray", [](D& d) { return d.playFoamSpray(); }},
            {"trimmer", [](D& d) { return d.playTrimmer(); }},
            {"shower again", [](D& d) { return d.playShower(9); }},
            {"cream", [](D& d) { return d.playCream(); }},
            {"laser", [](D& d) { return d.playLaser(); }},
            {"cotton dip", [](D& d) { return d.playCottonDip(); }},
            {"antiseptic", [](D& d) { return d.playAntiseptic(); }},
            {"scanner", [](D& d) { return d.playScanner(); }},
            {"injection", [](D& d) { return d.playInjection(); }},
            {"plunger", [](D& d) { return d.playPlunger(); }},
            {"cutter", [](D& d) { return d.playCutter(); }},
            {"retractor", [](D& d) { return d.playRetractorSet(); }},
            {"ring open 1", [](D& d) { return d.playRingTap(0); }},
            {"ring open 2", [](D& d) { return d.playRingTap(2); }},
            {"magnifier", [](D& d) { return d.playMagnifier(); }},
            {"dirt picker", [](D& d) { return d.playPicker(); }},
            {"dot remover", [](D& d) { return d.playDotRemover(); }},
            {"rash remover", [](D& d) { return removeRashes(d); }},
        };
        if (name.rfind("drive ", 0) == 0) {
            const int next = d.view()->bone_counter + 1;
            return d.tapAt(FractureDriver::centre(d.view()->driver), &V::bone_counter, next, "driver");
        }
        if (name.rfind("screw ", 0) == 0) return placeScrew(d);
        if (name.rfind("driver ", 0) == 0) return setDriver(d);
        auto it = plays.find(name);
        return it != plays.end() && it->second(d);
    }

    FractureDriver d;
};

TEST_F(FractureStandIns, ProbeHints) {
    v = d.open();
    std::map<std::string, HintGesture> seen;
    for (const Step& s : kSteps) {
        const eng::Node* tool = s.tool(*v);
        ASSERT_TRUE(d.waitFor([&] { return v->*s.counter == s.waiting && tool->getNumberOfRunningActions() == 0; },
                              s.name))
            << d.failure();
        std::optional<HintGesture> g;
        if (s.hint == Hint::Shown) g = watchHint(h, {v->hand});
        else g = seen[s.again];
        if (!g) {
            ADD_FAILURE() << s.name << ": no hint";
            return;
        }
        seen[s.name] = *g;
        const bool ok = playGesture(finger(), *g, [&] { return reached(s); }, s.rub ? kRubPasses : 1);
        std::printf("%-14s %-4s %s\n", s.name, ok ? "ok" : "FAIL", describe(*g).c_str());
        if (!ok) {
            h.seconds(kSettle);
            ASSERT_TRUE(fallback(s.name)) << s.name << ": " << d.failure();
        }
        h.frames(1);
    }
}

}  // namespace
