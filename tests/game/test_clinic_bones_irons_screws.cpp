// Level 1, steps 26 to 31: x-ray view, the two drillings, the irons, the screws and the
// screwdriver.
#include "clinic_bone_repair_fixture.h"

namespace {

using eng::Vec2;

constexpr double kFrame = 1.0 / 60.0;

class ClinicBonesTest : public ClinicBoneRepairTest {
protected:
    void SetUp() override { openAtWoundTap(); }

    static int loopedPlays(const std::string& file) {
        int n = 0;
        for (const auto& c : eng::Audio::get().calls())
            n += c.op == "playEffect" && c.file == file && c.loop;
        return n;
    }
    int particlesNamed(const std::string& file) const {
        int n = 0;
        for (eng::Node* c : v->getChildren())
            if (auto* p = dynamic_cast<eng::Particles*>(c)) n += p->file() == file;
        return n;
    }
    // Touch down, then the success move, with the mark on the move.
    void succeedAt(Vec2 p) {
        mark();
        move(p);
    }
};

TEST_F(ClinicBonesTest, WoundTapBringsTheXrayViewAndTheDrill) {
    mark();
    ASSERT_TRUE(driver.tap(v->woundSprite, 27, "wound"));
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(played().front(), "button_touch.mp3");
    EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 1.7, kFrame);
    EXPECT_TRUE(samePoint(v->bigXray->getPosition(), design({268.8f, 486.76f})));
    EXPECT_TRUE(samePoint(v->bone->getPosition(), design({152.4f, 489.46f})));
    EXPECT_TRUE(samePoint(v->indexToeBone->getPosition(), design({188.4f, 626.48f})));
    EXPECT_TRUE(samePoint(v->bigToeBone->getPosition(), design({267.6f, 599.44f})));
    EXPECT_TRUE(samePoint(v->drill->getPosition(), design({590, 91})));
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
    EXPECT_EQ(v->patient->currentAnimation(0), "cry");
    EXPECT_TRUE(v->hintHand->isVisible());  // the drag hint began at 1.6 s
}

// Hole 1 is still scaled to nothing: its zero-size box lies inside the drill's.
TEST_F(ClinicBonesTest, FirstDrillingStartsOnHoleOneAtScaleZeroAndWorksThreeHoles) {
    playTo(27);
    ASSERT_TRUE(inputAt(27) && arrived(v->drill));
    ASSERT_EQ(v->holes[0]->getScaleX(), 0.f);
    ASSERT_TRUE(driver.pickUp(v->drill, "drill"));
    EXPECT_EQ(played().back(), "tools_picked.mp3");
    succeedAt(v->holes[0]->getPosition());
    ASSERT_EQ(v->stepNo, 28);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->touchLock, 1);
    up(v->holes[0]->getPosition());

    // Holes 1-3 grow one after the other while the drill stands over each.
    runTo(1.0);
    EXPECT_TRUE(samePoint(v->drill->getPosition(), design({454.8f, 827.49f})));
    EXPECT_TRUE(samePoint(v->drillHandle->getPosition(), v->at(454.8f, 827.49f, -9.2f, -9.87f)));
    EXPECT_GT(v->holes[0]->getScaleX(), 0.f);
    runTo(1.75);
    EXPECT_EQ(v->holes[0]->getScaleX(), v->su);
    EXPECT_EQ(v->holes[1]->getScaleX(), 0.f);
    runTo(5.35);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(v->holes[i]->getScaleX(), v->su) << i;
    for (int i = 3; i < 6; ++i) EXPECT_EQ(v->holes[i]->getScaleX(), 0.f) << i;
    EXPECT_TRUE(samePoint(v->drill->getPosition(), design({451.2f, 705.8f})));
    EXPECT_EQ(v->drill->getNumberOfRunningActions(), 0u);  // stopped after the third hole
    EXPECT_EQ(v->drillHandle->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(loopedPlays("drill.mp3"), 3);

    runTo(5.75);  // back home
    EXPECT_EQ(v->drill->pictureName(), "drill_thumb.png");
    EXPECT_TRUE(samePoint(v->drill->getPosition(), design({590, 91})));
    EXPECT_TRUE(samePoint(v->drillHandle->getPosition(), design({2000, 2000})));
    EXPECT_EQ(particlesNamed("successParticles.plist"), 1);
    EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 5.8, kFrame);
    EXPECT_FALSE(v->hintHand->isVisible());
    EXPECT_NEAR(whenSinceMark([&] { return v->hintHand->isVisible(); }), 6.0, kFrame);
}

TEST_F(ClinicBonesTest, SecondDrillingAlsoStartsOnlyOnHoleOne) {
    playTo(28);
    ASSERT_TRUE(inputAt(28) && arrived(v->drill));
    ASSERT_TRUE(driver.pickUp(v->drill, "drill"));
    move(v->holes[3]->getPosition());  // the index toe bone's own first hole: nothing
    EXPECT_EQ(v->stepNo, 28);
    succeedAt(v->holes[0]->getPosition());
    ASSERT_EQ(v->stepNo, 29);
    up(v->holes[0]->getPosition());
    runTo(5.35);
    for (int i = 3; i < 6; ++i) EXPECT_EQ(v->holes[i]->getScaleX(), v->su) << i;
    EXPECT_TRUE(samePoint(v->drill->getPosition(), design({362.4f, 694.08f})));
    runTo(5.95);  // the slower way home
    EXPECT_TRUE(samePoint(v->drill->getPosition(), design({590, 91})));
    EXPECT_EQ(particlesNamed("All_tool_final_pa.plist"), 1);
    // The presenter at 6.5 s sends the drill away and brings the irons; input at 7.8 s.
    EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 6.5 + 1.3, kFrame);
    ASSERT_TRUE(arrived(v->firstIron) && arrived(v->secondIron));
    EXPECT_TRUE(samePoint(v->firstIron->getPosition(), design({625, 70})));
    EXPECT_TRUE(samePoint(v->secondIron->getPosition(), design({625, 110})));
    EXPECT_TRUE(samePoint(v->drill->getPosition(), v->at(590, 91, 800)));
}

TEST_F(ClinicBonesTest, IronsLieOneOnEachBoneAndBringTheFirstScrew) {
    playTo(29);
    ASSERT_TRUE(inputAt(29) && arrived(v->firstIron) && arrived(v->secondIron));
    ASSERT_TRUE(driver.pickUp(v->secondIron, "second iron"));
    EXPECT_EQ(v->secondIron->getOpacity(), 254);
    EXPECT_EQ(v->firstIron->getOpacity(), 255);
    move(v->holes[0]->getPosition());
    up(v->holes[0]->getPosition());
    EXPECT_EQ(v->secondIron->getOpacity(), 253);
    EXPECT_EQ(v->secondIron->pictureName(), "iron_on_bone_index_finger.png");
    EXPECT_EQ(v->secondIron->getRotation(), 10.f);
    EXPECT_EQ(playedCount("button_touch_Wood.mp3"), 1);

    // The big toe bone is taken: the first iron does not lie there too.
    ASSERT_TRUE(inputAt(29) && arrived(v->secondIron));
    EXPECT_TRUE(samePoint(v->secondIron->getPosition(), design({277.2f, 686.87f})));
    ASSERT_TRUE(driver.pickUp(v->firstIron, "first iron"));
    move(v->holes[0]->getPosition());
    EXPECT_EQ(v->firstIron->getOpacity(), 254);
    EXPECT_EQ(v->firstIron->pictureName(), "iron_on_bone_big_finger.png");
    succeedAt(v->holes[3]->getPosition());
    ASSERT_EQ(v->stepNo, 30);
    EXPECT_EQ(v->firstIron->getOpacity(), 252);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(played().back(), "wolf_pain_1.mp3");
    for (const eng::Sprite* s : v->screws) {
        EXPECT_TRUE(samePoint(s->getPosition(), v->at(645, 135, 800)));
        EXPECT_EQ(s->getScaleX(), 1.5f * v->su);
    }
    up(v->holes[3]->getPosition());
    // The placement's own input at 0.3 s was cancelled: input opens at 1.6 s.
    EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 1.6, kFrame);
    ASSERT_TRUE(arrived(v->screws[0]));
    EXPECT_TRUE(samePoint(v->screws[0]->getPosition(), design({600, 120})));
    EXPECT_TRUE(samePoint(v->screws[1]->getPosition(), v->at(645, 135, 800)));
    EXPECT_TRUE(samePoint(v->firstIron->getPosition(), design({189.6f, 676.96f})));
    EXPECT_EQ(particlesNamed("successParticles.plist"), 2);  // the first drilling, the irons
}

// One iron meeting both holes in one move event is placed twice and ends marked on the
// index toe bone.
TEST_F(ClinicBonesTest, IronMeetingBothHolesEndsMarkedOnTheIndexToeBone) {
    eng::Assets::get().catalog().overridePicture("iron_on_bone_big_finger.png", {200, 150});
    playTo(29);
    ASSERT_TRUE(inputAt(29) && arrived(v->firstIron));
    ASSERT_TRUE(driver.pickUp(v->firstIron, "first iron"));
    move((v->holes[0]->getPosition() + v->holes[3]->getPosition()) * 0.5f);
    EXPECT_EQ(v->firstIron->getOpacity(), 252);
    EXPECT_EQ(playedCount("button_touch_Wood.mp3"), 2);
    EXPECT_EQ(v->stepNo, 29);
}

// The screws go where the player puts them; the ring of that hole keeps the mark, and once
// all six are in each stands at the hole of its own number.
TEST_F(ClinicBonesTest, ScrewsTakeTheRingOfTheirHoleAndTheSixthEndsTheStep) {
    playTo(30);
    const int holeFor[6] = {1, 0, 2, 3, 5, 4};
    for (int n = 0; n < 6; ++n) {
        ASSERT_TRUE(inputAt(30) && arrived(v->screws[n])) << n;
        ASSERT_TRUE(driver.pickUp(v->screws[n], "screw")) << n;
        EXPECT_EQ(v->heldScrew, n + 1);
        for (int r = 0; r < 6; ++r)  // the free holes' rings
            EXPECT_EQ(v->rings[r]->isVisible(), v->rings[r]->getOpacity() == 255) << n << r;
        const int hole = holeFor[n];
        mark();
        move(v->holes[hole]->getPosition());
        EXPECT_EQ(v->grabFlag, 0);
        if (n == 5) {
            // The sixth placement ends the step in its own move event.
            EXPECT_EQ(v->stepNo, 31);
            up(v->holes[hole]->getPosition());
            break;
        }
        EXPECT_EQ(v->stepNo, 30);
        EXPECT_EQ(v->screws[n]->getOpacity(), 253);
        EXPECT_EQ(v->screws[n]->pictureName(), "screw_use.png");
        EXPECT_EQ(v->screws[n]->getScaleX(), v->su);
        EXPECT_FALSE(v->holes[hole]->isVisible());
        EXPECT_EQ(v->rings[hole]->getOpacity(), 254);
        EXPECT_EQ(v->heldScrew, 0);
        for (const eng::Sprite* ring : v->rings) EXPECT_FALSE(ring->isVisible());
        up(v->holes[hole]->getPosition());
        EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 0.2, kFrame);
        EXPECT_TRUE(samePoint(v->screws[n]->getPosition(), design(Clinic_View::kScrewPoints[hole])));
    }
    for (int n = 0; n < 6; ++n) {
        EXPECT_TRUE(samePoint(v->screws[n]->getPosition(), design(Clinic_View::kScrewPoints[n]))) << n;
        EXPECT_EQ(v->screws[n]->getOpacity(), 255);
        EXPECT_EQ(v->rings[n]->getOpacity(), 254);
    }
    EXPECT_EQ(v->drill->pictureName(), "srew_driver_ani_1.png");
    EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 1.7, kFrame);
    EXPECT_TRUE(samePoint(v->drill->getPosition(), design({650, 100})));
    EXPECT_TRUE(samePoint(v->firstHitBox->getPosition(), v->at(650, 100, -80, 37)));
}

TEST_F(ClinicBonesTest, ScrewAwayFromTheHolesGoesBackOnALift) {
    playTo(30);
    ASSERT_TRUE(inputAt(30) && arrived(v->screws[0]));
    ASSERT_TRUE(driver.pickUp(v->screws[0], "screw"));
    move(design({450, 400}));
    EXPECT_EQ(v->screws[0]->getOpacity(), 254);
    up(design({450, 400}));
    EXPECT_EQ(v->screws[0]->getOpacity(), 255);
    EXPECT_EQ(v->heldScrew, 0);
    EXPECT_EQ(played().back(), "tool_back_to_place.mp3");
    h.seconds(0.2);
    EXPECT_TRUE(samePoint(v->screws[0]->getPosition(), design({600, 120})));
    for (const eng::Sprite* ring : v->rings) EXPECT_TRUE(ring->isVisible());  // stay shown
    ASSERT_TRUE(driver.pickUp(v->screws[0], "screw"));  // it can be taken again at once
}

TEST_F(ClinicBonesTest, ScrewdriverDrivesEachScrewAndTheSixthStraightensTheBones) {
    playTo(31);
    ASSERT_TRUE(inputAt(31) && arrived(v->drill));
    // At rest the tip box stands 80 left of and 37 above the screwdriver.
    EXPECT_TRUE(samePoint(v->firstHitBox->getPosition(), v->at(650, 100, -80, 37)));
    for (int n = 0; n < 6; ++n) {
        ASSERT_TRUE(inputAt(31) && arrived(v->drill) && arrived(v->firstHitBox)) << n;
        ASSERT_TRUE(driver.pickUp(v->drill, "screwdriver"));
        for (int r = 0; r < 6; ++r) EXPECT_EQ(v->rings[r]->isVisible(), r >= n) << n << r;
        const Vec2 finger = v->screws[n]->getPosition() + Vec2{80, -38};
        eng::Audio::get().clearCalls();
        succeedAt(finger);
        EXPECT_EQ(v->screws[n]->getOpacity(), 254) << n;
        EXPECT_EQ(v->grabFlag, 0);
        if (n == 5) {
            // The sixth drive ends the step in the same move event.
            EXPECT_EQ(v->stepNo, 32);
            up(finger);
            break;
        }
        // While held, the tip follows the finger 80 left of and 38 above it.
        EXPECT_TRUE(samePoint(v->firstHitBox->getPosition(), finger + Vec2{-80, 38}));
        EXPECT_EQ(v->rings[n]->getOpacity(), 253);
        for (const eng::Sprite* ring : v->rings) EXPECT_FALSE(ring->isVisible());
        up(finger);
        runTo(0.3);
        EXPECT_TRUE(samePoint(v->drill->getPosition(), design(Clinic_View::kScrewdriverPoints[n])));
        EXPECT_EQ(loopedPlays("Screw_driver.mp3"), 1);
        runTo(1.45);
        EXPECT_EQ(v->screws[n]->pictureName(), "screw_fit.png");
        EXPECT_EQ(v->touchLock, 1);
        EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 1.7, kFrame);
    }
    EXPECT_EQ(v->touchLock, 1);
    runTo(1.75);
    EXPECT_EQ(v->indexToeBone->pictureName(), "index_bone_done.png");
    EXPECT_EQ(v->bigToeBone->pictureName(), "big_bone_done.png");
    EXPECT_FALSE(v->firstIron->isVisible());
    EXPECT_FALSE(v->secondIron->isVisible());
    for (const eng::Sprite* s : v->screws) EXPECT_FALSE(s->isVisible());
    runTo(2.75);  // straight; the screwdriver gone off to the right
    EXPECT_EQ(v->indexToeBone->getRotation(), 0.f);
    EXPECT_EQ(v->bigToeBone->getRotation(), 0.f);
    EXPECT_TRUE(samePoint(v->bigToeBone->getPosition(), v->at(267.6f, 599.44f, -35, 0)));
    EXPECT_TRUE(samePoint(v->indexToeBone->getPosition(), v->at(188.4f, 626.48f, -20, 10)));
    EXPECT_GT(v->drill->getBoundingBox().minX(), 768.f);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    EXPECT_EQ(particlesNamed("successParticles.plist"), 3);  // first drilling, irons, bones
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 5.6, kFrame);
    EXPECT_TRUE(samePoint(v->bigXray->getPosition(), v->at(268.8f, 486.76f, -800)));
    EXPECT_TRUE(samePoint(v->indexToeBone->getPosition(), v->at(188.4f, 626.48f, -820, 10)));
    EXPECT_TRUE(v->hintHand->isVisible());  // tapping the clamp since 5.5 s
}

// Step 29's lock: one touch in both irons picks up both; placing one must not leave the
// other marked held where no touch can reach it.
class ClinicOverlappingIronsTest : public ClinicBonesTest {
protected:
    void SetUp() override {
        eng::Assets::get().catalog().overridePicture("iron_thumb.png", {80, 60});
        openAtWoundTap();
    }
};

TEST_F(ClinicOverlappingIronsTest, PlacingOneOfTwoHeldIronsSendsTheOtherHome) {
    playTo(29);
    ASSERT_TRUE(inputAt(29) && arrived(v->firstIron) && arrived(v->secondIron));
    ASSERT_TRUE(h.runUntil([&] { return v->hintHand->isVisible(); }));  // the hint has begun
    const Vec2 overlap = design({625, 90});
    ASSERT_TRUE(v->firstIron->getBoundingBox().containsPoint(overlap));
    ASSERT_TRUE(v->secondIron->getBoundingBox().containsPoint(overlap));
    down(overlap);
    ASSERT_EQ(v->firstIron->getOpacity(), 254);
    ASSERT_EQ(v->secondIron->getOpacity(), 254);

    eng::Audio::get().clearCalls();
    move(v->holes[0]->getPosition());
    EXPECT_EQ(v->firstIron->getOpacity(), 253);
    EXPECT_EQ(v->secondIron->getOpacity(), 255);
    EXPECT_EQ(v->secondIron->getRotation(), 0.f);
    EXPECT_EQ(v->secondIron->pictureName(), "iron_thumb.png");
    EXPECT_EQ(played(), (std::vector<std::string>{"button_touch_Wood.mp3"}));  // no lift sound
    up(v->holes[0]->getPosition());
    h.seconds(0.2);
    EXPECT_TRUE(samePoint(v->secondIron->getPosition(), design({625, 110})));
    EXPECT_FALSE(v->hintHand->isVisible());  // and no demonstration
    EXPECT_EQ(v->hintHand->getNumberOfRunningActions(), 0u);

    ASSERT_TRUE(inputAt(29));
    ASSERT_TRUE(driver.pickUp(v->secondIron, "second iron"));
    ASSERT_TRUE(driver.dropAt(v->holes[3]->getPosition(), 30, "second iron"));
    EXPECT_EQ(v->secondIron->getOpacity(), 252);
}

}  // namespace
