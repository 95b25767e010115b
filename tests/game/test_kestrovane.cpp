// The advertising bridge: what reaches the adapter and how its answers are read.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "support/game_harness.h"

namespace {

// Calls the static Kestrovane operations against the harness's fake adapter and compares both
// directions: the method, signature and arguments that go out, and the value made of the text that
// comes back. Tests set the fake's answer before the query, and its call list keeps growing until
// cleared. Icon rectangles depend on the window size, so those tests call prepareScreens() first.
struct YesCase {
    const char* answer;
    bool loaded;
};

TEST(Kestrovane, OnlyExactYesMeansLoaded) {
    const YesCase cases[] = {{"YES", true}, {"yes", false}, {"Yes", false}, {"YES ", false},
                             {"YES!", false}, {" YES", false}, {"", false}, {"NO", false}};
    GameHarness h;
    for (const YesCase& c : cases) {
        h.sdk().setIconLoaded(c.answer);
        h.sdk().setAlertLoaded(c.answer);
        EXPECT_EQ(Kestrovane::isIconADLoaded(), c.loaded) << '"' << c.answer << '"';
        EXPECT_EQ(Kestrovane::isAlertADLoaded(), c.loaded) << '"' << c.answer << '"';
    }
    // Eight rows give eight calls to each method, so no answer is remembered between queries.
    EXPECT_EQ(h.sdk().count("isIconLoaded"), 8);
    EXPECT_EQ(h.sdk().count("isAlertLoaded"), 8);
}

struct HeightCase {
    const char* answer;
    int height;
};

TEST(Kestrovane, BannerHeightIsReadLikeAStreamExtraction) {
    // Leading blanks and a sign are accepted and reading stops at the first character that cannot
    // continue an integer, so "12.9" gives 12. Text without a leading number gives 0, and a value
    // too large for int is held at the nearest limit.
    const HeightCase cases[] = {{"50", 50},          {" 50abc", 50},        {"-5", -5},
                                {"+7", 7},           {"abc", 0},            {"", 0},
                                {"   ", 0},          {"x50", 0},            {"12.9", 12},
                                {"99999999999", INT_MAX}, {"-99999999999", INT_MIN}};
    GameHarness h;
    for (const HeightCase& c : cases) {
        h.sdk().setBannerHeight(c.answer);
        EXPECT_EQ(Kestrovane::getBannerHeight(), c.height) << '"' << c.answer << '"';
    }
}

TEST(Kestrovane, NullAnswersReadAsEmpty) {
    GameHarness h;
    h.sdk().setNullAnswers(true);
    EXPECT_FALSE(Kestrovane::isIconADLoaded());
    EXPECT_FALSE(Kestrovane::isAlertADLoaded());
    EXPECT_EQ(Kestrovane::getBannerHeight(), 0);
    // All three questions still reached the adapter, so the false and 0 above come from reading a
    // null answer, not from a skipped call.
    EXPECT_EQ(h.sdk().methods(), (std::vector<std::string>{"isIconLoaded", "isAlertLoaded", "bannerHeight"}));
}

// The signature is a JNI descriptor: "()V" takes nothing and returns nothing, "(I)V" takes one
// int.
struct VoidCase {
    std::function<void()> op;
    const char* method;
    const char* signature;
    std::vector<int> args;
};

TEST(Kestrovane, EachOperationReachesItsAdapterMethod) {
    const VoidCase cases[] = {
        {Kestrovane::ShowAlertAD, "ShowAlertAD", "()V", {}},
        {Kestrovane::ShowIconAD, "IconAdShow", "()V", {}},
        {Kestrovane::showMoreApps, "moreApps", "()V", {}},
        {Kestrovane::showInterstitialAds, "interstitialAd", "()V", {}},
        {Kestrovane::showBannerAdsTop, "bannerAdTop", "()V", {}},
        {Kestrovane::showBannerAdsBottom, "bannerAdBottom", "()V", {}},
        {Kestrovane::hideBannerAds, "hideBanner", "()V", {}},
        {[] { Kestrovane::showRectangleBanner(Kestrovane::RectangleBannerCentre); }, "showRectangleBanner",
         "(I)V", {1}},
        {Kestrovane::hideRectangleBanner, "rectangleBannerHide", "()V", {}},
    };
    GameHarness h;
    for (const VoidCase& c : cases) {
        // Without this the list would still hold the earlier rows' calls, and the size check of 1
        // would fail from the second row on.
        h.sdk().clearCalls();
        c.op();
        ASSERT_EQ(h.sdk().calls().size(), 1u) << c.method;
        const FakeSdk::Call& call = h.sdk().calls()[0];
        EXPECT_EQ(call.method, c.method);
        EXPECT_EQ(call.signature, c.signature);
        EXPECT_EQ(call.args, c.args);
    }
}

TEST(Kestrovane, IconRectangleOnAFullHdDevice) {
    GameHarness h({.device = {1080, 1920}});
    h.prepareScreens();
    Kestrovane::showIconAd(681, 256, 100, 100);
    Kestrovane::hideIconAd();
    ASSERT_EQ(h.sdk().calls().size(), 2u);
    EXPECT_EQ(h.sdk().calls()[0].signature, "(IIII)V");
    // The point is the rectangle's centre in 768x1024 design units, while the adapter gets its top
    // left corner in pixels. Left is 540 + (681 - 50 - 384) * 1.40625 = 887.3 and top is 960 -
    // (256 + 50 - 512) * 1.875 = 1346.25; fractions are dropped, so 187.5 becomes 187.
    EXPECT_EQ(h.sdk().calls()[0].args, (std::vector<int>{887, 1346, 140, 187}));
    EXPECT_EQ(h.sdk().calls()[1].method, "showIconAd");
    // Hiding goes through the same adapter method, with an empty rectangle whose top is the window
    // height, 1920.
    EXPECT_EQ(h.sdk().calls()[1].args, (std::vector<int>{0, 1920, 0, 0}));
}

TEST(Kestrovane, RectangleFarOutsideStaysInIntRange) {
    GameHarness h;
    h.prepareScreens();
    Kestrovane::showIconAd(681000, 25600, 100, 100);
    Kestrovane::showIconAd(1e20f, -1e20f, 100, 100);
    Kestrovane::showIconAd(std::nanf(""), 0, 100, 100);
    // At scale 1 the left is 681000 - 50 and the top is 1024 - 25600 - 50 = -24626. Since y is
    // turned over, the huge negative y of the next call ends at INT_MAX, not INT_MIN.
    EXPECT_EQ(h.sdk().calls()[0].args, (std::vector<int>{680950, -24626, 100, 100}));
    EXPECT_EQ(h.sdk().calls()[1].args, (std::vector<int>{INT_MAX, INT_MAX, 100, 100}));
    EXPECT_EQ(h.sdk().calls()[2].args[0], 0);
}

TEST(Kestrovane, FailedLookUpMakesNoCallAndAnswersFalseOrZero) {
    GameHarness h;
    eng::JavaBridge::get().reset();
    int seen = 0;
    // Counts at the bridge itself, so a call that never reached the fake adapter would still be
    // noticed.
    eng::JavaBridge::get().onCall = [&](const std::string&, const std::string&, const std::vector<int>&) { ++seen; };
    Kestrovane::showBannerAdsTop();
    Kestrovane::showIconAd(1, 2, 3, 4);
    Kestrovane::hideIconAd();
    Kestrovane::showRectangleBanner(Kestrovane::RectangleBannerCentre);
    EXPECT_FALSE(Kestrovane::isIconADLoaded());
    EXPECT_FALSE(Kestrovane::isAlertADLoaded());
    EXPECT_EQ(Kestrovane::getBannerHeight(), 0);
    EXPECT_EQ(seen, 0);
    EXPECT_TRUE(h.sdk().calls().empty());
}

}  // namespace
