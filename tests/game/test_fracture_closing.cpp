// Level 3, closing phase first half: the ring taps, the stitcher and the pad.
#include "fracture_late_fixture.h"

using eng::Vec2;

namespace {

// The phase runs on closing_counter: 0 and 2 wait for the ring taps, 4 for the stitcher, 5 is the
// stitcher held, 6 stitching, 7 waits for the pad, 8 is the pad held, 9 the pad laid and 10 the
// bowl in place.
class ClosingTest : public FractureLateTest {
protected:
    // Worked out anew on each call, because the first tap moves the ring from (129, 33) to (139,
    // 34) inside the retractor.
    Vec2 ring() const { return d.layerCentre(v->retractor_ring); }
    // Both taps made, the stitcher waiting.
    void reachStitcher() {
        // The second tap has to wait for counter 2, since a tap while the first closing move runs
        // is ignored. The asserts leave only this helper, not the test that called it.
        openAtRing();
        ASSERT_TRUE(d.tapAt(ring(), &leg_fracture::closing_counter, 1, "ring"));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 2, "ring"));
        ASSERT_TRUE(d.tapAt(ring(), &leg_fracture::closing_counter, 3, "ring"));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 4, "stitcher"));
        ASSERT_TRUE(d.waitArrived(v->stitcher, "stitcher"));
    }
    void reachPad() {
        reachStitcher();
        ASSERT_TRUE(d.pickUp(v->stitcher, &leg_fracture::closing_counter, 5, "stitcher"));
        ASSERT_TRUE(d.dropAt(centreOf(v->stitches[1]), &leg_fracture::closing_counter, 6, "stitcher"));
        ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 7, "pad"));
        ASSERT_TRUE(d.waitArrived(v->pad_thumb, "pad"));
    }
};

TEST_F(ClosingTest, RingTapsCloseTheWoundAndBringTheStitcher) {
    openAtRing();
    clearSounds();
    const Vec2 p = ring();
    down(p);
    EXPECT_EQ(v->closing_counter, 1);
    EXPECT_EQ(playedCount("Screw_Fitting.mp3"), 1);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_EQ(v->hand->getPosition(), at({217, 188}));
    // The converted point stays in touch_point.
    EXPECT_EQ(v->touch_point, v->retractor->convertToNodeSpace(v->convertToWorldSpace(p)));
    up(p);
    tap(p);  // within 0.7 s of the first: ignored
    EXPECT_EQ(v->closing_counter, 1);
    EXPECT_EQ(playedCount("Screw_Fitting.mp3"), 1);
    wait(0.5);
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_GT(v->hand->getNumberOfRunningActions(), 0u);  // still pulsing
    // Arm and ring positions are compared without at() because they are in the retractor's own
    // space.
    EXPECT_EQ(v->retractor_arm1->getPosition(), (Vec2{57, 98}));
    EXPECT_EQ(v->retractor_arm2->getPosition(), (Vec2{123, 105}));
    EXPECT_EQ(v->retractor_ring->getPosition(), (Vec2{139, 34}));
    // The wound closes in two halves: the first tap brings it to half width, the second hides it
    // and parks it away.
    EXPECT_EQ(v->wound->getScaleX(), 0.5f * v->sx);
    ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 2, "second tap"));

    down(ring());
    EXPECT_EQ(v->closing_counter, 3);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_EQ(v->hand_start, at({530, 185}));
    up(lastPoint());
    wait(0.6);
    EXPECT_FALSE(v->wound->isVisible());
    EXPECT_EQ(v->wound->getPosition(), at({2000, 2000}));
    EXPECT_EQ(v->retractor_arm1->getPosition(), (Vec2{83, 76}));
    EXPECT_EQ(v->retractor_arm2->getPosition(), (Vec2{115, 95}));
    // The ring ends where the scene build placed it, so only the arms keep a new position after
    // both taps.
    EXPECT_EQ(v->retractor_ring->getPosition(), (Vec2{129, 33}));
    wait(2.0);
    EXPECT_EQ(v->closing_counter, 4);
    EXPECT_EQ(v->retractor->getPosition(), at({1500, 167}));
    EXPECT_EQ(v->stitcher->getPosition(), at({641, 167}));
    EXPECT_TRUE(v->hand->isVisible());  // the stitcher's demonstration
}

TEST_F(ClosingTest, AMissedRingTapStillConvertsTheTouchPoint) {
    openAtRing();
    const Vec2 miss = at({600, 700});
    // touch_point is overwritten before the hit test, so even after a miss it holds a point in the
    // retractor's space and not in the layer's.
    down(miss);
    EXPECT_EQ(v->closing_counter, 0);
    EXPECT_EQ(v->touch_point, v->retractor->convertToNodeSpace(v->convertToWorldSpace(miss)));
}

TEST_F(ClosingTest, StitchingShowsThirteenStitchesOnTimeWhileTheStitcherZigzags) {
    reachStitcher();
    ASSERT_TRUE(d.pickUp(v->stitcher, &leg_fracture::closing_counter, 5, "stitcher"));
    move(at({450, 650}));  // nowhere near the wound
    EXPECT_EQ(v->closing_counter, 5);
    move(centreOf(v->stitches[1]));
    // Contact is tested on the move, so stitching starts with the finger still down; the lift that
    // follows must not send the stitcher home.
    EXPECT_EQ(v->closing_counter, 6);
    up(lastPoint());  // a lift while stitching does nothing
    EXPECT_EQ(v->closing_counter, 6);
    for (int k = 1; k <= 13; ++k) EXPECT_FALSE(v->stitches[k]->isVisible());
    // Stitch k at 0.2 + 0.4 (k - 1) s.
    wait(0.2);
    EXPECT_TRUE(v->stitches[1]->isVisible());
    EXPECT_FALSE(v->stitches[2]->isVisible());
    EXPECT_TRUE(v->stitcher->isFlippedX());  // mirrored after P(1), unmirrored after P(2)
    wait(0.2);
    EXPECT_FALSE(v->stitcher->isFlippedX());
    wait(0.2);
    EXPECT_TRUE(v->stitches[2]->isVisible());
    // The clock stands at 0.6 + 4.3 = 4.9 s, just short of the last stitch at 0.2 + 0.4 * 12 = 5.0
    // s.
    wait(4.3);
    EXPECT_FALSE(v->stitches[13]->isVisible());
    EXPECT_EQ(v->cut->pictureName(), "cut_img2.png");
    wait(0.15);
    EXPECT_TRUE(v->stitches[13]->isVisible());
    EXPECT_EQ(v->cut->pictureName(), "cut_img1.png");
    EXPECT_FALSE(v->stitcher->isFlippedX());
    wait(0.55);
    EXPECT_EQ(v->stitcher->getPosition(), at({1500, 110}));
    // This brings the time to 5.75 s and the next wait to 5.8 s, so the change to counter 7 is
    // held to a window of 0.05 s.
    wait(0.15);
    EXPECT_EQ(v->closing_counter, 6);
    wait(0.05);
    EXPECT_EQ(v->closing_counter, 7);
    EXPECT_EQ(v->pad_thumb->getPosition(), at({599, 207}));
    // Thumb and pad share one rest point, so that picking up only has to swap which of them is
    // visible.
    EXPECT_EQ(v->pad->getPosition(), at({599, 207}));
    EXPECT_FALSE(v->pad->isVisible());
}

TEST_F(ClosingTest, PadOnTheSecondStitchAloneIsLaidAndBringsTheBowl) {
    reachPad();
    down(centreOf(v->pad_thumb));
    ASSERT_EQ(v->closing_counter, 8);
    EXPECT_FALSE(v->pad_thumb->isVisible());
    EXPECT_TRUE(v->pad->isVisible());
    // The pad's top edge just under stitch 1 (the top stitch) still reaches stitch 2.
    const eng::Rect s1 = v->stitches[1]->getBoundingBox();
    const eng::Rect s2 = v->stitches[2]->getBoundingBox();
    const float padHalf = v->pad->getBoundingBox().size.height / 2;
    const Vec2 p{s2.center().x, s1.minY() - padHalf - 1};
    // Guards the chosen point: the pad's top lies one unit below stitch 1 and must still reach
    // stitch 2. If the pictures change size this fails first, and not the counter check after the
    // move.
    ASSERT_GE(p.y + padHalf, s2.minY());
    clearSounds();
    move(p);
    EXPECT_EQ(v->closing_counter, 9);
    EXPECT_EQ(v->pad->getPosition(), at({256, 276}));
    EXPECT_EQ(v->pad_thumb->getPosition(), at({2000, 2000}));
    EXPECT_EQ(v->hand->getRotation(), -210.f);
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 1);
    up(p);
    // The bowl is due 1.5 s after the pad is laid: at 1.45 s the counter is still 9, at 1.55 s it
    // is 10.
    wait(1.45);
    EXPECT_EQ(v->closing_counter, 9);
    wait(0.1);
    EXPECT_EQ(v->closing_counter, 10);
    EXPECT_EQ(v->bowl_back->getPosition(), at({651, 242}));
    EXPECT_EQ(v->bowl_front->getPosition(), at({659, 235}));
    EXPECT_EQ(v->cement->getPosition(), at({662, 283}));
    EXPECT_EQ(v->bag->getPosition(), at({423, 248}));
    EXPECT_EQ(v->water_inner->getPosition(), at({658, 304}));
    EXPECT_EQ(v->mix->getPosition(), at({658, 299}));
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
}

TEST_F(ClosingTest, EarlyLiftsSendTheStitcherHomeInAMoveAndThePadAtOnce) {
    reachStitcher();
    down(centreOf(v->stitcher));
    move(at({450, 650}));
    clearSounds();
    up(at({450, 650}));
    EXPECT_EQ(v->closing_counter, 4);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    // The stitcher flies home in 0.3 s and the hint waits for it, so the hand is hidden at 0.25 s
    // and back at 0.35 s.
    wait(0.25);
    EXPECT_FALSE(v->hand->isVisible());
    wait(0.1);
    EXPECT_TRUE(v->hand->isVisible());
    EXPECT_EQ(v->stitcher->getPosition(), at({641, 167}));

    ASSERT_TRUE(d.pickUp(v->stitcher, &leg_fracture::closing_counter, 5, "stitcher"));
    ASSERT_TRUE(d.dropAt(centreOf(v->stitches[1]), &leg_fracture::closing_counter, 6, "stitcher"));
    ASSERT_TRUE(d.waitCounter(&leg_fracture::closing_counter, 7, "pad"));
    ASSERT_TRUE(d.waitArrived(v->pad_thumb, "pad"));
    down(centreOf(v->pad_thumb));
    move(at({450, 650}));
    clearSounds();
    up(at({450, 650}));
    EXPECT_EQ(v->closing_counter, 7);
    EXPECT_EQ(playedCount("woosh-03.mp3"), 1);
    EXPECT_TRUE(v->pad_thumb->isVisible());
    EXPECT_FALSE(v->pad->isVisible());
    EXPECT_EQ(v->pad->getPosition(), at({599, 207}));
    EXPECT_EQ(v->pad_thumb->getPosition(), at({599, 207}));
    EXPECT_EQ(v->hand_start, at({475, 207}));
    // The pad is set back without a flight, so a tenth of a second is enough for the hint to
    // return.
    wait(0.1);
    EXPECT_TRUE(v->hand->isVisible());
}

}  // namespace
