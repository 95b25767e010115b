#pragma once
// Asset root, the stand-in catalog, picture sizes and the texture cache.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "eng/geometry.h"
#include "eng/node.h"

namespace eng {

// A picture known by file name. The desktop host may attach decoded pixels to it.
class Texture {
public:
    explicit Texture(std::string name, Size size) : name_(std::move(name)), size_(size) {}
    virtual ~Texture() = default;
    const std::string& name() const { return name_; }
    Size size() const { return size_; }
    // Where the size came from: the file itself, the catalog or the default.
    enum class Source { File, Catalog, Default };
    Source source() const { return source_; }
    void setSource(Source s) { source_ = s; }
    // The catalog's stand-in colour (what the desktop host paints when there is no file).
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }
    // Marked in the catalog as lying over other things (shadows, glass, frames): the host
    // draws its stand-in see-through so what is under it stays visible.
    bool overlay() const { return overlay_; }
    void setOverlay(bool o) { overlay_ = o; }
    // Opaque slot for a host's decoded copy (the desktop renderer's texture).
    std::shared_ptr<void> hostData;

private:
    std::string name_;
    Size size_;
    Source source_ = Source::Default;
    Color3B color_{200, 200, 200};
    bool overlay_ = false;
};
using TexturePtr = std::shared_ptr<Texture>;

struct SkeletonInfo {
    Rect box;                                    // relative to the node's origin, unscaled
    std::map<std::string, float> animations;     // name -> duration in seconds
};

// A picture entry: [w, h], [w, h, "#rrggbb"] or [w, h, "#rrggbb", "overlay"].
struct CatalogPicture {
    Size size;
    Color3B color{200, 200, 200};
    bool overlay = false;
};

// The stand-in catalog: sizes and colours of pictures, skeleton boxes and animation
// durations, particle durations. Read from a JSON file; tests may override entries.
class Catalog {
public:
    // Replaces the contents with the file's. Returns false (with a log line) on a
    // missing or malformed file; then the catalog is left empty. A single bad entry, or a
    // name that two groups give different values, is logged and skipped (the first kept).
    bool loadFile(const std::string& path);
    // Same, from text (used by tests and fuzzing).
    bool loadText(const std::string& json, std::string* error = nullptr);
    void clear();

    std::optional<CatalogPicture> picture(const std::string& name) const;
    std::optional<SkeletonInfo> skeleton(const std::string& file) const;
    std::optional<float> particleDuration(const std::string& file) const;
    std::optional<float> soundDuration(const std::string& file) const;

    void overridePicture(const std::string& name, Size size);
    void overridePicture(const std::string& name, Size size, Color3B color, bool overlay = false);
    void overrideSkeleton(const std::string& file, SkeletonInfo info);
    void overrideParticle(const std::string& file, float duration);  // -1: endless
    void overrideSound(const std::string& file, float duration);

    Size defaultPictureSize() const { return defaultSize_; }

private:
    std::map<std::string, CatalogPicture> pictures_;
    std::map<std::string, SkeletonInfo> skeletons_;
    std::map<std::string, float> particles_;
    std::map<std::string, float> sounds_;
    Size defaultSize_{80.f, 80.f};
};

// Reads a PNG's width and height from its header, whatever the file is named.
std::optional<Size> readPngSize(const void* data, std::size_t length);

class Assets {
public:
    // The first use points the root at the project's assets/ and loads its catalog.
    static Assets& get();
    // Back to that first state: default root, catalog reloaded, cache and records emptied.
    void reset();

    void setRoot(const std::string& dir);
    const std::string& root() const { return root_; }
    // Full path of an asset under the root (empty root: the name itself).
    std::string pathOf(const std::string& name) const;
    bool exists(const std::string& name) const;

    Catalog& catalog() { return catalog_; }
    // Loads "<root>/catalog.json" when present.
    bool loadCatalogFromRoot();

    // Picture size: from the file when it is a readable picture, else the catalog, else the
    // default (one warning per name, and the name is recorded as missing).
    Size pictureSize(const std::string& name);
    struct PictureInfo {
        Size size;
        Texture::Source source = Texture::Source::Default;
        Color3B color{200, 200, 200};  // the catalog's stand-in colour
        bool overlay = false;          // the catalog marks it as lying over other things
    };
    PictureInfo pictureInfo(const std::string& name);

    // Every asset name asked for that neither the catalog nor the asset root knows.
    const std::set<std::string>& missing() const { return missing_; }
    void clearMissing() { missing_.clear(); warned_.clear(); missingSounds_.clear(); }
    // Records the name and warns once per name; kind ("picture", "skeleton", ...) is for the log.
    void noteMissing(const std::string& kind, const std::string& name);
    // Sounds are kept apart: the game names sounds that were never packaged.
    const std::set<std::string>& missingSounds() const { return missingSounds_; }
    void noteMissingSound(const std::string& name);

    // Texture cache: shared ownership with the sprites that show the pictures.
    TexturePtr loadTexture(const std::string& name);
    TexturePtr cachedTexture(const std::string& name) const;
    // Drops only the cache's own references.
    void emptyTextureCache();
    std::size_t cachedTextureCount() const { return cache_.size(); }

private:
    std::string root_;
    Catalog catalog_;
    std::map<std::string, TexturePtr> cache_;
    std::set<std::string> missing_;
    std::set<std::string> warned_;
    std::set<std::string> missingSounds_;
};

}  // namespace eng
