// The main menu: its node table, actions, buttons, key and native-ad frame.
#include <gtest/gtest.h>

#include <cmath>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "screens/Level_Screen.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "screens/ScreenFactory.h"
#include "support/game_harness.h"

namespace {

// Both places share one x, so the rise is straight up: 285 units, from below the lower edge of the
// screen.
const eng::Vec2 kPlayParked{482.399139f, -200.f};
const eng::Vec2 kPlayRisen{482.399139f, 85.f};
constexpr int kRisen = 90;  // 0.5 s wait + 1.0 s rise

// Counts over the whole audio log and ignores other operations. The callers expect absolute
// numbers, so they rely on the log holding nothing from before their own taps.
int effectsPlayed(const std::string& file) {
    int n = 0;
    for (const eng::AudioCall& c : eng::Audio::get().calls())
        if (c.op == "playEffect" && c.file == file) ++n;
    return n;
}

Main_Screen* openMenu(GameHarness& h) {
    h.runScreen(&Main_Screen::createScene);
    return h.layer<Main_Screen>();
}

struct Row {
    // The skeleton flag decides which type the child is cast to, and whether this name is compared
    // with a skeleton's data file or a sprite's picture.
    const char* file;
    bool skeleton;
    eng::Vec2 pos;
};

TEST(MainMenu, BuildsItsNodesInDrawOrder) {
    GameHarness h;
    Main_Screen* menu = openMenu(h);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->getTag(), Main_Screen::kLayerTag);
    const Row rows[] = {
        {"main-screen-bg.png", false, {384, 512}},
        {"boy.json", true, {436.799133f, 461.521149f}},
        {"girl-2.json", true, {157.19928f, 360.563416f}},
        {"main-screen-bg-part-2.png", false, {384, 512}},
        {"girl.json", true, {599.999023f, 218.141022f}},
        {"main-screen-bg-part-1.png", false, {384, 512}},
        {"little-girl.json", true, {223.199265f, 25.239679f}},
        {"ms_play.png", false, kPlayParked},
        {"ms_title.png", false, {340.799194f, 880.675842f}},
        {"more-games.png", false, {669.598999f, 78.422775f}},
    };
    const auto& children = menu->getChildren();
    // This must be an ASSERT: the loop below indexes the children by row, and a shorter list would
    // be read past its end.
    ASSERT_EQ(children.size(), std::size(rows));  // banner 0: no native-ad frame
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        eng::Node* n = children[i];
        EXPECT_EQ(n->getPosition(), rows[i].pos) << i;
        if (rows[i].skeleton) {
            auto* sk = dynamic_cast<eng::Skeleton*>(n);
            // A child of the wrong type makes the cast null, and the test has to stop before using
            // it.
            ASSERT_NE(sk, nullptr) << i;
            EXPECT_EQ(sk->dataFile(), rows[i].file);
            EXPECT_EQ(sk->currentAnimation(0), "animation");
            EXPECT_TRUE(sk->currentLoops(0));
            EXPECT_FLOAT_EQ(sk->getTimeScale(), 0.2f);
        } else {
            auto* sp = dynamic_cast<eng::Sprite*>(n);
            ASSERT_NE(sp, nullptr) << i;
            EXPECT_EQ(sp->pictureName(), rows[i].file);
        }
    }
    EXPECT_EQ(h.sdk().count("showIconAd"), 0);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

TEST(MainMenu, AnimatesTitlePlayAndMoreGames) {
    GameHarness h;
    Main_Screen* menu = openMenu(h);
    // At 0.5 s both buttons are at the far end of their first swing, while the play button is
    // still parked because its wait ends just now.
    h.frames(30);
    EXPECT_FLOAT_EQ(menu->moreGamesButton()->getScale(), 0.9f);
    EXPECT_FLOAT_EQ(menu->playButton()->getScale(), 1.1f);
    EXPECT_FLOAT_EQ(menu->playButton()->getRotation(), -10.f);
    EXPECT_EQ(menu->playButton()->getPosition(), kPlayParked);
    h.frames(30);
    // Two full turns within the first second.
    EXPECT_EQ(menu->title()->getTurn(), 720.f);
    // 30 more frames make 90 in all, the moment the rise is over.
    h.frames(kRisen - 60);
    EXPECT_EQ(menu->playButton()->getPosition(), kPlayRisen);
}

TEST(MainMenu, PlayOpensTheLevelSelectOnceRisen) {
    GameHarness h;
    Main_Screen* menu = openMenu(h);
    h.frames(5);
    // The tap goes to the place the button will reach, five frames in. Nothing may answer there
    // yet: a button is hit where it stands, not where it is heading. The point is converted
    // through the layer, whose scale can change with the banner.
    h.tapPixels(h.layerPointToPixels(menu, kPlayRisen));
    EXPECT_EQ(effectsPlayed("button_touch.mp3"), 0);
    EXPECT_EQ(h.layer<Main_Screen>(), menu);

    h.frames(kRisen);
    h.tapNodePixels(menu->playButton());
    EXPECT_EQ(effectsPlayed("button_touch.mp3"), 1);
    // Shows that the tap met the play button alone, without the more-games button beside it.
    EXPECT_EQ(h.sdk().count("moreApps"), 0);
    EXPECT_NE(h.layer<Level_Screen>(), nullptr);
}

TEST(MainMenu, MoreGamesOpensTheMoreGamesPage) {
    GameHarness h;
    Main_Screen* menu = openMenu(h);
    h.frames(kRisen);
    h.tapNodePixels(menu->moreGamesButton());
    EXPECT_EQ(effectsPlayed("button_touch.mp3"), 1);
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(h.layer<Main_Screen>(), menu);
}

TEST(MainMenu, TapInsideBothButtonsRunsBoth) {
    GameHarness h;
    // The new size has to be set before the menu is built, so that the sprite is made with it. At
    // 600 wide the more-games button reaches 300 to each side, 270 when shrunk to 0.9, which
    // covers the play button's centre 187 away.
    eng::Assets::get().catalog().overridePicture("more-games.png", {600, 600});
    Main_Screen* menu = openMenu(h);
    h.frames(kRisen);
    h.tapNodePixels(menu->playButton());
    // Two sounds from one tap: the first button hit does not swallow the touch, and both actions
    // are carried out.
    EXPECT_EQ(effectsPlayed("button_touch.mp3"), 2);
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_NE(h.layer<Level_Screen>(), nullptr);
}

TEST(MainMenu, KeyReleaseEndsBeforeThePlayButtonArrives) {
    GameHarness h;
    openMenu(h);
    // Ten frames are far fewer than the 90 the play button needs, so leaving by key does not
    // depend on the menu's opening animation.
    h.frames(10);
    h.keyRelease(42);
    h.frames(1);
    EXPECT_TRUE(eng::Stage::get().hasEnded());
}

TEST(MainMenu, AdFrameRectangleIsLoweredForTheBanner) {
    GameHarness h({.banner = "100"});
    Main_Screen* menu = openMenu(h);
    ASSERT_NE(menu->nativeAd().frame, nullptr);
    EXPECT_EQ(menu->nativeAd().frame->getParent(), menu);
    EXPECT_EQ(menu->nativeAd().frame->getPosition(), eng::Vec2(681, 246));
    // The whole layer is squeezed by the banner's share of 1024, here to about 0.902. The frame
    // keeps its own coordinates inside the layer.
    EXPECT_EQ(menu->getScaleY(), 1.f - 100.f / 1024.f);
    EXPECT_EQ(IconX, 681.f);
    // The stored place stays at the unlowered 256. Only the rectangle handed to the SDK is moved
    // down.
    EXPECT_EQ(IconY, 256.f);
    // Centre (681, 256 - 256 * 100 / 1024) = (681, 231).
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{631, 743, 100, 100}));
}

TEST(ShellFactories, AFailedBuildGivesAnEmptyScene) {
    GameHarness h;
    h.prepareScreens();
    // One failure is ordered for this class alone. create() then gives null, while createScene()
    // below still gives a scene, just without a layer in it.
    ScreenBuildFailure<Loding_Screen_Quorbel>::pending = 1;
    EXPECT_EQ(Loding_Screen_Quorbel::create(), nullptr);
    ScreenBuildFailure<Main_Screen>::pending = 1;
    eng::Scene* scene = Main_Screen::createScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
    // The next build works again.
    EXPECT_NE(Main_Screen::create(), nullptr);
}

// The shared button pictures must keep a tap at either button's centre on one button only.
TEST(ShellStandIns, ButtonSizesKeepTapsApart) {
    GameHarness h;
    const eng::Size play = eng::Assets::get().pictureSize("ms_play.png");
    const eng::Size more = eng::Assets::get().pictureSize("more-games.png");
    // Splash: final places 274.6 apart, more-games at 1.2, parked 200 below / 232 beside.
    EXPECT_LT(play.width / 2 + 0.6f * more.width, 274.6f);
    EXPECT_LT(play.height / 2, 318.2f);
    EXPECT_LT(0.6f * more.width, 232.f);
    // Main menu: play wobbles up to 1.1 and 10 degrees; centres 187 apart.
    const double rad = 10.0 * 3.14159265358979 / 180.0;
    // The width of the upright box around a turned rectangle is w * cos + h * sin. With the scale
    // of 1.1 this is the widest the play button gets.
    const double widest = 1.1 * (play.width * std::cos(rad) + play.height * std::sin(rad));
    // More-games counts at full size because it only shrinks, to 0.9. The halves together must
    // stay below the distance of the centres, 669.6 - 482.4 = 187.2.
    EXPECT_LT(widest / 2 + more.width / 2, 187.0);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

}  // namespace
