#pragma once
#include <string>

namespace eng {
// printf-style formatting of one number into a bounded string (at most 255 characters).
// A format that is not exactly one number conversion, or has a width or precision above
// 1000, is refused with a log line and gives "".
std::string formatInt(const char* fmt, int value);
std::string formatFloat(const char* fmt, double value);
}  // namespace eng
