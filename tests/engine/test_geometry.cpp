/*
 * Pins down the edge cases of rectangles and affine maps that hit tests and bounding boxes rest
 * on. Rectangles are closed on all sides, so a shared edge or corner counts as contact and a
 * rectangle without area still holds its own point. Maps turn clockwise with y pointing up, and a
 * product applies its right factor first. Results that come out whole are compared directly, those
 * that go through roots or odd angles with a small tolerance.
 */
#include <gtest/gtest.h>

#include "eng/geometry.h"

using eng::Affine;
using eng::Rect;
using eng::Vec2;

TEST(Rect, ContainsPointUsesClosedIntervals) {
    const Rect r(10, 20, 30, 40);  // x 10..40, y 20..60
    struct Case {
        Vec2 p;
        bool inside;
    } cases[] = {
        {{25, 40}, true},    {{10, 20}, true},    {{40, 60}, true},    {{10, 60}, true},
        {{40, 20}, true},    {{10, 35}, true},    {{25, 60}, true},    {{9.99f, 40}, false},
        {{40.01f, 40}, false}, {{25, 19.99f}, false}, {{25, 60.01f}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(r.containsPoint(c.p), c.inside) << c.p.x << "," << c.p.y;
}

// With no width or height the lower and upper limits coincide, so the closed comparison leaves one
// point, or for the 10 x 0 rectangle one line from x 0 to 10.
TEST(Rect, ZeroSizeRectangleContainsItsOwnPointOnly) {
    const Rect dot(5, 7, 0, 0);
    EXPECT_TRUE(dot.containsPoint({5, 7}));
    EXPECT_FALSE(dot.containsPoint({5.01f, 7}));
    EXPECT_FALSE(dot.containsPoint({5, 6.99f}));
    const Rect line(0, 0, 10, 0);
    EXPECT_TRUE(line.containsPoint({10, 0}));
    EXPECT_FALSE(line.containsPoint({5, 0.01f}));
}

TEST(Rect, IntersectsCountsTouchingEdgesAndCorners) {
    const Rect a(0, 0, 10, 10);
    struct Case {
        Rect b;
        bool hit;
    } cases[] = {
        {{5, 5, 10, 10}, true},     // overlap
        {{10, 0, 5, 5}, true},      // shares the right edge
        {{0, 10, 5, 5}, true},      // shares the top edge
        {{10, 10, 5, 5}, true},     // corner to corner
        {{-5, -5, 5, 5}, true},     // bottom-left corner
        {{2, 2, 1, 1}, true},       // inside
        {{-5, -5, 30, 30}, true},   // around
        {{10.01f, 0, 5, 5}, false}, // just right
        {{0, -5.01f, 5, 5}, false}, // just below
    };
    for (const auto& c : cases) {
        EXPECT_EQ(a.intersectsRect(c.b), c.hit) << c.b.minX() << "," << c.b.minY();
        // The test must not depend on which rectangle is asked, so each pair is checked both ways.
        EXPECT_EQ(c.b.intersectsRect(a), c.hit) << "symmetry";
    }
}

TEST(Rect, ZeroSizeRectangleIntersectsEveryRectangleContainingItsPoint) {
    const Rect dot(10, 10, 0, 0);
    EXPECT_TRUE(dot.intersectsRect(Rect(0, 0, 10, 10)));    // on the corner
    EXPECT_TRUE(dot.intersectsRect(Rect(5, 5, 10, 10)));    // inside
    EXPECT_TRUE(dot.intersectsRect(Rect(10, 10, 0, 0)));    // the same point
    EXPECT_TRUE(Rect(0, 0, 10, 10).intersectsRect(dot));
    EXPECT_FALSE(dot.intersectsRect(Rect(0, 0, 9.99f, 10)));
    EXPECT_FALSE(dot.intersectsRect(Rect(10.01f, 10, 0, 0)));
}

TEST(Affine, RotationIsClockwiseAndQuarterTurnsAreExact) {
    // With y up, a clockwise quarter turn sends the x axis down and the y axis to the right: (x,
    // y) becomes (y, -x).
    const Affine r90 = Affine::rotationCw(90);
    EXPECT_EQ(r90.apply({1, 0}), Vec2(0, -1));
    EXPECT_EQ(r90.apply({0, 1}), Vec2(1, 0));
    EXPECT_EQ(Affine::rotationCw(180).apply({2, 3}), Vec2(-2, -3));
    EXPECT_EQ(Affine::rotationCw(-90).apply({1, 0}), Vec2(0, 1));
    EXPECT_EQ(Affine::rotationCw(720).apply({1, 2}), Vec2(1, 2));
    const Vec2 p = Affine::rotationCw(45).apply({1, 0});
    EXPECT_NEAR(p.x, std::sqrt(0.5), 1e-6);
    EXPECT_NEAR(p.y, -std::sqrt(0.5), 1e-6);
}

TEST(Affine, ProductAppliesTheRightFactorFirst) {
    // The point is scaled to (2, 3) and then moved to (12, 3). With the factors swapped below it
    // is moved to (11, 1) first and scaled to (22, 3), so the shift is scaled as well.
    const Affine m = Affine::translation(10, 0) * Affine::scaling(2, 3);
    EXPECT_EQ(m.apply({1, 1}), Vec2(12, 3));
    const Affine n = Affine::scaling(2, 3) * Affine::translation(10, 0);
    EXPECT_EQ(n.apply({1, 1}), Vec2(22, 3));
}

TEST(Affine, InverseUndoesAndZeroScaleHasNone) {
    const Affine m = Affine::translation(5, -7) * Affine::rotationCw(30) * Affine::scaling(2, 0.5);
    auto inv = m.inverse();
    ASSERT_TRUE(inv.has_value());
    const Vec2 back = inv->apply(m.apply({3, 4}));
    EXPECT_NEAR(back.x, 3, 1e-5);
    EXPECT_NEAR(back.y, 4, 1e-5);
    // One zero factor is enough to lose an axis: many points land on the same spot, so no inverse
    // exists and the result is empty.
    EXPECT_FALSE(Affine::scaling(0, 1).inverse().has_value());
    EXPECT_FALSE(Affine::scaling(0, 0).inverse().has_value());
}

TEST(Affine, BoxOfARotatedRectangle) {
    // The far corners (100, 0), (0, 50) and (100, 50) land on (0, -100), (50, 0) and (50, -100),
    // so the box spans x 0..50 and y -100..0: the origin moves and the sides swap.
    const Rect box = Affine::rotationCw(90).applyToRect(Rect(0, 0, 100, 50));
    EXPECT_EQ(box, Rect(0, -100, 50, 100));
    const Rect squashed = Affine::scaling(0, 0).applyToRect(Rect(0, 0, 100, 50));
    EXPECT_EQ(squashed, Rect(0, 0, 0, 0));
}
