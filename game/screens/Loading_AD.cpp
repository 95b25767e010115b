/*
 * Shows a timed loading screen and then opens the level that Check_level holds. The progress is a
 * clock and measures no real work: init slides the pieces in and schedules progressbar_fill_start,
 * which sets progress_done ticking. Each tick adds to the bar until it is full, and the next one
 * opens the scene. The bar's own percentage is the progress state, with no separate counter. init
 * hides the banner ads in favour of the centre rectangle, and the final tick reverses that, even
 * when no level matches.
 */
#include "screens/Loading_AD.h"

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "app/NativeAdFrame.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/ScreenFactory.h"

namespace {

constexpr float kSlideDelay = 0.5f;
constexpr float kSlideSeconds = 0.5f;
constexpr float kElasticPeriod = 0.3f;
// Later than the slide-in, which ends at 0.5 + 0.5 = 1 s, so the bar's back has settled before the
// fill starts.
constexpr float kAppearDelay = 1.5f;  // label, animation and the fill all start then
constexpr float kPopSeconds = 0.2f;
constexpr float kPopScale = 1.5f;
constexpr float kTickSeconds = 0.1f;
constexpr float kFramePictureSeconds = 0.1f;
// With a tick every 0.1 s the bar is full after 50 ticks and the 51st leaves: about 5.1 s after
// the 1.5 s delay, or 6.6 s in all.
constexpr float kStepPercent = 2.f;
constexpr float kFullPercent = 100.f;
constexpr float kLabelFontSize = 25.f;

// Native-ad frame of this screen: shown whatever the banner height, its rectangle not lowered.
constexpr float kAdFrameX = 103.f;
constexpr float kAdFrameY = 102.f;
constexpr int kAdIconY = 102;

const char* const kLoadingPictures[] = {"loading-Ani-1.png", "loading-Ani-2.png",
                                        "loading-Ani-3.png", "loading-Ani-4.png"};

}  // namespace

eng::Scene* Loading_AD::scene() { return sceneWithScreen(create()); }

Loading_AD* Loading_AD::create() { return createScreenLayer<Loading_AD>(); }

bool Loading_AD::init() {
    if (!eng::Layer::init()) return false;
    const DesignScale d = DesignScale::current();
    const float s = d.s;

    windowSize_ = eng::Stage::get().getWindowSize();
    Kestrovane::hideBannerAds();
    Kestrovane::showRectangleBanner(Kestrovane::RectangleBannerCentre);

    background_ = eng::Sprite::create("loading-screen-bg.png");
    background_->setPosition(scaledPoint(d, 384.f, 512.f));
    background_->setScale(d.sx, d.sy);
    addChild(background_);

    barBack_ = eng::Sprite::create("loadscreen_loading-progress-back.png");
    barBack_->setPosition(scaledPoint(d, -367.f, 254.f));
    barBack_->setScale(d.sx, d.sy);
    addChild(barBack_);
    barBack_->runAction(eng::seq(
        eng::delay(kSlideDelay),
        eng::easeElasticInOut(eng::moveTo(kSlideSeconds, scaledPoint(d, 367.f, 254.f)), kElasticPeriod)));

    bar_ = eng::ProgressBar::create("loadscreen_loading-progress-up.png");
    // The midpoint pins the left edge and the change rate lets only the width grow, so the bar
    // fills from left to right. It can wait at its final place while its back slides in, because
    // at 0 percent nothing of it shows.
    bar_->setMidpoint({0.f, 1.f});
    bar_->setBarChangeRate({1.f, 0.f});
    bar_->setPercentage(0.f);
    bar_->setPosition(scaledPoint(d, 367.f, 254.f));
    bar_->setScale(d.sx, d.sy);
    addChild(bar_);

    loadingAnimation_ = eng::Sprite::create(kLoadingPictures[0]);
    loadingAnimation_->setPosition(scaledPoint(d, 375.468719f, 175.999847f));
    loadingAnimation_->setScale(d.sx, d.sy);
    loadingAnimation_->setVisible(false);
    addChild(loadingAnimation_);
    // Pops to 1.5 times the size and back, 0.2 s each way. The single scale value applies to both
    // axes, so the picture ends at the uniform d.s and not at the sx and sy set above.
    loadingAnimation_->runAction(eng::seq(eng::delay(kAppearDelay),
                                          eng::scaleTo(kPopSeconds, s * kPopScale),
                                          eng::scaleTo(kPopSeconds, s)));

    moreGames_ = eng::Sprite::create("loadscreen_more-games.png");
    moreGames_->setPosition(scaledPoint(d, 384.f, -75.f));
    moreGames_->setScale(d.sx, d.sy);
    addChild(moreGames_);

    rateUs_ = eng::Sprite::create("rate-us.png");
    rateUs_->setPosition(scaledPoint(d, 64400000.399048f, -75.f));
    rateUs_->setScale(d.sx, d.sy);
    addChild(rateUs_);

    moreGames_->runAction(eng::seq(
        eng::delay(kSlideDelay),
        eng::easeElasticInOut(eng::moveTo(kSlideSeconds, scaledPoint(d, 384.f, 75.f)), kElasticPeriod)));

    label_ = eng::Label::create("0", "fonts/Big_Bottom_Typeface_Normal.ttf", kLabelFontSize);
    label_->setAlignment(eng::TextAlign::Left);
    label_->setVerticalAlignment(eng::TextVAlign::Top);
    label_->setPosition(scaledPoint(d, 530.399109f, 186.591736f));
    label_->setScale(s);
    label_->setTextColor(eng::Color3B{255, 255, 255});
    label_->setVisible(false);
    addChild(label_);

    NativeAdSpot spot;
    spot.x = kAdFrameX;
    spot.y = kAdFrameY;
    spot.iconY = kAdIconY;
    spot.testBanner = false;  // its rectangle is not lowered for the banner either
    spot.pulse = true;
    const NativeAdFrame frame = AddNativeAdFrame(this, spot);
    adFrame_ = frame.frame;
    adIcon_ = frame.icon;

    label_->runAction(eng::seq(eng::delay(kAppearDelay), eng::show()));
    // Runs beside the pop on the same node and waits equally long, so the picture appears just as
    // its pop begins.
    loadingAnimation_->runAction(eng::seq(eng::delay(kAppearDelay), eng::show()));

    scheduleOnce(&Loading_AD::progressbar_fill_start, kAppearDelay);

    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch.onUp = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touch));
    return true;
}

// A separate stage because the fill needs one 1.5 s wait first and a repeating 0.1 s tick after
// it.
void Loading_AD::progressbar_fill_start(float) { schedule(&Loading_AD::progress_done, kTickSeconds); }

void Loading_AD::progress_done(float) {
    // The picture loop never ends, so it must be started once: without the flag each tick would
    // add another copy. One round of the four pictures takes 0.4 s.
    if (animationStarted_ == 0) {
        animationStarted_ = 1;
        loadingAnimation_->setVisible(true);
        std::vector<std::string> pictures(std::begin(kLoadingPictures), std::end(kLoadingPictures));
        loadingAnimation_->runAction(
            eng::repeatForever(eng::animate(std::move(pictures), kFramePictureSeconds)));
    }

    // The tick that reaches 100 returns here too, so the full bar and its label stay up for one
    // more tick before the screen changes.
    if (bar_->getPercentage() < kFullPercent) {
        bar_->setPercentage(bar_->getPercentage() + kStepPercent);
        // Padded to three characters, so 2 gets two leading spaces and 100 fills the width.
        label_->setString(eng::formatFloat("%3.0f", bar_->getPercentage()));
        return;
    }

    label_->setVisible(false);
    // Must come before the switch: when no level matches, the layer stays, and a tick still
    // running would ask for an interstitial every 0.1 s.
    unschedule(&Loading_AD::progress_done);
    Kestrovane::showBannerAdsTop();
    Kestrovane::hideRectangleBanner();
    Kestrovane::showInterstitialAds();
    eng::Scene* next = nullptr;
    // The numbers 2 to 4 open the same scenes here as in Level_Screen::level_redirect_method.
    switch (Check_level) {
        case 4: next = DadoDirOzizuva::createScene(); break;
        case 3: next = leg_fracture::createScene(); break;
        case 2: next = Leg_View::createScene(); break;
        default:
            // Nothing to open: the full bar stays up.
            eng::logWarn("Loading_AD", "no level " + std::to_string(Check_level) + " to open");
            return;
    }
    eng::Stage::get().replaceScene(next);
}

// Taps are answered during the whole loading time, and nothing here holds the fill back. The test
// uses the sprite's current box, so the hit area moves along with the picture as it slides in.
bool Loading_AD::onTouchBegan(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    if (moreGames_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::Audio::get().playEffect("button_touch.mp3");
        Kestrovane::showMoreApps();
    }
    // Parked far outside the window, so in use this never hits.
    if (rateUs_->getBoundingBox().containsPoint(touchPoint_))
        eng::Audio::get().playEffect("button_touch.mp3");
    return true;
}

void Loading_AD::onTouchMoved(const eng::Touch& touch) { touchPoint_ = convertToNodeSpace(touch.location); }

void Loading_AD::onTouchEnded(const eng::Touch& touch) { touchPoint_ = convertToNodeSpace(touch.location); }
