#pragma once
// Plays level 1 (Clinic_View) headless, by touches computed from the live node tree: it
// waits on the scene's own state (step number, touch lock, the tool having arrived), never on
// fixed sleeps, and reaches each target with one straight move so nothing is touched on the
// way. Steps are played by the players in the table of clinic_driver.cpp; add a player there
// for each further step.
#include <functional>
#include <string>

#include "eng/geometry.h"
#include "support/game_harness.h"

class Clinic_View;
namespace eng {
class Node;
}

class ClinicDriver {
public:
    // How the bacteria game is won: every bacterium kept on one spot by a scripted shared
    // generator (set up by open(), before the build draws), or chased with the gun under the
    // lowest live one.
    enum class Bacteria { Stacked, Chase };
    struct Options {
        Bacteria bacteria = Bacteria::Stacked;
        double waitSeconds = 30.0;  // longest wait for any one state
        int maxRubEvents = 2000;    // longest rub before a rub step counts as stuck
    };
    static constexpr int kStackedValue = 400;  // inside both the build's and the wander's ranges

    explicit ClinicDriver(GameHarness& h);
    ClinicDriver(GameHarness& h, Options o);

    // Builds level 1 through the harness and makes it the running scene.
    Clinic_View* open();
    // Plays an already running level 1 (reached through the menus, for example).
    void attach(Clinic_View* v) { v_ = v; }
    Clinic_View* view() const { return v_; }

    // Plays steps first..last in turn; each must be the current step when its turn comes.
    // False at the first step that does not play; failure() says why.
    bool playSteps(int first, int last);
    bool playStep(int step);
    bool hasPlayer(int step) const;
    const std::string& failure() const { return failure_; }

    // Plays on from wherever the level stands (after clumsy play, say): the current step's
    // player, then the next one's, `steps` players at most (no limit when negative). A step
    // without a player (a presenter's hand-over) is waited out. True once the players ran
    // or the level has ended; false at the first one that does not play.
    bool playOn(int steps = -1);
    // Plays on to the level end; false (failure() says where it stuck) when it does not get there.
    bool finishLevel();
    // The celebration is on: step 38 and the next button shown.
    bool levelDone() const;

    // ---- building blocks (points in the layer's space) --------------------------------------
    void down(eng::Vec2 p);  // each queues the touch and runs one frame
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    eng::Vec2 lastPoint() const { return last_; }
    static eng::Vec2 centre(const eng::Node* n);

    bool waitFor(const std::function<bool()>& pred, const std::string& what);
    // The step is current and input is open.
    bool waitForInput(int step);
    // The node has no running actions (it has slid in).
    bool waitArrived(const eng::Node* n, const std::string& what);
    // Touch down on the node's centre; the scene must report a tool held.
    bool pickUp(const eng::Node* n, const std::string& what);
    // Down and up on the node's centre; the step number must move on to nextStep.
    bool tap(const eng::Node* n, int nextStep, const std::string& what);
    // One move to p with the tool held; the step number must move on to nextStep. Then lifts.
    bool dropAt(eng::Vec2 p, int nextStep, const std::string& what);
    // Move events alternating between p and p + (1, 0) until done() holds.
    bool rubAt(eng::Vec2 p, const std::function<bool()>& done, const std::string& what);

    // Keeps the stacked bacteria's script topped up (called on every wait while in step 5-6).
    void topUpStackedScript() const;

private:
    bool fail(const std::string& why);
    std::string state() const;

    // Players, given the step they play (see the table in clinic_driver.cpp).
    bool playSlotDrop(int step);
    bool playTankSwitch(int step);
    bool playLaser(int step);
    bool playBacteria(int step);
    bool playSewingTap(int step);
    bool playThreading(int step);
    bool playNeedle(int step);
    bool playSpray(int step);
    bool playPedicure(int step);
    bool playSlotTap(int step);
    bool playMachineButton(int step);
    bool playHandOver(int step);
    bool playCotton(int step);
    bool playClampPart(int step);
    // Steps 26-32 and 36-37: x-ray view, drill, irons, screws, screwdriver, clamp, plaster.
    bool playWoundTap(int step);
    bool playDrill(int step);
    bool playIrons(int step);
    bool playScrews(int step);
    bool playScrewdriver(int step);
    bool playClampOff(int step);
    bool playPlaster(int step);
    bool playLevelEnd(int step);

    struct Player {
        int step;
        bool (ClinicDriver::*play)(int step);
    };
    static const Player kPlayers[];

    GameHarness& h_;
    Options o_;
    Clinic_View* v_ = nullptr;
    eng::Vec2 last_{0, 0};
    std::string failure_;
};
