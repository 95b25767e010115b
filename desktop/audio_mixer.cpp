/*
 * Plays one piece of music and up to 32 simultaneous effects through SDL_mixer. An effect's file
 * is loaded once into a cache, started on a free channel, and the channel is noted against the
 * caller's id; later calls find the channel by that id. Finished ids are collected by polling in
 * finishedEffects(), not by a callback. Until open() succeeds, the playback calls do nothing.
 */
#include "audio_mixer.h"

#include <algorithm>

#include "eng/assets.h"
#include "eng/log.h"

namespace desk {

namespace {
constexpr int kChannels = 32;
// Clamps to 0..1 and rounds to the mixer's 0..128: 0.7 gives 89.6, stored as 90.
int toMixVolume(float v) { return static_cast<int>(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f); }
}  // namespace

bool MixerBackend::open() {
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        eng::logWarn("desktop", std::string("no audio device, playing silent: ") + Mix_GetError());
        return false;
    }
    Mix_AllocateChannels(kChannels);
    open_ = true;
    return true;
}

MixerBackend::~MixerBackend() {
    if (!open_) return;
    // Playback stops before the music and chunks are freed, and both are freed before the device
    // closes.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [f, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    Mix_CloseAudio();
    Mix_Quit();
}

void MixerBackend::skipped(const std::string& file, const char* why) {
    // insert() reports true only for a new name, so a file asked for repeatedly logs once.
    if (warned_.insert(file).second) eng::logWarn("desktop", "sound '" + file + "' skipped: " + why);
}

void MixerBackend::playMusic(const std::string& file, bool loop) {
    if (!open_) return;
    Mix_HaltMusic();
    // Nulled at once, so a missing or unreadable new file leaves silence and no stale pointer.
    if (music_) Mix_FreeMusic(music_), music_ = nullptr;
    auto& assets = eng::Assets::get();
    if (!assets.exists(file)) return skipped(file, "no such file");
    music_ = Mix_LoadMUS(assets.pathOf(file).c_str());
    if (!music_) return skipped(file, Mix_GetError());
    // Here 1 means play once, while for channels below the number counts extra repeats, so once is
    // 0.
    Mix_PlayMusic(music_, loop ? -1 : 1);
}

void MixerBackend::pauseMusic() { if (open_) Mix_PauseMusic(); }
void MixerBackend::resumeMusic() { if (open_) Mix_ResumeMusic(); }
void MixerBackend::stopMusic() { if (open_) Mix_HaltMusic(); }
void MixerBackend::setMusicVolume(float v) { if (open_) Mix_VolumeMusic(toMixVolume(v)); }

// A failure is cached as null too, so a bad file is not looked up on disk again. The cache owns
// the chunks until the destructor.
Mix_Chunk* MixerBackend::chunk(const std::string& file) {
    if (auto it = chunks_.find(file); it != chunks_.end()) return it->second;
    Mix_Chunk* c = nullptr;
    auto& assets = eng::Assets::get();
    if (!assets.exists(file)) skipped(file, "no such file");
    else if (!(c = Mix_LoadWAV(assets.pathOf(file).c_str()))) skipped(file, Mix_GetError());
    chunks_[file] = c;
    return c;
}

int MixerBackend::channelOf(int id) const {
    for (auto& [ch, who] : channelToId_)
        if (who == id) return ch;
    return -1;
}

bool MixerBackend::playEffect(int id, const std::string& file, bool loop) {
    if (!open_) return false;
    Mix_Chunk* c = chunk(file);
    if (!c) return false;
    const int ch = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (ch < 0) return false;  // every channel busy
    // Volume belongs to the channel, so it is set anew for each effect.
    Mix_Volume(ch, effectsVolume_);
    // Whoever had the channel before has finished.
    if (auto prev = channelToId_.find(ch); prev != channelToId_.end()) done_.push_back(prev->second);
    // If effect 7 ended on channel 3 and effect 9 gets that channel before the next poll, 7 has
    // just moved to done_ and the entry now names 9.
    channelToId_[ch] = id;
    return true;
}

void MixerBackend::pauseEffect(int id) { if (int ch = channelOf(id); ch >= 0) Mix_Pause(ch); }
void MixerBackend::resumeEffect(int id) { if (int ch = channelOf(id); ch >= 0) Mix_Resume(ch); }

void MixerBackend::stopEffect(int id) {
    if (int ch = channelOf(id); ch >= 0) {
        Mix_HaltChannel(ch);
        // Without its entry a stopped effect is not reported as finished.
        channelToId_.erase(ch);
    }
}

void MixerBackend::setEffectsVolume(float v) {
    // Kept even while closed, for effects started later; channel -1 below means all of them.
    effectsVolume_ = toMixVolume(v);
    if (open_) Mix_Volume(-1, effectsVolume_);
}

void MixerBackend::preloadEffect(const std::string& file) { if (open_) chunk(file); }

std::vector<int> MixerBackend::finishedEffects() {
    std::vector<int> done;
    // Takes the ids set aside by playEffect() and empties the list, so each is reported once.
    done.swap(done_);
    for (auto it = channelToId_.begin(); it != channelToId_.end();) {
        // A paused effect is still in use and keeps its entry.
        if (!Mix_Playing(it->first) && !Mix_Paused(it->first)) {
            done.push_back(it->second);
            it = channelToId_.erase(it);
        } else {
            ++it;
        }
    }
    return done;
}

}  // namespace desk
