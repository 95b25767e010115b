/*
 * Stands in for the advertising adapter. install() binds its method names on the Java bridge to
 * this object, and those calls change plain flags, rectangles and the overlay stack, which the
 * host reads back through the accessors. Showing an overlay pushes it and notifies the host;
 * closing pops it silently.
 */
#include "sdk_sim.h"

#include <algorithm>

#include "eng/bridge.h"
#include "eng/log.h"

namespace desk {

namespace {
// JNI signatures: no arguments, returning nothing here and a Java String below.
constexpr const char* kVoid = "()V";
constexpr const char* kString = "()Ljava/lang/String;";
}  // namespace

const char* overlayTitle(Overlay o) {
    switch (o) {
        case Overlay::Interstitial: return "Interstitial ad";
        case Overlay::Alert: return "Alert ad";
        case Overlay::MoreGames: return "More games";
    }
    return "";
}

// The registered lambdas capture this, so the object must stay at the same address for as long as
// the bridge can call them.
void SimulatedSdk::install(const std::string& classPath) {
    auto& b = eng::JavaBridge::get();
    auto v = [&](const char* name, std::function<void()> fn) {
        b.registerVoid(classPath, name, kVoid, [fn](const std::vector<int>&) { fn(); });
    };
    auto s = [&](const char* name, std::function<std::string()> fn) {
        b.registerString(classPath, name, kString,
                         [fn]() -> std::optional<std::string> { return fn(); });
    };
    v("ShowAlertAD", [this] { open(Overlay::Alert); });
    s("isAlertLoaded", [] { return std::string("YES"); });
    v("IconAdShow", [this] { iconAdShow(); });
    s("isIconLoaded", [this] { return std::string(config_.iconLoaded ? "YES" : "NO"); });
    // Sent as decimal text: "0" at first, then "100" with the default config. Hiding the banner
    // does not bring back "0".
    s("bannerHeight", [this] { return std::to_string(answeredBannerHeight()); });
    v("moreApps", [this] { open(Overlay::MoreGames); });
    v("interstitialAd", [this] { open(Overlay::Interstitial); });
    v("bannerAdTop", [this] { bannerAdTop(); });
    v("bannerAdBottom", [this] { bannerAdBottom(); });
    v("hideBanner", [this] { hideBanner(); });
    v("rectangleBannerHide", [this] { rectangleBannerHide(); });
    b.registerVoid(classPath, "showRectangleBanner", "(I)V", [this](const std::vector<int>& a) {
        if (a.size() != 1) {
            eng::logWarn("sdk", "showRectangleBanner wants 1 int, got " + std::to_string(a.size()));
            return;
        }
        showRectangleBanner(a[0]);
    });
    b.registerVoid(classPath, "showIconAd", "(IIII)V",
                   [this](const std::vector<int>& a) { showIconAd(a); });
}

// Arguments are left, top, width and height. A wrong count leaves the previous icon untouched.
// After a hide such as 10, 20, 0, 0, iconAdShow() alone shows nothing, because iconShown() tests
// the rectangle too.
void SimulatedSdk::showIconAd(const std::vector<int>& args) {
    if (args.size() != 4) {
        eng::logWarn("sdk", "showIconAd wants 4 ints, got " + std::to_string(args.size()));
        return;
    }
    iconRect_ = {args[0], args[1], args[2], args[3]};
    // A zero-size rectangle is how the game hides the icon ad.
    iconShown_ = !iconRect_.empty();
}

PixelRect SimulatedSdk::rectangleRect() const {
    // The scale never exceeds 1. A 540 x 960 device would give 1.44, so the size stays 300 x 250,
    // at left 120 and top 960 - 250 - 80 = 630.
    const float k = std::min(1.f, config_.deviceWidth * 0.8f / 300.f);
    const int w = static_cast<int>(300 * k), h = static_cast<int>(250 * k);
    const int left = (config_.deviceWidth - w) / 2;
    const int top = config_.deviceHeight - h - config_.deviceHeight / 12;
    return {left, top, w, h};
}

void SimulatedSdk::open(Overlay o) {
    overlays_.push_back(o);
    // Called after the push, so the callback already sees overlayUp() as true.
    if (onOverlayOpened) onOverlayOpened(o);
}

void SimulatedSdk::closeTopOverlay() {
    if (!overlays_.empty()) overlays_.pop_back();
}

}  // namespace desk
