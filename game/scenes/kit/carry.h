#pragma once
// Tools carried by a finger: which touch holds a tool, and the tool's flights (its return
// home, its slide-in) that a pick-up or a drop must stop together with their end call-backs.
// Moves of this engine stack, so a flight left running beside a drag would carry the tool
// past its rest point by whatever was left of the flight.
#include <functional>
#include <map>
#include <memory>

#include "eng/action.h"

namespace eng {
class Node;
}

namespace kit {

namespace detail {
struct FlightTrack {
    unsigned epoch = 0;  // bumped by a stop: flights begun in an older epoch end
    int running = 0;     // flights of the current epoch not yet over
};
}  // namespace detail

class Carry {
public:
    static constexpr int kNoTouch = -1000000;

    // ---- flights ------------------------------------------------------------------------
    // Wraps an action of the tool (or of a node moving with it, under the tool's key): it runs
    // with every step still to come until stop(tool), or until `holds` (if given) fails;
    // then it ends at its next step without touching anything more.
    eng::ActionPtr flight(const eng::Node* tool, eng::ActionPtr action, std::function<bool()> holds = {});
    // A slide of the tool that gives way to a pick-up: the move stops where it is, its time
    // still runs out, so the steps after it in a sequence go on.
    eng::IntervalPtr glide(const eng::Node* tool, eng::IntervalPtr move);
    // An action (a hint after a slide, say) that is dropped once the tool has been taken.
    eng::ActionPtr unlessTaken(const eng::Node* tool, eng::ActionPtr action);
    // Stops every flight of the tool that runs or waits (a pick-up, or a drop that sets it).
    void stop(const eng::Node* tool);
    bool flying(const eng::Node* tool) const;

    // ---- touches ------------------------------------------------------------------------
    // A touch goes down. False while another touch carries a tool: this one passes it by.
    bool beginTouch(int touchId);
    // A touch moves: false while another touch carries a tool.
    bool moveOf(int touchId);
    // Inside a touch down or move: the tool is taken by that touch; its flights stop.
    void pickUp(const eng::Node* tool);
    // Moves and the lift of this touch may drive the carried tool.
    bool passes(int touchId) const { return owner_ == kNoTouch || owner_ == touchId; }
    // After the lift has been handled: the tool is no one's.
    void endTouch(int touchId);

private:
    std::shared_ptr<detail::FlightTrack> track(const eng::Node* tool);

    std::map<const eng::Node*, std::shared_ptr<detail::FlightTrack>> tracks_;
    int eventTouch_ = kNoTouch;
    int owner_ = kNoTouch;
};

}  // namespace kit
