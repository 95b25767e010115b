/*
 * Builds the leg scene's layer with a background, a level button and listeners for keys and
 * touches. init sets everything up and gives up early if the base layer fails. Touch events
 * refresh the stored layer point, and a press on the button or any released key opens the exit
 * pop-up while open_check reads 0.
 */
#include "scenes/leg_fracture/leg_fracture.h"

#include "app/GameApp.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/ScreenFactory.h"

namespace {

constexpr int kLayerTag = 500;

}  // namespace

eng::Scene* leg_fracture::createScene() { return sceneWithScreen(create()); }

leg_fracture* leg_fracture::create() { return createScreenLayer<leg_fracture>(); }

bool leg_fracture::init() {
    if (!eng::Layer::init()) return false;
    const DesignScale d = DesignScale::current();
    eng::Assets::get().emptyTextureCache();

    GameApp::StartBannerFit(this);
    setTag(kLayerTag);

    background_ = eng::Sprite::create("bg_leg_treat.png");
    background_->setPosition(scaledPoint(d, 384.f, 512.f));
    // The background stretches by a separate factor per axis to follow the screen, while the
    // button below takes the single scale d.s and so keeps its proportions.
    background_->setScale(d.sx, d.sy);
    addChild(background_);

    levelButton_ = eng::Sprite::create("legg_level.png");
    levelButton_->setPosition(scaledPoint(d, 64.799347f, 958.281433f));
    levelButton_->setScale(d.s);
    addChild(levelButton_);

    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});
    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    touch.onUp = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    addTouchListener(std::move(touch));
    return true;
}

bool leg_fracture::onTouchBegan(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    if (levelButton_->getBoundingBox().containsPoint(touchPoint_)) {
        if (open_check == 0) OpenExitPopUp(this);
        // Clicks whether or not a pop-up opened.
        eng::Audio::get().playEffect("button_touch.mp3");
    }
    return true;
}

void leg_fracture::onKeyReleased(int) {
    if (open_check == 0) OpenExitPopUp(this);
}
