/*
 * Fixes the exact text of the trace, first line by line through the formatting functions and then
 * as a whole file written by TraceWriter. The writer stamps its lines with the frame last set and
 * is handed the complete audio log on every collection, so it has to remember how much of it is
 * already written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "trace.h"

namespace {

TEST(TraceLines, EachKindHasItsFormat) {
    EXPECT_EQ(desk::traceScene(0, "Loding_Screen_Quorbel"), "0 scene Loding_Screen_Quorbel");
    EXPECT_EQ(desk::traceSdk(3, "bannerAdTop", "()V", {}), "3 sdk bannerAdTop ()V");
    EXPECT_EQ(desk::traceSdk(4, "showIconAd", "(IIII)V", {887, 1346, 140, 187}),
              "4 sdk showIconAd (IIII)V 887 1346 140 187");
    EXPECT_EQ(desk::traceEnd(240, "Main_Screen", 2, 0), "240 end scene=Main_Screen Check_level=2 open_check=0");
}

TEST(TraceLines, OnlyEffectsAndMusicOfTheAudioLog) {
    struct Case {
        eng::AudioCall call;
        const char* line;  // null: no line
    };
    // Only effects show their id and loop flag; the music row has looping set and still prints
    // none. Volume changes, effect stops and pauses of effects give no line.
    const Case cases[] = {
        {{"playEffect", "click.mp3", 7, false, 0}, "5 effect click.mp3 7 loop=0"},
        {{"playEffect", "drill.mp3", 8, true, 0}, "5 effect drill.mp3 8 loop=1"},
        {{"playMusic", "BG_Sound.mp3", 0, true, 0}, "5 music play BG_Sound.mp3"},
        {{"pauseMusic", "", 0, false, 0}, "5 music pause"},
        {{"resumeMusic", "", 0, false, 0}, "5 music resume"},
        {{"stopMusic", "", 0, false, 0}, "5 music stop"},
        {{"setMusicVolume", "", 0, false, 0.2f}, nullptr},
        {{"stopEffect", "", 7, false, 0}, nullptr},
        {{"pauseAllEffects", "", 0, false, 0}, nullptr},
    };
    for (const Case& c : cases) {
        auto line = desk::traceAudio(5, c.call);
        if (c.line) {
            // ASSERT stops the test here, since reading an empty optional on the next line would
            // be undefined.
            ASSERT_TRUE(line.has_value()) << c.call.op;
            EXPECT_EQ(*line, c.line);
        } else {
            EXPECT_FALSE(line.has_value()) << c.call.op;
        }
    }
}

TEST(TraceWriter, AudioIsCollectedOnceAndInOrder) {
    const std::string path = ::testing::TempDir() + "desktop_trace_test.txt";
    {
        // The inner block destroys the writer before the file is read back.
        desk::TraceWriter w;
        ASSERT_TRUE(w.open(path));
        std::vector<eng::AudioCall> log = {{"playMusic", "BG_Sound.mp3", 0, true, 0}};
        w.collectAudio(log);
        w.scene("Main_Screen");
        w.setFrame(2);
        log.push_back({"playEffect", "click.mp3", 1, false, 0});
        // The log now holds two entries, but only the second may be written, with frame 2.
        w.collectAudio(log);
        w.collectAudio(log);  // nothing new
        w.sdk("moreApps", "()V", {});
        // The next collection sees one entry where two were already taken. The shorter log tells
        // that it restarted, so "stopMusic" must not be skipped as old.
        log.clear();  // the log was cleared: start over
        log.push_back({"stopMusic", "", 0, false, 0});
        w.collectAudio(log);
        w.end("Main_Screen", 0, 0);
    }
    std::ifstream in(path);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(),
              "0 music play BG_Sound.mp3\n0 scene Main_Screen\n2 effect click.mp3 1 loop=0\n"
              "2 sdk moreApps ()V\n2 music stop\n2 end scene=Main_Screen Check_level=0 open_check=0\n");
    std::remove(path.c_str());
}

}  // namespace
