// The SDK's answers as the game reads them: the "YES" test, the banner-height parse, and what
// the game does with a height (the banner squeeze of a screen, the native-ad rectangle).
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "app/NativeAdFrame.h"
#include "eng/eng.h"
#include "fuzz_support.h"

namespace {
std::string answer;

void install() {
    static bool done = false;
    if (done) return;
    done = true;
    eng::setLogQuiet(true);
    auto& bridge = eng::JavaBridge::get();
    const std::string s = "()Ljava/lang/String;";
    for (const char* m : {"bannerHeight", "isIconLoaded", "isAlertLoaded"})
        bridge.registerString(Kestrovane::kAdapterClass, m, s, [] { return std::optional<std::string>(answer); });
    bridge.registerVoid(Kestrovane::kAdapterClass, "showIconAd", "(IIII)V", [](const std::vector<int>&) {});
    auto& stage = eng::Stage::get();
    stage.setDevicePixelSize({540, 960});
    ResolutionSize = stage.getWindowSize();
    Device_Resosultion_Height = ResolutionSize.height;
    stage.setDesignResolution({768, 1024});
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    install();
    eng::clearLog();
    answer.assign(reinterpret_cast<const char*>(data), size);

    const bool yes = Kestrovane::isYes(answer);
    FUZZ_CHECK(yes == (answer == "YES"));
    FUZZ_CHECK(Kestrovane::isIconADLoaded() == yes);

    const int h = Kestrovane::parseBannerHeight(answer);
    FUZZ_CHECK(Kestrovane::getBannerHeight() == h);

    // The squeeze under the banner: a screen stays upright and no taller than the window.
    eng::Layer* layer = eng::Layer::create();
    GameApp::GetBannerHeight(layer);
    const float sy = layer->getScaleY();
    FUZZ_CHECK(std::isfinite(sy) && sy > 0.f && sy <= 1.f);
    if (h >= 0 && static_cast<float>(h) < Device_Resosultion_Height)
        FUZZ_CHECK(std::fabs(sy - (1.f - static_cast<float>(h) / Device_Resosultion_Height)) < 1e-5f);

    // The native-ad rectangle: a finite y for any height, and whole-number pixels.
    const float y = NativeAdRectY(256, h, DesignScale::current().sy);
    FUZZ_CHECK(std::isfinite(y));
    const auto r = Kestrovane::iconRectPixels(681.f, y, kIconAdSize, kIconAdSize);
    (void)r;
    eng::drainReleasePool();
    return 0;
}
