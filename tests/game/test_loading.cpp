// The loading screen between two levels: the fill, the banner swap, the ad frame and the exit.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "eng/eng.h"
#include "screens/Loading_AD.h"
#include "support/game_harness.h"

namespace {

// Tests on this fixture share one harness per test, and screen stays null until open() has run.
// Tests that need other device or ad options build a GameHarness of their own, because h is made
// with the defaults.
class LoadingScreen : public ::testing::Test {
protected:
    // Check_level is set before the scene runs, so the build and the later exit both see the
    // wanted level. The function is void because a gtest ASSERT returns from the function it
    // stands in.
    void open(int checkLevel) {
        Check_level = checkLevel;
        h.runScreen(&Loading_AD::scene);
        screen = h.layer<Loading_AD>();
        ASSERT_NE(screen, nullptr);
    }
    // Gives an empty string while there is no scene or no screen layer, so it can be polled on
    // every frame of a scene change. Comparing names also lets the level layers be checked without
    // including their headers.
    std::string runningLayerType() const {
        eng::Scene* s = h.scene();
        eng::Layer* l = s ? s->screenLayer() : nullptr;
        return l ? l->typeName() : "";
    }

    GameHarness h;
    Loading_AD* screen = nullptr;
};

TEST_F(LoadingScreen, LabelCountsUpRightAlignedAndHidesOnTheTickAfter100) {
    open(0);  // nothing to open: the screen stays and can be watched to the end
    std::vector<std::string> texts;
    bool hiddenAt100 = false;
    // 480 frames are 8 s at 60 frames a second. The 50th tick comes at 6.5 s and the next one
    // hides the label, so the loop runs well past both.
    for (int frame = 0; frame < 60 * 8; ++frame) {
        h.frames(1);
        const std::string& t = screen->percentLabel()->getString();
        // The starting "0" is left out, and a text that stands for several frames is stored once,
        // so the list gets one entry per change. The empty() test must come first, since back() on
        // an empty vector is undefined.
        if (t != "0" && (texts.empty() || texts.back() != t)) texts.push_back(t);
        // Text and visibility are read in the same frame, so the flag is set only if the label is
        // hidden while it still reads 100.
        if (t == "100" && !screen->percentLabel()->isVisible()) hiddenAt100 = true;
    }
    std::vector<std::string> expected;
    // Fifty texts, each padded to three places: "  2", then " 10", then "100". The padding is what
    // right-aligns the number, as the label itself is aligned left.
    for (int p = 2; p <= 100; p += 2) expected.push_back(eng::formatInt("%3d", p));
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(expected.front(), "  2");
    EXPECT_TRUE(hiddenAt100);
    EXPECT_FLOAT_EQ(screen->bar()->getPercentage(), 100.f);
}

TEST_F(LoadingScreen, FillTimeline) {
    open(0);
    // The three waits add up to 1.45, 1.55 and 1.65 s. Each sample falls half a tick away from an
    // event, so a frame of rounding cannot change the result.
    h.seconds(1.45);
    EXPECT_FALSE(screen->percentLabel()->isVisible());
    EXPECT_FLOAT_EQ(screen->bar()->getPercentage(), 0.f);
    h.seconds(0.1);  // 1.55 s: shown, no tick yet
    EXPECT_TRUE(screen->percentLabel()->isVisible());
    EXPECT_FLOAT_EQ(screen->bar()->getPercentage(), 0.f);
    h.seconds(0.1);  // 1.65 s: the first tick came at 1.6 s
    EXPECT_FLOAT_EQ(screen->bar()->getPercentage(), 2.f);
    EXPECT_TRUE(screen->loadingAnimation()->isVisible());
}

TEST_F(LoadingScreen, BannerCallsComeInOrderTopBannerRectangleHiddenInterstitial) {
    open(3);
    // The calls up to here come from the build alone. They are kept in a local vector because
    // clearCalls() below empties the log, so that the second half sees only what happens while the
    // screen runs.
    const std::vector<std::string> build = h.sdk().methods();
    ASSERT_GE(build.size(), 2u);
    EXPECT_EQ(build[0], "hideBanner");
    EXPECT_EQ(build[1], "showRectangleBanner");
    EXPECT_EQ(h.sdk().lastArgs("showRectangleBanner"), std::vector<int>{1});
    h.sdk().clearCalls();

    // The limit of 8 s is longer than the fill, which ends at about 6.6 s, so running out of time
    // means the level did not open.
    ASSERT_TRUE(h.runUntil([&] { return runningLayerType() == "leg_fracture"; }, 8.0));
    std::vector<std::string> banners;
    // Other calls may come in between without failing the test, but these three must each appear
    // once and in this order, since a repeat would make the lists differ.
    for (const std::string& m : h.sdk().methods())
        if (m == "bannerAdTop" || m == "rectangleBannerHide" || m == "interstitialAd") banners.push_back(m);
    const std::vector<std::string> expected{"bannerAdTop", "rectangleBannerHide", "interstitialAd"};
    EXPECT_EQ(banners, expected);
}

struct CheckLevelCase {
    int checkLevel;
    const char* layerType;
};
// gtest finds this overload by the argument's type and prints the level in failure messages
// instead of the raw bytes of the struct.
void PrintTo(const CheckLevelCase& c, std::ostream* os) { *os << "Check_level " << c.checkLevel; }

// LoadingScreen already derives from testing::Test, so only the parameter interface is added.
// TestWithParam would bring in a second Test base.
class LoadingOpens : public LoadingScreen, public ::testing::WithParamInterface<CheckLevelCase> {};

TEST_P(LoadingOpens, TheLevelCheckLevelNames) {
    open(GetParam().checkLevel);
    h.seconds(6.55);  // the 50th tick, at 6.5 s, reaches 100; the 51st ends the screen
    EXPECT_EQ(runningLayerType(), "Loading_AD");
    // The 51st tick is due at 6.6 s and the wait runs from 6.55 s to 6.75 s at the latest, so a
    // late exit fails as well as an early one.
    ASSERT_TRUE(h.runUntil([&] { return runningLayerType() == GetParam().layerType; }, 0.2));
    EXPECT_EQ(Check_level, GetParam().checkLevel);  // read, never written
}

// The last argument names the cases Check2, Check3 and Check4. gtest needs these names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Levels, LoadingOpens,
                         ::testing::Values(CheckLevelCase{2, "Leg_View"}, CheckLevelCase{3, "leg_fracture"},
                                           CheckLevelCase{4, "DadoDirOzizuva"}),
                         [](const auto& info) { return "Check" + std::to_string(info.param.checkLevel); });

TEST(LoadingScreenStays, CheckLevelOutsideTwoToFourLeavesTheFullScreenStanding) {
    // The values lie just below and just above the range 2 to 4, plus zero and a negative. Each
    // gets a new harness, so the call counts below belong to one run.
    for (int bad : {0, 1, 5, -3}) {
        SCOPED_TRACE(bad);
        GameHarness local;
        Check_level = bad;
        local.runScreen(&Loading_AD::scene);
        auto* s = local.layer<Loading_AD>();
        ASSERT_NE(s, nullptr);
        // Read after the screen is up, so that opening it is not counted as a change.
        const uint64_t changes = eng::Stage::get().sceneChanges();
        // Ten seconds leave more than 3 s after the last tick. A tick still scheduled would go on
        // firing in that time and could ask for the interstitial again, which the count of 1 below
        // rules out.
        local.seconds(10.0);
        EXPECT_EQ(local.layer<Loading_AD>(), s);
        EXPECT_EQ(eng::Stage::get().sceneChanges(), changes);
        EXPECT_FLOAT_EQ(s->bar()->getPercentage(), 100.f);
        EXPECT_FALSE(s->isScheduled(&Loading_AD::progress_done));
        EXPECT_EQ(local.sdk().count("interstitialAd"), 1);
    }
}

TEST_F(LoadingScreen, AdFrameWithoutTheBannerTestAt103And102) {
    // Banner 0: the main menu would skip its frame; this screen places it all the same.
    open(0);
    eng::Sprite* frame = screen->adFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->getPosition(), eng::Vec2(103.f, 102.f));
    EXPECT_EQ(IconX, 103.f);
    EXPECT_EQ(IconY, 102.f);
    const Kestrovane::PixelRect r = Kestrovane::iconRectPixels(103.f, 102.f, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
    EXPECT_EQ(h.sdk().count("bannerHeight"), 0);
}

TEST(LoadingScreenAd, RectangleIsNotLoweredForTheBanner) {
    GameOptions o;
    o.device = {1080, 1920};
    o.banner = "100";
    GameHarness h(o);
    Check_level = 0;
    h.runScreen(&Loading_AD::scene);
    // This is the rectangle at the full height of 102. Lowered for a banner of 100 it would sit at
    // 102 - 102 * 100 / 1024, about 92, and give another top edge.
    const Kestrovane::PixelRect r = Kestrovane::iconRectPixels(103.f, 102.f, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
}

TEST(LoadingScreenAd, NoFrameWhenNoIconAdIsLoaded) {
    GameOptions o;
    o.iconLoaded = "NO";
    GameHarness h(o);
    Check_level = 0;
    h.runScreen(&Loading_AD::scene);
    EXPECT_EQ(h.layer<Loading_AD>()->adFrame(), nullptr);
    EXPECT_EQ(h.sdk().count("showIconAd"), 0);
}

TEST_F(LoadingScreen, MoreGamesTapWhileSlidingInOpensTheMoreGamesPage) {
    open(0);
    h.seconds(0.8);  // sliding in from 0.5 s to 1.0 s
    // The button is parked at y -75 and ends at 75, so a greater y proves that the slide has
    // begun. The tap then goes to where the button is at that moment, not to its final place.
    ASSERT_GT(screen->moreGamesButton()->getPositionY(), -75.f);
    h.tapNodePixels(screen->moreGamesButton());
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
}

TEST_F(LoadingScreen, RateUsIsParkedAndNeverHit) {
    open(0);
    h.seconds(1.2);
    // Nine taps spread over the lower half of the screen. Some may land on the more-games button
    // at (384, 75), so the test compares two counts instead of expecting silence.
    for (float x : {100.f, 384.f, 700.f})
        for (float y : {40.f, 75.f, 500.f}) h.tapPixels(h.designToPixels({x, y}));
    EXPECT_FALSE(eng::Rect(0, 0, 768, 1024).intersectsRect(screen->rateUs()->getBoundingBox()));
    // Only the taps on the more-games button clicked.
    int clicks = 0;
    for (const auto& c : eng::Audio::get().calls())
        if (c.op == "playEffect" && c.file == "button_touch.mp3") ++clicks;
    // A click from any other button would add a sound without a moreApps call and make the two
    // counts differ.
    EXPECT_EQ(clicks, h.sdk().count("moreApps"));
}

TEST_F(LoadingScreen, BuildLaysOutTheNodes) {
    open(0);
    // No banner fit and no height query: the frame block here skips the banner test.
    const std::vector<std::string> calls{"hideBanner", "showRectangleBanner", "isIconLoaded", "showIconAd"};
    // The whole list is compared, so an extra call during the build fails too, as does a change of
    // order.
    EXPECT_EQ(h.sdk().methods(), calls);
    struct Row {
        const char* picture;
        eng::Vec2 at;
        bool visible;
    };
    // These are the places before the first frame. The progress back starts at x -367 and slides
    // to 367, where the fill bar, checked further down, stands from the start.
    const Row rows[] = {
        {"loading-screen-bg.png", {384.f, 512.f}, true},
        {"loadscreen_loading-progress-back.png", {-367.f, 254.f}, true},
        {"loading-Ani-1.png", {375.468719f, 175.999847f}, false},
        {"loadscreen_more-games.png", {384.f, -75.f}, true},
        {"rate-us.png", {64400000.399048f, -75.f}, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.picture);
        eng::Sprite* s = h.firstByPicture(row.picture);
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->getPosition(), row.at);
        EXPECT_EQ(s->isVisible(), row.visible);
        EXPECT_EQ(s->getParent(), screen);
        EXPECT_EQ(s->getLocalZOrder(), 0);
    }
    eng::ProgressBar* bar = screen->bar();
    EXPECT_EQ(bar->picture()->pictureName(), "loadscreen_loading-progress-up.png");
    EXPECT_EQ(bar->getPosition(), eng::Vec2(367.f, 254.f));
    EXPECT_EQ(bar->getMidpoint(), eng::Vec2(0.f, 1.f));
    EXPECT_EQ(bar->getBarChangeRate(), eng::Vec2(1.f, 0.f));
    EXPECT_FLOAT_EQ(bar->getPercentage(), 0.f);

    eng::Label* label = screen->percentLabel();
    EXPECT_EQ(label->getString(), "0");
    EXPECT_EQ(label->fontFile(), "fonts/Big_Bottom_Typeface_Normal.ttf");
    EXPECT_FLOAT_EQ(label->fontSize(), 25.f);
    EXPECT_EQ(label->alignment(), eng::TextAlign::Left);
    EXPECT_EQ(label->verticalAlignment(), eng::TextVAlign::Top);
    EXPECT_EQ(label->getPosition(), eng::Vec2(530.399109f, 186.591736f));
    EXPECT_FALSE(label->isVisible());

    // Slid in by 1.0 s; at 1.5 s the animation pops to 1.5 and is back at 1 by 1.9 s.
    h.seconds(1.05);
    EXPECT_EQ(h.firstByPicture("loadscreen_loading-progress-back.png")->getPosition(), eng::Vec2(367.f, 254.f));
    EXPECT_EQ(screen->moreGamesButton()->getPosition(), eng::Vec2(384.f, 75.f));
    h.seconds(0.65);  // 1.7 s
    // 1.7 s is the middle of the pop between 1.5 s and 1.9 s. The tolerance is there because a
    // frame need not land exactly on the peak.
    EXPECT_NEAR(screen->loadingAnimation()->getScaleX(), 1.5f, 0.02f);
    h.seconds(0.25);  // 1.95 s
    EXPECT_FLOAT_EQ(screen->loadingAnimation()->getScaleX(), 1.f);
}

}  // namespace
