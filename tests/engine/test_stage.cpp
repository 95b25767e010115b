/*
 * Drives the stage one frame at a time through a headless host and checks what each frame does to
 * the clock, updates, input, drawing and scene switches. Test nodes, layers and listeners append
 * to a shared string trace, so most order checks compare that trace with an expected list. A frame
 * takes up a pending scene first, then delivers input, advances time and draws. A replacement
 * request cuts the old scene off at once, but the new one starts in the next frame. The stage is a
 * singleton, and a new host starts it from scratch.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/headless.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/ref.h"
#include "eng/stage.h"

using namespace eng;

namespace {

// Records every update into a shared trace; optionally runs a hook inside its update.
class Ticker : public Node {
public:
    // The node comes back autoreleased, so a caller has to add it to a parent or retain it before
    // the pool is drained. The trace must be non-null, since update writes to it without a check;
    // freed may be null.
    static Ticker* make(std::string name, std::vector<std::string>* trace, bool* freed = nullptr) {
        auto* t = new Ticker();
        t->name_ = std::move(name);
        t->trace_ = trace;
        t->freed_ = freed;
        t->scheduleUpdate();
        t->autorelease();
        return t;
    }
    // Writes through a pointer owned by the test, so the flag has to outlive the node.
    ~Ticker() override {
        if (freed_) *freed_ = true;
    }
    void update(float dt) override {
        ++updates;
        seconds += dt;
        // The name is recorded before the hook runs, so the trace shows this update even when the
        // hook removes the node or replaces the scene.
        trace_->push_back(name_);
        if (hook) hook();
    }
    std::function<void()> hook;
    int updates = 0;
    double seconds = 0;

private:
    std::string name_;
    std::vector<std::string>* trace_ = nullptr;
    bool* freed_ = nullptr;
};

// Keeps bare scene pointers for counting and comparing. A recorded scene may be freed later, so
// the entries must not be dereferenced.
class RecordingRenderer : public Renderer {
public:
    void render(Scene& scene) override { drawn.push_back(&scene); }
    std::vector<Scene*> drawn;
};

// The scene takes the child in, which keeps a freshly made Ticker alive beyond the autorelease
// pool for as long as the scene lives.
Scene* sceneWith(Node* child) {
    Scene* s = Scene::create();
    s->addChild(child);
    return s;
}

// One 1/60 s frame is 16666 or 16667 microseconds, whichever keeps the clock on time.
bool isOneFrame(int64_t micros) { return micros == 16666 || micros == 16667; }

// Members are destroyed in reverse order, so trace is gone before the host cleans up. Node
// destructors therefore must not write to the trace; Ticker and Busy touch just their freed flag
// there.
class StageTest : public ::testing::Test {
protected:
    HeadlessHost host;
    Stage& stage = Stage::get();
    std::vector<std::string> trace;
};

}  // namespace

TEST_F(StageTest, ClockLandsOnWholeMicrosecondsWithoutDrift) {
    // A sixtieth of a second is 16666.67 microseconds, rounded to 16667 for the first frame.
    // Adding 16667 every time would give 50001 after three frames, so the 50000 below shows that
    // the rounding error is not accumulated.
    host.frames(1);
    EXPECT_EQ(stage.clockMicros(), 16667);
    host.frames(2);
    EXPECT_EQ(stage.clockMicros(), 50000);
    host.frames(147);
    EXPECT_EQ(stage.clockMicros(), 2500000);
    // 2.5 seconds are 150 frames, which brings the total to 300 frames and exactly 5 seconds.
    host.seconds(2.5);
    EXPECT_EQ(stage.clockMicros(), 5000000);
    EXPECT_EQ(host.frameIndex(), 300u);
    EXPECT_EQ(stage.frameCount(), 300u);
}

TEST_F(StageTest, UpdatesRunOnlyForTheRunningScenesNodes) {
    Ticker* on = Ticker::make("on", &trace);
    Ticker* off = Ticker::make("off", &trace);  // never added anywhere
    // With no parent to hold it, this node would be freed with the pool and the later read of its
    // counter would touch dead memory. The release at the end balances this.
    off->retain();
    stage.runFirstScene(sceneWith(on));
    host.frames(3);
    EXPECT_EQ(on->updates, 3);
    EXPECT_EQ(off->updates, 0);
    EXPECT_NEAR(on->seconds, 0.05, 1e-6);
    // Unscheduling stops the updates even though the node stays in the running scene.
    on->unscheduleUpdate();
    host.frames(1);
    EXPECT_EQ(on->updates, 3);
    off->release();
}

TEST_F(StageTest, FrameOrderIsReplacementInputTimeThenDraw) {
    RecordingRenderer renderer;
    stage.setRenderer(&renderer);
    Ticker* first = Ticker::make("first", &trace);
    Scene* s1 = sceneWith(first);
    stage.runFirstScene(s1);
    Ticker* second = Ticker::make("second", &trace);
    Scene* s2 = sceneWith(second);
    // Installed after runFirstScene, so the first scene leaves no "changed" entry in the trace. It
    // still counts in sceneChanges, which is why that ends at 2.
    stage.onSceneChanged = [&](Scene& s) { trace.push_back(&s == s2 ? "changed to s2" : "changed"); };
    // Runs in the middle of the update pass, which is the case that tells a deferred switch from
    // an immediate one.
    first->hook = [&] { stage.replaceScene(s2); };
    host.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"first"}));
    EXPECT_EQ(stage.runningScene(), s1) << "takes effect at the start of the next frame";
    EXPECT_EQ(stage.pendingScene(), s2);
    // The frame that made the request still draws the old scene, so no frame goes without a
    // picture.
    ASSERT_EQ(renderer.drawn.size(), 1u);
    EXPECT_EQ(renderer.drawn[0], s1);
    host.frames(1);
    // The change callback comes before the new scene's first update, and both happen in the same
    // frame.
    EXPECT_EQ(trace, (std::vector<std::string>{"first", "changed to s2", "second"}));
    EXPECT_EQ(stage.runningScene(), s2);
    ASSERT_EQ(renderer.drawn.size(), 2u);
    EXPECT_EQ(renderer.drawn[1], s2);
    EXPECT_EQ(stage.sceneChanges(), 2u);
}

TEST_F(StageTest, OutgoingSceneIsFrozenAtTheRequestAndFreedAfterTheSwitch) {
    bool aFreed = false, bFreed = false, incomingFreed = false;
    Scene* s1 = Scene::create();
    Ticker* a = Ticker::make("a", &trace, &aFreed);
    Ticker* b = Ticker::make("b", &trace, &bFreed);  // updates after a in the same pass
    s1->addChild(a);
    s1->addChild(b);
    stage.runFirstScene(s1);
    host.frames(1);
    // Drops the entries of the warm-up frame, so the lists below begin with the frame that makes
    // the request.
    trace.clear();

    Ticker* incoming = Ticker::make("incoming", &trace, &incomingFreed);
    Scene* s2 = sceneWith(incoming);
    a->hook = [&] {
        stage.replaceScene(s2);
        // Added to the frozen scene after the request: inactive as well.
        a->addChild(Ticker::make("late", &trace));
    };
    host.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"a"})) << "b gets nothing after the request";
    // The old scene is still the running one at this point, yet its nodes are already inactive.
    // Between the request and the switch neither scene gets updates.
    EXPECT_FALSE(a->isActive());
    EXPECT_FALSE(incoming->isActive()) << "not running yet";
    // Freeing has to wait for the switch, because the request came from inside a's own update.
    EXPECT_FALSE(aFreed);

    // The switch frame frees the old scene and gives the new one its first update.
    host.frames(1);
    EXPECT_TRUE(aFreed);
    EXPECT_TRUE(bFreed);
    EXPECT_FALSE(incomingFreed);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "incoming"}));
    host.frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"a", "incoming", "incoming", "incoming"}));
    stage.reset();  // frees incoming while its flag is still in scope
    EXPECT_TRUE(incomingFreed);
}

TEST_F(StageTest, ALaterReplacementRequestWinsAndTheDroppedSceneIsFreed) {
    stage.runFirstScene(Scene::create());
    bool droppedFreed = false;
    Ticker* dropped = Ticker::make("dropped", &trace, &droppedFreed);
    Ticker* kept = Ticker::make("kept", &trace);
    Scene* s2 = sceneWith(dropped);
    Scene* s3 = sceneWith(kept);
    // Both requests arrive before any frame runs, so s2 is pending and then displaced without ever
    // becoming the running scene. Its node is freed without a single update.
    stage.replaceScene(s2);
    stage.replaceScene(s3);
    host.frames(1);
    EXPECT_EQ(stage.runningScene(), s3);
    EXPECT_TRUE(droppedFreed);
    EXPECT_EQ(trace, (std::vector<std::string>{"kept"}));
}

TEST_F(StageTest, RemovingANodeFromItsOwnUpdateIsSafe) {
    bool freed = false;
    Ticker* t = Ticker::make("t", &trace, &freed);
    Ticker* next = Ticker::make("next", &trace);
    Scene* s = Scene::create();
    s->addChild(t);
    s->addChild(next);
    stage.runFirstScene(s);
    t->hook = [&] {
        // Removal takes away the parent's hold on t while its hook is still executing. Destroying
        // t here would also destroy the function being run, so the node has to last until the
        // callback has returned, and it is gone by the end of the frame.
        t->removeFromParent();
        next->removeFromParent();  // later in the same pass: skipped
        t->setPosition(1, 2);      // still alive inside its own callback
    };
    host.frames(1);
    EXPECT_TRUE(freed);
    EXPECT_EQ(trace, (std::vector<std::string>{"t"}));
    // A second frame shows that neither removed node left an entry behind in the update list.
    host.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"t"}));
}

TEST_F(StageTest, PausedClockHoldsTimeButStillDraws) {
    RecordingRenderer renderer;
    stage.setRenderer(&renderer);
    Ticker* t = Ticker::make("t", &trace);
    stage.runFirstScene(sceneWith(t));
    host.frames(2);
    const int64_t held = stage.clockMicros();
    stage.pauseClock();
    host.frames(30);
    EXPECT_EQ(stage.clockMicros(), held);
    EXPECT_EQ(t->updates, 2);
    // 2 frames before the pause and 30 during it: each one draws, though just the first two
    // update.
    EXPECT_EQ(renderer.drawn.size(), 32u);
    stage.resumeClock();
    host.frames(1);
    EXPECT_EQ(t->updates, 3);
    // The clock moves by a single frame, not by the 30 that passed while it was held.
    EXPECT_TRUE(isOneFrame(stage.clockMicros() - held)) << "resuming does not catch up";
}

TEST_F(StageTest, BackgroundStopsTimeInputAndDrawingWithoutCatchingUp) {
    RecordingRenderer renderer;
    stage.setRenderer(&renderer);
    Ticker* t = Ticker::make("t", &trace);
    stage.runFirstScene(sceneWith(t));
    host.frames(1);
    const int64_t held = stage.clockMicros();
    // Going to the background stops more than pauseClock does: the 120 frames asked for below
    // bring neither updates nor draws.
    host.background();
    EXPECT_TRUE(stage.isLoopStopped());
    host.keyRelease(6);
    host.downAt({100, 100});
    host.frames(120);
    EXPECT_EQ(stage.clockMicros(), held);
    EXPECT_EQ(t->updates, 1);
    EXPECT_EQ(renderer.drawn.size(), 1u);
    host.foreground();
    host.frames(1);
    EXPECT_EQ(t->updates, 2);
    EXPECT_EQ(renderer.drawn.size(), 2u);
    EXPECT_TRUE(isOneFrame(stage.clockMicros() - held)) << "coming back does not catch up";
}

TEST_F(StageTest, NoFrameRunsAfterTheEnd) {
    RecordingRenderer renderer;
    stage.setRenderer(&renderer);
    Ticker* t = Ticker::make("t", &trace);
    stage.runFirstScene(sceneWith(t));
    host.frames(1);
    // The end is final for the loop: the three frames asked for afterwards change neither the
    // update count nor the draw count.
    stage.end();
    EXPECT_TRUE(stage.hasEnded());
    host.frames(3);
    EXPECT_EQ(t->updates, 1);
    EXPECT_EQ(renderer.drawn.size(), 1u);
}

TEST_F(StageTest, StretchToFillMapsEachAxisByItsOwnFactor) {
    // A second host on top of the fixture's one gives the shared stage a new device size. The
    // scale factors follow from it: 1536 / 768 = 2 across and 1024 / 1024 = 1 down.
    HeadlessHost wide(HeadlessOptions{{1536, 1024}, "", 1});
    Stage& s = Stage::get();
    EXPECT_EQ(s.getWindowSize(), Size(1536, 1024)) << "device pixels before the design is set";
    s.setDesignResolution({768, 1024});
    EXPECT_EQ(s.getWindowSize(), Size(768, 1024));
    EXPECT_EQ(s.visibleSize(), Size(768, 1024));
    EXPECT_EQ(s.visibleOrigin(), Vec2(0, 0));
    EXPECT_EQ(s.stretchX(), 2.f);
    EXPECT_EQ(s.stretchY(), 1.f);
    // Window coordinates start at the top left and design coordinates at the bottom left, so y is
    // flipped: the window's top edge is 1024 in the design.
    EXPECT_EQ(s.windowToDesign({0, 0}), Vec2(0, 1024));
    EXPECT_EQ(s.windowToDesign({1536, 1024}), Vec2(768, 0));
    // x is 384 * 2 = 768, and y is 1024 - 256 = 768 after the flip.
    EXPECT_EQ(s.designToWindow({384, 256}), Vec2(768, 768));
    EXPECT_EQ(wide.designToPixels({384, 256}), Vec2(768, 768));
    // Takes a centre and a size in design units and gives a window rectangle. The centre maps to
    // (768, 512) and the size to 200 by 200, so the corner is at (768 - 100, 512 - 100) = (668,
    // 412).
    EXPECT_EQ(s.screenRectOf({384, 512}, {100, 200}), Rect(668, 412, 200, 200));
}

namespace {

// The entry function takes no arguments and so reaches the trace through this global. It must be
// set before the host starts and stay valid until the host is destroyed, since the application's
// destructor writes to it as well.
std::vector<std::string>* gAppTrace = nullptr;

class TestApp : public App {
public:
    ~TestApp() override { gAppTrace->push_back("deleted"); }
    // Records whether the window exists and how wide the device is, to show that both are known by
    // the time the application starts.
    bool onStart() override {
        gAppTrace->push_back(std::string("start window=") + (Stage::get().hasWindow() ? "yes" : "no") +
                             " device=" + std::to_string(int(Stage::get().devicePixelSize().width)));
        Stage::get().setDesignResolution({768, 1024});
        Stage::get().runFirstScene(Scene::create());
        return true;
    }
    void onBackground() override { gAppTrace->push_back("background"); }
    void onForeground() override { gAppTrace->push_back("foreground"); }
    // Called before onStart, which is when surface attributes can still influence the window about
    // to be made.
    void onWindowAttributes() override {
        gAppTrace->push_back("attributes");
        SurfaceAttributes a;
        a.depth = 16;
        setSurfaceAttributes(a);
    }
};

void testEntry() {
    logDebug("test", "entry");
    gAppTrace->push_back("entry");
    // The pointer is dropped on purpose: the new object is found through App::instance(), and it
    // is deleted when the host goes away.
    new TestApp();
}

}  // namespace

// The inner block ends the host's life, so that what remains afterwards can be checked from
// outside.
TEST(HeadlessHostTest, StartsLikeADeviceAndCleansUpAfterwards) {
    std::vector<std::string> appTrace;
    gAppTrace = &appTrace;
    {
        HeadlessHost host(HeadlessOptions{{1080, 1920}, "", 7});
        // Constructing the host opens no window; that happens in start, after the entry function
        // and the attributes call.
        EXPECT_FALSE(Stage::get().hasWindow());
        ASSERT_TRUE(host.start(&testEntry));
        EXPECT_EQ(appTrace, (std::vector<std::string>{"entry", "attributes", "start window=yes device=1080"}));
        EXPECT_EQ(App::surfaceAttributes().depth, 16);
        ASSERT_NE(App::instance(), nullptr);
        ASSERT_FALSE(logLines().empty());
        EXPECT_EQ(logLines().back().tag, "test");
        EXPECT_EQ(logLines().back().text, "entry");
        EXPECT_NE(host.scene(), nullptr);
        host.background();
        host.foreground();
        host.frames(10);
        // Ten frames after the return add no application callback, so "foreground" is still the
        // last entry.
        EXPECT_EQ(appTrace.back(), "foreground");
    }
    EXPECT_EQ(appTrace.back(), "deleted");
    EXPECT_EQ(App::instance(), nullptr);
    // The application had set 16, so reading 24 again shows that the attributes are static state
    // restored with the host's cleanup.
    EXPECT_EQ(App::surfaceAttributes().depth, 24);
    // The next host starts from scratch.
    HeadlessHost next;
    EXPECT_EQ(Stage::get().runningScene(), nullptr);
    EXPECT_EQ(Stage::get().clockMicros(), 0);
    EXPECT_FALSE(Stage::get().hasDesignResolution());
    EXPECT_EQ(Stage::get().devicePixelSize(), Size(768, 1024));
    // The trace is a local vector, so the global is cleared before it would dangle.
    gAppTrace = nullptr;
}

TEST(HeadlessHostTest, StartWithoutAnApplicationFailsCleanly) {
    HeadlessHost host;
    EXPECT_FALSE(host.start(nullptr));
    // This entry function does run but creates no application, which counts as a failed start just
    // like a null entry.
    EXPECT_FALSE(host.start([] {}));
    // A host whose start failed still has to accept frames without a scene.
    host.frames(2);
}

TEST_F(StageTest, RunUntilStopsWhenThePredicateHolds) {
    // The last argument is a limit in seconds. One second of clock time is reached at frame 60,
    // well before the limit of 5.
    EXPECT_TRUE(host.runUntil([&] { return stage.clockMicros() >= 1000000; }, 5));
    EXPECT_EQ(host.frameIndex(), 60u);
    // A predicate that never holds uses up the whole limit: 0.5 s is 30 more frames, from 60 to
    // 90, and the result is false.
    EXPECT_FALSE(host.runUntil([] { return false; }, 0.5));
    EXPECT_EQ(host.frameIndex(), 90u);
}

TEST_F(StageTest, LookUpsWalkTheRunningSceneInTreeOrder) {
    Scene* s = Scene::create();
    Layer* layer = Layer::create();
    s->addChild(layer);
    Node* a = Node::create();
    Node* b = Node::create();
    // b is added first but with the higher order, so the walk below lists a before b: siblings go
    // by order value, and a parent comes before its children.
    layer->addChild(b, 1);
    layer->addChild(a, 0);
    stage.runFirstScene(s);
    EXPECT_EQ(host.scene(), s);
    EXPECT_EQ(host.layer<Layer>(), layer);
    EXPECT_EQ(s->screenLayer(), layer);
    EXPECT_EQ(host.allNodes(), (std::vector<Node*>{s, layer, a, b}));
    a->setPosition(100, 200);
    // The scene and the layer are left where they were created, so a's own position is also its
    // world position.
    EXPECT_EQ(host.worldCentreOf(a), Vec2(100, 200));
}

TEST_F(StageTest, ResetFreesEverythingBetweenTests) {
    bool freed = false, pendingFreed = false;
    stage.runFirstScene(sceneWith(Ticker::make("a", &trace, &freed)));
    // This scene is still pending when the reset comes, so the reset has to free a scene that
    // never ran as well as the running one.
    stage.replaceScene(sceneWith(Ticker::make("b", &trace, &pendingFreed)));
    stage.reset();
    EXPECT_TRUE(freed);
    EXPECT_TRUE(pendingFreed);
    EXPECT_EQ(releasePoolSize(), 0u);
    // With nothing left to run, a frame after the reset must pass without touching the freed
    // nodes.
    host.frames(1);
    EXPECT_TRUE(trace.empty());
}

namespace {

// A scene whose layer records every key release and touch down it is offered.
struct Listening {
    // Neither pointer is retained here, so a test has to hand the scene to the stage before the
    // pool lets it go.
    Scene* scene = nullptr;
    Layer* layer = nullptr;
    std::vector<std::string>* trace = nullptr;
    std::string name;
    std::function<void()> onKey;
    std::vector<Vec2> touches;  // in the layer's own space

    // The listeners capture this, so the object must not be copied or moved, and it has to outlive
    // the last input its layer receives.
    Listening(std::string n, std::vector<std::string>* t) : trace(t), name(std::move(n)) {
        scene = Scene::create();
        layer = Layer::create();
        scene->addChild(layer);
        layer->addKeyListener(KeyListener{[this](int code) {
            // Recorded before onKey runs, so the key that triggers a scene replacement is still in
            // the trace.
            trace->push_back(name + " key " + std::to_string(code));
            if (onKey) onKey();
        }});
        TouchListener touch;
        touch.onDown = [this](const Touch& t) {
            trace->push_back(name + " down");
            // Undoes the layer's own position, scale and anchor, which lets a test see where the
            // touch falls on a transformed layer.
            touches.push_back(layer->convertToNodeSpace(t.location));
            return true;
        };
        touch.onUp = [this](const Touch&) { trace->push_back(name + " up"); };
        layer->addTouchListener(touch);
    }
};

}  // namespace

TEST_F(StageTest, PausedClockHoldsTimeButNotInput) {
    Listening l("l", &trace);
    stage.runFirstScene(l.scene);
    host.frames(1);
    const int64_t held = stage.clockMicros();
    stage.pauseClock();
    host.keyRelease(6);
    // No frames call follows, so tapAt itself runs the frames that deliver the queued key as well
    // as the tap.
    host.tapAt({100, 100});
    EXPECT_EQ(trace, (std::vector<std::string>{"l key 6", "l down", "l up"}));
    EXPECT_EQ(stage.clockMicros(), held);
}

TEST_F(StageTest, BackgroundDropsInputAndForegroundDoesNotReplayIt) {
    Listening l("l", &trace);
    stage.runFirstScene(l.scene);
    host.keyRelease(1);  // queued before going away: dropped with the rest
    host.background();
    host.keyRelease(2);
    host.downAt({100, 100});
    host.frames(5);
    host.foreground();
    host.frames(5);
    // Five frames after the return are enough to show that nothing was stored for later, neither
    // the key queued before nor the input sent while away.
    EXPECT_TRUE(trace.empty());
    // Input sent after the return arrives as usual.
    host.keyRelease(3);
    host.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"l key 3"}));
}

TEST_F(StageTest, ReplacementFromAnInputCallbackCutsTheOutgoingSceneOffAtOnce) {
    Listening outgoing("old", &trace);
    Listening incoming("new", &trace);
    stage.runFirstScene(outgoing.scene);
    // Makes the request from within input delivery, with more input of the same frame still
    // waiting.
    outgoing.onKey = [&] { stage.replaceScene(incoming.scene); };
    host.keyRelease(1);
    host.keyRelease(2);  // same frame, after the request: nobody gets it
    host.downAt({10, 10});
    host.frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"old key 1"}));
    host.keyRelease(3);
    host.frames(1);
    // Key 3 goes to the new scene because the switch comes before input in the frame. Key 2 and
    // the touch are not carried over to it.
    EXPECT_EQ(trace, (std::vector<std::string>{"old key 1", "new key 3"}));
}

TEST_F(StageTest, TouchReachesASqueezedLayerOnATallDeviceWhereItIsShown) {
    HeadlessHost tall(HeadlessOptions{{1080, 1920}, "", 1});
    Stage::get().setDesignResolution({768, 1024});
    Listening l("l", &trace);
    // With the anchor on the bottom edge, the vertical squeeze leaves that edge in place, so a
    // local y is the design y divided by 0.9.
    l.layer->setAnchorPoint({0.5f, 0});
    l.layer->setScaleY(0.9f);
    Stage::get().runFirstScene(l.scene);
    tall.touchDown({540, 960});
    tall.touchUp({540, 960});
    // A second pointer, 192 pixels above the bottom. In the design it is at x = 108 * 768 / 1080 =
    // 76.8 and y = 192 * 1024 / 1920 = 102.4, and the squeeze makes the local y about 113.8.
    tall.touchDown({108, 1920 - 192}, 1);
    tall.frames(1);
    ASSERT_EQ(l.touches.size(), 2u);
    EXPECT_NEAR(l.touches[0].x, 384, 1e-3);
    EXPECT_NEAR(l.touches[0].y, 512 / 0.9f, 1e-3);
    EXPECT_NEAR(l.touches[1].x, 76.8f, 1e-3);
    EXPECT_NEAR(l.touches[1].y, 102.4f / 0.9f, 1e-3);
}

namespace {

// A screen layer with timers and actions that note the frame of every call.
class Busy : public Layer {
public:
    // Plain new skips the layer's factory, so init and autorelease are called by hand here.
    static Busy* make(std::string name, std::vector<std::string>* trace, bool* freed = nullptr) {
        auto* l = new Busy();
        l->init();
        l->name_ = std::move(name);
        l->trace_ = trace;
        l->freed_ = freed;
        l->autorelease();
        return l;
    }
    ~Busy() override {
        if (freed_) *freed_ = true;
    }
    void tick(float) {
        note("tick");
        if (onTick) onTick();
    }
    void once(float) { note("once"); }
    void note(const std::string& what) {
        // Gives entries such as "old tick@30". The frame number comes from the stage, so it shows
        // the exact pass of a call.
        trace_->push_back(name_ + " " + what + "@" + std::to_string(Stage::get().frameCount()));
    }
    std::function<void()> onTick;

private:
    std::string name_;
    std::vector<std::string>* trace_ = nullptr;
    bool* freed_ = nullptr;
};

std::string at(const std::string& what, uint64_t frame) { return what + "@" + std::to_string(frame); }

}  // namespace

TEST_F(StageTest, ReplacementFromATimerCutsOffTheOutgoingSceneAndTheIncomingCountsFromItsFirstFrame) {
    bool oldFreed = false;
    Busy* old = Busy::make("old", &trace, &oldFreed);
    Scene* s1 = Scene::create();
    s1->addChild(old);
    stage.runFirstScene(s1);
    // The action and the timer meet at frame 30: 0.1 s is 6 frames and 0.5 s is 30. The trace then
    // shows the action pass running before the timers.
    old->runAction(repeatForever(seq(delay(0.1f), call([old] { old->note("action"); }))));
    old->schedule(&Busy::tick, 0.5f);

    Busy* incoming = nullptr;
    uint64_t requestFrame = 0;
    old->onTick = [&] {
        requestFrame = stage.frameCount();
        // The factory builds the incoming scene at once, inside the callback.
        Scene* s2 = Scene::create();
        incoming = Busy::make("new", &trace);
        s2->addChild(incoming);
        incoming->scheduleOnce(&Busy::once, 0.5f);
        incoming->runAction(moveBy(0.5f, {60, 0}));
        stage.replaceScene(s2);
        // Due in this very pass, after the request: never runs.
        old->scheduleOnce(&Busy::once, 0.f);
    };
    host.frames(30);
    ASSERT_EQ(requestFrame, 30u);
    EXPECT_EQ(trace, (std::vector<std::string>{at("old action", 6), at("old action", 12), at("old action", 18),
                                               at("old action", 24), at("old action", 30), at("old tick", 30)}));
    EXPECT_EQ(stage.runningScene(), s1);
    EXPECT_FALSE(oldFreed);

    trace.clear();
    host.frames(1);  // frame 31: the switch; the old scene is freed at its end
    EXPECT_TRUE(oldFreed);
    EXPECT_EQ(incoming->getScene(), stage.runningScene());
    // The move covers 60 units in 30 frames, or 2 per frame. A value of 2 after frame 31 means
    // that this frame counted as the first step.
    EXPECT_NEAR(incoming->getPositionX(), 2.f, 1e-3) << "first step in the frame it became running";
    host.frames(120);
    // Frames 31 to 60 are the 30 frames of the 0.5 s delay.
    EXPECT_EQ(trace, (std::vector<std::string>{at("new once", 60)}));
    EXPECT_EQ(incoming->getPositionX(), 60.f);
}

TEST_F(StageTest, BackgroundHoldsActionsAndTimersAndForegroundDoesNotCatchUp) {
    Busy* l = Busy::make("l", &trace);
    Scene* s = Scene::create();
    s->addChild(l);
    stage.runFirstScene(s);
    l->scheduleOnce(&Busy::once, 1.f);
    l->runAction(moveBy(1.f, {60, 0}));
    host.frames(30);
    host.background();
    // Five seconds of background would finish both the timer and the move if that time counted.
    host.frames(300);
    EXPECT_TRUE(trace.empty());
    EXPECT_NEAR(l->getPositionX(), 30.f, 1e-3);
    host.foreground();
    host.frames(29);
    EXPECT_TRUE(trace.empty());
    host.frames(1);
    // The 300 background frames are missing from the frame count too: 30 before and 30 after make
    // 60.
    EXPECT_EQ(trace, (std::vector<std::string>{at("l once", 60)}));
    EXPECT_EQ(l->getPositionX(), 60.f);
}
