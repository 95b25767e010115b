#pragma once
// A seeded monkey over the whole game: random input through GameHarness from start-up, with
// the game's invariants checked after every frame and a digest of everything it did.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "eng/geometry.h"
#include "support/game_harness.h"

namespace eng {
class Layer;
class Node;
}  // namespace eng

namespace monkey {

struct Options {
    uint32_t seed = 1;
    int events = 1000;        // random events, over every application started
    bool scripted = true;     // play scripted stretches now and then, then go random again
    std::size_t traceTail = 40;    // trace lines kept for a failure report
    std::size_t maxViolations = 20;
};

struct Report {
    uint64_t digest = 0;       // FNV-1a of the event trace and the per-frame state
    int events = 0;
    uint64_t frames = 0;
    int starts = 0;            // applications started (a key may end one)
    std::map<std::string, uint64_t> framesPerScreen;
    std::map<std::string, int> deepestStep;  // "<layer> <field>": the highest value seen
    std::vector<std::string> violations;     // "frame N: what"
    std::vector<std::string> tail;           // the last trace lines
    // Where a scripted stretch could not go on after random play (a possible soft lock).
    std::vector<std::string> scriptStops;
    // Warnings and errors the game logged, and pictures or effects nothing knows (not
    // invariants: leads to look at).
    std::map<std::string, int> warnings;
    std::set<std::string> missingAssets;
    bool ok() const { return violations.empty(); }
    std::string summary() const;
};

// A step number (or another bounded state field) a layer keeps, and the range it must stay in.
struct StepProbe {
    const char* layer;  // Layer::typeName()
    const char* what;   // the field, for reports
    int lo, hi;
    std::function<int(eng::Layer*)> read;
};
const std::vector<StepProbe>& stepProbes();

// The screen layers the running scene may hold.
const std::vector<std::string>& gameScreens();

// Checks the invariants on the live game; answers what is wrong (empty when all hold).
std::vector<std::string> checkInvariants(GameHarness& h);

// Drives one game after another: every frame it runs is checked and hashed.
class Driver {
public:
    explicit Driver(const Options& options);
    ~Driver();

    GameHarness& game() { return *game_; }
    std::mt19937& rng() { return rng_; }
    const Report& report() const { return report_; }
    Report finish();

    // One frame; answers false when the application ended (a new one is started next).
    // Every frame the game draws is checked and hashed, whoever runs it (scripts included).
    bool frame();
    bool frames(int n);
    // Checked frames until pred() holds (true) or maxSeconds pass or the app ends (false).
    bool waitUntil(const std::function<bool()>& pred, double maxSeconds);

    void down(eng::Vec2 pixels, int id = 0);
    void move(eng::Vec2 pixels, int id = 0);
    void up(eng::Vec2 pixels, int id = 0);
    void cancel(eng::Vec2 pixels, int id = 0);
    void key(int code);
    void note(const std::string& line);  // into the trace and the digest
    void noteScriptStop(const std::string& why);

    // The running screen layer's type name ("" when none).
    std::string screen() const;
    eng::Layer* screenLayer() const;
    // Device-pixel centre of a node, or false when it is not on screen.
    bool centreOf(const eng::Node* node, eng::Vec2& pixels) const;
    eng::Size windowPixels() const;

    void startApp();  // a new harness with random device and SDK answers

    // Called from the stage's draw step of every frame.
    void onFrame();

private:
    class Checker;
    void hashState();
    void harvest();  // warnings and missing assets of the app about to go
    Options options_;
    std::mt19937 rng_;
    std::unique_ptr<GameHarness> game_;
    Report report_;
    std::deque<std::string> tail_;
    bool ended_ = false;
    std::unique_ptr<Checker> checker_;
};

// A scripted stretch: plays from whatever screen is running; answers false when it could not
// go on (the monkey then goes random).
struct Script {
    const char* name;
    std::function<bool(Driver&)> play;
};
const std::vector<Script>& scripts();

// The screen layer of level 1 to 4, and the way there from whatever screen is running
// through the menus (false when it cannot get there).
const char* levelLayer(int level);
bool enterLevel(Driver& d, int level);

Report run(const Options& options);

// The soft-lock check of one level: from start-up through the menus into the level, whose
// driver then plays a random share of it while clumsy plans are thrown into its gestures
// (early lifts, re-touches while the tool flies home, a second finger, the exit pop-up opened
// mid-drag and closed with No, background trips); then a fresh driver finishes the level from
// wherever it stands. Every frame is checked as in run().
struct FinishOptions {
    static constexpr double kFinishWaitSeconds = 30.0;  // longest wait for any one state
    uint32_t seed = 1;
    int level = 1;             // 1 to 4
    double clumsyShare = 0.5;  // of the driver's gestures that a clumsy plan takes over
    int stretchPlayers = -1;   // players the stretch goes on for; a random share of the level when negative
    // Called with the level's screen layer between the stretch and the finish (a test plants a
    // lock there to see the check report it).
    std::function<void(GameHarness&, eng::Layer*)> afterStretch;
};

struct FinishReport {
    uint32_t seed = 0;
    int level = 0;
    bool finished = false;
    int players = 0;  // players the driver ran in the clumsy stretch
    int plans = 0;    // clumsy plans thrown in
    uint64_t frames = 0;
    std::string failure;               // where the finish stuck
    std::vector<std::string> stretch;  // the events of the clumsy stretch ("* " marks a plan's)
    std::vector<std::string> violations;
    bool ok() const { return finished && violations.empty(); }
    std::string summary(bool withStretch = false) const;  // with the stretch when not ok
};
FinishReport finishCheck(const FinishOptions& options);

}  // namespace monkey
