#pragma once
// Drawing helpers over an SDL renderer: fonts, cached text textures, filled and outlined
// quads. Shared by the scene renderer and the simulated SDK.
#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <string>
#include <tuple>

namespace desk {

struct Rgba {
    Uint8 r = 255, g = 255, b = 255, a = 255;
};

// A rendered piece of text; the canvas owns the texture.
struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
};

enum class TextAlignment { Left, Center, Right };

class Canvas {
public:
    explicit Canvas(SDL_Renderer* r);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    SDL_Renderer* sdl() const { return renderer_; }

    // A font file at a pixel size; falls back to DejaVu Sans, then to nothing (text is skipped).
    TTF_Font* font(const std::string& path, int pixelSize);
    // White text (tinted when drawn) of a font; empty image when it cannot be made.
    TextImage text(const std::string& fontPath, int pixelSize, const std::string& text,
                   TextAlignment align = TextAlignment::Center);
    // The fallback font path (DejaVu Sans).
    static const char* fallbackFont();

    void fillRect(const SDL_FRect& r, Rgba c);
    void outlineRect(const SDL_FRect& r, Rgba c);
    // Text centred on a point, in the given colour.
    void textAt(const std::string& s, int pixelSize, float cx, float cy, Rgba c);
    // Drops cached text (called when the cache grows large).
    void trimTextCache();

private:
    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;  // owned: only fonts opened here
    std::map<std::string, bool> badFonts_;                    // paths that did not open
    using TextKey = std::tuple<std::string, int, std::string, int>;
    std::map<TextKey, TextImage> texts_;
};

}  // namespace desk
