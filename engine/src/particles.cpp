// Particle effects: a description file, a duration and an emitting flag.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>

#include <pugixml.hpp>

#include "eng/action.h"
#include "eng/log.h"
#include "eng/widgets.h"

namespace eng {

// Collects the numeric entries of the top-level dictionary. Unparsable XML or a missing plist/dict
// gives nullopt, while a dictionary with no usable number gives an empty map. If a key repeats,
// its last usable value wins.
std::optional<std::map<std::string, double>> readParticleProperties(const std::string& xml) {
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.data(), xml.size())) return std::nullopt;
    pugi::xml_node dict = doc.child("plist").child("dict");
    if (!dict) return std::nullopt;
    std::map<std::string, double> props;
    // A property list's dictionary alternates <key> and value elements.
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node v = k.next_sibling();
        if (!v) break;
        std::string type = v.name();
        // Strings, booleans and nested containers are skipped; the loop then moves on to the next
        // key element, not to this value.
        if (type != "real" && type != "integer") continue;
        const char* text = v.child_value();
        char* end = nullptr;
        double d = std::strtod(text, &end);
        // strtod also takes "nan" and "inf", and overflows to inf; no property means those.
        if (end == text || !std::isfinite(d)) continue;
        props[k.child_value()] = d;
    }
    return props;
}

// Takes the duration from the file if it can, then from the catalog, and finally falls back to
// kUnknownDuration. A missing or unreadable file therefore still yields a usable object, never
// null.
Particles* Particles::create(const std::string& file) {
    auto* p = new Particles();
    p->file_ = file;
    Assets& assets = Assets::get();
    bool known = false;
    if (assets.exists(file)) {
        std::ifstream in(assets.pathOf(file), std::ios::binary);
        std::ostringstream ss;
        ss << in.rdbuf();
        if (auto props = readParticleProperties(ss.str())) {
            p->properties_ = std::move(*props);
            if (auto it = p->properties_.find("duration"); it != p->properties_.end()) {
                // The value is finite as a double but may not fit a float: 1e300 passes the parser
                // and is turned away here, before the cast.
                if (std::fabs(it->second) <= std::numeric_limits<float>::max()) {
                    p->duration_ = static_cast<float>(it->second);
                    known = true;
                } else {
                    logWarn("particles", "\"" + file + "\" has an unusable duration; using the catalog");
                }
            }
        } else {
            logWarn("particles", "\"" + file + "\" is not a readable particle description");
        }
    }
    if (!known) {
        if (auto d = assets.catalog().particleDuration(file)) {
            p->duration_ = *d;
        } else {
            p->duration_ = kUnknownDuration;
            assets.noteMissing("particle effect", file);
        }
    }
    // Goes through the setter so that durationUs_, which update compares against, matches
    // duration_.
    p->setDuration(p->duration_);
    p->scheduleUpdate();
    p->autorelease();
    return p;
}

void Particles::setDuration(float seconds) {
    // Any negative duration is stored as -1 and means emission without end, because update checks
    // only limits of 0 or more. A duration of 0 stops emission at the first update.
    duration_ = seconds < 0.f ? -1.f : seconds;
    durationUs_ = duration_ < 0.f ? -1 : secondsToMicros(duration_);
}

void Particles::resetSystem() {
    // Restarts the count with the duration unchanged, so a finished effect runs for its full
    // length again.
    elapsedUs_ = 0;
    emitting_ = true;
}

void Particles::update(float dt) {
    if (!emitting_) return;
    elapsedUs_ += secondsToMicros(dt);  // the frame's whole microseconds, recovered exactly
    if (durationUs_ >= 0 && elapsedUs_ >= durationUs_) emitting_ = false;
}

}  // namespace eng
