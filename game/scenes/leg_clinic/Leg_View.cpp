/*
 * Builds a screen with a background and a level button, and opens the exit pop-up from either the
 * button or a key release. Both routes check open_check first, so nothing opens while it is
 * non-zero. Touch handlers keep touchPoint_ in layer space.
 */
#include "scenes/leg_clinic/Leg_View.h"

#include "app/GameApp.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/ScreenFactory.h"

namespace {

constexpr int kLayerTag = 600;
constexpr int kLevelButtonZ = 101;

}  // namespace

// This class has no create(): the factory makes the layer itself.
eng::Scene* Leg_View::createScene() { return sceneWithScreen(createScreenLayer<Leg_View>()); }

bool Leg_View::init() {
    if (!eng::Layer::init()) return false;
    const DesignScale d = DesignScale::current();
    // Runs before the sprites below are created, so their textures are not the ones dropped.
    eng::Assets::get().emptyTextureCache();

    GameApp::StartBannerFit(this);
    setTag(kLayerTag);

    background_ = eng::Sprite::create("leg_background.png");
    background_->setPosition(scaledPoint(d, 384.f, 512.f));
    // Scales each axis separately to follow the design scale, while the button uses one factor and
    // keeps its proportions.
    background_->setScale(d.sx, d.sy);
    addChild(background_);

    levelButton_ = eng::Sprite::create("legg_level.png");
    levelButton_->setPosition(scaledPoint(d, 99.6f, 963.61f));
    levelButton_->setScale(d.s);
    addChild(levelButton_, kLevelButtonZ);

    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});
    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    touch.onUp = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    addTouchListener(std::move(touch));
    return true;
}

bool Leg_View::onTouchBegan(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    // The button is a direct child of this layer, so its box and touchPoint_ share one space.
    if (levelButton_->getBoundingBox().containsPoint(touchPoint_)) {
        if (open_check == 0) OpenExitPopUp(this);
        // Clicks whether or not a pop-up opened.
        eng::Audio::get().playEffect("button_touch.mp3");
    }
    return true;
}

// The key code is ignored, and no click is played here.
void Leg_View::onKeyReleased(int) {
    if (open_check == 0) OpenExitPopUp(this);
}
