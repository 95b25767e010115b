#include "screens/Exit_PopUp_Ad_View.h"

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "app/NativeAdFrame.h"
#include "screens/Level_Screen.h"
#include "screens/ScreenFactory.h"

namespace {

constexpr float kNodesGlobalZ = 10.f;
constexpr int kBackdropOpacity = 150;
constexpr float kRawDrop = 90.f;            // raw: the panel and buttons sit 90 lower
constexpr eng::Vec2 kParked{10000.f, 10000.f};  // raw: out of sight after No

}  // namespace

Exit_PopUp_Ad_View* Exit_PopUp_Ad_View::create() { return createScreenLayer<Exit_PopUp_Ad_View>(); }

bool Exit_PopUp_Ad_View::init() {
    if (!eng::Layer::init()) return false;
    const DesignScale d = DesignScale::current();

    open_check = 1;
    Kestrovane::hideBannerAds();
    Kestrovane::showRectangleBanner(Kestrovane::RectangleBannerCentre);
    if (Kestrovane::isIconADLoaded()) Kestrovane::hideIconAd();

    backdrop_ = addButton("exit_trans-bg.png", scaledPoint(d, 384.f, 512.f), &Exit_PopUp_Ad_View::touchEvent);
    backdrop_->setOpacity(kBackdropOpacity);

    panel_ = eng::Sprite::create("exit_popup.png");
    panel_->setPosition(382.999146f * d.sx, 323.000122f * d.sy - kRawDrop);
    panel_->setScale(d.sx, d.sy);
    panel_->setGlobalZOrder(kNodesGlobalZ);
    addChild(panel_);

    const float buttonsY = 170.000183f * d.sy - kRawDrop;
    yes_ = addButton("exit_yes.png", {131.999313f * d.sx, buttonsY}, &Exit_PopUp_Ad_View::Yes_touchEvent);
    no_ = addButton("exit_no.png", {635.999023f * d.sx, buttonsY}, &Exit_PopUp_Ad_View::No_touchEvent);
    more_ = addButton("exit_more-games.png", {386.999176f * d.sx, buttonsY},
                      &Exit_PopUp_Ad_View::More_touchEvent);

    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch.onUp = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touch));
    return true;
}

eng::Button* Exit_PopUp_Ad_View::addButton(
    const char* picture, eng::Vec2 position,
    void (Exit_PopUp_Ad_View::*handler)(eng::Button*, eng::ButtonPhase)) {
    auto* button = eng::Button::create(picture, picture);
    button->setPosition(position);
    button->setGlobalZOrder(kNodesGlobalZ);
    button->addPressHandler(
        [this, handler](eng::Button* sender, eng::ButtonPhase phase) { (this->*handler)(sender, phase); });
    addChild(button);
    return button;
}

bool Exit_PopUp_Ad_View::onTouchBegan(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    return true;
}

void Exit_PopUp_Ad_View::onTouchMoved(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
}

void Exit_PopUp_Ad_View::onTouchEnded(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
}

// The backdrop only takes the touches that would reach the paused scene.
void Exit_PopUp_Ad_View::touchEvent(eng::Button*, eng::ButtonPhase) {}

void Exit_PopUp_Ad_View::Yes_touchEvent(eng::Button*, eng::ButtonPhase phase) {
    if (phase != eng::ButtonPhase::Pressed) return;
    open_check = 0;
    // Stopped before the resume, so the scene's paused tool noises never come back.
    eng::Audio::get().stopAllEffects();
    eng::Stage::get().resumeClock();
    Kestrovane::showBannerAdsTop();
    Kestrovane::hideRectangleBanner();
    eng::Audio::get().resumeAllEffects();
    eng::Audio::get().resumeMusic();
    eng::Stage::get().replaceScene(Level_Screen::createScene());
}

void Exit_PopUp_Ad_View::No_touchEvent(eng::Button*, eng::ButtonPhase phase) {
    if (phase != eng::ButtonPhase::Pressed) return;
    open_check = 0;
    // Only what opening paused: a noise the scene paused itself stays paused.
    for (int id : pausedEffects_) eng::Audio::get().resumeEffect(id);
    pausedEffects_.clear();
    eng::Audio::get().resumeMusic();
    eng::Stage::get().resumeClock();
    Kestrovane::showBannerAdsTop();
    Kestrovane::hideRectangleBanner();
    // Only once some screen has stored a place is there one to show the icon ad at again.
    if (IconPlaceStored && Kestrovane::isIconADLoaded() && Kestrovane::getBannerHeight() >= kNativeAdMinBanner)
        reshowIconAd();
    parkNodes();
}

// Back where the last native-ad frame put it, lowered for a fresh banner height.
void Exit_PopUp_Ad_View::reshowIconAd() {
    const DesignScale d = DesignScale::current();
    const float h = static_cast<float>(Kestrovane::getBannerHeight());
    Kestrovane::showIconAd(IconX, d.sy * (IconY - IconY * h / Device_Resosultion_Height),
                           kIconAdSize, kIconAdSize);
}

void Exit_PopUp_Ad_View::More_touchEvent(eng::Button*, eng::ButtonPhase phase) {
    if (phase != eng::ButtonPhase::Pressed) return;
    Kestrovane::showMoreApps();
}

void Exit_PopUp_Ad_View::parkNodes() {
    backdrop_->setPosition(kParked);
    yes_->setPosition(kParked);
    no_->setPosition(kParked);
    more_->setPosition(kParked);
    panel_->setPosition(kParked);
}

void Exit_PopUp_Ad_View::pauseEffects(const std::vector<int>& candidates) {
    eng::Audio& audio = eng::Audio::get();
    for (int id : candidates) {
        if (audio.effectState(id) != eng::PlayState::Playing) continue;
        audio.pauseEffect(id);
        pausedEffects_.push_back(id);
    }
}

bool OpenExitPopUp(eng::Node* sceneLayer) {
    if (!sceneLayer) return false;
    Exit_PopUp_Ad_View* popUp = Exit_PopUp_Ad_View::create();
    if (!popUp) {
        // Nothing was paused yet, so the scene simply plays on.
        eng::logWarn("Exit_PopUp_Ad_View", "exit pop-up could not be built; scene goes on");
        return false;
    }
    // Taken now: a click the caller plays after opening is not the scene's to pause.
    std::vector<int> playing = eng::Audio::get().playingEffects();
    eng::Audio::get().pauseMusic();
    eng::Stage::get().pauseClock();
    sceneLayer->addChild(popUp, Exit_PopUp_Ad_View::kZOrder);
    // The scene's lift comes first, so a noise its lift pauses is not one No brings back.
    // Asked from the scene's own touch handler, the lift waits until that handler returns.
    popUp->retain();
    eng::Stage::get().input().cancelTouchesOf(sceneLayer, [popUp, playing = std::move(playing)] {
        popUp->pauseEffects(playing);
        popUp->release();
    });
    return true;
}
