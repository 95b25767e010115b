/*
 * Builds the main menu from a table of pictures and skeletons, then sets its endless animations
 * going. init() calls buildNodes() first, which creates each node and stores it in the matching
 * member field, and startActions() then animates three of those fields, so that order is fixed.
 * Positions are kept as design points and multiplied by the current design scale when used.
 * Touches go to the two buttons: play replaces the scene with Level_Screen, while more-games calls
 * Kestrovane and stays here.
 */
#include "screens/Main_Screen.h"

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "screens/Level_Screen.h"
#include "screens/ScreenFactory.h"

namespace {
constexpr const char* kClickSound = "button_touch.mp3";
constexpr const char* kSkeletonAnimation = "animation";
constexpr float kSkeletonTimeScale = 0.2f;

// Has the same x as the play button's row in the table, which starts it at y = -200, so the button
// rises vertically.
constexpr eng::Vec2 kPlayFinal{482.399139f, 85.f};
constexpr float kPlayRiseDelay = 0.5f;
constexpr float kPlayRise = 1.0f;
constexpr float kWobbleStep = 0.5f;
constexpr float kWobbleGrow = 1.1f;
constexpr float kWobbleShrink = 0.9f;
constexpr float kWobbleAngle = 10.f;

constexpr eng::Vec2 kTitlePos{340.799194f, 880.675842f};
constexpr float kTitleSpin = 1.0f;
constexpr float kTitleSpinDegrees = 720.f;
constexpr float kTitleSpinHold = 1.5f;
constexpr float kTitleStretch = 1.03f;
constexpr float kTitleStep = 0.5f;
constexpr float kTitleJump = 0.9f;
constexpr float kTitleJumpHeight = 20.f;
constexpr int kTitleJumps = 2;
constexpr float kTitleRest = 0.1f;

constexpr float kMorePulse = 0.5f;
constexpr float kMorePulseFactor = 0.9f;

// The screen's nodes, in draw order: later rows draw over earlier ones.
enum class Kind { Picture, Skeleton };
// One node to create and the field that receives it. Exactly one of the two member pointers is
// set, and it must agree with kind, because the loop writes through it without a null check.
struct NodeRow {
    Kind kind;
    const char* file;
    const char* atlas;  // skeletons only
    eng::Vec2 pos;
    eng::Sprite* Main_Screen::*sprite;
    eng::Skeleton* Main_Screen::*skeleton;
};
}  // namespace

// Member pointers to private fields need the class scope; the table lives in buildNodes.
void Main_Screen::buildNodes() {
    // Built once and shared by later screens, so it holds unscaled points. The loop applies the
    // scale current at each build.
    static const NodeRow kRows[] = {
        {Kind::Picture, "main-screen-bg.png", nullptr, {384.f, 512.f}, &Main_Screen::background_, nullptr},
        {Kind::Skeleton, "boy.json", "boy.atlas", {436.799133f, 461.521149f}, nullptr, &Main_Screen::boy_},
        {Kind::Skeleton, "girl-2.json", "girl-2.atlas", {157.19928f, 360.563416f}, nullptr, &Main_Screen::girl2_},
        {Kind::Picture, "main-screen-bg-part-2.png", nullptr, {384.f, 512.f}, &Main_Screen::backgroundPart2_, nullptr},
        {Kind::Skeleton, "girl.json", "girl.atlas", {599.999023f, 218.141022f}, nullptr, &Main_Screen::girl_},
        {Kind::Picture, "main-screen-bg-part-1.png", nullptr, {384.f, 512.f}, &Main_Screen::backgroundPart1_, nullptr},
        {Kind::Skeleton, "little-girl.json", "little-girl.atlas", {223.199265f, 25.239679f}, nullptr, &Main_Screen::littleGirl_},
        {Kind::Picture, "ms_play.png", nullptr, {482.399139f, -200.f}, &Main_Screen::playButton_, nullptr},
        {Kind::Picture, "ms_title.png", nullptr, kTitlePos, &Main_Screen::title_, nullptr},
        {Kind::Picture, "more-games.png", nullptr, {669.598999f, 78.422775f}, &Main_Screen::moreGamesButton_, nullptr},
    };
    const DesignScale d = DesignScale::current();
    for (const NodeRow& row : kRows) {
        eng::Node* node = nullptr;
        if (row.kind == Kind::Picture) {
            auto* sprite = eng::Sprite::create(row.file);
            // Fills the field the row names, for example playButton_ from the "ms_play.png" row.
            // The touch tests and startActions() rely on these fields.
            this->*row.sprite = sprite;
            node = sprite;
        } else {
            auto* skeleton = eng::Skeleton::create(row.file, row.atlas, 1.f);
            // The looping animation runs at a fifth of its normal speed.
            skeleton->setTimeScale(kSkeletonTimeScale);
            skeleton->setAnimation(0, kSkeletonAnimation, true);
            this->*row.skeleton = skeleton;
            node = skeleton;
        }
        node->setPosition(row.pos.x * d.sx, row.pos.y * d.sy);
        // Each axis gets its own factor here, whereas the actions in startActions() mostly scale
        // by the single factor d.s.
        node->setScale(d.sx, d.sy);
        addChild(node);
    }
    nativeAd_ = AddNativeAdFrame(this, kNativeAdSpot);
}

void Main_Screen::startActions() {
    const DesignScale d = DesignScale::current();

    // One wobble takes 1 s: half a second growing to 1.1 while turning to -10 degrees, then half a
    // second shrinking to 0.9 while turning to +10.
    playButton_->runAction(eng::repeatForever(eng::seq(
        eng::together(eng::scaleTo(kWobbleStep, d.s * kWobbleGrow), eng::rotateTo(kWobbleStep, -kWobbleAngle)),
        eng::together(eng::scaleTo(kWobbleStep, d.s * kWobbleShrink), eng::rotateTo(kWobbleStep, kWobbleAngle)))));
    // Runs alongside the wobble without disturbing it, since this action changes only position and
    // the wobble only scale and rotation.
    playButton_->runAction(eng::seq(eng::delay(kPlayRiseDelay),
                                    eng::easeBackInOut(eng::moveTo(kPlayRise, {kPlayFinal.x * d.sx, kPlayFinal.y * d.sy}))));

    // Returns a new action on each call, as it is needed both for the entrance and inside the
    // loop. The 1.5 s delay outlasts the 1 s scale and turn, so the title rests for 0.5 s before
    // the sequence goes on.
    auto spinIn = [&d] {
        return eng::together(eng::scaleTo(kTitleSpin, d.s), eng::turnTo(kTitleSpin, kTitleSpinDegrees),
                             eng::delay(kTitleSpinHold));
    };
    // Equal to the title's position from the table, so the jumps land where they began. The two
    // must change together, which the shared kTitlePos ensures.
    const eng::Vec2 titleHome{kTitlePos.x * d.sx, kTitlePos.y * d.sy};
    title_->runAction(spinIn());
    // One round lasts 4.5 s: four steps of 0.5 s, 0.9 s of jumps, 0.1 s of rest and 1.5 s of
    // spinIn().
    title_->runAction(eng::repeatForever(eng::seq(
        eng::scaleTo(kTitleStep, kTitleStretch * d.sx, d.sy), eng::delay(kTitleStep), eng::scaleTo(kTitleStep, d.s),
        eng::delay(kTitleStep), eng::jumpTo(kTitleJump, titleHome, kTitleJumpHeight, kTitleJumps),
        eng::delay(kTitleRest), spinIn())));

    // Shrinks to 0.9 and returns to full size, one pulse a second.
    moreGamesButton_->runAction(eng::repeatForever(
        eng::seq(eng::scaleTo(kMorePulse, d.s * kMorePulseFactor), eng::scaleTo(kMorePulse, d.s))));
}

eng::Scene* Main_Screen::createScene() { return sceneWithScreen(create()); }

Main_Screen* Main_Screen::create() { return createScreenLayer<Main_Screen>(); }

bool Main_Screen::init() {
    // A false result makes the factory delete the layer, and createScene() returns a scene without
    // it.
    if (!eng::Layer::init()) return false;
    GameApp::StartBannerFit(this);
    setTag(kLayerTag);
    // Must precede startActions(), which dereferences playButton_, title_ and moreGamesButton_.
    buildNodes();
    startActions();

    eng::KeyListener keys;
    keys.onReleased = [this](int code) { onKeyReleased(code); };
    addKeyListener(std::move(keys));

    eng::TouchListener touches;
    touches.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touches.onMove = [this](const eng::Touch& t) { onTouchMoved(t); };
    touches.onUp = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touches));
    return true;
}

bool Main_Screen::onTouchBegan(const eng::Touch& touch) {
    // Brings the touch into the layer's coordinates, the ones its children's boxes use.
    touchPoint_ = convertToNodeSpace(touch.getLocation());
    // Two independent tests: a tap inside both boxes runs both, play first.
    if (playButton_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::Audio::get().playEffect(kClickSound);
        eng::Stage::get().replaceScene(Level_Screen::createScene());
    }
    if (moreGamesButton_->getBoundingBox().containsPoint(touchPoint_)) {
        eng::Audio::get().playEffect(kClickSound);
        Kestrovane::showMoreApps();
    }
    return true;
}

void Main_Screen::onTouchMoved(const eng::Touch& touch) { touchPoint_ = convertToNodeSpace(touch.getLocation()); }
void Main_Screen::onTouchEnded(const eng::Touch& touch) { touchPoint_ = convertToNodeSpace(touch.getLocation()); }
// Any key release ends the application, since the code is not looked at.
void Main_Screen::onKeyReleased(int) { eng::Stage::get().end(); }
