// Push buttons: a picture that claims and swallows touches in its box.
#include "eng/widgets.h"

namespace eng {

Button* Button::create(const std::string& normal, const std::string& pressed) {
    auto* b = new Button();
    b->normal_ = normal;
    // An empty pressed name falls back to the normal picture, and showPressed then tracks the
    // state without swapping textures.
    b->pressedPic_ = pressed.empty() ? normal : pressed;
    b->setTexture(normal);

    TouchListener l;
    l.swallow = true;
    // Returning false leaves the touch unclaimed, so a disabled, hidden or missed button gets no
    // later move or lift of it.
    l.onDown = [b](const Touch& t) {
        if (!b->hit(t)) return false;
        b->showPressed(true);
        b->fire(ButtonPhase::Pressed);
        return true;
    };
    l.onMove = [b](const Touch& t) {
        b->showPressed(b->hit(t));
        b->fire(ButtonPhase::Moved);
    };
    l.onUp = [b](const Touch& t) {
        // The state at the lift decides: a finger that slid out and came back still gives
        // Released, while one lifted outside, or over a button disabled meanwhile, gives
        // Cancelled.
        bool inside = b->hit(t);
        b->showPressed(false);
        b->fire(inside ? ButtonPhase::Released : ButtonPhase::Cancelled);
    };
    l.onCancel = [b](const Touch&) {
        b->showPressed(false);
        b->fire(ButtonPhase::Cancelled);
    };
    b->addTouchListener(std::move(l));
    b->autorelease();
    return b;
}

void Button::addPressHandler(Handler h) {
    if (h) handlers_.push_back(std::move(h));
}

bool Button::shown() const {
    // A hidden ancestor hides the button too, so the whole parent chain must be visible.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

bool Button::hit(const Touch& t) const {
    if (!enabled_ || !shown()) return false;
    // Testing in the node's own space means position, rotation and scale need no handling here.
    auto local = toNodeSpace(t.location);
    if (!local) return false;  // scaled to nothing: no area to touch
    Size s = getContentSize();
    return Rect(0.f, 0.f, s.width, s.height).containsPoint(*local);
}

void Button::showPressed(bool down) {
    if (down == pressed_) return;
    pressed_ = down;
    if (pressedPic_ != normal_) setTexture(down ? pressedPic_ : normal_);
}

void Button::fire(ButtonPhase p) {
    auto handlers = handlers_;  // a handler may add another
    for (auto& h : handlers) h(this, p);
}

}  // namespace eng
