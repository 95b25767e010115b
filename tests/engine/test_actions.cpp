// Timing and values of the actions, driven through whole 1/60 s frames of the headless host.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "eng/action.h"
#include "eng/assets.h"
#include "eng/headless.h"
#include "eng/layer.h"
#include "eng/sprite.h"
#include "eng/stage.h"
#include "eng/widgets.h"

using namespace eng;

namespace {

// A running scene with one plain node in it.
struct World {
    // Declared first, so the host is up before the constructor body creates nodes, and goes away
    // last.
    HeadlessHost host;
    Scene* scene = nullptr;
    Node* node = nullptr;
    std::vector<std::string> marks;

    World() {
        scene = Scene::create();
        Stage::get().runFirstScene(scene);
        node = add();
    }
    Node* add() {
        // The scene keeps the node alive; the returned pointer does not. A test that detaches a
        // node and reads it later has to retain it first.
        Node* n = Node::create();
        scene->addChild(n);
        return n;
    }
    void frames(int n) { host.frames(n); }
    // A call-back step that records "label@frame" (the frame being run).
    ActionPtr mark(std::string label) {
        // The step captures this World, so it must not run after the World is gone.
        return call([this, label = std::move(label)] { note(label); });
    }
    void note(const std::string& label) {
        // Frames count from 1: a mark made in the first frame after the start reads "@1".
        marks.push_back(label + "@" + std::to_string(Stage::get().frameCount()));
    }
};

using Maker = std::function<ActionPtr(World&)>;

// The frames field is the length of the whole run. In the cases that end, it reaches past the last
// expected mark, so a step that ran twice or too late would show as an extra or different mark.
struct TimingCase {
    const char* name;
    Maker make;
    int frames;
    std::vector<std::string> expected;
};

}  // namespace

TEST(Actions, StepTimingFollowsTheFrameClock) {
    // Expected frames are seconds times 60, rounded up to the frame in which the time runs out:
    // 0.02 s is 1.2 frames, so "second" comes in frame 2. Time left over when a step ends goes to
    // the next one, and steps without length run on in the same frame.
    const std::vector<TimingCase> cases = {
        {"delay 1.0, three 0.5 s steps, call-back: at 2.5 s = frame 150",
         [](World& w) {
             return seq(delay(1.0f), moveBy(0.5f, {10, 0}), scaleTo(0.5f, 2.f),
                        fadeTo(0.5f, 100), w.mark("done"));
         },
         200, {"done@150"}},
        {"thirteen 0.1 s moves end at 1.3 s = frame 78",
         [](World& w) {
             std::vector<ActionPtr> v;
             // Six frames each, so 13 * 6 = 78. If every step dropped its leftover time or rounded
             // up to a whole frame, the small errors could add up and push the end past frame 78.
             for (int i = 0; i < 13; ++i) v.push_back(moveBy(0.1f, {1, 0}));
             v.push_back(w.mark("done"));
             return sequence(std::move(v));
         },
         100, {"done@78"}},
        {"instant steps run in order in the frame the step before them ends",
         [](World& w) {
             return seq(delay(0.5f), w.mark("a"), w.mark("b"), delay(0.f), w.mark("c"));
         },
         40, {"a@30", "b@30", "c@30"}},
        {"an opening instant runs in the first pass, not inside runAction",
         [](World& w) { return seq(w.mark("first"), delay(0.02f), w.mark("second")); },
         5, {"first@1", "second@2"}},
        {"parallel group: instant members run when it starts; it lasts as long as its longest",
         [](World& w) {
             // The group starts at frame 30 and its longest member takes 60 frames, which gives
             // 90. The shorter move must not end it at frame 45.
             return seq(delay(0.5f), together(moveBy(0.25f, {5, 0}), delay(1.0f), w.mark("in")),
                        w.mark("after"));
         },
         120, {"in@30", "after@90"}},
        {"repeat n carries leftover time through its rounds",
         [](World& w) { return seq(repeat(delay(0.1f), 13), w.mark("done")); }, 100, {"done@78"}},
        {"repeat forever of a body that takes no time runs once a frame",
         [](World& w) { return repeatForever(w.mark("tick")); }, 3,
         {"tick@1", "tick@2", "tick@3"}},
        {"repeat forever of a timed body restarts with the leftover",
         [](World& w) { return repeatForever(seq(delay(0.25f), w.mark("r"))); }, 60,
         {"r@15", "r@30", "r@45", "r@60"}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new World for every case starts the frame count again.
        World w;
        w.node->runAction(c.make(w));
        w.frames(c.frames);
        EXPECT_EQ(w.marks, c.expected);
    }
}

TEST(Actions, FirstStepComesInTheNextPassAndPassesKeepStartOrder) {
    World w;
    Node* a = w.node;
    Node* b = w.add();
    // 60 units in one second make one unit per frame, which lets the checks below read positions
    // as frame counts.
    a->runAction(moveBy(1.f, {60, 0}));
    EXPECT_EQ(a->getPositionX(), 0.f);  // never stepped inside runAction
    EXPECT_EQ(a->getNumberOfRunningActions(), 1u);

    // Started in the middle of a pass: first stepped in the next frame.
    a->runAction(seq(w.mark("a1"), call([&] { b->runAction(w.mark("late")); })));
    // Started between two actions of the other node. The order a1, b1, a2 shows that a pass
    // follows the order of starting across nodes and does not finish one node before the next.
    b->runAction(w.mark("b1"));
    a->runAction(w.mark("a2"));
    w.frames(1);
    EXPECT_EQ(w.marks, (std::vector<std::string>{"a1@1", "b1@1", "a2@1"}));
    EXPECT_NEAR(a->getPositionX(), 1.f, 1e-3);
    w.frames(1);
    EXPECT_EQ(w.marks.back(), "late@2");
}

TEST(Actions, NodesOutsideTheRunningSceneAreHeld) {
    World w;
    Node* loose = Node::create();
    // The node has no parent, so without this retain nothing would keep it alive over the 30
    // frames.
    loose->retain();
    loose->runAction(moveBy(1.f, {60, 0}));
    w.frames(30);
    EXPECT_EQ(loose->getPositionX(), 0.f);
    w.scene->addChild(loose);
    // The scene holds its own reference by now. Releasing before addChild could free the node.
    loose->release();
    w.frames(30);
    EXPECT_NEAR(loose->getPositionX(), 30.f, 1e-3);  // counts from the frame it became active
}

TEST(Actions, PausedClockHoldsActionsAndResumingDoesNotCatchUp) {
    World w;
    w.node->runAction(moveBy(1.f, {60, 0}));
    w.frames(15);
    Stage::get().pauseClock();
    // Frames still run here, but the action clock stands still. Afterwards 15 more frames lead to
    // 30, not to 60, so the paused time is lost for good.
    w.frames(100);
    EXPECT_NEAR(w.node->getPositionX(), 15.f, 1e-3);
    Stage::get().resumeClock();
    w.frames(15);
    EXPECT_NEAR(w.node->getPositionX(), 30.f, 1e-3);
}

namespace {
struct FadeCase {
    const char* name;
    int from, to;
    float seconds;
    // Must be in rising frame order, because the loop runs only the difference to the entry
    // before.
    std::vector<std::pair<int, int>> frameOpacity;  // (frame, opacity read after it)
};
}  // namespace

TEST(Actions, FadesTruncateAndLandExactlyOnTheirLastFrame) {
    // The value between start and end is cut off, not rounded. From 253 to 255, frame 29 gives
    // 253.97 and reads 253, while frame 30 gives exactly 254. From 255 down to 254, the first
    // frame already gives 254.98 and reads 254. Fading 255 out over 30 frames gives 127.5 at frame
    // 15, read as 127.
    const std::vector<FadeCase> cases = {
        {"254 to 255 reads 254 until its last frame", 254, 255, 1.f, {{1, 254}, {30, 254}, {59, 254}, {60, 255}}},
        {"253 to 255 reads 254 in its second half", 253, 255, 1.f, {{1, 253}, {29, 253}, {30, 254}, {59, 254}, {60, 255}}},
        {"255 to 254 reads 254 from its first frame", 255, 254, 1.f, {{1, 254}, {30, 254}, {60, 254}}},
        {"0.0001 s lands on its first step", 0, 200, 0.0001f, {{1, 200}, {2, 200}}},
        {"fade out ends on 0", 255, 0, 0.5f, {{15, 127}, {30, 0}}},
    };
    for (const FadeCase& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        w.node->setOpacity(c.from);
        // A target of 0 goes through fadeOut, so both ways to make a fade are covered by one
        // table.
        w.node->runAction(c.to == 0 ? fadeOut(c.seconds) : fadeTo(c.seconds, c.to));
        int at = 0;
        for (auto [f, opacity] : c.frameOpacity) {
            w.frames(f - at);
            at = f;
            EXPECT_EQ(w.node->getOpacity(), opacity) << "frame " << f;
        }
    }
}

TEST(Actions, FinishedActionsLeaveExactlyTheirEndValues) {
    // One row prepares the node, makes the action and checks the result. The checks compare floats
    // exactly: start + (end - start) need not equal the end in float arithmetic, so the last step
    // has to leave the target value itself.
    struct Case {
        const char* name;
        std::function<void(Node*)> set;
        std::function<ActionPtr()> make;
        std::function<void(Node*)> check;
    };
    // In the scale-by row, 1.5 doubles to 3 and then to 6, because the second round reads the
    // scale again; with the first start kept it would end on 3. In the last row the steps without
    // length run in order, so the final hide wins over the show before it.
    const std::vector<Case> cases = {
        {"scale-to 1", [](Node* n) { n->setScale(0.3f); }, [] { return scaleTo(0.7f, 1.f); },
         [](Node* n) { EXPECT_EQ(n->getScale(), 1.f); EXPECT_EQ(n->getScaleY(), 1.f); }},
        {"scale-to 0 with back-out easing", [](Node* n) { n->setScale(1.7f); },
         [] { return easeBackOut(scaleTo(0.3f, 0.f)); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.f); EXPECT_EQ(n->getScaleY(), 0.f); }},
        {"scale-to per axis", [](Node*) {}, [] { return scaleTo(0.4f, 0.37f, 1.91f); },
         [](Node* n) { EXPECT_EQ(n->getScaleX(), 0.37f); EXPECT_EQ(n->getScaleY(), 1.91f); }},
        {"move-to with no other writer ends on its target", [](Node* n) { n->setPosition(0.1f, 0.3f); },
         [] { return easeBackInOut(moveTo(0.9f, {482.399139f, 85.f})); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(482.399139f, 85.f)); }},
        {"elastic move-to ends on its target", [](Node* n) { n->setPosition(-367.f, 254.f); },
         [] { return seq(delay(0.5f), easeElasticInOut(moveTo(0.5f, {367.f, 254.f}), 0.3f)); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(367.f, 254.f)); }},
        {"jump-to ends on its target", [](Node* n) { n->setPosition(340.f, 880.f); },
         [] { return jumpTo(0.9f, {340.799194f, 880.675842f}, 20.f, 2); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(340.799194f, 880.675842f)); }},
        {"rotate-to 720 turns twice and reads 720", [](Node*) {}, [] { return rotateTo(1.f, 720.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), 720.f); }},
        {"turn-to 720 about the vertical axis", [](Node*) {}, [] { return turnTo(1.f, 720.f); },
         [](Node* n) { EXPECT_EQ(n->getTurn(), 720.f); }},
        {"rotate-to -10 from 10", [](Node* n) { n->setRotation(10.f); }, [] { return rotateTo(0.5f, -10.f); },
         [](Node* n) { EXPECT_EQ(n->getRotation(), -10.f); }},
        {"scale-by re-reads the start", [](Node* n) { n->setScale(1.5f); },
         [] { return repeat(scaleBy(0.2f, 2.f), 2); }, [](Node* n) { EXPECT_EQ(n->getScale(), 6.f); }},
        {"place, hide and show", [](Node*) {}, [] { return seq(place({7.f, 9.f}), hide(), show(), hide()); },
         [](Node* n) { EXPECT_EQ(n->getPosition(), Vec2(7.f, 9.f)); EXPECT_FALSE(n->isVisible()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        c.set(w.node);
        w.node->runAction(c.make());
        // 1.5 s is longer than the longest row, which takes 1 s, so the action has ended and must
        // also have left the list of running ones.
        w.frames(90);
        c.check(w.node);
        EXPECT_EQ(w.node->getNumberOfRunningActions(), 0u);
    }
}

TEST(Actions, RotateToInterpolatesPlainly) {
    World w;
    // 0 and 720 degrees look the same, so a turn by the shortest way would not move at all. Plain
    // interpolation stands at 360 halfway.
    w.node->runAction(rotateTo(1.f, 720.f));
    w.frames(30);
    EXPECT_NEAR(w.node->getRotation(), 360.f, 1e-3);  // no folding into the shortest way
}

TEST(Actions, JumpsHopAboveTheLine) {
    World w;
    // Two hops in 60 frames take 30 each: the top of the first comes at frame 15, and at frame 30
    // the node is back on the line.
    w.node->runAction(jumpBy(1.f, {0, 0}, 20.f, 2));
    w.frames(15);  // the top of the first hop
    EXPECT_NEAR(w.node->getPositionY(), 20.f, 1e-3);
    w.frames(15);
    EXPECT_NEAR(w.node->getPositionY(), 0.f, 1e-3);
}

TEST(Actions, EasingsPinTheirEndsAndBackOutOvershoots) {
    const std::vector<std::pair<const char*, std::function<double(double)>>> easings = {
        {"backIn", ease::backIn},
        {"backOut", ease::backOut},
        {"backInOut", ease::backInOut},
        {"elasticInOut 0.3", [](double t) { return ease::elasticInOut(t, 0.3); }},
        {"elasticInOut 0.45", [](double t) { return ease::elasticInOut(t, 0.45); }},
    };
    for (const auto& [name, f] : easings) {
        SCOPED_TRACE(name);
        // The ends are compared exactly, since a curve that missed 1 by a little would leave its
        // node off the target by that share of the distance.
        EXPECT_EQ(f(0.0), 0.0);
        EXPECT_EQ(f(1.0), 1.0);
    }
    double most = 0, least = 1;
    // The two ends are left out because they are pinned; the overshoot lies between them. Back-out
    // must rise above 1 and back-in must dip below 0.
    for (int i = 1; i < 100; ++i) {
        most = std::max(most, ease::backOut(i / 100.0));
        least = std::min(least, ease::backIn(i / 100.0));
    }
    EXPECT_GT(most, 1.05);
    EXPECT_LT(least, -0.05);
    EXPECT_NEAR(ease::backInOut(0.5), 0.5, 1e-12);

    // The overshoot reaches the node, and the end is still exact.
    World w;
    w.node->runAction(easeBackOut(moveBy(1.f, {100, 0})));
    float peak = 0;
    // Sampled after every frame, as the final position alone cannot show that the node went past
    // 100 and came back.
    for (int i = 0; i < 60; ++i) {
        w.frames(1);
        peak = std::max(peak, w.node->getPositionX());
    }
    EXPECT_GT(peak, 105.f);
    EXPECT_EQ(w.node->getPositionX(), 100.f);
}

TEST(Actions, MovesAndRotationsStack) {
    {
        SCOPED_TRACE("two move-bys add up");
        World w;
        // Both actions write the same position, so each has to add its own change: 100 + 20 = 120.
        // If they wrote absolute positions, the later one would wipe out the other.
        w.node->runAction(moveBy(1.f, {100, 0}));
        w.node->runAction(moveBy(0.5f, {20, 50}));
        w.frames(60);
        EXPECT_NEAR(w.node->getPositionX(), 120.f, 1e-3);
        EXPECT_NEAR(w.node->getPositionY(), 50.f, 1e-3);
    }
    {
        SCOPED_TRACE("two endless rotate-bys add up; a stopped rotation keeps its angle");
        World w;
        w.node->runAction(repeatForever(rotateBy(1.f, 360.f)));
        w.node->runAction(repeatForever(rotateBy(0.5f, 90.f)));
        // 90 frames are 1.5 s. The first turn adds 360 * 1.5 = 540 and the second 180 * 1.5 = 270,
        // and the sum of 810 is not folded back below 360.
        w.frames(90);
        EXPECT_NEAR(w.node->getRotation(), 540.f + 270.f, 1e-2);
        w.node->stopAllActions();
        EXPECT_EQ(w.node->getNumberOfRunningActions(), 0u);
        const float angle = w.node->getRotation();
        w.frames(30);
        EXPECT_EQ(w.node->getRotation(), angle);
    }
    {
        SCOPED_TRACE("a position set by a handler during a move is kept");
        World w;
        w.node->runAction(moveBy(1.f, {60, 0}));
        w.frames(30);
        // Half of the move is still to come, so its remaining 30 units are added to the new
        // position: 500 + 30 = 530. The move has no vertical part and leaves y at 7.
        w.node->setPosition(500.f, 7.f);
        w.frames(30);
        EXPECT_NEAR(w.node->getPositionX(), 530.f, 1e-3);
        EXPECT_EQ(w.node->getPositionY(), 7.f);
    }
    {
        SCOPED_TRACE("a move-to with another writer stacks the other's change");
        World w;
        w.node->runAction(moveTo(1.f, {100, 100}));
        // The move-to brings y to 100 and the move-by adds its 10 on top, so a move-to ends on its
        // target only when nothing else moves the node.
        w.node->runAction(moveBy(1.f, {0, 10}));
        w.frames(60);
        EXPECT_NEAR(w.node->getPositionX(), 100.f, 1e-3);
        EXPECT_NEAR(w.node->getPositionY(), 110.f, 1e-3);
    }
}

TEST(Actions, StoppingFromItsOwnCallBackFinishesOnlyTheSameMoment) {
    World w;
    Node* n = w.node;
    // It makes its 30th step in frame 30, before the stop later in that pass. 30 of 120 frames
    // give 25 of the 100 units.
    n->runAction(moveBy(2.f, {0, 100}));  // another action of the node, stepped first, stops too
    // After the stop, the sequence still runs the steps that take no time, including show() and
    // delay(0), and ends at the first step that needs time. So "same-2" is marked, while the
    // following move never changes x and "later" never comes.
    n->runAction(seq(delay(0.5f), call([&] {
                         w.note("stop");
                         n->stopAllActions();
                     }),
                     w.mark("same-1"), show(), delay(0.f), w.mark("same-2"), moveBy(1.f, {100, 0}),
                     w.mark("later")));
    // Hidden up front, so that being visible at the end proves show() ran after the stop.
    n->setVisible(false);
    w.frames(120);
    EXPECT_EQ(w.marks, (std::vector<std::string>{"stop@30", "same-1@30", "same-2@30"}));
    EXPECT_TRUE(n->isVisible());
    EXPECT_EQ(n->getPositionX(), 0.f);
    EXPECT_NEAR(n->getPositionY(), 25.f, 1e-3);
    EXPECT_EQ(n->getNumberOfRunningActions(), 0u);
}

TEST(Actions, AStopInsideARepeatEndsIt) {
    World w;
    Node* n = w.node;
    int rounds = 0;
    n->runAction(repeatForever(seq(delay(0.1f), call([&] {
        // The stop comes from inside the repeated body. Without it, 60 frames would have room for
        // ten rounds.
        if (++rounds == 2) n->stopAllActions();
    }))));
    w.frames(60);
    EXPECT_EQ(rounds, 2);
}

TEST(Actions, ActionsStartedAfterAStopInTheSameCallBackRun) {
    World w;
    Node* n = w.node;
    // The stop reaches only what was running when it was called. The new sequence begins in the
    // middle of the frame 30 pass, takes its first step in frame 31 and ends after 30 steps, in
    // frame 60. "old" needs no time and still runs at frame 30.
    n->runAction(seq(delay(0.5f), call([&] {
                         n->stopAllActions();
                         n->runAction(seq(moveBy(0.5f, {30, 0}), w.mark("new")));
                     }),
                     w.mark("old")));
    w.frames(120);
    EXPECT_EQ(w.marks, (std::vector<std::string>{"old@30", "new@60"}));
    EXPECT_EQ(n->getPositionX(), 30.f);
}

TEST(Actions, ACallBackMayRemoveItsOwnNode) {
    World w;
    Node* n = w.node;
    Node* other = w.add();
    // One node leaves through a call-back and the other through removeSelf(), and both must behave
    // alike: the mark right after the removal runs, the delay behind it does not.
    n->runAction(seq(delay(0.2f), call([&] { n->removeFromParent(); }), w.mark("same"),
                     delay(0.5f), w.mark("never")));
    other->runAction(seq(delay(0.2f), removeSelf(), w.mark("after-remove"), delay(0.5f), w.mark("never")));
    w.frames(60);  // both nodes are freed at the end of frame 12; their actions die with them
    EXPECT_EQ(w.marks, (std::vector<std::string>{"same@12", "after-remove@12"}));
    EXPECT_EQ(w.scene->getChildrenCount(), 0u);
    // The stage's own list must be empty as well, or it would go on stepping actions of freed
    // nodes.
    EXPECT_EQ(Stage::get().actions().size(), 0u);
}

TEST(Actions, ANodeFreedWithPendingActionsLeavesNothingBehind) {
    World w;
    int calls = 0;
    Node* n = w.add();
    n->runAction(seq(delay(0.5f), call([&] { ++calls; })));
    // Stops 20 frames before the call is due, so the sequence is still waiting when its node goes
    // away.
    w.frames(10);
    w.scene->removeChild(n, false);  // no cleanup: the actions go with the node itself
    w.frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Stage::get().actions().size(), 0u);
}

TEST(Actions, ProgressAndPictureFrames) {
    World w;
    // Registers sizes for made-up picture names, so the sprites and the bar need no files on disk.
    // The check of missing() at the end relies on it.
    Assets::get().catalog().overridePicture("bar.png", {200, 20});
    for (const char* f : {"f1.png", "f2.png", "f3.png"}) Assets::get().catalog().overridePicture(f, {10, 10});
    ProgressBar* bar = ProgressBar::create("bar.png");
    w.scene->addChild(bar);
    // The second step starts from the value the first one left: 0 to 50 in 60 frames, with 25
    // halfway, then 50 to 100 in 30.
    bar->runAction(seq(progressTo(1.f, 50.f), progressTo(0.5f, 100.f)));
    w.frames(30);
    EXPECT_NEAR(bar->getPercentage(), 25.f, 1e-3);
    w.frames(30);
    EXPECT_EQ(bar->getPercentage(), 50.f);
    w.frames(30);
    EXPECT_EQ(bar->getPercentage(), 100.f);

    Sprite* s = Sprite::create("f1.png");
    w.scene->addChild(s);
    // Each picture stays 6 frames, so a round takes 18. Frame 18 is back at f1; frame 35 is 17
    // frames into the second round and shows f3, and that picture stays after the end.
    s->runAction(animate({"f1.png", "f2.png", "f3.png"}, 0.1f, 2));
    const std::vector<std::pair<int, const char*>> expect = {
        {1, "f1.png"}, {6, "f2.png"}, {12, "f3.png"}, {18, "f1.png"}, {35, "f3.png"}, {60, "f3.png"}};
    int at = 0;
    for (auto [f, pic] : expect) {
        w.frames(f - at);
        at = f;
        EXPECT_EQ(s->pictureName(), pic) << "frame " << f;
    }
    EXPECT_EQ(s->getNumberOfRunningActions(), 0u);
    // Kinds that do not fit the node are skipped with a log line, never a crash.
    w.node->runAction(seq(progressTo(0.1f, 50.f), animate({"f1.png"}, 0.1f)));
    w.frames(20);
    EXPECT_TRUE(Assets::get().missing().empty());
}

TEST(Actions, BoundMemberCallBacksWithAnArgument) {
    struct Counter {
        std::vector<int> seen;
        void take(int n) { seen.push_back(n); }
    } counter;
    // Declared after counter and so destroyed before it: the actions hold a pointer to counter.
    World w;
    // The argument is stored with the step, so the same member can be called with a different
    // value each time. The second call comes at frame 6.
    w.node->runAction(seq(call(&counter, &Counter::take, 4), delay(0.1f), call(&counter, &Counter::take, 40)));
    w.frames(10);
    EXPECT_EQ(counter.seen, (std::vector<int>{4, 40}));
}

TEST(Actions, TheOutgoingSceneStopsAtTheMomentOfTheReplacementRequest) {
    World w;
    Node* a = w.node;
    Node* b = w.add();
    // The replaced scene lets go of its nodes, and b is still read after that.
    b->retain();
    a->runAction(seq(delay(0.5f), call([] { Stage::get().replaceScene(Scene::create()); })));
    // Both call-backs are due in frame 30. The one on a was started first and asks for the new
    // scene, which holds b before its turn, so "b" is never marked and the move has made 29 steps,
    // not 30.
    b->runAction(seq(delay(0.5f), w.mark("b")));  // due in the same pass, after the request
    b->runAction(moveBy(1.f, {60, 0}));
    w.frames(60);
    EXPECT_TRUE(w.marks.empty());
    EXPECT_NEAR(b->getPositionX(), 29.f, 1e-3);  // its last step was in frame 29
    b->release();
}

TEST(Actions, AFreezeInsideACallBackLetsOnlyTheSameMomentRun) {
    World w;
    Node* n = w.node;
    n->retain();
    // The delay ends 0.01 s into a frame of 0.0167 s. The rest, about 0.0067 s, would carry the
    // move some 4 units at 600 a second, so a position of exactly 0 proves that the leftover was
    // not used.
    n->runAction(seq(delay(0.01f), call([] { Stage::get().replaceScene(Scene::create()); }),
                     w.mark("same"), moveBy(1.f, {600, 0}), w.mark("never")));
    w.frames(1);  // the call-back is due with time to spare in this frame
    EXPECT_EQ(w.marks, (std::vector<std::string>{"same@1"}));
    EXPECT_EQ(n->getPositionX(), 0.f) << "the move after the request never steps";
    w.frames(60);
    EXPECT_EQ(w.marks.size(), 1u);
    n->release();

    // A repeat faster than the frame would catch up four rounds: the freeze ends it.
    World v;
    v.node->retain();
    // One frame of 0.0167 s holds four rounds of 0.004 s. The scene request in the first round has
    // to stop the remaining ones in that same frame.
    v.node->runAction(repeatForever(
        seq(delay(0.004f), v.mark("fast"), call([] { Stage::get().replaceScene(Scene::create()); }))));
    v.frames(3);
    EXPECT_EQ(v.marks, (std::vector<std::string>{"fast@1"}));
    v.node->release();
}

TEST(Actions, ANodeDetachedMidSequenceResumesWhereItWasWhenAddedBack) {
    World w;
    Node* n = w.node;
    n->retain();
    // Passing false keeps the actions on the detached node. The delay ends in frame 1 and the move
    // is next, but it has to wait until the node is in the scene again.
    n->runAction(seq(delay(0.01f), call([n] { n->removeFromParent(false); }), moveBy(0.5f, {30, 0}),
                     w.mark("end")));
    w.frames(10);
    EXPECT_EQ(n->getPositionX(), 0.f);
    w.scene->addChild(n);
    n->release();
    // The move takes 30 frames at one unit each. It gets neither the time spent outside nor the
    // leftover of frame 1, so 29 frames give 29 units, and the mark follows at 10 + 30 = 40.
    w.frames(29);
    EXPECT_NEAR(n->getPositionX(), 29.f, 1e-3);
    w.frames(1);
    EXPECT_EQ(n->getPositionX(), 30.f);
    EXPECT_EQ(w.marks, (std::vector<std::string>{"end@40"}));
}

TEST(Actions, HiddenTransparentSquashedAndOffScreenNodesKeepRunning) {
    // An engine might skip nodes that cannot be seen. Here that would hold back the call-backs
    // waiting behind a move, so actions must not depend on what is drawn.
    const std::vector<std::pair<const char*, std::function<void(Node*)>>> cases = {
        {"hidden", [](Node* n) { n->setVisible(false); }},
        {"transparent", [](Node* n) { n->setOpacity(0); }},
        {"scale 0", [](Node* n) { n->setScale(0.f); }},
        {"off-screen", [](Node* n) { n->setPosition(5000.f, -5000.f); }},
    };
    for (const auto& [name, set] : cases) {
        SCOPED_TRACE(name);
        World w;
        set(w.node);
        // Read after the set-up, since the off-screen case moves the node first; the move is then
        // checked relative to this point.
        const Vec2 from = w.node->getPosition();
        w.node->runAction(seq(moveBy(0.5f, {10, 0}), w.mark("done")));
        w.frames(30);
        EXPECT_EQ(w.marks, (std::vector<std::string>{"done@30"}));
        EXPECT_EQ(w.node->getPosition(), from + Vec2(10, 0));
    }
}
