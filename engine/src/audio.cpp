// The audio front: ids, states and the call log; a back end (if any) makes the sound.
#include "eng/audio.h"

#include <algorithm>
#include <cmath>

#include "eng/assets.h"
#include "eng/log.h"

namespace eng {

namespace {
// Lengths are whole microseconds, rounded once, like the game clock.
int64_t toMicros(double seconds) {
    // The negated test sends NaN as well as negative lengths to -1, which the countdowns read as
    // having no known end.
    if (!(seconds >= 0)) return -1;
    // The cap of 1e9 seconds keeps the product at 1e15, well inside int64_t; 0.25 seconds becomes
    // 250000.
    return static_cast<int64_t>(std::llround(std::min(seconds, 1e9) * 1e6));
}
// clamp would let NaN through, so it is turned into silence first.
float clampVolume(float v) { return std::isnan(v) ? 0.f : std::clamp(v, 0.f, 1.f); }
}  // namespace

Audio& Audio::get() {
    static Audio* instance = new Audio();
    return *instance;
}

void Audio::reset() {
    // After a reset no back end is set, so update() counts the sound lengths down itself.
    backend_ = nullptr;
    effects_.clear();
    nextId_ = 1;
    musicState_ = PlayState::Stopped;
    musicFile_.clear();
    musicVolume_ = 1.f;
    effectsVolume_ = 1.f;
    musicRemaining_ = -1;
    calls_.clear();
}

// Dropping the older half shifts the rest, so an index into calls_ does not stay valid across
// calls.
void Audio::log(const char* op, const std::string& file, int id, bool loop, float value) {
    // A long session plays sounds without end; like the log, keep the newest calls only.
    if (calls_.size() >= kMaxCalls) calls_.erase(calls_.begin(), calls_.begin() + kMaxCalls / 2);
    calls_.push_back(AudioCall{op, file, id, loop, value});
}

// The catalog length wins. Without one the caller's fallback is returned, and a missing file is
// noted; a file that exists but has no catalog length is not reported.
double Audio::lengthOf(const std::string& file, double unknown) const {
    Assets& a = Assets::get();
    if (auto d = a.catalog().soundDuration(file)) return *d;
    if (!a.exists(file)) a.noteMissingSound(file);
    return unknown;
}

// --- music ---------------------------------------------------------------------------

void Audio::playMusic(const std::string& file, bool loop) {
    // Requests are logged before any state check, so the log also shows those that change nothing.
    log("playMusic", file, 0, loop);
    musicFile_ = file;
    musicState_ = PlayState::Playing;
    double len = lengthOf(file, -1);
    // Looping music and music of unknown length get -1, and update() then never ends them.
    musicRemaining_ = loop ? -1 : toMicros(len);
    if (backend_) backend_->playMusic(file, loop);
}

void Audio::pauseMusic() {
    log("pauseMusic");
    // Pausing is accepted only while playing; otherwise stopped music could become paused and then
    // be resumed.
    if (musicState_ != PlayState::Playing) return;
    musicState_ = PlayState::Paused;
    if (backend_) backend_->pauseMusic();
}

void Audio::resumeMusic() {
    log("resumeMusic");
    if (musicState_ != PlayState::Paused) return;
    musicState_ = PlayState::Playing;
    if (backend_) backend_->resumeMusic();
}

void Audio::stopMusic() {
    log("stopMusic");
    if (musicState_ == PlayState::Stopped) return;
    musicState_ = PlayState::Stopped;
    if (backend_) backend_->stopMusic();
}

void Audio::setMusicVolume(float v) {
    musicVolume_ = clampVolume(v);
    // Logs the clamped value: a request for 1.5 appears as 1.
    log("setMusicVolume", "", 0, false, musicVolume_);
    if (backend_) backend_->setMusicVolume(musicVolume_);
}

// Paused music counts as playing here, whereas playingEffects() leaves paused effects out.
bool Audio::isMusicPlaying() const { return musicState_ != PlayState::Stopped; }

// --- effects -------------------------------------------------------------------------

int Audio::playEffect(const std::string& file, bool loop) {
    int id = nextId_;
    if (nextId_ < 0x7fffffff) ++nextId_;  // ids are never reused; this will not be reached
    log("playEffect", file, id, loop);
    // An empty name skips the lookup, so it is not noted as a missing sound.
    double len = file.empty() ? 0 : lengthOf(file, kDefaultEffectSeconds);
    bool ok = !file.empty();
    // The back end gets the id before the entry exists, and a refusal leaves no entry behind.
    if (ok && backend_) ok = backend_->playEffect(id, file, loop);
    if (!ok) {
        // Skipped quietly: the id is handed out all the same and reads as stopped.
        eng::log(LogLevel::Debug, "audio", "effect \"" + file + "\" cannot be played");
        return id;
    }
    effects_[id] = Effect{file, loop, PlayState::Playing, loop ? -1 : toMicros(len)};
    return id;
}

void Audio::pauseEffect(int id) {
    log("pauseEffect", "", id);
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.state != PlayState::Playing) return;
    it->second.state = PlayState::Paused;
    if (backend_) backend_->pauseEffect(id);
}

void Audio::resumeEffect(int id) {
    log("resumeEffect", "", id);
    auto it = effects_.find(id);
    if (it == effects_.end() || it->second.state != PlayState::Paused) return;
    it->second.state = PlayState::Playing;
    if (backend_) backend_->resumeEffect(id);
}

// Stopping erases the entry; an id without one reads as stopped, so a second stop does not reach
// the back end.
void Audio::stopEffect(int id) {
    log("stopEffect", "", id);
    auto it = effects_.find(id);
    if (it == effects_.end()) return;
    effects_.erase(it);
    if (backend_) backend_->stopEffect(id);
}

void Audio::pauseAllEffects() {
    log("pauseAllEffects");
    // Only effects that were playing change state. The back end is called while the map is being
    // walked, so it must not remove entries from within that call.
    for (auto& [id, e] : effects_) {
        if (e.state != PlayState::Playing) continue;
        e.state = PlayState::Paused;
        if (backend_) backend_->pauseEffect(id);
    }
}

void Audio::resumeAllEffects() {
    log("resumeAllEffects");
    for (auto& [id, e] : effects_) {
        if (e.state != PlayState::Paused) continue;
        e.state = PlayState::Playing;
        if (backend_) backend_->resumeEffect(id);
    }
}

void Audio::stopAllEffects() {
    log("stopAllEffects");
    // The entries move to a local map first, so effects_ is already empty when the back end is
    // called. The clear() is needed because a moved-from map has no guaranteed content.
    auto ids = std::move(effects_);
    effects_.clear();
    if (backend_)
        for (auto& [id, e] : ids) backend_->stopEffect(id);
}

void Audio::preloadEffect(const std::string& file) {
    log("preloadEffect", file);
    // Called for its side effect of noting a missing sound; the length is not used.
    lengthOf(file, kDefaultEffectSeconds);
    if (backend_) backend_->preloadEffect(file);
}

void Audio::setEffectsVolume(float v) {
    effectsVolume_ = clampVolume(v);
    log("setEffectsVolume", "", 0, false, effectsVolume_);
    if (backend_) backend_->setEffectsVolume(effectsVolume_);
}

PlayState Audio::effectState(int id) const {
    auto it = effects_.find(id);
    return it == effects_.end() ? PlayState::Stopped : it->second.state;
}

std::vector<int> Audio::playingEffects() const {
    std::vector<int> out;
    for (const auto& [id, e] : effects_)
        if (e.state == PlayState::Playing) out.push_back(id);
    return out;
}

// The reference points into the entry and is valid only until that effect stops or ends; copy the
// string to keep it. Unknown ids get a shared empty string.
const std::string& Audio::effectFile(int id) const {
    static const std::string kNone;
    auto it = effects_.find(id);
    return it == effects_.end() ? kNone : it->second.file;
}

void Audio::update(double seconds) {
    if (backend_) {
        // A real back end knows when its sounds end; the stand-in lengths are not used.
        for (int id : backend_->finishedEffects()) effects_.erase(id);
        return;
    }
    // Turns away zero, negative and NaN steps; for the last two toMicros would return -1, and
    // subtracting that would lengthen the sounds.
    if (!(seconds > 0)) return;
    const int64_t passed = toMicros(seconds);
    for (auto it = effects_.begin(); it != effects_.end();) {
        Effect& e = it->second;
        // A negative remainder marks a looping effect, which is not counted down. An effect of
        // 500000 microseconds is erased on the second step of 0.25 seconds, when it reaches 0.
        if (e.state == PlayState::Playing && e.remaining >= 0) {
            e.remaining -= passed;
            if (e.remaining <= 0) {
                // erase returns the next entry, so the increment at the end of the loop must be
                // skipped.
                it = effects_.erase(it);
                continue;
            }
        }
        ++it;
    }
    if (musicState_ == PlayState::Playing && musicRemaining_ >= 0) {
        musicRemaining_ -= passed;
        if (musicRemaining_ <= 0) {
            musicState_ = PlayState::Stopped;
            musicRemaining_ = -1;
        }
    }
}

}  // namespace eng
