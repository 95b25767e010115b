#pragma once
// The gesture a hint hand shows, read from the live tree the way a player reads it: a drag
// demonstration runs the hand from its start to its end and hides it there, then shows it
// at the start again; a tap demonstration keeps the hand in place (pulsing or hopping).
// Points are the hand's positions in the layer's space.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "eng/geometry.h"
#include "support/game_harness.h"

namespace eng {
class Node;
}

struct HintGesture {
    bool tap = false;
    eng::Vec2 from{0, 0};  // a drag's start, a tap's point
    eng::Vec2 to{0, 0};    // a drag's end
};

// Runs frames until one of the hands shows a whole demonstration, at most maxSeconds.
std::optional<HintGesture> watchHint(GameHarness& h, const std::vector<const eng::Node*>& hands,
                                     double maxSeconds = 6.0);

// Plays a gesture as a finger does, through the touch callbacks given (layer points, one
// frame each). A drag goes down at its start and moves to its end in short moves; with
// `passes` above 1 the finger stays down and runs back and forth (a rub). It stops as soon as
// done() holds and lifts unless `keepDown`. A tap is a down and an up at its point.
struct Finger {
    std::function<void(eng::Vec2)> down, move, up;
};
bool playGesture(const Finger& f, const HintGesture& g, const std::function<bool()>& done,
                 int passes = 1, bool keepDown = false);
std::string describe(const HintGesture& g);
