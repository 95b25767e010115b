#pragma once
// Music and effects through SDL_mixer, from files under the asset root. A missing or unreadable
// file is skipped quietly (one log line per name); the audio front still hands out its id.
#include <SDL_mixer.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "eng/audio.h"

namespace desk {

class MixerBackend : public eng::AudioBackend {
public:
    // Opens the audio device; false when there is none (the game then runs silent).
    bool open();
    ~MixerBackend() override;

    void playMusic(const std::string& file, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    void setMusicVolume(float v) override;
    bool playEffect(int id, const std::string& file, bool loop) override;
    void pauseEffect(int id) override;
    void resumeEffect(int id) override;
    void stopEffect(int id) override;
    void setEffectsVolume(float v) override;
    void preloadEffect(const std::string& file) override;
    std::vector<int> finishedEffects() override;

private:
    Mix_Chunk* chunk(const std::string& file);
    int channelOf(int id) const;
    void skipped(const std::string& file, const char* why);

    bool open_ = false;
    Mix_Music* music_ = nullptr;
    std::map<std::string, Mix_Chunk*> chunks_;  // null: not playable
    std::map<int, int> channelToId_;            // who plays on each channel now
    std::vector<int> done_;                     // finished, not yet reported
    std::set<std::string> warned_;
    int effectsVolume_ = MIX_MAX_VOLUME;
};

}  // namespace desk
