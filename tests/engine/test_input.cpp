// Touch and key dispatch, and push buttons.
#include <string>
#include <vector>

#include "eng/node.h"
#include "eng/sprite.h"
#include "eng/widgets.h"
#include "media_fixture.h"

using namespace eng;
using media_test::StageTest;

namespace {

// A listener that logs its events as "<name>:<event>".
TouchListener recorder(std::vector<std::string>& log, const std::string& name, bool claim,
                       bool swallow) {
    // The name and the claim are copied into the handlers but the log is held by reference, so it
    // must outlive every dispatch. onCancel stays unset, which is why a cancelled touch shows up
    // in these logs as ":up".
    TouchListener l;
    l.swallow = swallow;
    l.onDown = [&log, name, claim](const Touch&) {
        log.push_back(name + ":down");
        return claim;
    };
    l.onMove = [&log, name](const Touch&) { log.push_back(name + ":move"); };
    l.onUp = [&log, name](const Touch&) { log.push_back(name + ":up"); };
    return l;
}

Button* makeButton(Node* parent, const std::string& picture, Vec2 at) {
    // The size is registered before the button is created, so its box is known: placed at (200,
    // 200) it covers x 150..250 and y 175..225 while unscaled. Global z 10 puts it above
    // everything left at 0.
    Assets::get().catalog().overridePicture(picture, {100, 50});
    Button* b = Button::create(picture);
    b->setPosition(at);
    b->setGlobalZOrder(10);
    parent->addChild(b);
    return b;
}

}  // namespace

class Input : public StageTest {};

TEST_F(Input, SwallowingButtonsOverlayHideTheSceneListener) {
    std::vector<std::string> log;
    layer->addTouchListener(recorder(log, "scene", true, true));

    Layer* popup = Layer::create();
    layer->addChild(popup, 100);
    popup->addTouchListener(recorder(log, "popup", true, false));
    std::vector<int> presses;
    Button* yes = makeButton(popup, "yes.png", {200, 200});
    yes->addPressHandler([&](Button*, ButtonPhase p) { presses.push_back(static_cast<int>(p)); });

    // The point lies inside the button's box. The button is offered the touch first and swallows
    // it, so neither the pop-up's own listener nor the scene's hears it, and the handler sees only
    // pressed (0) and released (2).
    down({210, 190});
    up({210, 190});
    EXPECT_EQ(presses, (std::vector<int>{0, 2}));
    EXPECT_TRUE(log.empty()) << log.front();

    // Beside the button: the pop-up's own listener claims without swallowing, the scene gets it.
    down({600, 900});
    move({600, 900});
    up({600, 900});
    EXPECT_EQ(log, (std::vector<std::string>{"popup:down", "scene:down", "popup:move", "scene:move",
                                             "popup:up", "scene:up"}));
}

TEST_F(Input, ListenerAddedDuringDownWaitsForTheNextTouch) {
    std::vector<std::string> log;
    TouchListener adder = recorder(log, "low", true, false);
    // Only the down handler is replaced; the recorder's move and up handlers stay. The node is
    // added in the middle of the dispatch, with z 5 above the layer that is being offered the
    // touch.
    adder.onDown = [&](const Touch&) {
        log.push_back("low:down");
        Node* top = Node::create();
        layer->addChild(top, 5);
        top->addTouchListener(recorder(log, "late", true, false));
        return true;
    };
    layer->addTouchListener(adder);
    down({1, 1});
    up({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"low:down", "low:up"}));
    log.clear();
    down({1, 1});
    // front() on an empty log would be undefined, so the test stops here if nothing arrived. The
    // late listener now comes first because its node is drawn above the layer.
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "late:down");
}

TEST_F(Input, NonSwallowingClaimantPassesOnAndBothGetEveryMove) {
    std::vector<std::string> log;
    Node* below = Node::create();
    Node* above = Node::create();
    layer->addChild(below);
    layer->addChild(above);
    below->addTouchListener(recorder(log, "below", true, true));
    above->addTouchListener(recorder(log, "above", true, false));

    std::vector<Vec2> deltas;
    TouchListener watch;
    watch.onDown = [](const Touch&) { return true; };
    watch.onMove = [&](const Touch& t) { deltas.push_back(t.getDelta()); };
    Node* watcher = Node::create();
    layer->addChild(watcher);
    // The watcher's node is added last, so it is offered the down first. It claims without
    // swallowing, and the swallow further down in "below" takes nothing away from it or from
    // "above", which had already claimed.
    watcher->addTouchListener(watch);

    down({10, 10});
    move({10, 10});  // no displacement: still delivered
    move({15, 12});
    up({15, 12});
    EXPECT_EQ(log, (std::vector<std::string>{"above:down", "below:down", "above:move", "below:move",
                                             "above:move", "below:move", "above:up", "below:up"}));
    // The first move repeats the down point and gives a zero delta; the second goes from (10, 10)
    // to (15, 12). Each delta is measured from the previous event, not from the start.
    EXPECT_EQ(deltas, (std::vector<Vec2>{{0, 0}, {5, 2}}));
}

TEST_F(Input, OfferedInReverseDrawOrder) {
    // Draw order here: neg (z -1 child of a), a, a2 (child of a), b, then g (global z 1).
    std::vector<std::string> log;
    Node* a = Node::create();
    Node* b = Node::create();
    Node* g = Node::create();
    Node* neg = Node::create();
    Node* a2 = Node::create();
    // g is the layer's first child and would be drawn before a and b, so only its global z can
    // bring it to the front of the first offer.
    layer->addChild(g);
    g->setGlobalZOrder(1);
    layer->addChild(a);
    layer->addChild(b);
    a->addChild(neg, -1);
    a->addChild(a2);
    // Listeners are registered in an order that matches neither draw order nor its reverse, and
    // each one refuses, so the log shows the complete offer from top to bottom.
    for (auto [n, name] : std::vector<std::pair<Node*, const char*>>{
             {a, "a"}, {b, "b"}, {g, "g"}, {neg, "neg"}, {a2, "a2"}, {layer, "layer"}, {scene, "scene"}})
        n->addTouchListener(recorder(log, name, false, false));
    // Two listeners on one node: the later one is offered first.
    b->addTouchListener(recorder(log, "b-late", false, false));
    down({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"g:down", "b-late:down", "b:down", "a2:down", "a:down",
                                             "neg:down", "layer:down", "scene:down"}));
    // Z changes at run time re-sort the offer: a rises above b, g drops to the tree order.
    log.clear();
    // This ends the touch before the same id goes down again. Nobody claimed it, so it adds
    // nothing to the log.
    up({0, 0});
    // The layer's children now sort as g, b, a: g and b share z 0 and g arrived first. Draw order
    // is scene, layer, g, b, neg, a, a2, and the log below is its reverse.
    a->setLocalZOrder(1);
    g->setGlobalZOrder(0);
    down({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"a2:down", "a:down", "neg:down", "b-late:down", "b:down",
                                             "g:down", "layer:down", "scene:down"}));
}

TEST_F(Input, ClaimHoldsAndOnlyClaimantsHearTheTouch) {
    std::vector<std::string> log;
    layer->addTouchListener(recorder(log, "claimer", true, false));
    Node* other = Node::create();
    layer->addChild(other);
    other->addTouchListener(recorder(log, "refuser", false, false));
    down({0, 0});
    Node* newcomer = Node::create();
    layer->addChild(newcomer, 9);
    // The newcomer is on top and would claim and swallow, but it was not there when the touch went
    // down. The refuser gave up its share by returning false, so the move and up go to the claimer
    // alone.
    newcomer->addTouchListener(recorder(log, "newcomer", true, true));
    move({1, 1});
    up({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"refuser:down", "claimer:down", "claimer:move", "claimer:up"}));
}

TEST_F(Input, NodesOutsideTheRunningSceneGetNothing) {
    std::vector<std::string> log;
    Node* detached = Node::create();
    // This node never gets a parent, so the extra reference keeps it alive until the release at
    // the end. Listeners go away with their node, and a freed node would make the test pass for
    // the wrong reason.
    detached->retain();
    detached->addTouchListener(recorder(log, "detached", true, false));
    detached->addKeyListener({[&](int) { log.push_back("detached:key"); }});
    Node* removed = Node::create();
    layer->addChild(removed);
    removed->retain();
    removed->addTouchListener(recorder(log, "removed", true, false));
    // The retain above outweighs the reference that the parent drops here, so the node and its
    // listener still exist while the touch and key go by.
    layer->removeChild(removed);
    down({0, 0});
    up({0, 0});
    Stage::get().input().dispatchKeyRelease(6);
    EXPECT_TRUE(log.empty());

    // A claimant whose scene is being replaced hears nothing more of its touch.
    layer->addTouchListener(recorder(log, "layer", true, false));
    down({0, 0});
    // The layer leaves the running scene while it holds the touch. Its claim does not keep it
    // listening, not even for a closing up.
    Stage::get().replaceScene(Scene::create());
    move({1, 1});
    up({1, 1});
    EXPECT_EQ(log, (std::vector<std::string>{"layer:down"}));
    detached->release();
    removed->release();
}

TEST_F(Input, CancelFallsBackToUp) {
    std::vector<std::string> log;
    layer->addTouchListener(recorder(log, "plain", true, false));
    TouchListener c = recorder(log, "cancelable", true, false);
    c.onCancel = [&](const Touch&) { log.push_back("cancelable:cancel"); };
    Node* n = Node::create();
    layer->addChild(n);
    n->addTouchListener(c);
    down({0, 0});
    // The child has its own onCancel and hears the cancel there; the layer's listener has none and
    // gets the same event through onUp.
    cancel({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"cancelable:down", "plain:down", "cancelable:cancel", "plain:up"}));
}

TEST_F(Input, OddSequencesAreHarmless) {
    std::vector<std::string> log;
    layer->addTouchListener(recorder(log, "l", true, false));
    // A move or up for an id that is not down is dropped. The second down of id 3 first ends the
    // running touch, logged as "l:up" for want of an onCancel, and then starts a new one; the
    // surplus up at the end has nothing left to close.
    move({0, 0});  // never went down
    up({0, 0});
    down({0, 0}, 3);
    down({5, 5}, 3);  // down twice: the first is ended as cancelled
    up({5, 5}, 3);
    up({5, 5}, 3);
    EXPECT_EQ(log, (std::vector<std::string>{"l:down", "l:up", "l:down", "l:up"}));
}

TEST_F(Input, TouchCarriesStartAndPreviousLocations) {
    std::vector<Touch> seen;
    TouchListener l;
    l.onDown = [&](const Touch& t) { seen.push_back(t); return true; };
    l.onMove = [&](const Touch& t) { seen.push_back(t); };
    l.onUp = [&](const Touch& t) { seen.push_back(t); };
    layer->addTouchListener(l);
    down({1, 2});
    move({3, 4});
    up({5, 6});
    // The indices below need all three events. By the up, the start is still the down point, while
    // the previous location has advanced to the move's point.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[2].getStartLocation(), Vec2(1, 2));
    EXPECT_EQ(seen[2].getPreviousLocation(), Vec2(3, 4));
    EXPECT_EQ(seen[2].getLocation(), Vec2(5, 6));
}

TEST_F(Input, StageMapsWindowPixelsToDesignSpace) {
    Stage::get().setDevicePixelSize({1536, 1024});
    Stage::get().setDesignResolution({768, 1024});
    // The start value cannot be the expected result, so a touch that never arrives fails the
    // check.
    Vec2 got{-1, -1};
    layer->addTouchListener({[&](const Touch& t) { got = t.location; return true; }, {}, {}, {}, false});
    // Window pixels count from the top left, design space from the bottom left. Half the width
    // gives x 300 / 2 = 150, and the equal heights give y 1024 - 24 = 1000. The touch is only
    // queued here and is delivered by frame().
    Stage::get().queueTouch(Phase::Down, 0, {300, 24});
    frame();
    EXPECT_EQ(got, Vec2(150, 1000));
}

TEST_F(Input, ListenersDieWithTheirNode) {
    std::vector<std::string> log;
    Node* n = Node::create();
    layer->addChild(n);
    n->addTouchListener(recorder(log, "n", true, false));
    n->addKeyListener({[&](int) { log.push_back("n:key"); }});
    // The key listener is not part of this count.
    EXPECT_EQ(Stage::get().input().touchListenerCount(), 1u);
    down({0, 0});
    layer->removeChild(n);
    // Removal alone leaves the node alive until the pool drains. Draining in the middle of the
    // touch takes the listener and its claim away, so the move, up and key below must find nothing
    // to call in the freed node.
    drainReleasePool();  // n is freed while it holds the touch
    EXPECT_EQ(Stage::get().input().touchListenerCount(), 0u);
    move({1, 1});
    up({1, 1});
    Stage::get().input().dispatchKeyRelease(1);
    EXPECT_EQ(log, (std::vector<std::string>{"n:down"}));
}

TEST_F(Input, ListenerRemovedByAnEarlierHandlerIsSkipped) {
    std::vector<std::string> log;
    Node* low = Node::create();
    layer->addChild(low);
    ListenerId lowId = low->addTouchListener(recorder(log, "low", true, false));
    Node* top = Node::create();
    layer->addChild(top);
    // The top node is offered the down first and removes the listener that is next in line. It
    // neither claims nor swallows, so the removal is the only thing that can keep "low" silent.
    top->addTouchListener({[&](const Touch&) {
                               log.push_back("top:down");
                               low->removeListener(lowId);
                               return false;
                           },
                           {}, {}, {}, false});
    down({0, 0});
    EXPECT_EQ(log, (std::vector<std::string>{"top:down"}));
}

TEST_F(Input, KeyReleasesReachEveryActiveKeyListener) {
    std::vector<int> keys;
    layer->addKeyListener({[&](int k) { keys.push_back(k); }});
    Node* child = Node::create();
    layer->addChild(child);
    child->addKeyListener({[&](int k) { keys.push_back(k * 10); }});
    Stage::get().queueKeyRelease(6);
    frame();
    // Keys also go from the topmost node down, but nothing claims them: the child, which logs ten
    // times the code, gives 60 before the layer's 6.
    EXPECT_EQ(keys, (std::vector<int>{60, 6}));
}

// --- push buttons ----------------------------------------------------------------------

TEST_F(Input, ButtonDeliversEveryPhaseInOrder) {
    // The box covers x 50..150 and y 75..125, so (110, 100) is inside and (400, 400) is outside.
    Button* b = makeButton(layer, "b.png", {100, 100});
    std::vector<std::pair<Button*, int>> got;
    b->addPressHandler([&](Button* s, ButtonPhase p) { got.push_back({s, static_cast<int>(p)}); });
    down({100, 100});
    EXPECT_TRUE(b->isPressed());
    move({110, 100});
    up({110, 100});    // lifted inside: released
    down({100, 100});
    move({400, 400});  // dragged off
    // The pressed look goes as soon as the touch leaves the box, before the finger is lifted, yet
    // the button keeps the touch and still reports how it ends.
    EXPECT_FALSE(b->isPressed());
    up({400, 400});    // lifted outside: cancelled
    down({100, 100});
    cancel({100, 100});
    // The numbers are 0 pressed, 1 moved, 2 released and 3 cancelled. The three touches end in 2
    // when lifted inside, 3 when lifted outside and 3 when the touch itself is cancelled, so each
    // press has exactly one ending.
    std::vector<std::pair<Button*, int>> want{{b, 0}, {b, 1}, {b, 2}, {b, 0}, {b, 1}, {b, 3}, {b, 0}, {b, 3}};
    EXPECT_EQ(got, want);
    EXPECT_FALSE(b->isPressed());
}

TEST_F(Input, ButtonHitsThroughEveryParentTransform) {
    Node* holder = Node::create();
    holder->setPosition(300, 300);
    holder->setScale(2.f);
    holder->setRotation(90);  // clockwise
    layer->addChild(holder);
    Button* b = makeButton(holder, "b.png", {50, 0});  // 100 x 50 box
    int presses = 0;
    // Only the pressed phase counts, so a hit adds 1 and the release that follows adds nothing.
    b->addPressHandler([&](Button*, ButtonPhase p) { presses += p == ButtonPhase::Pressed; });
    // Holder space (x, y) lands at (300 + 2y, 300 - 2x): the button's 100 x 50 box becomes
    // x 250..350, y 100..300, centred on (300, 200).
    struct Case { Vec2 at; bool hit; };
    for (Case c : {Case{{300, 200}, true}, Case{{345, 280}, true}, Case{{360, 200}, false},
                   Case{{300, 110}, true}, Case{{300, 90}, false}}) {
        // The count starts again for each point, so one wrong case does not spoil the next.
        presses = 0;
        down(c.at);
        up(c.at);
        EXPECT_EQ(presses, c.hit ? 1 : 0) << c.at.x << "," << c.at.y;
    }
}

TEST_F(Input, HiddenDisabledOrParkedButtonsLetTouchesThrough) {
    std::vector<std::string> log;
    layer->addTouchListener(recorder(log, "scene", true, true));
    Layer* popup = Layer::create();
    layer->addChild(popup, 100);
    Button* b = makeButton(popup, "b.png", {100, 100});
    int presses = 0;
    b->addPressHandler([&](Button*, ButtonPhase) { ++presses; });

    // Each tap is one down and one up: two scene log entries if the button lets it through, two
    // handler calls if it does not.
    auto tap = [&] {
        down({100, 100});
        up({100, 100});
    };
    popup->setVisible(false);  // a hidden parent hides the button too
    tap();
    popup->setVisible(true);
    b->setEnabled(false);
    tap();
    b->setEnabled(true);
    b->setPosition(10000, 10000);
    tap();
    b->setPosition(100, 100);
    // A scale of 0 leaves the button at the tapped point but without a box to hit, which differs
    // from moving it away.
    b->setScale(0.f);  // no area left
    tap();
    EXPECT_EQ(presses, 0);
    // Four taps went past the button with two events each, hence 8. The last tap, on the fully
    // transparent button, is taken by it: presses rises to 2 and the log stays at 8.
    EXPECT_EQ(log.size(), 8u);
    b->setScale(1.f);
    b->setOpacity(0);  // transparent still takes touches
    tap();
    EXPECT_EQ(presses, 2);
    EXPECT_EQ(log.size(), 8u);
}

TEST_F(Input, ButtonShowsItsPressedPicture) {
    Assets::get().catalog().overridePicture("n.png", {100, 50});
    Assets::get().catalog().overridePicture("p.png", {120, 60});
    Button* b = Button::create("n.png", "p.png");
    b->setPosition(100, 100);
    layer->addChild(b);
    // The pressed picture brings its own size, so the content box, which also decides hits, grows
    // to 120 x 60 while the button is held and shrinks back on release.
    down({100, 100});
    EXPECT_EQ(b->pictureName(), "p.png");
    EXPECT_EQ(b->getContentSize(), Size(120, 60));
    up({100, 100});
    EXPECT_EQ(b->pictureName(), "n.png");
    EXPECT_EQ(b->getContentSize(), Size(100, 50));
}

TEST_F(Input, ButtonRemovedInItsOwnHandlerIsSafe) {
    Button* b = makeButton(layer, "b.png", {100, 100});
    int calls = 0;
    // The button leaves the tree while its own handler is running, so it must stay alive until the
    // handler returns. After the frame frees it, the rest of the touch reaches nobody and the
    // count stays at 1.
    b->addPressHandler([&](Button* s, ButtonPhase) {
        ++calls;
        s->removeFromParent();
    });
    down({100, 100});
    frame();  // freed at the end of the frame
    move({100, 100});
    up({100, 100});
    EXPECT_EQ(calls, 1);
}

// ---- ending a node's touches -------------------------------------------------------------

TEST_F(Input, CancelledTouchEndsOnceAndTheRestPassesTheNodeBy) {
    std::vector<std::string> log;
    layer->addTouchListener(recorder(log, "scene", true, false));
    Node* other = Node::create();
    layer->addChild(other, 5);
    other->addTouchListener(recorder(log, "other", true, false));

    down({1, 1});
    move({4, 5});
    // Only the layer's own claim ends, at once and as "scene:up". The other node is a child of the
    // layer and still keeps its touch, so the cancel does not spread to descendants.
    Stage::get().input().cancelTouchesOf(layer);
    move({6, 6});
    up({7, 7});
    EXPECT_EQ(log, (std::vector<std::string>{"other:down", "scene:down", "other:move", "scene:move",
                                             "scene:up", "other:move", "other:up"}));
}

TEST_F(Input, CancelArrivesAtTheLastPointThroughOnCancel) {
    std::vector<Touch> ends;
    std::vector<std::string> log;
    TouchListener l = recorder(log, "l", true, false);
    l.onCancel = [&](const Touch& t) { ends.push_back(t); };
    layer->addTouchListener(l);
    down({1, 2}, 7);
    move({3, 4}, 7);
    bool thenRan = false;
    // With no handler running, the cancel and then the callback are carried out before this call
    // returns. The event carries the touch's id, its last point (3, 4) and its start (1, 2).
    Stage::get().input().cancelTouchesOf(layer, [&] { thenRan = true; });
    EXPECT_TRUE(thenRan);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].id, 7);
    EXPECT_EQ(ends[0].getLocation(), Vec2(3, 4));
    EXPECT_EQ(ends[0].getStartLocation(), Vec2(1, 2));
    // The touch is gone for it: a fresh down of the same id is a plain new touch.
    down({9, 9}, 7);
    up({9, 9}, 7);
    EXPECT_EQ(log, (std::vector<std::string>{"l:down", "l:move", "l:down", "l:up"}));
    // Id 7 went down again without an up in between, and this shows that the cancelled touch was
    // not still counted as being down.
    EXPECT_EQ(logCount(LogLevel::Warn, "went down twice"), 0u);
}

// A second finger's down handler asks for the cancel: that handler is never re-entered, the
// first finger ends once it returns, the second finger's own claim ends too, and `then` runs last.
TEST_F(Input, CancelAskedFromADownHandlerWaitsForItAndEndsThatDownToo) {
    std::vector<std::string> log;
    bool inDown = false;
    TouchListener l;
    l.onDown = [&](const Touch& t) {
        // The flag is set for as long as the handler runs. An up delivered from inside
        // cancelTouchesOf would be logged as "re-entered up" and fail the comparison.
        inDown = true;
        log.push_back("down" + std::to_string(t.id));
        if (t.id == 2)
            Stage::get().input().cancelTouchesOf(layer, [&] { log.push_back("then"); });
        inDown = false;
        return true;
    };
    l.onMove = [&](const Touch& t) { log.push_back("move" + std::to_string(t.id)); };
    l.onUp = [&](const Touch& t) {
        log.push_back((inDown ? "re-entered up" : "up") + std::to_string(t.id));
    };
    layer->addTouchListener(l);
    down({1, 1}, 1);
    down({2, 2}, 2);
    // Both fingers have been ended by now, so these moves and ups add nothing to the log.
    move({3, 3}, 1);
    move({3, 3}, 2);
    up({3, 3}, 1);
    up({3, 3}, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"down1", "down2", "up1", "up2", "then"}));
}

TEST_F(Input, CancelWithNothingHeldOnlyRunsThen) {
    std::vector<std::string> log;
    layer->addTouchListener(recorder(log, "l", true, false));
    int thenRuns = 0;
    Stage::get().input().cancelTouchesOf(layer, [&] { ++thenRuns; });
    // A null node is accepted and holds no touches, but the callback still runs, so a caller can
    // rely on it to continue.
    Stage::get().input().cancelTouchesOf(nullptr, [&] { ++thenRuns; });
    EXPECT_EQ(thenRuns, 2);
    EXPECT_TRUE(log.empty());
}
