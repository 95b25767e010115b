#pragma once
// The native-ad frame: a pulsing picture where the SDK draws its icon ad, the place stored in
// IconX / IconY, and the request for the 100 x 100 icon-ad rectangle there.
#include <optional>

#include "eng/eng.h"

struct NativeAdSpot {
    float x = 0.f;                 // frame point, design units
    float y = 0.f;
    int iconY = 0;                 // the screen's icon-ad y constant (stored unscaled)
    bool testBanner = true;        // skip on the loading screen
    bool pulse = true;
    std::optional<int> z;          // local z of the frame on the screen layer, if any
};

struct NativeAdFrame {
    eng::Sprite* frame = nullptr;  // both empty when the block did not run
    eng::Sprite* icon = nullptr;
};

// Runs the block once on a screen layer being built.
NativeAdFrame AddNativeAdFrame(eng::Node* layer, const NativeAdSpot& spot);

// The rectangle's y: sy x (C - (C x h) / device height), with C x h formed in 64 bits.
float NativeAdRectY(int iconY, int bannerHeight, float sy);

// The exit pop-up's No button: places the icon ad again where the last block put it, lowered
// for the banner. Does nothing while no block has stored a place.
void ReshowIconAd();

inline constexpr int kNativeAdMinBanner = 21;
inline constexpr float kIconAdSize = 100.f;
