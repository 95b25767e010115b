/*
 * Paints the simulated SDK's current state onto a canvas. drawSdk reads the state through
 * SimulatedSdk's accessors and changes nothing in it, so it can run each frame. Paint order is
 * stacking order: banners first, then the rectangle and the icon, and the overlays last so that
 * they cover the rest.
 */
#include "sdk_draw.h"

#include <algorithm>

namespace desk {

namespace {

SDL_FRect toF(const PixelRect& r) { return {float(r.left), float(r.top), float(r.width), float(r.height)}; }

// The title is an eighth of the panel's height, held between 12 and 30. With a subtitle the two
// lines straddle the centre: a 250-pixel panel gives 30 and 15, placed 21 above and 18 below. A
// null subtitle leaves the title centred.
void panel(Canvas& c, SDL_FRect r, Rgba fill, const char* title, const char* subtitle) {
    c.fillRect(r, fill);
    c.outlineRect(r, {255, 255, 255, 200});
    const float cx = r.x + r.w / 2, cy = r.y + r.h / 2;
    const int big = std::clamp(int(r.h / 8), 12, 30);
    c.textAt(title, big, cx, subtitle ? cy - big * 0.7f : cy, {255, 255, 255, 255});
    if (subtitle) c.textAt(subtitle, std::max(10, big / 2), cx, cy + big * 0.6f, {230, 230, 230, 255});
}

void drawOverlay(Canvas& c, Overlay o, int w, int h) {
    const char* close = "click or Escape to close";
    // Runs once per overlay, so a second one also dims the first beneath it.
    c.fillRect({0, 0, float(w), float(h)}, {0, 0, 0, 150});
    switch (o) {
        case Overlay::Interstitial:
            panel(c, {w * 0.04f, h * 0.04f, w * 0.92f, h * 0.92f}, {40, 70, 140, 245},
                  "Interstitial ad (simulated)", close);
            break;
        case Overlay::Alert:
            panel(c, {w * 0.12f, h * 0.35f, w * 0.76f, h * 0.3f}, {150, 60, 40, 245},
                  "Alert ad (simulated)", close);
            break;
        case Overlay::MoreGames: {
            const SDL_FRect page{0, 0, float(w), float(h)};
            c.fillRect(page, {30, 110, 60, 250});
            c.textAt("More games (simulated)", std::clamp(h / 30, 12, 30), w / 2.f, h * 0.08f,
                     {255, 255, 255, 255});
            // Both sizes come from the width, which keeps the tiles square. At 540 x 960 the third
            // row ends near 659, above the closing line at 893.
            const float tile = w * 0.26f, gap = w * 0.06f;
            for (int row = 0; row < 3; ++row)
                for (int col = 0; col < 3; ++col) {
                    const SDL_FRect t{gap + col * (tile + gap), h * 0.18f + row * (tile + gap), tile, tile};
                    // The largest values are 180 and 200, so the Uint8 casts lose nothing.
                    c.fillRect(t, {Uint8(80 + 50 * col), Uint8(140 + 30 * row), 200, 255});
                    c.outlineRect(t, {255, 255, 255, 220});
                }
            c.textAt(close, std::clamp(h / 50, 10, 20), w / 2.f, h * 0.93f, {230, 230, 230, 255});
            break;
        }
    }
}

}  // namespace

void drawSdk(Canvas& c, const SimulatedSdk& sdk) {
    const int w = sdk.config().deviceWidth, h = sdk.config().deviceHeight;
    const int bh = sdk.config().bannerHeight;
    if (sdk.topBannerShown() && bh > 0)
        panel(c, {0, 0, float(w), float(bh)}, {25, 25, 35, 255}, "Banner ad (simulated)", nullptr);
    if (sdk.bottomBannerShown() && bh > 0)
        panel(c, {0, float(h - bh), float(w), float(bh)}, {25, 25, 35, 255}, "Bottom banner ad (simulated)",
              nullptr);
    if (sdk.rectangleShown())
        panel(c, toF(sdk.rectangleRect()), {60, 60, 80, 255}, "Rectangle banner", "(simulated)");
    if (sdk.iconShown()) {
        // iconShown() has already ruled out an empty rectangle.
        const SDL_FRect r = toF(sdk.iconRect());
        c.fillRect(r, {240, 150, 30, 255});
        c.outlineRect(r, {255, 255, 255, 255});
        c.textAt("Ad", std::clamp(int(r.h / 3), 10, 40), r.x + r.w / 2, r.y + r.h / 2, {255, 255, 255, 255});
    }
    for (Overlay o : sdk.overlays()) drawOverlay(c, o, w, h);
}

}  // namespace desk
