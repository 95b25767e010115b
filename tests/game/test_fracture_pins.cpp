// Level 3: a rule a player sees that the timeline does not show: the z-order of the tools
// against the bowl's front, read at the moment of each change.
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

}  // namespace
