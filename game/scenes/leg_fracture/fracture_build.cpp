// Level 3: factories, the node table and its builder, and the intro.
#include "app/GameApp.h"
#include "app/NativeAdFrame.h"
#include "eng/format.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/ScreenFactory.h"

using eng::Vec2;

// clang-format off
const Vec2 leg_fracture::kFoamPoints[kFoam + 1] = {{},
    {199, 365}, {218, 369}, {236, 371}, {256, 371}, {277, 370}, {287, 352}, {273, 343}, {257, 339},
    {233, 338}, {217, 337}, {206, 331}, {202, 343}, {241, 349}, {215, 297}, {230, 299}, {247, 302},
    {268, 304}, {289, 309}, {289, 282}, {277, 280}, {262, 278}, {249, 275}, {233, 273}, {238, 244},
    {251, 246}, {266, 246}, {279, 247}, {289, 251}, {295, 223}, {279, 220}, {263, 217}, {253, 216},
    {259, 192}, {271, 195}, {281, 197}, {297, 195}, {299, 174}, {286, 171}, {275, 171}, {266, 167},
    {268, 143}, {278, 146}, {289, 145}, {303, 146}, {293, 265}, {296, 291}, {297, 324}, {278, 324},
    {224, 269}, {249, 319}, {227, 311}, {208, 310}, {218, 283}, {243, 218}, {299, 231}};
// Entry 0 is a filler in all three point tables, because addSeries reads points 1 to count. The
// sizes come from the constants, so a missing point at the end still compiles and leaves a sprite
// at the default place, while one too many is a compile error.
const Vec2 leg_fracture::kStitchPoints[kStitches + 1] = {{},
    {236, 375}, {243, 360}, {244, 345}, {248, 330}, {248, 315}, {251, 300}, {253, 285},
    {254, 270}, {260, 255}, {265, 240}, {263, 225}, {265, 210}, {271, 195}};
const Vec2 leg_fracture::kScrewPoints[kScrews + 1] = {{},
    {253, 400}, {263, 430}, {221, 413}, {235, 441}};
// clang-format on

const char* const leg_fracture::kPraise[kPraiseCount] = {
    "amazing.mp3",   "awesome.mp3",   "perfect.mp3",
    "fantastic.mp3", "great.mp3",     "perfect.mp3",
    "welldone.mp3",  "wonderful.mp3", "you_are_very_telented.mp3",
    "you_have_got_skills.mp3", "excellent.mp3"};

namespace {

using V = leg_fracture;

constexpr int kLayerTag = 500;
constexpr const char* kTipPicture = "CloseNormal.png";
constexpr float kTipScale = 0.5f;
constexpr float kEndless = -1.f;
constexpr float kButtonPulse = 1.1f;
constexpr float kPulseSeconds = 0.5f;
constexpr float kPreloadAfter = 1.0f;
constexpr float kFirstHintAfter = 1.3f;
constexpr Vec2 kFirstHintStart{526, 164};
constexpr Vec2 kFirstHintEnd{164, 285};
constexpr Vec2 kBoneViewStart{270, 260};  // where the bone view and its spots wait, scale 0

// Native-ad frame of this scene; its icon placeholder sits far outside the screen.
constexpr Vec2 kAdFramePoint{524, 935};
constexpr int kAdIconY = 945;
constexpr Vec2 kAdIconPlaceholder{69000.59935f, 91.042458f};

// The kind selects which member pointer of a row is used: sprite for Picture and Tip, skeleton,
// bar and effect for the kinds of those names, block for Block. The builder follows that pointer
// without a null check, so a row must fill in the one that matches its kind.
enum class Kind { Picture, Tip, Skeleton, Bar, Effect, Block };
// PerAxis applies sx and sy to children of the layer only; a child of another node keeps its own
// scale, since it already inherits the parent's. Uniform uses su on both axes and so keeps the
// picture's proportions. ZeroX starts with no width but full height, ready to be opened sideways.
// Fixed takes the row's numbers as they are.
enum class Scale { PerAxis, Uniform, Zero, ZeroX, Fixed };
// Means "leave the opacity alone". It has to lie outside the real range, because 0 is a value that
// rows do use.
constexpr int kKeep = -1;

// One row of the node table, in build order. Layer children are placed at the design point
// under the design scale; children of a node at the raw point of the parent's own space.
struct NodeRow {
    Kind kind = Kind::Picture;
    const char* file = nullptr;
    // Pointers to members, not to objects: the table is constant and shared, and buildNodes
    // applies it to the scene being built, storing each new node in the named member.
    eng::Sprite* V::*sprite = nullptr;
    eng::Skeleton* V::*skeleton = nullptr;
    eng::ProgressBar* V::*bar = nullptr;
    eng::Particles* V::*effect = nullptr;
    void (V::*block)() = nullptr;
    // The parent's row must come earlier in the table, because the builder reads this member at
    // the moment it reaches the child.
    eng::Sprite* V::*parent = nullptr;  // null: the layer
    bool belowParent = false;           // z-order one below the parent's
    int z = 0;
    float x = 0, y = 0;
    Scale scale = Scale::PerAxis;
    Vec2 fixedScale{1, 1};
    bool hasAnchor = false;
    Vec2 anchor{0.5f, 0.5f};
    float rotation = 0;
    bool hidden = false;
    int opacity = kKeep;
};

// clang-format off
const NodeRow kNodeTable[] = {
    // Rows 1-9, then the intro.
    {.file = "bg_leg_treat.png", .sprite = &V::background, .x = 384, .y = 512},
    {.kind = Kind::Skeleton, .file = "Surge_ani.json", .skeleton = &V::patient, .x = 340, .y = 362},
    {.file = "progress-back.png", .sprite = &V::gauge_back, .z = 10, .x = -100, .y = 455},
    {.kind = Kind::Bar, .file = "progress-up.png", .bar = &V::gauge, .z = 10, .x = 11, .y = 250,
     .hasAnchor = true, .anchor = {0.1f, 0}},
    {.file = "Hair1.png", .sprite = &V::hair, .x = 254, .y = 268},
    {.file = "hair_trimmed.png", .sprite = &V::trimmed_skin, .x = 254, .y = 268, .opacity = 0},
    {.file = "1_Shower.png", .sprite = &V::shower, .x = 1200, .y = 151, .hasAnchor = true,
     .anchor = {0.6f, 0.8f}},
    {.kind = Kind::Tip, .sprite = &V::shower_tip},
    {.kind = Kind::Effect, .file = "Final_SpreyParticles.plist", .effect = &V::shower_spray,
     .parent = &V::shower, .z = 10, .x = 13, .y = 514, .hidden = true},
    {.kind = Kind::Block, .block = &V::startIntro},
    // Rows 10-47.
    {.kind = Kind::Block, .block = &V::buildFoam},
    {.file = "form_shadow.png", .sprite = &V::spray_shadow, .x = 1200, .y = 121},
    {.file = "spray.png", .sprite = &V::spray, .x = 1200, .y = 221},
    {.kind = Kind::Tip, .sprite = &V::spray_tip},
    {.kind = Kind::Effect, .file = "ShavingCream.plist", .effect = &V::foam_spray, .parent = &V::spray,
     .z = 10, .x = 35, .y = 190, .scale = Scale::Fixed, .fixedScale = {0.5f, 0.4f}, .hidden = true},
    {.file = "shadow.png", .sprite = &V::trimmer_shadow, .x = 1200, .y = 172},
    {.file = "trimmer_new.png", .sprite = &V::trimmer, .x = 1200, .y = 200},
    {.kind = Kind::Effect, .file = "ElectricShaversFallBread.plist", .effect = &V::trimmer_crumbs,
     .parent = &V::trimmer, .belowParent = true, .x = 10, .y = 97, .hidden = true},
    {.kind = Kind::Tip, .sprite = &V::trimmer_tip},
    {.file = "4_Tyub.png", .sprite = &V::tube, .x = 1200, .y = 200},
    {.kind = Kind::Effect, .file = "PinkRoller.plist", .effect = &V::tube_roll, .parent = &V::tube,
     .x = 0, .y = 81, .hidden = true},
    {.kind = Kind::Tip, .sprite = &V::tube_tip},
    {.file = "laser_tool.png", .sprite = &V::laser, .x = 1200, .y = 180, .hasAnchor = true,
     .anchor = {0.3f, 0.5f}},
    {.file = "laser_new.png", .sprite = &V::laser_beam, .parent = &V::laser, .x = -30, .y = 60,
     .hidden = true},
    {.kind = Kind::Tip, .sprite = &V::laser_tip},
    {.file = "liquid_use.png", .sprite = &V::liquid, .x = 251, .y = 284, .opacity = 0},
    {.file = "cotton.png", .sprite = &V::cotton, .x = 1200, .y = 191},
    {.kind = Kind::Tip, .sprite = &V::cotton_tip},
    {.file = "bottle.png", .sprite = &V::bottle, .x = 1200, .y = 215},
    {.file = "scanner_use.png", .sprite = &V::scanner, .x = 1200, .y = 212},
    {.file = "scan_img.png", .sprite = &V::scan, .x = 272, .y = 275, .opacity = 0},
    {.file = "injection_up.png", .sprite = &V::injection, .x = 1200, .y = 190},
    {.file = "injection_inner.png", .sprite = &V::injection_liquid, .parent = &V::injection, .x = 91,
     .y = 82, .hasAnchor = true, .anchor = {0.5f, 1}, .rotation = -60},
    {.file = "injection_back_new.png", .sprite = &V::plunger, .parent = &V::injection, .x = 247, .y = 4},
    {.file = "injection_up.png", .sprite = &V::injection_front, .x = 1200, .y = 190},
    {.file = "cut_img2.png", .sprite = &V::cut, .x = 256, .y = 282, .hidden = true},
    {.file = "line.png", .sprite = &V::cut_line, .x = 256, .y = 282, .hidden = true},
    {.file = "cutter.png", .sprite = &V::cutter, .x = 1200, .y = 183},
    {.file = "open2.png", .sprite = &V::wound, .x = 250, .y = 290, .scale = Scale::ZeroX},
    {.file = "Dawn.png", .sprite = &V::retractor, .x = 1200, .y = 167},
    {.file = "up1.png", .sprite = &V::retractor_arm1, .parent = &V::retractor, .x = 83, .y = 76},
    {.file = "up2.png", .sprite = &V::retractor_arm2, .parent = &V::retractor, .x = 115, .y = 95},
    {.file = "circle_new.png", .sprite = &V::retractor_ring, .parent = &V::retractor, .x = 129, .y = 33,
     .hasAnchor = true, .anchor = {0.5f, 0.7f}},
    {.file = "glass.png", .sprite = &V::magnifier, .x = 1500, .y = 158},
    {.file = "bg_born_treat.png", .sprite = &V::bone_view, .x = kBoneViewStart.x,
     .y = kBoneViewStart.y, .scale = Scale::Zero},
    {.file = "legg_level.png", .sprite = &V::level_button, .x = 64.799347f, .y = 958.281433f,
     .scale = Scale::Uniform},
    {.file = "legg_more-games.png", .sprite = &V::more_button, .x = 190.799301f, .y = 958.281433f,
     .scale = Scale::Uniform},
    {.file = "legg_next.png", .sprite = &V::next_button, .x = 690, .y = 2000, .scale = Scale::Uniform},
    {.kind = Kind::Block, .block = &V::pulseSceneButtons},
    // Rows 48-49.
    {.kind = Kind::Block, .block = &V::buildNativeAdFrame},
    // Rows 50-91.
    {.kind = Kind::Block, .block = &V::buildBoneSpots},
    {.file = "p1.png", .sprite = &V::fragment, .x = kBoneViewStart.x, .y = kBoneViewStart.y,
     .scale = Scale::Zero},
    {.file = "dirt_water_piker.png", .sprite = &V::picker, .x = 1200, .y = 248, .hasAnchor = true,
     .anchor = {0.8f, 0.8f}},
    {.kind = Kind::Tip, .sprite = &V::picker_tip},
    {.kind = Kind::Effect, .file = "sprey_Particles.plist", .effect = &V::picker_spray,
     .parent = &V::picker, .z = 10, .x = 10, .y = 620, .hidden = true},
    {.file = "Dot_remover.png", .sprite = &V::dot_remover, .x = 1200, .y = 164},
    {.kind = Kind::Tip, .sprite = &V::dot_remover_tip},
    {.file = "laser_new.png", .sprite = &V::dot_beam, .parent = &V::dot_remover, .belowParent = true,
     .x = 10, .y = 284, .hidden = true},
    {.file = "rashes_romover.png", .sprite = &V::rash_remover, .x = 1200, .y = 164},
    {.kind = Kind::Tip, .sprite = &V::rash_remover_tip},
    {.file = "pik1.png", .sprite = &V::tweezers, .x = 1200, .y = 182},
    {.file = "rubber_tool.png", .sprite = &V::rubber, .x = 1200, .y = 166},
    {.kind = Kind::Effect, .file = "born_rub.plist", .effect = &V::rubber_dust, .parent = &V::rubber,
     .belowParent = true, .x = 83, .y = 237, .hidden = true},
    {.kind = Kind::Tip, .sprite = &V::rubber_tip},
    {.file = "plate_use.png", .sprite = &V::plate, .x = 1500, .y = 95},
    {.file = "stand_thumb.png", .sprite = &V::stand_thumb, .x = 1500, .y = 95},
    {.file = "stand_use.png", .sprite = &V::stand, .x = 1500, .y = 95, .hidden = true},
    {.file = "screw_thumb_new.png", .sprite = &V::screw_thumb, .x = 1500, .y = 95},
    {.kind = Kind::Block, .block = &V::buildScrews},
    {.file = "driver.png", .sprite = &V::driver, .x = 1500, .y = 90},
    // The screw tip box is a tip box made at its own point.
    {.kind = Kind::Tip, .sprite = &V::screw_tip, .x = 682, .y = 95},
    {.kind = Kind::Block, .block = &V::buildStitches},
    {.file = "sticher.png", .sprite = &V::stitcher, .x = 1500, .y = 167},
    {.file = "pad_thumb.png", .sprite = &V::pad_thumb, .x = 1500, .y = 207},
    {.file = "pad_use.png", .sprite = &V::pad, .x = 1500, .y = 207, .hidden = true},
    {.file = "back_new.png", .sprite = &V::bowl_back, .x = 1500, .y = 242},
    {.file = "mixer.png", .sprite = &V::mixer, .x = 1500, .y = 247},
    {.file = "before_plaster.png", .sprite = &V::plaster_before, .x = 1500, .y = 220},
    {.file = "after_plaster.png", .sprite = &V::plaster_after, .x = 1500, .y = 220, .opacity = 0},
    {.file = "cement_use.png", .sprite = &V::cement, .x = 1500, .y = 283, .opacity = 0},
    {.file = "water_iiner_use.png", .sprite = &V::water_inner, .x = 1500, .y = 304, .scale = Scale::Zero},
    {.file = "After_mix.png", .sprite = &V::mix, .x = 1500, .y = 299, .opacity = 0},
    {.file = "up.png", .sprite = &V::bowl_front, .z = 5, .x = 1500, .y = 235},
    {.file = "bag.png", .sprite = &V::bag, .x = 1500, .y = 248},
    {.file = "water_thumb.png", .sprite = &V::water, .x = 1500, .y = 220},
    {.file = "r_2.png", .sprite = &V::wrap_2, .x = 304, .y = 306, .scale = Scale::ZeroX, .hasAnchor = true,
     .anchor = {1, 0.3f}},
    {.file = "r_1.png", .sprite = &V::wrap_1, .x = 219, .y = 232, .scale = Scale::ZeroX, .hasAnchor = true,
     .anchor = {0.2f, 0.5f}},
    {.file = "pointingHand.png", .sprite = &V::hand, .z = 10, .x = 526, .y = 164, .rotation = 55,
     .hidden = true},
};
// clang-format on

// The sprites of a series (foam, spots, rings, screws, stitches): one picture each, at their
// points, on the layer.
struct Series {
    eng::Sprite** out;  // element 1..count is written
    int count;
    const char* picture;  // a picture, or a "%d" format taking the index
    bool numbered;
    // When set, it must reach index count; entry 0 is not read.
    const Vec2* points;   // 1..count, or null: all at `point`
    Vec2 point;
    bool zeroScale;
    bool hidden;
    int opacity;
};

}  // namespace

eng::Scene* leg_fracture::createScene() { return sceneWithScreen(create()); }

leg_fracture* leg_fracture::create() { return createScreenLayer<leg_fracture>(); }

// The order matters: the counters get their closed state and the design scale is read before
// buildNodes, which uses sx, sy and su for each placement. Touch and key listeners are added only
// after the nodes exist, so no handler meets a member that has not been built. If the base layer
// fails, nothing is built and false goes back to the caller.
bool leg_fracture::init() {
    if (!eng::Layer::init()) return false;
    eng::Assets::get().emptyTextureCache();

    GameApp::StartBannerFit(this);
    setTag(kLayerTag);

    // All five phases start closed. kNotStarted has to differ from 0, because 0 is already a live
    // value: the intro writes it to open the skin phase, and in bone_counter it means that the
    // magnifier can be picked up.
    skin_counter = kNotStarted;
    incision_counter = kNotStarted;
    retractor_counter = kNotStarted;
    bone_counter = kNotStarted;
    closing_counter = kNotStarted;

    const DesignScale d = DesignScale::current();
    sx = d.sx;
    sy = d.sy;
    su = d.s;

    buildNodes();

    scheduleOnce(&leg_fracture::preload_method, kPreloadAfter);

    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { onTouchMoved(t); };
    // No cancel handler: a cancelled touch arrives as a lift, so a held tool goes home.
    touch.onUp = [this](const eng::Touch& t) { onTouchEnded(t); };
    // Touches handled here are still passed on to other listeners.
    touch.swallow = false;
    addTouchListener(std::move(touch));

    // The path starts at 526, 164, the point where the table places the pointing hand. The hint's
    // 1.3 s equal the intro's 0.3 s delay plus its 1.0 s move, so it is due when the shower can
    // first be taken.
    setHintPath(kFirstHintStart, kFirstHintEnd);
    hintAfter(kFirstHintAfter);

    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});
    return true;
}

void leg_fracture::buildNodes() {
    // Table order is build order. It settles which parents already exist, and among siblings with
    // the same z it settles which is drawn on top. Moving a row can therefore hide a tool behind a
    // picture or break a child row.
    for (const NodeRow& row : kNodeTable) {
        // A block row makes no node of its own. Its function runs at this place in the order, so
        // it may use the members of earlier rows but not those of later ones.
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
            case Kind::Tip: {
                // Tips share one small picture and stay invisible. They serve as contact boxes
                // that the tool code moves along with a tool and tests against its targets.
                auto* s = eng::Sprite::create(kTipPicture);
                this->*row.sprite = s;
                node = s;
                break;
            }
            case Kind::Skeleton: {
                // The atlas, speed and animation are fixed here and not taken from the row, so a
                // second skeleton row would get the same ones.
                auto* k = eng::Skeleton::create(row.file, "Surge_ani.atlas", 1.f);
                k->setTimeScale(0.2f);
                k->setAnimation(0, "normal", true);
                this->*row.skeleton = k;
                node = k;
                break;
            }
            case Kind::Bar: {
                auto* b = eng::ProgressBar::create(row.file);
                b->setMidpoint({1, 0});
                // A change rate of 0 in x keeps the full width, so only the height follows the
                // percentage.
                b->setBarChangeRate({0, 1});  // fills bottom-up
                b->setPercentage(0);
                this->*row.bar = b;
                node = b;
                break;
            }
            case Kind::Effect: {
                auto* p = eng::Particles::create(row.file);
                // Replaces whatever duration the effect file gives. The effects keep running, and
                // tools switch them on and off through visibility alone.
                p->setDuration(kEndless);
                this->*row.effect = p;
                node = p;
                break;
            }
            // Not reached, since block rows have already left the loop above; it keeps the switch
            // complete for the enum.
            case Kind::Block: break;
        }
        eng::Node* parent = row.parent ? static_cast<eng::Node*>(this->*row.parent) : this;
        if (row.kind == Kind::Tip) {
            // A tip without coordinates waits at the common parking place, and one with a non-zero
            // x or y is put there instead, as screw_tip is at 682, 95. A row cannot ask for
            // exactly 0, 0, as that reads as "no point given". The continue below means that
            // parent, z, scale, anchor, rotation and opacity have no effect in a tip row.
            const bool ownPoint = row.x != 0 || row.y != 0;
            node->setPosition(ownPoint ? at(row.x, row.y) : at(kTipPark));
            node->setScale(kTipScale * sx, kTipScale * sy);
            node->setVisible(false);
            addChild(node);
            continue;
        }
        if (row.parent) {
            // No design scale here: the parent is already scaled, and using at() as well would
            // apply it twice.
            node->setPosition(row.x, row.y);
        } else {
            node->setPosition(at(row.x, row.y));
        }
        switch (row.scale) {
            case Scale::PerAxis:
                if (!row.parent) node->setScale(sx, sy);
                break;
            case Scale::Uniform: node->setScale(su); break;
            case Scale::Zero: node->setScale(0.f); break;
            case Scale::ZeroX: node->setScale(0.f, sy); break;
            case Scale::Fixed: node->setScale(row.fixedScale.x, row.fixedScale.y); break;
        }
        if (row.hasAnchor) node->setAnchorPoint(row.anchor);
        if (row.rotation != 0.f) node->setRotation(row.rotation);
        if (row.hidden) node->setVisible(false);
        if (row.opacity != kKeep) node->setOpacity(row.opacity);
        // The child's z is derived from the parent's own z and row.z is ignored. The trimmer is
        // added with z 0, so its crumbs get -1 and are drawn behind it.
        const int z = row.belowParent ? parent->getLocalZOrder() - 1 : row.z;
        parent->addChild(node, z);
    }
}

// The shower slides in and the gauge's back with it; at 1.3 s the skin phase opens.
void leg_fracture::startIntro() {
    constexpr float kIntroDelay = 0.3f;
    constexpr float kIntroMove = 1.0f;
    constexpr Vec2 kShowerRest{633, 151};
    // skin_counter is set as the last step of the sequence, so the shower cannot be taken while it
    // is still sliding in. This block's row must stay after those of shower and gauge_back,
    // because both are used straight away.
    shower->runAction(eng::seq(
        eng::delay(kIntroDelay),
        eng::together(eng::easeBackInOut(eng::moveTo(kIntroMove, at(kShowerRest))),
                      eng::call([] { play("panel_come.mp3"); })),
        eng::call([this] { skin_counter = 0; })));
    gauge_back->runAction(eng::seq(eng::delay(kIntroDelay),
                                   eng::easeBackInOut(eng::moveTo(kIntroMove, at(kGaugeBackHome)))));
}

void leg_fracture::pulseSceneButtons() {
    // A full pulse takes 1 s: half a second up to 1.1 times su and half a second back. The return
    // goes to su, the scale that the table's Uniform rows gave these buttons, so the cycle has no
    // jump. The next button already pulses while it waits at y 2000; other code that scales either
    // button would have to stop this action first.
    for (eng::Node* b : {static_cast<eng::Node*>(more_button), static_cast<eng::Node*>(next_button)})
        b->runAction(eng::repeatForever(eng::seq(eng::scaleTo(kPulseSeconds, kButtonPulse * su),
                                                 eng::scaleTo(kPulseSeconds, su))));
}

void leg_fracture::buildNativeAdFrame() {
    NativeAdSpot spot;
    // The frame's point goes over as plain design numbers; only the icon below is placed through
    // at().
    spot.x = kAdFramePoint.x;
    spot.y = kAdFramePoint.y;
    spot.iconY = kAdIconY;
    spot.testBanner = true;
    spot.pulse = true;
    const NativeAdFrame made = AddNativeAdFrame(this, spot);
    ad_frame = made.frame;
    ad_icon = made.icon;
    // The icon can be null, hence the test; the frame is stored as it comes.
    if (ad_icon) ad_icon->setPosition(at(kAdIconPlaceholder));
}

namespace {

// Writes out[1] to out[count] and leaves out[0] untouched, so the target array needs count + 1
// elements.
void addSeries(leg_fracture& v, const Series& s) {
    for (int i = 1; i <= s.count; ++i) {
        // With a numbered picture the index goes into the name: "d%d.png" gives d1.png, d2.png and
        // so on. Otherwise all sprites share one file.
        const std::string file = s.numbered ? eng::formatInt(s.picture, i) : std::string(s.picture);
        auto* sprite = eng::Sprite::create(file);
        sprite->setPosition(v.at(s.points ? s.points[i] : s.point));
        if (s.zeroScale)
            sprite->setScale(0.f);
        else
            sprite->setScale(v.sx, v.sy);
        if (s.hidden) sprite->setVisible(false);
        if (s.opacity != kKeep) sprite->setOpacity(s.opacity);
        // Added without a z of its own, so where a series is drawn depends on the place of its
        // block row in the table.
        v.addChild(sprite);
        s.out[i] = sprite;
    }
}

}  // namespace

void leg_fracture::buildFoam() {
    // The values are positional and must follow the field order of Series. Foam is visible but has
    // opacity 0, so it is revealed by raising its opacity; calling setVisible(true) would show
    // nothing.
    addSeries(*this, {foam, kFoam, "foam.png", false, kFoamPoints, {}, false, false, 0});
}

// Dirt, rashes, their rings, dots, their rings: all waiting at the wound, scale 0. Each ring
// takes the place its rash or dot has at that moment.
void leg_fracture::buildBoneSpots() {
    // No point table is passed, so every sprite starts at kBoneViewStart with scale 0.
    // openBoneView later spreads them to their places while they grow.
    addSeries(*this, {dirt, kDirt, "d%d.png", true, nullptr, kBoneViewStart, true, false, kKeep});
    addSeries(*this, {rashes, kRashes, "rash.png", false, nullptr, kBoneViewStart, true, false, kKeep});
    for (int i = 1; i <= kRings; ++i) {
        // addSeries writes to out[1], so the array is passed shifted by i - 1: for i = 3 it gets
        // rash_rings + 2, and out[1] is rash_rings[3]. The empty point is only provisional, as the
        // next line moves the ring to its rash, which must already exist.
        addSeries(*this, {rash_rings + i - 1, 1, "circle_ring.png", false, nullptr, {}, true, true, kKeep});
        rash_rings[i]->setPosition(rashes[i]->getPosition());
    }
    // Dots are added after the rashes and their rings, so they lie on top once both are zoomed to
    // the same places. That fits the order of work, where the dot remover comes before the rash
    // remover.
    addSeries(*this, {dots, kDots, "dot%d.png", true, nullptr, kBoneViewStart, true, false, kKeep});
    for (int i = 1; i <= kRings; ++i) {
        addSeries(*this, {dot_rings + i - 1, 1, "circle_ring.png", false, nullptr, {}, true, true, kKeep});
        dot_rings[i]->setPosition(dots[i]->getPosition());
    }
}

void leg_fracture::buildScrews() {
    // Hidden but with opacity left alone, the opposite of the foam: setVisible(true) is enough to
    // show a screw.
    addSeries(*this, {screws, kScrews, "screw_ani1.png", false, kScrewPoints, {}, false, true, kKeep});
}

void leg_fracture::buildStitches() {
    // The thirteen points run from y 375 down to 195 in steps of 15, so a lower index is a stitch
    // higher up the leg.
    addSeries(*this, {stitches, kStitches, "stich.png", false, kStitchPoints, {}, false, true, kKeep});
}
