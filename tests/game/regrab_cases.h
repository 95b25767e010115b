#pragma once
// The clumsy re-grab tables of the four levels share their devices and their re-touch moments.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "eng/eng.h"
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

// Put before each pick-up of a level driver: the tool is taken, carried a little way out from
// the screen's middle, lifted, touched again `frames` frames into its flight home, carried out
// a little again and lifted. It must come to rest where it waited. With kRealDrag the
// driver's own touch is the re-touch, one frame after the lift, and goes on into the step.
template <class Driver>
class Regrabber {
public:
    Regrabber(GameHarness& h, Driver& d, int frames) : h_(h), d_(d), frames_(frames) {}
    // What the level must read again before the driver's own touch (a lock a lift sets).
    void readyWhen(std::function<bool()> ready) { ready_ = std::move(ready); }
    // A tool that has no flight home to test (it stays in the hand between touches).
    void leaveAlone(const std::string& what) { alone_.push_back(what); }
    // A tool whose lift sends it elsewhere than where it waited (layer point).
    void restsAt(const std::string& what, eng::Vec2 point) { restOverrides_[what] = point; }

    void operator()(const eng::Node* tool, const std::function<bool()>& held, const std::string& what) {
        if (std::find(alone_.begin(), alone_.end(), what) != alone_.end()) return;
        const auto over = restOverrides_.find(what);
        const eng::Vec2 rest = over != restOverrides_.end() ? over->second : tool->getPosition();
        d_.down(d_.centre(tool));
        if (!held()) return;  // the driver's own touch reports it
        const eng::Vec2 away = awayFrom(tool);
        d_.move(away);
        d_.up(away);
        ++tools_;
        if (frames_ != kRealDrag) h_.frames(frames_ - 1);
        // An eased flight may swing the tool's middle out of the window for a few frames: the
        // finger comes as soon as it can reach it.
        for (int i = 0; i < kReachFrames && !inWindow(d_.centre(tool)); ++i) h_.frames(1);
        if (frames_ == kRealDrag) {
            waitReady(what);
            return;
        }
        const eng::Vec2 seen = d_.centre(tool);
        d_.down(seen);
        if (held()) ++taken_;
        const eng::Vec2 further = awayFrom(tool);
        d_.move(further);
        d_.up(further);
        if (!h_.runUntil([tool] { return tool->getNumberOfRunningActions() == 0; }, kSettleSeconds)) {
            faults_.push_back(what + " never came to rest");
            return;
        }
        const eng::Vec2 at = tool->getPosition();
        if (std::fabs(at.x - rest.x) > kTolerance || std::fabs(at.y - rest.y) > kTolerance)
            faults_.push_back(what + " rests at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                              ") instead of (" + std::to_string(rest.x) + ", " + std::to_string(rest.y) + ")");
        waitReady(what);
    }

    int tools() const { return tools_; }  // early lifts made
    int taken() const { return taken_; }  // re-touches that took the tool again
    const std::vector<std::string>& faults() const { return faults_; }
    std::string report() const {
        std::string out;
        for (const std::string& f : faults_) out += f + "\n";
        return out;
    }

private:
    void waitReady(const std::string& what) {
        if (ready_ && !h_.runUntil(ready_, kSettleSeconds))
            faults_.push_back(what + ": the level never got ready again");
    }

    static constexpr float kAwayDesign = 40.f;
    static constexpr float kMargin = 5.f;
    static constexpr float kTolerance = 0.01f;
    static constexpr double kSettleSeconds = 5.0;
    static constexpr int kReachFrames = 30;

    // Out from the screen's middle, as far as kAwayDesign while the finger stays in the window.
    eng::Vec2 awayFrom(const eng::Node* tool) const {
        const eng::Size size = eng::Stage::get().designSize();
        const eng::Vec2 from = d_.centre(tool);
        eng::Vec2 dir{from.x - size.width / 2.f, from.y - size.height / 2.f};
        const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
        dir = len > 0.f ? eng::Vec2{dir.x / len, dir.y / len} : eng::Vec2{1.f, 0.f};
        for (float reach = kAwayDesign; reach > kMargin; reach /= 2.f) {
            const eng::Vec2 p{from.x + dir.x * reach, from.y + dir.y * reach};
            if (inWindow(p)) return p;
        }
        return from;
    }

    bool inWindow(eng::Vec2 layerPoint) const {
        const eng::Size window = h_.gameOptions().device;
        const eng::Vec2 px = h_.layerPointToPixels(d_.view(), layerPoint);
        return px.x >= kMargin && px.y >= kMargin && px.x <= window.width - kMargin &&
               px.y <= window.height - kMargin;
    }

    GameHarness& h_;
    Driver& d_;
    int frames_;
    int tools_ = 0, taken_ = 0;
    std::vector<std::string> faults_;
    std::map<std::string, eng::Vec2> restOverrides_;
    std::function<bool()> ready_;
    std::vector<std::string> alone_;
};

using PickUpHook = std::function<void(const eng::Node*, const std::function<bool()>&, const std::string&)>;

// One run of a whole level: a device and a re-touch moment.
struct Run {
    Device device;
    int frames;
};
inline std::vector<Run> runs() {
    std::vector<Run> out;
    for (const Device& d : devices())
        for (int f : retouchFrames()) out.push_back({d, f});
    return out;
}
inline std::string runName(const Run& r) { return std::string(r.device.name) + "_" + variantName(r.frames); }
inline void PrintTo(const Run& r, std::ostream* os) { *os << runName(r); }

}  // namespace regrab
