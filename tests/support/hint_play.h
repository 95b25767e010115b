#pragma once
// Plays a step the way its hint shows it: watches the level's hint hand(s) in the live tree
// for one shown stretch of the demonstration, then does the same with a finger, in window
// pixels through the harness (so a replay writer sees these touches as well).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/geometry.h"
#include "support/game_harness.h"

namespace eng {
class Node;
}

namespace hintplay {

struct Gesture {
    const eng::Node* hand = nullptr;  // the hint sprite that showed it
    bool tap = false;                 // it stayed at one point (a hop in place)
    std::vector<eng::Vec2> path;      // world points, one per frame shown
    std::string describe() const;
};

struct WatchOptions {
    double waitSeconds = 12.0;      // longest wait for a hand to show
    double longestStretch = 6.0;    // a shown stretch longer than this is cut here
    float tapSpread = 25.f;         // a path within this distance of its start is a tap
    double tapWatchSeconds = 1.2;   // a hand that never hides is watched this long
};

// Where a node's position lies in the world.
eng::Vec2 worldPosition(const eng::Node* n);

// The first stretch during which one of the hands is shown (visible and not transparent).
// A hand already showing when the watch starts is watched from its next appearance.
std::optional<Gesture> watch(GameHarness& h, const std::vector<const eng::Node*>& hands,
                             const WatchOptions& o = {});

struct PerformOptions {
    int repeats = 30;  // passes over the path after the first, while done() is false
};
// Down at the path's start, a move per point, then (a rub) back and forth over the latter
// half of the path, up at the end. A tap is down and up at its point. done() is checked after every
// event; the finger lifts as soon as it holds (or after the last pass). Answers done().
bool perform(GameHarness& h, const Gesture& g, const std::function<bool()>& done,
             const PerformOptions& o = {});

}  // namespace hintplay
