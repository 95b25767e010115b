// Runs the game on the headless host for a while and reports the screens it went through.
// scripts/play falls back to this when the desktop host is not built.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/GameApp.h"
#include "eng/assets.h"
#include "eng/headless.h"
#include "eng/log.h"

namespace {

// Plays the game without a window for a set stretch of game time and prints the clock and the
// layer's type name at each scene change. main reads the options first, because the device size
// goes into the host's constructor, then hooks scene changes, starts the game and runs it. The
// exit code is 2 for a bad command line, 1 when the game does not start and 0 otherwise; asset
// names that were not found are counted but do not change it.
void usage() {
    std::printf(
        "usage: game_headless [--seconds N] [--device WxH] [--quiet]\n"
        "  Runs the game without a window for N seconds of game time (default 10)\n"
        "  on a device of W x H pixels (default 768x1024) and lists the screens shown.\n");
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 10;
    eng::HeadlessOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that takes a value matches only when another argument follows, so a trailing
        // --seconds falls through to the usage text and exit code 2.
        if (arg == "--seconds" && i + 1 < argc) {
            seconds = std::atof(argv[++i]);
        } else if (arg == "--device" && i + 1 < argc) {
            int w = 0, h = 0;
            if (std::sscanf(argv[++i], "%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) {
                std::fprintf(stderr, "game_headless: bad device size '%s'\n", argv[i]);
                return 2;
            }
            options.device = eng::Size(static_cast<float>(w), static_cast<float>(h));
        } else if (arg == "--quiet") {
            eng::setLogQuiet(true);
        } else if (arg == "--help" || arg == "-h") {
            usage();
            return 0;
        } else {
            usage();
            return 2;
        }
    }

    eng::HeadlessHost host(options);
    // Set before the start, so that the first screen is listed as well.
    eng::Stage::get().onSceneChanged = [](eng::Scene& scene) {
        eng::Layer* layer = scene.screenLayer();
        std::printf("%8.3f s  %s\n", eng::Stage::get().clockSeconds(),
                    layer ? layer->typeName().c_str() : "(a scene without a screen layer)");
    };
    if (!host.start(&gameNativeEntry)) {
        std::fprintf(stderr, "game_headless: the game did not start\n");
        return 1;
    }
    host.seconds(seconds);
    std::printf("ran %llu frames, %.3f s of game time\n",
                static_cast<unsigned long long>(host.frameIndex()), eng::Stage::get().clockSeconds());
    const auto& missing = eng::Assets::get().missing();
    if (!missing.empty()) std::printf("%zu asset names were not found\n", missing.size());
    return 0;
}
