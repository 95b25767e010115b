#pragma once
// Replay and record files: one input event per line, "#" starts a comment.
//   <frame> down|move|up <x> <y>   <frame> key <code>   <frame> back
//   <frame> background   <frame> foreground   <frame> end
// Frames count from 0 at start-up at fixed 1/60 s; x and y are window pixels, top-left origin.
// A recording's first line is a comment naming the options it was made with.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace desk {

// Highest frame a line may name: some six months at 60 frames a second, far from overflow.
constexpr uint64_t kMaxScriptFrame = 1'000'000'000;

enum class EventKind { Down, Move, Up, Key, Back, Background, Foreground, End };

struct ScriptEvent {
    uint64_t frame = 0;
    EventKind kind = EventKind::End;
    float x = 0.f, y = 0.f;  // down, move, up
    int code = 0;            // key
    bool operator==(const ScriptEvent&) const = default;
};

struct Script {
    std::vector<ScriptEvent> events;  // in file order, frames never decreasing
    std::string header;               // the first line's comment, when the file starts with one
    // Set when a line is malformed: its number (from 1) and what is wrong with it.
    int errorLine = 0;
    std::string error;
    bool ok() const { return error.empty(); }
    // "replay.txt:3: ..." for the user ("replay.txt: ..." when no line is to blame).
    std::string describeError(const std::string& fileName) const;
};

Script parseScript(std::istream& in);
Script parseScriptText(const std::string& text);
// A stream that fails part-way is an error, not an early end of the file.
// Reads a file; a file that cannot be opened or read is reported as an error on line 0.
Script loadScript(const std::string& path);

// One line of the same format, without the line break.
std::string formatEvent(const ScriptEvent& e);
const char* eventKindName(EventKind k);

}  // namespace desk
