// Level 1, step 32 (clamp off, towards the second sewing) and step 36 (plaster) to the level
// end and the way to level 2.
#include "clinic_bone_repair_fixture.h"

#include "screens/Loading_AD.h"

namespace {

using eng::Vec2;

constexpr double kFrame = 1.0 / 60.0;

class ClinicPlasterTest : public ClinicBoneRepairTest {
protected:
    void SetUp() override { openAtWoundTap(); }

    // Step 36 as the presenter leaves it once input opens.
    void presentPlaster() {
        v->stepNo = 36;
        v->touchLock = 1;
        v->change_texture(0);
        ASSERT_TRUE(inputAt(36) && arrived(v->toolSlot));
        eng::Audio::get().clearCalls();
    }
};

TEST_F(ClinicPlasterTest, ClampComesOffAndTheSecondSewingIsPresented) {
    playTo(32);
    ASSERT_TRUE(inputAt(32));
    mark();
    ASSERT_TRUE(driver.tap(v->bottleBack, 33, "clamp"));
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(played().back(), "button_touch.mp3");
    runTo(0.25);
    EXPECT_EQ(v->woundSprite->pictureName(), "scalpal_injury.png");
    EXPECT_EQ(v->woundSprite->getRotation(), -24.f);
    EXPECT_TRUE(samePoint(v->woundSprite->getPosition(), design({147, 532})));
    EXPECT_EQ(playedCount("ouch.mp3"), 1);
    EXPECT_EQ(playedCount("knife_select_02.mp3"), 1);
    runTo(0.45);
    EXPECT_TRUE(samePoint(v->bottleBack->getPosition(), design({204, 508.39f})));
    EXPECT_TRUE(v->bottleBack->isVisible());
    runTo(1.15);
    EXPECT_FALSE(v->bottleBack->isVisible());
    EXPECT_EQ(v->toolSlot->pictureName(), "clamp_thumb.png");
    EXPECT_TRUE(samePoint(v->toolSlot->getPosition(), design({630, 145})));
    runTo(2.45);
    EXPECT_TRUE(samePoint(v->toolSlot->getPosition(), v->at(630, 145, 500)));
    // The presenter at 2.5 s brings the sewing thumbnail; its input 1.1 s later.
    EXPECT_NEAR(whenSinceMark([&] { return v->touchLock == 0; }), 2.5 + 1.1, kFrame);
    EXPECT_EQ(v->toolSlot->pictureName(), "sew_thumb.png");
    EXPECT_EQ(v->stepNo, 33);
}

// The plaster sprite is hidden while it is the target; its box counts all the same.
TEST_F(ClinicPlasterTest, PlasterLaysItselfOnInFiveStrokesThenTheLevelEnds) {
    presentPlaster();
    ASSERT_FALSE(v->plasterSprite->isVisible());
    ASSERT_TRUE(driver.pickUp(v->toolSlot, "plaster"));
    mark();
    move(v->plasterSprite->getPosition());
    ASSERT_EQ(v->stepNo, 37);
    EXPECT_EQ(v->toolSlot->pictureName(), "plaster_icon_use.png");
    EXPECT_TRUE(samePoint(v->toolSlot->getPosition(), design({223, 235}), 8.f));  // moving on
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    up(v->plasterSprite->getPosition());

    struct Stroke {
        double t;
        Vec2 slot;
        bool slotVisible;
        const char* plaster;
        bool plasterVisible;
    };
    // Each stroke moves right while the slot shows, then the slot comes back hidden.
    const Stroke strokes[] = {
        {0.5, {436, 298}, false, "plaster_ani_1.png", true},
        {0.7, {193, 337}, true, "plaster_ani_1.png", true},
        {1.2, {400, 392}, false, "plaster_ani_2.png", true},
        {1.4, {160, 418}, true, "plaster_ani_2.png", true},
        {1.9, {404, 500}, false, "plaster_ani_3.png", true},
        {2.6, {415, 607}, false, "plaster_ani_4.png", true},
        {3.3, {377, 702}, true, "plaster_ani_5.png", true},
        {3.8, {630, 145}, true, "plaster_ani_5.png", true},
        {4.8, {630, 145}, true, "plaster_ani_5.png", true},
        {5.3, {630 + 1000, 145}, true, "plaster_ani_5.png", true},
    };
    for (const Stroke& s : strokes) {
        runTo(s.t);
        EXPECT_TRUE(samePoint(v->toolSlot->getPosition(), v->at(s.slot), 0.05f)) << s.t;
        EXPECT_EQ(v->toolSlot->isVisible(), s.slotVisible) << s.t;
        EXPECT_EQ(v->plasterSprite->pictureName(), s.plaster) << s.t;
        EXPECT_EQ(v->plasterSprite->isVisible(), s.plasterVisible) << s.t;
    }
    EXPECT_EQ(v->toolSlot->pictureName(), "plaster__thumb.png");
    EXPECT_EQ(playedCount("band_aid_remove.mp3"), 5);
    int bursts = 0;
    for (eng::Node* c : v->getChildren())
        if (auto* p = dynamic_cast<eng::Particles*>(c); p && p->file() == "Dressup_Back_5.plist") {
            ++bursts;
            EXPECT_TRUE(samePoint(p->getPosition(), v->background->getPosition()));
        }
    EXPECT_EQ(bursts, 1);
    EXPECT_EQ(playedCount("particle.mp3"), 1);

    // The level end at 6.7 s: no input opens again; only the scene buttons act.
    ASSERT_TRUE(h.runUntil([&] { return v->stepNo == 38; }));
    EXPECT_NEAR(sinceMark(), 6.7, kFrame);
    EXPECT_TRUE(v->nextButton->isVisible());
    EXPECT_EQ(playedCount("thank_you.mp3"), 1);
    h.seconds(3.0);
    EXPECT_EQ(v->touchLock, 1);
    // The slot is parked off the window; its home spot, where a player would reach, holds nothing.
    driver.down(v->at({630, 145}));
    EXPECT_EQ(v->grabFlag, 0);
    driver.up(v->at({630, 145}));

    h.tapNodePixels(v->nextButton);
    EXPECT_EQ(Check_level, 2);
    h.frames(1);
    EXPECT_NE(h.layer<Loading_AD>(), nullptr);
}

TEST_F(ClinicPlasterTest, PlasterLiftedShortOfTheWoundGoesHome) {
    presentPlaster();
    ASSERT_TRUE(driver.pickUp(v->toolSlot, "plaster"));
    move(design({500, 600}));
    EXPECT_EQ(v->toolSlot->pictureName(), "plaster_icon_use.png");
    up(design({500, 600}));
    EXPECT_EQ(v->stepNo, 36);
    EXPECT_EQ(v->toolSlot->pictureName(), "plaster__thumb.png");
    EXPECT_EQ(played().back(), "tool_back_to_place.mp3");
    h.seconds(0.2);
    EXPECT_TRUE(samePoint(v->toolSlot->getPosition(), design({630, 145})));
}

}  // namespace
