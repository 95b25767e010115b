// printf-style formatting of one number, checked so a bad format can do no harm.
#include "eng/format.h"

#include <cstdio>
#include <string>
#include <optional>

#include "eng/log.h"

namespace eng {

namespace {

constexpr std::size_t kMaxLength = 255;
// Widths and precisions above this are refused: the C library would spend seconds (and, for
// a precision, memory) producing text that is cut to kMaxLength anyway.
constexpr long kMaxField = 1000;

// Reads a run of digits at i; false when the number passes kMaxField.
bool digits(const std::string& f, std::size_t& i, std::string& conv) {
    long value = 0;
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') {
        value = value * 10 + (f[i] - '0');
        if (value > kMaxField) return false;
        conv += f[i++];
    }
    return true;
}

struct Spec {
    std::string before, conversion, after;  // conversion without length modifiers
    char type = 0;
};

// Exactly one conversion of an int or floating type; flags, width and precision as digits.
std::optional<Spec> parse(const char* fmt) {
    if (!fmt) return std::nullopt;
    std::string f(fmt);
    Spec s;
    bool found = false;
    std::string* out = &s.before;
    for (std::size_t i = 0; i < f.size(); ++i) {
        if (f[i] != '%') {
            *out += f[i];
            continue;
        }
        if (i + 1 < f.size() && f[i + 1] == '%') {
            *out += "%%";
            ++i;
            continue;
        }
        if (found) return std::nullopt;
        std::string conv = "%";
        ++i;
        while (i < f.size() && std::string("-+ #0").find(f[i]) != std::string::npos) conv += f[i++];
        if (!digits(f, i, conv)) return std::nullopt;
        if (i < f.size() && f[i] == '.') {
            conv += f[i++];
            if (!digits(f, i, conv)) return std::nullopt;
        }
        while (i < f.size() && std::string("hlLqjzt").find(f[i]) != std::string::npos) ++i;
        if (i >= f.size() || std::string("diouxXeEfFgGaAc").find(f[i]) == std::string::npos)
            return std::nullopt;
        s.type = f[i];
        conv += f[i];
        s.conversion = conv;
        found = true;
        out = &s.after;
    }
    return s;
}

int toInt(double d) {
    if (!(d == d)) return 0;
    if (d >= 2147483647.0) return 2147483647;
    if (d <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(d);
}

bool isIntType(char t) { return std::string("diouxXc").find(t) != std::string::npos; }

std::string run(const char* fmt, bool haveInt, int iv, double dv) {
    auto spec = parse(fmt);
    if (!spec) {
        logError("format", std::string("unusable format \"") + (fmt ? fmt : "(null)") + "\"");
        return "";
    }
    std::string full = spec->before + spec->conversion + spec->after;
    char buf[kMaxLength + 1];
    int n;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
    if (spec->type == 0) n = std::snprintf(buf, sizeof buf, full.c_str(), 0);
    else if (isIntType(spec->type)) n = std::snprintf(buf, sizeof buf, full.c_str(), haveInt ? iv : toInt(dv));
    else n = std::snprintf(buf, sizeof buf, full.c_str(), haveInt ? static_cast<double>(iv) : dv);
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
    if (n < 0) return "";
    return std::string(buf);
}

}  // namespace

std::string formatInt(const char* fmt, int value) { return run(fmt, true, value, 0.0); }

std::string formatFloat(const char* fmt, double value) { return run(fmt, false, 0, value); }

}  // namespace eng
