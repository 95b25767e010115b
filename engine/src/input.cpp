// Touch and key dispatch to listeners attached to nodes of the running scene.
#include "eng/input.h"

#include <algorithm>
#include <functional>
#include <iterator>
#include <map>
#include <string>

#include "eng/layer.h"
#include "eng/log.h"
#include "eng/node.h"
#include "eng/stage.h"

namespace eng {

namespace {

struct Entry {
    ListenerId id = 0;
    Node* node = nullptr;
    bool isTouch = true;
    TouchListener touch;
    KeyListener key;
    bool alive = true;
};
using EntryPtr = std::shared_ptr<Entry>;

struct ActiveTouch {
    std::vector<EntryPtr> claimants;  // in the order they claimed
    Vec2 start;
    Vec2 previous;
    Vec2 previousPixels;
};

// The touch's end as its claimants would see it now: at its last point.
Touch lastOf(int id, const ActiveTouch& at) {
    Touch t;
    t.id = id;
    t.location = at.previous;
    t.previousLocation = at.previous;
    t.startLocation = at.start;
    t.windowPixels = at.previousPixels;
    return t;
}

struct PendingCancel {
    const Node* node;
    std::function<void()> then;
};

// The down being offered, while its listeners are asked in turn.
struct Offer {
    int id = 0;
    ActiveTouch* touch = nullptr;
    std::vector<const Node*> cancelled;  // their listeners get nothing more of this touch
};

bool claims(const std::vector<EntryPtr>& claimants, const EntryPtr& e) {
    return std::find(claimants.begin(), claimants.end(), e) != claimants.end();
}

// Rank of every node of the running scene in draw order (global z first, then the tree).
std::map<const Node*, std::size_t> drawRanks() {
    std::map<const Node*, std::size_t> ranks;
    const std::vector<Node*> order = drawOrder(Stage::get().runningScene());
    for (std::size_t i = 0; i < order.size(); ++i) ranks[order[i]] = i;
    return ranks;
}

bool deliverable(const Entry& e) { return e.alive && e.node && e.node->isActive(); }

}  // namespace

struct InputDispatcher::Impl {
    ListenerId nextId = 1;
    std::vector<EntryPtr> entries;  // in order of addition
    std::map<int, ActiveTouch> touches;
    int handlerDepth = 0;  // > 0 while a touch handler runs
    bool settling = false;
    std::vector<PendingCancel> pending;
    Offer* offer = nullptr;

    // Runs one touch handler; cancels it asks for wait until it returns (see settle).
    template <class Fn>
    auto inHandler(Fn&& fn) {
        struct Depth {
            int& d;
            explicit Depth(int& depth) : d(depth) { ++d; }
            ~Depth() { --d; }
        } depth(handlerDepth);
        return fn();
    }

    // Delivers the cancels asked for, once no touch handler is running.
    void settle() {
        if (handlerDepth > 0 || settling) return;
        settling = true;
        while (!pending.empty()) {
            PendingCancel c = std::move(pending.front());
            pending.erase(pending.begin());
            endTouchesOf(c.node);
            if (c.then) c.then();
        }
        settling = false;
    }

    void endTouchesOf(const Node* node) {
        std::vector<std::pair<EntryPtr, Touch>> ends;
        auto strike = [&](int id, ActiveTouch& at) {
            auto& v = at.claimants;
            for (auto e = v.begin(); e != v.end();) {
                if ((*e)->node != node) {
                    ++e;
                    continue;
                }
                ends.emplace_back(*e, lastOf(id, at));
                e = v.erase(e);
            }
        };
        for (auto it = touches.begin(); it != touches.end();) {
            strike(it->first, it->second);
            it = it->second.claimants.empty() ? touches.erase(it) : std::next(it);
        }
        if (offer) {
            strike(offer->id, *offer->touch);
            offer->cancelled.push_back(node);
        }
        for (const auto& [e, t] : ends) deliverEndTo(e, t, true);
    }

    void deliverEndTo(const EntryPtr& e, const Touch& t, bool cancelled) {
        if (!deliverable(*e)) return;
        const auto& l = e->touch;
        std::function<void(const Touch&)> fn = cancelled && l.onCancel ? l.onCancel : l.onUp;
        if (!fn) return;
        inHandler([&] { fn(t); });
        settle();
    }

    ListenerId add(EntryPtr e) {
        e->id = nextId++;
        entries.push_back(std::move(e));
        return entries.back()->id;
    }

    // Live listeners of one kind, top-most first. Later listeners of one node come first.
    std::vector<EntryPtr> offerOrder(bool touch) const {
        auto ranks = drawRanks();
        std::vector<std::pair<std::size_t, EntryPtr>> list;
        for (const auto& e : entries) {
            if (e->isTouch != touch || !deliverable(*e)) continue;
            auto it = ranks.find(e->node);
            if (it == ranks.end()) continue;  // not in the running scene's tree
            list.emplace_back(it->second, e);
        }
        std::stable_sort(list.begin(), list.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        // Within one node, stable sort kept the order of addition; reverse those runs.
        for (std::size_t i = 0; i < list.size();) {
            std::size_t j = i;
            while (j < list.size() && list[j].first == list[i].first) ++j;
            std::reverse(list.begin() + static_cast<std::ptrdiff_t>(i),
                         list.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
        std::vector<EntryPtr> out;
        out.reserve(list.size());
        for (auto& p : list) out.push_back(std::move(p.second));
        return out;
    }

    void deliverEnd(const ActiveTouch& at, const Touch& t, bool cancelled) {
        for (const auto& e : at.claimants) deliverEndTo(e, t, cancelled);
    }
};

InputDispatcher::Impl& InputDispatcher::impl() {
    if (!impl_) impl_ = std::make_shared<Impl>();
    return *impl_;
}

ListenerId InputDispatcher::addTouchListener(Node* node, TouchListener listener) {
    auto e = std::make_shared<Entry>();
    e->node = node;
    e->isTouch = true;
    e->touch = std::move(listener);
    return impl().add(std::move(e));
}

ListenerId InputDispatcher::addKeyListener(Node* node, KeyListener listener) {
    auto e = std::make_shared<Entry>();
    e->node = node;
    e->isTouch = false;
    e->key = std::move(listener);
    return impl().add(std::move(e));
}

void InputDispatcher::removeListener(ListenerId id) {
    if (!impl_) return;
    auto& v = impl_->entries;
    for (auto it = v.begin(); it != v.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->alive = false;
            v.erase(it);
            return;
        }
    }
}

void InputDispatcher::removeListenersOf(Node* node) {
    if (!impl_ || !node) return;
    auto& v = impl_->entries;
    for (auto& e : v)
        if (e->node == node) {
            e->alive = false;
            e->node = nullptr;  // a snapshot still holding it must never touch the node
        }
    v.erase(std::remove_if(v.begin(), v.end(), [](const EntryPtr& e) { return !e->alive; }),
            v.end());
}

std::size_t InputDispatcher::touchListenerCount() const {
    if (!impl_) return 0;
    return static_cast<std::size_t>(std::count_if(impl_->entries.begin(), impl_->entries.end(),
                                                  [](const EntryPtr& e) { return e->isTouch; }));
}

void InputDispatcher::reset() {
    if (!impl_) return;
    for (auto& e : impl_->entries) e->alive = false;
    impl_->entries.clear();
    impl_->touches.clear();
    impl_->pending.clear();
}

void InputDispatcher::cancelTouchesOf(Node* node, std::function<void()> then) {
    Impl& im = impl();
    im.pending.push_back(PendingCancel{node, std::move(then)});
    im.settle();
}

void InputDispatcher::dispatchTouch(Phase phase, int touchId, Vec2 designPoint, Vec2 windowPixels) {
    Impl& im = impl();
    Touch t;
    t.id = touchId;
    t.location = designPoint;
    t.windowPixels = windowPixels;

    if (phase == Phase::Down) {
        if (auto old = im.touches.find(touchId); old != im.touches.end()) {
            // A second down for a touch still held: the host lost its lift. End it as cancelled.
            logWarn("input", "touch " + std::to_string(touchId) + " went down twice; cancelling the first");
            ActiveTouch stale = std::move(old->second);
            im.touches.erase(old);
            im.deliverEnd(stale, lastOf(touchId, stale), true);
        }
        t.previousLocation = designPoint;
        t.startLocation = designPoint;
        ActiveTouch at;
        at.start = designPoint;
        at.previous = designPoint;
        at.previousPixels = windowPixels;
        Offer offer;
        offer.id = touchId;
        offer.touch = &at;
        im.offer = &offer;
        // Snapshot: listeners added by a handler wait for the next event.
        for (const auto& e : im.offerOrder(true)) {
            if (!deliverable(*e) || !e->touch.onDown) continue;
            if (std::find(offer.cancelled.begin(), offer.cancelled.end(), e->node) != offer.cancelled.end())
                continue;
            auto fn = e->touch.onDown;
            const bool claimed = im.inHandler([&] { return fn(t); });
            if (claimed) at.claimants.push_back(e);
            im.settle();  // a cancel asked for by that handler may end this very claim
            if (claimed && e->touch.swallow) break;
        }
        im.offer = nullptr;
        if (!at.claimants.empty()) im.touches[touchId] = std::move(at);
        return;
    }

    auto it = im.touches.find(touchId);
    if (it == im.touches.end()) return;  // nobody claimed it (or an odd sequence): nothing to do
    t.previousLocation = it->second.previous;
    t.startLocation = it->second.start;
    it->second.previous = designPoint;
    it->second.previousPixels = windowPixels;

    if (phase == Phase::Move) {
        auto claimants = it->second.claimants;  // a handler may end the touch
        for (const auto& e : claimants) {
            if (!deliverable(*e) || !e->touch.onMove) continue;
            auto now = im.touches.find(touchId);
            if (now == im.touches.end() || !claims(now->second.claimants, e)) continue;  // cancelled meanwhile
            auto fn = e->touch.onMove;
            im.inHandler([&] { fn(t); });
            im.settle();
        }
        return;
    }
    ActiveTouch at = std::move(it->second);
    im.touches.erase(it);
    im.deliverEnd(at, t, phase == Phase::Cancel);
}

void InputDispatcher::dispatchKeyRelease(int keyCode) {
    for (const auto& e : impl().offerOrder(false)) {
        if (!deliverable(*e) || !e->key.onReleased) continue;
        auto fn = e->key.onReleased;
        fn(keyCode);
    }
}

// --- the node's side -----------------------------------------------------------------

ListenerId Node::addTouchListener(TouchListener listener) {
    return Stage::get().input().addTouchListener(this, std::move(listener));
}

ListenerId Node::addKeyListener(KeyListener listener) {
    return Stage::get().input().addKeyListener(this, std::move(listener));
}

void Node::removeListener(ListenerId id) { Stage::get().input().removeListener(id); }

}  // namespace eng
