// The desktop host's entry: options, then the host.
#include <iostream>
#include <string>
#include <vector>

#include "host.h"
#include "options.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    desk::OptionsResult parsed = desk::parseOptions(args, GAME_ASSET_ROOT);
    const std::string program = argc > 0 ? argv[0] : "game_desktop";
    // An option error wins over --help, because parsing stops at the first bad word; status 2
    // tells the caller that nothing ran, as the usage text promises.
    if (!parsed.ok()) {
        std::cerr << program << ": " << parsed.error << "\n";
        return 2;
    }
    if (parsed.options.help) {
        std::cout << desk::usageText(program);
        return 0;
    }
    return desk::runHost(parsed.options);
}
