// The stand-in catalog reader: any text gives a clean catalog or a clear rejection, and every
// entry it keeps has usable numbers.
#include <cmath>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "eng/assets.h"
#include "eng/log.h"
#include "fuzz_support.h"

namespace {
// Zero passes; negative values, infinities and NaN do not.
bool usable(float v) { return std::isfinite(v) && v >= 0.f; }
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    eng::setLogQuiet(true);
    eng::clearLog();
    const std::string text(reinterpret_cast<const char*>(data), size);
    eng::Catalog catalog;
    std::string error;
    const bool ok = catalog.loadText(text, &error);
    const eng::Size d = catalog.defaultPictureSize();
    // Checked before looking at ok, because a rejected text must also leave a usable default size.
    FUZZ_CHECK(usable(d.width) && usable(d.height));
    if (!ok) {
        FUZZ_CHECK(!error.empty());
        return 0;
    }
    // Every name the text offers: what the catalog kept must be sane.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    // The parse above is told not to throw and gives a discarded value for bad text, which is no
    // object and ends here. The contains() test must come before the lookup, since a const
    // document cannot be indexed by a missing key.
    if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_object()) return 0;
    for (const auto& [group, sections] : doc["groups"].items()) {
        if (!sections.is_object()) continue;
        for (const auto& [section, entries] : sections.items()) {
            if (!entries.is_object()) continue;
            for (const auto& [name, value] : entries.items()) {
                (void)value;
                // The section is not consulted: each name goes through all four lookups, and those
                // that find nothing are skipped.
                if (auto p = catalog.picture(name)) FUZZ_CHECK(usable(p->size.width) && usable(p->size.height));
                if (auto s = catalog.skeleton(name)) {
                    // An origin may be negative, so it only has to be finite, unlike the size.
                    FUZZ_CHECK(std::isfinite(s->box.origin.x) && std::isfinite(s->box.origin.y));
                    FUZZ_CHECK(usable(s->box.size.width) && usable(s->box.size.height));
                    for (const auto& [anim, seconds] : s->animations) FUZZ_CHECK(usable(seconds));
                }
                // The one negative duration allowed is exactly -1.
                if (auto p = catalog.particleDuration(name)) FUZZ_CHECK(*p == -1.f || usable(*p));
                if (auto p = catalog.soundDuration(name)) FUZZ_CHECK(usable(*p));
            }
        }
    }
    return 0;
}
