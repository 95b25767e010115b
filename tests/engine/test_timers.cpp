// Layer timers: due times, re-arming, cancelling, ordering against the action pass.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "eng/action.h"
#include "eng/headless.h"
#include "eng/layer.h"
#include "eng/stage.h"
#include "eng/timer.h"

using namespace eng;

namespace {

// A screen layer whose callbacks record the frame they ran in.
class Clock : public Layer {
public:
    static Clock* make() {
        auto* l = new Clock();
        l->init();
        l->autorelease();
        return l;
    }
    // The method pointer identifies a timer within its layer, so tick, once and other can be
    // scheduled, queried and cancelled independently.
    void tick(float dt) { note("tick", dt); }
    void once(float dt) {
        // Noted before the hook, so a callback that cancels itself or replaces the scene still
        // shows up in calls.
        note("once", dt);
        if (onOnce) onOnce();
    }
    void other(float dt) { note("other", dt); }

    static int frame() { return static_cast<int>(Stage::get().frameCount()); }
    void note(const char* what, float dt) {
        // calls and elapsed grow together, so the same index in both belongs to one callback.
        calls.push_back(std::string(what) + "@" + std::to_string(frame()));
        elapsed.push_back(dt);
    }

    std::vector<std::string> calls;
    std::vector<float> elapsed;
    std::function<void()> onOnce;
};

// Each World brings its own host, which resets the stage, so frame numbers start again from 0 in
// every case. The host is declared first because the scene and the layer are made on the stage it
// sets up.
struct World {
    HeadlessHost host;
    Scene* scene = nullptr;
    Clock* layer = nullptr;
    World() {
        scene = Scene::create();
        layer = Clock::make();
        scene->addChild(layer);
        Stage::get().runFirstScene(scene);
    }
    void frames(int n) { host.frames(n); }
};

using Strings = std::vector<std::string>;

}  // namespace

TEST(Timers, FirstCallsAndCountsFollowTheSchedule) {
    struct Case {
        const char* name;
        int startFrame;
        std::function<void(Clock*)> schedule;
        int frames;
        Strings expected;
    };
    // The arguments after the callback are the interval, the number of repeats after the first
    // call, and the delay before the first call. Due times are counted from the scheduling, not
    // from the previous call: with delay 0 and interval 0.5 s they are 0, 0.5 and 1 s, giving
    // frames 1, 30 and 60 rather than 1, 31 and 61.
    const std::vector<Case> cases = {
        {"repeating 0.1 s started at 2.5 s ticks first at 2.6 s", 150,
         [](Clock* l) { l->schedule(&Clock::tick, 0.1f); }, 18, {"tick@156", "tick@162", "tick@168"}},
        {"counted 0.7 / repeat 1 / delay 0.7 fires at 0.7 s and 1.4 s", 0,
         [](Clock* l) { l->schedule(&Clock::tick, 0.7f, 1, 0.7f); }, 200, {"tick@42", "tick@84"}},
        {"counted with no wait: delay 0 fires in the next pass", 0,
         [](Clock* l) { l->schedule(&Clock::tick, 0.5f, 2, 0.f); }, 200, {"tick@1", "tick@30", "tick@60"}},
        {"one-shot after its delay, once", 0, [](Clock* l) { l->scheduleOnce(&Clock::once, 0.5f); }, 100,
         {"once@30"}},
        {"interval 0 runs once a frame", 0, [](Clock* l) { l->schedule(&Clock::tick, 0.f); }, 3,
         {"tick@1", "tick@2", "tick@3"}},
        {"counted with a long delay then a short interval", 0,
         [](Clock* l) { l->schedule(&Clock::tick, 0.1f, 2, 1.0f); }, 200, {"tick@60", "tick@66", "tick@72"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        // Runs up to the start frame before scheduling, so a delay is shown to count from then:
        // 150 + 6 = 156.
        w.frames(c.startFrame);
        c.schedule(w.layer);
        w.frames(c.frames);
        EXPECT_EQ(w.layer->calls, c.expected);
    }
}

TEST(Timers, CallbacksGetTheElapsedSecondsAndDueTimesNeverDrift) {
    World w;
    w.layer->schedule(&Clock::tick, 0.1f);
    // Every due time falls exactly on a frame, the k-th on frame 6k. Even a tiny upward drift
    // would push a call into the following frame, so 1000 calls make an accumulated error visible.
    w.frames(6000);  // 100 s
    ASSERT_EQ(w.layer->calls.size(), 1000u);
    for (std::size_t k = 0; k < w.layer->calls.size(); ++k)
        ASSERT_EQ(w.layer->calls[k], "tick@" + std::to_string(6 * (k + 1)));
    for (float dt : w.layer->elapsed) EXPECT_NEAR(dt, 0.1f, 1e-6);

    World v;
    // The ten idle frames separate time since the start from time since the scheduling. The call
    // comes at frame 25 and must report 0.25 s.
    v.frames(10);
    v.layer->scheduleOnce(&Clock::once, 0.25f);
    v.frames(20);
    ASSERT_EQ(v.layer->elapsed.size(), 1u);
    EXPECT_NEAR(v.layer->elapsed[0], 0.25f, 1e-6);  // since the scheduling
}

TEST(Timers, SchedulingAPendingCallbackReArmsIt) {
    struct Case {
        const char* name;
        std::function<void(Clock*)> first, second;
        Strings expected;
    };
    // The second schedule is made at frame 30 and its delay counts from there, so 1 s gives frame
    // 90 and 0.1 s gives frame 36. The repeating case ticks at 12 and 24, then takes its new delay
    // and interval: 30 + 15 = 45 and 45 + 30 = 75. In the last case both calls fall on frame 36
    // and run in the order they were scheduled.
    const std::vector<Case> cases = {
        {"pending one-shot: one call, at the new time",
         [](Clock* l) { l->scheduleOnce(&Clock::once, 1.0f); },
         [](Clock* l) { l->scheduleOnce(&Clock::once, 1.0f); }, {"once@90"}},
        {"pending one-shot moved earlier",
         [](Clock* l) { l->scheduleOnce(&Clock::once, 2.0f); },
         [](Clock* l) { l->scheduleOnce(&Clock::once, 0.1f); }, {"once@36"}},
        {"repeating re-armed with a new interval",
         [](Clock* l) { l->schedule(&Clock::tick, 0.2f); },
         [](Clock* l) { l->schedule(&Clock::tick, 0.5f, 1, 0.25f); }, {"tick@12", "tick@24", "tick@45", "tick@75"}},
        {"other callbacks of the layer are not touched",
         [](Clock* l) { l->scheduleOnce(&Clock::other, 0.6f); },
         [](Clock* l) { l->scheduleOnce(&Clock::once, 0.1f); }, {"other@36", "once@36"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World w;
        c.first(w.layer);
        w.frames(30);  // 0.5 s later, still pending
        c.second(w.layer);
        // Runs to frame 180, past the replaced due times at frames 60 and 120, so a leftover timer
        // would show up as an extra call.
        w.frames(150);
        EXPECT_EQ(w.layer->calls, c.expected);
    }
}

TEST(Timers, AOneShotThatReschedulesItselfKeepsFiring) {
    World w;
    Clock* l = w.layer;
    l->onOnce = [l] { l->scheduleOnce(&Clock::once, 0.2f); };
    l->scheduleOnce(&Clock::once, 0.2f);
    w.frames(60);
    EXPECT_EQ(l->calls, (Strings{"once@12", "once@24", "once@36", "once@48", "once@60"}));
    // The timer made inside the last callback has to survive the end of the one-shot that made it.
    EXPECT_TRUE(l->isScheduled(&Clock::once));

    // Re-armed with delay 0 from inside itself: next pass, never a loop in this one.
    World v;
    Clock* m = v.layer;
    m->onOnce = [m] { m->scheduleOnce(&Clock::once, 0.f); };
    m->scheduleOnce(&Clock::once, 0.f);
    // Three passes give three calls. A timer due at once that was taken up again in the same pass
    // would never let the pass end.
    v.frames(3);
    EXPECT_EQ(m->calls, (Strings{"once@1", "once@2", "once@3"}));
}

TEST(Timers, CancellingIsSafeFromAnywhere) {
    {
        SCOPED_TRACE("inside its own callback");
        World w;
        Clock* l = w.layer;
        // The timer is a repeating one, so without this cancel it would run again at frame 12.
        l->onOnce = [l] { l->unschedule(&Clock::once); };
        l->schedule(&Clock::once, 0.1f);
        w.frames(60);
        EXPECT_EQ(l->calls, (Strings{"once@6"}));
        EXPECT_FALSE(l->isScheduled(&Clock::once));
    }
    {
        SCOPED_TRACE("a timer due in the same pass, cancelled by an earlier one");
        World w;
        Clock* l = w.layer;
        // Both timers are due at frame 30, and once was scheduled first, so it can cancel the
        // other while the pass is already under way.
        l->onOnce = [l] { l->unschedule(&Clock::other); };
        l->scheduleOnce(&Clock::once, 0.5f);
        l->scheduleOnce(&Clock::other, 0.5f);
        w.frames(60);
        EXPECT_EQ(l->calls, (Strings{"once@30"}));
    }
    {
        SCOPED_TRACE("everything, from a callback, then one scheduled again");
        World w;
        Clock* l = w.layer;
        // Cancelling everything also removes tick, which would be due again at frame 18. The timer
        // added afterwards is kept and counts from frame 15, so it runs at 15 + 6 = 21.
        l->onOnce = [l] {
            l->unscheduleAll();
            l->scheduleOnce(&Clock::other, 0.1f);
        };
        l->schedule(&Clock::tick, 0.1f);
        l->scheduleOnce(&Clock::once, 0.25f);
        w.frames(60);
        EXPECT_EQ(l->calls, (Strings{"tick@6", "tick@12", "once@15", "other@21"}));
    }
    {
        SCOPED_TRACE("nothing pending: a no-op");
        World w;
        w.layer->unschedule(&Clock::tick);
        w.layer->unscheduleAll();
        EXPECT_EQ(Stage::get().timers().size(), 0u);
    }
}

TEST(Timers, ASequenceCallBackDueAtTheSameTimeRunsFirst) {
    World w;
    Clock* l = w.layer;
    // The timer is scheduled before the action, yet the call-back comes first: the order follows
    // from the action pass preceding the timers, not from the order of the requests.
    l->scheduleOnce(&Clock::once, 1.0f);
    l->runAction(seq(delay(1.0f), call([l] { l->note("call-back", 0); })));
    w.frames(90);
    EXPECT_EQ(l->calls, (Strings{"call-back@60", "once@60"}));
}

TEST(Timers, PausedClockHoldsTimersAndResumingDoesNotCatchUp) {
    World w;
    w.layer->schedule(&Clock::tick, 0.5f);
    w.frames(10);
    Stage::get().pauseClock();
    w.frames(100);
    EXPECT_TRUE(w.layer->calls.empty());
    Stage::get().resumeClock();
    w.frames(50);
    // Paused frames still raise the frame count but add no time. The first tick needs 30 running
    // frames: 10 before the pause and 20 after its 100 frames, which is frame 130.
    EXPECT_EQ(w.layer->calls, (Strings{"tick@130", "tick@160"}));
}

TEST(Timers, OnlyLayersOfTheRunningSceneFire) {
    {
        SCOPED_TRACE("a layer outside the scene is held, then counts once added");
        World w;
        Clock* loose = Clock::make();
        // The layer has no parent yet, so this keeps it alive until the scene takes it over; then
        // the extra reference is given back.
        loose->retain();
        loose->scheduleOnce(&Clock::once, 0.5f);
        w.frames(60);
        EXPECT_TRUE(loose->calls.empty());
        w.scene->addChild(loose);
        loose->release();
        w.frames(60);
        // The 60 frames outside the scene do not count towards the delay, so the call comes 30
        // frames after the layer is added.
        EXPECT_EQ(loose->calls, (Strings{"once@90"}));
    }
    {
        SCOPED_TRACE("the outgoing scene gets no timer call once a replacement is asked");
        World w;
        Clock* l = w.layer;
        // The old scene is freed after the replacement, and this reference keeps its layer
        // readable for the check below.
        l->retain();
        l->schedule(&Clock::tick, 0.1f);
        w.frames(6);
        Stage::get().replaceScene(Scene::create());
        w.frames(60);
        EXPECT_EQ(l->calls, (Strings{"tick@6"}));
        l->release();
    }
    {
        SCOPED_TRACE("a timer faster than the frame that freezes its scene catches up no more");
        World w;
        Clock* l = w.layer;
        l->retain();
        // The first of the four calls freezes the scene, so the three still owed in that frame
        // must be dropped.
        l->onOnce = [] { Stage::get().replaceScene(Scene::create()); };
        l->schedule(&Clock::once, 0.004f);  // four due times in the first frame
        w.frames(3);
        EXPECT_EQ(l->calls, (Strings{"once@1"}));
        l->release();
    }
    {
        SCOPED_TRACE("nor one that detaches its own layer without cleanup");
        World w;
        Clock* l = w.layer;
        l->retain();
        // Passing false leaves the timers registered. The layer is then out of the running scene,
        // so they stop counting but still report as scheduled.
        l->onOnce = [l] { l->removeFromParent(false); };
        l->schedule(&Clock::once, 0.004f);
        w.frames(3);
        EXPECT_EQ(l->calls, (Strings{"once@1"}));
        EXPECT_TRUE(l->isScheduled(&Clock::once)) << "held, not cancelled";
        l->release();
    }
    {
        SCOPED_TRACE("a freed layer leaves nothing behind");
        World w;
        w.layer->schedule(&Clock::tick, 0.1f);
        w.layer->scheduleOnce(&Clock::once, 0.3f);
        // Nothing else holds the layer, so it is freed although no cleanup was asked for. Its
        // timers have to go with it, or later passes would call into a dead object. The layer
        // pointer in w must not be used after this.
        w.scene->removeChild(w.layer, false);
        w.frames(60);
        EXPECT_EQ(Stage::get().timers().size(), 0u);
    }
}

TEST(Timers, AResetFromInsideACallbackEndsThePassSafely) {
    World w;
    Clock* l = w.layer;
    l->retain();  // outlives the reset, so only the pass itself is at stake
    // Empties the timer list while the pass is still going through it, so the pass must not go on
    // to the second timer.
    l->onOnce = [] { Stage::get().reset(); };
    l->scheduleOnce(&Clock::once, 0.5f);
    l->scheduleOnce(&Clock::other, 0.5f);  // due in the same pass, after the reset
    // The frames after the reset run without a scene and must find no timer left to call.
    w.frames(60);
    EXPECT_EQ(l->calls, (Strings{"once@30"}));
    EXPECT_EQ(Stage::get().timers().size(), 0u);
    l->release();
}
