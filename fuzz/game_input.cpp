// The whole game under input the fuzzer steers: a starting screen (level 1 possibly played
// some steps in by its driver), then touches, keys, background trips and SDK answers, with the
// monkey's invariants checked after every frame.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "fuzz_support.h"
#include "monkey/monkey.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Level_Screen.h"
#include "screens/Loading_AD.h"
#include "screens/Main_Screen.h"
#include "support/clinic_driver.h"
#include "support/game_harness.h"

namespace {

const eng::Size kDevices[] = {{768, 1024}, {540, 960}, {1080, 1920}};
const char* const kBanners[] = {"0", "21", "100", "abc", "", "-5", "99999999999"};
const char* const kYesNo[] = {"YES", "NO", "", "yes"};
constexpr std::size_t kMaxRecords = 400;

struct Reader {
    const uint8_t* p;
    std::size_t n;
    // Reading past the end gives zeros, so even an empty input yields a full set of starting
    // choices.
    uint8_t next() {
        if (!n) return 0;
        --n;
        return *p++;
    }
};

void check(GameHarness& h) {
    for (const std::string& v : monkey::checkInvariants(h)) {
        std::fprintf(stderr, "invariant broken at frame %llu (%s): %s\n",
                     static_cast<unsigned long long>(h.frameIndex()),
                     h.scene() && h.scene()->screenLayer() ? h.scene()->screenLayer()->typeName().c_str() : "-",
                     v.c_str());
        std::abort();
    }
}

// Frames one by one, checked; false once the application ended.
bool frames(GameHarness& h, int n) {
    for (int i = 0; i < n; ++i) {
        h.frames(1);
        // An ended application is reported before any check. A stopped loop is skipped by the next
        // test but still counts as alive, since it may start again.
        if (eng::Stage::get().hasEnded()) return false;
        if (!eng::Stage::get().isLoopStopped()) check(h);
    }
    return true;
}

// A window point from two bytes; a finger lands inside the window, but may move past its edges.
eng::Vec2 point(uint8_t a, uint8_t b, bool inside = false) {
    const eng::Size w = eng::Stage::get().devicePixelSize();
    const float m = inside ? 0.f : 40.f;
    // On a 540 pixel wide window, bytes 0 and 255 map to -40 and 580, or to 0 and 540 when the
    // point must lie inside.
    return {(a / 255.f) * (w.width + 2 * m) - m, (b / 255.f) * (w.height + 2 * m) - m};
}

bool inWindow(eng::Vec2 p) {
    const eng::Size w = eng::Stage::get().devicePixelSize();
    return p.x >= 0 && p.y >= 0 && p.x <= w.width && p.y <= w.height;
}

// The a-th node with a picture (or a button or skeleton) of the running scene, as a point.
bool nodePoint(GameHarness& h, uint8_t a, eng::Vec2& out) {
    std::vector<eng::Vec2> picks;
    // The list is rebuilt on each call, so the same byte can name a different node once the scene
    // has changed. Sprites without a picture are passed over, and the modulo below makes any byte
    // a valid pick.
    for (eng::Node* n : h.allNodes()) {
        const auto* s = dynamic_cast<const eng::Sprite*>(n);
        if (!(s && !s->pictureName().empty()) && !dynamic_cast<const eng::Skeleton*>(n)) continue;
        const eng::Vec2 p = h.nodeCentrePixels(n);
        if (inWindow(p)) picks.push_back(p);  // parked nodes wait outside the screen
    }
    if (picks.empty()) return false;
    out = picks[a % picks.size()];
    return true;
}

void startAt(GameHarness& h, uint8_t screen, uint8_t steps) {
    switch (screen % 8) {
        case 0: h.startGame(); break;
        case 1: h.runScreen(&Main_Screen::createScene); break;
        case 2: h.runScreen(&Level_Screen::createScene); break;
        case 3:
            // Gives 1 to 4, set before the screen is run.
            Check_level = 1 + steps % 4;
            h.runScreen(&Loading_AD::scene);
            break;
        case 4: {
            ClinicDriver d(h);
            d.open();
            // The range is 0 to 37: a steps byte of 45 plays steps 1 to 7, while 38 opens the
            // clinic and plays none.
            const int last = steps % 38;
            if (last >= 1) d.playSteps(1, last);  // as far as it goes
            break;
        }
        case 5: h.runScreen(&Leg_View::createScene); break;
        case 6: h.runScreen(&leg_fracture::createScene); break;
        default: h.runScreen(&DadoDirOzizuva::createScene); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Reader in{data, size};
    // The declarators are evaluated left to right, so the byte order is fixed and a saved input
    // replays the same way. The records below rely on this too.
    const uint8_t screen = in.next(), device = in.next(), steps = in.next();
    GameOptions o;
    o.device = kDevices[device % std::size(kDevices)];
    // One byte makes two independent choices: 5 gives the third device (5 % 3 = 2) and the banner
    // "21" (5 / 3 = 1). Only the first three banners can be chosen here; the odd ones come in
    // through the SDK record.
    o.banner = kBanners[(device / 3) % 3];
    o.offWindowTouches = true;  // the input's points reach past the window on purpose
    GameHarness h(o);
    eng::setLogQuiet(true);
    if (std::getenv("FUZZ_GAME_TRACE"))
        eng::Stage::get().onSceneChanged = [&h](eng::Scene& s) {
            std::fprintf(stderr, "frame %llu: scene %s\n", static_cast<unsigned long long>(h.frameIndex()),
                         s.screenLayer() ? s.screenLayer()->typeName().c_str() : "-");
        };
    startAt(h, screen, steps);
    // One frame runs first, so the starting screen is checked before any record acts on it.
    if (!frames(h, 1)) return 0;

    bool away = false;
    // Each record takes four bytes; a shorter tail is ignored.
    for (std::size_t r = 0; r < kMaxRecords && in.n >= 4; ++r) {
        const uint8_t op = in.next(), a = in.next(), b = in.next(), c = in.next();
        // The top bit picks the finger, while the whole byte picks the action: 8 and 138 both
        // press a node, with fingers 0 and 1.
        const int id = (op & 0x80) ? 1 : 0;
        if (std::getenv("FUZZ_GAME_TRACE"))
            std::fprintf(stderr, "frame %llu: record %d %d %d %d\n", static_cast<unsigned long long>(h.frameIndex()),
                         op % 10, a, b, c);
        int wait = 1;
        switch (op % 10) {
            case 0: h.touchDown(point(a, b, true), id); break;
            case 1: h.touchMove(point(a, b), id); break;
            case 2: h.touchUp(point(a, b), id); break;
            case 3: h.touchCancel(point(a, b), id); break;
            case 4: wait = 1 + c % 120; break;
            // Three values of a in four press Back; the rest send b as a raw key code.
            case 5: h.keyRelease(a % 4 ? static_cast<int>(eng::KeyCode::Back) : b); break;
            case 6:
                // The flag makes the calls alternate, so the game is never sent away twice in a
                // row.
                if (away) h.foreground(); else h.background();
                away = !away;
                break;
            case 7:
                h.sdk().setBannerHeight(kBanners[a % std::size(kBanners)]);
                h.sdk().setIconLoaded(kYesNo[b % std::size(kYesNo)]);
                // Set afresh by each such record, so null answers last only until a later one with
                // another c.
                h.sdk().setNullAnswers(c % 8 == 0);
                break;
            case 8: {  // press a node, maybe drag it to another
                eng::Vec2 from, to;
                if (!nodePoint(h, a, from)) break;
                h.touchDown(from, id);
                // The press may change the scene, so a frame passes before the target is picked
                // from the nodes then present.
                if (!frames(h, 1)) return 0;
                if (nodePoint(h, b, to)) {
                    for (int k = 1; k <= 1 + c % 16; ++k) {
                        // The last step lands exactly on the target: c = 3 gives four moves, at
                        // 0.25, 0.5, 0.75 and 1.
                        const float t = static_cast<float>(k) / static_cast<float>(1 + c % 16);
                        h.touchMove(from + (to - from) * t, id);
                        if (!frames(h, 1)) return 0;
                    }
                }
                h.touchUp(to, id);
                break;
            }
            default: {  // rub over a point
                const eng::Vec2 p = point(a, b, true);
                h.touchDown(p, id);
                for (int k = 0; k < 2 + c % 40; ++k) {
                    // Between 2 and 41 moves swing 30 pixels to either side, starting on the left,
                    // while y cycles through 0, 10 and 20.
                    h.touchMove(p + eng::Vec2((k % 2) ? 30.f : -30.f, (k % 3) * 10.f), id);
                    if (!frames(h, 1)) return 0;
                }
                h.touchUp(p, id);
                break;
            }
        }
        if (!frames(h, wait)) return 0;
    }
    // The closing frames run in the foreground, giving pending actions and scene changes time to
    // play out under the same checks.
    if (away) h.foreground();
    frames(h, 60);
    return 0;
}
