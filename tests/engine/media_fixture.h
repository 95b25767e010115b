/*
 * Gives engine tests a common start and end: the engine's global objects are reset, a fresh scene
 * is run, and afterwards everything is reset again so that one test cannot affect the next. Static
 * helpers send touches and frames straight to the stage. ScratchRoot and pngHeader let a test make
 * its own small asset files on disk.
 */
#pragma once
// A running scene with one screen layer, and a clean asset, audio and bridge state.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "eng/assets.h"
#include "eng/audio.h"
#include "eng/bridge.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/ref.h"
#include "eng/stage.h"

namespace media_test {

class StageTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::setLogQuiet(true);
        eng::Stage::get().reset();
        eng::Assets::get().reset();
        eng::Assets::get().catalog().clear();
        eng::Audio::get().reset();
        eng::JavaBridge::get().reset();
        // Cleared after the resets, so that lines they log do not show up in logCount.
        eng::clearLog();
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        eng::Stage::get().runFirstScene(scene);
    }
    void TearDown() override {
        eng::Stage::get().reset();
        eng::Assets::get().reset();
        eng::Audio::get().reset();
        eng::JavaBridge::get().reset();
        // Drained after the resets, so that objects they leave in the pool are freed before the
        // next test.
        eng::drainReleasePool();
        eng::setLogQuiet(false);
    }

    using Phase = eng::InputDispatcher::Phase;
    static void touch(Phase p, eng::Vec2 at, int id = 0) {
        eng::Stage::get().input().dispatchTouch(p, id, at, at);
    }
    static void down(eng::Vec2 at, int id = 0) { touch(Phase::Down, at, id); }
    static void move(eng::Vec2 at, int id = 0) { touch(Phase::Move, at, id); }
    static void up(eng::Vec2 at, int id = 0) { touch(Phase::Up, at, id); }
    static void cancel(eng::Vec2 at, int id = 0) { touch(Phase::Cancel, at, id); }
    // One 1/60 s frame.
    static void frame() { eng::Stage::get().frame(16667); }

    static std::size_t logCount(eng::LogLevel level, const std::string& needle = "") {
        std::size_t n = 0;
        for (const auto& l : eng::logLines())
            if (l.level == level && (needle.empty() || l.text.find(needle) != std::string::npos)) ++n;
        return n;
    }

    // Plain pointers without a retain: do not use them once the stage is reset.
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
};

// A scratch directory used as the asset root, removed afterwards.
class ScratchRoot {
public:
    // Process id and test name keep tests that run side by side apart. Must be built while a test
    // is running, as current_test_info() is null otherwise.
    explicit ScratchRoot(const std::string& name)
        : dir_(std::filesystem::temp_directory_path() /
               (name + "_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    ~ScratchRoot() {
        std::error_code ec;
        // The error_code form reports failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(dir_, ec);
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary) << bytes;
    }
    std::string path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

// The first 24 bytes of a PNG of the given size.
inline std::string pngHeader(uint32_t w, uint32_t h) {
    // The hex escape ends at "P", which is no hex digit. Signature 8 bytes, length 4, type 4,
    // width 4 and height 4 make 24.
    std::string s = "\x89PNG\r\n\x1a\n";
    // Big-endian, highest byte first: 540 becomes 00 00 02 1c.
    auto be = [&s](uint32_t v) {
        for (int shift = 24; shift >= 0; shift -= 8) s += static_cast<char>((v >> shift) & 0xff);
    };
    // The length of the IHDR data: width, height and five more bytes, which are left out here.
    be(13);
    s += "IHDR";
    be(w);
    be(h);
    return s;
}

}  // namespace media_test
