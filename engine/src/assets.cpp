// Asset root, picture sizes and the texture cache.
#include "eng/assets.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "eng/log.h"

#ifndef GAME_ASSET_ROOT
#define GAME_ASSET_ROOT ""
#endif

namespace eng {

namespace {
const char* kTag = "assets";

// The most significant byte comes first: 00 00 01 00 gives 256. Widening before the shift keeps a
// high first byte from overflowing a signed int.
uint32_t bigEndian32(const unsigned char* p) {
    return (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | uint32_t{p[3]};
}
}  // namespace

std::optional<Size> readPngSize(const void* data, std::size_t length) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // Signature, then the first chunk must be a 13-byte IHDR: width and height come first.
    if (!data || length < 24) return std::nullopt;
    const auto* p = static_cast<const unsigned char*>(data);
    for (int i = 0; i < 8; ++i)
        if (p[i] != kSignature[i]) return std::nullopt;
    if (bigEndian32(p + 8) != 13) return std::nullopt;
    if (p[12] != 'I' || p[13] != 'H' || p[14] != 'D' || p[15] != 'R') return std::nullopt;
    // Eight signature bytes, four of length and four of type put the width at offset 16 and the
    // height at 20.
    uint32_t w = bigEndian32(p + 16), h = bigEndian32(p + 20);
    if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu) return std::nullopt;
    return Size(static_cast<float>(w), static_cast<float>(h));
}

// Created on first use and not deleted, so it stays usable while other statics are destroyed.
// reset() runs inside the initialiser, so nothing it calls may call get().
Assets& Assets::get() {
    static Assets* instance = [] {
        auto* a = new Assets();
        a->reset();
        return a;
    }();
    return *instance;
}

void Assets::reset() {
    cache_.clear();
    clearMissing();
    // The root must be set before the catalog is loaded, because the load builds its path from it.
    root_ = GAME_ASSET_ROOT;
    catalog_.clear();
    if (!root_.empty()) loadCatalogFromRoot();
}

// Changes the path only; the loaded catalog and cached textures stay until they are reloaded or
// emptied.
void Assets::setRoot(const std::string& dir) { root_ = dir; }

std::string Assets::pathOf(const std::string& name) const {
    if (root_.empty()) return name;
    if (root_.back() == '/') return root_ + name;
    return root_ + "/" + name;
}

bool Assets::exists(const std::string& name) const {
    if (name.empty()) return false;
    std::error_code ec;
    // The error_code overload reports an unreadable path as false instead of throwing.
    return std::filesystem::is_regular_file(pathOf(name), ec);
}

bool Assets::loadCatalogFromRoot() {
    std::string path = pathOf("catalog.json");
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        // Without a file the old entries go too, so a previous root's catalog does not linger.
        catalog_.clear();
        return false;
    }
    return catalog_.loadFile(path);
}

void Assets::noteMissing(const std::string& kind, const std::string& name) {
    missing_.insert(name);
    // insert reports whether the name is new, so a name looked up repeatedly is warned about once.
    if (warned_.insert(name).second)
        logWarn(kTag, kind + " \"" + name + "\" is neither under the asset root nor in the catalog");
}

void Assets::noteMissingSound(const std::string& name) {
    if (missingSounds_.insert(name).second)
        log(LogLevel::Info, kTag, "sound \"" + name + "\" is neither under the asset root nor in the catalog");
}

// The size comes from the PNG header if readable, then the catalog, then the default. Colour and
// overlay come from the catalog even when the file supplies the size.
Assets::PictureInfo Assets::pictureInfo(const std::string& name) {
    PictureInfo info;
    auto cat = catalog_.picture(name);
    if (cat) {
        info.color = cat->color;
        info.overlay = cat->overlay;
    }
    if (exists(name)) {
        std::ifstream in(pathOf(name), std::ios::binary);
        std::array<char, 24> head{};
        in.read(head.data(), head.size());
        // A file shorter than 24 bytes gives a smaller count, which readPngSize refuses.
        auto got = static_cast<std::size_t>(in.gcount());
        if (auto sz = readPngSize(head.data(), got)) {
            info.size = *sz;
            info.source = Texture::Source::File;
            return info;
        }
        // The prefix keeps this warning's key apart from the plain names used by noteMissing.
        if (warned_.insert("header:" + name).second)
            logWarn(kTag, "picture \"" + name + "\" has no readable PNG header; using the catalog");
    }
    if (cat) {
        info.size = cat->size;
        info.source = Texture::Source::Catalog;
        return info;
    }
    info.size = catalog_.defaultPictureSize();
    info.source = Texture::Source::Default;
    noteMissing("picture", name);
    return info;
}

Size Assets::pictureSize(const std::string& name) { return pictureInfo(name).size; }

// Default-sized textures are cached too, so a picture added to the root later is not noticed until
// the cache is emptied.
TexturePtr Assets::loadTexture(const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    PictureInfo info = pictureInfo(name);
    auto tex = std::make_shared<Texture>(name, info.size);
    tex->setSource(info.source);
    tex->setColor(info.color);
    tex->setOverlay(info.overlay);
    cache_[name] = tex;
    return tex;
}

TexturePtr Assets::cachedTexture(const std::string& name) const {
    auto it = cache_.find(name);
    return it == cache_.end() ? nullptr : it->second;
}

// Textures still held elsewhere live on, so a later load can create a second object for the same
// name.
void Assets::emptyTextureCache() { cache_.clear(); }

}  // namespace eng
