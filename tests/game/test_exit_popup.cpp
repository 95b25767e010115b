// The exit pop-up over a treatment scene: opening, Yes, No, more games and the failed build.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen.h"
#include "screens/ScreenFactory.h"
#include "support/game_harness.h"

namespace {

// Runs the treatment scene in the harness, opens the exit pop-up over it and judges the result
// from recorded sound and SDK calls, the stage clock and the open_check flag. SetUp keeps the
// scene layer in `scene`; the pop-up is then found among that layer's children, so a parked one
// still counts. Opening pauses clock, music and effects, and Yes or No has to undo that. The call
// logs pile up during a test, so a test clears them just before the action it measures.
// Parameterized fixtures derived from this class reuse the same opening path.
class ExitPopUp : public ::testing::Test {
protected:
    void SetUp() override {
        h.runScreen(&Leg_View::createScene);
        scene = h.layer<Leg_View>();
        ASSERT_NE(scene, nullptr);
        // One frame runs before a test acts, so the scene has been through an update by the time
        // the first key or touch arrives.
        h.frames(1);
    }
    // Finds pop-ups by their dynamic type among the scene's direct children. It reports what is
    // attached, not what is open: after No the parked pop-up is still in the list, so open_check
    // has to be read as well.
    std::vector<Exit_PopUp_Ad_View*> popUps() const {
        std::vector<Exit_PopUp_Ad_View*> out;
        for (eng::Node* c : scene->getChildren())
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) out.push_back(p);
        return out;
    }
    // Takes the real key path and gives the handler one frame. The result is the last pop-up in
    // child order, or null if none is attached, which is why callers assert on it before use. A
    // pop-up left from an earlier opening would also be returned.
    Exit_PopUp_Ad_View* openWithBack() {
        h.back();
        h.frames(1);
        auto all = popUps();
        return all.empty() ? nullptr : all.back();
    }
    // Counts over the whole sound log, which h.sdk().clearCalls() does not touch. A test that
    // clears only the SDK log therefore still counts clicks made while the pop-up was being
    // opened.
    int clicks() const {
        int n = 0;
        for (const auto& c : eng::Audio::get().calls())
            if (c.op == "playEffect" && c.file == "button_touch.mp3") ++n;
        return n;
    }
    // Builds a touch that has not moved: start, previous and current location are equal. It holds
    // world coordinates for a direct handler call, unlike the pixel positions given to
    // h.tapPixels.
    eng::Touch touchOn(const eng::Node* node) const {
        eng::Touch t;
        t.location = h.worldCentreOf(node);
        t.startLocation = t.previousLocation = t.location;
        return t;
    }
    // Asks for the layer running now, because `scene` is set once in SetUp and says nothing about
    // a later screen change. With no scene or no layer it gives an empty string, so a comparison
    // fails instead of dereferencing null.
    std::string runningLayerType() const {
        eng::Layer* l = h.scene() ? h.scene()->screenLayer() : nullptr;
        return l ? l->typeName() : "";
    }

    GameHarness h;
    Leg_View* scene = nullptr;
};

TEST_F(ExitPopUp, OpeningPausesSetsOpenCheckAndSwapsTheBanners) {
    // A looped effect is still sounding when the pop-up opens, so its state can show whether
    // effects were paused and not merely finished.
    const int noise = eng::Audio::get().playEffect("particle.mp3", true);
    h.sdk().clearCalls();
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getLocalZOrder(), Exit_PopUp_Ad_View::kZOrder);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(eng::Stage::get().isClockPaused());
    EXPECT_EQ(eng::Audio::get().musicState(), eng::PlayState::Paused);
    EXPECT_EQ(eng::Audio::get().effectState(noise), eng::PlayState::Paused);

    // The whole list is compared, so an extra call or a changed order fails too. The icon ad is
    // touched only after the isIconLoaded question.
    const std::vector<std::string> expected{"hideBanner", "showRectangleBanner", "isIconLoaded",
                                            "showIconAd"};
    EXPECT_EQ(h.sdk().methods(), expected);
    EXPECT_EQ(h.sdk().lastArgs("showRectangleBanner"), std::vector<int>{1});
    // The icon ad is hidden: a zero-size rectangle at the design origin.
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{0, 1024, 0, 0}));

    EXPECT_EQ(popUp->backdrop()->getOpacity(), 150);
    // The casts give the braced list a single element type, which the loop needs because the
    // accessors return different pointer types.
    for (eng::Node* n : {static_cast<eng::Node*>(popUp->backdrop()), static_cast<eng::Node*>(popUp->panel()),
                         static_cast<eng::Node*>(popUp->yesButton()), static_cast<eng::Node*>(popUp->noButton()),
                         static_cast<eng::Node*>(popUp->moreGamesButton())})
        EXPECT_EQ(n->getGlobalZOrder(), 10.f);
}

// Hiding is itself a showIconAd call with an empty rectangle, so a count of zero proves that the
// ad was neither hidden nor shown when isIconLoaded answers NO.
TEST_F(ExitPopUp, WithoutAnIconAdNothingIsHidden) {
    h.sdk().setIconLoaded("NO");
    h.sdk().clearCalls();
    ASSERT_NE(openWithBack(), nullptr);
    EXPECT_EQ(h.sdk().count("showIconAd"), 0);
}

TEST_F(ExitPopUp, ButtonsStayApartAndTheBackdropCoversTheWindow) {
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    const eng::Rect yes = popUp->yesButton()->getBoundingBox();
    const eng::Rect more = popUp->moreGamesButton()->getBoundingBox();
    const eng::Rect no = popUp->noButton()->getBoundingBox();
    // More games sits between Yes and No, so checking it against both neighbours covers the row.
    EXPECT_FALSE(yes.intersectsRect(more));
    EXPECT_FALSE(more.intersectsRect(no));
    const eng::Rect back = popUp->backdrop()->getBoundingBox();
    // Two opposite corners of the 768 by 1024 design are enough: an upright rectangle that
    // contains both contains everything between them.
    EXPECT_TRUE(back.containsPoint({0, 0}) && back.containsPoint({768, 1024}));
}

// The open_check guard has to stop the back key before any side effect. The sound log is not
// cleared here, so zero clicks also shows that the first opening by key was silent.
TEST_F(ExitPopUp, SecondKeyReleaseWhileOpenDoesNothing) {
    ASSERT_NE(openWithBack(), nullptr);
    h.sdk().clearCalls();
    h.back();
    h.frames(1);
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_EQ(h.sdk().count("hideBanner"), 0);
    EXPECT_EQ(clicks(), 0);
}

// The click sound does not depend on the guard: it plays even though open_check already blocks a
// second pop-up.
TEST_F(ExitPopUp, LevelButtonClicksWhileOpenButOpensNoSecondPopUp) {
    ASSERT_NE(openWithBack(), nullptr);
    // The backdrop swallows every touch now, so the handler is called directly.
    scene->onTouchDown(touchOn(scene->levelButton));
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_EQ(clicks(), 1);
}

TEST_F(ExitPopUp, LevelButtonOpensThePopUpAndClicks) {
    h.tapNodePixels(scene->levelButton);
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(clicks(), 1);
}

// Yes acts on the touch down. The finger then moves from about (132, 80) to (700, 900), far
// outside the button, and the release there must not cancel the leaving.
TEST_F(ExitPopUp, YesPressThatDragsOffStillLeavesForTheLevelSelect) {
    const int noise = eng::Audio::get().playEffect("particle.mp3", true);
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    h.sdk().clearCalls();
    h.touchDown(h.nodeCentrePixels(popUp->yesButton()));
    h.frames(1);
    h.touchMove(h.designToPixels({700.f, 900.f}));
    h.frames(1);
    h.touchUp(h.designToPixels({700.f, 900.f}));
    h.frames(2);
    EXPECT_EQ(runningLayerType(), "Level_Screen");
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(eng::Stage::get().isClockPaused());
    EXPECT_EQ(eng::Audio::get().musicState(), eng::PlayState::Playing);
    // Stopped before the resume: the scene's paused tool noise does not come back.
    EXPECT_EQ(eng::Audio::get().effectState(noise), eng::PlayState::Stopped);
    const std::vector<std::string> methods = h.sdk().methods();
    // Guards the two indexed reads below. Only the first two SDK calls are fixed; whatever follows
    // them is left open.
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "bannerAdTop");
    EXPECT_EQ(methods[1], "rectangleBannerHide");
}

// No keeps the pop-up attached and moves its nodes away instead of removing it. The test therefore
// checks both the resumed state and that nothing invisible is left to catch touches.
TEST_F(ExitPopUp, NoResumesEverythingParksTheNodesAndLetsTapsThrough) {
    const int noise = eng::Audio::get().playEffect("particle.mp3", true);
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    // Both button positions are read before the tap, since afterwards the nodes are parked and
    // their centres no longer tell where the buttons were on the screen.
    const eng::Vec2 yesWas = h.nodeCentrePixels(popUp->yesButton());
    const eng::Vec2 noWas = h.nodeCentrePixels(popUp->noButton());
    h.sdk().clearCalls();
    h.tapPixels(noWas);

    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(eng::Stage::get().isClockPaused());
    EXPECT_EQ(eng::Audio::get().musicState(), eng::PlayState::Playing);
    // Unlike Yes, No brings the looped effect back, because the player stays in the same scene.
    EXPECT_EQ(eng::Audio::get().effectState(noise), eng::PlayState::Playing);
    const std::vector<std::string> methods = h.sdk().methods();
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "bannerAdTop");
    EXPECT_EQ(methods[1], "rectangleBannerHide");
    for (eng::Node* n : {static_cast<eng::Node*>(popUp->backdrop()), static_cast<eng::Node*>(popUp->yesButton()),
                         static_cast<eng::Node*>(popUp->noButton()),
                         static_cast<eng::Node*>(popUp->moreGamesButton()), static_cast<eng::Node*>(popUp->panel())})
        EXPECT_EQ(n->getPosition(), eng::Vec2(10000.f, 10000.f));
    ASSERT_EQ(popUps().size(), 1u);  // parked, still in the scene

    // Where Yes was, a tap now reaches the scene, and the parked pop-up does nothing with it.
    h.sdk().clearCalls();
    h.tapPixels(yesWas);
    h.frames(1);
    EXPECT_EQ(runningLayerType(), "Leg_View");
    EXPECT_EQ(open_check, 0);
    EXPECT_TRUE(h.sdk().calls().empty());
    // And the level button is reachable again: a second pop-up goes on top.
    h.tapNodePixels(scene->levelButton);
    // One parked and one open pop-up make two children, while open_check is 1: it is a flag for an
    // open pop-up, not a count of them.
    EXPECT_EQ(popUps().size(), 2u);
    EXPECT_EQ(open_check, 1);
}

// One full tap, press and release, must give exactly one moreApps call. The pop-up stays open
// behind the page, so open_check keeps its value, and this button makes no click sound.
TEST_F(ExitPopUp, MoreGamesOpensThePageAndThePopUpStays) {
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    h.tapNodePixels(popUp->moreGamesButton());
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(clicks(), 0);
}

// Calls the handlers directly with the three phases other than Pressed. If one of them acted, a
// single tap could run its action twice, once on the press and again on the release.
TEST_F(ExitPopUp, HandlersActOnThePressOnly) {
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    for (auto phase : {eng::ButtonPhase::Moved, eng::ButtonPhase::Released, eng::ButtonPhase::Cancelled}) {
        popUp->No_touchEvent(popUp->noButton(), phase);
        popUp->Yes_touchEvent(popUp->yesButton(), phase);
        popUp->More_touchEvent(popUp->moreGamesButton(), phase);
    }
    // A frame passes so that a scene change started by a wrong phase would have a chance to show.
    h.frames(1);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(runningLayerType(), "Leg_View");
    EXPECT_EQ(h.sdk().count("moreApps"), 0);
}

// The pop-up has to be built before anything is paused or any banner is swapped. Otherwise a
// failed build would leave the game frozen with no pop-up to resume it.
TEST_F(ExitPopUp, FailedCreatePausesNothing) {
    const int noise = eng::Audio::get().playEffect("particle.mp3", true);
    h.sdk().clearCalls();
    // Makes one build fail; the back key below uses it up, so the later attempt succeeds.
    ScreenBuildFailure<Exit_PopUp_Ad_View>::pending = 1;
    h.back();
    h.frames(1);
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(open_check, 0);
    EXPECT_FALSE(eng::Stage::get().isClockPaused());
    EXPECT_EQ(eng::Audio::get().musicState(), eng::PlayState::Playing);
    EXPECT_EQ(eng::Audio::get().effectState(noise), eng::PlayState::Playing);
    EXPECT_TRUE(h.sdk().calls().empty());
    // A null parent is refused with false as well.
    EXPECT_FALSE(OpenExitPopUp(nullptr));

    // The next try builds normally.
    ASSERT_NE(openWithBack(), nullptr);
    EXPECT_TRUE(eng::Stage::get().isClockPaused());
}

struct ReshowCase {
    const char* name;
    bool placeStored;
    // The text that isIconLoaded answers, YES or NO.
    const char* iconLoaded;
    // The banner height as text, since the SDK answers with a string; the test parses it with
    // std::stoi for its own sum.
    const char* banner;
    bool reshown;
};
// GoogleTest finds this overload by argument type and prints the case name in failures instead of
// the raw bytes of the struct.
void PrintTo(const ReshowCase& c, std::ostream* os) { *os << c.name; }

class ExitPopUpReshow : public ExitPopUp, public ::testing::WithParamInterface<ReshowCase> {};

TEST_P(ExitPopUpReshow, NoReShowsTheIconAdOnlyWithAStoredPlace) {
    const ReshowCase& c = GetParam();
    IconPlaceStored = c.placeStored;
    IconX = 541.f;
    IconY = 950.f;
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    // The answers are set after the opening and the log is cleared once more, so the hiding call
    // made while opening cannot be mistaken for the re-show.
    h.sdk().setIconLoaded(c.iconLoaded);
    h.sdk().setBannerHeight(c.banner);
    h.sdk().clearCalls();
    popUp->No_touchEvent(popUp->noButton(), eng::ButtonPhase::Pressed);
    ASSERT_EQ(h.sdk().count("showIconAd"), c.reshown ? 1 : 0);
    // The banner swap does not depend on the icon ad: these two calls are expected in every case,
    // also when nothing is re-shown.
    EXPECT_EQ(h.sdk().count("bannerAdTop"), 1);
    EXPECT_EQ(h.sdk().count("rectangleBannerHide"), 1);
    if (!c.reshown) return;
    const float banner = static_cast<float>(std::stoi(c.banner));
    // The stored y is lowered by the share of the device height that the banner takes. With a
    // height of 2000, for example, a banner of 100 gives 950 - 950 * 100 / 2000 = 902.5.
    const float y = 950.f - 950.f * banner / Device_Resosultion_Height;
    const Kestrovane::PixelRect r = Kestrovane::iconRectPixels(541.f, y, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
}

// The pair 21 and 20 marks the limit: the banner must be higher than 20 for the ad to return. The
// other cases switch off one condition each.
INSTANTIATE_TEST_SUITE_P(
    Cases, ExitPopUpReshow,
    ::testing::Values(ReshowCase{"NoPlaceStored", false, "YES", "100", false},
                      ReshowCase{"Stored", true, "YES", "100", true},
                      ReshowCase{"StoredBanner21", true, "YES", "21", true},
                      ReshowCase{"StoredBanner20", true, "YES", "20", false},
                      ReshowCase{"StoredNoIconAd", true, "NO", "100", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExitPopUp, NodesAreLaidOutOverTheScene) {
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    EXPECT_EQ(popUp->getParent(), scene);
    struct Row {
        const char* name;
        eng::Sprite* node;
        const char* picture;
        eng::Vec2 at;  // the 90 below is raw
    };
    const Row rows[] = {
        {"backdrop", popUp->backdrop(), "exit_trans-bg.png", {384.f, 512.f}},
        {"panel", popUp->panel(), "exit_popup.png", {382.999146f, 323.000122f - 90.f}},
        {"yes", popUp->yesButton(), "exit_yes.png", {131.999313f, 170.000183f - 90.f}},
        {"no", popUp->noButton(), "exit_no.png", {635.999023f, 170.000183f - 90.f}},
        {"more", popUp->moreGamesButton(), "exit_more-games.png", {386.999176f, 170.000183f - 90.f}},
    };
    // Added in this order, none with a z-order.
    std::vector<eng::Node*> children(popUp->getChildren().begin(), popUp->getChildren().end());
    // Must hold before the loop, which indexes the children by row number.
    ASSERT_EQ(children.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        EXPECT_EQ(children[i], row.node);
        EXPECT_EQ(row.node->pictureName(), row.picture);
        EXPECT_EQ(row.node->getPosition(), row.at);
        EXPECT_EQ(row.node->getLocalZOrder(), 0);
        EXPECT_FLOAT_EQ(row.node->getScaleX(), 1.f);
        EXPECT_FLOAT_EQ(row.node->getScaleY(), 1.f);
    }
    // Pressed and normal pictures are the same, so a press changes nothing on the button. The
    // panel is no button and is left out.
    for (eng::Button* b : {popUp->backdrop(), popUp->yesButton(), popUp->noButton(), popUp->moreGamesButton()})
        EXPECT_EQ(b->pressedPicture(), b->normalPicture());
}

// The steps of Yes and No in their order: the sound calls made before the first banner call,
// and whether the clock runs again by then, tell the order apart.
struct ButtonOrderCase {
    const char* name;
    bool yes;
    // Compared in full: a further sound call before the first bannerAdTop fails the case.
    std::vector<std::string> audioBeforeBanner;
    // Only the beginning of the later calls. An empty list, as for No, leaves them unchecked.
    std::vector<std::string> audioAfterBanner;
};
void PrintTo(const ButtonOrderCase& c, std::ostream* os) { *os << c.name; }

class ExitPopUpOrder : public ExitPopUp, public ::testing::WithParamInterface<ButtonOrderCase> {};

TEST_P(ExitPopUpOrder, StepsRunInTheirOrder) {
    const ButtonOrderCase& c = GetParam();
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    std::vector<std::string> audioOps;
    // Names of the sound calls from index `from` to the end of the log, so the log can be split at
    // the banner call.
    auto audioSince = [&](std::size_t from) {
        std::vector<std::string> ops;
        const auto& calls = eng::Audio::get().calls();
        for (std::size_t i = from; i < calls.size(); ++i) ops.push_back(calls[i].op);
        return ops;
    };
    eng::Audio::get().clearCalls();
    h.sdk().clearCalls();
    std::vector<std::string> atBanner;
    bool clockRunningAtBanner = false;
    // Starts at a value the flag never has in these tests, so the check for 0 fails if the hook
    // never ran.
    int openCheckAtBanner = -1;
    std::size_t audioAtBanner = 0;
    // The hook runs in the middle of the button handler, the only moment when the state between
    // two steps can be seen.
    eng::JavaBridge::get().onCall = [&](const std::string& method, const std::string&, const std::vector<int>&) {
        if (method != "bannerAdTop" || !atBanner.empty()) return;
        atBanner = audioSince(0);
        audioAtBanner = eng::Audio::get().calls().size();
        clockRunningAtBanner = !eng::Stage::get().isClockPaused();
        openCheckAtBanner = open_check;
    };
    if (c.yes)
        popUp->Yes_touchEvent(popUp->yesButton(), eng::ButtonPhase::Pressed);
    else
        popUp->No_touchEvent(popUp->noButton(), eng::ButtonPhase::Pressed);
    // The hook holds references to locals of this test, so it must be removed before they go out
    // of scope.
    eng::JavaBridge::get().onCall = nullptr;

    EXPECT_EQ(atBanner, c.audioBeforeBanner);
    EXPECT_TRUE(clockRunningAtBanner);
    EXPECT_EQ(openCheckAtBanner, 0);
    std::vector<std::string> after = audioSince(audioAtBanner);
    // Cuts the list to the expected length so that later calls do not matter. The minimum keeps a
    // list that is too short from being padded, so a missing call still fails.
    after.resize(std::min(after.size(), c.audioAfterBanner.size()));
    EXPECT_EQ(after, c.audioAfterBanner);
    const std::vector<std::string> methods = h.sdk().methods();
    ASSERT_GE(methods.size(), 2u);
    EXPECT_EQ(methods[0], "bannerAdTop");
    EXPECT_EQ(methods[1], "rectangleBannerHide");
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, ExitPopUpOrder,
    ::testing::Values(ButtonOrderCase{"Yes", true, {"stopAllEffects"}, {"resumeAllEffects", "resumeMusic"}},
                      ButtonOrderCase{"No", false, {"resumeMusic"}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// No asks for the banner height twice and must use the later answer for the position. Both 100 and
// 50 are above the limit of 20, so the change affects only where the ad goes, not whether it is
// shown.
TEST_F(ExitPopUp, NoPlacesTheIconAdWithASecondFreshBannerHeight) {
    IconPlaceStored = true;
    IconX = 541.f;
    IconY = 950.f;
    Exit_PopUp_Ad_View* popUp = openWithBack();
    ASSERT_NE(popUp, nullptr);
    h.sdk().setBannerHeight("100");
    h.sdk().clearCalls();
    // The first answer passes the test; the one after it places the ad.
    eng::JavaBridge::get().onCall = [&](const std::string& method, const std::string&, const std::vector<int>&) {
        if (method == "bannerHeight") h.sdk().setBannerHeight("50");
    };
    popUp->No_touchEvent(popUp->noButton(), eng::ButtonPhase::Pressed);
    eng::JavaBridge::get().onCall = nullptr;
    const std::vector<std::string> expected{"bannerAdTop", "rectangleBannerHide", "isIconLoaded", "bannerHeight",
                                            "bannerHeight", "showIconAd"};
    EXPECT_EQ(h.sdk().methods(), expected);
    // Uses 50, not 100: a height remembered from the first question would give another rectangle.
    const float y = 950.f - 950.f * 50.f / Device_Resosultion_Height;
    const Kestrovane::PixelRect r = Kestrovane::iconRectPixels(541.f, y, 100.f, 100.f);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
}

}  // namespace
