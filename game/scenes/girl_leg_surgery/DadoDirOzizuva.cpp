/*
 * Builds a layer with a background and a level button, and wraps it in a scene. A touch on the
 * button and the release of any key both lead to the exit pop-up, and both ask open_check first,
 * so nothing opens while it is nonzero. Touches are stored in layer coordinates before they are
 * compared with the button.
 */
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

#include "app/GameApp.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/ScreenFactory.h"

namespace {

constexpr int kLayerTag = 400;

}  // namespace

eng::Scene* DadoDirOzizuva::createScene() { return sceneWithScreen(create()); }

DadoDirOzizuva* DadoDirOzizuva::create() { return createScreenLayer<DadoDirOzizuva>(); }

bool DadoDirOzizuva::init() {
    if (!eng::Layer::init()) return false;
    const DesignScale d = DesignScale::current();
    // Emptied before this layer creates its own sprites, so their pictures are loaded afterwards.
    eng::Assets::get().emptyTextureCache();

    GameApp::StartBannerFit(this);
    setTag(kLayerTag);

    background_ = eng::Sprite::create("Leg_View_Background.png");
    background_->setPosition(scaledPoint(d, 384.f, 512.f));
    // The background takes separate factors for width and height, while the button below uses a
    // single one and keeps its proportions.
    background_->setScale(d.sx, d.sy);
    addChild(background_);

    levelButton_ = eng::Sprite::create("level.png");
    levelButton_->setPosition(scaledPoint(d, 586.f, 964.f));
    levelButton_->setScale(d.s);
    addChild(levelButton_);

    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});
    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    touch.onUp = [this](const eng::Touch& t) { touchPoint_ = convertToNodeSpace(t.location); };
    touch.swallow = true;
    addTouchListener(std::move(touch));
    return true;
}

bool DadoDirOzizuva::onTouchBegan(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    if (levelButton_->getBoundingBox().containsPoint(touchPoint_)) {
        if (open_check == 0) OpenExitPopUp(this);
        // Clicks whether or not a pop-up opened.
        eng::Audio::get().playEffect("button_touch.mp3");
    }
    return true;
}

void DadoDirOzizuva::onKeyReleased(int) {
    if (open_check == 0) OpenExitPopUp(this);
}
