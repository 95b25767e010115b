/*
 * Decides who gets each input event and keeps one finger's press with one owner from down to lift.
 * Presses and keys go to the game through the stage's queues, or to the SDK's overlay when one is
 * up. The SDK can also take a press back in mid-touch through its callback. The host records just
 * the events for which apply answers true.
 */
#include "input_router.h"

#include "eng/app.h"
#include "eng/input.h"
#include "eng/stage.h"

namespace desk {

using Phase = eng::InputDispatcher::Phase;

InputRouter::InputRouter(SimulatedSdk& sdk) : sdk_(sdk) {
    sdk_.onOverlayOpened = [this](Overlay) { overlayOpened(); };
}

// An advertisement opened under the finger (a button acts on the press): the game loses the
// touch as if the system took it, so nothing of the game stays half-pressed under the overlay.
void InputRouter::overlayOpened() {
    if (owner_ != Owner::Game) return;
    eng::Stage::get().queueTouch(Phase::Cancel, 0, {lastX_, lastY_});
    // With no owner left, the coming lift answers false and does not close the overlay that has
    // just opened.
    owner_ = Owner::None;
}

bool InputRouter::apply(const ScriptEvent& e) {
    auto& stage = eng::Stage::get();
    switch (e.kind) {
        case EventKind::Down:
            if (owner_ != Owner::None) return false;  // one finger
            lastX_ = e.x, lastY_ = e.y;
            // The owner is chosen at the press and holds until the lift, so an overlay closes on
            // the lift.
            if (sdk_.overlayUp()) {
                owner_ = Owner::Overlay;
            } else {
                owner_ = Owner::Game;
                stage.queueTouch(Phase::Down, 0, {e.x, e.y});
            }
            return true;
        case EventKind::Move:
            if (owner_ != Owner::Game) return false;
            lastX_ = e.x, lastY_ = e.y;
            stage.queueTouch(Phase::Move, 0, {e.x, e.y});
            return true;
        case EventKind::Up:
            if (owner_ == Owner::None) return false;
            if (owner_ == Owner::Game) stage.queueTouch(Phase::Up, 0, {e.x, e.y});
            if (owner_ == Owner::Overlay) sdk_.closeTopOverlay();
            owner_ = Owner::None;
            return true;
        case EventKind::Back:
            if (sdk_.overlayUp()) sdk_.closeTopOverlay();
            else stage.queueKeyRelease(static_cast<int>(eng::KeyCode::Back));
            return true;
        case EventKind::Key:
            // A key swallowed by an overlay still answers true, so it is recorded.
            if (!sdk_.overlayUp()) stage.queueKeyRelease(e.code);
            return true;
        case EventKind::Background:
            if (stage.isLoopStopped()) return false;
            if (auto* app = eng::App::instance()) app->onBackground();
            stage.stopLoop();
            return true;
        case EventKind::Foreground:
            if (!stage.isLoopStopped()) return false;
            // The mirror of going to the background: the loop runs again before the app hears of
            // it.
            stage.resumeLoop();
            if (auto* app = eng::App::instance()) app->onForeground();
            return true;
        case EventKind::End: return false;
    }
    return false;
}

}  // namespace desk
