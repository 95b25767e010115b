// Level 3: what a player sees that the timeline does not show: the z-order of the tools
// against the bowl's front, read at the moment of each change, and the stitcher's zigzag.
#include "fracture_late_fixture.h"

using eng::Vec2;
using V = leg_fracture;

namespace {

class FracturePins : public FractureLateTest {
protected:
    void intoBowl(int waiting, eng::Sprite* tool) {
        ASSERT_TRUE(d.waitCounter(&V::closing_counter, waiting, "waiting"));
        ASSERT_TRUE(d.waitArrived(tool, "tool"));
        ASSERT_TRUE(d.pickUp(tool, &V::closing_counter, waiting + 1, "tool"));
        ASSERT_TRUE(d.dropAt(centreOf(v->bowl_front), &V::closing_counter, waiting + 2, "tool"));
    }
};

// Each change asks the bowl's front for its z-order then: lifted to 7 after the bag's drop,
// the bag's and the jug's later changes follow it.
TEST_F(FracturePins, TheBowlFrontsZOrderIsReadAtEachChange) {
    openAtBag();
    intoBowl(10, v->bag);  // the drop and the lift: two frames
    EXPECT_EQ(v->bag->getLocalZOrder(), 6);
    v->bowl_front->setLocalZOrder(7);
    h.frames(124);  // 2.1 s after the drop: the pour's stop-all, then the bag over the front
    EXPECT_EQ(v->bag->getLocalZOrder(), 8);
    EXPECT_EQ(v->water->getLocalZOrder(), 0);
    h.frames(30);  // 2.6 s: the jug arrives over the front
    EXPECT_EQ(v->water->getLocalZOrder(), 8);
    h.frames(60);  // 3.6 s: the jug waits at z-order 0
    EXPECT_EQ(v->water->getLocalZOrder(), 0);
    h.frames(6);
    intoBowl(13, v->water);
    EXPECT_EQ(v->water->getLocalZOrder(), 6);  // front - 1, drawn inside the bowl
}

// The zigzag, point by point: a 0.2 s move to P(i), then mirrored (odd i) or not and set to Q(i)
// at once; P(25) ends the walk. Checked halfway through each move and at its end.
struct Zig {
    Vec2 p, q;
};
const Zig kZigzag[] = {
    {{187, 290}, {314, 291}}, {{293, 281}, {165, 278}}, {{189, 274}, {317, 274}}, {{295, 266}, {166, 265}},
    {{191, 260}, {320, 260}}, {{299, 249}, {171, 250}}, {{194, 244}, {322, 245}}, {{301, 234}, {172, 234}},
    {{194, 228}, {325, 229}}, {{301, 219}, {175, 218}}, {{197, 213}, {325, 215}}, {{303, 205}, {177, 204}},
    {{200, 200}, {325, 199}}, {{303, 190}, {178, 189}}, {{203, 185}, {329, 183}}, {{310, 174}, {183, 176}},
    {{207, 171}, {333, 169}}, {{314, 162}, {188, 161}}, {{212, 155}, {339, 155}}, {{313, 146}, {189, 144}},
    {{213, 139}, {338, 139}}, {{315, 130}, {189, 128}}, {{213, 127}, {339, 125}}, {{321, 116}, {194, 114}},
    {{215, 110}, {}},
};
constexpr int kZigzagMoves = 25;
constexpr int kMoveFrames = 12;  // 0.2 s

TEST_F(FracturePins, TheStitcherWalksTheZigzagPointByPoint) {
    openAtRing();
    const Vec2 ring = d.layerCentre(v->retractor_ring);
    ASSERT_TRUE(d.tapAt(ring, &V::closing_counter, 1, "ring"));
    ASSERT_TRUE(d.waitCounter(&V::closing_counter, 2, "ring"));
    ASSERT_TRUE(d.tapAt(ring, &V::closing_counter, 3, "ring"));
    ASSERT_TRUE(d.waitCounter(&V::closing_counter, 4, "stitcher"));
    ASSERT_TRUE(d.waitArrived(v->stitcher, "stitcher"));
    ASSERT_TRUE(d.pickUp(v->stitcher, &V::closing_counter, 5, "stitcher"));
    d.move(centreOf(v->stitches[1]));  // the contact: the walk starts from (158, 296)
    ASSERT_EQ(v->closing_counter, 6);
    // The contact's move is handled before its frame's time step: each move ends a frame
    // earlier than its whole frames, counted from the contact's frame.
    const int frame = -1;
    Vec2 from = at({158, 296});
    for (int i = 1; i <= kZigzagMoves; ++i) {
        const Zig& z = kZigzag[i - 1];
        h.frames(kMoveFrames / 2 + (i == 1 ? frame : 0));
        const Vec2 half = (from + at(z.p)) * 0.5f;
        EXPECT_NEAR(v->stitcher->getPositionX(), half.x, 1e-3) << "halfway to P(" << i << ")";
        EXPECT_NEAR(v->stitcher->getPositionY(), half.y, 1e-3) << "halfway to P(" << i << ")";
        h.frames(kMoveFrames / 2);
        if (i == kZigzagMoves) {
            EXPECT_EQ(v->stitcher->getPosition(), at(z.p));
            EXPECT_FALSE(v->stitcher->isFlippedX());
            break;
        }
        EXPECT_EQ(v->stitcher->getPosition(), at(z.q)) << "Q(" << i << ")";
        EXPECT_EQ(v->stitcher->isFlippedX(), i % 2 == 1) << "mirror after P(" << i << ")";
        from = at(z.q);
    }
    h.frames(30);  // the exit move of 0.5 s
    EXPECT_EQ(v->stitcher->getPosition(), at({1500, 110}));
}

}  // namespace
