/*
 * Builds the splash layer and runs it as a timed chain. init() creates the nodes with both buttons
 * parked outside the view, and the last step of the title's action sequence schedules
 * progress_done(). Each tick moves the bar and count_ together until count_ passes the limit, when
 * the tick unschedules itself and sends the buttons to their final places. Touches are tested
 * against the buttons' current boxes, so no separate ready flag exists. Play leads to Main_Screen,
 * and more-games calls Kestrovane without leaving the screen.
 */
#include "screens/Loding_Screen_Quorbel.h"

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "screens/Main_Screen.h"
#include "screens/ScreenFactory.h"

namespace {
constexpr const char* kClickSound = "button_sound.mp3";

constexpr eng::Vec2 kBackgroundPos{384.f, 512.f};
constexpr eng::Vec2 kTitlePos{381.f, 573.000366f};
constexpr float kTitleDelay = 1.0f;
constexpr float kTitleStep = 0.5f;

constexpr float kBarBackY = 265.200256f;
constexpr eng::Vec2 kBarPos{384.f, 346.f};
constexpr float kBarBackSlide = 0.5f;

constexpr eng::Vec2 kLabelPos{397.394379f, 265.000244f};
constexpr float kLabelFontSize = 40.f;

// Design points, multiplied by the width and height factors before use. The parked and final x are
// equal here, so the play button rises straight up.
constexpr eng::Vec2 kPlayParked{367.f, -200.f};
constexpr eng::Vec2 kPlayFinal{367.f, 118.200226f};
constexpr eng::Vec2 kMoreParked{1000.f, 118.f};
constexpr eng::Vec2 kMoreFinal{641.619812f, 118.600197f};
constexpr float kMoreScaleFactor = 1.2f;
constexpr float kButtonSlide = 1.0f;

constexpr float kTickInterval = 0.1f;
constexpr float kPercentStep = 2.f;
constexpr int kCountStep = 2;
// count_ takes the even values 0 to 100. The 50th tick shows 100, and the 51st finds 100 > 99 and
// ends the show.
constexpr int kCountLast = 99;  // the count passing this ends the show
constexpr float kLabelShrink = 0.5f;

eng::Vec2 scaled(eng::Vec2 p, const DesignScale& d) { return {p.x * d.sx, p.y * d.sy}; }
}  // namespace

eng::Scene* Loding_Screen_Quorbel::createScene() { return sceneWithScreen(create()); }

Loding_Screen_Quorbel* Loding_Screen_Quorbel::create() { return createScreenLayer<Loding_Screen_Quorbel>(); }

bool Loding_Screen_Quorbel::init() {
    // On false, createScreenLayer() deletes this layer and returns null, and createScene() then
    // returns an empty scene.
    if (!eng::Layer::init()) return false;
    const DesignScale d = DesignScale::current();

    // Must be set before barBack_ is placed, since its starting x is taken from this width.
    windowSize_ = eng::Stage::get().getWindowSize();

    GameApp::StartBannerFit(this);
    setTag(kLayerTag);

    auto* background = eng::Sprite::create("Loding_Screen_Portrait_Bg.png");
    background->setScale(d.s);
    background->setPosition(scaled(kBackgroundPos, d));
    addChild(background);

    // The title drives the timing of the whole screen: 1 s of delay and three 0.5 s scalings put
    // the schedule call at about 2.5 s.
    title_ = eng::Sprite::create("Loding_Screen_Title.png");
    title_->setScale(d.s);
    title_->setPosition(scaled(kTitlePos, d));
    addChild(title_);
    // Narrows to a vertical line and widens again; the bar starts filling after that.
    title_->runAction(eng::seq(eng::delay(kTitleDelay), eng::scaleTo(kTitleStep, d.sx, d.sy),
                               eng::scaleTo(kTitleStep, 0.f, d.sy), eng::scaleTo(kTitleStep, d.sx, d.sy),
                               eng::call([this] {
                                   schedule(&Loding_Screen_Quorbel::progress_done, kTickInterval);
                               })));

    barBack_ = eng::Sprite::create("Loding_Screen_Progress_2.png");
    barBack_->setPosition(-windowSize_.width / 2.f, kBarBackY * d.sy);  // x is raw
    barBack_->setScale(d.s);
    addChild(barBack_);
    // Slides in from the left and also climbs from the design height of 265.2 to 346, where it
    // sits behind bar_.
    barBack_->runAction(eng::seq(eng::easeBackInOut(eng::moveTo(kBarBackSlide, scaled(kBarPos, d)))));

    bar_ = eng::ProgressBar::create("Loding_Screen_Progress_1.png");
    // The midpoint on the left edge and a change rate on x alone make the bar grow from left to
    // right at full height.
    bar_->setMidpoint({0.f, 0.5f});
    bar_->setBarChangeRate({1.f, 0.f});
    bar_->setPercentage(0.f);
    bar_->setPosition(scaled(kBarPos, d));
    addChild(bar_);

    numberLabel_ = eng::Label::create("0", "fonts/arial.ttf", kLabelFontSize);
    numberLabel_->setAlignment(eng::TextAlign::Center);
    numberLabel_->setVerticalAlignment(eng::TextVAlign::Top);
    numberLabel_->setPosition(scaled(kLabelPos, d));
    // The first tick restores the scale and writes "2" in the same call, so the initial "0" is not
    // seen.
    numberLabel_->setScale(d.s * 0.f);  // unseen until the first tick
    numberLabel_->setTextColor({255, 255, 255});
    addChild(numberLabel_);

    playButton_ = eng::Sprite::create("ms_play.png");
    playButton_->setPosition(scaled(kPlayParked, d));
    playButton_->setScale(d.s);
    addChild(playButton_);

    moreGamesButton_ = eng::Sprite::create("more-games.png");
    moreGamesButton_->setPosition(scaled(kMoreParked, d));
    moreGamesButton_->setScale(d.s * kMoreScaleFactor);
    addChild(moreGamesButton_);

    eng::KeyListener keys;
    // This callback and the touch ones below hold a bare this, so they must not outlive the layer.
    keys.onReleased = [this](int code) { onKeyReleased(code); };
    addKeyListener(std::move(keys));

    eng::TouchListener touches;
    touches.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touches.onMove = [this](const eng::Touch& t) { onTouchMoved(t); };
    touches.onUp = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touches));
    return true;
}

void Loding_Screen_Quorbel::progress_done(float) {
    const DesignScale d = DesignScale::current();
    // Steps of 2 reach exactly 100 on the 50th tick, and the test keeps the closing tick from
    // going beyond it.
    if (bar_->getPercentage() < 100.f) bar_->setPercentage(bar_->getPercentage() + kPercentStep);

    if (count_ > kCountLast) {
        // Without this the tick would keep firing and restart both slides every 0.1 s.
        unschedule(&Loding_Screen_Quorbel::progress_done);
        numberLabel_->runAction(eng::scaleTo(kLabelShrink, 0.f));
        numberLabel_->setVisible(false);
        playButton_->runAction(eng::easeBackOut(eng::moveTo(kButtonSlide, scaled(kPlayFinal, d))));
        moreGamesButton_->runAction(eng::easeBackOut(eng::moveTo(kButtonSlide, scaled(kMoreFinal, d))));
        return;
    }
    numberLabel_->setScale(d.s);
    count_ += kCountStep;
    numberLabel_->setString(eng::formatInt("%d", count_));
}

bool Loding_Screen_Quorbel::onTouchBegan(const eng::Touch& touch) {
    // Children's boxes are in this layer's coordinates, so the touch is converted before the
    // tests.
    touchPoint_ = convertToNodeSpace(touch.getLocation());
    if (playButton_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::Audio::get().playEffect(kClickSound);
        Kestrovane::ShowAlertAD();
        eng::Stage::get().replaceScene(Main_Screen::createScene());
    }
    // Tested even after play was hit, because replaceScene() does not leave this method.
    if (moreGamesButton_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::Audio::get().playEffect(kClickSound);
        Kestrovane::showMoreApps();
    }
    return true;
}

void Loding_Screen_Quorbel::onTouchMoved(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.getLocation());
}

void Loding_Screen_Quorbel::onTouchEnded(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.getLocation());
}

// The key code is ignored: releasing any key ends the application, not just back.
void Loding_Screen_Quorbel::onKeyReleased(int) { eng::Stage::get().end(); }
