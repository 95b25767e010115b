#include "support/hint_gesture.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "eng/node.h"

using eng::Vec2;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTapAfter = 1.5;  // visible this long without hiding: a tap demonstration
constexpr float kMoveStep = 8.f;   // design units a finger covers between two move events

const eng::Node* shownHand(const std::vector<const eng::Node*>& hands) {
    for (const eng::Node* n : hands)
        if (n->isVisible()) return n;
    return nullptr;
}

}  // namespace

std::optional<HintGesture> watchHint(GameHarness& h, const std::vector<const eng::Node*>& hands,
                                     double maxSeconds) {
    const int maxFrames = static_cast<int>(maxSeconds / kFrame);
    const eng::Node* hand = nullptr;
    int shownFrames = 0;
    bool hidden = false;
    HintGesture g;
    float lowest = 0.f;
    for (int i = 0; i < maxFrames; ++i) {
        if (!hand) {
            hand = shownHand(hands);
            if (hand) lowest = hand->getPositionY(), g.from = hand->getPosition();
        } else if (!hidden && !hand->isVisible()) {
            hidden = true;  // the end of the drag: the hand hides where it arrived
            g.to = hand->getPosition();
        } else if (hidden && hand->isVisible()) {
            g.from = hand->getPosition();  // shown again at the start
            return g;
        } else if (!hidden) {
            // A hop rises from its point and lands on it again: the lowest place is the point.
            if (hand->getPositionY() < lowest) lowest = hand->getPositionY();
            if (++shownFrames * kFrame >= kTapAfter) {
                g.tap = true;
                g.from = {hand->getPositionX(), lowest};
                return g;
            }
        }
        h.frames(1);
    }
    return std::nullopt;
}

bool playGesture(const Finger& f, const HintGesture& g, const std::function<bool()>& done,
                 int passes, bool keepDown) {
    if (g.tap) {  // taps act on touch down
        f.down(g.from);
        const bool ok = done();
        f.up(g.from);
        return ok || done();
    }
    f.down(g.from);
    const Vec2 d = g.to - g.from;
    const int moves = std::max(1, static_cast<int>(std::ceil(d.length() / kMoveStep)));
    bool ok = done();
    Vec2 last = g.from;
    for (int pass = 0; pass < passes && !ok; ++pass) {
        const bool outward = pass % 2 == 0;
        for (int i = 1; i <= moves && !ok; ++i) {
            const float t = static_cast<float>(i) / moves;
            last = outward ? g.from + d * t : g.to - d * t;
            f.move(last);
            ok = done();
        }
    }
    if (!keepDown) f.up(last);
    return ok;
}

std::string describe(const HintGesture& g) {
    std::ostringstream s;
    s << (g.tap ? "tap at (" : "drag from (") << g.from.x << ", " << g.from.y << ")";
    if (!g.tap) s << " to (" << g.to.x << ", " << g.to.y << ")";
    return s.str();
}
