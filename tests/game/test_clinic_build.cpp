// Level 1: the scene build (node table, parked places, states, z-orders, bacteria, preload).
#include "clinic_fixture.h"

#include "app/Kestrovane.h"
#include "app/NativeAdFrame.h"

namespace {

using eng::Vec2;

// Positions are compared within 1e-3, since parked places are float sums such as 590 - 9.2f + 700.
// The label on a failure is the node's type, not its member name, so two sprites read alike there.
void expectAt(const eng::Node* n, Vec2 p) {
    EXPECT_NEAR(n->getPositionX(), p.x, 1e-3) << n->typeName();
    EXPECT_NEAR(n->getPositionY(), p.y, 1e-3) << n->typeName();
}

// The missing-asset list outlives a single scene, so it is cleared before the build; what it holds
// afterwards was asked for by this build. The child count adds up to 88, and a node added to the
// scene has to be added to the sum.
TEST_F(ClinicTest, BuildsEveryNodeOfTheTableWithNothingMissing) {
    eng::Assets::get().clearMissing();
    // An ASSERT, because the lines below read through v.
    ASSERT_NE(open(), nullptr);
    // 34 single nodes before the bacteria, 8 x 3 bacteria nodes, 7 more single nodes, 6 holes,
    // 2 irons, 6 screws, 6 rings and 3 single nodes at the end; no ad frame with banner 0.
    EXPECT_EQ(v->getChildrenCount(), 34u + 24u + 7u + 6u + 2u + 6u + 6u + 3u);
    EXPECT_EQ(v->nativeAdFrame, nullptr);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
    EXPECT_EQ(v->getTag(), 300);
}

// A touchLock of 1 means input is closed; the presenter's later work sets it to 0. The bullet tags
// start as oldest 1 and newest 0, so the range from oldest to newest is empty.
TEST_F(ClinicTest, StartsAtStepOneWithInputClosed) {
    open();
    EXPECT_EQ(v->stepNo, 1);
    EXPECT_EQ(v->touchLock, 1);
    EXPECT_EQ(v->grabFlag, 0);
    EXPECT_EQ(v->loopSound, 0);
    EXPECT_EQ(v->heldScrew, 0);
    EXPECT_EQ(v->newestBulletTag, 0);
    EXPECT_EQ(v->oldestBulletTag, 1);
}

// Many parked places are a home place plus a shift. The tool slot at x 1130 is its home 630 plus
// 500, and the gauge back at y -285 is 215 minus 500. The gauge bar is the exception: it is built
// at its home (26.4, 9) and shows no level because its percentage is 0.
TEST_F(ClinicTest, PlacesAndParksNodesWithTheirRawOffsets) {
    open();
    expectAt(v->background, {384, 512});
    expectAt(v->blackBackdrop, {384, 512});
    expectAt(v->toolSlot, {1130, 145});
    expectAt(v->gaugeBack, {55, -285});
    expectAt(v->gaugeBar, {26.4f, 9});
    expectAt(v->boxBack, {1110, 168});
    expectAt(v->xrayMachine, {1187.6f, 379.5f});
    expectAt(v->bigXray, {268.8f - 800, 486.76f});
    expectAt(v->firstIron, {1425, 70});
    expectAt(v->secondIron, {1425, 110});
    expectAt(v->drill, {1290, 91});
    expectAt(v->drillHandle, {590 - 9.2f + 700, 91 - 9.87f});
    expectAt(v->hintHand, {2000, 2000});
    expectAt(v->firstHitBox, {2000, 2000});
    expectAt(v->patient, {232, 934});
    expectAt(v->nextButton, {705, 964});
    // Two rows of three, 65 apart, upper row first; entry i is the place of screw i, so the order
    // matters.
    const Vec2 screwParks[] = {{1385, 126}, {1450, 126}, {1515, 126},
                               {1385, 75},  {1450, 75},  {1515, 75}};
    // Ring i and hole i share one point, so both are checked against the same table entry.
    for (int i = 0; i < Clinic_View::kHoles; ++i) {
        expectAt(v->holes[i], Clinic_View::kHolePoints[i]);
        expectAt(v->rings[i], Clinic_View::kHolePoints[i]);
        expectAt(v->screws[i], screwParks[i]);
    }
}

// Nodes are kept out of sight in different ways: by the visible flag, by opacity 0, by a scale of
// 0 on one axis, or by a place outside the scene. Code that brings a node in has to undo the
// matching one.
TEST_F(ClinicTest, BuildStatesScalesAndAnchors) {
    open();
    // The label travels with the node because many of these share a type, and a type name would
    // not tell which one failed.
    struct Hidden { const eng::Node* n; const char* what; };
    // Only the first entry names Hidden; the list's element type is deduced from it, which lets
    // the others be plain braces.
    for (const Hidden& x : {Hidden{v->nextButton, "next"}, {v->firstHitBox, "hit 1"},
                            {v->secondHitBox, "hit 2"}, {v->hintHand, "hand"},
                            {v->sprayCloud, "cloud"}, {v->tankSwitch, "switch"},
                            {v->tankTop, "tank top"}, {v->xrayImage, "x-ray image"},
                            {v->needle, "needle"}, {v->rope, "rope"}, {v->needleTop, "needle top"},
                            {v->plasterSprite, "plaster"}, {v->rings[0], "ring"}})
        EXPECT_FALSE(x.n->isVisible()) << x.what;
    // The slot is visible from the start and is out of view only through its parked x of 1130.
    EXPECT_TRUE(v->levelButton->isVisible());
    EXPECT_TRUE(v->toolSlot->isVisible());

    // The hit boxes are hidden by the flag alone and keep opacity 254, while the stain, wound,
    // backdrop and gun are built at opacity 0.
    EXPECT_EQ(v->firstHitBox->getOpacity(), 254);
    EXPECT_EQ(v->secondHitBox->getOpacity(), 254);
    EXPECT_EQ(v->bloodStain->getOpacity(), 0);
    EXPECT_EQ(v->woundSprite->getOpacity(), 0);
    EXPECT_EQ(v->blackBackdrop->getOpacity(), 0);
    EXPECT_EQ(v->laserGun->getOpacity(), 0);
    // All three nodes of a bacterium start transparent, with the bar already full at 100; playing
    // steps 1 to 11 brings it down to 0.
    for (int i = 0; i < Clinic_View::kBacteria; ++i) {
        EXPECT_EQ(v->bacteria[i]->getOpacity(), 0);
        EXPECT_EQ(v->bacteriaFrame[i]->getOpacity(), 0);
        EXPECT_EQ(v->bacteriaBar[i]->getOpacity(), 0);
        EXPECT_FLOAT_EQ(v->bacteriaBar[i]->getPercentage(), 100.f);
    }

    // A scale of 0 on one axis leaves the piece without width, and the hole below without height,
    // even though neither is flagged hidden here.
    EXPECT_EQ(v->cutIronPiece->getScaleX(), 0.f);
    EXPECT_EQ(v->cutIronPiece->getAnchorPoint(), Vec2(0.1f, 0.4f));
    EXPECT_EQ(v->holes[3]->getScaleY(), 0.f);
    EXPECT_EQ(v->woundSprite->getRotation(), -24.f);
    EXPECT_EQ(v->sprayCloud->getRotation(), 30.f);
    EXPECT_EQ(v->indexToeBone->getRotation(), 10.f);
    EXPECT_EQ(v->drillHandle->getAnchorPoint(), Vec2(0.05f, 0.95f));
    EXPECT_EQ(v->gaugeBar->getAnchorPoint(), Vec2(0.1f, 0.f));
    EXPECT_EQ(v->gaugeBar->getMidpoint(), Vec2(1.f, 0.f));  // midpoint clamps into 0..1
    // Rate (0, 1) keeps the bar's width whole and lets the percentage change its height alone.
    EXPECT_EQ(v->gaugeBar->getBarChangeRate(), Vec2(0.f, 1.f));
    EXPECT_FLOAT_EQ(v->gaugeBar->getPercentage(), 0.f);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    EXPECT_TRUE(v->patient->currentLoops(0));
    EXPECT_FLOAT_EQ(v->patient->getTimeScale(), 0.15f);
    EXPECT_EQ(v->foot->currentAnimation(0), "foot_animation");
    EXPECT_FLOAT_EQ(v->foot->getTimeScale(), 0.2f);
    EXPECT_EQ(v->waterStream->pictureName(), "");
}

// The hand at 15 stays above the buttons and gauge at 14, and the laser gun at 3 above the
// bacteria at 2. Arrays are sampled by one element each.
TEST_F(ClinicTest, ZOrders) {
    open();
    struct Z { const eng::Node* n; int z; };
    for (const Z& x : {Z{v->background, 0}, {v->levelButton, 14}, {v->moreGamesButton, 14},
                       {v->nextButton, 14}, {v->gaugeBack, 14}, {v->gaugeBar, 14},
                       {v->hintHand, 15}, {v->blackBackdrop, 2}, {v->laserGun, 3},
                       {v->bacteria[7], 2}, {v->bacteriaBar[0], 2}, {v->bigXray, 4},
                       {v->holes[0], 4}, {v->screws[5], 4}, {v->rings[2], 4}, {v->drill, 4},
                       {v->plasterSprite, 4}, {v->toolSlot, 0}, {v->needle, 0}})
        EXPECT_EQ(x.n->getLocalZOrder(), x.z) << x.n->typeName();
}

TEST_F(ClinicTest, BacteriaDrawXThenYFromTheSharedGenerator) {
    // Scripted values are handed out first, in order: x1, y1, x2, y2, ...
    const int draws[16] = {20, 350, 680, 880, 100, 400, 200, 500, 300, 600, 400, 700, 500, 800, 600, 870};
    // The values must be queued before open(), because the places are drawn while the scene is
    // built.
    for (int d : draws) eng::SharedRandom::get().scriptValue(d);
    open();
    // Nothing left over shows that the build took all 16 values, two for each of the 8 bacteria.
    EXPECT_EQ(eng::SharedRandom::get().scriptedLeft(), 0u);
    const char* files[4] = {"bactaria_1.json", "bactaria_2.json", "bactaria_3.json", "bactaria_4.json"};
    // Bacterium i takes draws 2i and 2i + 1. For i = 1 that is (680, 880), so its frame belongs at
    // (725, 898) and its bar at (697.2, 898.31). Neighbours share a data file: i / 2 gives 0 for
    // bacteria 0 and 1, and 3 for 6 and 7.
    for (int i = 0; i < Clinic_View::kBacteria; ++i) {
        const float x = float(draws[2 * i]), y = float(draws[2 * i + 1]);
        expectAt(v->bacteria[i], {x, y});
        expectAt(v->bacteriaFrame[i], {x + 45, y + 18});
        expectAt(v->bacteriaBar[i], {x + 17.2f, y + 18.31f});
        EXPECT_EQ(v->bacteria[i]->dataFile(), files[i / 2]);
        EXPECT_EQ(v->bacteria[i]->currentAnimation(0), "animation");
    }
}

// The seed is fixed so that a failure repeats. Both ends of each range are allowed; the scripted
// test above draws exactly those ends for its first two bacteria.
TEST_F(ClinicTest, BacteriaStayInTheirRangesFromAnySeed) {
    eng::SharedRandom::get().seed(12345);
    open();
    for (int i = 0; i < Clinic_View::kBacteria; ++i) {
        const Vec2 p = v->bacteria[i]->getPosition();
        EXPECT_GE(p.x, 20);
        EXPECT_LE(p.x, 680);
        EXPECT_GE(p.y, 350);
        EXPECT_LE(p.y, 880);
    }
}

TEST_F(ClinicTest, PreloadsTheSoundsAfterOneSecond) {
    open();
    // The log also holds other audio calls, such as the presenter's cue at 0.5 s, so it is
    // filtered by operation. The log is read afresh on each call, which lets the test compare
    // before and after.
    auto preloads = [] {
        std::vector<std::string> out;
        for (const auto& c : eng::Audio::get().calls())
            if (c.op == "preloadEffect") out.push_back(c.file);
        return out;
    };
    // At 60 frames a second, frame 59 is still short of one second and frame 60 reaches it.
    h.frames(59);
    EXPECT_TRUE(preloads().empty());
    h.frames(1);
    // The whole list in its order, "button_touch.mp3" twice.
    const std::vector<std::string> expected = {
        "amazing.mp3",          "awesome.mp3",         "wonderful.mp3",
        "great.mp3",            "perfect.mp3",         "well_done.mp3",
        "fantastic.mp3",        "close_popup.mp3",     "thank_you.mp3",
        "cheer.mp3",            "button_touch.mp3",    "tools_picked.mp3",
        "pour.mp3",             "button_touch.mp3",    "machine_button.mp3",
        "camera.mp3",           "injection_levels11.mp3", "ouch.mp3",
        "open_fuel_lid_2.mp3",  "knife_select_02.mp3", "cutter.mp3",
        "tweezers_on_tray.mp3", "wolf_pain_1.mp3",     "button_touch_Wood.mp3",
        "taka_levena.mp3",      "spray.mp3",           "Trimmer.mp3",
        "knife_sound_fish_3.mp3", "cream.mp3",         "drill.mp3",
        "Screw_driver.mp3",     "band_aid_remove.mp3", "tool_back_to_place.mp3"};
    // Comparing whole vectors checks order and repeats as well as names, 33 entries in all.
    EXPECT_EQ(preloads(), expected);
    h.seconds(2.0);
    EXPECT_EQ(preloads().size(), expected.size()) << "the preload runs once";
}

class ClinicAdTest : public ClinicTest {
protected:
    // The options go through the constructor because the harness needs the window size and banner
    // height before the scene is opened.
    ClinicAdTest() : ClinicTest(GameOptions{{768, 1024}, "50", "YES", 1}) {}
};

TEST_F(ClinicAdTest, AddsTheNativeAdFrameWhenTheBannerIsHighEnough) {
    open();
    ASSERT_NE(v->nativeAdFrame, nullptr);
    expectAt(v->nativeAdFrame, {82, 936});
    EXPECT_EQ(v->nativeAdFrame->getLocalZOrder(), 0);
    // The icon's y of 946 lies 10 above the frame's 936. The rectangle checked below counts y from
    // the top: the lowered centre is about 899.8, so the top is 1024 - 899.8 - 50, cut to 74, and
    // the left is 82 - 50 = 32.
    EXPECT_FLOAT_EQ(IconX, 82.f);
    EXPECT_FLOAT_EQ(IconY, 946.f);
    EXPECT_EQ(h.sdk().count("showIconAd"), 1);
    // The icon ad's rectangle from this scene's C of 946, lowered for the 50-pixel banner:
    // centre (82, 946 - 47300 / 1024), 100 x 100, in the 768 x 1024 window's pixels (not
    // lowered, the top would be 28).
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{32, 74, 100, 100}));
    EXPECT_GT(v->nativeAdFrame->getNumberOfRunningActions(), 0u) << "the frame pulses";
}

}  // namespace
