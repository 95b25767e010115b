#include "support/hint_play.h"

#include <algorithm>
#include <sstream>

#include "eng/eng.h"

namespace hintplay {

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

}  // namespace

eng::Vec2 worldPosition(const eng::Node* n) {
    const eng::Node* parent = n->getParent();
    return parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition();
}

std::string Gesture::describe() const {
    std::ostringstream s;
    if (path.empty()) return "no gesture";
    s << (tap ? "tap at (" : "drag from (") << path.front().x << ", " << path.front().y << ")";
    if (!tap) s << " to (" << path.back().x << ", " << path.back().y << ") over " << path.size() << " frames";
    return s.str();
}

std::optional<Gesture> watch(GameHarness& h, const std::vector<const eng::Node*>& hands,
                             const WatchOptions& o) {
    // A stretch already under way is not seen from its start: wait for it to end.
    // (A hand that never hides is taken from where it is.)
    if (firstShown(hands)) h.runUntil([&] { return firstShown(hands) == nullptr; }, o.waitSeconds);
    // Where each hand stood still while hidden: a demonstration shows the hand and starts
    // moving it in the same frame, so its start is where it waited (a hand still moving back
    // while hidden is taken from where it first shows).
    std::vector<eng::Vec2> waited, before;
    auto note = [&] {
        before = waited;
        waited.clear();
        for (const eng::Node* n : hands) waited.push_back(worldPosition(n));
    };
    note();
    const eng::Node* hand = firstShown(hands);
    if (!hand && !h.runUntil(
                     [&] {
                         if ((hand = firstShown(hands)) != nullptr) return true;
                         note();
                         return false;
                     },
                     o.waitSeconds))
        return std::nullopt;
    Gesture g;
    g.hand = hand;
    for (std::size_t i = 0; i < hands.size() && i < before.size(); ++i)
        if (hands[i] == hand && waited[i] == before[i]) g.path.push_back(waited[i]);
    const int longest = static_cast<int>(o.longestStretch * 60);
    const int tapFrames = static_cast<int>(o.tapWatchSeconds * 60);
    float spread = 0.f;
    for (int i = 0; i < longest && shown(hand); ++i) {
        const eng::Vec2 p = worldPosition(hand);
        g.path.push_back(p);
        spread = std::max(spread, (p - g.path.front()).length());
        if (i >= tapFrames && spread <= o.tapSpread) break;  // hops in place, forever
        h.frames(1);
    }
    g.tap = spread <= o.tapSpread;
    return g;
}

bool perform(GameHarness& h, const Gesture& g, const std::function<bool()>& done,
             const PerformOptions& o) {
    if (g.path.empty()) return done();
    auto px = [&](eng::Vec2 p) { return h.designToPixels(p); };
    const eng::Vec2 start = g.path.front();
    h.touchDown(px(start));
    h.frames(1);
    if (g.tap) {
        h.touchUp(px(start));
        h.frames(1);
        return done();
    }
    eng::Vec2 last = start;
    bool ok = done();
    auto moveTo = [&](eng::Vec2 p) {
        last = p;
        h.touchMove(px(p));
        h.frames(1);
        ok = done();
    };
    for (std::size_t i = 1; i < g.path.size() && !ok; ++i) moveTo(g.path[i]);
    // A rub goes on over the latter half of the path, back and forth, without lifting.
    const std::size_t half = g.path.size() / 2;
    for (int pass = 0; pass < o.repeats && !ok; ++pass) {
        const bool back = pass % 2 == 0;
        for (std::size_t k = half; k < g.path.size() && !ok; ++k)
            moveTo(g.path[back ? g.path.size() - 1 - (k - half) : k]);
    }
    h.touchUp(px(last));
    h.frames(1);
    return ok || done();
}

}  // namespace hintplay
