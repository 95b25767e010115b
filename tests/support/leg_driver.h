#pragma once
// Plays level 2 (Leg_View) headless, by touches computed from the live node tree: it waits on
// the scene's own state (tool states, touch lock, a tool standing at its home), never on fixed
// sleeps, and reaches each target with one straight move so nothing is touched on the way.
// Add players for further stages beside the ones here.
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
        int maxRubEvents = 2000;    // longest rub before a rub step counts as stuck
    };

    explicit LegDriver(GameHarness& h);
    LegDriver(GameHarness& h, Options o);

    // Builds level 2 through the harness and makes it the running scene.
    Leg_View* open();
    // Plays an already running level 2 (reached through the menus, for example).
    void attach(Leg_View* v) { v_ = v; }
    Leg_View* view() const { return v_; }
    const std::string& failure() const { return failure_; }

    // ---- building blocks (points in the scene layer's space) -------------------------------
    void down(eng::Vec2 p);  // each queues the touch and runs one frame
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    eng::Vec2 lastPoint() const { return last_; }
    // Centre of a node's box in the scene layer's space, through its parents.
    eng::Vec2 centre(const eng::Node* n) const;

    bool waitFor(const std::function<bool()>& pred, const std::string& what);
    bool waitOpen(const std::string& what);  // the touch lock is clear
    // The node has no running actions: it has arrived.
    bool waitStill(const eng::Node* n, const std::string& what);
    // Down on the node's centre; then the predicate must hold (the tool is held).
    bool pickUp(const eng::Node* n, const std::function<bool()>& held, const std::string& what);

    // ---- the close-up view (stages 13 to 24; leg_driver_close_up.cpp) ----------------------
    // Design units (offsets, homes) to layer units by the scene's design scale.
    eng::Vec2 scaled(eng::Vec2 design) const;
    // The finger point that puts a tip riding at tipOffset (design units) on the node's centre.
    eng::Vec2 fingerFor(const eng::Node* target, eng::Vec2 tipOffset) const;
    // The node stands at its design home (tools that pulse never stop running actions).
    bool waitAt(const eng::Node* n, eng::Vec2 designHome, const std::string& what);
    // Touch down on the node's centre; the tool state must become 1.
    bool pickUpTool(const eng::Node* n, const int& state, const std::string& what);
    // Down and up on the node's centre, whatever it does.
    void tapOnce(const eng::Node* n);
    // One move that puts the tip on the target's centre; the state must leave 1 (the drop
    // took). Then lifts.
    bool dropTip(const eng::Node* target, eng::Vec2 tipOffset, const int& state,
                 const std::string& what);
    // Move events alternating between the tip on the target and one unit beside, until done.
    bool rubTip(const eng::Node* target, eng::Vec2 tipOffset, const std::function<bool()>& done,
                const std::string& what);

    // The state the magnifier tap leaves: the main view's tools done, the view zoomed in and
    // its tools shown. For tests that start at the close-up.
    bool openCloseUpDirectly();
    // Plays the close-up from the germ pop to the next button having come in.
    bool playCloseUp();
    bool playGermPop();
    bool playShower();
    bool playDryer();
    bool playBelt();
    bool playCloseUpInjection();
    bool playTweezer();
    bool playPlucker();
    bool playScanner();
    bool playBones();
    bool playGlue();
    bool playNewNail();
    bool playClip();
    bool waitForNextButton();

    // Tip offsets of the close-up tools (design units).
    static constexpr eng::Vec2 kPinTip{95, -110};
    static constexpr eng::Vec2 kShowerTip{210, 40};
    static constexpr eng::Vec2 kDryerTip{-70, 220};
    static constexpr eng::Vec2 kInjectionTip{-120, 110};
    static constexpr eng::Vec2 kTweezerTip{120, -85};
    static constexpr eng::Vec2 kPluckerTip{143, -100};
    static constexpr eng::Vec2 kGlueTip{80, 175};
    static constexpr eng::Vec2 kOwnBox{0, 0};

private:
    bool fail(const std::string& why);
    std::string state() const;
    std::string closeUpState() const;

    GameHarness& h_;
    Options o_;
    Leg_View* v_ = nullptr;
    eng::Vec2 last_{0, 0};
    std::string failure_;
};
