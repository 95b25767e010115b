#pragma once
// Music and sound effects. The front keeps ids and states; a back end makes the noise.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng {

enum class PlayState { Playing, Paused, Stopped };

// What a host plugs in (SDL_mixer on the desktop; nothing in the headless host).
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual void setMusicVolume(float v) = 0;
    // Returns false when the file cannot be played (the effect still gets its id).
    virtual bool playEffect(int id, const std::string& file, bool loop) = 0;
    virtual void pauseEffect(int id) = 0;
    virtual void resumeEffect(int id) = 0;
    virtual void stopEffect(int id) = 0;
    virtual void setEffectsVolume(float v) = 0;
    virtual void preloadEffect(const std::string& file) = 0;
    // Ids of effects that finished by themselves since the last call.
    virtual std::vector<int> finishedEffects() { return {}; }
};

struct AudioCall {
    std::string op;    // "playMusic", "pauseMusic", "playEffect", "pauseAll", ...
    std::string file;  // when the call names one
    int id = 0;        // effect id when the call has one
    bool loop = false;
    float value = 0;   // volumes
};

class Audio {
public:
    static Audio& get();
    void reset();  // forget everything (tests, a new app)
    void setBackend(AudioBackend* backend) { backend_ = backend; }

    // Music.
    void playMusic(const std::string& file, bool loop);
    void pauseMusic();
    void resumeMusic();
    void stopMusic();
    void setMusicVolume(float v);
    float musicVolume() const { return musicVolume_; }
    bool isMusicPlaying() const;  // paused music counts as playing
    PlayState musicState() const { return musicState_; }
    const std::string& musicFile() const { return musicFile_; }

    // Effects: ids are never 0 and never reused; unknown or stale ids do nothing.
    int playEffect(const std::string& file, bool loop = false);
    void pauseEffect(int id);
    void resumeEffect(int id);
    void stopEffect(int id);
    void pauseAllEffects();   // only what plays now
    void resumeAllEffects();  // every paused effect
    void stopAllEffects();
    void preloadEffect(const std::string& file);
    void setEffectsVolume(float v);
    float effectsVolume() const { return effectsVolume_; }
    PlayState effectState(int id) const;  // unknown ids read Stopped
    std::vector<int> playingEffects() const;
    const std::string& effectFile(int id) const;

    // Real time passing (not the game clock): ends non-looped effects whose stand-in
    // duration is over, and collects what the back end says has finished.
    void update(double seconds);

    // Ordered record of every call (tests).
    const std::vector<AudioCall>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }

private:
    struct Effect {
        std::string file;
        bool loop;
        PlayState state;
        double remaining;  // seconds of a non-looped effect, < 0 for unknown
    };
    AudioBackend* backend_ = nullptr;
    std::map<int, Effect> effects_;
    int nextId_ = 1;
    PlayState musicState_ = PlayState::Stopped;
    std::string musicFile_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    std::vector<AudioCall> calls_;
};

}  // namespace eng
