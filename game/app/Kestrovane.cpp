#include "app/Kestrovane.h"

#include <cmath>
#include <limits>
#include <sstream>

#include "eng/eng.h"

namespace {

constexpr const char* kVoid = "()V";
constexpr const char* kString = "()Ljava/lang/String;";
constexpr const char* kInt = "(I)V";
constexpr const char* kRect = "(IIII)V";

void callVoid(const char* method, const char* signature = kVoid, std::vector<int> args = {}) {
    eng::JavaBridge::get().callVoid(Kestrovane::kAdapterClass, method, signature, args);
}

// A failed look-up or a null string both read as the empty text.
std::string callString(const char* method) {
    return eng::JavaBridge::get().callString(Kestrovane::kAdapterClass, method, kString).value_or("");
}

// Truncates toward zero; NaN and out-of-range values (a zero device height, say) are
// brought into int range instead of being undefined.
int truncToInt(float v) {
    if (std::isnan(v)) return 0;
    const double d = std::trunc(static_cast<double>(v));
    if (d >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (d <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(d);
}

}  // namespace

bool Kestrovane::isYes(const std::string& answer) { return answer == "YES"; }

int Kestrovane::parseBannerHeight(const std::string& answer) {
    std::istringstream in(answer);
    int value = 0;
    in >> value;  // no number gives 0; out of range gives the int limit
    return value;
}

Kestrovane::PixelRect Kestrovane::iconRectPixels(float x, float y, float w, float h) {
    const eng::Size f = eng::Stage::get().devicePixelSize();
    const eng::Size d = eng::Stage::get().designSize();
    const float kx = f.width / d.width;
    const float ky = f.height / d.height;
    const float left = f.width / 2.f + (x - w / 2.f - d.width / 2.f) * kx;
    const float top = f.height / 2.f - (y + h / 2.f - d.height / 2.f) * ky;
    return {truncToInt(left), truncToInt(top), truncToInt(w * kx), truncToInt(h * ky)};
}

void Kestrovane::ShowAlertAD() { callVoid("ShowAlertAD"); }
bool Kestrovane::isAlertADLoaded() { return isYes(callString("isAlertLoaded")); }
void Kestrovane::ShowIconAD() { callVoid("IconAdShow"); }
bool Kestrovane::isIconADLoaded() { return isYes(callString("isIconLoaded")); }
int Kestrovane::getBannerHeight() { return parseBannerHeight(callString("bannerHeight")); }
void Kestrovane::showMoreApps() { callVoid("moreApps"); }
void Kestrovane::showInterstitialAds() { callVoid("interstitialAd"); }
void Kestrovane::showBannerAdsTop() { callVoid("bannerAdTop"); }
void Kestrovane::showBannerAdsBottom() { callVoid("bannerAdBottom"); }
void Kestrovane::hideBannerAds() { callVoid("hideBanner"); }
void Kestrovane::showRectangleBanner(rectangleBannerPostion position) {
    callVoid("showRectangleBanner", kInt, {static_cast<int>(position)});
}
void Kestrovane::hideRectangleBanner() { callVoid("rectangleBannerHide"); }

void Kestrovane::showIconAd(float x, float y, float w, float h) {
    const PixelRect r = iconRectPixels(x, y, w, h);
    callVoid("showIconAd", kRect, {r.left, r.top, r.width, r.height});
}

// The adapter has no hide: a zero-size rectangle at the design origin puts the ad out of sight.
void Kestrovane::hideIconAd() { showIconAd(0.f, 0.f, 0.f, 0.f); }
