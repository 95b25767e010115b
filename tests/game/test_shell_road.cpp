// The whole road headless: start-up, splash, main menu, level select, every level with its exit
// pop-up, and the loading screen into levels 2-4, with taps taken from the live node tree.
#include <gtest/gtest.h>

#include "app/GameApp.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "eng/eng.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen.h"
#include "screens/Loading_AD.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "support/game_harness.h"

namespace {

// Plays one continuous game from the splash to the loading screens, once without a banner and once
// with one. Steps share a pattern: wait for a layer type or a resting button, tap the live node,
// then wait for the next layer. pickLevel must start on the level select and exitRound must end
// there, so the two alternate. The closing loop skips the level select and enters levels 2-4
// through Loading_AD, steered by the global Check_level.
struct RoadCase {
    const char* name;
    eng::Size device;
    const char* banner;
};
void PrintTo(const RoadCase& c, std::ostream* os) { *os << c.name; }

class ShellRoad : public ::testing::TestWithParam<RoadCase> {
protected:
    // gtest sets the parameter before it constructs the fixture, so options() can already read
    // GetParam() in this initializer.
    ShellRoad() : h(options()) {}
    static GameOptions options() {
        GameOptions o;
        o.device = GetParam().device;
        o.banner = GetParam().banner;
        return o;
    }
    std::string layerType() const {
        eng::Layer* l = h.scene() ? h.scene()->screenLayer() : nullptr;
        // A missing scene or layer gives an empty name instead of a null access, so waitFor can
        // keep polling.
        return l ? l->typeName() : "";
    }
    bool waitFor(const std::string& type, double seconds = 10.0) {
        return h.runUntil([&] { return layerType() == type; }, seconds);
    }
    // Until the node has stopped moving inside the window.
    bool waitSettled(const eng::Node* node, double seconds = 10.0) {
        // Starts far outside the window, so the first sample cannot count as standing still.
        eng::Vec2 last{-1e9f, -1e9f};
        int still = 0;
        return h.runUntil(
            [&] {
                const eng::Vec2 c = h.worldCentreOf(node);
                still = (c == last) ? still + 1 : 0;
                last = c;
                // Five repeats in a row are needed, and a single move sets the count back to 0.
                // The window check matters as well: a button parked off screen before its slide
                // also stands still.
                return still >= 5 && c.x >= 0 && c.x <= 768 && c.y >= 0 && c.y <= 1024;
            },
            seconds);
    }
    Exit_PopUp_Ad_View* topPopUp(eng::Layer* layer) const {
        // Keeps the last match among the children, so a later pop-up wins over an earlier one;
        // null means there is none.
        Exit_PopUp_Ad_View* top = nullptr;
        for (eng::Node* c : layer->getChildren())
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) top = p;
        return top;
    }
    // Open a level from the level-select screen by tapping its button.
    void pickLevel(int level, const char* type) {
        auto* select = h.layer<Level_Screen>();
        ASSERT_NE(select, nullptr);
        ASSERT_TRUE(h.runUntil([&] { return select->levelButton(3)->getOpacity() == 254; }, 3.0));
        h.tapNodePixels(select->levelButton(level));
        // Read right after the tap, while the level select is still the screen at hand; the wait
        // below ends with another scene in its place.
        ASSERT_EQ(select->pickedLevel(), level);
        ASSERT_TRUE(waitFor(type, 2.0)) << "level " << level << " did not open";
    }
    template <class Scene>
    static const eng::Node* levelButtonOf(const Scene* scene) { return scene->levelButton(); }
    // The scenes keep their level button in fields, one under another name. For an exact pointer
    // type these plain overloads win over the template, which would call levelButton() as a
    // method.
    static const eng::Node* levelButtonOf(const Clinic_View* scene) { return scene->levelButton; }
    static const eng::Node* levelButtonOf(const DadoDirOzizuva* scene) { return scene->levelButton; }
    static const eng::Node* levelButtonOf(const Leg_View* scene) { return scene->levelButton; }
    static const eng::Node* levelButtonOf(const leg_fracture* scene) { return scene->level_button; }
    // Level button, No, then the Back key and Yes back to the level select.
    template <class Scene>
    void exitRound() {
        auto* scene = h.layer<Scene>();
        // An ASSERT that fails in pickLevel leaves only that helper and the test goes on, so the
        // scene is checked again here.
        ASSERT_NE(scene, nullptr);
        h.seconds(1.2);  // at least one banner-fit tick
        h.tapNodePixels(levelButtonOf(scene));
        Exit_PopUp_Ad_View* popUp = topPopUp(scene);
        ASSERT_NE(popUp, nullptr);
        EXPECT_EQ(open_check, 1);
        EXPECT_TRUE(eng::Stage::get().isClockPaused());
        h.tapNodePixels(popUp->noButton());
        EXPECT_EQ(open_check, 0);
        // No has to undo both effects of opening, the flag and the stopped clock, and leave the
        // same scene in place.
        EXPECT_FALSE(eng::Stage::get().isClockPaused());
        EXPECT_EQ(layerType(), scene->typeName());

        h.back();
        h.frames(1);
        // Looked up again because the earlier pointer belongs to the pop-up that No closed.
        popUp = topPopUp(scene);
        ASSERT_NE(popUp, nullptr);
        ASSERT_EQ(open_check, 1);
        h.tapNodePixels(popUp->yesButton());
        ASSERT_TRUE(waitFor("Level_Screen", 1.0));
        // The level scene has been replaced by now, so only the global is read and not the scene
        // or popUp pointers.
        EXPECT_EQ(open_check, 0);
    }

    GameHarness h;
};

TEST_P(ShellRoad, FromStartUpThroughEveryLevelAndTheLoadingScreen) {
    // The list belongs to the shared Assets object; emptying it makes the last check speak for
    // this run alone.
    eng::Assets::get().clearMissing();
    ASSERT_TRUE(h.startGame());
    ASSERT_EQ(layerType(), "Loding_Screen_Quorbel");

    auto* splash = h.layer<Loding_Screen_Quorbel>();
    // The limit must exceed the splash's own timeline, in which Play comes to rest 8.6 s after the
    // start.
    ASSERT_TRUE(waitSettled(splash->playButton(), 15.0));
    h.tapNodePixels(splash->playButton());
    ASSERT_TRUE(waitFor("Main_Screen", 1.0));

    auto* menu = h.layer<Main_Screen>();
    ASSERT_TRUE(waitSettled(menu->playButton(), 10.0));
    h.tapNodePixels(menu->playButton());
    ASSERT_TRUE(waitFor("Level_Screen", 1.0));

    pickLevel(2, "Leg_View");
    exitRound<Leg_View>();
    pickLevel(3, "leg_fracture");
    exitRound<leg_fracture>();
    pickLevel(4, "DadoDirOzizuva");
    exitRound<DadoDirOzizuva>();
    pickLevel(1, "Clinic_View");
    exitRound<Clinic_View>();

    struct Between {
        int checkLevel;
        const char* type;
    };
    for (const Between& b : {Between{2, "Leg_View"}, Between{3, "leg_fracture"}, Between{4, "DadoDirOzizuva"}}) {
        SCOPED_TRACE(b.checkLevel);
        // What a won level's next button does.
        Check_level = b.checkLevel;
        // Check_level has to be set before this, as it decides which level follows. After the
        // first pass the scene being replaced is the level opened by the pass before.
        eng::Stage::get().replaceScene(Loading_AD::scene());
        ASSERT_TRUE(waitFor("Loading_AD", 1.0));
        ASSERT_TRUE(waitFor(b.type, 8.0));
    }

    EXPECT_TRUE(eng::Assets::get().missing().empty())
        << "missing: " << *eng::Assets::get().missing().begin();
}

INSTANTIATE_TEST_SUITE_P(Devices, ShellRoad,
                         ::testing::Values(RoadCase{"Tablet768x1024Banner0", {768, 1024}, "0"},
                                           RoadCase{"Phone1080x1920Banner100", {1080, 1920}, "100"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
