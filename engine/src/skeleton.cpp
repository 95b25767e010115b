// Skeleton animations as stand-ins: a box and tracks of timed animations.
#include <cmath>

#include "eng/action.h"
#include "eng/log.h"
#include "eng/widgets.h"

namespace eng {

namespace {
// Track times are sums of frames: a start or an end this close counts as reached.
constexpr double kReached = 1e-7;
}  // namespace

Skeleton* Skeleton::create(const std::string& dataFile, const std::string& atlasFile, float scale) {
    auto* s = new Skeleton();
    s->data_ = dataFile;
    s->atlas_ = atlasFile;
    if (auto info = Assets::get().catalog().skeleton(dataFile)) {
        s->box_ = Rect(info->box.origin.x * scale, info->box.origin.y * scale,
                       info->box.size.width * scale, info->box.size.height * scale);
        s->durations_ = std::move(info->animations);
        s->known_ = true;
    } else {
        Assets::get().noteMissing("skeleton", dataFile);
        Size d = Assets::get().catalog().defaultPictureSize();
        s->box_ = Rect(-d.width * 0.5f * scale, 0.f, d.width * scale, d.height * scale);
    }
    s->scheduleUpdate();
    s->autorelease();
    return s;
}

Skeleton::Entry Skeleton::makeEntry(const std::string& name, bool loop, float startAfter) {
    float duration = kUnknownAnimation;
    if (auto it = durations_.find(name); it != durations_.end()) duration = it->second;
    else if (known_) Assets::get().noteMissing("skeleton animation", data_ + "#" + name);
    return Entry{name, loop, startAfter, duration};
}

void Skeleton::setAnimation(int track, const std::string& name, bool loop) {
    Track& t = tracks_[track];
    t.queue.clear();
    t.queue.push_back(makeEntry(name, loop, 0.f));
    t.time = 0.0;
    setupPose_ = false;
}

void Skeleton::addAnimation(int track, const std::string& name, bool loop, float delay) {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.queue.empty()) {
        setAnimation(track, name, loop);
        return;
    }
    Track& t = it->second;
    const Entry& last = t.queue.back();
    float end = last.duration;
    const bool behindCurrent = t.queue.size() == 1;
    // Behind a looping animation that is playing now: the end of its current cycle.
    if (behindCurrent && last.loop && last.duration > 0.f)
        end = last.duration *
              static_cast<float>(std::floor((t.time + kReached) / last.duration) + 1.0);
    float startAfter = delay > 0.f ? delay : end + delay;
    if (startAfter < 0.f) startAfter = 0.f;
    // A start that has already passed (the one before ended long ago) is now, from the
    // beginning: the time played beyond it is not carried into the queued animation.
    if (behindCurrent && startAfter < t.time) startAfter = static_cast<float>(t.time);
    t.queue.push_back(makeEntry(name, loop, startAfter));
}

void Skeleton::clearTrack(int track) { tracks_.erase(track); }

void Skeleton::clearTracks() { tracks_.clear(); }

void Skeleton::setToSetupPose() { setupPose_ = true; }

std::string Skeleton::currentAnimation(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.queue.empty()) return "";
    return it->second.queue.front().name;
}

bool Skeleton::currentLoops(int track) const {
    auto it = tracks_.find(track);
    return it != tracks_.end() && !it->second.queue.empty() && it->second.queue.front().loop;
}

float Skeleton::trackTime(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0.f : static_cast<float>(it->second.time);
}

bool Skeleton::isComplete(int track) const {
    auto it = tracks_.find(track);
    if (it == tracks_.end() || it->second.queue.empty()) return false;
    const Entry& e = it->second.queue.front();
    return !e.loop && it->second.time + kReached >= e.duration;
}

std::size_t Skeleton::queuedCount(int track) const {
    auto it = tracks_.find(track);
    return it == tracks_.end() ? 0 : it->second.queue.size();
}

void Skeleton::update(float dt) {
    const double step = static_cast<double>(secondsToMicros(dt)) / 1e6 * timeScale_;
    for (auto& [id, t] : tracks_) {
        t.time += step;
        // Hand over to queued entries whose start has come; leftover time carries on.
        while (t.queue.size() > 1 && t.time + kReached >= t.queue[1].startAfter) {
            t.time -= t.queue[1].startAfter;
            t.queue.erase(t.queue.begin());
        }
    }
}

Rect Skeleton::getBoundingBox() const { return nodeToParentTransform().applyToRect(box_); }

}  // namespace eng
