// Level 4 as built: the node table, the fields, the native-ad frame, the scan rays, the intro and
// the sound preload.
#include "girl_fixture.h"

#include "app/Kestrovane.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

// Builds the level 4 scene in the test harness and compares what stands there with constants
// written out here: fields, pictures, positions, draw order, sounds and the native-ad call. Most
// tests go through the fixture's open(), which has to succeed before v is read, and then step time
// in frames, 60 to the second. The node table is a list of rows, and each row is a test of its own
// on a newly built scene. The ad and banner tests make their own harness instead, because the
// device options must be given before the scene is built. Sound and SDK calls are checked from
// recorded logs, cleared just before the part under test.
class GirlBuild : public GirlTest {};

TEST_F(GirlBuild, StartsAtTheInjectionStepWithZeroedFields) {
    // The list of missing pictures is shared by the whole process, so it is emptied before the
    // build; the check at the end of the test then speaks for this build alone.
    eng::Assets::get().clearMissing();
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(v->getTag(), 400);
    EXPECT_EQ(v->stepNo, 0);
    EXPECT_EQ(v->dronePhase, 0);
    EXPECT_EQ(v->dotIndex, 0);
    EXPECT_EQ(v->dotMarkerFreeze, 0);
    EXPECT_EQ(v->rubbingEffect, 0u);
    EXPECT_EQ(v->droneEffect, 0u);
    EXPECT_EQ(v->staplerEffect, 0u);
    EXPECT_EQ(v->joystickOffsetX, 0);
    EXPECT_EQ(v->joystickOffsetY, 0);
    EXPECT_EQ(v->stripDelay, 0.f);
    EXPECT_EQ(v->particleSpotX, 525.6f);
    EXPECT_EQ(v->particleSpotY, 352.45f);
    EXPECT_EQ(v->windowSize, eng::Size(768, 1024));
    EXPECT_EQ(v->formattedName, "Strip_10.png");  // the last numbered name made
    EXPECT_EQ(v->progressGauge->getPercentage(), 0.f);
    EXPECT_EQ(v->patient->currentAnimation(0), "Normal_Lips_Animation");
    EXPECT_TRUE(v->patient->currentLoops(0));
    // A time scale of 0.2 plays the looping animation on track 0 at a fifth of its normal speed.
    EXPECT_FLOAT_EQ(v->patient->getTimeScale(), 0.2f);
    // After the build these pointers are null rather than pointing at idle particles, so code that
    // runs early in the level cannot assume they are set.
    for (eng::Particles* p : {v->sparkleEffect, v->confettiEffect, v->starEffect, v->donutEffect, v->okEffect})
        EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

// Turns a member pointer into a plain function, so fields of different classes derived from Sprite
// all fit the one pointer type in RowCase. The field is read only when the function is called on a
// live scene.
template <auto M>
eng::Sprite* f(const V& v) { return v.*M; }
// The same for one element of an array member. The index starts at 0 while the pictures count from
// 1, so strips with index 6 is the row for Strip_7.png.
template <auto M, int I>
eng::Sprite* e(const V& v) { return (v.*M)[I]; }

// One expected node. The row holds a function rather than a sprite, because the table is filled
// before there is a scene to take a sprite from.
struct RowCase {
    const char* name;
    eng::Sprite* (*node)(const V&);
    const char* picture;
    Vec2 position;
    // This is the node's own flag, not whether the player can see it: the mask row is visible at
    // scale 0, and the gluePatch row is visible at opacity 0.
    bool visible;
    int opacity;
    float scaleX, scaleY;
    Vec2 anchor;
    float rotation;
};
// GoogleTest finds this overload by the argument's type and prints the row's name in failure
// messages instead of its raw bytes.
void PrintTo(const RowCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because GirlTest is already a fixture;
// TestWithParam would add a second Test base class.
class GirlNodeRow : public GirlTest, public ::testing::WithParamInterface<RowCase> {};

// The test steps no frames itself, so a row gives the starting value and not the resting one: the
// tray is expected at x -500, although the intro brings it home about a second later.
TEST_P(GirlNodeRow, IsBuiltAsTheTableSays) {
    ASSERT_NE(open(), nullptr);
    const RowCase& c = GetParam();
    eng::Sprite* s = c.node(*v);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->pictureName(), c.picture);
    EXPECT_EQ(s->getPosition(), c.position);
    EXPECT_EQ(s->isVisible(), c.visible);
    EXPECT_EQ(s->getOpacity(), c.opacity);
    EXPECT_FLOAT_EQ(s->getScaleX(), c.scaleX);
    EXPECT_FLOAT_EQ(s->getScaleY(), c.scaleY);
    EXPECT_EQ(s->getAnchorPoint(), c.anchor);
    EXPECT_EQ(s->getRotation(), c.rotation);
}

// The centre, which most rows use as anchor. Where a row differs it matters for scaling: the rays
// have anchor x 0, so as scaleX grows from 0 they stretch rightwards from a fixed left edge.
const Vec2 kMid{0.5f, 0.5f};
// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, GirlNodeRow, ::testing::Values(
    RowCase{"cylinder", f<&V::cylinderThumb>, "Cilinder_Panel.png", {434.4f, 484.96f}, true, 255, 1, 1, kMid, 0},
    RowCase{"rays", f<&V::scanRays>, "Rays.png", {616.8f, 697.69f}, true, 255, 0, 1, {0, 0.3f}, 0},
    RowCase{"tray", f<&V::toolTray>, "Doctor_Panel.png", {-500, 185.69f}, true, 255, 1, 1, kMid, 0},
    RowCase{"injectionTarget", f<&V::injectionTarget>, "Hint.png", {510, 365.07f}, false, 255, 1, 1, kMid, 0},
    RowCase{"mask", f<&V::mask>, "Mask_Use.png", {440.4f, 589.52f}, true, 255, 0, 0, {1, 0}, 0},
    RowCase{"oxygen", f<&V::oxygenHint>, "Oxy_Hint.png", {423.6f, 613.86f}, false, 255, 1.5f, 1.5f, kMid, 0},
    RowCase{"dimmer1", f<&V::dimmer1>, "Background_Transperant.png", {384, 512}, true, 255, 0, 0, kMid, 0},
    RowCase{"scanner", f<&V::scanner>, "Scanner_use_new.png", {1200, 342.54f}, true, 255, 1, 1, kMid, 0},
    RowCase{"scannerScreen", f<&V::scannerScreen>, "Digital_Ani_1.png", {166.8f, 173.97f}, true, 255, 1, 1, kMid, 0},
    RowCase{"gluePatch", f<&V::gluePatch>, "Leg_Glue_use.png", {568.8f, 333.52f}, true, 0, 1, 1, kMid, 0},
    RowCase{"gaugeBack", f<&V::gaugeBack>, "progress-back.png", {1200, 450}, true, 255, 1, 1, kMid, 0},
    RowCase{"penTip", f<&V::penTipBox>, "CloseNormal.png", {500, 192.9f}, false, 255, 1, 1, kMid, 0},
    RowCase{"drone", f<&V::drone>, "Drone_Use.png", {1200, 625.58f}, true, 255, 1, 1, kMid, 0},
    RowCase{"dronePipe", f<&V::dronePipe>, "Drone_Panel_Steel_pipe.png", {155, -13}, true, 255, 1, 1, kMid, 0},
    RowCase{"upperSteel1", f<&V::upperSteelPart1>, "Top_Steel_part_Use_1.png", {480, 339.83f}, false, 255, 1, 1, {1, 1}, 0},
    RowCase{"scannerPipe2", e<&V::scannerPipes, 1>, "Move_Pipe.png", {78, 202.82f}, true, 255, 0, 0, {0, 1}, 0},
    RowCase{"longLeg", f<&V::longLeg>, "Extra_Long_Leg_Use_png", {600, 284.85f}, false, 255, 1, 1, kMid, 0},
    RowCase{"popUp", f<&V::steelPopUpPanel>, "Pop_Panel_Use.png", {384, 512}, true, 255, 0, 0, kMid, 0},
    RowCase{"dotMarker", f<&V::dotMarker>, "Dotted_Hint_Yellow.png", {421.2f, 444.39f}, false, 255, 1, 1, kMid, 0},
    RowCase{"inHandCutter", f<&V::inHandCutter>, "Cutter_Animation_1.png", {-500, 191.1f}, false, 255, 1, 1, kMid, 0},
    RowCase{"waterPatch", f<&V::waterPatch>, "Water_Img.png", {606, 295.66f}, true, 0, 1, 1, kMid, 0},
    RowCase{"waterPlucker", f<&V::inHandWaterPlucker>, "Water_Plucker_use_1.png", {608.4f, 608.4f}, false, 255, 1, 1, kMid, 0},
    RowCase{"strip7", e<&V::strips, 6>, "Strip_7.png", {603.6f, 296.56f}, false, 255, 1, 1, kMid, 0},
    RowCase{"group3", e<&V::groupPictures, 2>, "Steel_img_use_3.png", {391.2f, 417.35f}, false, 255, 1, 1, kMid, 0},
    RowCase{"dot11", e<&V::dots, 11>, "Dotted_Hint_Yellow.png", {241.2f, 511.1f}, false, 255, 1, 1, kMid, 0},
    RowCase{"penMark4", e<&V::penMarks, 3>, "Pen_Hint.png", {612, 265.01f}, false, 100, 1, 1, kMid, 0},
    RowCase{"handA", f<&V::hintHandA>, "Hand_Pointer_use.png", {0, 0}, false, 255, 1, 1, kMid, 35},
    RowCase{"handB", f<&V::hintHandB>, "Hand_Pointer_use.png", {0, 0}, false, 255, 1, 1, kMid, -35},
    RowCase{"indicator", f<&V::indicator>, "Indicator.png", {471.6f, 458.82f}, false, 255, 1, 1, kMid, 0},
    RowCase{"level", f<&V::levelButton>, "level.png", {586, 964}, true, 255, 1, 1, kMid, 0},
    RowCase{"more", f<&V::moreGamesButton>, "more-games.png", {464.5f, 964}, true, 255, 1, 1, kMid, 0},
    RowCase{"next", f<&V::nextButton>, "next.png", {7040.5f, 964}, false, 255, 1, 1, kMid, 0},
    RowCase{"pickZone", f<&V::pipePickZone>, "Extra_img_11.png", {480, 596}, false, 255, 1, 1, kMid, 0}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GirlBuild, ParentsDrawOrderAndTheGauge) {
    ASSERT_NE(open(), nullptr);
    // As a child of the scanner the screen moves with it, and its position in the node table,
    // {166.8, 173.97}, is measured inside the scanner and not on the layer.
    EXPECT_EQ(v->scannerScreen->getParent(), v->scanner);
    EXPECT_EQ(v->dronePipe->getParent(), v->drone);
    EXPECT_EQ(v->progressGauge->getParent(), v->gaugeBack);
    EXPECT_EQ(v->progressGauge->getLocalZOrder(), 2);
    EXPECT_EQ(v->progressGauge->getPosition(), Vec2(7.2f, 0.9f));
    EXPECT_EQ(v->progressGauge->getMidpoint(), Vec2(1, 0));
    // No change in x and full change in y make the bar fill by height only, at full width; the
    // midpoint's y of 0 makes it rise from the bottom.
    EXPECT_EQ(v->progressGauge->getBarChangeRate(), Vec2(0, 1));
    EXPECT_EQ(v->progressGauge->getAnchorPoint(), Vec2(0.1f, 0));
    EXPECT_EQ(v->progressGauge->getScale(), 1.f);
    // Everything else is a child of the layer, dots, marker, group pictures and joystick too.
    for (eng::Node* n : {static_cast<eng::Node*>(v->steelPopUpPanel), static_cast<eng::Node*>(v->dotMarker),
                         static_cast<eng::Node*>(v->joystickRing), static_cast<eng::Node*>(v->joystickButton),
                         static_cast<eng::Node*>(v->segmentNode), static_cast<eng::Node*>(v->bandNode)})
        EXPECT_EQ(n->getParent(), v);

    // Later rows are drawn over earlier ones: group picture 1 is added last of the four, the
    // scanner top side over the back side and the pipes, the hands over the tools.
    const auto order = eng::drawOrder(v);
    // A node's place in the draw list: the higher number is drawn later and so lies on top. A node
    // that is not in the list ranks as the list's length.
    const auto rank = [&](const eng::Node* n) { return std::find(order.begin(), order.end(), n) - order.begin(); };
    EXPECT_GT(rank(v->groupPictures[0]), rank(v->groupPictures[1]));
    EXPECT_GT(rank(v->groupPictures[1]), rank(v->groupPictures[3]));
    EXPECT_GT(rank(v->scannerTopSide), rank(v->scannerPipes[1]));
    EXPECT_GT(rank(v->scannerPipes[0]), rank(v->scannerBackSide));
    EXPECT_GT(rank(v->hintHandA), rank(v->bandageThumb));
    EXPECT_GT(rank(v->pipePickZone), rank(v->nextButton));
    EXPECT_GT(rank(v->dots[19]), rank(v->dots[0]));
}

TEST_F(GirlBuild, TheDotsStandAtTheirPuzzlePoints) {
    ASSERT_NE(open(), nullptr);
    // The index is the dot's number, 0 to 19. Dot 11 also has a row in the node table, so moving
    // it means changing both places.
    const Vec2 expected[V::kDots] = {
        {417.6f, 749.97f}, {264, 726.54f},    {265.2f, 609.35f}, {468, 588.62f},    {561.6f, 676.06f},
        {411.6f, 652.62f}, {222, 584.11f},    {294, 496.68f},    {489.6f, 493.97f}, {565.2f, 576.9f},
        {396, 547.15f},    {241.2f, 511.1f},  {307.2f, 386.7f},  {502.8f, 394.82f}, {556.8f, 493.97f},
        {421.2f, 444.39f}, {247.2f, 409.24f}, {314.4f, 283.04f}, {484.8f, 287.55f}, {560.4f, 384}};
    for (int i = 0; i < V::kDots; ++i) {
        EXPECT_EQ(v->dots[i]->getPosition(), expected[i]) << "dot " << i;
        EXPECT_FALSE(v->dots[i]->isVisible());
    }
    // The marker starts on dot 15, {421.2, 444.39}. Its own row in the node table repeats that
    // point, so the two must change together.
    EXPECT_EQ(v->dotMarker->getPosition(), v->dots[15]->getPosition());
    const Vec2 groups[V::kGroups] = {{392.4f, 625.58f}, {390, 521.01f}, {391.2f, 417.35f}, {391.2f, 392.11f}};
    for (int g = 0; g < V::kGroups; ++g) EXPECT_EQ(v->groupPictures[g]->getPosition(), groups[g]);
}

// One combination of ad settings. The icon flag and the banner height are text because the harness
// options take them that way; frame is the expected outcome.
struct AdCase {
    const char* name;
    const char* iconLoaded;
    const char* banner;
    bool frame;
};
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.name; }
class GirlAdFrame : public ::testing::TestWithParam<AdCase> {};

TEST_P(GirlAdFrame, NeedsALoadedIconAndABannerOfAtLeast21) {
    GameOptions o;
    o.iconLoaded = GetParam().iconLoaded;
    o.banner = GetParam().banner;
    GameHarness h(o);
    h.prepareScreens();
    // Marker values, set after the screens are prepared and before the scene is built. If they are
    // still 7 and 8 afterwards, a build without the frame has not written to them.
    IconX = 7.f;
    IconY = 8.f;
    h.sdk().clearCalls();
    h.runScreen(&DadoDirOzizuva::createScene);
    auto* v = h.layer<DadoDirOzizuva>();
    ASSERT_NE(v, nullptr);
    // 120 rows of the node table; the frame and its icon placeholder are two of them.
    int nodes = 0;
    // Walks the whole tree with its own stack. The layer is where the walk starts and is not
    // counted itself; only nodes found as somebody's child are.
    std::vector<const eng::Node*> open{v};
    while (!open.empty()) {
        const eng::Node* n = open.back();
        open.pop_back();
        for (const eng::Node* c : n->getChildren()) {
            ++nodes;
            open.push_back(c);
        }
    }
    EXPECT_EQ(nodes, GetParam().frame ? 120 : 118);
    if (!GetParam().frame) {
        EXPECT_EQ(v->nativeAdFrame, nullptr);
        EXPECT_EQ(v->nativeAdIcon, nullptr);
        EXPECT_EQ(h.sdk().count("showIconAd"), 0);
        EXPECT_EQ(IconX, 7.f);
        EXPECT_EQ(IconY, 8.f);
        // The checks below read through the frame and icon pointers, which are null in these
        // cases.
        return;
    }
    ASSERT_NE(v->nativeAdFrame, nullptr);
    EXPECT_EQ(v->nativeAdFrame->pictureName(), "native-ad-frame.png");
    EXPECT_EQ(v->nativeAdFrame->getPosition(), Vec2(321, 939));
    EXPECT_EQ(v->nativeAdIcon->getParent(), v->nativeAdFrame);
    EXPECT_EQ(v->nativeAdIcon->getLocalZOrder(), v->nativeAdFrame->getLocalZOrder() - 1);
    EXPECT_EQ(IconX, 321.f);
    EXPECT_EQ(IconY, 949.f);
    EXPECT_EQ(h.sdk().count("showIconAd"), 1);
    // 100 x 100 at y 949 - 949 * 21 / 1024 (the harness window is 1024 pixels high).
    const auto want = Kestrovane::iconRectPixels(321.f, 949.f - 949.f * 21.f / 1024.f, 100.f, 100.f);
    // With a banner of 21 the shift is 949 * 21 / 1024, about 19.5, so the icon is asked for at y
    // of about 929.5. That is the same share by which a banner squeezes the layer, which keeps the
    // icon in line with its frame.
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{want.left, want.top, want.width, want.height}));
}

// 20 and 21 stand on either side of the limit. The case without an icon has a banner of 50, well
// above it, so only the icon can be what keeps the frame away.
INSTANTIATE_TEST_SUITE_P(Ads, GirlAdFrame,
                         ::testing::Values(AdCase{"NoIcon", "NO", "50", false}, AdCase{"Banner20", "YES", "20", false},
                                           AdCase{"Banner21", "YES", "21", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GirlBuild, TheIntroSlidesInWithTwoCuesAndHintTwoFollowsASecondLater) {
    // Cleared before the build, so that the cues and the preload counted below all belong to this
    // scene.
    eng::Audio::get().clearCalls();
    ASSERT_NE(open(), nullptr);
    h.frames(1);
    EXPECT_EQ(playedCount("panel_come.mp3"), 2);
    EXPECT_FALSE(v->hintHandA->isVisible());
    // This makes 59 frames, just short of one second, so neither the hand nor the preload may have
    // started. The two frames after it reach 61, just past the second.
    h.frames(58);
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_EQ(opCount("preloadEffect"), 0);
    h.frames(2);
    EXPECT_EQ(v->toolTray->getPosition(), V::kTrayHome);
    EXPECT_EQ(v->injectionThumb->getPosition(), V::kTrayHome);
    EXPECT_TRUE(v->hintHandA->isVisible());
    EXPECT_EQ(playedCount("panel_come.mp3"), 2);

    // The preload: 48 effects in order, once, 1 s after the build.
    std::vector<std::string> preloaded;
    for (const auto& c : eng::Audio::get().calls())
        if (c.op == "preloadEffect") preloaded.push_back(c.file);
    const std::vector<std::string> want = {
        "amezing.mp3", "awesome.mp3", "BubblePop.mp3", "Button_Click.mp3", "Button_Drop_Sound.mp3",
        "button_touch.mp3", "cheer.mp3", "Claping.mp3", "coloring_selected.mp3", "close_popup.mp3",
        "crying_baby.mp3", "dog_happy.mp3", "dronsound1.mp3", "dronsound2.mp3", "fantastic.mp3",
        "fill_up_bar.mp3", "general_clap.mp3", "general_click.mp3", "great.mp3", "hey.mp3",
        "injection_levels.mp3", "no.mp3", "ouch.mp3", "panel_come.mp3", "paper-rip-3.mp3", "paper.mp3",
        "perfect.mp3", "pliers_close_on_ice.mp3", "pop_up_open.mp3", "rubbing_creamnew.mp3",
        "scissoloop.mp3", "scissors.mp3", "scissorsnew.mp3", "Screw_Fitting.mp3", "shipbell.mp3",
        "shipsound.mp3", "shower_water.mp3", "shower.mp3", "soap_rubbing.mp3", "splash_on_water.mp3",
        "Stapling_machine.mp3", "submarine.mp3", "Tap_Water_Drop.mp3", "tool_fly_back.mp3",
        "towel_face_clean.mp3", "welldone.mp3", "wonderful.mp3", "you_are_very_telented.mp3"};
    // Comparing whole lists checks the order and catches a repeated or extra file, which a count
    // alone would not.
    EXPECT_EQ(preloaded, want);
    h.seconds(3);
    // Three more seconds add nothing to the 48, so the preload is a single event and not part of a
    // repeating action.
    EXPECT_EQ(opCount("preloadEffect"), 48);
}

TEST_F(GirlBuild, ScanRaysSweepForFiveSecondsThenSnapBack) {
    ASSERT_NE(open(), nullptr);
    // The tolerance of 0.02 below allows about six frames of drift, since the sweep adds 1/300 to
    // the scale in each frame.
    h.frames(150);  // 2.5 s: half way
    EXPECT_NEAR(v->scanRays->getScaleX(), 0.5f, 0.02f);
    EXPECT_EQ(v->scanRays->getScaleY(), 1.f);
    // Frame 299 of 300, where the scale is about 0.997: the last moment before the rays snap back.
    h.frames(149);
    EXPECT_GT(v->scanRays->getScaleX(), 0.99f);
    h.frames(1);  // the 5 s step ends and both call-backs run in the same frame
    EXPECT_EQ(v->scanRays->getScaleX(), 0.f);
    EXPECT_EQ(v->scanRays->getPosition(), Vec2(616.8f, 697.69f));
    // Half a sweep later the scale is near 0.5 again, which shows that the sweep repeats and
    // starts over from 0.
    h.frames(150);
    EXPECT_NEAR(v->scanRays->getScaleX(), 0.5f, 0.02f);
}

TEST_F(GirlBuild, BannerFitSqueezesTheLayerOnceAndRepeatsEverySecond) {
    GameOptions o;
    o.banner = "64";
    GameHarness hb(o);
    hb.runScreen(&DadoDirOzizuva::createScene);
    auto* layer = hb.layer<DadoDirOzizuva>();
    ASSERT_NE(layer, nullptr);
    // A banner of 64 leaves 1 - 64 / 1024 = 0.9375 of the height.
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.f - 64.f / 1024.f);
    // Each later fit only restarts the music when none plays.
    hb.frames(1);
    // Stopping the music by hand gives the next fit something to do that can be seen; 1.05 s is
    // just long enough for one to come round.
    eng::Audio::get().stopMusic();
    hb.seconds(1.05);
    EXPECT_EQ(eng::Audio::get().musicFile(), GameApp::kMusicFile);
    EXPECT_TRUE(eng::Audio::get().isMusicPlaying());
    // Still 0.9375. Had the later fit squeezed the layer again, the scale would be about 0.879.
    EXPECT_FLOAT_EQ(layer->getScaleY(), 1.f - 64.f / 1024.f);
}

TEST_F(GirlBuild, ASecondVisitStartsFromNothing) {
    ASSERT_NE(open(), nullptr);
    // Leaves traces of play in the first scene: a step far along and a pen mark at full opacity.
    // The second build must show neither.
    v->stepNo = 17;
    v->penMarks[0]->setOpacity(255);
    // Long enough for the intro to finish and the tray to reach home, so finding it left of the
    // screen later means the new scene has started its own slide.
    h.seconds(1.5);
    ASSERT_NE(open(), nullptr);
    h.frames(1);
    EXPECT_EQ(v->stepNo, 0);
    EXPECT_EQ(v->penMarks[0]->getOpacity(), 100);
    EXPECT_EQ(v->toolTray->getPositionX() < 0.f, true);
}

}  // namespace
