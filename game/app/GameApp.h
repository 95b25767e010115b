#pragma once
// The application object, the process-wide variables and the banner fit.
#include <vector>

#include "eng/eng.h"

class GameApp : public eng::App {
public:
    bool onStart() override;
    void onBackground() override;
    void onForeground() override;
    void onWindowAttributes() override;

    // Squeezes a screen layer under the top banner; restarts the music when none plays.
    static void GetBannerHeight(eng::Node* layer);
    // What every bannered screen does when built: one fit now, then one every second.
    static void StartBannerFit(eng::Node* layer);

    static constexpr const char* kMusicFile = "BG_Sound.mp3";

private:
    // What the trip to the background paused, so that coming back resumes exactly that.
    bool inBackground_ = false;
    bool musicWasPlaying_ = false;
    std::vector<int> pausedEffects_;
};

// The native entry: logs one line and creates the one GameApp.
void gameNativeEntry();

// Design-scale factors of the running window (all 1 under the stretch-to-fill resolution).
struct DesignScale {
    float sx = 1.f;  // width factor
    float sy = 1.f;  // height factor
    float s = 1.f;   // uniform sprite scale: their mean
    static DesignScale current();
};

// Process-wide variables shared by the screens (all zero at load).
extern int open_check;
extern int Check_level;
extern float IconX;
extern float IconY;
// Set once a native-ad block has stored IconX / IconY; until then they mean nothing.
extern bool IconPlaceStored;
extern float Device_Resosultion_Height;
extern eng::Size ResolutionSize;
extern int next_level_count;
