// Placeholder until the application shell lands.
#include "app/GameApp.h"

int open_check = 0;
int Check_level = 0;
float IconX = 0.f;
float IconY = 0.f;
float Device_Resosultion_Height = 0.f;
eng::Size ResolutionSize;
int next_level_count = 0;

bool GameApp::onStart() { return true; }
void GameApp::onBackground() {}
void GameApp::onForeground() {}
void GameApp::onWindowAttributes() {}
void GameApp::GetBannerHeight(eng::Node*) {}
void gameNativeEntry() {}
