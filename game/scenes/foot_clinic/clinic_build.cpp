// Level 1: factories, the node table and its builder, the sound preload and the Back key.
#include <new>

#include "app/GameApp.h"
#include "app/NativeAdFrame.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/ScreenFactory.h"

using eng::Vec2;

// Index order is shared by the three tables: 0 to 2 run down the right-hand column (x near 278), 3
// to 5 down the left one (x near 189). Holes and rings are both placed from this table, so moving
// an entry moves the two together.
const Vec2 Clinic_View::kHolePoints[kHoles] = {{278.6f, 748.17f}, {279.4f, 689.58f},
                                               {276.f, 626.48f},  {189.6f, 738.25f},
                                               {190.8f, 679.66f}, {187.2f, 614.76f}};
// Nearly the hole table, but not interchangeable with it: entries 1, 2 and 5 differ slightly, for
// example {274, 626.48} here against {276, 626.48} for the hole. Keep the same index order when
// editing.
const Vec2 Clinic_View::kScrewPoints[kHoles] = {{278.6f, 748.17f}, {278.4f, 689.58f},
                                                {274.f, 626.48f},  {189.6f, 738.25f},
                                                {190.8f, 679.66f}, {187.2f, 616.76f}};
// Each entry lies about 89 to 91 units right of the screw point with the same index and 41 to 44
// below it. Entry 0 is 368.4 - 278.6 = 89.8 across and 705.8 - 748.17 = -42.37 down, so a moved
// screw point needs its partner here moved by the same amount.
const Vec2 Clinic_View::kScrewdriverPoints[kHoles] = {{368.4f, 705.8f},  {369.6f, 648.11f},
                                                      {364.8f, 584.11f}, {278.4f, 695.89f},
                                                      {279.6f, 636.39f}, {277.2f, 573.3f}};

namespace {

// Block is the odd one out: its row makes no node itself but calls a builder method at that place
// in the order.
enum class Kind { Picture, Empty, Skeleton, Bar, Block };
// Zero is for a node that grows in later, as the cut iron piece does when moveMagnet scales it to
// su. None leaves the scale the node was created with.
enum class Scale { PerAxis, Uniform, Zero, None };
// A negative marker is needed because 0 is a real opacity in the table, used for pictures that
// start fully transparent.
constexpr int kNoOpacity = -1;
constexpr float kPark = 2000.f;  // where holes, screws and rings are made before placing

// One row of the node table, in build order. Position = (x * sx + rawX, y * sy + rawY),
// or the centre of the visible area when `centre` is set.
struct NodeRow {
    // The rows use designated initializers, which must follow the declaration order of these
    // fields. Inserting or reordering a field here can stop existing rows from compiling.
    Kind kind = Kind::Picture;
    const char* file = nullptr;   // picture, skeleton data or the bar's picture
    const char* atlas = nullptr;  // skeletons
    // Tells buildNodes which member of the view receives the new node. Picture and Empty rows must
    // set it, since it is dereferenced without a null test; the same goes for the skeleton, bar
    // and block pointers with their own kinds.
    eng::Sprite* Clinic_View::*sprite = nullptr;
    eng::Skeleton* Clinic_View::*skeleton = nullptr;
    eng::ProgressBar* Clinic_View::*bar = nullptr;
    void (Clinic_View::*block)() = nullptr;
    // x and y are design units and get scaled; rawX and rawY are added after scaling. With sx =
    // 0.5, x = 610 and rawX = 500 give 805, not 555.
    float x = 0, y = 0, rawX = 0, rawY = 0;
    // When set, x, y and both raw offsets of the row are ignored.
    bool centre = false;
    Scale scale = Scale::PerAxis;
    float rotation = 0;
    // Separate flag, because the anchor below has a usable default and so cannot show by its value
    // whether the row asked for one.
    bool hasAnchor = false;
    Vec2 anchor{0.5f, 0.5f};
    int z = 0;
    bool hidden = false;
    int opacity = kNoOpacity;
    float timeScale = 1.f;       // skeletons
    // Null leaves the skeleton with no animation started; otherwise the named one loops on track
    // 0.
    const char* animation = nullptr;
    Vec2 midpoint{0, 0};         // bars
    Vec2 changeRate{1, 0};
    float percent = 0;
};

using V = Clinic_View;

// clang-format off
const NodeRow kNodeTable[] = {
    {.file = "bg.png", .sprite = &V::background, .centre = true},
    {.kind = Kind::Skeleton, .file = "little_girl.json", .atlas = "little_girl.atlas",
     .skeleton = &V::patient, .x = 232, .y = 934, .timeScale = 0.15f, .animation = "normal"},
    {.file = "table.png", .sprite = &V::table, .x = 384, .y = 138},
    {.kind = Kind::Skeleton, .file = "foot.json", .atlas = "foot.atlas", .skeleton = &V::foot,
     .x = 15, .y = 911, .timeScale = 0.2f, .animation = "foot_animation"},
    {.file = "level.png", .sprite = &V::levelButton, .x = 240, .y = 964, .z = 14},
    {.file = "more-games.png", .sprite = &V::moreGamesButton, .x = 360, .y = 964, .z = 14},
    {.file = "next.png", .sprite = &V::nextButton, .x = 705, .y = 964, .z = 14, .hidden = true},
    {.kind = Kind::Block, .block = &V::pulseSceneButtons},
    {.kind = Kind::Block, .block = &V::buildNativeAdFrame},
    {.file = "CloseSelected.png", .sprite = &V::firstHitBox, .x = kPark, .y = kPark,
     .hidden = true, .opacity = 254},
    {.file = "CloseSelected.png", .sprite = &V::secondHitBox, .x = kPark, .y = kPark,
     .hidden = true, .opacity = 254},
    {.file = "progress-back.png", .sprite = &V::gaugeBack, .x = 55, .y = 215,
     .rawY = -V::kGaugeAway, .scale = Scale::Uniform, .z = 14},
    {.kind = Kind::Bar, .file = "progress-up.png", .bar = &V::gaugeBar, .x = 26.4f, .y = 9,
     .scale = Scale::None, .hasAnchor = true, .anchor = {0.1f, 0}, .z = 14,
     .midpoint = {1, -1}, .changeRate = {0, 1}, .percent = 0},
    {.file = "pointing_hand.png", .sprite = &V::hintHand, .x = kPark, .y = kPark, .z = 15,
     .hidden = true},
    {.file = "cracker_down.png", .sprite = &V::lowerCrack, .x = 314, .y = 228},
    {.file = "cracker_up.png", .sprite = &V::upperCrack, .x = 277, .y = 691},
    {.file = "spray_injury.png", .sprite = &V::sprayInjury, .x = 242, .y = 464},
    {.file = "spray_ani_1.png", .sprite = &V::sprayCloud, .x = 492, .y = 156, .rotation = 30,
     .hidden = true},
    {.file = "steachies_ani_1.png", .sprite = &V::stitchSprite, .x = 250, .y = 629},
    {.file = "iron.png", .sprite = &V::ironPiece, .x = 355, .y = 665},
    {.file = "cut_iron.png", .sprite = &V::cutIronPiece, .x = 238.8f, .y = 627,
     .scale = Scale::Zero, .hasAnchor = true, .anchor = {0.1f, 0.4f}},
    {.file = "box_back.png", .sprite = &V::boxBack, .x = 610, .y = 168, .rawX = 500},
    {.file = "back_bottle_ani_1.png", .sprite = &V::bottleBack, .x = 610, .y = 168, .rawX = 500},
    {.file = "cotton_blood.png", .sprite = &V::bloodStain, .x = 147, .y = 532, .opacity = 0},
    {.file = "scalpal_injury.png", .sprite = &V::woundSprite, .x = 147, .y = 532,
     .rotation = -24, .opacity = 0},
    {.file = "saw_cutter_thumb.png", .sprite = &V::toolSlot, .x = V::kSlotHome.x,
     .y = V::kSlotHome.y, .rawX = V::kParkRight},
    {.file = "front_bottle.png", .sprite = &V::bottleFront, .x = 610, .y = 168, .rawX = 500},
    {.kind = Kind::Empty, .sprite = &V::waterStream, .x = 506.4f, .y = 297.46f},
    {.kind = Kind::Empty, .sprite = &V::waterFill, .x = 368.4f, .y = 580.51f},
    {.file = "off_button.png", .sprite = &V::tankSwitch, .x = 579.6f, .y = 316.39f,
     .hidden = true},
    {.file = "water_tunk_up.png", .sprite = &V::tankTop, .x = 508.8f, .y = 320, .hidden = true},
    {.file = "xray_1.png", .sprite = &V::xrayMachine, .x = 387.6f, .y = 379.5f, .rawX = 800},
    {.file = "x_ray_2.png", .sprite = &V::xrayImage, .x = 388.8f, .y = 379.5f, .hidden = true},
    {.file = "button.png", .sprite = &V::machineButton, .x = 604, .y = 255, .rawX = 800},
    {.file = "black_bg.png", .sprite = &V::blackBackdrop, .centre = true, .z = 2, .opacity = 0},
    {.file = "laser_top_use.png", .sprite = &V::laserGun, .x = 384, .y = 70, .z = 3,
     .opacity = 0},
    {.kind = Kind::Block, .block = &V::buildBacteria},
    {.file = "sew_big.png", .sprite = &V::needle, .x = 463, .y = 202, .hidden = true},
    {.file = "rope_use.png", .sprite = &V::rope, .x = 615, .y = 155, .hidden = true},
    {.file = "sew_big_up.png", .sprite = &V::needleTop, .x = 454.8f, .y = 318.2f, .hidden = true},
    {.file = "big_xray.png", .sprite = &V::bigXray, .x = 268.8f, .y = 486.76f, .rawX = -800,
     .z = 4},
    {.file = "bone.png", .sprite = &V::bone, .x = 152.4f, .y = 489.46f, .rawX = -800, .z = 4},
    {.file = "index_toe_finger.png", .sprite = &V::indexToeBone, .x = 188.4f, .y = 626.48f,
     .rawX = -800, .rotation = 10, .z = 4},
    {.file = "big_toe_bone.png", .sprite = &V::bigToeBone, .x = 267.6f, .y = 599.44f,
     .rawX = -800, .rotation = 10, .z = 4},
    // Holes, both irons, screws and rings, in that order.
    {.kind = Kind::Block, .block = &V::buildHolesScrewsRings},
    {.file = "drill_thumb.png", .sprite = &V::drill, .x = 590, .y = 91, .rawX = 700, .z = 4},
    {.file = "handal.png", .sprite = &V::drillHandle, .x = 590, .y = 91, .rawX = -9.2f + 700.f,
     .rawY = -9.87f, .hasAnchor = true, .anchor = {0.05f, 0.95f}, .z = 4},
    {.file = "plaster_ani_1.png", .sprite = &V::plasterSprite, .x = 225.6f, .y = 459.72f,
     .z = 4, .hidden = true},
};
// clang-format on

const char* const kPreloadList[] = {
    "amazing.mp3",          "awesome.mp3",         "wonderful.mp3",
    "great.mp3",            "perfect.mp3",         "well_done.mp3",
    "fantastic.mp3",        "close_popup.mp3",     "thank_you.mp3",
    "cheer.mp3",            "button_touch.mp3",    "tools_picked.mp3",
    "pour.mp3",             "button_touch.mp3",    "machine_button.mp3",
    "camera.mp3",           "injection_levels11.mp3", "ouch.mp3",
    "open_fuel_lid_2.mp3",  "knife_select_02.mp3", "cutter.mp3",
    "tweezers_on_tray.mp3", "wolf_pain_1.mp3",     "button_touch_Wood.mp3",
    "taka_levena.mp3",      "spray.mp3",           "Trimmer.mp3",
    "knife_sound_fish_3.mp3", "cream.mp3",         "drill.mp3",
    "Screw_driver.mp3",     "band_aid_remove.mp3", "tool_back_to_place.mp3",
};

// Bacteria pictures by pair: 1-2, 3-4, 5-6, 7-8.
const char* const kBacteriaData[4][2] = {{"bactaria_1.json", "bactaria_1.atlas"},
                                         {"bactaria_2.json", "bactaria_2.atlas"},
                                         {"bactaria_3.json", "bactaria_3.atlas"},
                                         {"bactaria_4.json", "bactaria_4.atlas"}};

// Waiting places of the screws, by screw index: two rows of three, 65 units apart across and 51
// apart in height. They are not the places on the foot, which kScrewPoints holds.
const Vec2 kScrewParks[Clinic_View::kHoles] = {{585, 126}, {650, 126}, {715, 126},
                                               {585, 75},  {650, 75},  {715, 75}};
// Added after scaling, so the shift to the right stays 800 on every screen: with sx = 0.5 the
// first screw waits at 585 * 0.5 + 800 = 1092.5.
constexpr float kScrewParkRaw = 800.f;

// Native-ad frame of this scene (added without a z-order).
constexpr Vec2 kAdFramePoint{82, 936};
constexpr int kAdIconY = 946;

// Reads the factors from the view, so init must have filled sx, sy and su before a node gets here.
void applyScale(eng::Node* n, Scale scale, const Clinic_View& v) {
    switch (scale) {
        case Scale::PerAxis: n->setScale(v.sx, v.sy); break;
        case Scale::Uniform: n->setScale(v.su); break;
        case Scale::Zero: n->setScale(0.f); break;
        case Scale::None: break;
    }
}

}  // namespace

eng::Scene* Clinic_View::createScene() { return sceneWithScreen(create()); }

Clinic_View* Clinic_View::create() { return createScreenLayer<Clinic_View>(); }

bool Clinic_View::init() {
    if (!eng::Layer::init()) return false;
    // Comes before buildNodes, so the cache is emptied before this scene asks for its own
    // pictures; after it, the pictures just loaded would be the ones dropped.
    eng::Assets::get().emptyTextureCache();

    GameApp::StartBannerFit(this);

    setTag(300);
    touchPoint = {0, 0};
    touchLock = 1;
    // Step 1 is the saw; moveSaw moves on by calling finishStep(2), and later steps pass their
    // successor's number in the same way.
    stepNo = 1;
    loopSound = 0;
    grabFlag = 0;
    newestBulletTag = 0;
    heldScrew = 0;
    oldestBulletTag = 1;

    // The three factors must be stored before buildNodes, because positions and scales are worked
    // out from them once, while the nodes are made. Changing them later would not move existing
    // nodes.
    const DesignScale d = DesignScale::current();
    sx = d.sx;
    sy = d.sy;
    su = d.s;

    buildNodes();

    scheduleOnce(&Clinic_View::change_texture, 0.5f);
    // Delayed so that loading the long sound list does not hold up init. An effect played within
    // the first second has not been preloaded by this call.
    scheduleOnce(&Clinic_View::preload_method, 1.0f);

    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});
    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchDown(t); };
    touch.onMove = [this](const eng::Touch& t) { onTouchMove(t); };
    touch.onUp = [this](const eng::Touch& t) { onTouchUp(t); };
    // No cancel handler: a cancelled touch arrives as a lift, so a held tool goes home.
    touch.swallow = true;
    // The listener is moved from here, so handlers and the swallow flag have to be set above this
    // line.
    addTouchListener(std::move(touch));
    return true;
}

// Walks the table once from top to bottom. Row order matters twice: nodes with equal z stack in
// the order they are added, and a block can use only members that earlier rows have filled. The
// pulse block, for instance, must stay below the more-games and next rows.
void Clinic_View::buildNodes() {
    const eng::Stage& stage = eng::Stage::get();
    const eng::Size vis = stage.visibleSize();
    const Vec2 org = stage.visibleOrigin();
    for (const NodeRow& row : kNodeTable) {
        // The block adds and places its own children, so the shared placing code below is skipped;
        // there is no single node for it to work on.
        if (row.kind == Kind::Block) {
            (this->*row.block)();
            continue;
        }
        eng::Node* node = nullptr;
        switch (row.kind) {
            case Kind::Picture: {
                auto* s = eng::Sprite::create(row.file);
                this->*row.sprite = s;
                node = s;
                break;
            }
            case Kind::Empty: {
                // Starts without a picture. The two water sprites made this way get theirs from
                // the animations that tapTankSwitch runs.
                auto* s = eng::Sprite::createEmpty();
                this->*row.sprite = s;
                node = s;
                break;
            }
            case Kind::Skeleton: {
                // su goes in at creation, and applyScale still runs on the skeleton afterwards.
                // Both skeleton rows keep the default PerAxis, so they also receive sx and sy.
                auto* k = eng::Skeleton::create(row.file, row.atlas, su);
                k->setTimeScale(row.timeScale);
                if (row.animation) k->setAnimation(0, row.animation, true);
                this->*row.skeleton = k;
                node = k;
                break;
            }
            case Kind::Bar: {
                auto* b = eng::ProgressBar::create(row.file);
                b->setMidpoint(row.midpoint);
                // The gauge uses {0, 1} and the bacteria bars {1, 0}, so they change along
                // different axes.
                b->setBarChangeRate(row.changeRate);
                b->setPercentage(row.percent);
                this->*row.bar = b;
                node = b;
                break;
            }
            case Kind::Block: break;
        }
        // Centred rows use the visible area's origin as well as its size: origin (0, 40) and size
        // 640 x 960 give (320, 520). The two backdrops are placed this way.
        if (row.centre)
            node->setPosition(org.x + vis.width / 2.f, org.y + vis.height / 2.f);
        else
            node->setPosition(at(row.x, row.y, row.rawX, row.rawY));
        applyScale(node, row.scale, *this);
        if (row.rotation != 0.f) node->setRotation(row.rotation);
        // Changing the anchor leaves the position as set and shifts the picture around it, so a
        // row's x and y name the anchor point, not always the picture's middle.
        if (row.hasAnchor) node->setAnchorPoint(row.anchor);
        if (row.hidden) node->setVisible(false);
        // Opacity 0 is not the same as hidden: such a node stays visible to the engine and needs a
        // fade, not a setVisible call, to appear.
        if (row.opacity != kNoOpacity) node->setOpacity(row.opacity);
        addChild(node, row.z);
    }
}

// The more-games and next buttons pulse for the scene's whole life (the hidden one too).
void Clinic_View::pulseSceneButtons() {
    for (eng::Node* b : {static_cast<eng::Node*>(moreGamesButton), static_cast<eng::Node*>(nextButton)}) {
        // Both steps scale to a uniform size, so once the pulse begins the buttons lose the
        // per-axis scale from their rows. With su = 0.5 they swing between 0.55 and 0.5, one full
        // beat a second.
        b->runAction(eng::repeatForever(
            eng::seq(eng::scaleTo(0.5f, 1.1f * su), eng::scaleTo(0.5f, su))));
    }
}

void Clinic_View::buildNativeAdFrame() {
    NativeAdSpot spot;
    spot.x = kAdFramePoint.x;
    spot.y = kAdFramePoint.y;
    spot.iconY = kAdIconY;
    spot.testBanner = true;
    spot.pulse = true;
    const NativeAdFrame made = AddNativeAdFrame(this, spot);
    // Both results are kept in members, so the frame and its icon can be reached after the local
    // struct is gone.
    nativeAdFrame = made.frame;
    nativeAdIcon = made.icon;
}

// Runs from its table row after the black backdrop, which also has z 2, so the bacteria and their
// bars stack above it, while the laser gun at z 3 stays in front of them.
void Clinic_View::buildBacteria() {
    auto& rnd = eng::SharedRandom::get();
    for (int i = 0; i < kBacteria; ++i) {
        // One random spot in design units serves the skeleton, its frame and its bar, which keeps
        // the three together. Spots are not compared with earlier ones, so bacteria may overlap.
        const int rx = rnd.rangeInclusive(20, 680);
        const int ry = rnd.rangeInclusive(350, 880);
        // Two neighbours share a picture: i = 4 and i = 5 both give row 2, the third pair. With
        // four rows, kBacteria must not exceed 8.
        const auto& data = kBacteriaData[i / 2];
        auto* b = eng::Skeleton::create(data[0], data[1], su);
        b->setPosition(at(float(rx), float(ry)));
        b->setScale(sx, sy);
        b->setTimeScale(0.15f);
        b->setAnimation(0, "animation", true);
        // The skeleton, frame and bar start transparent although their animation is already
        // running; a later step has to raise the opacity of all three.
        b->setOpacity(0);
        addChild(b, 2);
        bacteria[i] = b;

        auto* frame = eng::Sprite::create("bact_progressbar_frame.png");
        // 45 and 18 are raw offsets, so the gap between bacterium and frame does not shrink or
        // grow with the design scale.
        frame->setPosition(at(float(rx), float(ry), 45.f, 18.f));
        frame->setScale(su);
        frame->setOpacity(0);
        addChild(frame, 2);
        bacteriaFrame[i] = frame;

        auto* bar = eng::ProgressBar::create("bact_progressbar_in.png");
        bar->setMidpoint({-1, -1});
        // Anchored at the middle of its left edge, so the 17.2 offset below marks where the bar
        // begins, whereas the frame's 45 marks its centre.
        bar->setAnchorPoint({0, 0.5f});
        bar->setBarChangeRate({1, 0});
        bar->setPosition(at(float(rx), float(ry), 17.2f, 18.31f));
        // Starts full, unlike the scene's gauge, which starts at 0 and is filled by addToGauge.
        bar->setPercentage(100.f);
        bar->setOpacity(0);
        addChild(bar, 2);
        bacteriaBar[i] = bar;
    }
}

// Everything here has z 4, so the order of adding decides what covers what: holes lowest, then the
// irons, the screws and the rings on top. Merging the loops would put later holes above earlier
// screws.
void Clinic_View::buildHolesScrewsRings() {
    for (int i = 0; i < kHoles; ++i) {
        auto* h = eng::Sprite::create("hole.png");
        h->setPosition(at(kPark, kPark));
        // The hole is in its final place from the start but has no size until something scales it
        // up.
        h->setScale(0.f);
        addChild(h, 4);
        h->setPosition(at(kHolePoints[i]));
        holes[i] = h;
    }
    firstIron = eng::Sprite::create("iron_thumb.png");
    // The two irons differ only in height, 70 against 110, and wait 800 raw units to the right of
    // their design place.
    firstIron->setPosition(at(625, 70, 800));
    firstIron->setScale(sx, sy);
    addChild(firstIron, 4);
    secondIron = eng::Sprite::create("iron_thumb.png");
    secondIron->setPosition(at(625, 110, 800));
    secondIron->setScale(sx, sy);
    addChild(secondIron, 4);
    for (int i = 0; i < kHoles; ++i) {
        auto* s = eng::Sprite::create("screw_thumb.png");
        s->setPosition(at(kPark, kPark));
        s->setScale(sx, sy);
        addChild(s, 4);
        // Screw i waits beside the tray of irons, off to the right, rather than in its hole; the
        // index still ties it to kScrewPoints[i].
        s->setPosition(at(kScrewParks[i].x, kScrewParks[i].y, kScrewParkRaw));
        screws[i] = s;
    }
    // Every ring is made (and starts turning) before any is placed.
    for (int i = 0; i < kHoles; ++i) {
        auto* r = eng::Sprite::create("circle.png");
        r->setPosition(at(kPark, kPark));
        r->setScale(sx, sy);
        r->setVisible(false);
        addChild(r, 4);
        // One turn a second without end, running while the ring is still hidden, so showing a ring
        // later needs no new action.
        r->runAction(eng::repeatForever(eng::rotateBy(1.0f, 360.f)));
        rings[i] = r;
    }
    // Uses the hole points, not the screw points, so ring i is centred on hole i.
    for (int i = 0; i < kHoles; ++i) rings[i]->setPosition(at(kHolePoints[i]));
}

// The list is kept by hand, apart from the play calls in the step code: a new sound must be added
// to it as well to be loaded ahead of its first use.
void Clinic_View::preload_method(float) {
    for (const char* file : kPreloadList) eng::Audio::get().preloadEffect(file);
}

void Clinic_View::openExitPopUp() { OpenExitPopUp(this); }

// Any released key: the exit pop-up, silently, unless one is open already.
void Clinic_View::onKeyReleased(int) {
    // Nothing in this method changes open_check, so a second key press is ignored only while other
    // code keeps it non-zero.
    if (open_check == 0) openExitPopUp();
}
