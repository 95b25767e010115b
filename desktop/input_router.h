#pragma once
// Routes the host's input events (mouse as finger, keys, background and foreground) to the
// simulated SDK's overlays or to the game, as a device would: while an overlay is up, every
// click and key goes to it alone.
#include "script.h"
#include "sdk_sim.h"

namespace desk {

class InputRouter {
public:
    explicit InputRouter(SimulatedSdk& sdk);
    // Applies one event; false when it meant nothing (a second finger, a lift without a press,
    // a second background notice). End is the host's business and is ignored here.
    bool apply(const ScriptEvent& e);
    bool pressed() const { return owner_ != Owner::None; }

private:
    enum class Owner { None, Game, Overlay };
    void overlayOpened();
    SimulatedSdk& sdk_;
    Owner owner_ = Owner::None;
    float lastX_ = 0.f, lastY_ = 0.f;
};

}  // namespace desk
