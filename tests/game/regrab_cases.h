#pragma once
// The clumsy re-grab tables of the four levels share their devices and their re-touch moments.
#include <string>
#include <vector>

#include "support/game_harness.h"

namespace regrab {

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};

inline const std::vector<Device>& devices() {
    static const std::vector<Device> kDevices = {{"Tablet", {768, 1024}, "0"},
                                                 {"PhoneWithBanner", {1080, 1920}, "100"}};
    return kDevices;
}

inline GameOptions optionsFor(const Device& d) {
    GameOptions o;
    o.device = d.size;
    o.banner = d.banner;
    return o;
}

// Frames between the early lift and the re-touch; 0 marks the re-touch that goes on into the
// step's real drag instead of lifting at once.
constexpr int kRealDrag = 0;
inline const std::vector<int>& retouchFrames() {
    static const std::vector<int> kFrames = {1, 3, 6, kRealDrag};
    return kFrames;
}

inline std::string variantName(int frames) {
    return frames == kRealDrag ? std::string("RealDrag") : "After" + std::to_string(frames) + "Frames";
}

// The cases of one table, each on each device at each re-touch moment.
template <class Row>
struct Param {
    Row row;
    Device device;
    int frames;
};

template <class Row>
std::vector<Param<Row>> expand(const std::vector<Row>& rows, bool (*hasRealDrag)(const Row&)) {
    std::vector<Param<Row>> out;
    for (const Row& r : rows)
        for (const Device& d : devices())
            for (int f : retouchFrames())
                if (f != kRealDrag || hasRealDrag(r)) out.push_back({r, d, f});
    return out;
}

template <class Row>
std::string paramName(const Param<Row>& p) {
    return std::string(p.row.name) + "_" + p.device.name + "_" + variantName(p.frames);
}

}  // namespace regrab
