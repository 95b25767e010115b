#pragma once
// A piece of user input quoted for an error line: short, and safe to print on a terminal.
#include <string>
#include <string_view>

namespace desk {

// Longest piece of a bad token an error line echoes.
constexpr std::size_t kMaxQuoted = 80;

// 'text' with bytes outside printable ASCII as \xNN, cut after kMaxQuoted bytes with
// "... (N bytes)" so a huge token does not flood the terminal.
std::string quoteInput(std::string_view text);

}  // namespace desk
