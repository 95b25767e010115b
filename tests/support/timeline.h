#pragma once
// Records the frame of named milestones during a play and compares them, exact to the frame,
// with a table of expected offsets.
//
// Milestones are recorded after every frame of the host:
//   "sound:<file>"  an effect played (from the audio log), once per play call;
//   "burst:<file>"  a particle node appearing in the running scene (or restarting);
//   "<name>=<v>"    a watched value changing to v (its value when watched is recorded too);
//   "<name>"        a watched flag becoming true, or a mark() made by the test.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "eng/headless.h"

namespace eng {
class Particles;
}

struct Milestone {
    std::string name;
    uint64_t frame;
};

// One expected milestone: `milestone` happens `frames` frames after `after`.
//   after: the n-th occurrence of a name as "name#n" (the first when no #n); empty: the
//          previous row's milestone, so a chain reads top to bottom.
//   milestone: its first occurrence at or after the trigger's frame ("name#n": its n-th).
struct TimelineRow {
    std::string milestone;
    std::string after;
    int frames;
};

class Timeline {
public:
    explicit Timeline(eng::HeadlessHost& host);  // installs itself as the host's frame observer
    ~Timeline();
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    void watch(const std::string& name, std::function<long long()> value);
    void watchFlag(const std::string& name, std::function<bool()> flag);
    void mark(const std::string& name);  // at the host's current frame
    // Each time one of names is recorded, `as` is recorded too (the seven praise voices as
    // one "praise", say).
    void alias(const std::vector<std::string>& names, const std::string& as);

    const std::vector<Milestone>& milestones() const { return milestones_; }
    int count(const std::string& name) const;
    // Frame of the n-th (1-based) occurrence of a name.
    std::optional<uint64_t> frameOf(const std::string& name, int occurrence = 1) const;
    // Names in recorded order whose name starts with prefix ("sound:", "burst:", "step=").
    std::vector<std::string> named(const std::string& prefix) const;

    // Every row against the record; on failure, the diff of every wrong row and the record.
    ::testing::AssertionResult check(const std::vector<TimelineRow>& table) const;
    std::string dump() const;

private:
    struct Watch {
        std::string name;
        std::function<long long()> value;
        long long last;
    };
    struct Flag {
        std::string name;
        std::function<bool()> flag;
        bool last;
    };
    struct ParticleSeen {
        bool emitting;
        float elapsed;
    };
    void sample();
    void record(const std::string& name);

    eng::HeadlessHost& host_;
    std::vector<Milestone> milestones_;
    std::vector<Watch> watches_;
    std::vector<Flag> flags_;
    std::size_t audioSeen_ = 0;
    std::map<const eng::Particles*, ParticleSeen> particles_;
    std::map<std::string, std::vector<std::string>> aliases_;
};
