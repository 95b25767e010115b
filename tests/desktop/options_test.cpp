/*
 * Checks how the desktop host's command line becomes a desk::Options value, or an error text when
 * it is refused. Tests feed argument lists through one local helper and inspect the result's
 * options or its error. Later tests turn options back into text: the header line that goes with a
 * recording, the warning when a replay runs under different device options, and the usage text.
 * The cases are tables of plain strings, so no window or files are involved.
 */
#include <gtest/gtest.h>

#include "options.h"

namespace {

// Fixes the default asset root at "/assets", so a test that leaves out --assets has a known value
// to expect.
desk::OptionsResult parse(std::vector<std::string> args) { return desk::parseOptions(args, "/assets"); }

TEST(DesktopOptions, DefaultsStandForThePortraitDevice) {
    auto r = parse({});
    ASSERT_TRUE(r.ok()) << r.error;
    EXPECT_EQ(r.options.assets, "/assets");
    EXPECT_EQ(r.options.deviceWidth, 540);
    EXPECT_EQ(r.options.deviceHeight, 960);
    EXPECT_EQ(r.options.banner, 100);
    EXPECT_TRUE(r.options.iconAd);
    EXPECT_EQ(r.options.seed, 1u);
    EXPECT_FALSE(r.options.headless);
    EXPECT_FALSE(r.options.frames.has_value());
}

// Each value given here differs from its default, so an option that was accepted but ignored would
// fail its check.
TEST(DesktopOptions, EveryOptionIsRead) {
    auto r = parse({"--assets", "/a", "--device", "1080x1920", "--banner", "150", "--icon-ad", "no",
                    "--seed", "42", "--headless", "--frames", "90", "--screenshot", "s.png",
                    "--replay", "r.txt", "--record", "w.txt", "--trace", "t.txt"});
    ASSERT_TRUE(r.ok()) << r.error;
    const auto& o = r.options;
    EXPECT_EQ(o.assets, "/a");
    EXPECT_EQ(o.deviceWidth, 1080);
    EXPECT_EQ(o.deviceHeight, 1920);
    EXPECT_EQ(o.banner, 150);
    EXPECT_FALSE(o.iconAd);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 90u);
    EXPECT_EQ(o.screenshot, "s.png");
    EXPECT_EQ(o.replay, "r.txt");
    EXPECT_EQ(o.record, "w.txt");
    EXPECT_EQ(o.trace, "t.txt");
}

TEST(DesktopOptions, BadArgumentsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* mentions;
    };
    // Two groups need care. The banner must be strictly lower than the device: 960 against the
    // default height of 960 is refused, and a 1x1 device is refused because of the default banner
    // of 100, with a message that says so. The file clashes are found by where a path leads and
    // not by its spelling: "./r.txt" equals "r.txt", and "out/../out/t.txt" equals "out/t.txt".
    const Case cases[] = {
        {{"--device", "540"}, "--device"},
        {{"--device", "0x960"}, "--device"},
        {{"--device", "540x960x2"}, "--device"},
        {{"--device", "-5x10"}, "--device"},
        {{"--banner", "tall"}, "--banner"},
        {{"--banner", "960"}, "--banner 960 must be lower than the device height 960"},
        {{"--device", "1x1"}, "the default banner of 100 pixels does not fit the device height 1; set a lower one with --banner"},
        {{"--icon-ad", "maybe"}, "yes or no"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "99999999999"}, "--seed"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--trace"}, "needs a value"},
        {{"--fullscreen"}, "unknown option"},
        {{"--replay", "r.txt", "--record", "./r.txt"}, "--record names the replay file"},
        {{"--replay", "r.txt", "--trace", "r.txt"}, "--trace names the replay file"},
        {{"--trace", "out/t.txt", "--record", "out/../out/t.txt"}, "--trace and --record name the same file"},
    };
    // The expected text is searched for inside the error, so a message may say more around it.
    // Every case needs at least one argument, since args[0] labels a failure.
    for (const Case& c : cases) {
        auto r = parse(c.args);
        EXPECT_FALSE(r.ok()) << c.args[0];
        EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    }
}

TEST(DesktopOptions, ARecordingNamesTheDeviceOptionsItWasMadeWith) {
    desk::Options now = parse({"--device", "720x1280", "--seed", "9"}).options;
    EXPECT_EQ(desk::recordingHeader(now), "game_desktop --device 720x1280 --banner 100 --icon-ad yes --seed 9");
    struct Case {
        std::string header;
        bool warns;
    };
    // Only device size, banner and icon ad count as a mismatch. Each warning case changes just one
    // of them against 720x1280, 100 and yes, so a comparison that was dropped shows up by itself.
    const Case cases[] = {
        {desk::recordingHeader(now), false},
        {"game_desktop --device 720x1280 --banner 100 --icon-ad yes --seed 3", false},  // a seed is no device option
        {"game_desktop --device 540x960 --banner 100 --icon-ad yes --seed 9", true},
        {"game_desktop --device 720x1280 --banner 0 --icon-ad yes --seed 9", true},
        {"game_desktop --device 720x1280 --banner 100 --icon-ad no --seed 9", true},
        {"a tap on the play button", false},         // a plain comment
        {"game_desktop --device huge", false},        // not a readable header: nothing to compare
    };
    for (const Case& c : cases) {
        const std::string w = desk::recordedOptionsMismatch(c.header, now);
        EXPECT_EQ(!w.empty(), c.warns) << c.header << " -> " << w;
    }
    // A header without --seed is still compared, and the message leaves the seed out on both
    // sides.
    EXPECT_EQ(desk::recordedOptionsMismatch("game_desktop --device 540x960 --banner 100 --icon-ad no", now),
              "recorded with --device 540x960 --banner 100 --icon-ad no, replayed with --device 720x1280 "
              "--banner 100 --icon-ad yes: it may play differently");
}

// This list is kept by hand: a new option is covered only once its name is added here.
TEST(DesktopOptions, HelpListsEveryOption) {
    EXPECT_TRUE(parse({"--help"}).options.help);
    const std::string text = desk::usageText("game_desktop");
    for (const char* o : {"--assets", "--device", "--banner", "--icon-ad", "--seed", "--headless",
                          "--frames", "--screenshot", "--replay", "--record", "--trace", "--help"})
        EXPECT_NE(text.find(o), std::string::npos) << o;
}

}  // namespace
