/*
 * Appends each message to one in-memory list and, unless quiet is set, prints it to stderr as
 * well. The list and the flag are function-local statics, so they exist on first use even during
 * static initialisation. Quiet mode stops only the printing.
 */
#include "eng/log.h"

#include <cstdio>

namespace eng {

namespace {
// Long monkey runs log a lot; keep the newest lines only.
constexpr std::size_t kMaxLines = 100000;

std::vector<LogLine>& lines() {
    static std::vector<LogLine> l;
    return l;
}
bool& quiet() {
    static bool q = false;
    return q;
}
const char* levelWord(LogLevel level) {
    switch (level) {
        case LogLevel::Warn: return "warning: ";
        case LogLevel::Error: return "error: ";
        default: return "";
    }
}
}  // namespace

void log(LogLevel level, const std::string& tag, const std::string& text) {
    auto& l = lines();
    // At 100000 lines the oldest 50000 go at once, so the costly front erase runs once per 50000
    // messages rather than on each one.
    if (l.size() >= kMaxLines) l.erase(l.begin(), l.begin() + kMaxLines / 2);
    l.push_back({level, tag, text});
    if (!quiet()) std::fprintf(stderr, "%s: %s%s\n", tag.c_str(), levelWord(level), text.c_str());
}

const std::vector<LogLine>& logLines() { return lines(); }
void clearLog() { lines().clear(); }
void setLogQuiet(bool q) { quiet() = q; }

}  // namespace eng
