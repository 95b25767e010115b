// Touch and key dispatch to listeners attached to nodes of the running scene.
#include "eng/input.h"

#include <algorithm>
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
};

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
        for (const auto& e : at.claimants) {
            if (!deliverable(*e)) continue;
            const auto& l = e->touch;
            if (cancelled && l.onCancel) {
                auto fn = l.onCancel;
                fn(t);
            } else if (l.onUp) {
                auto fn = l.onUp;
                fn(t);
            }
        }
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
            Touch c = t;
            c.location = stale.previous;
            c.previousLocation = stale.previous;
            c.startLocation = stale.start;
            im.deliverEnd(stale, c, true);
        }
        t.previousLocation = designPoint;
        t.startLocation = designPoint;
        ActiveTouch at;
        at.start = designPoint;
        at.previous = designPoint;
        // Snapshot: listeners added by a handler wait for the next event.
        for (const auto& e : im.offerOrder(true)) {
            if (!deliverable(*e) || !e->touch.onDown) continue;
            auto fn = e->touch.onDown;
            if (!fn(t)) continue;
            at.claimants.push_back(e);
            if (e->touch.swallow) break;
        }
        if (!at.claimants.empty()) im.touches[touchId] = std::move(at);
        return;
    }

    auto it = im.touches.find(touchId);
    if (it == im.touches.end()) return;  // nobody claimed it (or an odd sequence): nothing to do
    t.previousLocation = it->second.previous;
    t.startLocation = it->second.start;
    it->second.previous = designPoint;

    if (phase == Phase::Move) {
        auto claimants = it->second.claimants;  // a handler may end the touch
        for (const auto& e : claimants) {
            if (!deliverable(*e) || !e->touch.onMove) continue;
            auto fn = e->touch.onMove;
            fn(t);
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
