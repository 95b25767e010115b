// The carried-tool helper on its own: a stopped flight leaves the tool where it is and skips
// what was still to come; a glide's sequence goes on; only the holding touch drives the tool.
#include <gtest/gtest.h>

#include "eng/action.h"
#include "eng/headless.h"
#include "eng/layer.h"
#include "eng/stage.h"
#include "scenes/kit/carry.h"

namespace {

using eng::Vec2;

// Runs kit::Carry on a plain node in a minimal stage, without a game screen. Most tests start a
// wrapped move, let some frames pass, interrupt it and then check that the node stays put and
// which callbacks still ran. The last one uses touch ids alone, with no frames.
struct Stage {
    eng::HeadlessHost host;
    eng::Scene* scene = nullptr;
    eng::Node* tool = nullptr;
    Stage() {
        scene = eng::Scene::create();
        eng::Stage::get().runFirstScene(scene);
        tool = eng::Node::create();
        scene->addChild(tool);
    }
};

TEST(KitCarry, AStoppedFlightLeavesTheToolAndSkipsItsEnd) {
    Stage s;
    kit::Carry carry;
    bool ended = false;
    // The flight wraps the whole sequence, so stopping it drops the closing callback together with
    // the move.
    s.tool->runAction(carry.flight(s.tool, eng::seq(eng::moveTo(0.5f, {300, 0}), eng::call([&] { ended = true; }))));
    s.host.frames(10);
    ASSERT_TRUE(carry.flying(s.tool));
    carry.stop(s.tool);
    EXPECT_FALSE(carry.flying(s.tool));
    const Vec2 at = s.tool->getPosition();
    s.host.frames(60);
    EXPECT_EQ(s.tool->getPosition(), at);
    EXPECT_FALSE(ended);
    // The stopped wrapper must also finish and leave the node, not linger as an idle action.
    EXPECT_EQ(s.tool->getNumberOfRunningActions(), 0u);
}

TEST(KitCarry, AFlightGivesWayOnceItsConditionFails) {
    Stage s;
    kit::Carry carry;
    bool holds = true, ended = false;
    s.tool->runAction(carry.flight(
        s.tool, eng::seq(eng::moveTo(0.5f, {300, 0}), eng::call([&] { ended = true; })), [&] { return holds; }));
    s.host.frames(10);
    holds = false;
    // No frame runs between the condition turning false and this reading, so the flight has to
    // test its condition before it moves the tool again.
    const Vec2 at = s.tool->getPosition();
    s.host.frames(60);
    EXPECT_EQ(s.tool->getPosition(), at);
    EXPECT_FALSE(ended);
}

TEST(KitCarry, AStoppedGlideHaltsTheMoveButItsSequenceGoesOn) {
    Stage s;
    kit::Carry carry;
    bool next = false, hint = false;
    // Here only the move is wrapped. After a stop the glide counts as finished and the sequence
    // reaches its next callback, while unlessTaken holds back the hint.
    s.tool->runAction(eng::seq(carry.glide(s.tool, eng::moveTo(0.5f, {300, 0})), eng::call([&] { next = true; }),
                               carry.unlessTaken(s.tool, eng::call([&] { hint = true; }))));
    s.host.frames(10);
    carry.stop(s.tool);
    const Vec2 at = s.tool->getPosition();
    s.host.frames(30);
    EXPECT_EQ(s.tool->getPosition(), at);
    EXPECT_TRUE(next);
    EXPECT_FALSE(hint);
}

TEST(KitCarry, OnlyTheTouchThatTookTheToolDrivesItUntilItLifts) {
    Stage s;
    kit::Carry carry;
    ASSERT_TRUE(carry.beginTouch(1));
    carry.pickUp(s.tool);
    EXPECT_FALSE(carry.beginTouch(2));
    EXPECT_FALSE(carry.moveOf(2));
    EXPECT_FALSE(carry.passes(2));
    EXPECT_TRUE(carry.moveOf(1));
    // Lifting a touch that does not hold the tool must not release it; only touch 1 can do that.
    carry.endTouch(2);
    EXPECT_FALSE(carry.passes(2));
    carry.endTouch(1);
    EXPECT_TRUE(carry.passes(2));
    EXPECT_TRUE(carry.beginTouch(2));
}

}  // namespace
