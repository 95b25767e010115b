/*
 * Draws rectangles and text through an SDL renderer it does not own but must not outlive. Fonts
 * are cached by path and size, rendered texts by font, size, string and alignment. Text is
 * rendered in white and tinted when drawn, so one texture serves every colour. The canvas owns the
 * textures: a TextImage it returns is valid only until the text cache is emptied.
 */
#include "canvas.h"

#include "eng/log.h"

namespace desk {

namespace {
// On reaching this many entries the whole cache is dropped: with 600 stored, the next new text
// leaves just itself.
constexpr std::size_t kMaxCachedTexts = 600;
}

Canvas::Canvas(SDL_Renderer* r) : renderer_(r) {}

Canvas::~Canvas() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

const char* Canvas::fallbackFont() { return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"; }

TTF_Font* Canvas::font(const std::string& path, int pixelSize) {
    if (pixelSize < 1) pixelSize = 1;
    const bool isFallback = path == fallbackFont();
    // A font that cannot be read lends the fallback, which stays owned under its own key only:
    // each open font is closed exactly once.
    auto lend = [&]() -> TTF_Font* { return isFallback ? nullptr : font(fallbackFont(), pixelSize); };
    // Failure is remembered by path alone, so one size that cannot be opened sends all sizes of
    // that font to the fallback.
    if (path.empty() || badFonts_.count(path)) return lend();
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        // Marked before lending, so the warning comes once per path. If the fallback itself fails,
        // lend() answers null and the recursion ends.
        badFonts_[path] = true;
        eng::logWarn("desktop", "font '" + path + "' cannot be read (" + TTF_GetError() + "), " +
                                    (isFallback ? "text is not drawn" : "using DejaVu Sans"));
        return lend();
    }
    fonts_[key] = f;
    return f;
}

TextImage Canvas::text(const std::string& fontPath, int pixelSize, const std::string& s,
                       TextAlignment align) {
    // Empty text gives an image without texture or size and takes no cache entry.
    if (s.empty()) return {};
    TextKey key{fontPath, pixelSize, s, static_cast<int>(align)};
    if (auto it = texts_.find(key); it != texts_.end()) return it->second;
    if (texts_.size() >= kMaxCachedTexts) trimTextCache();
    TextImage img;
    if (TTF_Font* f = font(fontPath, pixelSize)) {
        TTF_SetFontWrappedAlign(f, align == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
        // A wrap width of 0 breaks lines only at newlines in the text.
        SDL_Surface* surf = TTF_RenderUTF8_Blended_Wrapped(f, s.c_str(), SDL_Color{255, 255, 255, 255}, 0);
        if (surf) {
            img.texture = SDL_CreateTextureFromSurface(renderer_, surf);
            img.width = surf->w;
            img.height = surf->h;
            SDL_FreeSurface(surf);
            if (img.texture) SDL_SetTextureBlendMode(img.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // A failed rendering is stored as well, so it is not tried again on every frame.
    texts_[key] = img;
    return img;
}

void Canvas::trimTextCache() {
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
    texts_.clear();
}

void Canvas::fillRect(const SDL_FRect& r, Rgba c) {
    // Blend mode and colour are the renderer's shared state, so each call sets its own.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectF(renderer_, &r);
}

void Canvas::outlineRect(const SDL_FRect& r, Rgba c) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawRectF(renderer_, &r);
}

void Canvas::textAt(const std::string& s, int pixelSize, float cx, float cy, Rgba c) {
    TextImage img = text(fallbackFont(), pixelSize, s);
    if (!img.texture) return;
    // The cached texture is shared by every use of the same text and keeps its last tint, so both
    // mods are set before each draw.
    SDL_SetTextureColorMod(img.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(img.texture, c.a);
    // Centred on cx, cy: a text 101 wide at cx 270 starts at 219.5.
    SDL_FRect dst{cx - img.width / 2.f, cy - img.height / 2.f, float(img.width), float(img.height)};
    SDL_RenderCopyF(renderer_, img.texture, nullptr, &dst);
}

}  // namespace desk
