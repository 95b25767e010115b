/*
 * Builds the level-select layer and carries a tap through to the chosen treatment scene. init lays
 * out the nodes, starts the fly-in and scales the trail points before it adds the touch listener,
 * so a touch finds the buttons and paths ready. A touch on a button after the fly-in goes to pick,
 * which stores the level in pickedLevel_, starts the effects and schedules two timers. The later
 * timer, level_redirect_method, reads pickedLevel_ to choose the scene. The same field blocks a
 * second pick.
 */
#include "screens/Level_Screen.h"

#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "app/NativeAdFrame.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Main_Screen.h"
#include "screens/ScreenFactory.h"

namespace {

constexpr int kLayerTag = 200;
constexpr int kKneeLevel = 3;
constexpr int kFlyInDoneOpacity = 254;  // set on the knee button when the fly-in ends
constexpr float kFlyInSeconds = 1.0f;
// The fade is a marker and not a visual effect: 0.0001 s makes the opacity land practically at
// once when the flight ends.
constexpr float kMarkerFadeSeconds = 0.0001f;
constexpr float kSquashStepSeconds = 0.1f;
constexpr float kTrailHopSeconds = 0.1f;
constexpr int kTrailZ = 10;
// Equals the length of the trail: 13 hops of 0.1 s take 1.3 s, so the scene changes about when the
// star has finished its round. A change to kTrailPoints or kTrailHopSeconds needs a matching value
// here.
constexpr float kRedirectDelay = 1.3f;
constexpr float kParticleSoundDelay = 0.5f;
constexpr float kSkeletonTimeScale = 0.2f;
constexpr float kRaw200 = 200.f;  // raw: added after the design scale

// Native-ad frame: parked far outside the window on this screen.
constexpr float kAdFrameX = 681000.f;
constexpr float kAdFrameY = 246000.f;
constexpr int kAdIconY = 25600;

// One level's skeleton files and its flight. Rows are in level order from level 1, so they are
// read with level - 1.
struct ButtonRow {
    const char* data;
    const char* atlas;
    eng::Vec2 start;     // design units
    bool startAboveTop;  // start y is 1024 x sy plus a raw 200: just over the top edge
    float delay;         // 0: no delay step
    eng::Vec2 target;
};

const ButtonRow kButtons[Level_Screen::kLevelCount] = {
    {"foot-treatment.json", "foot-treatment.atlas", {-200.f, 0.f}, true, 0.f,
     {195.599289f, 506.591583f}},
    {"toe-treatment.json", "toe-treatment.atlas", {968.f, 0.f}, true, 0.3f,
     {567.599121f, 506.591583f}},
    {"knee-treatment.json", "knee-treatment.atlas", {-200.f, -200.f}, false, 0.3f,
     {195.599289f, 63.098827f}},
    {"leg-treatment.json", "leg-treatment.atlas", {968.f, -200.f}, false, 0.f,
     {567.599121f, 63.098827f}},
};

// Star-trail paths, design units: once round each button, from and back to its lower edge.
const eng::Vec2 kTrail[Level_Screen::kLevelCount][Level_Screen::kTrailPoints] = {
    {{64.799347f, 565.183105f}, {44.399368f, 646.309753f}, {40.799374f, 740.957703f},
     {58.799358f, 850.929443f}, {145.199295f, 903.211121f}, {250.79924f, 904.112488f},
     {340.799194f, 864.450562f}, {362.39917f, 784.22522f}, {356.39917f, 676.957703f},
     {349.199188f, 594.028137f}, {308.3992f, 535.436584f}, {205.19928f, 529.12677f},
     {98.39933f, 534.535217f}},
    {{436.799133f, 566.084473f}, {419.999146f, 621.070435f}, {411.599152f, 724.7323f},
     {425.999146f, 840.112549f}, {496.799133f, 897.802673f}, {601.199036f, 912.225098f},
     {693.59906f, 886.084351f}, {724.79895f, 804.957642f}, {731.999023f, 705.802734f},
     {725.998962f, 621.070435f}, {705.598999f, 564.281677f}, {623.999023f, 537.239441f},
     {508.799103f, 526.422607f}},
    {{67.199364f, 130.704422f}, {47.999367f, 193.802963f}, {39.599365f, 271.324036f},
     {46.799358f, 354.253632f}, {71.999344f, 431.774719f}, {181.19928f, 460.619751f},
     {244.79924f, 458.816925f}, {337.199188f, 420.056396f}, {353.999176f, 343.436768f},
     {358.799225f, 233.464935f}, {334.799225f, 123.493172f}, {259.199249f, 85.634003f},
     {152.399323f, 85.634003f}},
    {{451.199127f, 100.056564f}, {419.999146f, 170.366409f}, {416.399139f, 250.59169f},
     {424.799164f, 347.943756f}, {452.399109f, 440.788818f}, {549.599121f, 456.112701f},
     {649.199036f, 454.309937f}, {718.79895f, 400.225403f}, {734.398987f, 299.2677f},
     {734.398987f, 207.324081f}, {709.199036f, 115.380508f}, {626.399048f, 86.535439f},
     {529.199097f, 86.535439f}},
};

}  // namespace

eng::Scene* Level_Screen::createScene() { return sceneWithScreen(create()); }

Level_Screen* Level_Screen::create() { return createScreenLayer<Level_Screen>(); }

bool Level_Screen::init() {
    if (!eng::Layer::init()) return false;
    const DesignScale d = DesignScale::current();

    GameApp::StartBannerFit(this);
    setTag(kLayerTag);

    background_ = eng::Sprite::create("level-screen-bg.png");
    background_->setPosition(scaledPoint(d, 384.f, 512.f));
    background_->setScale(d.sx, d.sy);
    addChild(background_);

    NativeAdSpot spot;
    spot.x = kAdFrameX;
    spot.y = kAdFrameY;
    spot.iconY = kAdIconY;
    spot.testBanner = true;
    spot.pulse = false;
    const NativeAdFrame ad = AddNativeAdFrame(this, spot);
    adFrame_ = ad.frame;
    adIcon_ = ad.icon;

    buildLevelButtons();

    // Scaled once here, so pick can hand the points straight to moveTo and trailPoint answers in
    // the layer's own units.
    for (int level = 0; level < kLevelCount; ++level)
        for (int i = 0; i < kTrailPoints; ++i) trailPaths_[level][i] = scaledPoint(d, kTrail[level][i]);

    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});
    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch.onUp = [this](const eng::Touch& t) { onTouchEnded(t); };
    addTouchListener(std::move(touch));
    return true;
}

void Level_Screen::buildLevelButtons() {
    const DesignScale d = DesignScale::current();
    for (int level = 1; level <= kLevelCount; ++level) {
        const ButtonRow& row = kButtons[level - 1];
        auto* button = eng::Skeleton::create(row.data, row.atlas, 1.0f);
        button->setScale(d.sx, d.sy);
        button->setTimeScale(kSkeletonTimeScale);
        button->setAnimation(0, "animation", true);
        eng::Vec2 start = scaledPoint(d, row.start);
        // Replaces the 0 in the table. With sy = 0.5 the button starts at 1024 x 0.5 + 200 = 712:
        // the 200 keeps its full size whatever the scale.
        if (row.startAboveTop) start.y = 1024.f * d.sy + kRaw200;
        button->setPosition(start);
        addChild(button);
        // Stored under the level number itself, which is why the touch loop counts from 1 while
        // the tables count from 0.
        buttons_[level] = button;

        std::vector<eng::ActionPtr> steps;
        if (row.delay > 0.f) steps.push_back(eng::delay(row.delay));
        steps.push_back(eng::easeBackInOut(eng::moveTo(kFlyInSeconds, scaledPoint(d, row.target))));
        // Unlocks the picks, because onTouchBegan tests for this opacity. It comes after 0.3 s of
        // delay and 1 s of flight, about 1.3 s in, and no button has a longer delay, so all four
        // have arrived by then. If another row gets a longer delay, the marker has to move to that
        // button.
        if (level == kKneeLevel) steps.push_back(eng::fadeTo(kMarkerFadeSeconds, kFlyInDoneOpacity));
        button->runAction(eng::sequence(std::move(steps)));
    }
}

eng::Skeleton* Level_Screen::levelButton(int level) const {
    if (level < 1 || level > kLevelCount) return nullptr;
    return buttons_[level];
}

// Tests the buttons in level order. pick sets pickedLevel_ at once, so where two boxes overlap the
// lower level wins, and the rest of the loop and later touches pick nothing. Before the knee
// button has its marker opacity, a touch only updates touchPoint_. The loop counter is a member
// and stands at 5 after each touch.
bool Level_Screen::onTouchBegan(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
    for (buttonIndex_ = 1; buttonIndex_ <= kLevelCount; ++buttonIndex_) {
        if (buttons_[buttonIndex_]->getBoundingBox().containsPoint(touchPoint_) &&
            pickedLevel_ == 0 && buttons_[kKneeLevel]->getOpacity() == kFlyInDoneOpacity)
            pick(buttonIndex_);
    }
    return true;
}

// Expects a level from 1 to 4, since it indexes buttons_ and trailPaths_ without a check. The
// caller also makes sure nothing is picked yet: a second call would overwrite pickedLevel_ and
// start another trail.
void Level_Screen::pick(int level) {
    const DesignScale d = DesignScale::current();
    eng::Audio::get().playEffect("coloring_selected.mp3");
    pickedLevel_ = level;

    // Six steps of 0.1 s, so the wobble ends 0.6 s after the tap, before the redirect. The factors
    // multiply the design scale, and the last step restores the scale that buildLevelButtons set.
    buttons_[level]->runAction(eng::seq(eng::scaleTo(kSquashStepSeconds, 0.8f * d.sx, d.sy),
                                        eng::scaleTo(kSquashStepSeconds, d.sx, 0.8f * d.sy),
                                        eng::scaleTo(kSquashStepSeconds, d.sx, d.sy),
                                        eng::scaleTo(kSquashStepSeconds, 1.1f * d.sx, 0.9f * d.sy),
                                        eng::scaleTo(kSquashStepSeconds, 0.9f * d.sx, d.sy),
                                        eng::scaleTo(kSquashStepSeconds, d.sx, d.sy)));

    // The star starts far off at (2000, 2000), and the first hop brings it from there to the first
    // trail point, so 12 of the 13 hops go round the button.
    starTrail_ = eng::Particles::create("Jewellery_Star.plist");
    starTrail_->setPosition(2000.f, 2000.f);
    starTrail_->setScaleX(d.sx);
    addChild(starTrail_, kTrailZ);
    std::vector<eng::ActionPtr> hops;
    for (const eng::Vec2& p : trailPaths_[level - 1]) hops.push_back(eng::moveTo(kTrailHopSeconds, p));
    hops.push_back(eng::hide());
    starTrail_->runAction(eng::sequence(std::move(hops)));

    scheduleOnce(&Level_Screen::level_redirect_method, kRedirectDelay);
    scheduleOnce(&Level_Screen::particle_sound, kParticleSoundDelay);
}

void Level_Screen::onTouchMoved(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
}

void Level_Screen::onTouchEnded(const eng::Touch& touch) {
    touchPoint_ = convertToNodeSpace(touch.location);
}

// The key code is ignored: releasing any key leaves for the main screen, even while a picked level
// waits for its redirect.
void Level_Screen::onKeyReleased(int) { eng::Stage::get().replaceScene(Main_Screen::createScene()); }

void Level_Screen::particle_sound(float) { eng::Audio::get().playEffect("particle.mp3"); }

// The texture cache is emptied before the next scene is created, so the purge comes ahead of
// whatever that scene loads. The case numbers follow the rows of kButtons: 1 foot, 2 toe, 3 knee,
// 4 leg.
void Level_Screen::level_redirect_method(float) {
    eng::Assets::get().emptyTextureCache();
    Kestrovane::showInterstitialAds();
    eng::Scene* next = nullptr;
    switch (pickedLevel_) {
        case 1: next = Clinic_View::createScene(); break;
        case 2: next = Leg_View::createScene(); break;
        case 3: next = leg_fracture::createScene(); break;
        case 4: next = DadoDirOzizuva::createScene(); break;
        default:
            eng::logWarn("Level_Screen", "no level picked; staying");
            return;
    }
    eng::Stage::get().replaceScene(next);
}
