// Writes a replay for the desktop host that reaches one moment of a level, for its
// screenshot: start-up, the menus, the pick of the level, some of it played by the level's
// driver, then a few seconds for the next hint to show. The desktop's simulated SDK opens
// overlays (alert, interstitial, more games) that take clicks; each is closed by a click the
// harness never sees, so both hosts hand the game the same touches.
//   level_replay_writer LEVEL OUT.replay    (window 540 x 960, banner 0, seed 1)
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Level_Screen.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "support/clinic_driver.h"
#include "support/fracture_driver.h"
#include "support/game_harness.h"
#include "support/girl_driver.h"
#include "support/leg_driver.h"

namespace {

using Phase = eng::InputDispatcher::Phase;

constexpr eng::Size kWindow{540, 960};
constexpr double kHintSeconds = 3.0;  // after the played part: the next hint shows
constexpr double kLevelOpenSeconds = 30.0;

const char* const kOverlayMethods[] = {"ShowAlertAD", "interstitialAd", "moreApps"};

std::string layerType(const GameHarness& h) {
    eng::Layer* l = h.scene() ? h.scene()->screenLayer() : nullptr;
    return l ? l->typeName() : "";
}

// Until the node has stood still inside the window for a few frames.
bool waitSettled(GameHarness& h, const eng::Node* node) {
    eng::Vec2 last{-1e9f, -1e9f};
    int still = 0;
    return h.runUntil(
        [&] {
            const eng::Vec2 c = h.worldCentreOf(node);
            still = (c == last) ? still + 1 : 0;
            last = c;
            return still >= 5 && c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024;
        },
        15.0);
}

int fail(const std::string& why) {
    std::fprintf(stderr, "level_replay_writer: %s\n", why.c_str());
    return 1;
}

// The part of each level played before the moment: a stretch with its tools and targets
// on screen.
std::string playLevel(GameHarness& h, int level) {
    switch (level) {
        case 1: {
            ClinicDriver::Options o;
            o.bacteria = ClinicDriver::Bacteria::Chase;  // the desktop cannot script the generator
            ClinicDriver d(h, o);
            d.attach(h.layer<Clinic_View>());
            constexpr int kLastPlayed = 10;
            return d.playSteps(1, kLastPlayed) && d.waitForInput(kLastPlayed + 1) ? "" : d.failure();
        }
        case 2: {
            LegDriver d(h);
            d.attach(h.layer<Leg_View>());
            return d.playMainView() && d.waitForInput() ? "" : d.failure();
        }
        case 3: {
            FractureDriver d(h);
            d.attach(h.layer<leg_fracture>());
            return d.playShower(0) ? "" : d.failure();
        }
        case 4: return "";  // the first step, as the level opens
    }
    return "no level " + std::to_string(level);
}

bool levelRunning(const GameHarness& h, int level) {
    switch (level) {
        case 1: return h.layer<Clinic_View>() != nullptr;
        case 2: return h.layer<Leg_View>() != nullptr;
        case 3: return h.layer<leg_fracture>() != nullptr;
        case 4: return h.layer<DadoDirOzizuva>() != nullptr;
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return fail("usage: level_replay_writer LEVEL OUT.replay");
    const int level = std::atoi(argv[1]);
    if (level < 1 || level > Level_Screen::kLevelCount) return fail(std::string("no level ") + argv[1]);

    GameOptions o;
    o.device = kWindow;
    o.banner = "0";
    o.iconLoaded = "YES";
    GameHarness h(o);
    h.sdk().setAlertLoaded("YES");

    std::vector<std::string> lines{"# Level " + std::to_string(level) +
                                       " from start-up to one moment (written by level_replay_writer)",
                                   "# game_desktop --headless --device 540x960 --banner 0 --seed 1"};
    int overlaysClosed = 0;
    auto overlaysOpened = [&] {
        int n = 0;
        for (const char* m : kOverlayMethods) n += h.sdk().count(m);
        return n;
    };
    auto event = [](uint64_t frame, const char* kind, eng::Vec2 p) {
        std::ostringstream s;
        s << frame << ' ' << kind << ' ' << std::setprecision(9) << p.x << ' ' << p.y;
        return s.str();
    };
    h.onTouch = [&](Phase phase, eng::Vec2 p) {
        const uint64_t frame = h.frameIndex();
        for (const int n = overlaysOpened(); overlaysClosed < n; ++overlaysClosed) {
            const eng::Vec2 mid{kWindow.width / 2, kWindow.height / 2};
            lines.push_back(event(frame, "down", mid));
            lines.push_back(event(frame, "up", mid));
        }
        const char* kind = phase == Phase::Down ? "down" : phase == Phase::Move ? "move" : "up";
        lines.push_back(event(frame, kind, p));
    };

    if (!h.startGame()) return fail("start-up failed");
    auto* splash = h.layer<Loding_Screen_Quorbel>();
    if (!splash || !waitSettled(h, splash->playButton())) return fail("no splash play button");
    h.tapNodePixels(splash->playButton());
    if (!h.runUntil([&] { return layerType(h) == "Main_Screen"; }, 2.0)) return fail("no main menu");
    auto* menu = h.layer<Main_Screen>();
    if (!waitSettled(h, menu->playButton())) return fail("no menu play button");
    h.tapNodePixels(menu->playButton());
    if (!h.runUntil([&] { return layerType(h) == "Level_Screen"; }, 2.0)) return fail("no level select");
    auto* select = h.layer<Level_Screen>();
    if (!h.runUntil([&] { return select->levelButton(3)->getOpacity() == 254; }, 5.0))
        return fail("the level buttons did not arrive");
    h.tapNodePixels(select->levelButton(level));
    if (!h.runUntil([&] { return levelRunning(h, level); }, kLevelOpenSeconds))
        return fail("level " + std::to_string(level) + " did not open");

    if (const std::string why = playLevel(h, level); !why.empty()) return fail(why);
    h.seconds(kHintSeconds);
    // An overlay opened on the way is closed before the moment is taken.
    for (const int n = overlaysOpened(); overlaysClosed < n; ++overlaysClosed) {
        const eng::Vec2 mid{kWindow.width / 2, kWindow.height / 2};
        lines.push_back(event(h.frameIndex(), "down", mid));
        lines.push_back(event(h.frameIndex(), "up", mid));
    }
    lines.push_back(std::to_string(h.frameIndex()) + " end");

    std::ofstream out(argv[2], std::ios::out | std::ios::trunc);
    if (!out) return fail(std::string("cannot write ") + argv[2]);
    for (const std::string& l : lines) out << l << '\n';
    return out ? 0 : fail(std::string("writing ") + argv[2] + " failed");
}
