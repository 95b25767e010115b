// The splash screen: title show, timed bar, buttons sliding in, and what they do.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "support/game_harness.h"

namespace {

// Frames of the timeline at 60 frames a second.
constexpr int kFirstTick = 156;      // 2.6 s
// Ticks lie 6 frames apart, so the 50th comes at 156 + 49 * 6 = 450.
constexpr int kFullTick = 450;       // 7.5 s: the 50th tick
constexpr int kSlideTick = 456;      // 7.6 s: the 51st tick
// The slide takes 60 frames from the 51st tick: 456 + 60.
constexpr int kArrived = 516;        // 8.6 s
const eng::Vec2 kPlayFinal{367.f, 118.200226f};
const eng::Vec2 kMoreFinal{641.619812f, 118.600197f};

// Counts entries in the call log, so an effect that has already finished still counts.
int effectsPlayed(const std::string& file) {
    int n = 0;
    for (const eng::AudioCall& c : eng::Audio::get().calls())
        if (c.op == "playEffect" && c.file == file) ++n;
    return n;
}

class Splash : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use splash without
    // a null check.
    void SetUp() override {
        ASSERT_TRUE(h.startGame());
        splash = h.layer<Loding_Screen_Quorbel>();
        ASSERT_NE(splash, nullptr);
    }
    // Takes a frame counted from the start, not a distance: after 30 frames, runTo(120) runs 90
    // more. The target must not lie behind the current frame.
    void runTo(int frame) { h.frames(frame - static_cast<int>(h.frameIndex())); }
    GameHarness h;
    Loding_Screen_Quorbel* splash = nullptr;
};

TEST_F(Splash, BuildPlacesEveryNode) {
    EXPECT_EQ(h.firstByPicture("Loding_Screen_Portrait_Bg.png")->getPosition(), eng::Vec2(384, 512));
    EXPECT_EQ(splash->title()->getPosition(), eng::Vec2(381, 573.000366f));
    // Starts off the left side and, half a second later, stands on the same point as the bar, so
    // the two line up.
    EXPECT_EQ(h.firstByPicture("Loding_Screen_Progress_2.png")->getPosition(), eng::Vec2(-384, 265.200256f));
    EXPECT_EQ(splash->bar()->getPosition(), eng::Vec2(384, 346));
    EXPECT_EQ(splash->bar()->getMidpoint(), eng::Vec2(0, 0.5f));
    EXPECT_EQ(splash->bar()->getBarChangeRate(), eng::Vec2(1, 0));
    EXPECT_EQ(splash->numberLabel()->getString(), "0");
    // Scale 0 is what hides the starting text "0", as the label is not shown before the first
    // tick.
    EXPECT_EQ(splash->numberLabel()->getScale(), 0.f);
    EXPECT_EQ(splash->numberLabel()->fontFile(), "fonts/arial.ttf");
    EXPECT_EQ(splash->numberLabel()->fontSize(), 40.f);
    EXPECT_EQ(splash->numberLabel()->alignment(), eng::TextAlign::Center);
    EXPECT_EQ(splash->numberLabel()->verticalAlignment(), eng::TextVAlign::Top);
    EXPECT_EQ(splash->numberLabel()->getColor(), (eng::Color3B{255, 255, 255}));
    EXPECT_EQ(splash->playButton()->getPosition(), eng::Vec2(367, -200));
    EXPECT_EQ(splash->moreGamesButton()->getPosition(), eng::Vec2(1000, 118));
    EXPECT_FLOAT_EQ(splash->moreGamesButton()->getScale(), 1.2f);
    h.frames(30);
    EXPECT_EQ(h.firstByPicture("Loding_Screen_Progress_2.png")->getPosition(), eng::Vec2(384, 346));
    // Narrowed to a line halfway through the title show.
    runTo(120);
    EXPECT_EQ(splash->title()->getScaleX(), 0.f);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

TEST_F(Splash, LabelNeverShowsZeroCountsToHundredThenVanishes) {
    std::vector<std::string> seen;
    for (int f = 1; f <= kSlideTick; ++f) {
        // One frame at a time, so that a text shown for a single frame would still be caught.
        h.frames(1);
        eng::Label* label = splash->numberLabel();
        // The label can be hidden by its visibility or by a scale of 0, so both are asked.
        const bool shown = label->isVisible() && label->getScale() > 0.f;
        if (f < kFirstTick) {
            ASSERT_FALSE(shown) << f;
        }
        // Stores a text only when it differs from the last one, so the six frames showing "2" add
        // one entry.
        if (shown && (seen.empty() || seen.back() != label->getString())) seen.push_back(label->getString());
        if (f == kFirstTick) {
            EXPECT_EQ(label->getString(), "2");
        }
        if (f == kFullTick) {
            EXPECT_EQ(splash->count(), 100);
            EXPECT_EQ(splash->bar()->getPercentage(), 100.f);
        }
        if (f == kSlideTick - 1) {
            EXPECT_TRUE(shown);
        }
        if (f == kSlideTick) {
            EXPECT_FALSE(shown);
        }
    }
    // Must be fatal, because the loop below indexes 50 entries. They run from 2 at i = 0 to 100 at
    // i = 49.
    ASSERT_EQ(seen.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(seen[i], std::to_string(2 * (i + 1)));
    // One more second shows that the count stops at 100 instead of ticking on.
    h.frames(60);
    EXPECT_EQ(splash->count(), 100);
    EXPECT_EQ(splash->bar()->getPercentage(), 100.f);
}

TEST_F(Splash, ButtonsSlideInFrom7_6To8_6Seconds) {
    runTo(kSlideTick);
    EXPECT_EQ(splash->playButton()->getPosition(), eng::Vec2(367, -200));
    // The tick at 456 only starts the slide; the first movement shows a frame later.
    h.frames(1);
    EXPECT_NE(splash->playButton()->getPosition(), eng::Vec2(367, -200));
    // Checked on both sides of the arrival: not yet in place at frame 515, exactly in place at
    // 516.
    runTo(kArrived - 1);
    EXPECT_NE(splash->playButton()->getPosition(), kPlayFinal);
    h.frames(1);
    EXPECT_EQ(splash->playButton()->getPosition(), kPlayFinal);
    EXPECT_EQ(splash->moreGamesButton()->getPosition(), kMoreFinal);
}

TEST_F(Splash, TapAtPlaysFinalPlaceBeforeItArrivesDoesNothing) {
    // The frames must rise, since runTo only goes forward. The last one is the tick that starts
    // the slide, with Play still at its starting place.
    for (int frame : {60, 300, kSlideTick}) {
        runTo(frame);
        // Taps the spot itself, converted through the layer, because tapping the node would follow
        // Play to where it is now.
        h.tapPixels(h.layerPointToPixels(splash, kPlayFinal));
    }
    EXPECT_EQ(h.sdk().count("ShowAlertAD"), 0);
    EXPECT_EQ(effectsPlayed("button_sound.mp3"), 0);
    // A tap that took effect would leave a scene waiting here or, once swapped in, fail the layer
    // check below.
    EXPECT_EQ(eng::Stage::get().pendingScene(), nullptr);
    EXPECT_EQ(h.layer<Loding_Screen_Quorbel>(), splash);
}

TEST_F(Splash, PlayOpensTheMainMenuWithAnAlertAd) {
    runTo(kArrived);
    // Click sound, then the alert ad, then the replacement.
    int clicksAtAlert = -1;
    // Both starting values fail the checks below, so the test cannot pass if the hook is never
    // called.
    bool pendingAtAlert = true;
    // Looks at the state from inside the ad call, which shows the order of events; counts taken
    // after the tap could not.
    eng::JavaBridge::get().onCall = [&](const std::string& method, const std::string&, const std::vector<int>&) {
        if (method != "ShowAlertAD") return;
        clicksAtAlert = effectsPlayed("button_sound.mp3");
        pendingAtAlert = eng::Stage::get().pendingScene() != nullptr;
    };
    h.tapNodePixels(splash->playButton());
    // The hook refers to local variables and sits in a shared object, so it is removed before they
    // go out of scope.
    eng::JavaBridge::get().onCall = nullptr;
    EXPECT_EQ(clicksAtAlert, 1);
    EXPECT_FALSE(pendingAtAlert);
    EXPECT_EQ(effectsPlayed("button_sound.mp3"), 1);
    EXPECT_EQ(h.sdk().count("ShowAlertAD"), 1);
    EXPECT_EQ(h.sdk().count("moreApps"), 0);
    EXPECT_NE(h.layer<Main_Screen>(), nullptr);
}

TEST_F(Splash, MoreGamesOpensTheMoreGamesPage) {
    runTo(kArrived);
    h.tapNodePixels(splash->moreGamesButton());
    EXPECT_EQ(effectsPlayed("button_sound.mp3"), 1);
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(h.sdk().count("ShowAlertAD"), 0);
    // The same layer pointer shows that the page opens without a scene change.
    EXPECT_EQ(h.layer<Loding_Screen_Quorbel>(), splash);
}

TEST_F(Splash, KeyReleaseDuringTheTitleShowEnds) {
    // Frame 30 is well inside the title show, which is only halfway through at frame 120.
    h.frames(30);
    h.back();
    h.frames(1);
    EXPECT_TRUE(eng::Stage::get().hasEnded());
}

TEST_F(Splash, AnyKeyEnds) {
    // Frame 200 falls between the first tick at 156 and the slide at 456, so this key arrives
    // while the bar is filling.
    h.frames(200);
    h.keyRelease(42);
    h.frames(1);
    EXPECT_TRUE(eng::Stage::get().hasEnded());
}

}  // namespace
