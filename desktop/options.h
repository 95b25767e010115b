#pragma once
// Command-line options of the desktop host.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace desk {

struct Options {
    std::string assets;                 // asset root
    int deviceWidth = 540;              // window, device pixels
    int deviceHeight = 960;
    int banner = 100;                   // top banner strip height, device pixels
    bool iconAd = true;                 // answer of the icon-ad loaded query
    uint32_t seed = 1;                  // both random sources
    bool headless = false;              // no window, fixed frames as fast as possible
    std::optional<uint64_t> frames;     // stop after this many frames
    std::string screenshot;             // PNG of the last frame
    std::string replay, record, trace;  // event files
    bool help = false;
};

struct OptionsResult {
    Options options;
    std::string error;  // empty when the arguments were understood
    bool ok() const { return error.empty(); }
};

// args excludes the program name. defaultAssets is used when --assets is not given.
OptionsResult parseOptions(const std::vector<std::string>& args, const std::string& defaultAssets);

// "--device WxH --banner H --icon-ad yes|no": the options a recording only replays the same with.
std::string deviceOptionsText(const Options& o);
// The first line of a recording, without the "# ".
std::string recordingHeader(const Options& o);
// One warning line when a recording's header names other device options than this run's;
// empty when they agree or the header is not a recording's.
std::string recordedOptionsMismatch(const std::string& header, const Options& now);

// The --help text.
std::string usageText(const std::string& program);

}  // namespace desk
