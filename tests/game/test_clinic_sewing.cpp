// Level 1, sewing (steps 7-9, and the same code for 33-35): the tap, the threading, the needle
// and its stitching sequence.
#include "clinic_steps_fixture.h"

namespace {

using eng::Vec2;

class ClinicSewing : public ClinicSteps {
protected:
    void SetUp() override { start(); }
    // Presents the tap step of the pass as the step before it would.
    void presentPass(int tapStep) { present(tapStep); }
};

const Vec2 kFirstPath[15] = {{270, 573}, {281, 593}, {263, 586}, {269, 607}, {253, 601},
                             {264, 620}, {247, 613}, {255, 636}, {238, 631}, {245, 649},
                             {227, 644}, {240, 665}, {223, 661}, {229, 686}, {209, 677}};

TEST_F(ClinicSewing, TapShowsTheNeedleAndRopeThenThreadingLeadsToTheNeedle) {
    presentPass(7);
    v->grabFlag = 1;  // as the bacteria game leaves it
    ASSERT_TRUE(d.tap(v->toolSlot, 8, "sewing thumbnail")) << d.failure();
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_FALSE(v->toolSlot->isVisible());
    EXPECT_TRUE(v->needle->isVisible());
    EXPECT_TRUE(v->needleTop->isVisible());
    EXPECT_TRUE(v->rope->isVisible());
    EXPECT_AT(v->firstHitBox, 615 - 30, 155 + 85);
    EXPECT_AT(v->hintHand, 720, 315);
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);

    // The needle cannot be taken before the rope is threaded; input opens after 0.4 s.
    ASSERT_TRUE(d.waitForInput(8)) << d.failure();
    d.down(ClinicDriver::centre(v->needle));
    EXPECT_EQ(v->grabFlag, 0);
    d.up(ClinicDriver::centre(v->needle));

    ASSERT_TRUE(d.pickUp(v->rope, "rope")) << d.failure();
    d.move({500, 150});
    EXPECT_AT(v->rope, 500, 150);
    EXPECT_AT(v->firstHitBox, 470, 235);
    EXPECT_EQ(v->stepNo, 8);
    const Vec2 eye = ClinicDriver::centre(v->needleTop);
    d.move({eye.x + 30, eye.y - 85});
    EXPECT_EQ(v->stepNo, 9);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(playedCount("button_touch_Wood.mp3"), 1);
    EXPECT_AT(v->rope, 449, 211);
    EXPECT_AT(v->hintHand, 577, 358);
    d.up(d.lastPoint());
    ASSERT_TRUE(d.waitForInput(9)) << d.failure();

    // A second touch on the rope now does nothing; the needle is taken.
    d.down(ClinicDriver::centre(v->rope));
    d.up(ClinicDriver::centre(v->rope));
    ASSERT_TRUE(d.pickUp(v->needle, "needle")) << d.failure();
    EXPECT_EQ(v->needle->pictureName(), "use_sew.png");
    EXPECT_FALSE(v->needleTop->isVisible());
    EXPECT_FALSE(v->rope->isVisible());
}

TEST_F(ClinicSewing, EarlyLiftsReturnTheRopeAndTheNeedle) {
    presentPass(7);
    play(7);
    ASSERT_TRUE(d.waitForInput(8)) << d.failure();
    ASSERT_TRUE(d.pickUp(v->rope, "rope")) << d.failure();
    d.move({500, 150});
    d.up({500, 150});
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(playedCount("tool_back_to_place.mp3"), 1);
    EXPECT_AT(v->hintHand, 720, 315);
    seconds(0.12);
    EXPECT_AT(v->rope, 615, 155);
    EXPECT_AT(v->firstHitBox, 585, 240);
    EXPECT_TRUE(v->hintHand->isVisible());
    EXPECT_AT(v->toolSlot, 630, 145);  // the slot does not move

    play(8);
    ASSERT_TRUE(d.waitForInput(9)) << d.failure();
    ASSERT_TRUE(d.pickUp(v->needle, "needle")) << d.failure();
    d.move({600, 400});
    d.up({600, 400});
    EXPECT_AT(v->hintHand, 705, 180);
    seconds(0.12);
    EXPECT_AT(v->needle, 630, 145);
    EXPECT_EQ(v->needle->pictureName(), "use_sew.png");
    EXPECT_FALSE(v->needleTop->isVisible());
    EXPECT_FALSE(v->rope->isVisible());
    EXPECT_TRUE(v->hintHand->isVisible());
    ASSERT_TRUE(d.pickUp(v->needle, "needle")) << d.failure();
}

// The needle turns about its point while it walks the zigzag: fifteen turns, eight stitches,
// eight clicks, then home and away; the spray follows.
TEST_F(ClinicSewing, TheNeedleStitchesAlongItsPathAndTheSprayFollows) {
    presentPass(7);
    play(7);
    play(8);
    ASSERT_TRUE(d.waitForInput(9)) << d.failure();
    ASSERT_TRUE(d.pickUp(v->needle, "needle")) << d.failure();
    eng::Audio::get().clearCalls();
    d.move(ClinicDriver::centre(v->stitchSprite));
    ASSERT_EQ(v->stepNo, 10);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_TRUE(near(v->needle->getAnchorPoint(), {0.01f, 0.01f}));
    EXPECT_AT(v->needle, 287, 578);
    EXPECT_FALSE(v->toolSlot->isVisible());

    // Frame by frame through the sewing: the stitch pictures in order, the closest approach to
    // each path point in order, the anchor near the point all along.
    std::vector<std::string> pictures;
    float closest[15];
    int when[15];
    for (int i = 0; i < 15; ++i) closest[i] = 1e9f, when[i] = -1;
    bool anchorHeld = true;
    for (int f = 0; f < 6.2 * 60; ++f) {
        h.frames(1);
        const std::string& pic = v->stitchSprite->pictureName();
        if (pictures.empty() || pictures.back() != pic) pictures.push_back(pic);
        const Vec2 p = v->needle->getPosition();
        for (int i = 0; i < 15; ++i) {
            const float dist = std::hypot(p.x - kFirstPath[i].x, p.y - kFirstPath[i].y);
            if (dist < closest[i]) closest[i] = dist, when[i] = f;
        }
        if (f < 6.1 * 60) anchorHeld = anchorHeld && near(v->needle->getAnchorPoint(), {0.01f, 0.01f});
    }
    const std::vector<std::string> stitches{"steachies_ani_1.png", "steachies_ani_2.png",
                                            "steachies_ani_3.png", "steachies_ani_4.png",
                                            "steachies_ani_5.png", "steachies_ani_6.png",
                                            "steachies_ani_7.png", "steachies_ani_8.png",
                                            "steachies_ani_9.png"};
    EXPECT_EQ(pictures, stitches);
    for (int i = 0; i < 15; ++i) {
        EXPECT_LT(closest[i], 0.5f) << "path point " << i;
        if (i > 0) {
            EXPECT_GT(when[i], when[i - 1]) << "path point " << i;
        }
    }
    EXPECT_TRUE(anchorHeld);
    EXPECT_EQ(playedCount("taka_levena.mp3"), 8);
    EXPECT_FLOAT_EQ(v->needle->getRotation(), -170.f);
    EXPECT_EQ(v->patient->currentAnimation(), "scalpal");

    seconds(0.1);  // 6.3 s: the path is walked, the anchor is back in the middle
    EXPECT_TRUE(near(v->needle->getAnchorPoint(), {0.5f, 0.5f}));
    EXPECT_TRUE(particles("color_star_particle_Quellaborn.plist").empty());
    seconds(0.35);  // 6.65 s
    ASSERT_EQ(particles("color_star_particle_Quellaborn.plist").size(), 1u);
    EXPECT_AT(particles("color_star_particle_Quellaborn.plist")[0], 287, 578);
    EXPECT_EQ(v->patient->currentAnimation(), "normal");
    seconds(0.3);  // 6.95 s
    EXPECT_AT(v->needle, 630, 145);
    ASSERT_TRUE(d.waitForInput(10)) << d.failure();
    EXPECT_AT(v->needle, 1130, 145);  // gone to the right at 8.9 s
    EXPECT_TRUE(v->toolSlot->isVisible());
    EXPECT_EQ(v->toolSlot->pictureName(), "spray_thumb.png");
    EXPECT_TRUE(near(v->toolSlot->getAnchorPoint(), {0.5f, 0.5f}));
}

// The second pass runs on the same code with the wound as its target and pictures.
TEST_F(ClinicSewing, TheSecondPassSewsTheWound) {
    presentPass(33);
    EXPECT_EQ(v->woundSprite->getOpacity(), 255);
    play(33);
    EXPECT_EQ(v->stepNo, 34);
    play(34);
    EXPECT_EQ(v->stepNo, 35);
    ASSERT_TRUE(d.waitForInput(35)) << d.failure();
    ASSERT_TRUE(d.pickUp(v->needle, "needle")) << d.failure();
    d.up(d.lastPoint());
    // The second pass's demonstration ends on the wound.
    EXPECT_LT(closestApproach(v->hintHand, {238, 495}, 1.3), 0.5f);
    play(35);
    ASSERT_EQ(v->stepNo, 36);
    EXPECT_AT(v->needle, 190.8f, 489.46f);
    seconds(0.65);
    EXPECT_EQ(v->woundSprite->pictureName(), "inj_steachies_ani_1.png");
    EXPECT_FLOAT_EQ(v->woundSprite->getRotation(), -6.f);
    seconds(5.8);  // 6.45 s
    EXPECT_EQ(v->woundSprite->pictureName(), "inj_steachies_ani_8.png");
    EXPECT_TRUE(particles("color_star_particle_Quellaborn.plist").empty());
    seconds(0.1);
    ASSERT_EQ(particles("color_star_particle_Quellaborn.plist").size(), 1u);
    EXPECT_AT(particles("color_star_particle_Quellaborn.plist")[0], v->woundSprite->getPositionX(),
              v->woundSprite->getPositionY());
}

}  // namespace
