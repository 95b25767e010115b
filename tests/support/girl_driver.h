#pragma once
// Plays level 4 (DadoDirOzizuva) headless, by touches computed from the live node tree: it
// waits on the scene's own state (step number, markers, drone phase, a tool having arrived),
// never on fixed sleeps, and reaches each target with one straight move so nothing is touched
// on the way (the joystick, which steers by many small pushes, is the exception). Steps are
// played by the players in the table of girl_driver.cpp, in the level's order of play (the
// step number is not monotonic: 11 is followed by 25, 26 and the dot puzzle's 12 to 20, then
// 30); add a player there for each further step.
#include <functional>
#include <string>
#include <vector>

#include "eng/geometry.h"
#include "support/game_harness.h"

class DadoDirOzizuva;
namespace eng {
class Node;
}

class GirlDriver {
public:
    struct Options {
        double waitSeconds = 30.0;  // longest wait for any one state
        int maxRubEvents = 1000;    // longest rub before a rub step counts as stuck
        int maxSteerEvents = 2000;  // longest flight before the drone counts as stuck
        // Runs at each pick-up before its own touch (clumsy-play tests lift early and re-grab
        // there); `held` tells whether the tool is held now.
        std::function<void(const eng::Node* tool, const std::function<bool()>& held, const std::string& what)>
            beforePickUp;
    };

    explicit GirlDriver(GameHarness& h);
    GirlDriver(GameHarness& h, Options o);

    // Builds level 4 through the harness and makes it the running scene.
    DadoDirOzizuva* open();
    // Plays an already running level 4 (reached through the menus, for example).
    void attach(DadoDirOzizuva* v) { v_ = v; }
    DadoDirOzizuva* view() const { return v_; }

    // The step numbers that wait for the player, in the order the level reaches them.
    static const std::vector<int>& playOrder();
    // Plays the steps from first to last along playOrder(); each must be the current step when
    // its turn comes. False at the first step that does not play; failure() says why.
    bool playSteps(int first, int last);
    bool playStep(int step);
    bool hasPlayer(int step) const;
    const std::string& failure() const { return failure_; }

    // Plays on from wherever the level stands (after clumsy play, say): the player of the
    // current step (the dot puzzle's for 12 to 19), `steps` players at most (no limit when
    // negative); a step without a player is waited out. Tools and marks already done are
    // passed over. False at the first player that does not play.
    bool playOn(int steps = -1);
    // Plays on to the level end; false (failure() says where it stuck) when it does not get there.
    bool finishLevel();
    // The celebration is on: the bandage laid and the next button shown.
    bool levelDone() const;

    // ---- building blocks (points in the layer's space) --------------------------------------
    void down(eng::Vec2 p);  // each queues the touch and runs one frame
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    eng::Vec2 lastPoint() const { return last_; }
    static eng::Vec2 centre(const eng::Node* n);

    bool waitFor(const std::function<bool()>& pred, const std::string& what);
    bool waitForStep(int step);
    // The node has no running actions (it has slid in).
    bool waitArrived(const eng::Node* n, const std::string& what);

    // The tool waits: marker 255, shown, nothing running on it (it has slid in or come back).
    bool waitReady(const eng::Node* n, const std::string& what);
    // Down on the node's centre; the marker must read 254 (held).
    bool pickUp(const eng::Node* hit, const eng::Node* marker, const std::string& what);
    // Down and up on the node's centre.
    void tap(const eng::Node* n);
    // One move to p with the tool held; the marker must read 253 (used). Then lifts.
    bool dropAt(eng::Vec2 p, const eng::Node* marker, const std::string& what);
    // Move events alternating between p and p + (1, 0) until the marker reads 253.
    bool rubAt(eng::Vec2 p, const eng::Node* marker, const std::string& what);
    // The finger point that puts a tip box, kept at `offset` (design units) from the finger,
    // on the target's centre.
    eng::Vec2 tipOn(const eng::Node* target, eng::Vec2 offset) const;

    // Drone: tap the joystick button, push it towards the target box until the drone arrives,
    // lift.
    bool steerDrone(const std::string& what);
    // Steel pipe i (0-based): wait until it waits at the pipe home, touch the pick zone, one
    // move onto its pen mark, lift.
    bool setSteelPipe(int i);
    // Dot group g (0-based): down on its first dot, one move to each dot in turn and back to
    // the first, lift.
    bool traceDotGroup(int g);
    // The same from wherever the group's tracing stands (its first dot waiting or some reached).
    bool traceDotGroupOn(int g);
    // The steering push for a drone at `from` that must reach `to`: the button offset from the
    // joystick centre, inside the steering circle.
    static eng::Vec2 steeringPush(eng::Vec2 from, eng::Vec2 to, float radius);

private:
    bool fail(const std::string& why);
    std::string state() const;
    bool doneBefore(const eng::Node* marker, int doneMarker) const;

    // Players, given the step they play (see the table in girl_driver.cpp).
    bool playInjection(int step);   // 0
    bool playCylinder(int step);    // 1
    bool playScanner(int step);     // 2
    bool playPluckerToBowl(int step);  // 3, 31
    bool playRub(int step);         // 4, 32
    bool playPen(int step);         // 5, 9: two marks each
    bool playStapler(int step);     // 8: two skin parts
    bool playCutter(int step);      // 30
    bool playBandage(int step);     // 33, to the level-end celebration
    // Players: the drone, the steel pipes and the dot puzzle.
    bool playSteering(int step);    // 6, 10
    bool playSteelPipes(int step);  // 7, 11
    bool playSteelTap(int step);    // 25
    bool playDotPuzzle(int step);   // 12: all four groups, to step 30

    struct Player {
        int step;
        bool (GirlDriver::*play)(int step);
    };
    static const Player kPlayers[];

    GameHarness& h_;
    Options o_;
    DadoDirOzizuva* v_ = nullptr;
    eng::Vec2 last_{0, 0};
    std::string failure_;
};
