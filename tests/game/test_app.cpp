// Start-up, the native entry, the banner fit, and the trips to the background.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/GameApp.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "support/game_harness.h"

namespace {

// Flattens the audio log into readable lines, in call order, so that one vector comparison checks
// both the calls and their sequence. An entry is kept when its name contains "Music" or "Volume":
// setEffectsVolume is in, playEffect is out.
std::vector<std::string> musicOps() {
    std::vector<std::string> out;
    // File and loop mark are added just when the call has them: a looped start reads "playMusic
    // BG_Sound.mp3 loop", a volume change is its bare name.
    for (const eng::AudioCall& c : eng::Audio::get().calls())
        if (c.op.find("Music") != std::string::npos || c.op.find("Volume") != std::string::npos)
            out.push_back(c.op + (c.file.empty() ? "" : " " + c.file) + (c.loop ? " loop" : ""));
    return out;
}

TEST(StartUp, BuildsTheWindowSizesAndFirstSceneInOrder) {
    GameHarness h({.device = {1080, 1920}});
    // Starts from values that differ from the expected ones in every field, so the check further
    // down passes only if start-up has written all seven.
    eng::App::setSurfaceAttributes({0, 0, 0, 0, 0, 0, 4});
    // What start-up has done by the time it asks for the top banner.
    std::size_t audioCallsAtBanner = 0;
    bool splashRunningAtBanner = false;
    // The hook takes a snapshot in the middle of start-up, which the final state could not show.
    // It captures locals by reference while the bridge outlives the test, so it has to be unset
    // before they go out of scope.
    eng::JavaBridge::get().onCall = [&](const std::string& method, const std::string&, const std::vector<int>&) {
        if (method != "bannerAdTop") return;
        audioCallsAtBanner = eng::Audio::get().calls().size();
        splashRunningAtBanner = h.layer<Loding_Screen_Quorbel>() != nullptr;
    };
    ASSERT_TRUE(h.startGame());
    eng::JavaBridge::get().onCall = nullptr;
    EXPECT_TRUE(splashRunningAtBanner);
    ASSERT_GE(eng::Audio::get().calls().size(), audioCallsAtBanner);
    // Only the splash's banner fit has touched the music before the banner request.
    EXPECT_EQ(audioCallsAtBanner, 1u);

    const eng::SurfaceAttributes a = eng::App::surfaceAttributes();
    EXPECT_EQ((std::vector<int>{a.red, a.green, a.blue, a.alpha, a.depth, a.stencil, a.multisamples}),
              (std::vector<int>{8, 8, 8, 8, 24, 8, 0}));
    auto& stage = eng::Stage::get();
    EXPECT_FALSE(stage.statsDisplay());
    // The comparison is exact: the expected value is divided in float and then widened, as 1.0 /
    // 60.0 in double would give a slightly different number.
    EXPECT_EQ(stage.frameInterval(), static_cast<double>(1.0f / 60.0f));
    // The device's pixels stay in the globals, while the stage below reports its window in design
    // units, 768 by 1024.
    EXPECT_EQ(ResolutionSize, eng::Size(1080, 1920));
    EXPECT_EQ(Device_Resosultion_Height, 1920.f);
    EXPECT_TRUE(stage.hasDesignResolution());
    EXPECT_EQ(stage.getWindowSize(), eng::Size(768, 1024));
    ASSERT_NE(h.layer<Loding_Screen_Quorbel>(), nullptr);

    // The splash's build fits it under the banner (asking the height) before the top banner
    // is requested; the music is started there first, then again by start-up.
    EXPECT_EQ(h.sdk().methods(), (std::vector<std::string>{"bannerHeight", "bannerAdTop"}));
    EXPECT_EQ(musicOps(), (std::vector<std::string>{"playMusic BG_Sound.mp3 loop", "playMusic BG_Sound.mp3 loop",
                                                    "setMusicVolume", "setEffectsVolume"}));
    EXPECT_FLOAT_EQ(eng::Audio::get().musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(eng::Audio::get().effectsVolume(), 1.0f);
    EXPECT_EQ(eng::Audio::get().musicState(), eng::PlayState::Playing);
}

TEST(StartUp, MakesItsOwnWindowWhenTheHostHasNone) {
    GameHarness h;
    gameNativeEntry();
    // Cleared just before the start, so the window found afterwards must come from onStart itself.
    eng::Stage::get().setHasWindow(false);
    ASSERT_TRUE(eng::App::instance()->onStart());
    EXPECT_TRUE(eng::Stage::get().hasWindow());
    EXPECT_EQ(eng::Stage::get().windowTitle(), "My Game");
}

// Records what the owner held when the older application object went.
struct OlderApp : eng::App {
    // Static, because they are read after the object has been destroyed.
    static inline eng::App* ownerAtDeath = nullptr;
    static inline bool deleted = false;
    bool onStart() override { return true; }
    void onBackground() override {}
    void onForeground() override {}
    ~OlderApp() override {
        deleted = true;
        // Runs in the middle of the deletion, so it sees which application is registered at that
        // very moment; this is what proves the order of storing and deleting.
        ownerAtDeath = eng::App::instance();
    }
};

TEST(NativeEntry, StoresTheNewAppBeforeDeletingTheOlder) {
    GameHarness h;
    // Ownership passes to the native entry, which deletes the object. The test neither frees it
    // nor touches it afterwards.
    auto* older = new OlderApp();
    eng::App::setInstance(older);
    eng::clearLog();
    gameNativeEntry();
    eng::App* now = eng::App::instance();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(dynamic_cast<GameApp*>(now), nullptr);
    EXPECT_TRUE(OlderApp::deleted);
    EXPECT_EQ(OlderApp::ownerAtDeath, now);
    const auto& lines = eng::logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const eng::LogLine& l) {
        return l.level == eng::LogLevel::Debug && l.tag == "main";
    }));
}

// --- banner fit -----------------------------------------------------------------------

struct FitCase {
    float scaleBefore;
    const char* banner;
    // True when the call sets the anchor to the middle of the bottom edge, which happens even for
    // a height of 0 that leaves the scale at 1.
    bool anchorMoved;
    float scaleAfter;
};

TEST(BannerFit, SqueezesOnlyForAHeightInsideTheDevice) {
    // Each row is worked out for a device height of 1000. The rejected heights would give a scale
    // of 0 for 1000, -4 for 5000 and 1.005 for -5; the last row is also too long for a 32-bit
    // integer.
    const FitCase cases[] = {
        {1.0f, "0", true, 1.0f},                      // moved, kept at 1, retried later
        {1.0f, "100", true, 1.0f - 100.f / 1000.f},   // 0.9
        {0.9f, "100", false, 0.9f},                   // already fitted: untouched
        {1.0f, "999", true, 1.0f - 999.f / 1000.f},
        {1.0f, "abc", true, 1.0f},                    // no number reads 0
        {1.0f, "1000", false, 1.0f},                  // would flatten the screen
        {1.0f, "5000", false, 1.0f},                  // would flip it
        {1.0f, "-5", false, 1.0f},                    // would stretch it
        {1.0f, "-99999999999", false, 1.0f},
    };
    for (const FitCase& c : cases) {
        GameHarness h;
        Device_Resosultion_Height = 1000.f;
        h.sdk().setBannerHeight(c.banner);
        eng::Layer* layer = eng::Layer::create();
        layer->retain();
        layer->setScaleY(c.scaleBefore);
        // Read from the layer itself, so rows that expect no move don't depend on what the default
        // anchor is.
        const eng::Vec2 anchorBefore = layer->getAnchorPoint();
        GameApp::GetBannerHeight(layer);
        EXPECT_EQ(layer->getAnchorPoint(), c.anchorMoved ? eng::Vec2(0.5f, 0.f) : anchorBefore) << c.banner;
        EXPECT_EQ(layer->getScaleY(), c.scaleAfter) << c.banner;
        EXPECT_EQ(layer->getScaleX(), 1.0f);
        layer->release();
    }
}

TEST(BannerFit, RetriesUntilAUsableHeightThenStays) {
    GameHarness h;
    Device_Resosultion_Height = 1000.f;
    eng::Layer* layer = eng::Layer::create();
    layer->retain();
    // The first three answers leave the scale at 1, so asking goes on; 100 gives 1 - 100/1000 =
    // 0.9, and the 50 and 0 after it are never read. That makes four requests for six calls.
    const char* answers[] = {"0", "1000", "-3", "100", "50", "0"};
    const float after[] = {1.0f, 1.0f, 1.0f, 0.9f, 0.9f, 0.9f};
    for (int i = 0; i < 6; ++i) {
        h.sdk().setBannerHeight(answers[i]);
        GameApp::GetBannerHeight(layer);
        EXPECT_EQ(layer->getScaleY(), after[i]) << i;
    }
    // Once fitted the height is not asked again.
    EXPECT_EQ(h.sdk().count("bannerHeight"), 4);
    layer->release();
}

TEST(BannerFit, StartsTheMusicWhenNoneIsPlaying) {
    GameHarness h;
    Device_Resosultion_Height = 1000.f;
    auto& audio = eng::Audio::get();
    // A null layer is accepted: there is nothing to fit, but the music check still runs.
    GameApp::GetBannerHeight(nullptr);
    EXPECT_EQ(audio.musicState(), eng::PlayState::Playing);
    EXPECT_EQ(audio.musicFile(), "BG_Sound.mp3");
    audio.pauseMusic();  // paused music counts as playing: left alone
    // Cleared after the pause, so the final list holds only the stop and the restart; a restart of
    // the paused music would show up there as an extra entry.
    audio.clearCalls();
    GameApp::GetBannerHeight(nullptr);
    EXPECT_EQ(audio.musicState(), eng::PlayState::Paused);
    audio.stopMusic();
    GameApp::GetBannerHeight(nullptr);
    EXPECT_EQ(audio.musicState(), eng::PlayState::Playing);
    EXPECT_EQ(musicOps(), (std::vector<std::string>{"stopMusic", "playMusic BG_Sound.mp3 loop"}));
}

TEST(BannerFit, RepeatsEverySecondOnTheScreen) {
    GameHarness h;
    ASSERT_TRUE(h.startGame());
    auto* splash = h.layer<Loding_Screen_Quorbel>();
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(splash->getTag(), Loding_Screen_Quorbel::kLayerTag);
    // The anchor has moved but the scale is still 1, the mark of a fit that read 0, so a later
    // repeat can still squeeze the screen.
    EXPECT_EQ(splash->getAnchorPoint(), eng::Vec2(0.5f, 0.f));
    EXPECT_EQ(splash->getScaleY(), 1.0f);
    h.sdk().setBannerHeight("128");
    // The new height is noticed only at the next repeat: nothing changes for 59 frames, and the
    // 60th completes the second and gives 1 - 128/1024 = 0.875.
    h.frames(59);
    EXPECT_EQ(splash->getScaleY(), 1.0f);
    h.frames(1);
    EXPECT_EQ(splash->getScaleY(), 1.0f - 128.f / 1024.f);
}

// --- background and foreground --------------------------------------------------------

TEST(Background, PausesAndResumesExactlyWhatWasPlaying) {
    GameHarness h;
    ASSERT_TRUE(h.startGame());
    auto& audio = eng::Audio::get();
    // Both effects loop, so neither ends by itself during the test. One is playing and one is
    // already paused, which tells a selective resume from one that wakes everything.
    const int looped = audio.playEffect("drill.mp3", true);
    const int pausedBefore = audio.playEffect("spray.mp3", true);
    audio.pauseEffect(pausedBefore);

    h.background();
    EXPECT_TRUE(eng::Stage::get().isLoopStopped());
    EXPECT_EQ(audio.musicState(), eng::PlayState::Paused);
    EXPECT_EQ(audio.effectState(looped), eng::PlayState::Paused);
    // By now everything is paused. If this second notice recorded the state afresh, the return to
    // the foreground would find nothing to resume.
    h.background();  // a repeated notice changes nothing

    h.foreground();
    EXPECT_FALSE(eng::Stage::get().isLoopStopped());
    EXPECT_EQ(audio.musicState(), eng::PlayState::Playing);
    EXPECT_EQ(audio.effectState(looped), eng::PlayState::Playing);
    EXPECT_EQ(audio.effectState(pausedBefore), eng::PlayState::Paused);
}

TEST(Background, MusicPausedByAPopUpStaysPaused) {
    GameHarness h;
    ASSERT_TRUE(h.startGame());
    auto& audio = eng::Audio::get();
    audio.pauseMusic();
    audio.pauseAllEffects();
    h.background();
    h.foreground();
    EXPECT_EQ(audio.musicState(), eng::PlayState::Paused);

    // The same trip with stopped music: coming back must not start it.
    audio.stopMusic();
    h.background();
    h.foreground();
    EXPECT_EQ(audio.musicState(), eng::PlayState::Stopped);
}

TEST(Background, ForegroundWithoutBackgroundTouchesNoSound) {
    GameHarness h;
    ASSERT_TRUE(h.startGame());
    auto& audio = eng::Audio::get();
    // Paused music would reveal a foreground notice that resumes without a matching trip to the
    // background.
    audio.pauseMusic();
    h.foreground();
    EXPECT_EQ(audio.musicState(), eng::PlayState::Paused);
}

}  // namespace
