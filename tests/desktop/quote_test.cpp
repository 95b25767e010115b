/*
 * Checks how text is quoted for messages: control and non-ASCII bytes become \x escapes, so the
 * clear-screen sequence in the table cannot act on a terminal, and input beyond 80 bytes is cut
 * with its full length given.
 */
#include <gtest/gtest.h>

#include "quote.h"

namespace {

TEST(QuoteInput, ShortPrintableAndSafe) {
    struct Case {
        std::string in, out;
    };
    const Case cases[] = {
        {"abc", "'abc'"},
        {"", "''"},
        {"\x01\x1b[2J\x7f\xff", "'\\x01\\x1b[2J\\x7f\\xff'"},
        {"a\\b", "'a\\x5cb'"},  // a backslash is escaped too, so the output reads one way
        {std::string(80, 'x'), "'" + std::string(80, 'x') + "'"},
        {std::string(81, 'x'), "'" + std::string(80, 'x') + "'... (81 bytes)"},
        {std::string(1'000'000, 'x'), "'" + std::string(80, 'x') + "'... (1000000 bytes)"},
    };
    for (const Case& c : cases) EXPECT_EQ(desk::quoteInput(c.in), c.out) << c.in.substr(0, 20);
    // Paths are not shortened: all 307 characters must come back.
    const std::string longPath = "/" + std::string(300, 'd') + "/f.txt";
    EXPECT_EQ(desk::quotePath(longPath), "'" + longPath + "'");
}

}  // namespace
