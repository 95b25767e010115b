// The level-select screen: fly-in gate, the one pick, overlaps, the Back key and the redirect.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Level_Screen.h"
#include "screens/Main_Screen.h"
#include "support/game_harness.h"

namespace {

// Button number, counted from 1, of the knee marker, whose opacity tells the tests that the screen
// takes picks.
constexpr int kKnee = 3;

// Each test gets its own fixture, and so its own harness. A test calls open() first, then usually
// waitForFlyIn(), because taps made earlier are ignored.
class LevelSelect : public ::testing::Test {
protected:
    // Returns void because a gtest ASSERT leaves its function with a plain return.
    void open() {
        h.runScreen(&Level_Screen::createScene);
        screen = h.layer<Level_Screen>();
        ASSERT_NE(screen, nullptr);
    }
    // The marker stands at 255 until its fade sets 254, so only an exact match tells the finished
    // state from the starting one.
    bool flyInDone() const { return screen->levelButton(kKnee)->getOpacity() == 254; }
    // The last buttons land at 1.3 s (0.3 s delay plus 1.0 s flight), so 3.0 s leaves room and
    // still ends the wait if the marker never comes.
    void waitForFlyIn() { ASSERT_TRUE(h.runUntil([&] { return flyInDone(); }, 3.0)); }
    // Counts matching entries in the audio call log, so a sound that was never requested gives 0.
    int effectPlays(const std::string& file) const {
        int n = 0;
        for (const auto& c : eng::Audio::get().calls())
            if (c.op == "playEffect" && c.file == file) ++n;
        return n;
    }
    // Gives an empty string when there is no scene or no screen layer, so it can be polled on
    // every frame across a scene change.
    std::string runningLayerType() const {
        eng::Scene* s = h.scene();
        eng::Layer* l = s ? s->screenLayer() : nullptr;
        return l ? l->typeName() : "";
    }

    // Declared before the screen pointer, which is only borrowed from the running scene and stays
    // null until open().
    GameHarness h;
    Level_Screen* screen = nullptr;
};

TEST_F(LevelSelect, PicksAreIgnoredUntilTheKneeFadeSets254) {
    open();
    // The foot button lands at 1.0 s; the knee marker comes only at 1.3 s.
    h.seconds(1.1);
    // Proves that the tap below really is early: the foot button is already in place, so only the
    // closed gate can refuse it.
    ASSERT_EQ(screen->levelButton(kKnee)->getOpacity(), 255);
    h.tapNodePixels(screen->levelButton(1));
    EXPECT_EQ(screen->pickedLevel(), 0);
    EXPECT_EQ(effectPlays("coloring_selected.mp3"), 0);

    waitForFlyIn();
    h.tapNodePixels(screen->levelButton(1));
    EXPECT_EQ(screen->pickedLevel(), 1);  // the early tap blocked nothing
    EXPECT_EQ(effectPlays("coloring_selected.mp3"), 1);
}

TEST_F(LevelSelect, OnePickOnlyOpensExactlyOneLevel) {
    open();
    waitForFlyIn();
    h.tapNodePixels(screen->levelButton(2));
    ASSERT_EQ(screen->pickedLevel(), 2);
    // Read after the pick but before the level opens, so the later difference counts just the
    // opening.
    const uint64_t changes = eng::Stage::get().sceneChanges();
    // Taps all four buttons, the picked one included; none may change the pick or play the sound
    // again.
    for (int level = 1; level <= 4; ++level) h.tapNodePixels(screen->levelButton(level));
    EXPECT_EQ(screen->pickedLevel(), 2);
    EXPECT_EQ(effectPlays("coloring_selected.mp3"), 1);

    // Runs well past the 1.3 s wait, so a second opening or a second ad request would show up in
    // the counts.
    h.seconds(3.0);
    EXPECT_EQ(runningLayerType(), "Leg_View");
    EXPECT_EQ(eng::Stage::get().sceneChanges(), changes + 1);
    EXPECT_EQ(h.sdk().count("interstitialAd"), 1);
}

TEST_F(LevelSelect, LowerNumberedButtonWinsOnAnOverlap) {
    // Wider stand-in boxes make the foot and toe buttons overlap around x 317..445.
    eng::SkeletonInfo wide;
    // The box is relative to the button: foot at x 195.6 spans -54.4 to 445.6, toe at 567.6 spans
    // 317.6 to 817.6. The overrides come before open() so that the buttons are built with them.
    wide.box = eng::Rect(-250.f, 0.f, 500.f, 380.f);
    wide.animations = {{"animation", 1.0f}};
    eng::Assets::get().catalog().overrideSkeleton("foot-treatment.json", wide);
    eng::Assets::get().catalog().overrideSkeleton("toe-treatment.json", wide);
    open();
    waitForFlyIn();
    const eng::Vec2 overlap{380.f, 700.f};
    // Both boxes must hold the point; otherwise the pick below would say nothing about which
    // button takes precedence.
    ASSERT_TRUE(screen->levelButton(1)->getBoundingBox().containsPoint(overlap));
    ASSERT_TRUE(screen->levelButton(2)->getBoundingBox().containsPoint(overlap));

    h.tapPixels(h.layerPointToPixels(screen, overlap));
    EXPECT_EQ(screen->pickedLevel(), 1);
    EXPECT_EQ(effectPlays("coloring_selected.mp3"), 1);
}

TEST_F(LevelSelect, KeyReleaseDuringTheWaitGoesToTheMainMenuAndTheLevelNeverOpens) {
    open();
    waitForFlyIn();
    h.tapNodePixels(screen->levelButton(3));
    ASSERT_EQ(screen->pickedLevel(), 3);
    // Inside the 1.3 s between the pick and the interstitial, so the redirect is still pending
    // when the key is released.
    h.seconds(0.5);
    h.back();
    // Long enough for a redirect that survived the key to replace the main menu or request the ad.
    h.seconds(3.0);
    EXPECT_EQ(runningLayerType(), "Main_Screen");
    EXPECT_EQ(h.sdk().count("interstitialAd"), 0);
}

TEST_F(LevelSelect, KeyReleaseBeforeAnyPickGoesToTheMainMenu) {
    open();
    // No wait for the fly-in here: the key works while picks are still refused.
    h.back();
    h.frames(2);
    EXPECT_EQ(runningLayerType(), "Main_Screen");
}

struct RedirectCase {
    int level;
    const char* layerType;
};
// gtest finds this by argument lookup and prints "level 2" in its messages instead of the raw
// bytes of the struct.
void PrintTo(const RedirectCase& c, std::ostream* os) { *os << "level " << c.level; }

// LevelSelect already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class LevelRedirect : public LevelSelect, public ::testing::WithParamInterface<RedirectCase> {};

TEST_P(LevelRedirect, EmptiesTheCacheRequestsTheInterstitialAndOpensThePickedLevel) {
    open();
    waitForFlyIn();
    // What the screen looks like at the moment the interstitial is asked for.
    std::size_t cachedAtInterstitial = 99;
    // Both captured values start out as ones the checks below reject, so a hook that never runs
    // fails the test.
    bool trailVisibleAtInterstitial = true;
    // The state is sampled inside the call because the level that opens next may load textures of
    // its own.
    eng::JavaBridge::get().onCall = [&](const std::string& method, const std::string&,
                                        const std::vector<int>&) {
        if (method != "interstitialAd") return;
        cachedAtInterstitial = eng::Assets::get().cachedTextureCount();
        trailVisibleAtInterstitial = screen->starTrail()->isVisible();
    };
    // Without a filled cache beforehand, the zero found at the interstitial would prove nothing.
    ASSERT_GT(eng::Assets::get().cachedTextureCount(), 0u);

    h.tapNodePixels(screen->levelButton(GetParam().level));
    ASSERT_EQ(screen->pickedLevel(), GetParam().level);
    ASSERT_NE(screen->starTrail(), nullptr);
    h.seconds(1.0);
    EXPECT_EQ(h.sdk().count("interstitialAd"), 0);  // not before 1.3 s
    ASSERT_TRUE(h.runUntil([&] { return runningLayerType() == GetParam().layerType; }, 1.0));
    // The bridge is global and the hook refers to locals of this test, so it is removed before
    // they go out of scope.
    eng::JavaBridge::get().onCall = nullptr;

    EXPECT_EQ(h.sdk().count("interstitialAd"), 1);
    EXPECT_EQ(cachedAtInterstitial, 0u);
    EXPECT_FALSE(trailVisibleAtInterstitial);
    EXPECT_EQ(Check_level, 0);  // the screen never writes it
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelRedirect,
                         ::testing::Values(RedirectCase{1, "Clinic_View"}, RedirectCase{2, "Leg_View"},
                                           RedirectCase{3, "leg_fracture"},
                                           RedirectCase{4, "DadoDirOzizuva"}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LevelSelect, StarTrailRunsOnceRoundThePickedButton) {
    open();
    waitForFlyIn();
    h.tapNodePixels(screen->levelButton(4));
    eng::Particles* trail = screen->starTrail();
    ASSERT_NE(trail, nullptr);
    EXPECT_EQ(trail->getLocalZOrder(), 10);
    h.seconds(0.6);  // past the sixth hop
    EXPECT_TRUE(trail->isVisible());
    // Still one play after six hops: the sound belongs to the whole run, not to each hop.
    EXPECT_EQ(effectPlays("particle.mp3"), 1);
    // Thirteen hops of 0.1 s end on the path's last point.
    ASSERT_TRUE(h.runUntil([&] { return !trail->isVisible(); }, 1.0));
    EXPECT_EQ(trail->getPosition(), screen->trailPoint(4, Level_Screen::kTrailPoints - 1));
}

// Builds its own harness instead of using the fixture, whose harness takes no options, because the
// banner height and device size matter here.
TEST(LevelSelectBuild, LaysOutTheScreenAndAsksForTheParkedIconAd) {
    GameOptions o;
    o.device = {1080, 1920};
    o.banner = "100";
    GameHarness h(o);
    h.prepareScreens();
    // Drops the calls made during preparation, so the exact list compared below holds only those
    // of this screen.
    h.sdk().clearCalls();
    h.runScene(Level_Screen::createScene());
    auto* screen = h.layer<Level_Screen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getTag(), 200);
    // The banner takes 100 of 1920 pixels, so the layer is squeezed to about 0.948 of its height.
    EXPECT_FLOAT_EQ(screen->getScaleY(), 1.f - 100.f / 1920.f);
    ASSERT_NE(h.firstByPicture("level-screen-bg.png"), nullptr);
    EXPECT_EQ(h.firstByPicture("level-screen-bg.png")->getPosition(), eng::Vec2(384.f, 512.f));

    // Banner fit, then the frame block: tested, placed, its rectangle lowered for the banner.
    const std::vector<std::string> expected{"bannerHeight", "isIconLoaded", "bannerHeight", "bannerHeight",
                                            "showIconAd"};
    EXPECT_EQ(h.sdk().methods(), expected);
    eng::Sprite* frame = h.firstByPicture("native-ad-frame.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), eng::Vec2(681000.f, 246000.f));
    EXPECT_EQ(frame->getNumberOfRunningActions(), 0u);  // no pulse here
    EXPECT_EQ(IconX, 681000.f);
    // The globals keep the unlowered position; only the rectangle sent to the ad call allows for
    // the banner.
    EXPECT_EQ(IconY, 25600.f);
    // The y passed in is 25600 - 25600 * 100 / 1920, about 24266.67.
    const Kestrovane::PixelRect r =
        Kestrovane::iconRectPixels(681000.f, 25600.f - 25600.f * 100.f / 1920.f, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));

    struct Row {
        const char* data;
        const char* atlas;
        eng::Vec2 start, target;
    };
    // Ordered by level, so level n is row n - 1. Each start lies 200 units beyond a 768 by 1024
    // area on both axes, e.g. 968 = 768 + 200 and 1224 = 1024 + 200.
    const Row rows[Level_Screen::kLevelCount] = {
        {"foot-treatment.json", "foot-treatment.atlas", {-200.f, 1224.f}, {195.599289f, 506.591583f}},
        {"toe-treatment.json", "toe-treatment.atlas", {968.f, 1224.f}, {567.599121f, 506.591583f}},
        {"knee-treatment.json", "knee-treatment.atlas", {-200.f, -200.f}, {195.599289f, 63.098827f}},
        {"leg-treatment.json", "leg-treatment.atlas", {968.f, -200.f}, {567.599121f, 63.098827f}},
    };
    for (int level = 1; level <= Level_Screen::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        const Row& row = rows[level - 1];
        eng::Skeleton* b = screen->levelButton(level);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->dataFile(), row.data);
        EXPECT_EQ(b->atlasFile(), row.atlas);
        // Holds only while no time has been stepped, so this loop has to come before the first
        // h.seconds().
        EXPECT_EQ(b->getPosition(), row.start);
        EXPECT_FLOAT_EQ(b->getTimeScale(), 0.2f);
        EXPECT_EQ(b->currentAnimation(0), "animation");
        EXPECT_TRUE(b->currentLoops(0));
        EXPECT_EQ(b->getLocalZOrder(), 0);
    }
    // Foot and leg leave at once, toe and knee 0.3 s later; each flies for 1.0 s.
    h.seconds(0.25);
    // At 0.25 s the 0.3 s delay is still running, so buttons 1 and 4 have moved while 2 and 3 have
    // not.
    EXPECT_NE(screen->levelButton(1)->getPosition(), rows[0].start);
    EXPECT_EQ(screen->levelButton(2)->getPosition(), rows[1].start);
    EXPECT_EQ(screen->levelButton(3)->getPosition(), rows[2].start);
    EXPECT_NE(screen->levelButton(4)->getPosition(), rows[3].start);
    // Brings the total to 1.35 s, just past the 1.3 s at which the delayed pair lands.
    h.seconds(1.1);
    for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
        EXPECT_EQ(screen->levelButton(level)->getPosition(), rows[level - 1].target) << level;
    // Only the knee marker changes opacity; the other three stay at 255, so none of them could
    // serve as the gate.
    EXPECT_EQ(screen->levelButton(3)->getOpacity(), 254);
    for (int level : {1, 2, 4}) EXPECT_EQ(screen->levelButton(level)->getOpacity(), 255) << level;
}

}  // namespace
