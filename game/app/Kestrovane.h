#pragma once
// The bridge to the advertising SDK: each operation forwards to one static method of the
// host's Java ad adapter. No state is kept between calls.
#include <string>

class Kestrovane {
public:
    // Path of the adapter class in the Java host.
    static constexpr const char* kAdapterClass = "org/studio/ads/AdBridge";

    // Where the rectangle banner goes; handed to the adapter as its int value.
    enum rectangleBannerPostion { RectangleBannerTop = 0, RectangleBannerCentre = 1,
                                  RectangleBannerBottom = 2 };

    static void ShowAlertAD();
    static bool isAlertADLoaded();
    static void ShowIconAD();
    static bool isIconADLoaded();
    // The top banner's height in device pixels (0 when the answer holds no number).
    static int getBannerHeight();
    static void showMoreApps();
    static void showInterstitialAds();
    static void showBannerAdsTop();
    static void showBannerAdsBottom();
    static void hideBannerAds();
    static void showRectangleBanner(rectangleBannerPostion position);
    static void hideRectangleBanner();
    // Icon ad centred at (x, y) with size w x h, all in design units.
    static void showIconAd(float x, float y, float w, float h);
    static void hideIconAd();

    // How answers are read: "YES" exactly; a height as a stream extraction reads an int.
    static bool isYes(const std::string& answer);
    static int parseBannerHeight(const std::string& answer);
    // Window-pixel rectangle (left, top, width, height) of a w x h box centred at a design point.
    struct PixelRect { int left, top, width, height; };
    static PixelRect iconRectPixels(float x, float y, float w, float h);
};
