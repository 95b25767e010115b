// The stand-in checker on a small scene: what hides a target, and what does not.
#include <gtest/gtest.h>

#include "eng/eng.h"
#include "support/game_harness.h"
#include "support/standin_check.h"

namespace {

using eng::Sprite;

// Places sprites of known size around one target and pins down what standin::targetShown and
// standin::whollyOffScreen answer. SetUp overrides four catalog pictures, so the geometry does not
// depend on the game's art, and centres the 40 by 40 target on (300, 300) in a fresh layer. The
// tests add covers to that shared layer through add, or move, scale and fade the target itself,
// and then ask the checker again. Some also read the message, since a refusal has to name the
// cover or the reason.
class StandinCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& cat = eng::Assets::get().catalog();
        cat.overridePicture("chk_target.png", {40, 40}, {200, 0, 0});
        cat.overridePicture("chk_wall.png", {100, 100}, {0, 0, 0});
        cat.overridePicture("chk_glass.png", {100, 100}, {0, 0, 0}, true);
        cat.overridePicture("chk_strip.png", {100, 10}, {0, 0, 0});
        scene = eng::Scene::create();
        layer = eng::Layer::create();
        scene->addChild(layer);
        h.runScene(scene);
        target = add("chk_target.png", {300, 300}, 0);
    }
    Sprite* add(const char* file, eng::Vec2 at, int z) {
        Sprite* s = Sprite::create(file);
        s->setAnchorPoint({0.5f, 0.5f});
        s->setPosition(at);
        layer->addChild(s, z);
        return s;
    }
    GameHarness h;
    eng::Scene* scene = nullptr;
    eng::Layer* layer = nullptr;
    Sprite* target = nullptr;
};

TEST_F(StandinCheckTest, WhatHidesTheTargetAndWhatDoesNot) {
    EXPECT_TRUE(standin::targetShown(target, "target"));
    struct Case {
        const char* file;
        eng::Vec2 at;
        int z;
        int opacity;
        bool visible;
        bool hides;
    };
    // The target spans 280 to 320 both ways. The wall at x 390 starts at 340 and misses it. The
    // strip at y 300 covers 295 to 305, through the centre, while at y 315 it covers 310 to 320
    // and leaves the centre free.
    const Case cases[] = {
        {"chk_wall.png", {300, 300}, 1, 255, true, true},     // opaque, above
        {"chk_wall.png", {300, 300}, -1, 255, true, false},   // below
        {"chk_glass.png", {300, 300}, 1, 255, true, false},   // overlay
        {"chk_wall.png", {300, 300}, 1, 255, false, false},   // hidden
        {"chk_wall.png", {300, 300}, 1, 60, true, false},     // mostly see-through
        {"chk_wall.png", {390, 300}, 1, 255, true, false},    // beside it
        {"chk_strip.png", {300, 300}, 1, 255, true, true},    // a thin strip over the centre
        {"chk_strip.png", {300, 315}, 1, 255, true, false},   // a thin strip over an edge
    };
    for (const Case& c : cases) {
        Sprite* s = add(c.file, c.at, c.z);
        s->setOpacity(c.opacity);
        s->setVisible(c.visible);
        auto r = standin::targetShown(target, "target");
        EXPECT_EQ(!r, c.hides) << c.file << " z " << c.z << " opacity " << c.opacity << ": " << r.message();
        if (c.hides) {
            EXPECT_NE(std::string(r.message()).find(c.file), std::string::npos) << r.message();
        }
        // The row's cover has to go, or it would still hide the target in the rows after it.
        s->removeFromParent();
    }
}

TEST_F(StandinCheckTest, IgnoredNodesAndTheTargetsOwnChildrenDoNotHide) {
    Sprite* hand = add("chk_wall.png", {300, 300}, 5);
    EXPECT_FALSE(standin::targetShown(target, "target"));
    EXPECT_TRUE(standin::targetShown(target, "target", {.ignore = {hand}}));
    // With the sibling gone, the child is the one wall left that could hide the target.
    hand->removeFromParent();
    Sprite* child = Sprite::create("chk_wall.png");
    target->addChild(child, 1);
    EXPECT_TRUE(standin::targetShown(target, "target"));
}

TEST_F(StandinCheckTest, OutsideTheWindowOrOfNoSizeIsNotShown) {
    const eng::Size win = eng::Stage::get().getWindowSize();
    // The centre is 5 from the edge, so 25 of the 40 units are inside, about 62 percent.
    target->setPosition(win.width - 5, 300);  // under three quarters of it inside
    EXPECT_FALSE(standin::targetShown(target, "target"));
    // Here 36 of 40 units are inside.
    target->setPosition(win.width - 16, 300);  // nine tenths inside: a tray running off the edge
    EXPECT_TRUE(standin::targetShown(target, "target"));
    target->setPosition(300, 300);
    target->setScaleX(0.f);
    auto r = standin::targetShown(target, "target");
    EXPECT_FALSE(r);
    EXPECT_NE(std::string(r.message()).find("no size"), std::string::npos);
    // The scale is restored first, or the missing size would still explain the next refusal.
    target->setScaleX(1.f);
    target->setOpacity(0);
    EXPECT_FALSE(standin::targetShown(target, "target"));
    // With targetDrawn off, a fully transparent target passes.
    EXPECT_TRUE(standin::targetShown(target, "target", {.ignore = {}, .targetDrawn = false}));
}

TEST_F(StandinCheckTest, ParkedMeansWhollyOutsideTheWindow) {
    const eng::Size win = eng::Stage::get().getWindowSize();
    target->setPosition(300, win.height + 19);  // 40 high, centred: its bottom still inside
    EXPECT_FALSE(standin::whollyOffScreen(target, "tray"));
    // The bottom now lies exactly on the window's edge, and touching the edge counts as outside.
    target->setPosition(300, win.height + 20);
    EXPECT_TRUE(standin::whollyOffScreen(target, "tray"));
    target->setPosition(-20, 300);
    EXPECT_TRUE(standin::whollyOffScreen(target, "tray"));
}

}  // namespace
