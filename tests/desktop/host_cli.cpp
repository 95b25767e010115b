// The built desktop binary run as a user (or a hostile file) would: each bad input ends with
// its exit status and one error line naming what is wrong; stop signals leave whole files.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program. It stays outside the unnamed namespace, where it
// would name a different variable.
extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr int kAnyFailure = -1;  // the status differs with the user's rights; only non-zero counts

// A missing file gives an empty string, just like an empty one, so a caller may poll for a file
// that is not there yet.
std::string readFile(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before a
// host is started on it.
void writeFile(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }

// A final newline adds no empty line: "a\nb\n" gives two lines, and so does "a\nb". The tests that
// count lines depend on this.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
}

// The first 24 bytes of a PNG declaring this size.
std::string pngHeader(uint32_t w, uint32_t h) {
    // The PNG signature, followed by the length and name of the IHDR chunk. The explicit length of
    // 8 below is needed because the literal starts with zero bytes, which would otherwise end the
    // string at once.
    std::string s = "\x89PNG\r\n\x1a\n";
    s += std::string("\0\0\0\x0dIHDR", 8);
    // PNG stores sizes with the high byte first: 100000 is 0x000186a0 and is written as 00 01 86
    // a0.
    for (uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    // Together with the two sizes this makes 4 + 4 + 5 = 13 bytes, the length declared for IHDR.
    // No checksum or pixel data follows.
    return s + std::string("\x08\x06\0\0\0", 5);
}

struct HostRun {
    int status = 0;  // exit status, or 128 + signal when killed
    std::string out, err;
    std::vector<std::string> errLines() const { return linesOf(err); }
};

// Gives each test an empty directory and runs the game binary as a child process with its output
// sent to files there. start() spawns, finish() waits and collects, and run() does both. Tests
// that must act on a living process call the two halves themselves.
class HostCli : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override {
        // The process id keeps parallel test processes apart, and the test name separates tests
        // within one process.
        dir = fs::temp_directory_path() /
              ("host_cli_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left behind.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The overload with an error code does not throw, so a failed cleanup does not fail the
        // test.
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    std::string at(const std::string& name) const { return (dir / name).string(); }

    // The environment of a run: no sound card, SDL's dummy video unless told otherwise.
    static std::vector<std::string> environment(bool withVideoDriver) {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            const std::string v = *e;
            // rfind(prefix, 0) is 0 only when the string starts with the prefix, so a variable is
            // kept only if all four results are non-zero. "DISPLAY=:0" gives 0 and is dropped.
            if (v.rfind("SDL_VIDEODRIVER=", 0) && v.rfind("SDL_AUDIODRIVER=", 0) && v.rfind("DISPLAY=", 0) &&
                v.rfind("WAYLAND_DISPLAY=", 0))
                env.push_back(v);
        }
        // The inherited values were filtered out above, so each driver variable appears at most
        // once.
        env.push_back("SDL_AUDIODRIVER=dummy");
        // Left out, the child has neither a dummy driver nor a display variable, which is the case
        // the window test needs.
        if (withVideoDriver) env.push_back("SDL_VIDEODRIVER=dummy");
        return env;
    }

    // Returns the child's process id, or -1 when it could not be started. Both output files are
    // truncated on each start, so a test must collect one run before starting the next.
    pid_t start(const std::vector<std::string>& args, bool withVideoDriver = true) {
        std::vector<std::string> argv = {GAME_DESKTOP};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargs;
        // These pointers lead into the strings of argv, which must stay unchanged until
        // posix_spawn() returns. The same holds for env and cenv. Both arrays need the closing
        // null.
        for (auto& a : argv) cargs.push_back(a.data());
        cargs.push_back(nullptr);
        std::vector<std::string> env = environment(withVideoDriver);
        std::vector<char*> cenv;
        for (auto& e : env) cenv.push_back(e.data());
        cenv.push_back(nullptr);

        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // The file actions keep their own copy of the path, so the temporary string may die after
        // the call.
        posix_spawn_file_actions_addopen(&files, 1, at("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&files, 2, at("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        // Returns the error number directly instead of setting errno. The path is used as given,
        // without a search through PATH.
        const int rc = posix_spawn(&pid, GAME_DESKTOP, &files, nullptr, cargs.data(), cenv.data());
        posix_spawn_file_actions_destroy(&files);
        EXPECT_EQ(rc, 0) << "cannot start " << GAME_DESKTOP;
        return rc == 0 ? pid : -1;
    }

    // A run that does not end is a failure of its own, not a hung suite.
    HostRun finish(pid_t pid) {
        HostRun r;
        int wstatus = 0;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        // With WNOHANG, 0 means the child is still running. The pid > 0 test matters because
        // waitpid(-1) would wait for any child.
        while (pid > 0 && waitpid(pid, &wstatus, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > giveUp) {
                ADD_FAILURE() << "the host did not end; killed";
                kill(pid, SIGKILL);
                // A blocking wait is fine after SIGKILL and collects the child, so no zombie
                // remains. The status then becomes 128 + 9 = 137.
                waitpid(pid, &wstatus, 0);
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        // After a failed start the status stays 0, and the expectation in start() has already
        // recorded the failure.
        if (pid > 0) r.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        // Read only after the child has ended, so the text is complete.
        r.out = readFile(dir / "stdout.txt");
        r.err = readFile(dir / "stderr.txt");
        return r;
    }

    HostRun run(const std::vector<std::string>& args, bool withVideoDriver = true) {
        return finish(start(args, withVideoDriver));
    }
};

std::string joined(const std::vector<std::string>& args) {
    std::string s;
    // Each argument is cut to 60 characters, which keeps the 100000-byte seed from flooding the
    // failure message.
    for (const auto& a : args) s += (s.empty() ? "" : " ") + a.substr(0, 60);
    return s;
}

TEST_F(HostCli, BadInputsEndWithTheirStatusAndOneErrorLine) {
    // Fixtures: roots, catalogs and replays that cannot serve.
    fs::create_directories(dir / "no_catalog");
    // Makes catalog.json itself a directory, so the path exists but cannot be read as a file.
    fs::create_directories(dir / "catalog_dir/catalog.json");
    fs::create_directories(dir / "bad_json");
    // In the second line the colon is missing after "x". The parser meets the 2 in column 7, which
    // is the position the expected message names.
    writeFile(dir / "bad_json/catalog.json", "{\"groups\": {},\n  \"x\" 2}\n");
    fs::create_directories(dir / "array_catalog");
    writeFile(dir / "array_catalog/catalog.json", "[1, 2]\n");
    writeFile(dir / "plain_file", "not a directory\n");
    fs::create_directories(dir / "replay_dir");
    writeFile(dir / "huge_frame.replay", "5 down 1 1\n18446744073709551615 up 1 1\n");
    writeFile(dir / "far_end.replay", "99999999999999 end\n");
    // A valid replay, so the cases using it can fail only because an output option names the same
    // file.
    writeFile(dir / "ok.replay", "1 back\n2 end\n");
    const std::string longToken(100'000, '7');  // one argument may hold up to 128 KiB

    struct Case {
        std::vector<std::string> args;
        int status;
        std::string line;  // the one error line holds this
    };
    // The device files bring about real system errors: on Linux, writes to /dev/full fail with "No
    // space left on device". The "./ok.replay" case spells the replay's path differently, so
    // comparing the text alone would not catch it. Control characters in an argument are expected
    // back as visible escapes.
    const Case cases[] = {
        {{"--device", "540"}, 2, "--device wants WIDTHxHEIGHT"},
        {{"--device", "1x1"}, 2,
         "the default banner of 100 pixels does not fit the device height 1; set a lower one with --banner"},
        {{"--device", "540x960", "--banner", "960"}, 2, "--banner 960 must be lower than the device height 960"},
        {{"--seed", longToken}, 2, "--seed wants a whole number 0..4294967295, got '" +
                                        std::string(80, '7') + "'... (100000 bytes)"},
        {{"--frames", "\x01\x1b[2J"}, 2, "got '\\x01\\x1b[2J'"},
        {{"--fullscreen"}, 2, "unknown option '--fullscreen'"},
        {{"--headless", "--replay", at("replay_dir")}, 2, "replay " + at("replay_dir") + ": is a directory"},
        {{"--headless", "--replay", "/proc/self/mem"}, 2, "replay /proc/self/mem: read error"},
        {{"--headless", "--replay", at("missing.replay")}, 2, at("missing.replay") + ": cannot open the file"},
        {{"--headless", "--replay", at("huge_frame.replay")}, 2,
         "huge_frame.replay:2: frame '18446744073709551615' is beyond the last frame a replay may name (1000000000)"},
        {{"--headless", "--replay", at("far_end.replay")}, 2, "far_end.replay:1: frame '99999999999999' is beyond"},
        {{"--headless", "--replay", at("ok.replay"), "--record", at("ok.replay")}, 2, "--record names the replay file"},
        {{"--headless", "--replay", at("ok.replay"), "--trace", at("./ok.replay")}, 2, "--trace names the replay file"},
        {{"--headless", "--record", at("out.txt"), "--trace", at("out.txt")}, 2, "--trace and --record name the same file"},
        {{"--headless", "--assets", at("nowhere")}, 2, "asset root '" + at("nowhere") + "' does not exist"},
        {{"--headless", "--assets", at("plain_file")}, 2, "asset root '" + at("plain_file") + "' is not a directory"},
        {{"--headless", "--assets", at("catalog_dir")}, 2, "catalog_dir/catalog.json' is a directory"},
        {{"--headless", "--assets", at("bad_json")}, 2, "bad_json/catalog.json' is not valid JSON (line 2, column 7)"},
        {{"--headless", "--assets", at("array_catalog")}, 2, "array_catalog/catalog.json' rejected"},
        {{"--headless", "--record", "/dev/full"}, 2, "cannot write the record file '/dev/full': No space left on device"},
        {{"--headless", "--record", "/proc/version"}, 2, "cannot write the record file '/proc/version': "},
        {{"--headless", "--trace", "/dev/full"}, 1, "cannot write the trace file '/dev/full': No space left on device"},
        {{"--headless", "--trace", "/proc/version"}, kAnyFailure, "cannot write the trace file '/proc/version': "},
        {{"--headless", "--frames", "3", "--screenshot", "/dev/full"}, 1,
         "cannot write the screenshot '/dev/full': No space left on device"},
        {{"--headless", "--frames", "3", "--screenshot", "/proc/version"}, 1,
         "cannot write the screenshot '/proc/version': "},
    };
    for (const Case& c : cases) {
        const HostRun r = run(c.args);
        SCOPED_TRACE(joined(c.args));
        if (c.status == kAnyFailure) {
            EXPECT_NE(r.status, 0);
        } else {
            EXPECT_EQ(r.status, c.status);
        }
        // One error line; a run that started may log its own lines before it.
        std::vector<std::string> hits;
        // Counts the lines holding the expected text instead of comparing the whole output, since
        // a started run adds its own log lines.
        for (const auto& l : r.errLines())
            if (l.find(c.line) != std::string::npos) hits.push_back(l);
        EXPECT_EQ(hits.size(), 1u) << r.err.substr(0, 2000);
        // Even the 100000-byte seed must be reported in under 400 bytes. The size test guards
        // hits[0] when nothing matched.
        if (hits.size() == 1) {
            EXPECT_LT(hits[0].size(), 400u);
        }
        // Status 2 stands for input refused up front, so the application must not have been
        // created. The cases with status 1 may fail after that point.
        if (c.status == 2) {
            EXPECT_EQ(r.err.find("creating the application"), std::string::npos) << r.err;
        }
    }
}

TEST_F(HostCli, AWindowWithoutADisplayPointsToHeadless) {
    // Neither --headless nor a video driver is given, so the host must refuse to open a window.
    const HostRun r = run({"--frames", "3"}, /*withVideoDriver=*/false);
    EXPECT_EQ(r.status, 2);
    // Stricter than the table test: the whole error output is one line, and both phrases below
    // must be in it.
    ASSERT_EQ(r.errLines().size(), 1u) << r.err;
    EXPECT_NE(r.err.find("no display to open a window on"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless runs without one"), std::string::npos) << r.err;
}

TEST_F(HostCli, ARootWithoutACatalogRunsWithOneWarning) {
    // The directory exists but is empty. Unlike a missing root or a broken catalog, this is
    // accepted, and the run ends with status 0.
    fs::create_directories(dir / "bare");
    const HostRun r = run({"--headless", "--frames", "3", "--assets", at("bare")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("no catalog.json under the asset root '" + at("bare") + "'"), std::string::npos) << r.err;
}

// An unreadable font once lent the fallback under its own key too, and was closed twice.
// The splash screen's counter label is scaled to nothing until its first tick: run past it.
TEST_F(HostCli, AnUnreadableFontDrawsInTheFallback) {
    fs::create_directories(dir / "root/fonts");
    // Done once before the loop, because copy_file() throws when the target already exists.
    fs::copy_file(fs::path(GAME_ASSET_ROOT) / "catalog.json", dir / "root/catalog.json");
    // An empty file and one with text that is no font must be treated alike.
    for (const char* bytes : {"", "garbage, not a font\n"}) {
        writeFile(dir / "root/fonts/arial.ttf", bytes);
        // The first tick comes about 2.6 s into the splash screen. At 60 frames a second that is
        // near frame 156, so 240 frames go well past it.
        const HostRun r = run({"--headless", "--assets", at("root"), "--frames", "240", "--screenshot", at("shot.png")});
        EXPECT_EQ(r.status, 0) << r.err;
        std::size_t warned = 0;
        // Each comparison adds 0 or 1, so warned is the number of matching lines. Exactly one is
        // expected, however often the label is redrawn.
        for (const auto& l : r.errLines()) warned += l.find("fonts/arial.ttf' cannot be read") != std::string::npos;
        EXPECT_EQ(warned, 1u) << r.err;
    }
}

// Picture files that once cost gigabytes: sizes are read from the header and bounded, and
// only PNG is decoded, whatever the file's name.
TEST_F(HostCli, HostilePicturesAreRefusedFromTheirHeader) {
    fs::create_directories(dir / "root");
    fs::copy_file(fs::path(GAME_ASSET_ROOT) / "catalog.json", dir / "root/catalog.json");
    // SVG text under a .png name. This picture and the next are the ones the splash screen loads
    // in init(), so a few frames are enough to reach both.
    writeFile(dir / "root/Loding_Screen_Portrait_Bg.png",
              "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20000\" height=\"20000\"></svg>\n");
    // At four bytes a pixel, 100000 x 100000 would need 40 GB. Only zero bytes follow the header,
    // so the declared size has to be what gets the file refused.
    writeFile(dir / "root/Loding_Screen_Title.png", pngHeader(100000, 100000) + std::string(64, '\0'));
    const HostRun r = run({"--headless", "--assets", at("root"), "--frames", "10", "--screenshot", at("shot.png")});
    // A refused picture is no reason to stop: the run still ends normally, with one message for
    // each file.
    EXPECT_EQ(r.status, 0) << r.err;
    for (const char* want : {"picture 'Loding_Screen_Portrait_Bg.png' is not a PNG file",
                             "picture 'Loding_Screen_Title.png' declares 100000 x 100000 pixels, beyond the 8192 a side"}) {
        std::size_t hits = 0;
        for (const auto& l : r.errLines()) hits += l.find(want) != std::string::npos;
        EXPECT_EQ(hits, 1u) << want << "\n" << r.err;
    }
}

TEST_F(HostCli, AReplayWithOtherDeviceOptionsWarnsOnce) {
    // The first line records the options of the run. These values equal the host's defaults, as
    // the header expected in the stop-signal test shows.
    writeFile(dir / "rec.replay",
              "# game_desktop --device 540x960 --banner 100 --icon-ad yes --seed 1\n30 down 20 950\n31 up 20 950\n40 end\n");
    // No device options are given, so the defaults match the recorded ones and no warning may
    // appear.
    const HostRun same = run({"--headless", "--replay", at("rec.replay")});
    EXPECT_EQ(same.status, 0);
    EXPECT_EQ(same.err.find("may play differently"), std::string::npos) << same.err;

    // Changes the device and the icon ad but not the banner. The warning still lists all three on
    // both sides, with banner 100 in each.
    const HostRun other = run({"--headless", "--replay", at("rec.replay"), "--device", "720x1280", "--icon-ad", "no"});
    EXPECT_EQ(other.status, 0);
    std::size_t hits = 0;
    for (const auto& l : other.errLines())
        hits += l.find("was recorded with --device 540x960 --banner 100 --icon-ad yes, replayed with --device "
                       "720x1280 --banner 100 --icon-ad no") != std::string::npos;
    EXPECT_EQ(hits, 1u) << other.err;
}

// Ctrl-C or a kill on a long headless run: the trace and the recording are whole and closed.
TEST_F(HostCli, StopSignalsCloseTheFilesAndExitWithTheSignal) {
    // A host ended by a signal is expected to report 128 plus its number: 128 + 2 = 130 for SIGINT
    // and 128 + 15 = 143 for SIGTERM.
    const struct {
        int sig;
        int status;
    } cases[] = {{SIGINT, 130}, {SIGTERM, 143}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sig);
        // Uses start() because the signal needs the process id. The huge frame count keeps the run
        // from ending by itself first.
        const pid_t pid = start({"--headless", "--frames", "1000000000", "--trace", at("trace.txt"), "--record",
                                 at("record.replay")});
        // Has to stop the test here: kill() with -1 would signal every process the user may
        // signal.
        ASSERT_GT(pid, 0);
        // The handlers are in place once the application is being made.
        for (int i = 0; i < 500 && readFile(dir / "stderr.txt").find("creating the application") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // Sent once the log line has appeared, or after at most 500 waits of 10 ms, about 5 s.
        kill(pid, c.sig);
        const HostRun r = finish(pid);
        EXPECT_EQ(r.status, c.status) << r.err;
        const auto trace = linesOf(readFile(dir / "trace.txt"));
        // back() on an empty vector is undefined, hence an assertion that ends the test.
        ASSERT_FALSE(trace.empty());
        EXPECT_NE(trace.back().find(" end scene="), std::string::npos) << trace.back();
        const auto record = linesOf(readFile(dir / "record.replay"));
        // No input was given, so the recording holds just its header and the end line. The size is
        // asserted before both are indexed.
        ASSERT_EQ(record.size(), 2u);
        EXPECT_EQ(record[0], "# game_desktop --device 540x960 --banner 100 --icon-ad yes --seed 1");
        EXPECT_NE(record[1].find(" end"), std::string::npos) << record[1];
    }
}

}  // namespace
