#pragma once
// Plays level 3 (leg_fracture) headless, by touches computed from the live node tree: it waits
// on the scene's own state (its phase counters, a tool having arrived), never on fixed sleeps,
// and reaches each target with one straight move so nothing is touched on the way. Phases are
// played by the players below; add players for the later phases beside them.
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
    struct Options {
        double waitSeconds = 30.0;  // longest wait for any one state
        int maxRubEvents = 8000;    // longest rub before a rub step counts as stuck
        // Runs at each pick-up before its own touch (clumsy-play tests lift early and re-grab
        // there); `held` tells whether the tool is held now.
        std::function<void(const eng::Node* tool, const std::function<bool()>& held, const std::string& what)>
            beforePickUp;
    };
    using Counter = int leg_fracture::*;

    explicit FractureDriver(GameHarness& h);
    FractureDriver(GameHarness& h, Options o);

    // Builds level 3 through the harness and makes it the running scene.
    leg_fracture* open();
    // Plays an already running level 3 (reached through the menus, for example).
    void attach(leg_fracture* v) { v_ = v; }
    leg_fracture* view() const { return v_; }

    // Each plays its phase from its first waiting value to the moment the next phase opens.
    bool playSkin();        // shower .. laser; ends with incision_counter 0
    bool playIncision();    // cotton .. retractor set; ends with retractor_counter 0
    bool playRetractor();   // the two ring taps; ends with bone_counter 0
    bool playBoneCleaning();  // magnifier .. rash remover; ends with bone_counter 13
    // The steps one by one: each waits for its tool, plays it and lifts (drops and taps end
    // at the step's running value, rubs at its done value).
    bool playShower(int waiting);  // 0 or 9
    bool playFoamSpray();
    bool sprayFoam();  // with the spray held: every foam sprite in turn until done, then lifts
    bool playTrimmer();
    bool shaveFoam();  // with the trimmer held: the same
    bool playCream();
    bool playLaser();
    bool playCottonDip();
    bool playAntiseptic();
    bool playScanner();
    bool playInjection();
    bool playPlunger();
    bool playCutter();
    bool playRetractorSet();
    bool playRingTap(int waiting);  // 0 or 2
    bool playMagnifier();
    bool playPicker();
    bool playDotRemover();
    bool playRashRemover();
    bool playRashRemoverOn();  // the remover left held with no finger on it
    // The last phases (fracture_driver_closing.cpp).
    bool playPlateScrews();  // tweezers .. fourth screw driven; ends with closing_counter 0
    bool playClosing();      // ring taps, stitcher, pad; ends with closing_counter 10
    bool playPlaster();      // bag .. wrap; ends with closing_counter 24
    bool playLevelEnd();     // the next button once it is on screen; ends on the loading screen
    const std::string& failure() const { return failure_; }

    // Plays on from wherever the level stands (after clumsy play, say): the player of the
    // waiting value some phase counter reads, `steps` players at most (no limit when negative);
    // a value in between (a tool held or at work, a phase changing) is waited out. Spots,
    // screws and rashes done before are passed over (fracture_driver_finish.cpp).
    bool playOn(int steps = -1);
    // Plays on to the level end; false (failure() says where it stuck) when it does not get there.
    bool finishLevel();
    // The cast is on and the next button has come in.
    bool levelDone() const;
    // The players of the plate, closing and plaster phases one at a time, as playOn picks them.
    bool playTweezers();
    bool playRubber();
    bool playPlate();
    bool playStand();
    bool playScrewThumb();   // into the first empty slot
    bool playScrewDriver();  // onto the first screw not yet worked
    bool playDriverTap(int due);  // 31 or 33
    bool playClosingRingTap(int due);  // 0 or 2
    bool playStitcher();
    bool playPad();
    bool playIntoBowl(int waiting);  // 10 bag, 13 water jug, 16 mixer
    bool playRoll();
    bool playWetRoll();

    // ---- building blocks (points in the layer's space) --------------------------------------
    void down(eng::Vec2 p);  // each queues the touch and runs one frame
    void move(eng::Vec2 p);
    void up(eng::Vec2 p);
    eng::Vec2 lastPoint() const { return last_; }
    static eng::Vec2 centre(const eng::Node* n);
    // Centre of a child's box in the layer's space (through its parent's transform).
    eng::Vec2 layerCentre(const eng::Node* n) const;
    // The finger point that puts a tip box, offset from the finger, on the target's centre.
    static eng::Vec2 aimTip(const eng::Node* target, eng::Vec2 tipOffset);

    bool waitFor(const std::function<bool()>& pred, const std::string& what);
    // The counter reads the value and the tool has no running actions (it has arrived).
    bool waitReady(Counter counter, int value, const eng::Node* tool, const std::string& what);
    bool waitCounter(Counter counter, int value, const std::string& what);
    // Touch down on the tool's centre; the counter must go to the held value.
    bool pickUp(const eng::Node* tool, Counter counter, int held, const std::string& what);
    // One move to p with the tool held; the counter must go to `next`. Then lifts.
    bool dropAt(eng::Vec2 p, Counter counter, int next, const std::string& what);
    // Move events alternating between p and p + (1, 0) until done() holds.
    bool rubAt(eng::Vec2 p, const std::function<bool()>& done, const std::string& what);
    // Down and up at p; the counter must read `next` after the down.
    bool tapAt(eng::Vec2 p, Counter counter, int next, const std::string& what);
    // The node has no running actions (it has come to rest).
    bool waitArrived(const eng::Node* n, const std::string& what);
    eng::Vec2 design(eng::Vec2 d) const;  // design point to layer point
    bool fail(const std::string& why);

private:
    std::string state() const;

    GameHarness& h_;
    Options o_;
    leg_fracture* v_ = nullptr;
    eng::Vec2 last_{0, 0};
    std::string failure_;
};
