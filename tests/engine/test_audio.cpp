// The audio front's rules on ids, states and the call log.
#include <set>
#include <string>
#include <vector>

#include "eng/audio.h"
#include "media_fixture.h"

using namespace eng;
using media_test::StageTest;

// Drives the audio front through its plays, pauses, resumes, stops and time steps, and checks the
// state that results. A play hands back an id, which the later calls and state queries take; time
// moves on through update(), so a test decides exactly when an effect ends. What was asked can be
// read back from the call log, or from a recording back end that sees the calls passed on to it.
class AudioTest : public StageTest {
protected:
    Audio& au = Audio::get();
};

TEST_F(AudioTest, IdsAreUsableAtOnceNeverZeroNeverReused) {
    std::set<int> seen;
    for (int i = 0; i < 50; ++i) {
        int id = au.playEffect(i % 2 ? "a.mp3" : "b.mp3");
        EXPECT_NE(id, 0);
        // insert() reports false for an id already in the set. Since each effect is stopped before
        // the next play, an id handed out again after its effect ended would be caught.
        EXPECT_TRUE(seen.insert(id).second) << id;
        EXPECT_EQ(au.effectState(id), PlayState::Playing);
        au.stopEffect(id);
        EXPECT_EQ(au.effectState(id), PlayState::Stopped);
    }
    // The same file several times at once.
    int x = au.playEffect("a.mp3", true), y = au.playEffect("a.mp3", true);
    EXPECT_NE(x, y);
    EXPECT_EQ(au.playingEffects(), (std::vector<int>{x, y}));
    EXPECT_EQ(au.effectFile(x), "a.mp3");
}

TEST_F(AudioTest, UnknownAndStaleIdsDoNothing) {
    int id = au.playEffect("a.mp3", true);
    au.stopEffect(id);
    // Left running while the bad ids are used, to show that calls on a stale id do not reach a
    // newer effect.
    int other = au.playEffect("b.mp3", true);
    for (int bad : {0, -1, id, 9999}) {
        au.pauseEffect(bad);
        au.resumeEffect(bad);
        au.stopEffect(bad);
        EXPECT_EQ(au.effectState(bad), PlayState::Stopped);
    }
    EXPECT_EQ(au.effectState(other), PlayState::Playing);
    au.resumeEffect(other);  // resuming a playing effect does nothing
    EXPECT_EQ(au.effectState(other), PlayState::Playing);
    au.pauseEffect(other);
    // Pauses do not add up: after two of them a single resume is enough to play again.
    au.pauseEffect(other);
    EXPECT_EQ(au.effectState(other), PlayState::Paused);
    au.resumeEffect(other);
    EXPECT_EQ(au.effectState(other), PlayState::Playing);
}

TEST_F(AudioTest, PauseAllThenPlayResumeAllStopAll) {
    int looped = au.playEffect("spray.mp3", true);
    int alone = au.playEffect("rub.mp3", true);
    au.pauseEffect(alone);
    au.pauseAllEffects();
    EXPECT_EQ(au.effectState(looped), PlayState::Paused);
    int later = au.playEffect("click.mp3");  // a later play still sounds
    EXPECT_EQ(au.effectState(later), PlayState::Playing);
    // Paused effects are left out of this list, though they keep their ids and their place in the
    // starting order, as the list after resumeAllEffects() shows.
    EXPECT_EQ(au.playingEffects(), (std::vector<int>{later}));
    au.resumeAllEffects();  // every paused effect, also the one paused on its own
    EXPECT_EQ(au.playingEffects(), (std::vector<int>{looped, alone, later}));
    au.stopAllEffects();
    EXPECT_TRUE(au.playingEffects().empty());
    EXPECT_EQ(au.effectState(looped), PlayState::Stopped);
    int after = au.playEffect("click.mp3");
    // Stopping everything does not restart the numbering, so an id kept from before cannot come to
    // mean a new effect.
    EXPECT_GT(after, later);
}

TEST_F(AudioTest, EffectsEndAfterTheirStandInLength) {
    Assets::get().catalog().overrideSound("short.mp3", 0.1f);
    int shortOne = au.playEffect("short.mp3");
    int unknown = au.playEffect("unknown.mp3");  // Audio::kDefaultEffectSeconds
    int looped = au.playEffect("short.mp3", true);
    int paused = au.playEffect("short.mp3");
    au.pauseEffect(paused);
    // An update of just the catalog length has to end the effect. As a double, 0.1f is slightly
    // more than 0.1, so a plain comparison in double would leave it playing.
    au.update(0.1);
    EXPECT_EQ(au.effectState(shortOne), PlayState::Stopped);
    EXPECT_EQ(au.effectState(unknown), PlayState::Playing);
    // Brings the total to 1.0 s, by which time an effect without a catalog length must have ended
    // too.
    au.update(0.9);
    EXPECT_EQ(au.effectState(unknown), PlayState::Stopped);
    au.update(100);
    EXPECT_EQ(au.effectState(looped), PlayState::Playing);
    // Time does not count for a paused effect: 101 s have passed against a length of 0.1 s.
    EXPECT_EQ(au.effectState(paused), PlayState::Paused);
    EXPECT_EQ(Assets::get().missingSounds(), (std::set<std::string>{"unknown.mp3"}));
    EXPECT_TRUE(Assets::get().missing().empty());  // kept apart from pictures
}

TEST_F(AudioTest, MusicStatesAndVolumes) {
    EXPECT_FALSE(au.isMusicPlaying());
    au.resumeMusic();  // nothing to resume
    EXPECT_EQ(au.musicState(), PlayState::Stopped);
    au.playMusic("BG_Sound.mp3", true);
    EXPECT_EQ(au.musicFile(), "BG_Sound.mp3");
    EXPECT_TRUE(au.isMusicPlaying());
    au.pauseMusic();
    EXPECT_EQ(au.musicState(), PlayState::Paused);
    EXPECT_TRUE(au.isMusicPlaying());  // paused counts as playing
    au.resumeMusic();
    EXPECT_EQ(au.musicState(), PlayState::Playing);
    au.update(1e6);  // looped music never ends
    EXPECT_TRUE(au.isMusicPlaying());
    au.stopMusic();
    EXPECT_FALSE(au.isMusicPlaying());
    au.setMusicVolume(0.2f);
    au.setEffectsVolume(7.f);
    EXPECT_EQ(au.musicVolume(), 0.2f);
    // The 7 set above is cut to the top of the range, 1, and the music volume stays as it was.
    EXPECT_EQ(au.effectsVolume(), 1.f);
}

TEST_F(AudioTest, CallLogIsOrdered) {
    au.playMusic("m.mp3", true);
    int id = au.playEffect("e.mp3", true);
    au.pauseAllEffects();
    au.pauseMusic();
    au.preloadEffect("p.mp3");
    au.setEffectsVolume(0.5f);
    std::vector<std::string> ops;
    for (const auto& c : au.calls()) ops.push_back(c.op);
    // pauseAllEffects is logged as one call, not as one pause for each effect. The indexes below
    // follow this order, so preloadEffect is entry 4.
    EXPECT_EQ(ops, (std::vector<std::string>{"playMusic", "playEffect", "pauseAllEffects", "pauseMusic",
                                             "preloadEffect", "setEffectsVolume"}));
    EXPECT_EQ(au.calls()[1].id, id);
    EXPECT_TRUE(au.calls()[1].loop);
    EXPECT_EQ(au.calls()[4].file, "p.mp3");
    EXPECT_EQ(au.calls()[5].value, 0.5f);
    au.clearCalls();
    EXPECT_TRUE(au.calls().empty());
    // A session that never ends keeps the newest calls only.
    for (std::size_t i = 0; i <= Audio::kMaxCalls; ++i) au.pauseMusic();
    au.resumeMusic();
    EXPECT_LE(au.calls().size(), Audio::kMaxCalls);
    EXPECT_EQ(au.calls().back().op, "resumeMusic");
}

TEST_F(AudioTest, BackEndSeesCallsAndUnplayableFilesAreSkipped) {
    RecordingAudioBackend be;
    be.unplayable = {"broken.mp3"};
    // Audio is given the address of a local object, so the reset() near the end has to come before
    // be goes out of scope.
    au.setBackend(&be);
    int bad = au.playEffect("broken.mp3");
    EXPECT_NE(bad, 0);
    EXPECT_EQ(au.effectState(bad), PlayState::Stopped);
    au.pauseEffect(bad);  // harmless
    int good = au.playEffect("ok.mp3");
    au.pauseAllEffects();
    au.resumeAllEffects();
    be.finishing = {good};
    // No time passes here, so the effect ends because the back end lists its id as finishing, not
    // because its length ran out.
    au.update(0.0);
    EXPECT_EQ(au.effectState(good), PlayState::Stopped);
    std::vector<std::string> ops;
    for (const auto& c : be.calls) ops.push_back(c.op + ":" + std::to_string(c.id));
    // The refused play still reached the back end, but the pause of its id did not. The two
    // all-effects calls arrive as one call for each effect concerned.
    EXPECT_EQ(ops, (std::vector<std::string>{"playEffect:" + std::to_string(bad), "playEffect:" + std::to_string(good),
                                             "pauseEffect:" + std::to_string(good),
                                             "resumeEffect:" + std::to_string(good)}));
    au.reset();  // drops the back end too
    au.playEffect("ok.mp3");
    EXPECT_EQ(be.calls.size(), 4u);
}
