// Level 4: the paths a player follows with the eye, point by point at their frames: the
// bandage winding about the leg and the pen's scribble over a mark. The handlers are called
// between frames, so a move begun there ends after exactly its frames.
#include "girl_steps_fixture.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

class GirlPaths : public GirlStepsTest {
protected:
    // Moves of `frames` each from `from` through the points: halfway and at each end.
    void expectWalk(const eng::Node* n, Vec2 from, const std::vector<Vec2>& points, int frames) {
        for (std::size_t i = 0; i < points.size(); ++i) {
            const Vec2 to = at(points[i].x, points[i].y);
            h.frames(frames / 2);
            const Vec2 half = (from + to) * 0.5f;
            EXPECT_NEAR(n->getPositionX(), half.x, 1e-3) << "halfway to point " << i + 1;
            EXPECT_NEAR(n->getPositionY(), half.y, 1e-3) << "halfway to point " << i + 1;
            h.frames(frames - frames / 2);
            EXPECT_EQ(n->getPosition(), to) << "point " << i + 1;
            from = to;
        }
    }
};

TEST_F(GirlPaths, TheBandageWindsThroughItsTenPoints) {
    openAt(32, 34);
    downOn(v->bandageThumb);
    move(centreOf(v->bandageTargetBox));
    ASSERT_EQ(v->bandageThumb->getOpacity(), V::kUsed);
    expectWalk(v->bandageThumb, at(506.4f, 372.28f),
               {{553.2f, 442.59f}, {531.6f, 351.55f}, {598.8f, 407.44f}, {576.0f, 320.0f}, {651.6f, 358.76f},
                {620.4f, 283.94f}, {688.8f, 307.38f}, {674.4f, 254.2f}, {712.8f, 283.94f}, {711.6f, 237.07f}},
               30);
}

TEST_F(GirlPaths, ThePenScribblesThroughItsThreePoints) {
    openAt(4, 15);  // the pen slides in, step 5, mark 1 shown
    ASSERT_EQ(v->stepNo, 5);
    downOn(v->penThumb);
    move(centreOf(v->penMarks[0]) + Vec2{35.f * v->sx, 50.f * v->sy});  // the tip on mark 1
    ASSERT_EQ(v->penThumb->getOpacity(), V::kUsed);
    expectWalk(v->inHandPen, at(553.2f, 420.06f), {{552.0f, 395.72f}, {564.0f, 405.63f}, {536.4f, 410.14f}}, 30);
}

}  // namespace
