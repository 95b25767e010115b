// Level 1, step 6: the bacteria game (wandering, firing, hits, deaths, the bullets' bookkeeping
// and the end of the game).
#include "clinic_steps_fixture.h"

namespace {

using eng::Vec2;

constexpr float kStack = ClinicDriver::kStackedValue;  // where the scripted bacteria stay
constexpr float kClear = 100;                          // a gun x that hits nothing

// Every bacterium kept at (400, 400) by the scripted generator; the game has just begun.
class ClinicBacteria : public ClinicSteps {
protected:
    void SetUp() override {
        start();
        present(5);
        play(5);
        ASSERT_TRUE(d.waitForInput(6)) << d.failure();
        seconds(1.0);  // the first wander has put them on the stack
    }

    // Leaves only bacterium k alive; the others count as long dead.
    void onlyAlive(int k, float bar) {
        for (int i = 0; i < Clinic_View::kBacteria; ++i) {
            if (i == k) {
                v->bacteriaBar[i]->setPercentage(bar);
                continue;
            }
            v->bacteriaBar[i]->setPercentage(0.f);
            v->bacteriaBar[i]->setScale(0.f);
            v->bacteria[i]->setScale(0.f);
        }
    }
    void holdGunAt(float x) {
        ASSERT_TRUE(d.pickUp(v->laserGun, "laser gun")) << d.failure();
        d.move({x, 70});
    }
    int bulletsOnLayer() const {
        int n = 0;
        for (eng::Node* c : v->getChildren()) {
            auto* s = dynamic_cast<eng::Sprite*>(c);
            n += s && s->pictureName() == "laser.png";
        }
        return n;
    }
    // Runs frames while the bar changes, recording each value it takes, until `until` holds.
    std::vector<float> recordBar(int k, const std::function<bool()>& until, double maxSeconds) {
        std::vector<float> values;
        h.runUntil(
            [&] {
                const float now = v->bacteriaBar[k]->getPercentage();
                if (values.empty() || values.back() != now) values.push_back(now);
                return until();
            },
            maxSeconds);
        return values;
    }
};

TEST_F(ClinicBacteria, TheGunFollowsTheFingerAlongTheBottomAndFiresWhileHeld) {
    onlyAlive(0, 100.f);
    eng::Audio::get().clearCalls();
    holdGunAt(kClear);
    d.move({250, 600});
    EXPECT_AT(v->laserGun, 250, 70);
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_EQ(playedCount("tools_picked.mp3"), 1);
    seconds(0.1);
    EXPECT_EQ(v->newestBulletTag, 1);
    eng::Node* first = v->getChildByTag(1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getLocalZOrder(), 2);
    EXPECT_NEAR(first->getPositionX(), 250, 1e-3);
    seconds(0.25);
    EXPECT_EQ(v->newestBulletTag, 2);
    seconds(0.5);
    EXPECT_EQ(v->newestBulletTag, 4);
    // A flight takes 2 s and ends by removing the oldest bullet.
    EXPECT_EQ(v->oldestBulletTag, 1);
    seconds(1.3);
    EXPECT_EQ(v->oldestBulletTag, 2);
    EXPECT_EQ(v->getChildByTag(1), nullptr);
}

TEST_F(ClinicBacteria, ALiftStopsTheFiringWithoutHintOrReturn) {
    holdGunAt(kClear);
    seconds(0.4);
    const int fired = v->newestBulletTag;
    ASSERT_GT(fired, 0);
    eng::Audio::get().clearCalls();
    d.up({kClear, 70});
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_FALSE(v->isScheduled(&Clinic_View::gun_bullet));
    seconds(1.0);
    EXPECT_EQ(v->newestBulletTag, fired);
    EXPECT_TRUE(played().empty());
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_AT(v->laserGun, kClear, 70);
    EXPECT_EQ(v->stepNo, 6);
}

// The hit tests go on after a lift: a bullet already in flight can still kill, but the game
// waits for the gun.
TEST_F(ClinicBacteria, ABulletInFlightStillKillsAfterTheLift) {
    onlyAlive(6, 50.f);
    holdGunAt(kStack);
    ASSERT_TRUE(h.runUntil([&] { return v->newestBulletTag == 1; }, 1));
    d.up({kStack, 70});
    ASSERT_TRUE(h.runUntil([&] { return v->bacteriaBar[6]->getPercentage() == 0.f; }, 1.5));
    EXPECT_EQ(v->newestBulletTag, 1);
    seconds(1.0);
    EXPECT_EQ(v->stepNo, 6);
}

struct PairCase {
    int bacterium;          // index, 0-based
    double damage;
    int hitsToDie;
};

class ClinicBacteriaPair : public ClinicBacteria, public ::testing::WithParamInterface<PairCase> {};

// Each pair's timer takes its own share off a hit bar; the yellow share leaves 0.01 after
// three hits, which counts as dead.
TEST_P(ClinicBacteriaPair, HitsTakeTheSharesUntilDeath) {
    const PairCase c = GetParam();
    onlyAlive(c.bacterium, 100.f);
    eng::Audio::get().clearCalls();
    holdGunAt(kStack);
    const std::vector<float> seen =
        recordBar(c.bacterium, [&] { return v->bacteriaBar[c.bacterium]->getScaleX() == 0.f; }, 20);

    std::vector<float> expected{100.f};
    for (int i = 0; i < c.hitsToDie; ++i)
        expected.push_back(static_cast<float>(static_cast<double>(expected.back()) - c.damage));
    if (c.damage == 33.33) {
        EXPECT_NEAR(expected[1], 66.67f, 1e-4);
        EXPECT_NEAR(expected[2], 33.34f, 1e-4);
        EXPECT_NEAR(expected[3], 0.01f, 1e-4);
        expected.back() = 0.f;  // the death empties the bar
    }
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(playedCount("germs_out_4.mp3"), 1);
    EXPECT_EQ(v->bacteriaFrame[c.bacterium]->getNumberOfRunningActions(), 1u);
    seconds(0.45);
    EXPECT_EQ(v->bacteria[c.bacterium]->getScaleX(), 0.f);
    EXPECT_EQ(v->bacteriaFrame[c.bacterium]->getScaleX(), 0.f);
}

INSTANTIATE_TEST_SUITE_P(Pairs, ClinicBacteriaPair,
                         ::testing::Values(PairCase{0, 20.0, 5}, PairCase{3, 25.0, 4},
                                           PairCase{4, 33.33, 3}, PairCase{7, 50.0, 2}));

TEST_F(ClinicBacteria, AYellowBarAtOneTakesNoHitAndBelowOneDies) {
    onlyAlive(5, 1.f);
    holdGunAt(kStack);
    seconds(1.5);
    EXPECT_EQ(v->bacteriaBar[5]->getPercentage(), 1.f);
    EXPECT_EQ(v->bacteriaBar[5]->getScaleX(), 1.f);
    for (int tag = v->oldestBulletTag; tag <= v->newestBulletTag; ++tag)
        if (eng::Node* b = v->getChildByTag(tag)) {
            EXPECT_TRUE(b->isVisible()) << tag;
        }
    v->bacteriaBar[5]->setPercentage(0.5f);
    seconds(0.12);
    EXPECT_EQ(v->bacteriaBar[5]->getPercentage(), 0.f);
    EXPECT_EQ(v->bacteriaBar[5]->getScaleX(), 0.f);
}

// A death removes the oldest bullet with clean-up: its flight never ends, so its call-back
// never takes a second bullet with it, and every tag is accounted for once.
TEST_F(ClinicBacteria, ADeathRemovesTheOldestBulletWhoseCallBackNeverRuns) {
    onlyAlive(6, 50.f);
    holdGunAt(kClear);
    seconds(0.8);  // three bullets that hit nothing
    ASSERT_EQ(v->newestBulletTag, 3);
    d.move({kStack, 70});
    ASSERT_TRUE(h.runUntil([&] { return v->bacteriaBar[6]->getPercentage() == 0.f; }, 3));
    EXPECT_EQ(v->oldestBulletTag, 2);
    EXPECT_EQ(v->getChildByTag(1), nullptr);  // removed before its flight ended
    EXPECT_NE(v->getChildByTag(2), nullptr);

    // The game ends at the next shot, which still leaves the gun.
    ASSERT_TRUE(h.runUntil([&] { return v->stepNo == 7; }, 1));
    eng::Node* last = v->getChildByTag(v->newestBulletTag);
    ASSERT_NE(last, nullptr);
    EXPECT_NEAR(last->getPositionY(), 70 + 60, 1e-3);  // just fired, after the death

    seconds(2.5);  // every flight over
    EXPECT_EQ(v->oldestBulletTag, v->newestBulletTag + 1);
    EXPECT_EQ(bulletsOnLayer(), 0);
}

// Tags without a bullet on the layer are skipped by the hit scan; the next bullet still hits.
TEST_F(ClinicBacteria, TheHitScanSkipsTagsThatFindNoBullet) {
    onlyAlive(6, 50.f);
    v->newestBulletTag = 5;  // tags 1..5 name nothing on the layer
    v->oldestBulletTag = 1;
    holdGunAt(kStack);
    ASSERT_TRUE(h.runUntil([&] { return v->bacteriaBar[6]->getPercentage() == 0.f; }, 3));
    EXPECT_GE(v->newestBulletTag, 6);
    EXPECT_TRUE(h.runUntil([&] { return v->stepNo == 7; }, 1));
}

// The game ends only inside the gun's timer: with the last death after a lift, it waits for
// the gun to be picked up again, whose first bullet ends it.
TEST_F(ClinicBacteria, TheGameEndsOnlyWhileTheGunIsHeld) {
    for (eng::ProgressBar* bar : v->bacteriaBar) bar->setPercentage(0.f);
    seconds(0.2);
    EXPECT_EQ(playedCount("germs_out_4.mp3"), Clinic_View::kBacteria);
    for (int i = 0; i < Clinic_View::kBacteria; ++i) EXPECT_EQ(v->bacteriaBar[i]->getScaleX(), 0.f);
    seconds(2.0);
    EXPECT_EQ(v->stepNo, 6);

    holdGunAt(kClear);
    const int before = v->newestBulletTag;
    seconds(0.12);
    EXPECT_EQ(v->newestBulletTag, before + 1);
    EXPECT_EQ(v->stepNo, 7);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 1);
    EXPECT_FALSE(v->isScheduled(&Clinic_View::bactaria_position));
    EXPECT_FALSE(v->isScheduled(&Clinic_View::gun_bullet));
    d.up({kClear, 70});  // nothing happens: the flag stays for the sewing tap
    EXPECT_EQ(v->grabFlag, 1);

    seconds(2.0);  // the darkening is gone; the laser heads home and turns into its thumbnail
    EXPECT_EQ(v->blackBackdrop->getOpacity(), 0);
    EXPECT_EQ(v->laserGun->getOpacity(), 0);
    EXPECT_EQ(v->toolSlot->pictureName(), "laser_thumb.png");
    EXPECT_EQ(particles("Dressup_Back_5.plist").size(), 1u);
    EXPECT_TRUE(near(v->toolSlot->getAnchorPoint(), {0.5f, 0.8f}));
    ASSERT_TRUE(d.waitForInput(7)) << d.failure();
    EXPECT_EQ(v->toolSlot->pictureName(), "sew_thumb.png");
    EXPECT_TRUE(near(v->toolSlot->getAnchorPoint(), {0.5f, 0.8f}));
}

// The wander draws x then y for each bacterium every second, from wider ranges than the
// build's: scripted values outside both show which range clamps them.
class ClinicBacteriaWander : public ClinicSteps {
protected:
    ClinicBacteriaWander() : ClinicSteps(ClinicDriver::Bacteria::Chase) {}
};

TEST_F(ClinicBacteriaWander, DrawsSixteenNumbersASecondFromItsOwnRanges) {
    auto& rnd = eng::SharedRandom::get();
    for (int i = 0; i < Clinic_View::kBacteria; ++i) rnd.script({-1000, 10000});
    start();
    EXPECT_AT(v->bacteria[0], 20, 880);
    EXPECT_AT(v->bacteriaFrame[0], 20 + 45, 880 + 18);
    EXPECT_AT(v->bacteriaBar[0], 20 + 17.2f, 880 + 18.31f);

    present(5);
    ASSERT_TRUE(d.pickUp(v->toolSlot, "laser")) << d.failure();
    // Three wanders' worth, so the moves all end on the same spot.
    for (int i = 0; i < 3 * Clinic_View::kBacteria; ++i) rnd.script({10000, -1000});
    const uint64_t drawsBefore = rnd.draws();
    d.move({255, 497});
    ASSERT_EQ(v->stepNo, 6);
    seconds(0.35);
    EXPECT_EQ(rnd.draws() - drawsBefore, 0u);
    seconds(0.1);  // 0.45 s: the first wander
    EXPECT_EQ(rnd.draws() - drawsBefore, 16u);
    seconds(1.55);  // 2.0 s: two wanders, the first one's moves over
    EXPECT_EQ(rnd.draws() - drawsBefore, 32u);
    for (int i = 0; i < Clinic_View::kBacteria; ++i) {
        EXPECT_AT(v->bacteria[i], 690, 250);
        EXPECT_AT(v->bacteriaFrame[i], 690 + 45, 250 + 18);
        EXPECT_AT(v->bacteriaBar[i], float(690 + 17.2), float(250 + 18.31));
    }
    seconds(0.5);
    EXPECT_EQ(rnd.draws() - drawsBefore, 48u);
}

}  // namespace
