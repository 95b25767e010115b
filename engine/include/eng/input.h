#pragma once
// Touch and key input: one-by-one touch listeners and key listeners attached to nodes.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "eng/geometry.h"

namespace eng {

class Node;

struct Touch {
    int id = 0;
    Vec2 location;          // design space (the scene's space), y up
    Vec2 previousLocation;  // location of the previous event of this touch
    Vec2 startLocation;     // location of the touch down
    Vec2 windowPixels;      // as the host reported it: device pixels, top-left origin
    Vec2 getLocation() const { return location; }
    Vec2 getPreviousLocation() const { return previousLocation; }
    Vec2 getStartLocation() const { return startLocation; }
    Vec2 getDelta() const { return location - previousLocation; }
};

struct TouchListener {
    // Return true to claim the touch: only claimants get its moves and its lift.
    std::function<bool(const Touch&)> onDown;
    std::function<void(const Touch&)> onMove;
    std::function<void(const Touch&)> onUp;
    // When unset, a cancelled touch is delivered to onUp.
    std::function<void(const Touch&)> onCancel;
    // A swallowing claimant stops the touch there.
    bool swallow = false;
};

// Key codes the game can tell apart; every other key arrives as its host code.
enum class KeyCode : int { Back = 6, Escape = 6, Other = 0 };

struct KeyListener {
    std::function<void(int keyCode)> onReleased;
};

using ListenerId = uint64_t;

// Dispatches queued touches top-most first, in reverse draw order (global z, then the tree),
// to listeners of nodes in the running scene.
class InputDispatcher {
public:
    ListenerId addTouchListener(Node* node, TouchListener listener);
    ListenerId addKeyListener(Node* node, KeyListener listener);
    void removeListener(ListenerId id);
    void removeListenersOf(Node* node);  // the node is being destroyed

    enum class Phase { Down, Move, Up, Cancel };
    // Called by the stage at the input step of the frame.
    void dispatchTouch(Phase phase, int touchId, Vec2 designPoint, Vec2 windowPixels);
    void dispatchKeyRelease(int keyCode);

    // Ends every touch in progress that listeners of `node` have claimed, as cancelled: each
    // such listener gets its onCancel (onUp when unset) once, at the touch's last point, and
    // nothing more of that touch; the touch's other claimants go on getting it. A touch whose
    // down is being offered counts too (a claim made in the same offer is ended at once).
    // Called from inside a touch handler, the ends wait until that handler returns, so no
    // listener is ever re-entered; `then` runs once they all have been delivered (at once
    // when there is nothing to wait for).
    void cancelTouchesOf(Node* node, std::function<void()> then = {});
    std::size_t touchListenerCount() const;
    void reset();

private:
    struct Impl;
    std::shared_ptr<Impl> impl_;
    Impl& impl();
};

}  // namespace eng
