#pragma once
// Log lines: stderr plus an in-memory record that tests can read.
#include <string>
#include <vector>

namespace eng {

enum class LogLevel { Debug, Info, Warn, Error };
void log(LogLevel level, const std::string& tag, const std::string& text);
inline void logWarn(const std::string& tag, const std::string& text) { log(LogLevel::Warn, tag, text); }
inline void logError(const std::string& tag, const std::string& text) { log(LogLevel::Error, tag, text); }

struct LogLine {
    LogLevel level;
    std::string tag;
    std::string text;
};
const std::vector<LogLine>& logLines();
void clearLog();
// Quiet mode keeps the record but writes nothing to stderr (benchmarks, monkey).
void setLogQuiet(bool quiet);

}  // namespace eng
