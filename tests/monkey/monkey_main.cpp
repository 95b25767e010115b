// Long monkey runs: game_monkey [--seeds N] [--first S] [--events N] [--no-scripts] [--quiet] [--tail]
//                               [--no-finish | --finish-only] [--levels 1234]
// For every seed: the random run, then the soft-lock check of each level (clumsy play, then
// the level's driver finishes it). Exits non-zero when any seed breaks an invariant or leaves
// a level its driver cannot finish.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>

#include "monkey/monkey.h"

// Reads the options, then for each seed calls finishCheck once per character of the level string
// and run once, unless an option turns that half off. Seeds count up from the first one, so
// --first 5 --seeds 3 covers 5, 6 and 7. Reports that are not ok are printed even with --quiet,
// while warnings and missing assets are gathered from the random runs alone and printed merged at
// the end. The two failure counts decide the exit status.
int main(int argc, char** argv) {
    int seeds = 10, events = 2000;
    uint32_t first = 1;
    bool scripted = true, quiet = false, tail = false, random = true, finish = true;
    std::string levels = "1234";
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> long {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "%s needs a value\n", name);
                std::exit(2);
            }
            // The lambda holds i by reference, so this step consumes the value and the loop goes
            // on with the next option.
            return std::strtol(argv[++i], nullptr, 10);
        };
        if (a == "--seeds") seeds = static_cast<int>(value("--seeds"));
        else if (a == "--first") first = static_cast<uint32_t>(value("--first"));
        else if (a == "--events") events = static_cast<int>(value("--events"));
        else if (a == "--no-scripts") scripted = false;
        else if (a == "--quiet") quiet = true;
        else if (a == "--tail") tail = true;  // the last trace lines of every seed
        else if (a == "--no-finish") finish = false;
        else if (a == "--finish-only") random = false;
        else if (a == "--levels" && i + 1 < argc) levels = argv[++i];
        else {
            // A trailing --levels with nothing after it lands here too, because its branch needs a
            // following argument. Status 2 keeps bad usage apart from the 1 of a failed run.
            std::fprintf(stderr,
                         "usage: %s [--seeds N] [--first S] [--events N] [--no-scripts] [--quiet] [--tail] "
                         "[--no-finish | --finish-only] [--levels 1234]\n",
                         argv[0]);
            return 2;
        }
    }
    int failed = 0, unfinished = 0;
    std::map<std::string, int> warnings;
    std::set<std::string> missing;
    for (int s = 0; s < seeds; ++s) {
        if (finish)
            for (char c : levels) {
                monkey::FinishOptions f;
                f.seed = first + static_cast<uint32_t>(s);
                // Each character is one level: '3' - '0' gives 3, and a digit given twice is
                // checked twice.
                f.level = c - '0';
                const monkey::FinishReport r = monkey::finishCheck(f);
                if (!r.ok()) ++unfinished;
                if (!quiet || !r.ok()) std::printf("%s\n", r.summary(tail).c_str());
                // Flushed after each check, so that finished results are already out if a later
                // one crashes.
                std::fflush(stdout);
            }
        if (!random) continue;
        monkey::Options o;
        o.seed = first + static_cast<uint32_t>(s);
        o.events = events;
        o.scripted = scripted;
        const monkey::Report r = monkey::run(o);
        if (!r.ok()) ++failed;
        // Counts add up over the seeds: 2 in one seed and 3 in another are printed as "logged 5x".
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
    if (random) std::printf("%d of %d seeds broke an invariant\n", failed, seeds);
    // The total is seeds times levels: 10 seeds with "1234" make 40 checks.
    if (finish)
        std::printf("%d of %d clumsy levels were not finished\n", unfinished,
                    seeds * static_cast<int>(levels.size()));
    return failed || unfinished ? 1 : 0;
}
