// Writes a replay for the desktop host: start-up, the menus into level 1, then level 1 played
// by the clinic driver up to step 26, exactly as the headless harness touched it. The desktop's
// simulated SDK opens overlays (alert, interstitial, more games) that take clicks; each is
// closed by a click the harness never sees, so both hosts hand the game the same touches.
//   level1_replay_writer OUT.replay    (window 540 x 960, banner 0, seed 1)
#include <cstdio>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "screens/Level_Screen.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"

namespace {

using Phase = eng::InputDispatcher::Phase;

constexpr eng::Size kWindow{540, 960};
constexpr int kLastStep = 25;
constexpr int kFramesAfter = 60;  // let the last step's delayed work run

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
    std::fprintf(stderr, "level1_replay_writer: %s\n", why.c_str());
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return fail("usage: level1_replay_writer OUT.replay");

    GameOptions o;
    o.device = kWindow;
    o.banner = "0";
    o.iconLoaded = "YES";
    GameHarness h(o);
    h.sdk().setAlertLoaded("YES");

    std::vector<std::string> lines{"# Level 1 from start-up to step 26 (written by level1_replay_writer)",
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
    if (!h.runUntil([&] { return layerType(h) == "Level_Screen"; }, 2.0))
        return fail("no level select");
    auto* select = h.layer<Level_Screen>();
    if (!h.runUntil([&] { return select->levelButton(3)->getOpacity() == 254; }, 5.0))
        return fail("the level buttons did not arrive");
    h.tapNodePixels(select->levelButton(1));
    if (!h.runUntil([&] { return h.layer<Clinic_View>() != nullptr; }, 5.0))
        return fail("level 1 did not open");

    ClinicDriver::Options opt;
    opt.bacteria = ClinicDriver::Bacteria::Chase;  // the desktop cannot script the generator
    ClinicDriver driver(h, opt);
    driver.attach(h.layer<Clinic_View>());
    if (!driver.playSteps(1, kLastStep) || !driver.waitForInput(kLastStep + 1))
        return fail(driver.failure());
    h.frames(kFramesAfter);
    lines.push_back(std::to_string(h.frameIndex()) + " end");

    std::ofstream out(argv[1], std::ios::out | std::ios::trunc);
    if (!out) return fail(std::string("cannot write ") + argv[1]);
    for (const std::string& l : lines) out << l << '\n';
    return out ? 0 : fail(std::string("writing ") + argv[1] + " failed");
}
