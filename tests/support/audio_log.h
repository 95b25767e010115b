#pragma once
// What the game asked of the audio player, read back from its ordered call log.
#include <string>
#include <vector>

#include "eng/audio.h"

// Files of the effects played since the log was last cleared, in order.
inline std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& c : eng::Audio::get().calls())
        if (c.op == "playEffect") out.push_back(c.file);
    return out;
}

inline int playedCount(const std::string& file) {
    int n = 0;
    for (const auto& c : eng::Audio::get().calls()) n += c.op == "playEffect" && c.file == file;
    return n;
}

// Calls of one kind ("pauseAll", "preloadEffect", ...).
inline int opCount(const std::string& op) {
    int n = 0;
    for (const auto& c : eng::Audio::get().calls()) n += c.op == op;
    return n;
}

inline int preloadCount() { return opCount("preloadEffect"); }
