/*
 * Turns game events into trace lines. The free functions only build text, while TraceWriter adds
 * the current frame and sends the line to its file. The caller sets the frame before reporting
 * events and hands over the audio log itself, since no other method here collects it.
 */
#include "trace.h"


namespace desk {

std::string traceScene(uint64_t frame, const std::string& layerClass) {
    return std::to_string(frame) + " scene " + layerClass;
}

// Arguments follow the signature, as in "12 sdk showIconAd (IIII)V 10 20 64 64"; with none, the
// line ends at the signature.
std::string traceSdk(uint64_t frame, const std::string& method, const std::string& signature,
                     const std::vector<int>& args) {
    std::string s = std::to_string(frame) + " sdk " + method + " " + signature;
    for (int a : args) s += " " + std::to_string(a);
    return s;
}

std::optional<std::string> traceAudio(uint64_t frame, const eng::AudioCall& call) {
    const std::string f = std::to_string(frame);
    if (call.op == "playEffect")
        return f + " effect " + call.file + " " + std::to_string(call.id) +
               " loop=" + (call.loop ? "1" : "0");
    if (call.op == "playMusic") return f + " music play " + call.file;
    if (call.op == "pauseMusic") return f + " music pause";
    if (call.op == "resumeMusic") return f + " music resume";
    if (call.op == "stopMusic") return f + " music stop";
    return std::nullopt;
}

std::string traceEnd(uint64_t frame, const std::string& layerClass, int checkLevel, int openCheck) {
    return std::to_string(frame) + " end scene=" + layerClass +
           " Check_level=" + std::to_string(checkLevel) + " open_check=" + std::to_string(openCheck);
}

bool TraceWriter::open(const std::string& path) {
    return out_.open(path);
}

void TraceWriter::write(const std::string& line) {
    // With no open file the line is dropped, so callers need not check.
    if (out_.isOpen()) out_.write(line + '\n');
}

void TraceWriter::scene(const std::string& layerClass) { write(traceScene(frame_, layerClass)); }

void TraceWriter::sdk(const std::string& method, const std::string& signature,
                      const std::vector<int>& args) {
    write(traceSdk(frame_, method, signature, args));
}

// audioSeen_ counts the log entries already handled. Lines carry the frame at collection, not at
// the call, so collect before the frame moves on.
void TraceWriter::collectAudio(const std::vector<eng::AudioCall>& log) {
    // With 5 handled and only 2 in the log, reading restarts at 0 and takes both.
    if (log.size() < audioSeen_) audioSeen_ = 0;  // the log was cleared meanwhile
    // The count also moves past calls that give no line, so they are not looked at again.
    for (; audioSeen_ < log.size(); ++audioSeen_)
        if (auto line = traceAudio(frame_, log[audioSeen_])) write(*line);
}

void TraceWriter::end(const std::string& layerClass, int checkLevel, int openCheck) {
    write(traceEnd(frame_, layerClass, checkLevel, openCheck));
    if (out_.isOpen()) out_.flush();
}

}  // namespace desk
