// Long monkey runs: game_monkey [--seeds N] [--first S] [--events N] [--no-scripts] [--quiet] [--tail]
// Exits non-zero when any seed breaks an invariant.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "monkey/monkey.h"

int main(int argc, char** argv) {
    int seeds = 10, events = 2000;
    uint32_t first = 1;
    bool scripted = true, quiet = false, tail = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> long {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                std::exit(2);
            }
            return std::strtol(argv[++i], nullptr, 10);
        };
        if (a == "--seeds") seeds = static_cast<int>(value("--seeds"));
        else if (a == "--first") first = static_cast<uint32_t>(value("--first"));
        else if (a == "--events") events = static_cast<int>(value("--events"));
        else if (a == "--no-scripts") scripted = false;
        else if (a == "--quiet") quiet = true;
        else if (a == "--tail") tail = true;  // the last trace lines of every seed
        else {
            std::fprintf(stderr, "usage: %s [--seeds N] [--first S] [--events N] [--no-scripts] [--quiet] [--tail]\n", argv[0]);
            return 2;
        }
    }
    int failed = 0;
    std::map<std::string, int> warnings;
    std::set<std::string> missing;
    for (int s = 0; s < seeds; ++s) {
        monkey::Options o;
        o.seed = first + static_cast<uint32_t>(s);
        o.events = events;
        o.scripted = scripted;
        const monkey::Report r = monkey::run(o);
        if (!r.ok()) ++failed;
        for (const auto& [w, n] : r.warnings) warnings[w] += n;
        missing.insert(r.missingAssets.begin(), r.missingAssets.end());
        if (!quiet || !r.ok()) std::printf("seed %u: %s\n", o.seed, r.summary().c_str());
        if (tail && r.ok())
            for (const std::string& line : r.tail) std::printf("    %s\n", line.c_str());
        std::fflush(stdout);
    }
    if (!quiet) {
        for (const auto& [w, n] : warnings) std::printf("logged %dx: %s\n", n, w.c_str());
        for (const auto& m : missing) std::printf("missing asset: %s\n", m.c_str());
    }
    std::printf("%d of %d seeds broke an invariant\n", failed, seeds);
    return failed ? 1 : 0;
}
