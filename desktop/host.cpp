#include "host.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <signal.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <memory>

#include "adapter_class.h"
#include "app/GameApp.h"
#include "asset_root.h"
#include "audio_mixer.h"
#include "eng/eng.h"
#include "input_router.h"
#include "output_file.h"
#include "renderer.h"
#include "script.h"
#include "sdk_sim.h"
#include "trace.h"

namespace desk {

namespace {

constexpr uint64_t kHeadlessDefaultFrames = 600;
constexpr double kMaxFrameDelta = 0.1;  // a stall never becomes a jump
constexpr const char* kWindowTitle = "Doctor clinic";

std::string layerClassOf(const eng::Scene* scene) {
    if (!scene) return "none";
    if (const eng::Layer* l = scene->screenLayer()) return l->typeName();
    return scene->typeName();
}

// Clock after n fixed frames lands on round(n * 1e6 / 60) microseconds: no drift.
int64_t fixedDelta(uint64_t frame) {
    auto at = [](uint64_t n) { return static_cast<int64_t>(std::llround(n * 1e6 / 60.0)); };
    return at(frame + 1) - at(frame);
}

// SDL resources of one run, freed in the right order.
struct Video {
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target when headless
    SDL_Renderer* renderer = nullptr;
    ~Video() {
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
    }
};

bool openVideo(Video& v, const Options& o) {
    if (o.headless) {
        v.surface = SDL_CreateRGBSurfaceWithFormat(0, o.deviceWidth, o.deviceHeight, 32,
                                                   SDL_PIXELFORMAT_ARGB8888);
        if (v.surface) v.renderer = SDL_CreateSoftwareRenderer(v.surface);
    } else {
        v.window = SDL_CreateWindow(kWindowTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    o.deviceWidth, o.deviceHeight, SDL_WINDOW_SHOWN);
        if (!v.window) return false;
        v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_ACCELERATED);
        if (!v.renderer) v.renderer = SDL_CreateRenderer(v.window, -1, SDL_RENDERER_SOFTWARE);
    }
    return v.renderer != nullptr;
}

// One SDL event as the device's input: the mouse is the finger.
std::optional<ScriptEvent> translate(const SDL_Event& ev, bool& quit) {
    ScriptEvent e;
    switch (ev.type) {
        case SDL_QUIT: quit = true; return std::nullopt;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (ev.button.button != SDL_BUTTON_LEFT) return std::nullopt;
            e.kind = ev.type == SDL_MOUSEBUTTONDOWN ? EventKind::Down : EventKind::Up;
            e.x = float(ev.button.x), e.y = float(ev.button.y);
            return e;
        case SDL_MOUSEMOTION:
            if (!(ev.motion.state & SDL_BUTTON_LMASK)) return std::nullopt;
            e.kind = EventKind::Move;
            e.x = float(ev.motion.x), e.y = float(ev.motion.y);
            return e;
        case SDL_KEYUP: {
            const SDL_Keycode k = ev.key.keysym.sym;
            if (k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK) {
                e.kind = EventKind::Back;
            } else {
                e.kind = EventKind::Key;
                e.code = static_cast<int>(k);
            }
            return e;
        }
        case SDL_WINDOWEVENT:
            // Window managers differ: minimising may come as minimised or as hidden.
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN)
                e.kind = EventKind::Background;
            else if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN)
                e.kind = EventKind::Foreground;
            else if (ev.window.event == SDL_WINDOWEVENT_CLOSE) { quit = true; return std::nullopt; }
            else return std::nullopt;
            return e;
        default: return std::nullopt;
    }
}

// A file named on the command line that cannot serve: the run never starts.
constexpr int kExitBadInput = 2;
void reportNoDisplay(const char* why) {
    std::cerr << "no display to open a window on (" << why << "); --headless runs without one\n";
}

// Set by SIGINT or SIGTERM on a headless run; the frame loop ends and the files are closed.
volatile std::sig_atomic_t gStopSignal = 0;
extern "C" void onStopSignal(int sig) { gStopSignal = sig; }

// Catches the two stop signals for one run, then puts the old handlers back.
class StopSignals {
public:
    StopSignals() {
        gStopSignal = 0;
        struct sigaction sa {};
        sa.sa_handler = onStopSignal;
        sigemptyset(&sa.sa_mask);
        catchUnlessIgnored(SIGINT, sa, oldInt_);
        catchUnlessIgnored(SIGTERM, sa, oldTerm_);
    }
    ~StopSignals() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGTERM, &oldTerm_, nullptr);
    }
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

private:
    // A signal ignored by whoever started us (nohup, a background job) stays ignored.
    static void catchUnlessIgnored(int sig, const struct sigaction& sa, struct sigaction& old) {
        sigaction(sig, &sa, &old);
        if (old.sa_handler == SIG_IGN) sigaction(sig, &old, nullptr);
    }
    struct sigaction oldInt_ {}, oldTerm_ {};
};

// The one line of a failed output: which file, and why.
void reportFailedOutput(const char* what, OutputFile& f) {
    std::cerr << "cannot write the " << what << " '" << f.path() << "': " << f.error() << "\n";
}

bool envSet(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

// Without a display SDL falls back to an invisible driver and the window never shows; only an
// explicit SDL_VIDEODRIVER may choose one (a console's kmsdrm, the tests' dummy).
bool displayNamed() { return envSet("SDL_VIDEODRIVER") || envSet("DISPLAY") || envSet("WAYLAND_DISPLAY"); }
bool hasDisplay() {
    if (envSet("SDL_VIDEODRIVER")) return true;
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string name = driver ? driver : "";
    return name != "offscreen" && name != "dummy";
}

}  // namespace

int runHost(const Options& o) {
    // Everything that can be wrong with the files is found before anything runs.
    Script replay;
    if (!o.replay.empty()) {
        replay = loadScript(o.replay);
        if (!replay.ok()) {
            std::cerr << "replay " << replay.describeError(o.replay) << "\n";
            return kExitBadInput;
        }
        if (std::string differs = recordedOptionsMismatch(replay.header, o); !differs.empty())
            eng::logWarn("desktop", "replay '" + o.replay + "' was " + differs);
    }
    if (std::string bad = openAssetRoot(o.assets); !bad.empty()) {
        std::cerr << bad << "\n";
        return kExitBadInput;
    }
    if (!o.headless && !displayNamed()) {
        reportNoDisplay("DISPLAY and WAYLAND_DISPLAY are unset");
        return kExitBadInput;
    }
    TraceWriter trace;
    if (!o.trace.empty() && !trace.open(o.trace)) {
        reportFailedOutput("trace file", trace.file());
        return kExitBadInput;
    }
    OutputFile record;
    if (!o.record.empty()) {
        // The header goes out at once, so a file that takes no writes is found now.
        if (!record.open(o.record) || !record.write("# " + recordingHeader(o) + "\n") || !record.flush()) {
            reportFailedOutput("record file", record);
            return kExitBadInput;
        }
    }

    const bool windowed = !o.headless;
    // Replays and recordings step exactly 1/60 s, so a recording replays frame for frame.
    const bool fixedStep = o.headless || !o.replay.empty() || !o.record.empty();
    uint64_t frameLimit =
        o.frames ? *o.frames
                 : (o.headless && o.replay.empty() ? kHeadlessDefaultFrames
                                                   : std::numeric_limits<uint64_t>::max());
    // Headless, a replay without an 'end' would run for ever: stop a while after its last event
    // (frames are bounded by the parser, so this cannot overflow).
    const bool replayEnds = !replay.events.empty() && replay.events.back().kind == EventKind::End;
    if (o.headless && !o.frames && !o.replay.empty() && !replayEnds) {
        const uint64_t last = replay.events.empty() ? 0 : replay.events.back().frame;
        frameLimit = last + kHeadlessDefaultFrames;
        eng::logWarn("desktop", "the replay has no 'end'; stopping " + std::to_string(kHeadlessDefaultFrames) +
                                    " frames after its last event, at frame " + std::to_string(frameLimit));
    }

    if (SDL_Init(windowed ? SDL_INIT_VIDEO | SDL_INIT_EVENTS : 0) != 0) {
        std::cerr << "SDL cannot start: " << SDL_GetError()
                  << (windowed ? " (no display? --headless runs without one)" : "") << "\n";
        return 1;
    }
    if (windowed && !hasDisplay()) {
        reportNoDisplay("none answers");
        SDL_Quit();
        return kExitBadInput;
    }
    // No sound card is no reason to stop: the game then plays silent.
    if (windowed && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        eng::logWarn("desktop", std::string("no audio: ") + SDL_GetError());
    if (TTF_Init() != 0) eng::logWarn("desktop", std::string("no text: ") + TTF_GetError());
    IMG_Init(IMG_INIT_PNG);

    int exitCode = 0;
    bool outputFailed = false;
    {
        Video video;
        const bool needVideo = windowed || !o.screenshot.empty();
        if (needVideo && !openVideo(video, o)) {
            std::cerr << "cannot open the " << (windowed ? "window" : "offscreen surface") << ": "
                      << SDL_GetError() << "\n";
            TTF_Quit();
            IMG_Quit();
            SDL_Quit();
            return 1;
        }
        // Headless, Ctrl-C or a kill still leave whole trace and record files.
        std::optional<StopSignals> signals;
        if (o.headless) signals.emplace();

        auto& stage = eng::Stage::get();
        stage.setDevicePixelSize({float(o.deviceWidth), float(o.deviceHeight)});
        stage.setHasWindow(true);
        eng::SharedRandom::get().seed(o.seed);
        eng::SystemRandom::get().seed(o.seed);

        SimulatedSdk sdk({o.banner, o.iconAd, o.deviceWidth, o.deviceHeight});
        sdk.install(adapterClass());
        InputRouter router(sdk);

        auto mixer = std::make_unique<MixerBackend>();
        if (windowed && mixer->open()) eng::Audio::get().setBackend(mixer.get());

        std::unique_ptr<SceneRenderer> renderer;
        if (video.renderer) renderer = std::make_unique<SceneRenderer>(video.renderer, &sdk, windowed);
        if (windowed) stage.setRenderer(renderer.get());

        auto& audio = eng::Audio::get();
        stage.onSceneChanged = [&](eng::Scene& s) {
            trace.collectAudio(audio.calls());
            trace.scene(layerClassOf(&s));
        };
        eng::JavaBridge::get().onCall = [&](const std::string& m, const std::string& sig,
                                            const std::vector<int>& args) {
            trace.collectAudio(audio.calls());
            trace.sdk(m, sig, args);
        };

        // Start-up as on the device: the library is loaded, the window made, the app started.
        trace.setFrame(0);
        gameNativeEntry();
        eng::App* app = eng::App::instance();
        if (!app) {
            std::cerr << "the native entry made no application\n";
            exitCode = 1;
        } else {
            app->onWindowAttributes();
            if (!app->onStart()) eng::logWarn("desktop", "the application's start-up reported failure");
        }
        trace.collectAudio(audio.calls());

        // A write that fails ends the run: going on would only lose more.
        auto outputsWritten = [&] {
            if (trace.isOpen() && !trace.file().flush()) outputFailed = true;
            if (record.isOpen() && !record.flush()) outputFailed = true;
            return !outputFailed;
        };

        uint64_t frame = 0;
        std::size_t nextReplay = 0;
        bool quit = exitCode != 0 || !outputsWritten();
        auto route = [&](ScriptEvent e) {
            e.frame = frame;
            if (router.apply(e) && record.isOpen()) record.write(formatEvent(e) + "\n");
        };
        const double ticks = static_cast<double>(SDL_GetPerformanceFrequency());
        auto now = [&] { return SDL_GetPerformanceCounter() / ticks; };
        double last = now(), deadline = last;

        while (!quit && frame < frameLimit && !gStopSignal) {
            trace.setFrame(frame);
            while (nextReplay < replay.events.size() && replay.events[nextReplay].frame <= frame) {
                const ScriptEvent& e = replay.events[nextReplay++];
                if (e.kind == EventKind::End) {
                    quit = true;
                    break;
                }
                route(e);
            }
            if (windowed) {
                SDL_Event ev;
                // During a replay the file is the only input; closing the window still ends.
                while (!quit && SDL_PollEvent(&ev))
                    if (auto e = translate(ev, quit); e && o.replay.empty()) route(*e);
            }
            if (quit) break;

            const double t = now();
            int64_t dt = fixedDelta(frame);
            if (!fixedStep) dt = std::llround(std::clamp(t - last, 0.0, kMaxFrameDelta) * 1e6);
            last = t;
            stage.frame(dt);
            trace.collectAudio(audio.calls());
            ++frame;
            if (!outputsWritten()) break;
            if (stage.hasEnded()) break;

            if (windowed) {  // pace the window at the game's frame interval
                const double interval = stage.frameInterval() > 0 ? stage.frameInterval() : 1 / 60.0;
                deadline += interval;
                const double wait = deadline - now();
                if (wait > 0) SDL_Delay(static_cast<Uint32>(wait * 1000));
                else if (wait < -0.25) deadline = now();  // far behind: do not catch up
            }
        }
        if (record.isOpen()) record.write(std::to_string(frame) + " end\n");

        trace.setFrame(frame);
        trace.collectAudio(audio.calls());
        trace.end(layerClassOf(stage.runningScene()), Check_level, open_check);
        if (trace.isOpen() && !trace.file().close()) reportFailedOutput("trace file", trace.file());
        if (record.isOpen() && !record.close()) reportFailedOutput("record file", record);
        if (trace.file().failed() || record.failed()) outputFailed = true;

        if (!o.screenshot.empty() && renderer) {
            renderer->draw(stage.runningScene());
            if (!renderer->saveScreenshot(o.screenshot)) exitCode = 1;
        }

        stage.onSceneChanged = nullptr;
        eng::JavaBridge::get().onCall = nullptr;
        stage.setRenderer(nullptr);
        stage.reset();
        eng::Audio::get().setBackend(nullptr);
        eng::Audio::get().reset();
        eng::JavaBridge::get().reset();
        renderer.reset();
        mixer.reset();
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    if (outputFailed) return 1;
    if (gStopSignal) return 128 + gStopSignal;
    return exitCode;
}

}  // namespace desk
