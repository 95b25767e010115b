#pragma once
// Plays level 2 (Leg_View) headless, by touches computed from the live node tree: it waits on
// the scene's own state (tool states, touch lock, visible thumbnails, the tray at rest), never
// on fixed sleeps, and reaches each target with one straight move so nothing is touched on the
// way. Stages are played by the players in the table of leg_driver.cpp; add a player there for
// each further stage.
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
    // The stages in the order of play (main view, then the close-up view).
    enum class Stage {
        CottonStand, Spray, Ointment, Glass, Dettol, Injection, Stapler, Cream, Net, Bandages,
        Plaster, Magnifier,
    };
    struct Options {
        double waitSeconds = 30.0;  // longest wait for any one state
        int maxRubEvents = 2000;    // longest rub before a rub counts as stuck
    };

    explicit LegDriver(GameHarness& h);
    LegDriver(GameHarness& h, Options o);

    // Builds level 2 through the harness and makes it the running scene.
    Leg_View* open();
    // Plays an already running level 2 (reached through the menus, for example).
    void attach(Leg_View* v) { v_ = v; }
    Leg_View* view() const { return v_; }

    // Plays stages first..last in turn. False at the first stage that does not play;
    // failure() says why.
    bool playStages(Stage first, Stage last);
    bool playStage(Stage s);
    bool playMainView() { return playStages(Stage::CottonStand, Stage::Magnifier); }
    const std::string& failure() const { return failure_; }
    static const char* nameOf(Stage s);

    // ---- building blocks (points in the layer's space) --------------------------------------
    void down(eng::Vec2 p);  // each queues the touch and runs one frame
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    eng::Vec2 lastPoint() const { return last_; }
    // Centre of the node's box in the scene layer's space, whatever its parent (the tray's
    // thumbnails, the stand's parts, the injury layer's targets).
    eng::Vec2 centre(const eng::Node* n) const;

    bool waitFor(const std::function<bool()>& pred, const std::string& what);
    bool waitOpen(const std::string& what);  // the touch lock is clear
    // The node (and the tool tray) have no running actions: it has arrived.
    bool waitStill(const eng::Node* n, const std::string& what);
    // A tray thumbnail is shown, the tray at rest and input open.
    bool waitThumb(const eng::Node* thumb, const std::string& what);
    // Down and up on the node's centre; then the predicate must hold.
    bool tap(const eng::Node* n, const std::function<bool()>& then, const std::string& what);
    // Down on the node's centre; then the predicate must hold (the tool is held).
    bool pickUp(const eng::Node* n, const std::function<bool()>& held, const std::string& what);
    // One move to p; then the predicate must hold.
    bool moveTo(eng::Vec2 p, const std::function<bool()>& then, const std::string& what);
    // Move events alternating between p and p + (1, 0) until done() holds.
    bool rubAt(eng::Vec2 p, const std::function<bool()>& done, const std::string& what);
    int lastRubEvents() const { return rubEvents_; }

private:
    bool fail(const std::string& why);
    std::string state() const;

    bool playCottonStand();
    bool playSpray();
    bool playOintment();
    bool playGlass();
    bool playDettol();
    bool playInjection();
    bool playStapler();
    bool playCream();
    bool playNet();
    bool playBandages();
    bool playPlaster();
    bool playMagnifier();

    struct Player {
        Stage stage;
        const char* name;
        bool (LegDriver::*play)();
    };
    static const Player kPlayers[];

    GameHarness& h_;
    Options o_;
    Leg_View* v_ = nullptr;
    eng::Vec2 last_{0, 0};
    int rubEvents_ = 0;
    std::string failure_;
};
