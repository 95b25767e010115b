/*
 * Reads and writes event scripts: text with one event per line, given as frame number, event name
 * and operands. parseScript strips comments and splits a line into words, parseLine checks the
 * line on its own, and parseScript then checks it against the lines before it. The first error
 * ends the parse and empties the event list, so a caller gets a whole script or an error, not a
 * part. formatEvent writes the form that parseLine reads.
 */
#include "script.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "quote.h"

namespace desk {
namespace {

struct KindName {
    EventKind kind;
    const char* name;
    int operands;  // 2: x y, 1: key code, 0: none
};

// Parsing and eventKindName share this table. A new kind with operands also needs a case in
// formatEvent, or it is written without them and cannot be read back.
constexpr KindName kKinds[] = {
    {EventKind::Down, "down", 2},         {EventKind::Move, "move", 2},
    {EventKind::Up, "up", 2},             {EventKind::Key, "key", 1},
    {EventKind::Back, "back", 0},         {EventKind::Background, "background", 0},
    {EventKind::Foreground, "foreground", 0}, {EventKind::End, "end", 0},
};

template <class T>
bool parseNumber(const std::string& text, T& out) {
    // from_chars stops at the first character it cannot use, so end is compared too: "12x" is
    // refused although 12 was read.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> t;
    std::istringstream s(line);
    std::string w;
    while (s >> w) t.push_back(w);
    return t;
}

// Parses one non-empty line into e; answers the error text, empty when fine.
std::string parseLine(const std::vector<std::string>& t, ScriptEvent& e) {
    // t[0] exists because parseScript skips lines without words.
    if (!parseNumber(t[0], e.frame))
        return quoteInput(t[0]) + " is not a frame number (a whole number from 0)";
    if (e.frame > kMaxScriptFrame)
        return "frame " + quoteInput(t[0]) + " is beyond the last frame a replay may name (" +
               std::to_string(kMaxScriptFrame) + ")";
    if (t.size() < 2) return "frame " + quoteInput(t[0]) + " has no event (down, move, up, key, back, "
                             "background, foreground or end)";
    const KindName* kind = nullptr;
    for (const KindName& k : kKinds)
        if (t[1] == k.name) kind = &k;
    if (!kind)
        return "unknown event " + quoteInput(t[1]) + " (down, move, up, key, back, background, foreground "
               "or end)";
    e.kind = kind->kind;
    // Frame and name are the first two words, so "move" needs 2 + 2 = 4 and "back" exactly 2.
    // Extra words are an error as well.
    const std::size_t want = 2 + static_cast<std::size_t>(kind->operands);
    if (t.size() != want) {
        std::string usage = kind->operands == 2 ? " <x> <y>" : kind->operands == 1 ? " <code>" : "";
        return quoteInput(t[1]) + " takes " + std::to_string(kind->operands) + " value(s): <frame> " +
               t[1] + usage;
    }
    if (kind->operands == 2) {
        // from_chars reads "inf" and "nan" as floats, so finiteness is tested separately.
        if (!parseNumber(t[2], e.x) || !std::isfinite(e.x))
            return "x " + quoteInput(t[2]) + " is not a number of pixels";
        if (!parseNumber(t[3], e.y) || !std::isfinite(e.y))
            return "y " + quoteInput(t[3]) + " is not a number of pixels";
    } else if (kind->operands == 1) {
        if (!parseNumber(t[2], e.code)) return "key code " + quoteInput(t[2]) + " is not a whole number";
    }
    return {};
}

// The shortest text that reads back as the same float.
std::string shortest(float v) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    return ec == std::errc() ? std::string(buf, end) : std::to_string(v);
}

}  // namespace

const char* eventKindName(EventKind k) {
    for (const KindName& n : kKinds)
        if (n.kind == k) return n.name;
    return "?";
}

std::string Script::describeError(const std::string& fileName) const {
    // Without a positive line number the error concerns the file as a whole, such as a failed
    // open.
    if (errorLine <= 0) return fileName + ": " + error;
    return fileName + ":" + std::to_string(errorLine) + ": " + error;
}

Script parseScript(std::istream& in) {
    Script s;
    std::string line;
    int number = 0;
    int endLine = 0;
    while (std::getline(in, line)) {
        ++number;
        if (auto hash = line.find('#'); hash != std::string::npos) {
            // Only a comment that opens the first line becomes the header; one that follows an
            // event there is dropped like the others.
            if (number == 1 && line.find_first_not_of(" \t") == hash) {
                const auto from = line.find_first_not_of(" \t", hash + 1);
                if (from != std::string::npos) s.header = line.substr(from);
            }
            line.erase(hash);
        }
        auto t = tokens(line);
        if (t.empty()) continue;
        ScriptEvent e;
        std::string err = parseLine(t, e);
        // The order checks run only on a line that parsed, so a syntax error is reported first and
        // e.frame holds a real value. Several events may share one frame; only a lower number is
        // refused.
        if (err.empty() && endLine)
            err = "event after the 'end' of line " + std::to_string(endLine) + " would never run";
        if (err.empty() && !s.events.empty() && e.frame < s.events.back().frame)
            err = "frame " + std::to_string(e.frame) + " comes after frame " +
                  std::to_string(s.events.back().frame) + " (frames must not decrease)";
        if (!err.empty()) {
            s.events.clear();
            s.errorLine = number;
            s.error = err;
            return s;
        }
        if (e.kind == EventKind::End) endLine = number;
        s.events.push_back(e);
    }
    // getline stops the loop both at the end of the file and on a read error. bad() tells them
    // apart, and events already read are discarded so a cut-off script is not replayed.
    if (in.bad()) {
        s = Script{};
        s.error = "read error after line " + std::to_string(number);
    }
    return s;
}

Script parseScriptText(const std::string& text) {
    std::istringstream in(text);
    return parseScript(in);
}

Script loadScript(const std::string& path) {
    Script s;
    std::error_code ec;
    // On some systems a directory opens like a file and fails only when read, so it is tested
    // first. With ec the test does not throw.
    if (std::filesystem::is_directory(path, ec)) {
        s.error = "is a directory, not a replay file";
        return s;
    }
    // Cleared so that a value left by an earlier call is not given as the reason.
    errno = 0;
    std::ifstream in(path);
    if (!in) {
        s.error = std::string("cannot open the file") + (errno ? std::string(": ") + std::strerror(errno) : "");
        return s;
    }
    return parseScript(in);
}

std::string formatEvent(const ScriptEvent& e) {
    std::ostringstream s;
    s << e.frame << ' ' << eventKindName(e.kind);
    switch (e.kind) {
        case EventKind::Down:
        case EventKind::Move:
        case EventKind::Up: s << ' ' << shortest(e.x) << ' ' << shortest(e.y); break;
        case EventKind::Key: s << ' ' << e.code; break;
        default: break;
    }
    return s.str();
}

}  // namespace desk
