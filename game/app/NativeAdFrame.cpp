#include "app/NativeAdFrame.h"

#include <cstdint>

#include "app/GameApp.h"
#include "app/Kestrovane.h"

namespace {
constexpr const char* kFramePicture = "native-ad-frame.png";
constexpr const char* kIconPicture = "native-ad-Icon.png";
// The placeholder sits in the frame's own space, far outside the screen.
constexpr eng::Vec2 kIconPlaceholderPos{690000.59935f, 91.042458f};
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseFactor = 0.9f;
}  // namespace

float NativeAdRectY(int iconY, int bannerHeight, float sy) {
    // A malformed height can be near the int limit; the product must not overflow.
    const int64_t product = static_cast<int64_t>(iconY) * static_cast<int64_t>(bannerHeight);
    return sy * (static_cast<float>(iconY) -
                 static_cast<float>(product) / Device_Resosultion_Height);
}

NativeAdFrame AddNativeAdFrame(eng::Node* layer, const NativeAdSpot& spot) {
    NativeAdFrame out;
    if (!layer) return out;
    if (!Kestrovane::isIconADLoaded()) return out;
    if (spot.testBanner && Kestrovane::getBannerHeight() < kNativeAdMinBanner) return out;

    const DesignScale d = DesignScale::current();
    out.frame = eng::Sprite::create(kFramePicture);
    out.frame->setPosition(spot.x * d.sx, spot.y * d.sy);
    out.frame->setScale(d.s);
    if (spot.z)
        layer->addChild(out.frame, *spot.z);
    else
        layer->addChild(out.frame);

    out.icon = eng::Sprite::create(kIconPicture);
    out.icon->setPosition(kIconPlaceholderPos.x * d.sx, kIconPlaceholderPos.y * d.sy);
    out.icon->setScale(d.s);
    out.frame->addChild(out.icon, out.frame->getLocalZOrder() - 1);

    if (spot.pulse) {
        out.frame->runAction(eng::repeatForever(eng::seq(eng::scaleTo(kPulseSeconds, d.s * kPulseFactor),
                                                         eng::scaleTo(kPulseSeconds, d.s))));
    }

    IconX = spot.x * d.sx;
    IconY = static_cast<float>(spot.iconY);
    IconPlaceStored = true;

    const float rectY = spot.testBanner ? NativeAdRectY(spot.iconY, Kestrovane::getBannerHeight(), d.sy)
                                        : d.sy * static_cast<float>(spot.iconY);
    Kestrovane::showIconAd(IconX, rectY, kIconAdSize, kIconAdSize);
    return out;
}

void ReshowIconAd() {
    // Before any block ran, IconX / IconY are 0 and the ad would land in the bottom-left corner.
    if (!IconPlaceStored) return;
    if (!Kestrovane::isIconADLoaded()) return;
    if (Kestrovane::getBannerHeight() < kNativeAdMinBanner) return;
    // The rectangle takes a second, fresh height: the banner may have changed in between.
    const float h = static_cast<float>(Kestrovane::getBannerHeight());
    const float sy = DesignScale::current().sy;
    const float y = sy * (IconY - IconY * h / Device_Resosultion_Height);
    Kestrovane::showIconAd(IconX, y, kIconAdSize, kIconAdSize);
}
