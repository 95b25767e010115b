// The native-ad frame block and the icon-ad re-show.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "app/NativeAdFrame.h"
#include "support/game_harness.h"

namespace {

// The two spots differ in more than their place: the menu's needs a banner and the loading
// screen's does not. The menu frame sits at y 246 but stores 256 for the ad, so the two heights
// must not be merged.
constexpr NativeAdSpot kMenuSpot{681.f, 246.f, 256, true, true, std::nullopt};
constexpr NativeAdSpot kLoadingSpot{103.f, 102.f, 102, false, true, std::nullopt};

// A screen layer running in its own scene, the way a screen's build sees it.
eng::Layer* runEmptyScreen(GameHarness& h) {
    // The layer is put into the scene before the scene runs, and it starts without children, so
    // any child found later came from the frame block.
    auto* scene = eng::Scene::create();
    auto* layer = eng::Layer::create();
    scene->addChild(layer);
    h.runScene(scene);
    return layer;
}

struct BannerCase {
    const char* banner;
    bool shown;
};

TEST(NativeAdFrame, NeedsTheIconAdAndABannerOfAtLeast21) {
    // 20 and 21 are the two sides of the limit. Zero and a negative height must count as no banner
    // as well.
    const BannerCase cases[] = {{"21", true}, {"20", false}, {"0", false}, {"-40", false}, {"300", true}};
    for (const BannerCase& c : cases) {
        GameHarness h({.banner = c.banner});
        eng::Layer* layer = runEmptyScreen(h);
        // Known values that differ from the menu's 681 and 256, so a refused frame can be shown to
        // leave the stored place untouched.
        IconX = 103.f;
        IconY = 102.f;
        const NativeAdFrame ad = AddNativeAdFrame(layer, kMenuSpot);
        EXPECT_EQ(ad.frame != nullptr, c.shown) << c.banner;
        EXPECT_EQ(IconPlaceStored, c.shown) << c.banner;
        EXPECT_EQ(h.sdk().count("showIconAd"), c.shown ? 1 : 0) << c.banner;
        if (!c.shown) {
            EXPECT_EQ(layer->getChildrenCount(), 0u);
            EXPECT_EQ(IconX, 103.f);
            EXPECT_EQ(IconY, 102.f);
        }
    }
}

TEST(NativeAdFrame, MainMenuFrameAndRectangleLoweredForTheBanner) {
    GameHarness h({.banner = "21"});
    eng::Layer* layer = runEmptyScreen(h);
    const NativeAdFrame ad = AddNativeAdFrame(layer, kMenuSpot);
    ASSERT_NE(ad.frame, nullptr);
    EXPECT_EQ(ad.frame->getParent(), layer);
    EXPECT_EQ(ad.frame->pictureName(), "native-ad-frame.png");
    EXPECT_EQ(ad.frame->getPosition(), eng::Vec2(681, 246));
    EXPECT_EQ(ad.frame->getScale(), 1.f);
    ASSERT_NE(ad.icon, nullptr);
    EXPECT_EQ(ad.icon->getParent(), ad.frame);
    EXPECT_EQ(ad.icon->pictureName(), "native-ad-Icon.png");
    EXPECT_EQ(ad.icon->getPosition(), eng::Vec2(690000.59935f, 91.042458f));
    // One below its frame, so the frame is drawn over the icon. The icon is a child of the frame
    // and its position is relative to it.
    EXPECT_EQ(ad.icon->getLocalZOrder(), ad.frame->getLocalZOrder() - 1);
    EXPECT_EQ(IconX, 681.f);
    EXPECT_EQ(IconY, 256.f);

    // Loaded test, banner test, then a fresh height for the rectangle.
    EXPECT_EQ(h.sdk().methods(),
              (std::vector<std::string>{"isIconLoaded", "bannerHeight", "bannerHeight", "showIconAd"}));
    // The same sum as in the code under test, with numbers: 256 * 21 / 1024 = 5.25, so the centre
    // drops to 250.75.
    const float y = 256.f - 256.f * 21.f / 1024.f;
    const Kestrovane::PixelRect r = Kestrovane::iconRectPixels(681.f, y, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
    // Fixed numbers next to the computed ones, so that an error inside iconRectPixels cannot hide
    // on both sides. The top is 1024 - 250.75 - 50 = 723.25, cut to 723.
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{631, 723, 100, 100}));
}

TEST(NativeAdFrame, LoadingScreenVariantIgnoresTheBanner) {
    GameHarness h({.banner = "0"});
    eng::Layer* layer = runEmptyScreen(h);
    const NativeAdFrame ad = AddNativeAdFrame(layer, kLoadingSpot);
    ASSERT_NE(ad.frame, nullptr);
    // The height is not even asked for, so neither the decision nor the rectangle can depend on
    // the banner.
    EXPECT_EQ(h.sdk().count("bannerHeight"), 0);
    EXPECT_EQ(IconX, 103.f);
    EXPECT_EQ(IconY, 102.f);
    const Kestrovane::PixelRect r = Kestrovane::iconRectPixels(103.f, 102.f, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
}

TEST(NativeAdFrame, NoIconAdNoBlock) {
    GameHarness h({.banner = "100", .iconLoaded = "NO"});
    eng::Layer* layer = runEmptyScreen(h);
    EXPECT_EQ(AddNativeAdFrame(layer, kMenuSpot).frame, nullptr);
    EXPECT_EQ(AddNativeAdFrame(layer, kLoadingSpot).frame, nullptr);
    // One question per call and nothing after it: the loaded test comes first and ends the block
    // before the banner height is read, although a banner of 100 would have passed.
    EXPECT_EQ(h.sdk().methods(), (std::vector<std::string>{"isIconLoaded", "isIconLoaded"}));
    EXPECT_FALSE(IconPlaceStored);
}

TEST(NativeAdFrame, GivenZOrderAndPulse) {
    GameHarness h({.banner = "50"});
    eng::Layer* layer = runEmptyScreen(h);
    // The shared spot is constant, so a copy is changed. The icon must follow the given order and
    // land at 6, one below the frame.
    NativeAdSpot spot = kMenuSpot;
    spot.z = 7;
    const NativeAdFrame ad = AddNativeAdFrame(layer, spot);
    ASSERT_NE(ad.frame, nullptr);
    EXPECT_EQ(ad.frame->getLocalZOrder(), 7);
    EXPECT_EQ(ad.icon->getLocalZOrder(), 6);
    // The pulse takes half a second down to 0.9 and half a second back, so frame 60 is at full
    // size again.
    h.frames(30);
    EXPECT_FLOAT_EQ(ad.frame->getScale(), 0.9f);
    h.frames(30);
    EXPECT_FLOAT_EQ(ad.frame->getScale(), 1.0f);
}

TEST(NativeAdFrame, RectangleProductDoesNotOverflow) {
    GameHarness h;
    // Set by hand after the harness is built, so the expected values below can divide by a plain
    // 1920.
    Device_Resosultion_Height = 1920.f;
    // Every real height gives what the int product gives.
    EXPECT_EQ(NativeAdRectY(256, 100, 1.f), 256.f - static_cast<float>(25600) / 1920.f);
    // 25600 * 21 is 537600, which still fits an int, so the expected value may be worked out in
    // int here.
    EXPECT_EQ(NativeAdRectY(25600, 21, 1.f), 25600.f - static_cast<float>(25600 * 21) / 1920.f);
    // A clamped malformed height would overflow an int product.
    const float y = NativeAdRectY(25600, INT_MAX, 1.f);
    EXPECT_TRUE(std::isfinite(y));
    // 25600 * INT_MAX is about 5.5e13, far beyond an int, hence the LL. Divided by 1920 it is
    // about 2.9e10, so y ends far below zero but stays finite.
    EXPECT_EQ(y, 25600.f - static_cast<float>(25600LL * INT_MAX) / 1920.f);
    EXPECT_LT(y, 0.f);
}

TEST(ReshowIconAd, WaitsForAStoredPlace) {
    GameHarness h({.banner = "100"});
    eng::Layer* layer = runEmptyScreen(h);
    ReshowIconAd();
    // With no place stored the function returns before asking the SDK anything, not even whether
    // an icon ad is loaded.
    EXPECT_TRUE(h.sdk().calls().empty());

    // The loading spot stores its place without a banner test. The re-show below makes that test
    // all the same, and lowers the rectangle too.
    ASSERT_NE(AddNativeAdFrame(layer, kLoadingSpot).frame, nullptr);
    h.sdk().clearCalls();
    ReshowIconAd();
    // The banner test, then a second fresh height for the rectangle.
    EXPECT_EQ(h.sdk().methods(),
              (std::vector<std::string>{"isIconLoaded", "bannerHeight", "bannerHeight", "showIconAd"}));
    // 102 * 100 / 1024 is about 9.96, so the centre drops from 102 to about 92.04.
    const float y = 102.f - 102.f * 100.f / 1024.f;
    const Kestrovane::PixelRect r = Kestrovane::iconRectPixels(103.f, y, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
    EXPECT_EQ(layer->getChildrenCount(), 1u);  // no new frame

    h.sdk().clearCalls();
    // One below the limit. The place is still stored, so it is the banner test alone that holds
    // the ad back, and the height is read anew on each call.
    h.sdk().setBannerHeight("20");
    ReshowIconAd();
    EXPECT_EQ(h.sdk().count("showIconAd"), 0);
}

}  // namespace
