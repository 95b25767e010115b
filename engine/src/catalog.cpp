// The stand-in catalog, read from JSON.
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include <nlohmann/json.hpp>

#include "eng/assets.h"
#include "eng/log.h"

namespace eng {

namespace {

using nlohmann::json;

const char* kTag = "catalog";

// Accepts exactly "#" and six hex digits of either case. On failure out keeps its old value,
// because it is written only after the last digit has passed.
bool parseColor(const std::string& s, Color3B& out) {
    if (s.size() != 7 || s[0] != '#') return false;
    unsigned v = 0;
    for (std::size_t i = 1; i < 7; ++i) {
        char c = s[i];
        unsigned d;
        if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
        else return false;
        // Each digit shifts the earlier ones up four bits, so "#ff8000" ends as 0xff8000 and
        // splits below into 255, 128 and 0.
        v = v * 16 + d;
    }
    out = {static_cast<uint8_t>(v >> 16), static_cast<uint8_t>((v >> 8) & 0xff),
           static_cast<uint8_t>(v & 0xff)};
    return true;
}

// A number that is still finite once stored as a float (1e39 is not).
bool finiteNumber(const json& j) {
    if (!j.is_number()) return false;
    const double v = j.get<double>();
    return std::isfinite(v) && std::fabs(v) <= std::numeric_limits<float>::max();
}
bool nonNegativeNumber(const json& j) { return finiteNumber(j) && j.get<double>() >= 0; }

// No picture of the game comes near this; a larger side is a typo or a hostile file.
constexpr double kMaxPictureSide = 16384;
bool pictureSide(const json& j) { return nonNegativeNumber(j) && j.get<double>() <= kMaxPictureSide; }

// Reads [width, height], optionally followed by a "#rrggbb" colour and then the word "overlay".
// The places are fixed, so an overlay must also give its colour. A wrong part rejects the whole
// entry.
std::optional<CatalogPicture> readPicture(const json& j) {
    if (!j.is_array() || j.size() < 2 || j.size() > 4) return std::nullopt;
    if (!pictureSide(j[0]) || !pictureSide(j[1])) return std::nullopt;
    CatalogPicture p;
    p.size = {j[0].get<float>(), j[1].get<float>()};
    if (j.size() >= 3 && !(j[2].is_string() && parseColor(j[2].get<std::string>(), p.color)))
        return std::nullopt;
    if (j.size() == 4) {
        if (!(j[3].is_string() && j[3].get<std::string>() == "overlay")) return std::nullopt;
        p.overlay = true;
    }
    return p;
}

std::optional<SkeletonInfo> readSkeleton(const json& j) {
    if (!j.is_object()) return std::nullopt;
    SkeletonInfo info;
    auto box = j.find("box");
    // The box is x, y, width and height. It is required, and its origin may be negative although
    // its sides may not.
    if (box == j.end() || !box->is_array() || box->size() != 4) return std::nullopt;
    for (const auto& v : *box)
        if (!finiteNumber(v)) return std::nullopt;
    if ((*box)[2].get<float>() < 0 || (*box)[3].get<float>() < 0) return std::nullopt;
    info.box = Rect((*box)[0].get<float>(), (*box)[1].get<float>(), (*box)[2].get<float>(),
                    (*box)[3].get<float>());
    // Animations are optional and map a name to a length in seconds or zero. One bad length
    // rejects the whole skeleton, not just that animation.
    if (auto an = j.find("animations"); an != j.end()) {
        if (!an->is_object()) return std::nullopt;
        for (auto it = an->begin(); it != an->end(); ++it) {
            if (!nonNegativeNumber(it.value())) return std::nullopt;
            info.animations[it.key()] = it.value().get<float>();
        }
    }
    return info;
}

// Takes zero or more seconds. With allowEndless, exactly -1 passes as well and is stored as it is;
// -0.5 is refused either way.
std::optional<float> readSeconds(const json& j, bool allowEndless) {
    if (!finiteNumber(j)) return std::nullopt;
    double v = j.get<double>();
    if (v >= 0 || (allowEndless && v == -1)) return static_cast<float>(v);
    return std::nullopt;
}

// Exact float comparison is enough here, since both values went through the same conversion: 80
// and 80.0 in the JSON compare equal.
bool samePicture(const CatalogPicture& a, const CatalogPicture& b) {
    return a.size == b.size && a.color == b.color && a.overlay == b.overlay;
}
bool sameSkeleton(const SkeletonInfo& a, const SkeletonInfo& b) {
    return a.box == b.box && a.animations == b.animations;
}

// Adds one section's entries; a name already present must carry the same value.
template <class T, class Read, class Same>
void readSection(const json& group, const char* section, const std::string& groupName,
                 std::map<std::string, T>& into, Read read, Same same, std::vector<std::string>& errors) {
    auto sec = group.find(section);
    // A group may leave out any section; that is not an error.
    if (sec == group.end()) return;
    if (!sec->is_object()) {
        errors.push_back("group \"" + groupName + "\": \"" + section + "\" is not an object");
        return;
    }
    for (auto it = sec->begin(); it != sec->end(); ++it) {
        std::optional<T> v = read(it.value());
        if (!v) {
            errors.push_back("group \"" + groupName + "\": bad " + section + " entry \"" + it.key() + "\"");
            continue;
        }
        // emplace leaves an existing entry untouched, so the first value wins and pos points at it
        // for the comparison. A repeat with an equal value passes silently.
        auto [pos, inserted] = into.emplace(it.key(), *v);
        if (!inserted && !same(pos->second, *v))
            errors.push_back("\"" + it.key() + "\" in group \"" + groupName +
                             "\" disagrees with an earlier group; the first entry is kept");
    }
}

}  // namespace

// Empties the four maps and puts the default picture size back to 80 by 80, so a default read from
// an earlier file does not carry over.
void Catalog::clear() {
    pictures_.clear();
    skeletons_.clear();
    particles_.clear();
    sounds_.clear();
    defaultSize_ = {80.f, 80.f};
}

bool Catalog::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // A file that cannot be opened also empties the catalog, so a failed load never leaves the
        // previous entries in use.
        clear();
        logError(kTag, "cannot open catalog file \"" + path + "\"");
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string err;
    // True means only that the overall structure was usable; single bad entries are logged by
    // loadText and do not make this false.
    bool ok = loadText(ss.str(), &err);
    if (!ok) logError(kTag, "catalog file \"" + path + "\" rejected: " + err);
    return ok;
}

// Replaces the whole catalog. A structural fault returns false with the catalog empty, while bad
// or conflicting entries still return true and are listed in error, one per line. The error
// pointer may be null.
bool Catalog::loadText(const std::string& text, std::string* error) {
    clear();
    // Clears again because default_picture may already have been applied when a later check fails.
    auto fail = [&](const std::string& why) {
        clear();
        if (error) *error = why;
        logError(kTag, why);
        return false;
    };
    // With exceptions off, a syntax error comes back as a discarded value, which must be tested
    // before anything else is read from doc.
    json doc = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return fail("not valid JSON");
    if (!doc.is_object()) return fail("the top level is not an object");

    if (auto d = doc.find("default_picture"); d != doc.end()) {
        auto p = readPicture(*d);
        if (!p) return fail("\"default_picture\" is not [width, height]");
        // Only the size is kept; a colour or overlay given here is checked by readPicture and then
        // dropped.
        defaultSize_ = p->size;
    }
    auto groups = doc.find("groups");
    if (groups == doc.end()) return true;
    if (!groups->is_object()) return fail("\"groups\" is not an object");

    std::vector<std::string> errors;
    // This JSON type keeps object keys sorted, so groups are visited by name and not in file
    // order. When "b" stands before "a" in the file and they disagree, the entry from "a" is kept.
    for (auto g = groups->begin(); g != groups->end(); ++g) {
        if (!g.value().is_object()) {
            errors.push_back("group \"" + g.key() + "\" is not an object");
            continue;
        }
        readSection(g.value(), "pictures", g.key(), pictures_, readPicture, samePicture, errors);
        readSection(g.value(), "skeletons", g.key(), skeletons_, readSkeleton, sameSkeleton, errors);
        // Particles may be endless, so -1 is accepted here; the sounds below must have a real
        // length.
        readSection(
            g.value(), "particles", g.key(), particles_,
            [](const json& j) { return readSeconds(j, true); },
            [](float a, float b) { return a == b; }, errors);
        readSection(
            g.value(), "sounds", g.key(), sounds_, [](const json& j) { return readSeconds(j, false); },
            [](float a, float b) { return a == b; }, errors);
    }
    // Bad entries are skipped one by one; the rest of the catalog stays usable.
    for (const auto& e : errors) logError(kTag, e);
    if (error) {
        error->clear();
        for (const auto& e : errors) *error += e + "\n";
    }
    return true;
}

// An unknown name gives nullopt and not the default size, so the caller can tell a missing picture
// from a known one.
std::optional<CatalogPicture> Catalog::picture(const std::string& name) const {
    auto it = pictures_.find(name);
    if (it == pictures_.end()) return std::nullopt;
    return it->second;
}

std::optional<SkeletonInfo> Catalog::skeleton(const std::string& file) const {
    auto it = skeletons_.find(file);
    if (it == skeletons_.end()) return std::nullopt;
    return it->second;
}

std::optional<float> Catalog::particleDuration(const std::string& file) const {
    auto it = particles_.find(file);
    if (it == particles_.end()) return std::nullopt;
    return it->second;
}

std::optional<float> Catalog::soundDuration(const std::string& file) const {
    auto it = sounds_.find(file);
    if (it == sounds_.end()) return std::nullopt;
    return it->second;
}

// Changes the size alone: a known picture keeps its colour and overlay flag, and an unknown name
// gets a new entry with the defaults for both.
void Catalog::overridePicture(const std::string& name, Size size) {
    auto& p = pictures_[name];
    p.size = size;
}

// Unlike the size-only overload, this replaces the whole entry.
void Catalog::overridePicture(const std::string& name, Size size, Color3B color, bool overlay) {
    pictures_[name] = CatalogPicture{size, color, overlay};
}

// Overrides skip the range checks and the first-entry rule of loading. They last until the next
// load or clear(), since loading starts by emptying the maps.
void Catalog::overrideSkeleton(const std::string& file, SkeletonInfo info) {
    skeletons_[file] = std::move(info);
}

void Catalog::overrideParticle(const std::string& file, float duration) { particles_[file] = duration; }

void Catalog::overrideSound(const std::string& file, float duration) { sounds_[file] = duration; }

}  // namespace eng
