#pragma once
// Picture files of the asset root and the screenshot: PNG only, recognised by content, with
// the size read from the header before anything is decoded.
#include <SDL.h>

#include <cstdint>
#include <string>

namespace desk {

// The largest picture the host decodes: well above any artwork a portrait game ships, and
// far below what would cost gigabytes (a side of 8192, or 8192 x 4096 pixels in all).
constexpr int kMaxPictureSide = 8192;
constexpr int64_t kMaxPicturePixels = int64_t{32} * 1024 * 1024;

// A texture of the PNG at path; null with the reason in why when it is not a PNG, too large,
// or cannot be read or decoded.
SDL_Texture* loadPicture(SDL_Renderer* renderer, const std::string& path, std::string& why);

// Writes the surface as a PNG; false with the reason in why when any step fails.
bool savePng(SDL_Surface* surface, const std::string& path, std::string& why);

}  // namespace desk
