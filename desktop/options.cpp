/*
 * Turns the command line into an Options value, or into one error text at the first thing wrong.
 * The same parser also reads back the header line of a recording, which is written here in
 * command-line form, so a replay can be compared with the options it was recorded under. Text that
 * writes options and the code that parses them must therefore change together.
 */
#include "options.h"

#include <charconv>
#include <filesystem>
#include <limits>
#include <sstream>

#include "quote.h"

namespace desk {
namespace {

// Whole text must be a decimal number within [lo, hi].
template <class T>
bool parseWhole(const std::string& text, T lo, T hi, T& out) {
    // On any failure the target keeps its old value, so callers can pass an option field directly.
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must use up the whole text: for "540px" the conversion stops at the p and is
    // refused. A value too big for T comes back as an error code, so it never wraps into the
    // range.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < lo || value > hi) return false;
    out = value;
    return true;
}

// Bounds the device's width and height and the banner's height alike.
constexpr int kMaxSide = 8192;
// First word of a recording's header. Recordings that start with another word are no longer
// compared with the current options.
constexpr const char* kRecordingProgram = "game_desktop";

// Two names of one file: the same text, or paths that lead to the same place.
bool sameFile(const std::string& a, const std::string& b) {
    // An option that was not given is empty and clashes with nothing.
    if (a.empty() || b.empty()) return false;
    if (a == b) return true;
    std::error_code ea, eb;
    // The weakly canonical form accepts a path whose last parts do not exist yet, as is usual for
    // an output file. Thus "out.txt" and "./out.txt" match before either is created. A path that
    // cannot be resolved counts as different.
    const auto ca = std::filesystem::weakly_canonical(std::filesystem::absolute(a, ea), ea);
    const auto cb = std::filesystem::weakly_canonical(std::filesystem::absolute(b, eb), eb);
    return !ea && !eb && ca == cb;
}

}  // namespace

// Reads the words from left to right, so a repeated option keeps its last value. Checks that
// involve several options wait until the loop is done, which leaves their order free.
OptionsResult parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets) {
    OptionsResult r;
    Options& o = r.options;
    o.assets = defaultAssets;
    bool bannerGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next word as the value and moves i past it, whatever the word looks like: in
        // "--replay --headless" the file name is "--headless".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Parsing goes on after this, so a bad option later in the line is still reported.
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--assets") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = "--assets needs a directory", r;
            o.assets = v;
        } else if (a == "--device") {
            if (!value(v)) return r;
            auto x = v.find('x');
            int w = 0, h = 0;
            // For "540x960" the x is at index 3, giving "540" and "960". In "540x960x2" the second
            // part is "960x2", which is refused. Both sides go to locals first, so a half-good
            // size changes nothing.
            if (x == std::string::npos || !parseWhole(v.substr(0, x), 1, kMaxSide, w) ||
                !parseWhole(v.substr(x + 1), 1, kMaxSide, h)) {
                r.error = "--device wants WIDTHxHEIGHT in pixels (1.." + std::to_string(kMaxSide) +
                          "), got " + quoteInput(v);
                return r;
            }
            o.deviceWidth = w;
            o.deviceHeight = h;
        } else if (a == "--banner") {
            if (!value(v)) return r;
            if (!parseWhole(v, 0, kMaxSide, o.banner)) {
                r.error = "--banner wants a height in pixels (0.." + std::to_string(kMaxSide) +
                          "), got " + quoteInput(v);
                return r;
            }
            bannerGiven = true;
        } else if (a == "--icon-ad") {
            if (!value(v)) return r;
            if (v == "yes") o.iconAd = true;
            else if (v == "no") o.iconAd = false;
            else return r.error = "--icon-ad wants yes or no, got " + quoteInput(v), r;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            // The bounds are spelled as uint32_t because the template deduces one type from the
            // limits and the target together.
            if (!parseWhole(v, uint32_t{0}, std::numeric_limits<uint32_t>::max(), o.seed)) {
                r.error = "--seed wants a whole number 0..4294967295, got " + quoteInput(v);
                return r;
            }
        } else if (a == "--frames") {
            if (!value(v)) return r;
            uint64_t n = 0;
            if (!parseWhole(v, uint64_t{0}, std::numeric_limits<uint64_t>::max(), n)) {
                r.error = "--frames wants a whole number of frames, got " + quoteInput(v);
                return r;
            }
            // Being set is what counts: --frames 0 runs no frames, while leaving it out lets the
            // host choose the limit.
            o.frames = n;
        } else if (a == "--screenshot" || a == "--replay" || a == "--record" || a == "--trace") {
            if (!value(v)) return r;
            if (v.empty()) return r.error = a + " needs a file name", r;
            if (a == "--screenshot") o.screenshot = v;
            else if (a == "--replay") o.replay = v;
            else if (a == "--record") o.record = v;
            else o.trace = v;
        } else {
            r.error = "unknown option " + quoteInput(a) + " (--help lists the options)";
            return r;
        }
    }
    // Checked after the loop, since --device may follow --banner. The default banner can fail too:
    // with a height of 100 pixels against --device 100x100, 100 >= 100 is refused, and bannerGiven
    // picks the message that tells the user to set one.
    if (o.banner >= o.deviceHeight) {
        r.error = bannerGiven ? "--banner " + std::to_string(o.banner) +
                                    " must be lower than the device height " + std::to_string(o.deviceHeight)
                              : "the default banner of " + std::to_string(o.banner) +
                                    " pixels does not fit the device height " + std::to_string(o.deviceHeight) +
                                    "; set a lower one with --banner";
        return r;
    }
    // Writing over the replay being read, or two outputs into one file, loses them both.
    if (sameFile(o.record, o.replay)) return r.error = "--record names the replay file " + quotePath(o.replay), r;
    if (sameFile(o.trace, o.replay)) return r.error = "--trace names the replay file " + quotePath(o.replay), r;
    if (sameFile(o.trace, o.record)) return r.error = "--trace and --record name the same file " + quotePath(o.record), r;
    return r;
}

// Serves both as part of the header and as the value compared on replay, so two option sets count
// as equal exactly when these texts are equal. The spelling must stay acceptable to parseOptions.
std::string deviceOptionsText(const Options& o) {
    return "--device " + std::to_string(o.deviceWidth) + "x" + std::to_string(o.deviceHeight) +
           " --banner " + std::to_string(o.banner) + " --icon-ad " + (o.iconAd ? "yes" : "no");
}

std::string recordingHeader(const Options& o) {
    return std::string(kRecordingProgram) + " " + deviceOptionsText(o) + " --seed " + std::to_string(o.seed);
}

// Answers an empty text when there is nothing to warn about: the options agree, the header is not
// from this program, or it does not parse. A header with --banner 100 replayed under --banner 50
// gives a sentence naming both sets. The seed is read but takes no part in the comparison.
std::string recordedOptionsMismatch(const std::string& header, const Options& now) {
    std::istringstream in(header);
    std::vector<std::string> words;
    // Splitting at spaces is enough, as the values written into a header are numbers, a size, and
    // yes or no.
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words.front() != kRecordingProgram) return {};
    // Options that the header leaves out take their defaults; the asset root is passed along only
    // to fill its field.
    OptionsResult then = parseOptions({words.begin() + 1, words.end()}, now.assets);
    if (!then.ok()) return {};
    const std::string was = deviceOptionsText(then.options), is = deviceOptionsText(now);
    if (was == is) return {};
    return "recorded with " + was + ", replayed with " + is + ": it may play differently";
}

// The defaults, frame counts and exit codes in this text are written by hand, so a change to them
// elsewhere, such as the host's headless frame limit, must be repeated here. The two signal
// statuses are 128 plus the signal number: 128 + 2 = 130 and 128 + 15 = 143.
std::string usageText(const std::string& program) {
    std::ostringstream s;
    s << "Usage: " << program << " [options]\n"
      << "Plays the game in a window standing for a portrait device. The mouse is the finger;\n"
      << "Escape or Backspace is the device's Back key.\n\n"
      << "Options:\n"
      << "  --assets DIR        asset root (default: the project's assets/)\n"
      << "  --device WxH        device window in pixels (default 540x960)\n"
      << "  --banner H          height of the simulated top banner in pixels (default 100)\n"
      << "  --icon-ad yes|no    whether the simulated SDK has an icon ad loaded (default yes)\n"
      << "  --seed N            seed of both random sources (default 1)\n"
      << "  --headless          no window: fixed 1/60 s frames as fast as possible\n"
      << "  --frames N          stop after N frames (headless default: 600)\n"
      << "  --screenshot FILE   render the last frame offscreen to a PNG (works headless)\n"
      << "  --replay FILE       play input events from FILE at fixed 1/60 s frames\n"
      << "  --record FILE       write the input events of this run to FILE (replayable)\n"
      << "  --trace FILE        write scene changes, SDK calls, effects and music to FILE\n"
      << "  --help              this text\n\n"
      << "Replay and record lines (frames 0..1000000000 from start-up, window pixels, top-left origin):\n"
      << "  <frame> down|move|up <x> <y>   <frame> key <code>   <frame> back\n"
      << "  <frame> background   <frame> foreground   <frame> end      # comment\n"
      << "A recording's first line names its --device, --banner and --icon-ad; replay it with the same.\n\n"
      << "Exit status: 0 done; 1 a failed write or start-up; 2 bad options or files, nothing run;\n"
      << "130 or 143 stopped by SIGINT or SIGTERM (headless; files closed whole).\n";
    return s.str();
}

}  // namespace desk
