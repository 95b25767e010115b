#pragma once
// The event trace: one line per scene change, SDK call, effect and music call, then an end line.
//   <frame> scene <LayerClass>
//   <frame> sdk <method> <signature> <int args...>
//   <frame> effect <file> <id> loop=<0|1>
//   <frame> music <play|pause|resume|stop> [<file>]
//   <frame> end scene=<LayerClass> Check_level=<n> open_check=<n>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "eng/audio.h"
#include "output_file.h"

namespace desk {

std::string traceScene(uint64_t frame, const std::string& layerClass);
std::string traceSdk(uint64_t frame, const std::string& method, const std::string& signature,
                     const std::vector<int>& args);
// Effects and music calls give a line; every other audio call gives none.
std::optional<std::string> traceAudio(uint64_t frame, const eng::AudioCall& call);
std::string traceEnd(uint64_t frame, const std::string& layerClass, int checkLevel, int openCheck);

// Writes trace lines to a file (or nowhere when not opened). Audio calls are read from the
// audio front's ordered log, so they are collected before each other line to keep the order.
class TraceWriter {
public:
    bool open(const std::string& path);
    bool isOpen() const { return out_.isOpen(); }
    // The file behind it: flush() each frame, close() at the end, error() when a write failed.
    OutputFile& file() { return out_; }
    void setFrame(uint64_t f) { frame_ = f; }
    uint64_t frame() const { return frame_; }

    void scene(const std::string& layerClass);
    void sdk(const std::string& method, const std::string& signature, const std::vector<int>& args);
    // Picks up the audio calls made since the last look.
    void collectAudio(const std::vector<eng::AudioCall>& log);
    void end(const std::string& layerClass, int checkLevel, int openCheck);

private:
    void write(const std::string& line);
    OutputFile out_;
    uint64_t frame_ = 0;
    std::size_t audioSeen_ = 0;
};

}  // namespace desk
