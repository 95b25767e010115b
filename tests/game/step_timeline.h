#pragma once
// A level's timeline written as its steps give it, in seconds from each step's done moment,
// and turned into the frame rows the timeline recorder checks.
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "eng/audio.h"
#include "support/timeline.h"

// How a done moment happened. A touch is handled before its frame's time step, so whatever it
// starts comes due one frame earlier than its delay counted in frames; a call-back step or a
// timer (and the build) happen at the end of their frame's time step.
enum class By { Touch, Clock };

// Something a done moment starts, `seconds` after it. The milestone "voice" stands for the next
// praise voice; the table numbers them in order ("voices=1", "voices=2", ...). An action that a
// call-back step begins takes its first step in the next frame: a sound at its very start
// (a slide's cue) comes one frame after that call-back (`nextFrame`).
struct Due {
    std::string milestone;
    double seconds;
    bool nextFrame = false;
};

struct StepTimeline {
    std::string done;  // the milestone of the done moment ("bone=11#2": its second time)
    By by;
    std::vector<Due> dues;
};

inline constexpr double kFramesPerSecond = 60.0;

inline int framesAfter(By by, double seconds) {
    const int frames = static_cast<int>(std::lround(seconds * kFramesPerSecond));
    return by == By::Touch && frames > 0 ? frames - 1 : frames;
}

inline const std::string kVoice = "voice";

// The checker's rows; `voices` gets the number of praise voices the table expects.
inline std::vector<TimelineRow> timelineRows(const std::vector<StepTimeline>& steps, int* voices = nullptr) {
    std::vector<TimelineRow> rows;
    int voice = 0;
    for (const StepTimeline& s : steps)
        for (const Due& d : s.dues)
            rows.push_back({d.milestone == kVoice ? "voices=" + std::to_string(++voice) : d.milestone, s.done,
                            framesAfter(s.by, d.seconds) + (d.nextFrame ? 1 : 0)});
    if (voices) *voices = voice;
    return rows;
}

// How many dues name this milestone (any occurrence).
inline int duesNamed(const std::vector<StepTimeline>& steps, const std::string& milestone) {
    int n = 0;
    for (const StepTimeline& s : steps)
        for (const Due& d : s.dues) n += d.milestone.substr(0, d.milestone.rfind('#')) == milestone;
    return n;
}

// "voices": the number of praise voices played so far, read from the audio log.
inline void watchVoices(Timeline& tl, std::set<std::string> praise) {
    struct Seen {
        std::size_t calls = eng::Audio::get().calls().size();
        long long voices = 0;
    };
    auto seen = std::make_shared<Seen>();
    tl.watch("voices", [seen, praise = std::move(praise)] {
        const auto& calls = eng::Audio::get().calls();
        if (seen->calls > calls.size()) seen->calls = 0;  // the log was cleared
        for (; seen->calls < calls.size(); ++seen->calls)
            seen->voices += calls[seen->calls].op == "playEffect" && praise.count(calls[seen->calls].file);
        return seen->voices;
    });
}
