#pragma once
// The simulated advertising SDK: the adapter's static methods registered on the bridge, and the
// state of every advertisement it shows. Drawing lives in sdk_draw.cpp; no SDL here.
#include <functional>
#include <string>
#include <vector>

namespace desk {

struct PixelRect {
    int left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect&) const = default;
};

enum class Overlay { Interstitial, Alert, MoreGames };
const char* overlayTitle(Overlay o);

class SimulatedSdk {
public:
    struct Config {
        int bannerHeight = 100;  // device pixels of the top banner strip
        bool iconLoaded = true;  // answer of "isIconLoaded"
        int deviceWidth = 540, deviceHeight = 960;
    };
    explicit SimulatedSdk(Config c) : config_(c) {}

    // Registers every adapter method on eng::JavaBridge::get() under this class path.
    void install(const std::string& classPath);

    const Config& config() const { return config_; }
    // Answer of "bannerHeight": 0 until the top banner was first shown, then the height.
    int answeredBannerHeight() const { return topEverShown_ ? config_.bannerHeight : 0; }

    bool topBannerShown() const { return topShown_; }
    bool bottomBannerShown() const { return bottomShown_; }
    bool rectangleShown() const { return rectangleShown_; }
    int rectanglePosition() const { return rectanglePosition_; }
    bool iconShown() const { return iconShown_ && config_.iconLoaded && !iconRect_.empty(); }
    PixelRect iconRect() const { return iconRect_; }
    // Where the rectangle banner sits: a 300 x 250 medium rectangle scaled to the device width.
    PixelRect rectangleRect() const;

    // Overlays stack; the last opened is on top and is the one a click or Escape closes.
    const std::vector<Overlay>& overlays() const { return overlays_; }
    bool overlayUp() const { return !overlays_.empty(); }
    void closeTopOverlay();
    // Called when an overlay opens (the host takes the finger away from the game).
    std::function<void(Overlay)> onOverlayOpened;

    // The adapter's methods, callable directly (the bridge registrations forward here).
    void bannerAdTop() { topShown_ = topEverShown_ = true; }
    void bannerAdBottom() { bottomShown_ = true; }
    void hideBanner() { topShown_ = bottomShown_ = false; }
    void showRectangleBanner(int position) { rectangleShown_ = true; rectanglePosition_ = position; }
    void rectangleBannerHide() { rectangleShown_ = false; }
    void showIconAd(const std::vector<int>& args);
    void iconAdShow() { iconShown_ = true; }
    void open(Overlay o);

private:
    Config config_;
    bool topShown_ = false, topEverShown_ = false, bottomShown_ = false;
    bool rectangleShown_ = false;
    int rectanglePosition_ = 0;
    bool iconShown_ = false;
    PixelRect iconRect_;
    std::vector<Overlay> overlays_;
};

}  // namespace desk
