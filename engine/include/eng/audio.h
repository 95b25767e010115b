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
    // Ids of effects that finished by themselves since the last call (polled every frame).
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
    // Forget everything (tests, a new app): effects, music, volumes, the log, and the back end.
    void reset();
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

    // Real time passing (not the game clock). Without a back end, non-looped effects (and
    // non-looped music) end when their stand-in length is over (the catalog's "sounds" entry,
    // else kDefaultEffectSeconds; paused ones do not count down). With a back end, effects
    // end when its finishedEffects() reports them.
    void update(double seconds);
    static constexpr double kDefaultEffectSeconds = 1.0;

    // Ordered record of every call (tests); past kMaxCalls the older half is dropped.
    const std::vector<AudioCall>& calls() const { return calls_; }
    static constexpr std::size_t kMaxCalls = 100000;
    void clearCalls() { calls_.clear(); }

private:
    struct Effect {
        std::string file;
        bool loop;
        PlayState state;
        int64_t remaining;  // microseconds left of a non-looped effect, < 0 for endless
    };
    AudioBackend* backend_ = nullptr;
    std::map<int, Effect> effects_;
    int nextId_ = 1;
    PlayState musicState_ = PlayState::Stopped;
    std::string musicFile_;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    int64_t musicRemaining_ = -1;  // microseconds left of non-looped music of known length
    std::vector<AudioCall> calls_;

    void log(const char* op, const std::string& file = "", int id = 0, bool loop = false,
             float value = 0.f);
    double lengthOf(const std::string& file, double unknown) const;
};

// A back end that only records what it is asked (tests). Files in `unplayable` fail.
class RecordingAudioBackend : public AudioBackend {
public:
    std::vector<AudioCall> calls;
    std::vector<std::string> unplayable;
    std::vector<int> finishing;  // handed out by the next finishedEffects()

    void playMusic(const std::string& file, bool loop) override { calls.push_back({"playMusic", file, 0, loop, 0}); }
    void pauseMusic() override { calls.push_back({"pauseMusic", "", 0, false, 0}); }
    void resumeMusic() override { calls.push_back({"resumeMusic", "", 0, false, 0}); }
    void stopMusic() override { calls.push_back({"stopMusic", "", 0, false, 0}); }
    void setMusicVolume(float v) override { calls.push_back({"setMusicVolume", "", 0, false, v}); }
    bool playEffect(int id, const std::string& file, bool loop) override {
        calls.push_back({"playEffect", file, id, loop, 0});
        for (const auto& u : unplayable)
            if (u == file) return false;
        return true;
    }
    void pauseEffect(int id) override { calls.push_back({"pauseEffect", "", id, false, 0}); }
    void resumeEffect(int id) override { calls.push_back({"resumeEffect", "", id, false, 0}); }
    void stopEffect(int id) override { calls.push_back({"stopEffect", "", id, false, 0}); }
    void setEffectsVolume(float v) override { calls.push_back({"setEffectsVolume", "", 0, false, v}); }
    void preloadEffect(const std::string& file) override { calls.push_back({"preloadEffect", file, 0, false, 0}); }
    std::vector<int> finishedEffects() override { auto f = finishing; finishing.clear(); return f; }
};

}  // namespace eng
