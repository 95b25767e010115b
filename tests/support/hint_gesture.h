#pragma once
// The gesture a hint hand shows, read from the live tree the way a player reads it, and played
// back with a finger through the harness (in window pixels, so a replay writer sees these
// touches as well). A drag demonstration shows the hand at its start, runs it to its end and
// hides it there; a tap demonstration keeps the hand in place (pulsing or hopping).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/geometry.h"
#include "support/game_harness.h"

namespace eng {
class Node;
}

namespace hint {

struct Gesture {
    const eng::Node* hand = nullptr;  // the hint sprite that showed it
    bool tap = false;
    // World points: a drag's start, one per frame shown, and the end where the hand hid;
    // a tap's single point.
    std::vector<eng::Vec2> path;
    eng::Vec2 from() const { return path.front(); }
    eng::Vec2 to() const { return path.back(); }
    std::string describe() const;
};

struct WatchOptions {
    double waitSeconds = 12.0;     // longest wait for a hand to show
    double longestStretch = 6.0;   // a hand shown longer than this without hiding is cut here
    float tapSpread = 40.f;        // a hand that stays within this of its point shows a tap
    double tapWatchSeconds = 1.5;  // a hand shown this long within the spread shows a tap
};

// Where a node's position lies in the world.
eng::Vec2 worldPosition(const eng::Node* n);

// One whole demonstration by one of the hands. A drag already under way when the watch starts
// is not seen from its start: the next one is read.
std::optional<Gesture> watch(GameHarness& h, const std::vector<const eng::Node*>& hands,
                             const WatchOptions& o = {});

// Down at the start, a move per point of the path, then for each further pass back and forth
// over the path's latter half without lifting (a rub works where the stroke ends), up at the
// end. A tap is a down and an up at its point. done() is checked after every event and the
// finger lifts as soon as it holds (taps act on touch down, so a hold seen there counts).
bool play(GameHarness& h, const Gesture& g, const std::function<bool()>& done, int passes = 1);

}  // namespace hint
