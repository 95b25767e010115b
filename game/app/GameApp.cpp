#include "app/GameApp.h"

#include <string>

#include "app/Kestrovane.h"
#include "screens/Loding_Screen_Quorbel.h"

int open_check = 0;
int Check_level = 0;
float IconX = 0.f;
float IconY = 0.f;
bool IconPlaceStored = false;
float Device_Resosultion_Height = 0.f;
eng::Size ResolutionSize;
int next_level_count = 0;

namespace {
constexpr eng::Size kDesignSize{768.f, 1024.f};
constexpr float kFrameInterval = 1.0f / 60.0f;
constexpr float kMusicVolume = 0.2f;
constexpr float kEffectsVolume = 1.0f;
constexpr float kBannerFitInterval = 1.0f;
}  // namespace

DesignScale DesignScale::current() {
    const eng::Size win = eng::Stage::get().getWindowSize();
    DesignScale d;
    d.sx = win.width < win.height ? win.width / 768.f : win.width / 1024.f;
    d.sy = win.width > win.height ? win.height / 768.f : win.height / 1024.f;
    d.s = (d.sx + d.sy) / 2.f;
    return d;
}

void gameNativeEntry() {
    eng::logDebug("main", "gameNativeEntry: creating the application");
    eng::App* older = eng::App::instance();
    auto* app = new GameApp();
    // The new object is the owner's before the old one goes, so the owner never dangles.
    eng::App::setInstance(app);
    if (older != app) delete older;
}

void GameApp::onWindowAttributes() {
    eng::SurfaceAttributes a;
    a.red = a.green = a.blue = a.alpha = 8;
    a.depth = 24;
    a.stencil = 8;
    a.multisamples = 0;
    eng::App::setSurfaceAttributes(a);
}

bool GameApp::onStart() {
    auto& stage = eng::Stage::get();
    if (!stage.hasWindow()) stage.createWindow("My Game");
    stage.setStatsDisplay(false);
    stage.setFrameInterval(kFrameInterval);

    // Taken before the design resolution, so these are device pixels.
    ResolutionSize = stage.getWindowSize();
    Device_Resosultion_Height = ResolutionSize.height;
    stage.setDesignResolution(kDesignSize);

    stage.runFirstScene(Loding_Screen_Quorbel::createScene());
    Kestrovane::showBannerAdsTop();

    auto& audio = eng::Audio::get();
    audio.playMusic(kMusicFile, true);
    audio.setMusicVolume(kMusicVolume);
    audio.setEffectsVolume(kEffectsVolume);
    return true;
}

void GameApp::onBackground() {
    eng::Stage::get().stopLoop();
    if (inBackground_) return;  // a second notice must not forget what the first paused
    inBackground_ = true;

    auto& audio = eng::Audio::get();
    musicWasPlaying_ = audio.musicState() == eng::PlayState::Playing;
    audio.pauseMusic();
    // Looped tool noises would otherwise keep sounding while the app is away.
    pausedEffects_ = audio.playingEffects();
    for (int id : pausedEffects_) audio.pauseEffect(id);
}

void GameApp::onForeground() {
    eng::Stage::get().resumeLoop();
    if (!inBackground_) return;
    inBackground_ = false;

    auto& audio = eng::Audio::get();
    // Music an exit pop-up had paused stays paused until the pop-up resumes it.
    if (musicWasPlaying_) audio.resumeMusic();
    for (int id : pausedEffects_) audio.resumeEffect(id);
    pausedEffects_.clear();
    musicWasPlaying_ = false;
}

void GameApp::GetBannerHeight(eng::Node* layer) {
    auto& audio = eng::Audio::get();
    if (!audio.isMusicPlaying()) audio.playMusic(kMusicFile, true);
    if (!layer) return;
    if (layer->getScaleY() != 1.0f) return;

    const int h = Kestrovane::getBannerHeight();
    // A height outside [0, device height) would flatten, flip or stretch the screen; leave the
    // layer as it is and try again on the next tick.
    if (h < 0 || static_cast<float>(h) >= Device_Resosultion_Height) {
        static int lastReported = 0;
        if (h != lastReported) {
            lastReported = h;
            eng::logWarn("banner", "ignoring banner height " + std::to_string(h) +
                                       " for a device height of " +
                                       std::to_string(Device_Resosultion_Height));
        }
        return;
    }
    layer->setAnchorPoint({0.5f, 0.f});
    const float s = layer->getScaleY();
    layer->setScaleY(s - static_cast<float>(h) / Device_Resosultion_Height);
}

void GameApp::StartBannerFit(eng::Node* layer) {
    if (!layer) return;
    GetBannerHeight(layer);
    layer->runAction(eng::repeatForever(eng::seq(
        eng::delay(kBannerFitInterval), eng::call([layer] { GameApp::GetBannerHeight(layer); }))));
}
