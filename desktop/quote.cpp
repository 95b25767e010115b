/*
 * Quotes a byte string for messages in one pass. The backslash is escaped too, so \x0a in the
 * output stands for a byte and never for typed text.
 */
#include "quote.h"

#include <algorithm>

namespace desk {

std::string quoteInput(std::string_view text, std::size_t limit) {
    static const char kHex[] = "0123456789abcdef";
    std::string out = "'";
    const std::size_t shown = std::min(text.size(), limit);
    for (std::size_t i = 0; i < shown; ++i) {
        // Unsigned, so bytes from 0x80 up cannot give a negative kHex index.
        const auto c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    out += "'";
    if (shown < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

}  // namespace desk
