/*
 * A run of the host becomes a list of names with frame numbers, which the queries and check then
 * read without changing. The frame observer calls sample, which compares the audio log, particles,
 * watches and flags with what it saw last time and hands each change to record. Watches, flags and
 * aliases take effect from the moment they are added, so they must be set up before the events
 * they should catch. The host is held by reference and must outlive the Timeline.
 */
#include "support/timeline.h"

#include <sstream>

#include "eng/audio.h"
#include "eng/widgets.h"

namespace {

// "name#3" -> {"name", 3}; no suffix: the first.
std::pair<std::string, int> splitOccurrence(const std::string& s) {
    // The last hash splits the name, so "a#b#2" gives {"a#b", 2}.
    const auto hash = s.rfind('#');
    if (hash == std::string::npos || hash + 1 == s.size()) return {s, 1};
    // Anything but digits after the hash makes it part of the name: "hit#2a" stays whole and means
    // its first occurrence.
    for (std::size_t i = hash + 1; i < s.size(); ++i)
        if (s[i] < '0' || s[i] > '9') return {s, 1};
    return {s.substr(0, hash), std::stoi(s.substr(hash + 1))};
}

}  // namespace

Timeline::Timeline(eng::HeadlessHost& host) : host_(host) {
    // Sounds played before the record began are not milestones of it.
    audioSeen_ = eng::Audio::get().calls().size();
    // The callback captures this, so the object must stay at one address while it is installed.
    host_.setFrameObserver([this] { sample(); });
}

// Without this the host would go on calling into a destroyed object.
Timeline::~Timeline() { host_.setFrameObserver(nullptr); }

void Timeline::watch(const std::string& name, std::function<long long()> value) {
    // Read before value is moved away, and stored as the last value so the next sample records
    // only a change.
    const long long now = value();
    watches_.push_back({name, std::move(value), now});
    record(name + "=" + std::to_string(now));
}

void Timeline::watchFlag(const std::string& name, std::function<bool()> flag) {
    const bool now = flag();
    flags_.push_back({name, std::move(flag), now});
    // A flag already true is recorded at once; a false one leaves no trace until it rises.
    if (now) record(name);
}

void Timeline::mark(const std::string& name) { record(name); }

void Timeline::alias(const std::vector<std::string>& names, const std::string& as) {
    // A name may have several aliases, and registering the same pair twice records the alias
    // twice.
    for (const std::string& n : names) aliases_[n].push_back(as);
}

void Timeline::record(const std::string& name) {
    milestones_.push_back({name, host_.frameIndex()});
    // Aliases go straight into the list, not back through record, so an alias of an alias is not
    // followed and a cycle cannot loop.
    if (auto a = aliases_.find(name); a != aliases_.end())
        for (const std::string& as : a->second) milestones_.push_back({as, host_.frameIndex()});
}

void Timeline::sample() {
    const auto& calls = eng::Audio::get().calls();
    if (audioSeen_ > calls.size()) audioSeen_ = 0;  // the log was cleared
    // The cursor passes over every call, including those that are not effects, so each is looked
    // at once.
    for (; audioSeen_ < calls.size(); ++audioSeen_)
        if (calls[audioSeen_].op == "playEffect") record("sound:" + calls[audioSeen_].file);

    // Rebuilt on every sample, so nodes that left the scene drop out and their old pointers are
    // only compared, never dereferenced.
    std::map<const eng::Particles*, ParticleSeen> live;
    for (eng::Node* n : host_.allNodes()) {
        auto* p = dynamic_cast<eng::Particles*>(n);
        if (!p) continue;
        const ParticleSeen now{p->isEmitting(), p->elapsed()};
        const auto before = particles_.find(p);
        const bool fresh = before == particles_.end();
        // A known node restarts when it begins emitting again, or when its elapsed time falls
        // while emitting, say from 1.2 to 0.1.
        const bool restarted = !fresh && now.emitting &&
                               (!before->second.emitting || now.elapsed < before->second.elapsed);
        if ((fresh && now.emitting) || restarted) record("burst:" + p->file());
        live[p] = now;
    }
    particles_ = std::move(live);

    for (Watch& w : watches_) {
        const long long now = w.value();
        // Only the value at each sample counts: a change from 1 to 2 and back between two samples
        // records nothing.
        if (now != w.last) record(w.name + "=" + std::to_string(now));
        w.last = now;
    }
    for (Flag& f : flags_) {
        const bool now = f.flag();
        // A flag held true is recorded once and must be sampled false before it can be recorded
        // again.
        if (now && !f.last) record(f.name);
        f.last = now;
    }
}

int Timeline::count(const std::string& name) const {
    int n = 0;
    for (const Milestone& m : milestones_) n += m.name == name;
    return n;
}

std::optional<uint64_t> Timeline::frameOf(const std::string& name, int occurrence) const {
    int seen = 0;
    // seen grows only on a matching name, so an occurrence below 1 finds nothing.
    for (const Milestone& m : milestones_)
        if (m.name == name && ++seen == occurrence) return m.frame;
    return std::nullopt;
}

std::vector<std::string> Timeline::named(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const Milestone& m : milestones_)
        if (m.name.compare(0, prefix.size(), prefix) == 0) out.push_back(m.name);
    return out;
}

::testing::AssertionResult Timeline::check(const std::vector<TimelineRow>& table) const {
    std::ostringstream diff;
    int wrong = 0;
    // Follows the found frame, or else the expected one: a trigger at 100 with 30 frames gives
    // 130. It stays empty when the trigger is missing, so the next chained row fails too.
    std::optional<uint64_t> previous;  // the previous row's milestone frame
    std::string previousName;
    for (std::size_t i = 0; i < table.size(); ++i) {
        const TimelineRow& row = table[i];
        std::optional<uint64_t> trigger;
        std::string triggerName;
        if (row.after.empty()) {
            trigger = previous;
            triggerName = previousName.empty() ? "(no previous row)" : previousName;
        } else {
            // Occurrences of the trigger are counted from the start of the record, those of the
            // milestone from the trigger's frame.
            const auto [name, n] = splitOccurrence(row.after);
            trigger = frameOf(name, n);
            triggerName = row.after;
        }
        std::optional<uint64_t> found;
        if (trigger) {
            const auto [name, n] = splitOccurrence(row.milestone);
            // The trigger's own frame is included, so a row waiting for the next milestone of the
            // trigger's own name needs "#2".
            int seen = 0;
            for (const Milestone& m : milestones_)
                if (m.frame >= *trigger && m.name == name && ++seen == n) {
                    found = m.frame;
                    break;
                }
        }
        const std::string where = "row " + std::to_string(i + 1) + ": " + row.milestone + " " +
                                  std::to_string(row.frames) + " frames after " + triggerName;
        if (!trigger) {
            ++wrong;
            diff << where << ": the trigger never happened\n";
        } else if (!found) {
            ++wrong;
            diff << where << ": never happened after frame " << *trigger << "\n";
        } else if (static_cast<long long>(*found - *trigger) != row.frames) {
            // found is never before the trigger, so the unsigned difference cannot wrap.
            ++wrong;
            diff << where << ": came " << (*found - *trigger) << " frames after (frame " << *found
                 << ", trigger at " << *trigger << ")\n";
        }
        // A chain goes on from where this row expected its milestone, so one late row shows alone.
        previous = found ? found : (trigger ? std::optional<uint64_t>(*trigger + row.frames) : std::nullopt);
        previousName = row.milestone;
    }
    if (wrong == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << wrong << " of " << table.size()
                                         << " timeline rows wrong:\n"
                                         << diff.str() << "recorded:\n"
                                         << dump();
}

// A rub plays its sound on many frames: a run of one name is one line.
std::string Timeline::dump() const {
    std::ostringstream s;
    // Only neighbours in the list are joined: one name at frames 10, 11 and 12 prints "10..12
    // (x3)", but another name recorded between them splits the run.
    for (std::size_t i = 0; i < milestones_.size();) {
        std::size_t j = i;
        while (j + 1 < milestones_.size() && milestones_[j + 1].name == milestones_[i].name) ++j;
        s << "  " << milestones_[i].frame;
        if (j > i) s << ".." << milestones_[j].frame << " (x" << (j - i + 1) << ")";
        s << "  " << milestones_[i].name << "\n";
        i = j + 1;
    }
    return s.str();
}
