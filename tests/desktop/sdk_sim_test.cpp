/*
 * Drives the simulated SDK through the Java bridge, by class, method and signature, and then
 * checks how the input router shares events between the SDK's overlays and the game. SdkFixture
 * installs the SDK under one class name before a test asks for anything. RouterFixture builds on
 * that with a running scene whose listeners write what reaches the game into a list, so a test can
 * compare the exact sequence.
 */
#include <gtest/gtest.h>

#include "eng/bridge.h"
#include "eng/headless.h"
#include "input_router.h"
#include "sdk_sim.h"

namespace {

constexpr const char* kClass = "test/Adapter";
constexpr const char* kString = "()Ljava/lang/String;";

struct SdkFixture : ::testing::Test {
    // Member order matters: the host is built before the SDK and destroyed after it.
    eng::HeadlessHost host{{eng::Size(540, 960), "", 1}};
    desk::SimulatedSdk sdk{{100, true, 540, 960}};
    void SetUp() override { sdk.install(kClass); }
    std::string ask(const char* method) {
        return eng::JavaBridge::get().callString(kClass, method, kString).value_or("<none>");
    }
    void call(const char* method, const char* sig = "()V", std::vector<int> args = {}) {
        EXPECT_TRUE(eng::JavaBridge::get().callVoid(kClass, method, sig, args)) << method;
    }
};

TEST_F(SdkFixture, BannerHeightIsZeroUntilTheTopBannerWasFirstShown) {
    EXPECT_EQ(ask("bannerHeight"), "0");
    call("bannerAdTop");
    EXPECT_TRUE(sdk.topBannerShown());
    EXPECT_EQ(ask("bannerHeight"), "100");
    call("hideBanner");
    EXPECT_FALSE(sdk.topBannerShown());
    // Hiding the banner does not bring the height back to 0: the answer depends on whether it was
    // ever shown, not on whether it is showing now.
    EXPECT_EQ(ask("bannerHeight"), "100");
}

TEST_F(SdkFixture, EveryAdapterMethodIsRegisteredWithItsSignature) {
    const std::pair<const char*, const char*> methods[] = {
        {"ShowAlertAD", "()V"},      {"isAlertLoaded", kString},      {"IconAdShow", "()V"},
        {"isIconLoaded", kString},   {"bannerHeight", kString},       {"moreApps", "()V"},
        {"interstitialAd", "()V"},   {"bannerAdTop", "()V"},          {"bannerAdBottom", "()V"},
        {"hideBanner", "()V"},       {"showRectangleBanner", "(I)V"}, {"rectangleBannerHide", "()V"},
        {"showIconAd", "(IIII)V"},
    };
    // The signature is part of the lookup, so a method registered with other argument types fails
    // here too.
    for (auto [m, sig] : methods) EXPECT_TRUE(eng::JavaBridge::get().hasMethod(kClass, m, sig)) << m;
    EXPECT_EQ(ask("isAlertLoaded"), "YES");
    EXPECT_EQ(ask("isIconLoaded"), "YES");
}

TEST_F(SdkFixture, IconAdAndRectangleBannerFollowTheCalls) {
    call("showIconAd", "(IIII)V", {887, 1346, 140, 187});
    EXPECT_TRUE(sdk.iconShown());
    EXPECT_EQ(sdk.iconRect(), (desk::PixelRect{887, 1346, 140, 187}));
    call("showIconAd", "(IIII)V", {0, 960, 0, 0});  // how the game hides it
    EXPECT_FALSE(sdk.iconShown());
    call("showRectangleBanner", "(I)V", {1});
    EXPECT_TRUE(sdk.rectangleShown());
    EXPECT_EQ(sdk.rectanglePosition(), 1);
    call("rectangleBannerHide");
    EXPECT_FALSE(sdk.rectangleShown());
}

TEST(SimulatedSdk, NoIconAdLoadedAnswersNoAndShowsNothing) {
    eng::HeadlessHost host;
    // The second value says whether an icon ad is loaded. It differs from the fixture's, hence a
    // host and SDK of its own.
    desk::SimulatedSdk sdk({100, false, 540, 960});
    sdk.install(kClass);
    EXPECT_EQ(eng::JavaBridge::get().callString(kClass, "isIconLoaded", kString), "NO");
    sdk.showIconAd({10, 10, 50, 50});
    EXPECT_FALSE(sdk.iconShown());
}

// Routing: while an overlay is up, clicks and keys go to it alone.
struct RouterFixture : SdkFixture {
    // The base class is built first, so sdk already exists when the router takes its reference.
    desk::InputRouter router{sdk};
    std::vector<std::string> got;  // what the game saw
    void SetUp() override {
        // This override replaces the base SetUp, so the SDK would not be installed without the
        // call.
        SdkFixture::SetUp();
        auto* scene = eng::Scene::create();
        auto* layer = eng::Layer::create();
        scene->addChild(layer);
        eng::TouchListener t;
        t.onDown = [this](const eng::Touch&) { got.push_back("down"); return true; };
        t.onMove = [this](const eng::Touch&) { got.push_back("move"); };
        t.onUp = [this](const eng::Touch&) { got.push_back("up"); };
        t.onCancel = [this](const eng::Touch&) { got.push_back("cancel"); };
        layer->addTouchListener(t);
        layer->addKeyListener({[this](int code) { got.push_back("key " + std::to_string(code)); }});
        eng::Stage::get().runFirstScene(scene);
    }
    void apply(desk::EventKind k, float x = 10, float y = 10, int code = 0) {
        // The frame field stays 0 because the event is applied at once and not scheduled.
        router.apply({0, k, x, y, code});
    }
};

TEST_F(RouterFixture, WithoutOverlayTheGameGetsTheFingerAndTheKeys) {
    apply(desk::EventKind::Move);  // no finger yet: the mouse only hovers
    apply(desk::EventKind::Down);
    apply(desk::EventKind::Move);
    apply(desk::EventKind::Up);
    apply(desk::EventKind::Back);
    apply(desk::EventKind::Key, 0, 0, 97);
    host.frames(1);
    // Back reaches the game as key code 6. The hovering move left no entry, so the list starts
    // with "down".
    EXPECT_EQ(got, (std::vector<std::string>{"down", "move", "up", "key 6", "key 97"}));
}

TEST_F(RouterFixture, AnOverlayTakesClicksAndKeysAndClosesOnClickOrBack) {
    // Overlays stack: the page opened last closes first, and one click closes just one of them.
    sdk.open(desk::Overlay::Interstitial);
    sdk.open(desk::Overlay::MoreGames);
    apply(desk::EventKind::Key, 0, 0, 97);  // swallowed
    apply(desk::EventKind::Down);
    apply(desk::EventKind::Move);
    apply(desk::EventKind::Up);  // closes the more-games page
    ASSERT_EQ(sdk.overlays().size(), 1u);
    apply(desk::EventKind::Back);  // closes the interstitial
    EXPECT_FALSE(sdk.overlayUp());
    // A frame runs before the check, so that input held back for the game would still show up.
    host.frames(1);
    EXPECT_TRUE(got.empty());
}

TEST_F(RouterFixture, AnOverlayOpeningUnderTheFingerCancelsTheGamesTouch) {
    // The game has seen a down, so it must be told that the touch is over. The first move after
    // the overlay opens becomes "cancel", and the up reaches neither the game nor the overlay.
    apply(desk::EventKind::Down);
    host.frames(1);
    sdk.open(desk::Overlay::Alert);  // as a button pressed on the down would
    apply(desk::EventKind::Move);
    apply(desk::EventKind::Up);  // the finger that opened it does not close it
    host.frames(1);
    EXPECT_EQ(got, (std::vector<std::string>{"down", "cancel"}));
    EXPECT_TRUE(sdk.overlayUp());
}

}  // namespace
