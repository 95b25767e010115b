#pragma once
// Plays level 3 (leg_fracture) headless, by touches computed from the live node tree: it
// waits on the scene's own state (phase counters, tools having arrived), never on fixed
// sleeps, and reaches each target with one straight move so nothing is touched on the way.
// A phase is played by its player in the table of fracture_driver.cpp, from its first
// waiting value to the first waiting value of the next phase.
#include <functional>
#include <string>

#include "eng/geometry.h"
#include "support/game_harness.h"

class leg_fracture;
namespace eng {
class Node;
}

class FractureDriver {
public:
    // The phases in play order; the bone and closing phases are played in two halves each.
    enum class Phase { Skin, Incision, Retractor, BoneCleaning, PlateScrews, Closing, Plaster, LevelEnd };
    struct Options {
        double waitSeconds = 30.0;  // longest wait for any one state
        int maxRubEvents = 3000;    // longest rub before a rub step counts as stuck
    };
    using Counter = int leg_fracture::*;

    explicit FractureDriver(GameHarness& h);
    FractureDriver(GameHarness& h, Options o);

    // Builds level 3 through the harness and makes it the running scene.
    leg_fracture* open();
    // Plays an already running level 3 (reached through the menus, for example).
    void attach(leg_fracture* v) { v_ = v; }
    leg_fracture* view() const { return v_; }

    // Plays the phases first..last in turn. False at the first that does not play;
    // failure() says why.
    bool playPhases(Phase first, Phase last);
    bool playPhase(Phase p);
    bool hasPlayer(Phase p) const;
    const std::string& failure() const { return failure_; }

    // ---- building blocks (points in the layer's space) --------------------------------------
    void down(eng::Vec2 p);  // each queues the touch and runs one frame
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    eng::Vec2 lastPoint() const { return last_; }
    eng::Vec2 design(eng::Vec2 d) const;  // design point to layer point
    static eng::Vec2 centre(const eng::Node* n);
    // A layer point that a child of `parent` at `local` (the parent's own space) is drawn at.
    eng::Vec2 layerPointOf(const eng::Node* parent, eng::Vec2 local) const;

    bool waitFor(const std::function<bool()>& pred, const std::string& what);
    bool waitCounter(Counter c, int value, const std::string& what);
    // The node has no running actions (it has come to rest).
    bool waitArrived(const eng::Node* n, const std::string& what);
    // Touch down on the node's centre; the counter must read `held` after it.
    bool pickUp(const eng::Node* tool, Counter c, int held, const std::string& what);
    // One move to p with the tool held; the counter must read `value` after it. Then lifts.
    bool dropAt(eng::Vec2 p, Counter c, int value, const std::string& what);
    // Down and up at p; the counter must read `value` after the down.
    bool tapAt(eng::Vec2 p, Counter c, int value, const std::string& what);
    // Move events alternating between p and p + (1, 0) until done() holds. Then lifts.
    bool rubAt(eng::Vec2 p, const std::function<bool()>& done, const std::string& what);

private:
    bool fail(const std::string& why);
    std::string state() const;

    // Players (see the table in fracture_driver.cpp).
    bool playPlateScrews();  // bone_counter 13 to closing_counter 0 (fracture_driver_closing.cpp)
    bool playClosing();      // closing_counter 0 to 10
    bool playPlaster();      // closing_counter 10 to 24
    bool playLevelEnd();     // the next button, once it is on screen: the loading screen

    struct Player {
        Phase phase;
        bool (FractureDriver::*play)();
    };
    static const Player kPlayers[];

    GameHarness& h_;
    Options o_;
    leg_fracture* v_ = nullptr;
    eng::Vec2 last_{0, 0};
    std::string failure_;
};
