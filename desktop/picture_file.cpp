/*
 * Turns PNG files into SDL textures and surfaces into PNG files. Loading goes from the header
 * bytes through the size limits to a full decode and then a texture, so an oversized picture is
 * turned away before its pixels take memory. Saving encodes into a byte vector through a custom
 * SDL stream and hands the bytes to OutputFile. On failure the caller finds the step that failed
 * in why.
 */
#include "picture_file.h"

#include <SDL_image.h>

#include <array>
#include <fstream>
#include <vector>

#include "eng/assets.h"
#include "output_file.h"

namespace desk {

namespace {

constexpr std::size_t kPngHeaderBytes = 24;  // signature, IHDR length and type, width, height

std::string sizeText(int64_t w, int64_t h) { return std::to_string(w) + " x " + std::to_string(h); }

// An SDL stream that appends to a byte vector: the PNG is made in memory, then written
// through a file whose every step is checked.
struct MemoryStream {
    static size_t write(SDL_RWops* rw, const void* data, size_t size, size_t count) {
        auto* bytes = static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1);
        const auto* p = static_cast<const unsigned char*>(data);
        bytes->insert(bytes->end(), p, p + size * count);
        return count;
    }
    static Sint64 size(SDL_RWops* rw) {
        return static_cast<Sint64>(static_cast<std::vector<unsigned char>*>(rw->hidden.unknown.data1)->size());
    }
    // Answers the current size whatever the offset and origin, so asking for the position gives
    // the end of the data.
    static Sint64 seek(SDL_RWops* rw, Sint64, int) { return size(rw); }  // append only
    static size_t read(SDL_RWops*, void*, size_t, size_t) { return 0; }
    static int close(SDL_RWops* rw) {
        SDL_FreeRW(rw);
        return 0;
    }
};

}  // namespace

SDL_Texture* loadPicture(SDL_Renderer* renderer, const std::string& path, std::string& why) {
    std::array<char, kPngHeaderBytes> head{};
    {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            why = "cannot be opened";
            return nullptr;
        }
        in.read(head.data(), head.size());
        // gcount is smaller than the buffer for a short file, so only bytes really read are looked
        // at.
        auto size = eng::readPngSize(head.data(), static_cast<std::size_t>(in.gcount()));
        if (!size) {
            why = "is not a PNG file (pictures are read as PNG only)";
            return nullptr;
        }
        const auto w = static_cast<int64_t>(size->width), h = static_cast<int64_t>(size->height);
        // The pixel count is a limit of its own: 8192 x 8192 passes both side tests, yet its
        // 67108864 pixels exceed 33554432.
        if (w > kMaxPictureSide || h > kMaxPictureSide || w * h > kMaxPicturePixels) {
            why = "declares " + sizeText(w, h) + " pixels, beyond the " + std::to_string(kMaxPictureSide) +
                  " a side or " + std::to_string(kMaxPicturePixels) + " pixels a picture may have";
            return nullptr;
        }
    }
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) {
        why = std::string("cannot be opened: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Surface* surface = IMG_LoadPNG_RW(rw);
    // IMG_LoadPNG_RW leaves the stream open, so it is closed here whether or not the decode
    // worked.
    SDL_RWclose(rw);
    if (!surface) {
        why = std::string("cannot be decoded: ") + IMG_GetError();
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    if (!texture) why = std::string("cannot be made a texture: ") + SDL_GetError();
    return texture;
}

bool savePng(SDL_Surface* surface, const std::string& path, std::string& why) {
    std::vector<unsigned char> bytes;
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) {
        why = SDL_GetError();
        return false;
    }
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &bytes;
    rw->size = MemoryStream::size;
    rw->seek = MemoryStream::seek;
    rw->read = MemoryStream::read;
    rw->write = MemoryStream::write;
    rw->close = MemoryStream::close;
    // The 1 makes the encoder close the stream, which reaches MemoryStream::close and frees rw. rw
    // must not be used after this line; bytes belongs to this function and stays valid.
    const bool encoded = IMG_SavePNG_RW(surface, rw, 1) == 0;
    if (!encoded || bytes.empty()) {
        why = std::string("cannot be encoded: ") + IMG_GetError();
        return false;
    }
    OutputFile out;
    if (!out.open(path) ||
        !out.write({reinterpret_cast<const char*>(bytes.data()), bytes.size()}) || !out.close()) {
        why = out.error();
        return false;
    }
    return true;
}

}  // namespace desk
