/*
 * Checks that output files report failures instead of losing data quietly, first through
 * desk::OutputFile directly and then through the trace writer built on it. The failing cases use
 * /dev/full, a Linux device that opens normally but refuses written data with "No space left on
 * device".
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "output_file.h"
#include "trace.h"

namespace {

// Writes are buffered, so a full disk shows on the flush; after that nothing is written.
TEST(OutputFile, AFullDiskIsReportedNotIgnored) {
    desk::OutputFile f;
    ASSERT_TRUE(f.open("/dev/full"));
    EXPECT_TRUE(f.write("0 scene Main_Screen\n"));
    EXPECT_FALSE(f.flush());
    EXPECT_EQ(f.error(), "No space left on device");
    EXPECT_FALSE(f.write("more\n"));
    EXPECT_FALSE(f.close());
    EXPECT_EQ(f.error(), "No space left on device");  // the first cause is kept
}

TEST(OutputFile, AFileThatCannotBeMadeFailsToOpen) {
    desk::OutputFile f;
    EXPECT_FALSE(f.open("/nonexistent/dir/trace.txt"));
    EXPECT_EQ(f.error(), "No such file or directory");
    EXPECT_EQ(f.path(), "/nonexistent/dir/trace.txt");
}

TEST(OutputFile, WhatIsWrittenIsThereOnceClosed) {
    const std::string path = ::testing::TempDir() + "desktop_output_file_test.txt";
    desk::OutputFile f;
    ASSERT_TRUE(f.open(path));
    EXPECT_TRUE(f.write("1 back\n"));
    EXPECT_TRUE(f.write("2 end\n"));
    EXPECT_TRUE(f.close());
    EXPECT_FALSE(f.failed());
    std::ifstream in(path);
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), "1 back\n2 end\n");
    std::remove(path.c_str());
}

// The scene and end calls hand no result to the test, and nothing is flushed here, so the error
// must already be on the file once end returns.
TEST(TraceWriter, AFailedWriteShowsOnItsFile) {
    desk::TraceWriter w;
    ASSERT_TRUE(w.open("/dev/full"));
    w.scene("Main_Screen");
    w.end("Main_Screen", 0, 0);
    EXPECT_TRUE(w.file().failed());
    EXPECT_FALSE(w.file().close());
}

}  // namespace
