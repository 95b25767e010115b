// A scripted play may only touch where a finger can: inside the window.
#include <gtest/gtest-spi.h>

#include "eng/eng.h"
#include "support/game_harness.h"

namespace {

// Sends one press and one release per table row to a layer with a counting listener, then compares
// what the listener received with what the harness refused. Each row builds its own harness and
// scene, so the counters start at zero and the off-window option applies to that row alone.
struct Case {
    const char* name;
    eng::Vec2 pixels;
    bool offWindowTouches;
    bool delivered;
};

TEST(HarnessTouch, TouchesOutsideTheWindowAreRefusedAndFailTheTestUnlessAsked) {
    // Positions on the far edges still count as inside: x 768 is delivered in a 768 pixel wide
    // window, while 769 and y -1 are refused.
    const Case cases[] = {
        {"inside", {100, 100}, false, true},
        {"on the far corner", {768, 1024}, false, true},
        {"right of the window", {769, 100}, false, false},
        {"above the window", {100, -1}, false, false},
        {"off the window on purpose", {-500, 2000}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameOptions o;
        o.offWindowTouches = c.offWindowTouches;
        GameHarness h(o);
        auto* scene = eng::Scene::create();
        auto* layer = eng::Layer::create();
        scene->addChild(layer);
        int downs = 0, ups = 0;
        eng::TouchListener l;
        l.onDown = [&](const eng::Touch&) { return ++downs, true; };
        l.onUp = [&](const eng::Touch&) { ++ups; };
        layer->addTouchListener(l);
        h.runScene(scene);
        if (c.delivered) {
            h.tapPixels(c.pixels);
        } else {
            // The macro accepts exactly one failure from its statement, so press and release are
            // wrapped separately, which makes the two refusals checked below.
            EXPECT_NONFATAL_FAILURE(h.touchDown(c.pixels), "outside the 768x1024 window");
            EXPECT_NONFATAL_FAILURE(h.touchUp(c.pixels), "outside the 768x1024 window");
            h.frames(1);
        }
        EXPECT_EQ(downs, c.delivered ? 1 : 0);
        EXPECT_EQ(ups, c.delivered ? 1 : 0);
        EXPECT_EQ(h.refusedTouches(), c.delivered ? 0 : 2);
    }
}

}  // namespace
