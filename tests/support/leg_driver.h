#pragma once
// Plays level 2 (Leg_View) headless, by touches computed from the live node tree: it waits on
// the scene's own state (tool states, the touch lock, nodes having arrived), never on fixed
// sleeps, and reaches each target with one straight move. Stages are played by the players in
// the table of leg_driver.cpp; add a player there for each further stage.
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
        int maxRubEvents = 2000;    // longest rub before a rub stage counts as stuck
        // Runs at each pick-up before its own touch (clumsy-play tests lift early and re-grab
        // there); `held` tells whether the tool is held now.
        std::function<void(const eng::Node* tool, const std::function<bool()>& held, const std::string& what)>
            beforePickUp;
    };

    explicit LegDriver(GameHarness& h);
    LegDriver(GameHarness& h, Options o);

    // Builds level 2 through the harness and makes it the running scene.
    Leg_View* open();
    void attach(Leg_View* v) { v_ = v; }
    Leg_View* view() const { return v_; }
    const std::string& failure() const { return failure_; }

    // Plays stages first..last in turn. False at the first stage that does not play;
    // failure() says why.
    bool playStages(Stage first, Stage last);
    bool playStage(Stage s);
    bool playMainView() { return playStages(Stage::CottonStand, Stage::Magnifier); }
    static const char* nameOf(Stage s);

    // Plays on from wherever the level stands (after clumsy play, say): the player of the first
    // stage not yet done (read from the tool states), `steps` players at most (no limit when
    // negative). Parts of a stage done before are passed over. False at the first player that
    // does not play (leg_driver_finish.cpp).
    bool playOn(int steps = -1);
    // Plays on to the level end; false (failure() says where it stuck) when it does not get there.
    bool finishLevel();
    // The close-up is done and the next button has come in.
    bool levelDone() const;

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

    // The same without the lift, for gestures that go on in the same touch.
    // One move to p; `then` must hold afterwards.
    bool moveTo(eng::Vec2 p, const std::function<bool()>& then, const std::string& what);
    // Move events as rubAt, none once done() holds; lastRubEvents() counts them.
    bool rubOn(eng::Vec2 p, const std::function<bool()>& done, const std::string& what);
    int lastRubEvents() const { return rubEvents_; }
    // A tray thumbnail is shown, the tray visible and at rest, and input open.
    bool waitThumb(const eng::Node* thumb, const std::string& what);

    bool fail(const std::string& why);

    // ---- the close-up view (stages 13 to 24; leg_driver_close_up.cpp) ----------------------
    // Design units (offsets, homes) to layer units by the scene's design scale.
    eng::Vec2 scaled(eng::Vec2 design) const;
    // The finger point that puts a tip riding at tipOffset (design units) on the node's centre.
    eng::Vec2 fingerFor(const eng::Node* target, eng::Vec2 tipOffset) const;
    // The node stands at its design home (tools that pulse never stop running actions).
    bool waitAtHome(const eng::Node* n, eng::Vec2 designHome, const std::string& what);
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
    std::string closeUpState() const;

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

    // The same stages from any of their states (leg_driver_finish.cpp).
    bool waitStateChange(const int& state, const std::string& what);
    bool playCottonStandOn();
    bool playGlassOn();
    bool playDettolOn();
    bool playStaplerOn();
    bool playCreamOn();
    bool playBandagesOn();
    bool playPlasterOn();
    bool playClipOn();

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
