#pragma once
// Plays level 2 (Leg_View) headless, by touches computed from the live node tree: it waits on
// the scene's own state (tool states, the touch lock, nodes having arrived), never on fixed
// sleeps, and reaches each target with one straight move. These are the building blocks;
// the players of the stages are added beside them as the stages are built.
#include <functional>
#include <string>

#include "eng/geometry.h"
#include "support/game_harness.h"

class Leg_View;
namespace eng {
class Node;
}

class LegDriver {
public:
    struct Options {
        double waitSeconds = 30.0;  // longest wait for any one state
        int maxRubEvents = 2000;    // longest rub before a rub stage counts as stuck
    };

    explicit LegDriver(GameHarness& h);
    LegDriver(GameHarness& h, Options o);

    // Builds level 2 through the harness and makes it the running scene.
    Leg_View* open();
    void attach(Leg_View* v) { v_ = v; }
    Leg_View* view() const { return v_; }
    const std::string& failure() const { return failure_; }

    // ---- building blocks (points in the scene layer's space) --------------------------------
    void down(eng::Vec2 p);  // each queues the touch and runs one frame
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    eng::Vec2 lastPoint() const { return last_; }
    // A node's box centre as a scene-layer point (tray thumbnails and close-up nodes too).
    eng::Vec2 centre(const eng::Node* n) const;
    // The finger point that puts a tip box with this offset (design units) on the point.
    eng::Vec2 fingerForTip(eng::Vec2 target, eng::Vec2 tipOffset) const;

    bool waitFor(const std::function<bool()>& pred, const std::string& what);
    // The touch lock is open.
    bool waitForInput();
    // The node has no running actions (it has slid in). Nodes that loop forever never
    // arrive: wait on their place instead.
    bool waitArrived(const eng::Node* n, const std::string& what);
    // The node stands at the scene-layer point (within a hundredth).
    bool waitAt(const eng::Node* n, eng::Vec2 layerPoint, const std::string& what);
    // Touch down on the node's centre; `held` must hold afterwards.
    bool pickUp(const eng::Node* n, const std::function<bool()>& held, const std::string& what);
    // Down and up on the node's centre; `done` must hold afterwards.
    bool tap(const eng::Node* n, const std::function<bool()>& done, const std::string& what);
    // One move to p with the tool held; `done` must hold afterwards. Then lifts.
    bool dropAt(eng::Vec2 p, const std::function<bool()>& done, const std::string& what);
    // Move events alternating between p and p + (1, 0) until done() holds. Then lifts.
    bool rubAt(eng::Vec2 p, const std::function<bool()>& done, const std::string& what);

    bool fail(const std::string& why);

private:
    std::string state() const;

    GameHarness& h_;
    Options o_;
    Leg_View* v_ = nullptr;
    eng::Vec2 last_{0, 0};
    std::string failure_;
};
