#include <gtest/gtest.h>

#include "monkey/monkey.h"

namespace {

// Bounded so that the whole suite stays quick, also under the sanitizers; scripts/monkey runs
// the long form.
constexpr int kEvents = 300;

class MonkeySeed : public ::testing::TestWithParam<uint32_t> {};

TEST_P(MonkeySeed, KeepsEveryInvariant) {
    monkey::Options o;
    o.seed = GetParam();
    o.events = kEvents;
    const monkey::Report r = monkey::run(o);
    EXPECT_TRUE(r.ok()) << r.summary();
    EXPECT_GT(r.frames, 0u);
}

INSTANTIATE_TEST_SUITE_P(Seeds, MonkeySeed, ::testing::Values(1u, 2u, 3u, 4u));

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
    open_check = 0;

    auto* layer = h.layer<Leg_View>();
    ASSERT_TRUE(OpenExitPopUp(layer));
    h.frames(1);
    EXPECT_TRUE(monkey::checkInvariants(h).empty());
    ASSERT_TRUE(OpenExitPopUp(layer));
    h.frames(1);
    EXPECT_TRUE(mentions(monkey::checkInvariants(h), "2 exit pop-ups on screen"));
}

TEST(MonkeyInvariants, SeeAStrangerScreen) {
    GameHarness h;
    eng::setLogQuiet(true);
    auto* scene = eng::Scene::create();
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
    clinic->stepNo = 39;
    EXPECT_TRUE(mentions(monkey::checkInvariants(h), "Clinic_View step 39 outside 1..38"));
    clinic->stepNo = 1;
}

}  // namespace
