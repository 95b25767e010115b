/*
 * Runs the random player and the level-finishing check on a few fixed seeds, and also turns the
 * checks on themselves by planting faults that they must report. The planted cases mostly expect
 * an empty invariant list on a fresh screen first, then spoil one thing and look for its message,
 * so a report cannot come from something that was already wrong. Tests that drive a screen
 * directly build their own GameHarness, but open_check is a global, so the test that changes it
 * also puts it back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "monkey/monkey.h"

namespace {

// Bounded so that the whole suite stays quick, also under the sanitizers; scripts/monkey runs
// the long form.
constexpr int kEvents = 300;

// Adds nothing to the fixture but the seed parameter, which makes each seed a test that passes or
// fails by itself.
class MonkeySeed : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MonkeySeed, KeepsEveryInvariant) {
    monkey::Options o;
    o.seed = GetParam();
    o.events = kEvents;
    const monkey::Report r = monkey::run(o);
    EXPECT_TRUE(r.ok()) << r.summary();
    // Guards against a run that breaks no invariant only because it never advanced a frame.
    EXPECT_GT(r.frames, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Values(1u, 2u, 3u, 4u));

// Both runs share one process, so state left behind by the first that changed the second would
// show as a different digest. The run with seed 8 shows that the digest does depend on the seed.
TEST(Monkey, SameSeedSameTrace) {
    monkey::Options o;
    o.seed = 7;
    o.events = 150;
    const monkey::Report a = monkey::run(o);
    const monkey::Report b = monkey::run(o);
    EXPECT_EQ(a.digest, b.digest) << a.summary() << "\n" << b.summary();
    EXPECT_EQ(a.frames, b.frames);
    o.seed = 8;
    EXPECT_NE(monkey::run(o).digest, a.digest);
}

TEST(Monkey, ScriptedStretchReachesLevelOne) {
    monkey::Options o;
    o.seed = 3;
    // With no random events, the frames counted for Clinic_View below cannot come from random
    // input.
    o.events = 0;
    const monkey::Report r = monkey::run(o);
    EXPECT_TRUE(r.ok()) << r.summary();
    EXPECT_GT(r.framesPerScreen.count("Clinic_View"), 0u) << r.summary();
}

}  // namespace

#include "app/GameApp.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Exit_PopUp_Ad_View.h"

namespace {

// Looks for a substring, so a test can name just the part of a message it cares about.
bool mentions(const std::vector<std::string>& v, const std::string& needle) {
    for (const auto& s : v)
        if (s.find(needle) != std::string::npos) return true;
    return false;
}

// The checks themselves see what they are there to see.
TEST(MonkeyInvariants, SeeABadFlagAndASecondPopUp) {
    GameHarness h;
    eng::setLogQuiet(true);
    h.runScreen(&Leg_View::createScene);
    h.frames(1);
    EXPECT_TRUE(monkey::checkInvariants(h).empty());

    open_check = 2;
    EXPECT_TRUE(mentions(monkey::checkInvariants(h), "open_check is 2"));
    // Must be back at 0 before the pop-up part, which expects an empty list again with one pop-up
    // open.
    open_check = 0;

    auto* layer = h.layer<Leg_View>();
    ASSERT_TRUE(OpenExitPopUp(layer));
    h.frames(1);
    EXPECT_TRUE(monkey::checkInvariants(h).empty());
    // The second opening has to succeed as well, otherwise there would be no pair of pop-ups for
    // the check to count.
    ASSERT_TRUE(OpenExitPopUp(layer));
    h.frames(1);
    EXPECT_TRUE(mentions(monkey::checkInvariants(h), "2 exit pop-ups on screen"));
}

TEST(MonkeyInvariants, SeeAStrangerScreen) {
    GameHarness h;
    eng::setLogQuiet(true);
    auto* scene = eng::Scene::create();
    // A bare engine layer gives the scene a child to look at, but one that is no class of the
    // game.
    scene->addChild(eng::Layer::create());
    h.runScene(scene);
    EXPECT_TRUE(mentions(monkey::checkInvariants(h), "not a game screen"));
}

}  // namespace

#include "scenes/foot_clinic/Clinic_View.h"

namespace {

TEST(MonkeyInvariants, SeeAStepOutOfRange) {
    GameHarness h;
    eng::setLogQuiet(true);
    h.runScreen(&Clinic_View::createScene);
    auto* clinic = h.layer<Clinic_View>();
    ASSERT_NE(clinic, nullptr);
    EXPECT_TRUE(monkey::checkInvariants(h).empty());
    // 39 is the first value past the upper end of 1..38, so an off-by-one in the range check would
    // show here.
    clinic->stepNo = 39;
    EXPECT_TRUE(mentions(monkey::checkInvariants(h), "Clinic_View step 39 outside 1..38"));
    clinic->stepNo = 1;
}

}  // namespace

#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_fracture/leg_fracture.h"

namespace {

// Level 3's phase counters and level 4's step, drone phase and dot index are probed too.
TEST(MonkeyInvariants, SeeLevelThreeAndFourFieldsOutOfRange) {
    // One row: the factory builds the screen, spoil pushes a single field out of range, and
    // expected is the text the check must then give.
    struct Case {
        eng::Scene* (*factory)();
        std::function<void(eng::Layer*)> spoil;
        const char* expected;
    };
    // Each bad value lies one past an end of its range, such as 36 for 0..35 or -1 for 0..17. The
    // unchecked casts hold because each row's factory builds the very class its lambda casts to.
    const Case cases[] = {
        {&leg_fracture::createScene, [](eng::Layer* l) { static_cast<leg_fracture*>(l)->bone_counter = 36; },
         "leg_fracture bone counter 36 outside 0..35"},
        {&leg_fracture::createScene, [](eng::Layer* l) { static_cast<leg_fracture*>(l)->skin_counter = -1; },
         "leg_fracture skin counter -1 outside 0..17"},
        {&DadoDirOzizuva::createScene, [](eng::Layer* l) { static_cast<DadoDirOzizuva*>(l)->stepNo = 34; },
         "DadoDirOzizuva step 34 outside 0..33"},
        {&DadoDirOzizuva::createScene, [](eng::Layer* l) { static_cast<DadoDirOzizuva*>(l)->dronePhase = 3; },
         "DadoDirOzizuva drone phase 3 outside 0..2"},
    };
    for (const Case& c : cases) {
        // A new harness for each row, so that a spoiled screen is not carried into the next one.
        GameHarness h;
        eng::setLogQuiet(true);
        h.runScreen(c.factory);
        h.frames(1);
        // Fetched as a plain Layer, since the class differs from row to row and layer<T>() would
        // need it at compile time.
        eng::Layer* layer = eng::Stage::get().runningScene()->screenLayer();
        ASSERT_NE(layer, nullptr);
        EXPECT_TRUE(monkey::checkInvariants(h).empty()) << c.expected;
        c.spoil(layer);
        EXPECT_TRUE(mentions(monkey::checkInvariants(h), c.expected)) << c.expected;
    }
}

// Picks one script by name and plays it on a Driver directly instead of going through run, so the
// test can look at the live screen afterwards.
TEST(Monkey, ScriptedStretchPlaysIntoLevelFour) {
    monkey::Options o;
    o.seed = 5;
    o.events = 0;
    o.scripted = false;
    monkey::Driver d(o);
    const auto& all = monkey::scripts();
    const auto it = std::find_if(all.begin(), all.end(), [](const monkey::Script& s) {
        return std::string(s.name) == "play-level-4";
    });
    ASSERT_NE(it, all.end());
    EXPECT_TRUE(it->play(d));
    // The cast gives null when another screen is up, so the assertion below also proves that the
    // script ended in level 4.
    auto* girl = dynamic_cast<DadoDirOzizuva*>(d.screenLayer());
    ASSERT_NE(girl, nullptr);
    EXPECT_GT(girl->stepNo, 0);  // at least the injection was given
    EXPECT_TRUE(d.finish().ok());
}

// The soft-lock check: clumsy play, then the level's driver finishes the level. Bounded here;
// scripts/monkey runs more seeds.
struct FinishCase {
    int level;
    uint32_t seed;
};

class MonkeyFinish : public ::testing::TestWithParam<FinishCase> {};

TEST_P(MonkeyFinish, DriverFinishesTheLevelAfterClumsyPlay) {
    monkey::FinishOptions o;
    o.level = GetParam().level;
    o.seed = GetParam().seed;
    const monkey::FinishReport r = monkey::finishCheck(o);
    EXPECT_TRUE(r.ok()) << r.summary();
    // Guards against an ok report in which no player ran.
    EXPECT_GT(r.players, 0) << r.summary();
}

INSTANTIATE_TEST_SUITE_P(Levels, MonkeyFinish,
                         ::testing::Values(FinishCase{1, 1}, FinishCase{1, 2}, FinishCase{1, 3}, FinishCase{2, 1},
                                           FinishCase{2, 2}, FinishCase{2, 3}, FinishCase{3, 1}, FinishCase{3, 2},
                                           FinishCase{3, 3}, FinishCase{4, 1}, FinishCase{4, 2}, FinishCase{4, 3}),
                         [](const auto& info) {
                             // Gives names such as level2_seed3. GoogleTest needs them unique and
                             // made of letters, digits and underscores, so a repeated level and
                             // seed pair would clash.
                             return "level" + std::to_string(info.param.level) + "_seed" +
                                    std::to_string(info.param.seed);
                         });

TEST(MonkeyFinishCheck, SameSeedSameStretch) {
    monkey::FinishOptions o;
    o.level = 4;
    o.seed = 9;
    const monkey::FinishReport a = monkey::finishCheck(o);
    const monkey::FinishReport b = monkey::finishCheck(o);
    EXPECT_EQ(a.stretch, b.stretch);
    EXPECT_EQ(a.frames, b.frames);
    // Two empty stretches would also compare equal, so at least one plan must have been made.
    EXPECT_GT(a.plans, 0) << a.summary(true);
}

// The check sees what it is there to see: a tool left reading "held" with no finger on it, and
// a tool resting off screen, each planted after the stretch, fail the run with its seed, level
// and stretch.
TEST(MonkeyFinishCheck, ReportsALevelItCannotFinish) {
    // plant is handed to the check as its afterStretch hook, and stuck is the part of the failure
    // text that proves the planted fault was the one found.
    struct Case {
        int level;
        std::function<void(GameHarness&, eng::Layer*)> plant;
        const char* stuck;
    };
    const Case cases[] = {
        {4,
         [](GameHarness&, eng::Layer* l) {
             auto* v = static_cast<DadoDirOzizuva*>(l);
             // Stopped first, because an action still running could change the opacity again and
             // undo the mark set next.
             v->injectionThumb->stopAllActions();
             v->injectionThumb->setOpacity(DadoDirOzizuva::kHeld);
         },
         "injection to wait at its home"},
        {3,
         [](GameHarness& h, eng::Layer* l) {
             auto* v = static_cast<leg_fracture*>(l);
             // Waits until the shower stands still, as a running move would overwrite the position
             // set below. A failed assertion here leaves only the lambda, not the whole test.
             ASSERT_TRUE(h.runUntil([v] { return v->skin_counter == 0 && v->shower->getNumberOfRunningActions() == 0; }));
             v->shower->setPosition({5000, 300});
         },
         "off the"},
    };
    for (const Case& c : cases) {
        monkey::FinishOptions o;
        o.level = c.level;
        o.seed = 2;
        o.stretchPlayers = 0;
        o.afterStretch = c.plant;
        const monkey::FinishReport r = monkey::finishCheck(o);
        EXPECT_FALSE(r.ok()) << c.stuck;
        // Any failure would satisfy the check above; this one demands the planted cause.
        EXPECT_NE(r.failure.find(c.stuck), std::string::npos) << r.failure;
        const std::string s = r.summary();
        // For the first row this looks for "seed 2 level 4: NOT FINISHED", which is what someone
        // needs to repeat the run.
        EXPECT_NE(s.find("seed 2 level " + std::to_string(c.level) + ": NOT FINISHED"), std::string::npos) << s;
        EXPECT_NE(s.find("the stretch that led there"), std::string::npos) << s;
    }
}

}  // namespace
