#include "support/hint_gesture.h"

#include <algorithm>
#include <sstream>

#include "eng/eng.h"

namespace hint {

namespace {

bool shown(const eng::Node* n) {
    for (const eng::Node* p = n; p; p = p->getParent())
        if (!p->isVisible() || p->getOpacity() == 0) return false;
    return n->getScene() != nullptr;
}

const eng::Node* firstShown(const std::vector<const eng::Node*>& hands) {
    for (const eng::Node* n : hands)
        if (shown(n)) return n;
    return nullptr;
}

int framesOf(double seconds) { return static_cast<int>(seconds * 60); }

// Follows the hand, one point a frame, until it hides (its place then is the drag's end) or
// it has shown a tap or the longest stretch. Answers whether it hid.
bool follow(GameHarness& h, Gesture& g, const WatchOptions& o) {
    const int longest = framesOf(o.longestStretch), tapFrames = framesOf(o.tapWatchSeconds);
    const std::size_t first = g.path.size();
    for (int i = 0; i < longest; ++i) {
        g.path.push_back(worldPosition(g.hand));
        if (!shown(g.hand)) return true;
        if (i >= tapFrames && std::all_of(g.path.begin() + first, g.path.end(), [&](eng::Vec2 p) {
                return (p - g.path[first]).length() <= o.tapSpread;
            }))
            return false;
        h.frames(1);
    }
    return false;
}

// A hand that stays in place shows a tap; a hop rises from its point and lands on it again,
// so the lowest place is the point.
Gesture finish(Gesture g, const WatchOptions& o) {
    const eng::Vec2 start = g.path.front();
    g.tap = std::all_of(g.path.begin(), g.path.end(),
                        [&](eng::Vec2 p) { return (p - start).length() <= o.tapSpread; });
    if (g.tap)
        g.path = {*std::min_element(g.path.begin(), g.path.end(),
                                    [](eng::Vec2 a, eng::Vec2 b) { return a.y < b.y; })};
    return g;
}

}  // namespace

eng::Vec2 worldPosition(const eng::Node* n) {
    const eng::Node* parent = n->getParent();
    return parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

std::string Gesture::describe() const {
    if (path.empty()) return "no gesture";
    std::ostringstream s;
    s << (tap ? "tap at (" : "drag from (") << from().x << ", " << from().y << ")";
    if (!tap) s << " to (" << to().x << ", " << to().y << ") over " << path.size() << " points";
    return s.str();
}

std::optional<Gesture> watch(GameHarness& h, const std::vector<const eng::Node*>& hands,
                             const WatchOptions& o) {
    if (const eng::Node* hand = firstShown(hands)) {
        Gesture seen;
        seen.hand = hand;
        if (!follow(h, seen, o)) return finish(seen, o);  // it never hides: taken as seen
    }
    // Where each hand stood while hidden: a demonstration may show the hand and start moving
    // it in the same frame, so its start can be where it waited.
    std::vector<eng::Vec2> waited, before;
    auto note = [&] {
        before = waited;
        waited.clear();
        for (const eng::Node* n : hands) waited.push_back(worldPosition(n));
    };
    const eng::Node* hand = nullptr;
    if (!h.runUntil(
            [&] {
                if ((hand = firstShown(hands)) != nullptr) return true;
                note();
                return false;
            },
            o.waitSeconds))
        return std::nullopt;
    Gesture g;
    g.hand = hand;
    follow(h, g, o);
    // Taken only if it stood still (when seen twice) and lies about one frame's move behind
    // where the hand showed: a hand moved back while hidden, or parked elsewhere and placed
    // at its start as it shows, waited somewhere else.
    const std::size_t i = std::find(hands.begin(), hands.end(), hand) - hands.begin();
    if (i < waited.size() && g.path.size() >= 2) {
        const eng::Vec2 gap = g.path[0] - waited[i], next = g.path[1] - g.path[0];
        const bool stood = i >= before.size() || waited[i] == before[i];
        if (stood && gap.length() > 0 && gap.length() <= 1.5f * next.length() && gap.x * next.x + gap.y * next.y > 0)
            g.path.insert(g.path.begin(), waited[i]);
    }
    return finish(g, o);
}

bool play(GameHarness& h, const Gesture& g, const std::function<bool()>& done, int passes) {
    if (g.path.empty()) return done();
    auto px = [&](eng::Vec2 p) { return h.designToPixels(p); };
    eng::Vec2 last = g.from();
    h.touchDown(px(last));
    h.frames(1);
    bool ok = done();
    auto moveTo = [&](eng::Vec2 p) {
        last = p;
        h.touchMove(px(p));
        h.frames(1);
        ok = done();
    };
    const std::size_t n = g.tap ? 0 : g.path.size();
    for (std::size_t i = 1; i < n && !ok; ++i) moveTo(g.path[i]);
    const std::size_t half = n / 2;
    for (int pass = 1; pass < passes && !ok; ++pass) {
        const bool back = pass % 2 == 1;
        for (std::size_t k = half; k < n && !ok; ++k) moveTo(g.path[back ? n - 1 - (k - half) : k]);
    }
    h.touchUp(px(last));
    h.frames(1);
    return ok || done();
}

}  // namespace hint
