// Level 4: the dot puzzle on the steel pop-up panel (steps 25, 26 and 12 to 20).
#include "girl_joystick_fixture.h"

using eng::Vec2;

namespace {

class GirlDotPuzzleTest : public GirlJoystickTest {
protected:
    // The steel thumbnail waits at its working point; a tap opens the panel, and 1 s later
    // case 28 shows the first group.
    void openPanel() {
        v->stepNo = 25;
        v->steelThumb->setPosition(v->at(216.0f, 209.13f));
        down(centreOf(v->steelThumb));
        up(centreOf(v->steelThumb));
        ASSERT_EQ(v->stepNo, 26);
        ASSERT_TRUE(h.runUntil([&] { return v->stepNo == 12; }, 2.0));
    }
    Vec2 dot(int i) const { return v->dots[i]->getPosition(); }
    // A point off the way, clear of dot i's box (and of the marker's reach of it).
    Vec2 besideDot(int i) const { return dot(i) + Vec2{0, v->dots[i]->getBoundingBox().size.height * 1.5f}; }
    bool isActive(int i) const {
        return v->dots[i]->pictureName() == "Dotted_Connect_Green.png" &&
               v->dots[i]->getNumberOfRunningActions() > 0;
    }
    // One move onto each dot of group g in turn and back onto its first.
    void traceGroup(int g) {
        const int f = 5 * g;
        for (int k = 0; k <= 5; ++k) move(dot(f + k % 5));
    }
    static bool isRedSegment(const eng::DrawNode::Segment& s, Vec2 from, Vec2 to) {
        return s.from == from && s.to == to && s.radius == 3.f && s.color.r == 1.f && s.color.g == 0.f &&
               s.color.b == 0.f && s.color.a == 1.f;
    }
};

}  // namespace

TEST_F(GirlDotPuzzleTest, SteelTapOpensThePanelAndShowsTheFirstGroup) {
    openPanel();
    EXPECT_FLOAT_EQ(v->steelPopUpPanel->getScale(), v->su);
    EXPECT_GE(playedCount("pop_up_open.mp3"), 1);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(v->dots[i]->isVisible(), i < 5) << "dot " << i;
    EXPECT_TRUE(isActive(0));
    EXPECT_EQ(v->dotIndex, 0);
    EXPECT_TRUE(v->hintHandA->isVisible());  // hint 13
    // The dot marker is hidden for good and starts at dot 15.
    EXPECT_FALSE(v->dotMarker->isVisible());
}

TEST_F(GirlDotPuzzleTest, TheMarkerStaysWhileThePanelOpens) {
    v->stepNo = 25;
    v->steelThumb->setPosition(v->at(216.0f, 209.13f));
    down(centreOf(v->steelThumb));
    h.seconds(0.5);
    const Vec2 marker = v->dotMarker->getPosition();
    EXPECT_EQ(marker, v->at(421.2f, 444.39f));
    move(dot(0));
    EXPECT_EQ(v->dotMarker->getPosition(), marker);
    h.seconds(0.6);
    move(dot(0));
    EXPECT_EQ(v->dotMarker->getPosition(), dot(0));
}

TEST_F(GirlDotPuzzleTest, GroupOneTracedInOrderLeavesSegmentsAndCloses) {
    openPanel();
    const int drops = playedCount("Button_Drop_Sound.mp3");
    move(dot(0) + Vec2{3, -2});
    EXPECT_EQ(v->stepNo, 13);
    EXPECT_EQ(v->dotIndex, 1);
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_EQ(playedCount("Button_Drop_Sound.mp3"), drops + 1);
    // The entering event already draws the first band.
    ASSERT_EQ(v->bandNode->segments().size(), 1u);
    EXPECT_TRUE(isRedSegment(v->bandNode->segments()[0], dot(0), dot(0) + Vec2(3, -2)));
    EXPECT_TRUE(v->segmentNode->segments().empty());

    const Vec2 off = besideDot(1);
    move(off);  // short of dot 1: the band follows
    ASSERT_EQ(v->bandNode->segments().size(), 1u);
    EXPECT_TRUE(isRedSegment(v->bandNode->segments()[0], dot(0), off));

    for (int k = 1; k <= 4; ++k) {
        move(dot(k));
        EXPECT_EQ(v->dotIndex, k + 1);
        EXPECT_TRUE(v->bandNode->segments().empty());
        ASSERT_EQ(v->segmentNode->segments().size(), std::size_t(k));
        EXPECT_TRUE(isRedSegment(v->segmentNode->segments().back(), dot(k - 1), dot(k)));
        EXPECT_TRUE(isActive(k));
        EXPECT_EQ(v->dots[k - 1]->getNumberOfRunningActions(), 0u);  // still, and green
        EXPECT_EQ(v->dots[k - 1]->pictureName(), "Dotted_Connect_Green.png");
    }
    EXPECT_EQ(playedCount("Button_Drop_Sound.mp3"), drops + 5);
    // Reaching the fifth dot does not close the loop.
    EXPECT_EQ(v->stepNo, 13);

    const int praise = praiseCount();
    move(dot(0));
    EXPECT_EQ(v->stepNo, 14);
    EXPECT_EQ(v->dotMarkerFreeze, 0);  // already free again for group 2
    EXPECT_EQ(v->dotIndex, 5);
    EXPECT_EQ(praiseCount(), praise + 1);
    EXPECT_EQ(playedCount("Button_Drop_Sound.mp3"), drops + 6);
    EXPECT_TRUE(v->groupPictures[0]->isVisible());
    EXPECT_EQ(v->particleSpotX, v->groupPictures[0]->getPositionX());
    EXPECT_EQ(v->particleSpotY, v->groupPictures[0]->getPositionY());
    ASSERT_NE(v->starEffect, nullptr);
    EXPECT_EQ(v->starEffect->getPosition(), v->at(398.5f, 666.5f));
    EXPECT_TRUE(v->bandNode->segments().empty());
    EXPECT_TRUE(v->segmentNode->segments().empty());
    for (int i = 0; i < 10; ++i) EXPECT_EQ(v->dots[i]->isVisible(), i >= 5) << "dot " << i;
    EXPECT_TRUE(isActive(5));
}

TEST_F(GirlDotPuzzleTest, DotsOutOfOrderOrOfAnotherGroupDoNothing) {
    openPanel();
    // Before the group is entered no dot but its first counts.
    move(dot(1));
    EXPECT_EQ(v->stepNo, 12);
    EXPECT_EQ(v->dotIndex, 0);

    move(dot(0));
    move(dot(1));
    ASSERT_EQ(v->dotIndex, 2);
    const int drops = playedCount("Button_Drop_Sound.mp3");
    for (int wrong : {3, 4, 0, 7, 1}) {
        move(dot(wrong));
        EXPECT_EQ(v->dotIndex, 2) << "dot " << wrong;
        EXPECT_EQ(v->segmentNode->segments().size(), 1u);
        ASSERT_EQ(v->bandNode->segments().size(), 1u);
        EXPECT_TRUE(isRedSegment(v->bandNode->segments()[0], dot(1), dot(wrong)));
    }
    EXPECT_EQ(playedCount("Button_Drop_Sound.mp3"), drops);
    EXPECT_EQ(v->stepNo, 13);
}

TEST_F(GirlDotPuzzleTest, OneDotPerMoveEventAndTheEnteringEventMayReachTheSecond) {
    openPanel();
    // Dots 1 and 2 laid over dot 0.
    v->dots[1]->setPosition(dot(0));
    v->dots[2]->setPosition(dot(0));
    move(dot(0));
    EXPECT_EQ(v->stepNo, 13);
    EXPECT_EQ(v->dotIndex, 2);  // entered, and dot 1 reached in the same event
    move(dot(0));
    EXPECT_EQ(v->dotIndex, 3);
    move(dot(0));
    EXPECT_EQ(v->dotIndex, 3);
}

TEST_F(GirlDotPuzzleTest, ALiftLeavesTheBandAndTheNextMoveJumps) {
    openPanel();
    move(dot(0));
    const Vec2 off = besideDot(1);
    move(off);
    up(off);
    ASSERT_EQ(v->bandNode->segments().size(), 1u);
    EXPECT_TRUE(isRedSegment(v->bandNode->segments()[0], dot(0), off));
    // A new touch put down right on the next dot reaches it at its first move.
    down(dot(1));
    move(dot(1));
    EXPECT_EQ(v->dotIndex, 2);
}

TEST_F(GirlDotPuzzleTest, FourGroupsCloseThePanelAndBringTheCutter) {
    openPanel();
    const Vec2 stars[4] = {{398.5f, 666.5f}, {402.5f, 567.5f}, {403.5f, 465.0f}, {403.0f, 357.0f}};
    for (int g = 0; g < 4; ++g) {
        traceGroup(g);
        EXPECT_EQ(v->stepNo, 14 + 2 * g) << "group " << g + 1;
        EXPECT_TRUE(v->groupPictures[g]->isVisible());
        EXPECT_EQ(v->starEffect->getPosition(), v->at(stars[g]));
    }
    EXPECT_EQ(v->dotIndex, 20);
    EXPECT_EQ(v->dotMarkerFreeze, 1);
    for (eng::Sprite* d : v->dots) EXPECT_FALSE(d->isVisible());
    EXPECT_TRUE(isActive(19));  // nothing stops the last dot's pulse: it goes on hidden

    // Further moves change nothing: the marker is frozen.
    const Vec2 marker = v->dotMarker->getPosition();
    move(dot(15));
    move({100, 100});
    EXPECT_EQ(v->dotMarker->getPosition(), marker);
    EXPECT_EQ(v->stepNo, 20);
    EXPECT_TRUE(v->bandNode->segments().empty());

    // 1 s later case 29: the pictures go and the panel scales away; then the cutter (case 30).
    h.seconds(0.95);
    EXPECT_TRUE(v->groupPictures[0]->isVisible());
    h.seconds(0.1);
    for (eng::Sprite* p : v->groupPictures) EXPECT_FALSE(p->isVisible());
    ASSERT_TRUE(h.runUntil([&] { return v->stepNo == 30; }, 2.0));
    EXPECT_FLOAT_EQ(v->steelPopUpPanel->getScale(), 0.f);
}
