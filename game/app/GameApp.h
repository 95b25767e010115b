#pragma once
// The application object, the process-wide variables and the banner fit.
#include "eng/eng.h"

class GameApp : public eng::App {
public:
    bool onStart() override;
    void onBackground() override;
    void onForeground() override;
    void onWindowAttributes() override;

    // Squeezes a screen layer under the top banner; restarts the music when none plays.
    static void GetBannerHeight(eng::Node* layer);
};

// The native entry: logs one line and creates the one GameApp.
void gameNativeEntry();

// Process-wide variables shared by the screens (all zero at load).
extern int open_check;
extern int Check_level;
extern float IconX;
extern float IconY;
extern float Device_Resosultion_Height;
extern eng::Size ResolutionSize;
extern int next_level_count;
