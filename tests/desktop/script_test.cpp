/*
 * Checks the text form of a replay script in both directions: lines parsed into ScriptEvent
 * values, and events formatted back into lines that parse to the same values. Most tests feed a
 * string to parseScriptText, while two reach failures a string cannot cause, through loadScript
 * and through a stream buffer that throws. A failed parse carries its message and line number and
 * hands back no events, even when good lines came first.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "script.h"

namespace {

using desk::EventKind;
using desk::ScriptEvent;

TEST(ReplayScript, EveryEventKindWithCommentsAndBlankLines) {
    auto s = desk::parseScriptText(
        "# a tap on the play button\n"
        "\n"
        "10 down 270 480   # finger down\n"
        "11 move 271.5 482\n"
        "12 up 271 482\n"
        "  30 key 97\n"
        "30 back\n"
        "40 background\n"
        "50 foreground\n"
        "60 end\n");
    ASSERT_TRUE(s.ok()) << s.describeError("r");
    // The rows hold frame, kind, x, y and key code. Values that a kind does not take must stay 0,
    // because whole events are compared. Frame 30 appears twice: equal frames are allowed.
    const std::vector<ScriptEvent> want = {
        {10, EventKind::Down, 270, 480, 0}, {11, EventKind::Move, 271.5f, 482, 0},
        {12, EventKind::Up, 271, 482, 0},   {30, EventKind::Key, 0, 0, 97},
        {30, EventKind::Back, 0, 0, 0},     {40, EventKind::Background, 0, 0, 0},
        {50, EventKind::Foreground, 0, 0, 0}, {60, EventKind::End, 0, 0, 0},
    };
    EXPECT_EQ(s.events, want);
}

TEST(ReplayScript, MalformedLinesAreReportedWithTheirNumber) {
    struct Case {
        const char* text;
        int line;
        const char* mentions;
    };
    const Case cases[] = {
        {"1 down 5 5\nx down 1 2\n", 2, "frame number"},
        {"-1 back\n", 1, "frame number"},
        {"3\n", 1, "no event"},
        {"3 tap 1 2\n", 1, "unknown event 'tap'"},
        {"3 down 1\n", 1, "<x> <y>"},
        {"3 down 1 2 3\n", 1, "<x> <y>"},
        {"3 down a 2\n", 1, "x 'a'"},
        {"3 move 1 nan\n", 1, "y 'nan'"},
        {"3 key\n", 1, "<code>"},
        {"3 key 1.5\n", 1, "key code"},
        {"3 back now\n", 1, "takes 0"},
        {"5 back\n# fine\n4 back\n", 3, "must not decrease"},
        {"5 end\n6 back\n", 2, "after the 'end' of line 1"},
        {"1000000001 back\n", 1, "beyond the last frame a replay may name (1000000000)"},
        {"1 back\n18446744073709551615 down 1 1\n", 2, "frame '18446744073709551615' is beyond"},
    };
    for (const Case& c : cases) {
        auto s = desk::parseScriptText(c.text);
        EXPECT_FALSE(s.ok()) << c.text;
        EXPECT_EQ(s.errorLine, c.line) << c.text;
        EXPECT_NE(s.error.find(c.mentions), std::string::npos) << c.text << " -> " << s.error;
        EXPECT_TRUE(s.events.empty());
    }
    // The limit itself is still accepted; the table above refuses one more than it.
    EXPECT_TRUE(desk::parseScriptText("1000000000 end\n").ok());
    auto bad = desk::parseScriptText("1 back\n2 hop\n");
    EXPECT_EQ(bad.describeError("replay.txt").rfind("replay.txt:2: ", 0), 0u);
}

TEST(ReplayScript, RecordedLinesReadBackTheSame) {
    // Floats are compared exactly, so formatEvent must write enough digits for 271.123459f to come
    // back unchanged. The big key code would lose its low digits if it passed through a float.
    const std::vector<ScriptEvent> events = {
        {0, EventKind::Down, 12, 900, 0}, {1, EventKind::Move, 13.5f, 880, 0},
        {1, EventKind::Move, 271.123459f, 0.1f, 0}, {1, EventKind::Move, 1e-7f, 8191.99951f, 0},
        {2, EventKind::Up, 14, 870, 0},   {3, EventKind::Key, 0, 0, 1073741882},
        {3, EventKind::Back, 0, 0, 0},    {9, EventKind::Background, 0, 0, 0},
        {9, EventKind::Foreground, 0, 0, 0}, {10, EventKind::End, 0, 0, 0},
    };
    std::string text;
    for (const auto& e : events) text += desk::formatEvent(e) + "\n";
    auto s = desk::parseScriptText(text);
    ASSERT_TRUE(s.ok()) << s.error;
    EXPECT_EQ(s.events, events);
}

TEST(ReplayScript, AMissingFileIsAnError) {
    auto s = desk::loadScript("/nonexistent/replay.txt");
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.describeError("/nonexistent/replay.txt"),
              "/nonexistent/replay.txt: cannot open the file: No such file or directory");
}

// A stream that gives some lines, then fails as a disk would.
class FailingAfter : public std::streambuf {
public:
    explicit FailingAfter(std::string text) : text_(std::move(text)) {
        // The whole text is the read area, so underflow is reached only once it is used up.
        setg(text_.data(), text_.data(), text_.data() + text_.size());
    }

protected:
    // The istream catches this and sets its bad bit, which ends a reading loop just as the end of
    // the file does.
    int_type underflow() override { throw std::ios_base::failure("read error"); }

private:
    std::string text_;
};

TEST(ReplayScript, AReadErrorPartWayIsNotTheEndOfTheFile) {
    // "3 ba" is cut off in mid-line, so only two lines count as read.
    FailingAfter buf("1 back\n2 back\n3 ba");
    std::istream in(&buf);
    auto s = desk::parseScript(in);
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(s.error, "read error after line 2");
    EXPECT_TRUE(s.events.empty());
}

TEST(ReplayScript, ARecordingKeepsTheOptionsOfItsFirstLine) {
    auto s = desk::parseScriptText("  # game_desktop --device 540x960 --banner 0\n# later comment\n1 end\n");
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(s.header, "game_desktop --device 540x960 --banner 0");
    // A comment that follows an event on its line is no header.
    EXPECT_EQ(desk::parseScriptText("1 back # not a header\n").header, "");
}

}  // namespace
