#pragma once
// A piece of user input quoted for an error line: short, and safe to print on a terminal.
#include <string>
#include <string_view>

namespace desk {

// Longest piece of a bad token an error line echoes; file names are shown whole up to the
// system's path limit, so the user can tell which file is meant.
constexpr std::size_t kMaxQuoted = 80;
constexpr std::size_t kMaxQuotedPath = 4096;

// 'text' with bytes outside printable ASCII as \xNN, cut after limit bytes with
// "... (N bytes)" so a huge token does not flood the terminal.
std::string quoteInput(std::string_view text, std::size_t limit = kMaxQuoted);
inline std::string quotePath(std::string_view path) { return quoteInput(path, kMaxQuotedPath); }

}  // namespace desk
