// The two random sources and number formatting.
#include <string>
#include <vector>

#include "eng/format.h"
#include "eng/random.h"
#include "media_fixture.h"

using namespace eng;

// Each draw takes 20 dice rolls from the shared source and then 20 raw values from the system
// source, so one comparison of 40 values covers both. Both have to be reseeded before every draw,
// because drawing moves their state on.
TEST(Random, SeededSourcesRepeatThemselves) {
    auto draw = [] {
        std::vector<int> v;
        for (int i = 0; i < 20; ++i) v.push_back(SharedRandom::get().rangeInclusive(1, 6));
        for (int i = 0; i < 20; ++i) v.push_back(SystemRandom::get().next());
        return v;
    };
    SharedRandom::get().seed(42);
    SystemRandom::get().seed(42);
    auto a = draw();
    SharedRandom::get().seed(42);
    SystemRandom::get().seed(42);
    EXPECT_EQ(draw(), a);
    SharedRandom::get().seed(43);
    SystemRandom::get().seed(43);
    EXPECT_NE(draw(), a);
}

// Five possible values over 2000 draws make missing either end practically impossible, and the
// fixed seed makes the outcome the same in every run.
TEST(Random, RangeIsInclusiveAndSystemIsNonNegative) {
    SharedRandom::get().seed(7);
    SystemRandom::get().seed(7);
    bool sawLo = false, sawHi = false;
    for (int i = 0; i < 2000; ++i) {
        int v = SharedRandom::get().rangeInclusive(-2, 2);
        ASSERT_GE(v, -2);
        ASSERT_LE(v, 2);
        sawLo |= v == -2;
        sawHi |= v == 2;
        ASSERT_GE(SystemRandom::get().next(), 0);
    }
    EXPECT_TRUE(sawLo && sawHi);
    EXPECT_EQ(SharedRandom::get().rangeInclusive(5, 5), 5);
    // The span here is 2^32 values, more than a 32-bit int can hold.
    int wide = SharedRandom::get().rangeInclusive(INT32_MIN, INT32_MAX);
    (void)wide;  // no overflow (UBSan would tell)
}

TEST(Random, ScriptedValuesComeFirst) {
    SharedRandom& s = SharedRandom::get();
    s.seed(1);
    // Scripted values are handed out in the order given, each limited to the range asked for at
    // the call: 99 becomes 5 and -4 becomes 1 for the range 1 to 5.
    s.script({3, 99, -4});
    EXPECT_EQ(s.rangeInclusive(1, 5), 3);
    EXPECT_EQ(s.rangeInclusive(1, 5), 5);  // clamped into the range
    EXPECT_EQ(s.rangeInclusive(1, 5), 1);
    EXPECT_EQ(s.scriptedLeft(), 0u);
    SystemRandom& y = SystemRandom::get();
    y.seed(1);
    // The system source has no upper range here, so 17 passes unchanged, while -3 is raised to 0
    // to keep its results non-negative.
    y.script({17, -3});
    EXPECT_EQ(y.next(), 17);
    EXPECT_EQ(y.next(), 0);
    s.scriptValue(2);
    s.seed(1);  // seeding drops what was scripted
    EXPECT_EQ(s.scriptedLeft(), 0u);
}

TEST(Format, OneNumberIntoABoundedString) {
    // One double carries both kinds of argument, and isInt picks the formatter. A row where isInt
    // disagrees with the conversion in fmt tests the conversion between the two.
    struct Case { const char* fmt; bool isInt; double value; std::string want; };
    std::vector<Case> cases{
        {"%d", true, 42, "42"},
        {"%3.0f", false, 2, "  2"},
        {"%3.0f", false, 100, "100"},
        {"steachies_ani_%d.png", true, 3, "steachies_ani_3.png"},
        {"%02d%%", true, 5, "05%"},
        {"%ld", true, 7, "7"},        // length modifiers are dropped safely
        {"%d", false, 2.9, "2"},      // a float into an int conversion
        {"%.1f", true, 3, "3.0"},     // an int into a float conversion
        {"%d", false, 1e30, "2147483647"},
        {"plain", true, 1, "plain"},
        {"%s", true, 1, ""},          // refused
        {"%d %d", true, 1, ""},       // refused: two numbers
        {"%n", true, 1, ""},
        {"%*d", true, 1, ""},
        {"%999999999d", true, 1, ""},   // refused: a width past any bound
        {"%.999999999f", false, 1, ""},
        {"%1000d", true, 1, std::string(255, ' ')},
    };
    for (const auto& c : cases) {
        std::string got = c.isInt ? formatInt(c.fmt, static_cast<int>(c.value)) : formatFloat(c.fmt, c.value);
        EXPECT_EQ(got, c.want) << c.fmt;
    }
    EXPECT_EQ(formatInt(nullptr, 1), "");
    // Padding to 300 characters is cut at 255, the same bound that leaves only spaces in the
    // %1000d row.
    EXPECT_EQ(formatInt("%0300d", 1).size(), 255u);
}
