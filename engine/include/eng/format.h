#pragma once
#include <string>

namespace eng {
// printf-style formatting of one number into a bounded string (at most 255 characters).
std::string formatInt(const char* fmt, int value);
std::string formatFloat(const char* fmt, double value);
}  // namespace eng
