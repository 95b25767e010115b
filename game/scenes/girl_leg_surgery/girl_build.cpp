// Level 4: factories, the node table and its builder, the scan rays, the intro and the preload.
#include "app/GameApp.h"
#include "app/NativeAdFrame.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/girl_leg_surgery/girl_table.h"
#include "screens/ScreenFactory.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

constexpr int kLayerTag = 400;
// The intro slides also last 1 s, so the sound loading starts at about the time they end and not
// during their movement.
constexpr float kPreloadAfter = 1.0f;

using girl::elem;
using girl::field;
using girl::Slot;

// A Picture row is turned into a sprite by the builder; a Block row only calls a member function
// at its place in the order. That lets nodes that are not plain sprites (the skeleton, the gauge,
// the draw nodes, the numbered series) take their right place in the drawing order.
enum class Kind { Picture, Block };

// One row of the node table, in build order. Unless a row says otherwise a node is a sprite
// of the layer at z 0, shown, opaque, unrotated, at the uniform scale times `scale`.
struct NodeRow {
    // The rows use designated initialisers, which must name the fields in the order declared here.
    // Moving a field means reordering every row that uses it together with one it has passed.
    Kind kind = Kind::Picture;
    const char* file = nullptr;
    // Called with the layer, it gives the pointer field that receives the new sprite. The builder
    // assigns through it without a test, so a Picture row needs one.
    Slot slot = nullptr;
    // Design units, multiplied by sx and sy through at(). For a row with a parent the result is
    // read in the parent's own space, so the scanner screen's (166.8, 173.97) is measured inside
    // the scanner.
    float x = 0, y = 0;
    bool placed = true;          // false: position left as made
    // With su at 0.8, the value 1.5 gives a final scale of 1.2. A 0 builds a node that is visible
    // by its flag but has no size until something scales it up.
    float scale = 1.f;           // multiple of the uniform design scale
    // The anchor below is applied only when this is set, so giving an anchor alone in a row has no
    // effect.
    bool hasAnchor = false;
    // A fraction of the picture's size: this spot lies on the position and stays put while the
    // node scales. The rays use x 0, so their left end stays where it is as they widen.
    Vec2 anchor{0.5f, 0.5f};
    float rotation = 0.f;
    // Hiding uses the visible flag and leaves the opacity alone, because opacity doubles as a
    // state marker. A pen mark is built both hidden and at 100, so it already reads as pending
    // before it is shown.
    bool hidden = false;
    // The default equals kWaiting, so a tool thumbnail whose row sets no opacity reads as ready
    // for pick-up from the moment it is built.
    int opacity = 255;
    // The parent's field is read while the table is being worked through, so the parent's row must
    // come earlier: the scanner before its screen, the drone before its pipe.
    Slot parent = nullptr;       // null: the layer
    void (V::*block)() = nullptr;  // Block rows; for pictures: run after the node is added
};

// Park positions to the left and right of the 768-wide design space. A tool built here is brought
// in later by a slide; the injection thumbnail, for example, goes from x -500 to 214.8 at an
// unchanged y of 185.69.
constexpr float L = V::kParkLeft;
constexpr float R = V::kParkRight;

// clang-format off
const NodeRow kNodeTable[] = {
    {.file = "Leg_View_Background.png", .slot = field<&V::background>, .x = 384, .y = 512},
    {.file = "Cilinder_Panel.png", .slot = field<&V::cylinderThumb>, .x = 434.4f, .y = 484.96f},
    {.kind = Kind::Block, .block = &V::buildPatient},
    {.file = "Scan_Monitor_Top_Part_1.png", .slot = field<&V::scanMonitorTop>, .x = 697.2f, .y = 678.76f},
    {.file = "Scan_Monitor_Bottom_Part_2.png", .slot = field<&V::scanMonitorBottom>, .x = 697.2f, .y = 678.76f},
    {.file = "Rays.png", .slot = field<&V::scanRays>, .x = 616.8f, .y = 697.69f, .hasAnchor = true,
     .anchor = {0, 0.3f}, .block = &V::startScanRays},
    {.file = "Doctor_Panel.png", .slot = field<&V::toolTray>, .x = L, .y = 185.69f},
    {.file = "Injection_Panel.png", .slot = field<&V::injectionThumb>, .x = L, .y = 185.69f},
    {.file = "Hint.png", .slot = field<&V::injectionTarget>, .x = 510, .y = 365.07f, .hidden = true,
     .block = &V::pulseInjectionTarget},
    {.file = "injection_use_new_1.png", .slot = field<&V::inHandInjection>, .x = 214.8f, .y = 185.69f,
     .hidden = true},
    {.file = "Mask_Use.png", .slot = field<&V::mask>, .x = 440.4f, .y = 589.52f, .scale = 0,
     .hasAnchor = true, .anchor = {1, 0}},
    {.file = "Oxy_Hint.png", .slot = field<&V::oxygenHint>, .x = 423.6f, .y = 613.86f, .scale = 1.5f,
     .hidden = true},
    {.file = "Background_Transperant.png", .slot = field<&V::dimmer1>, .x = 384, .y = 512, .scale = 0},
    {.file = "Digital_Ani_1.png", .slot = field<&V::scannerDisplay>, .x = L, .y = 150.54f},
    {.file = "Scanner_use_new.png", .slot = field<&V::scanner>, .x = R, .y = 342.54f},
    {.file = "Digital_Ani_1.png", .slot = field<&V::scannerScreen>, .x = 166.8f, .y = 173.97f,
     .parent = field<&V::scanner>},
    {.file = "Bowl_Panel.png", .slot = field<&V::bowl>, .x = L, .y = 192.9f},
    {.file = "CloseNormal.png", .slot = field<&V::bowlBox>, .x = 176.4f, .y = 215.44f, .hidden = true},
    {.file = "Leg_Glue_use.png", .slot = field<&V::gluePatch>, .x = 568.8f, .y = 333.52f, .opacity = 0},
    {.file = "Panel_Plucker.png", .slot = field<&V::gluePluckerThumb>, .x = L, .y = 192.9f},
    {.file = "Glue_Plucker_Use_1.png", .slot = field<&V::inHandGluePlucker>, .x = 258, .y = 265.92f,
     .hidden = true},
    {.file = "CloseNormal.png", .slot = field<&V::glueTipBox>, .x = 258, .y = 265.92f, .hidden = true},
    {.file = "progress-back.png", .slot = field<&V::gaugeBack>, .x = R, .y = 450},
    {.kind = Kind::Block, .block = &V::buildGauge},
    {.file = "Pen_Panel.png", .slot = field<&V::penThumb>, .x = L, .y = 175.77f},
    {.file = "Pen_Hint.png", .slot = elem<&V::penMarks, 0>, .x = 512.4f, .y = 347.94f, .hidden = true,
     .opacity = V::kPenPending},
    {.file = "Pen_Hint.png", .slot = elem<&V::penMarks, 1>, .x = 544.8f, .y = 374.08f, .hidden = true,
     .opacity = V::kPenPending},
    {.file = "CloseNormal.png", .slot = field<&V::penTipBox>, .x = 500, .y = 192.9f, .hidden = true},
    {.file = "Pen_Hint.png", .slot = elem<&V::penMarks, 2>, .x = 492, .y = 362.37f, .hidden = true,
     .opacity = V::kPenPending},
    {.file = "Pen_Hint.png", .slot = elem<&V::penMarks, 3>, .x = 612, .y = 265.01f, .hidden = true,
     .opacity = V::kPenPending},
    {.file = "Pen_Use.png", .slot = field<&V::inHandPen>, .x = 220.8f, .y = 175.77f, .hidden = true},
    {.file = "Move_Roller_Use.png", .slot = field<&V::joystickRing>, .x = L, .y = 190},
    {.file = "Center_Button.png", .slot = field<&V::joystickButton>, .x = L, .y = 190},
    {.file = "Drone_Use.png", .slot = field<&V::drone>, .x = R, .y = 625.58f, .block = &V::pulseDrone},
    {.file = "Drone_Panel_Steel_pipe.png", .slot = field<&V::dronePipe>, .x = 155, .y = -13,
     .parent = field<&V::drone>},
    {.file = "CloseNormal.png", .slot = field<&V::droneTargetBox>, .x = 471.6f, .y = 458.82f, .hidden = true},
    {.file = "Drone_Panel_Steel_pipe.png", .slot = elem<&V::steelPipes, 0>, .x = V::kPipeHome.x,
     .y = V::kPipeHome.y, .hidden = true},
    {.file = "Drone_Panel_Steel_pipe.png", .slot = elem<&V::steelPipes, 1>, .x = V::kPipeHome.x,
     .y = V::kPipeHome.y, .hidden = true},
    {.file = "Drone_Panel_Steel_pipe.png", .slot = elem<&V::steelPipes, 2>, .x = V::kPipeHome.x,
     .y = V::kPipeHome.y, .hidden = true},
    {.file = "Drone_Panel_Steel_pipe.png", .slot = elem<&V::steelPipes, 3>, .x = V::kPipeHome.x,
     .y = V::kPipeHome.y, .hidden = true},
    {.file = "Move_Skin_Pipe_use.png", .slot = elem<&V::skinFlaps, 0>, .x = 549.6f, .y = 371.38f,
     .hasAnchor = true, .anchor = {1, 0}, .hidden = true},
    {.file = "Move_Skin_Pipe_use.png", .slot = elem<&V::skinFlaps, 1>, .x = 516, .y = 343.44f,
     .hasAnchor = true, .anchor = {1, 0}, .hidden = true},
    {.file = "Top_Steel_part_Use_1.png", .slot = field<&V::upperSteelPart1>, .x = 480, .y = 339.83f,
     .hasAnchor = true, .anchor = {1, 1}, .hidden = true},
    {.file = "Bottom_Steel_part_Use_1.png", .slot = field<&V::lowerSteelPart1>, .x = 596.4f, .y = 246.99f,
     .hasAnchor = true, .anchor = {1, 1}, .hidden = true},
    {.file = "Top_Steel_part_Use_2.png", .slot = field<&V::upperSteelPart2>, .x = 511.2f, .y = 377.69f,
     .hidden = true},
    {.file = "Bottom_Steel_part_Use_2.png", .slot = field<&V::lowerSteelPart2>, .x = 621.6f, .y = 278.54f,
     .hidden = true},
    {.file = "Skin_Leg_Part_use.png", .slot = elem<&V::skinParts, 0>, .x = 512.4f, .y = 347.94f, .hidden = true},
    {.file = "Skin_Leg_Part_use.png", .slot = elem<&V::skinParts, 1>, .x = 544.8f, .y = 374.08f, .hidden = true},
    {.file = "Scanner_Backside.png", .slot = field<&V::scannerBackSide>, .x = L, .y = 142.42f},
    {.file = "Move_Pipe.png", .slot = elem<&V::scannerPipes, 0>, .x = 116.4f, .y = 236.17f, .scale = 0,
     .hasAnchor = true, .anchor = {0, 1}},
    {.file = "Move_Pipe.png", .slot = elem<&V::scannerPipes, 1>, .x = 78, .y = 202.82f, .scale = 0,
     .hasAnchor = true, .anchor = {0, 1}},
    {.file = "Scanner_Topside.png", .slot = field<&V::scannerTopSide>, .x = L, .y = 142.42f},
    {.file = "Stapler_Panel.png", .slot = field<&V::staplerThumb>, .x = L, .y = 200.11f},
    {.file = "Stitches_Img_use.png", .slot = elem<&V::stitches, 0>, .x = 512.4f, .y = 347.94f, .hidden = true},
    {.file = "Stitches_Img_use.png", .slot = elem<&V::stitches, 1>, .x = 544.8f, .y = 374.08f, .hidden = true},
    {.file = "Stapler_Animation_Use_1.png", .slot = field<&V::inHandStapler>, .x = 219.6f, .y = 200.11f,
     .hidden = true},
    {.file = "Extra_Long_Leg_Use_png", .slot = field<&V::longLeg>, .x = 600, .y = 284.85f, .hidden = true},
    {.file = "Leg_Steel_Pipe.png", .slot = field<&V::legSteelPipe>, .x = 600, .y = 284.85f, .hidden = true},
    {.file = "Background_Transperant.png", .slot = field<&V::dimmer2>, .x = 384, .y = 512, .hidden = true},
    {.file = "Panel_Steel.png", .slot = field<&V::steelThumb>, .x = L, .y = 209.13f},
    {.file = "Pop_Panel_Use.png", .slot = field<&V::steelPopUpPanel>, .x = 384, .y = 512, .scale = 0},
    {.kind = Kind::Block, .block = &V::buildLineNodes},
    {.kind = Kind::Block, .block = &V::buildGroupPictures},
    {.kind = Kind::Block, .block = &V::buildDots},
    {.file = "Dotted_Hint_Yellow.png", .slot = field<&V::dotMarker>, .x = 421.2f, .y = 444.39f, .hidden = true},
    {.file = "Cutter_Panel.png", .slot = field<&V::cutterThumb>, .x = L, .y = 191.1f},
    {.file = "Cutter_Animation_1.png", .slot = field<&V::inHandCutter>, .x = L, .y = 191.1f, .hidden = true},
    {.file = "Cutting_Part_Use_2.png", .slot = field<&V::cutPart2>, .x = 555.6f, .y = 268.62f, .hidden = true},
    {.file = "Cutting_Part_Use_1.png", .slot = field<&V::cutPart1>, .x = 603.6f, .y = 310.99f, .hidden = true},
    {.file = "Injury_1.png", .slot = field<&V::injury1>, .x = 534, .y = 374.08f, .hidden = true},
    {.file = "Injury_2.png", .slot = field<&V::injury2>, .x = 646.8f, .y = 261.41f, .hidden = true},
    {.file = "Water_Bowl.png", .slot = field<&V::waterBowl>, .x = L, .y = 188.39f},
    {.file = "Water_Plucker_Panel.png", .slot = field<&V::waterPluckerThumb>, .x = L, .y = 191.1f},
    {.file = "Water_Img.png", .slot = field<&V::waterPatch>, .x = 606, .y = 295.66f, .opacity = 0},
    {.file = "Water_Plucker_use_1.png", .slot = field<&V::inHandWaterPlucker>, .x = 608.4f, .y = 608.4f,
     .hidden = true},
    {.file = "CloseNormal.png", .slot = field<&V::waterTipBox>, .x = 471.6f, .y = 458.82f, .hidden = true},
    {.kind = Kind::Block, .block = &V::buildStrips},
    {.file = "Bandage_Panel.png", .slot = field<&V::bandageThumb>, .x = L, .y = 205.52f},
    {.file = "CloseNormal.png", .slot = field<&V::bandageTargetBox>, .x = 477.6f, .y = 338.93f, .hidden = true},
    {.kind = Kind::Block, .block = &V::setBuildParticleSpot},
    {.file = "Hand_Pointer_use.png", .slot = field<&V::hintHandA>, .placed = false, .rotation = 35,
     .hidden = true},
    {.file = "Hand_Pointer_use.png", .slot = field<&V::hintHandB>, .placed = false, .rotation = -35,
     .hidden = true},
    {.file = "Indicator.png", .slot = field<&V::indicator>, .x = 471.6f, .y = 458.82f, .hidden = true},
    {.file = "level.png", .slot = field<&V::levelButton>, .x = 586, .y = 964},
    {.file = "more-games.png", .slot = field<&V::moreGamesButton>, .x = 464.5f, .y = 964},
    {.kind = Kind::Block, .block = &V::buildNativeAdFrame},
    // Outside the 768-wide design space: the level-end celebration only makes it visible.
    {.file = "next.png", .slot = field<&V::nextButton>, .x = 7040.5f, .y = 964, .hidden = true},
    {.kind = Kind::Block, .block = &V::startIntro},
    {.file = "Extra_img_11.png", .slot = field<&V::pipePickZone>, .x = 480, .y = 596, .hidden = true},
};
// clang-format on

// Native-ad frame of this scene (added without a z-order).
constexpr Vec2 kAdFramePoint{321, 939};
constexpr int kAdIconY = 949;

// Indexed like groupPictures, so the first pair belongs to group picture 1, although that picture
// is created last.
constexpr float kGroupPicturePoints[V::kGroups][2] = {
    {392.4f, 625.58f}, {390, 521.01f}, {391.2f, 417.35f}, {391.2f, 392.11f}};
// The position in this list is the dot's index in dots, the same index that dotIndex counts, so
// reordering the points changes the order in which the puzzle is traced. Fewer than kDots entries
// would still compile and leave the last dots without a point of their own. The dot marker's table
// row repeats the point of dots[15], (421.2, 444.39); keep the two equal.
const Vec2 kDotPoints[V::kDots] = {
    {417.6f, 749.97f}, {264, 726.54f},    {265.2f, 609.35f}, {468, 588.62f},    {561.6f, 676.06f},
    {411.6f, 652.62f}, {222, 584.11f},    {294, 496.68f},    {489.6f, 493.97f}, {565.2f, 576.9f},
    {396, 547.15f},    {241.2f, 511.1f},  {307.2f, 386.7f},  {502.8f, 394.82f}, {556.8f, 493.97f},
    {421.2f, 444.39f}, {247.2f, 409.24f}, {314.4f, 283.04f}, {484.8f, 287.55f}, {560.4f, 384}};
// The ten strips share this one point and are told apart by their pictures.
constexpr Vec2 kStripPoint{603.6f, 296.56f};

const char* const kPreloadList[] = {
    "amezing.mp3", "awesome.mp3", "BubblePop.mp3", "Button_Click.mp3", "Button_Drop_Sound.mp3",
    "button_touch.mp3", "cheer.mp3", "Claping.mp3", "coloring_selected.mp3", "close_popup.mp3",
    "crying_baby.mp3", "dog_happy.mp3", "dronsound1.mp3", "dronsound2.mp3", "fantastic.mp3",
    "fill_up_bar.mp3", "general_clap.mp3", "general_click.mp3", "great.mp3", "hey.mp3",
    "injection_levels.mp3", "no.mp3", "ouch.mp3", "panel_come.mp3", "paper-rip-3.mp3",
    "paper.mp3", "perfect.mp3", "pliers_close_on_ice.mp3", "pop_up_open.mp3",
    "rubbing_creamnew.mp3", "scissoloop.mp3", "scissors.mp3", "scissorsnew.mp3",
    "Screw_Fitting.mp3", "shipbell.mp3", "shipsound.mp3", "shower_water.mp3", "shower.mp3",
    "soap_rubbing.mp3", "splash_on_water.mp3", "Stapling_machine.mp3", "submarine.mp3",
    "Tap_Water_Drop.mp3", "tool_fly_back.mp3", "towel_face_clean.mp3", "welldone.mp3",
    "wonderful.mp3", "you_are_very_telented.mp3",
};

}  // namespace

eng::Scene* DadoDirOzizuva::createScene() { return sceneWithScreen(create()); }

// The constructor is private and createScreenLayer is a friend, so the helper can make the layer
// while other code has to come through here.
DadoDirOzizuva* DadoDirOzizuva::create() { return createScreenLayer<DadoDirOzizuva>(); }

// The order matters: the base layer first, then the texture cache, the scale factors, the
// listeners and finally the nodes, which depend on the factors.
bool DadoDirOzizuva::init() {
    if (!eng::Layer::init()) return false;
    // This comes before the first sprite is created, so none of the level's own pictures is loaded
    // ahead of the emptying.
    eng::Assets::get().emptyTextureCache();

    GameApp::StartBannerFit(this);
    setTag(kLayerTag);

    windowSize = eng::Stage::get().getWindowSize();
    // The factors must be set before buildNodes, because at() and the sprite scales multiply by
    // them. They start at 1, so a later read would build the level in raw design units. With sx at
    // 0.5, for example, the background's x of 384 becomes 192.
    const DesignScale d = DesignScale::current();
    sx = d.sx;
    sy = d.sy;
    su = d.s;

    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchBegan(t); };
    touch.onMove = [this](const eng::Touch& t) { onTouchMoved(t); };
    touch.onUp = [this](const eng::Touch& t) { onTouchEnded(t); };
    // The touch-down handler claims every touch, so with swallowing on, touches taken here are not
    // passed on to listeners below this layer.
    touch.swallow = true;
    addTouchListener(std::move(touch));
    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});

    // The touch handlers use the node pointers directly, so the whole table is built within init,
    // before the layer can take part in play.
    buildNodes();
    scheduleOnce(&DadoDirOzizuva::preload_method, kPreloadAfter);
    return true;
}

// Siblings at the same z are drawn in the order they were added, so the row order decides what
// covers what: a later row lies on top. It also decides which fields are already filled when a
// block or a child row needs them. Check both before moving a row.
void DadoDirOzizuva::buildNodes() {
    for (const NodeRow& row : kNodeTable) {
        // For a Block row nothing but the function is used, and it is called without a null test;
        // a position or scale written in such a row is ignored.
        if (row.kind == Kind::Block) {
            (this->*row.block)();
            continue;
        }
        eng::Sprite* s = eng::Sprite::create(row.file);
        // The field is stored before anything else happens, since the row's block and later child
        // rows reach the sprite through it.
        row.slot(*this) = s;
        if (row.placed) s->setPosition(at(row.x, row.y));
        // This sets both axes to the same value. A block that needs another scale, as the rays do,
        // sets it afterwards.
        s->setScale(su * row.scale);
        // Changing the anchor does not change the position; it changes which spot of the picture
        // lies on that position.
        if (row.hasAnchor) s->setAnchorPoint(row.anchor);
        if (row.rotation != 0.f) s->setRotation(row.rotation);
        if (row.hidden) s->setVisible(false);
        if (row.opacity != 255) s->setOpacity(row.opacity);
        // The cast gives both branches a common type, since one is a sprite and the other is this
        // layer.
        eng::Node* parent = row.parent ? static_cast<eng::Node*>(row.parent(*this)) : this;
        parent->addChild(s);
        // Run last, so the block finds its field set and the sprite placed, scaled and in the
        // tree.
        if (row.block) (this->*row.block)();
    }
}

// This is the third row of the table, so the patient is drawn over the background and the cylinder
// panel, and under the scan monitor and the tools.
void DadoDirOzizuva::buildPatient() {
    patient = eng::Skeleton::create("Leg_Surgery_Girl.json", "Leg_Surgery_Girl.atlas", su);
    patient->setPosition(at(386.4f, -13.f));
    // The time scale belongs to the whole skeleton, so later animations run at a fifth of their
    // speed too unless it is changed: one second of animation takes five.
    patient->setTimeScale(0.2f);
    // Track 0 is also the one patientReaction plays on, so a reaction takes the place of this idle
    // loop.
    patient->setAnimation(0, "Normal_Lips_Animation", true);
    addChild(patient);
}

// The gauge back must exist by now, so this block's row follows that picture's row. The bar's
// position is in the gauge back's space, and the bar moves with it when it slides in.
void DadoDirOzizuva::buildGauge() {
    progressGauge = eng::ProgressBar::create("progress-up.png");
    progressGauge->setPosition(at(7.2f, 0.9f));
    // Only the y value matters here, because the change rate below leaves the width alone. A y of
    // 0 fixes the fill to the bottom edge, so at 25 percent the lowest quarter of the picture
    // shows.
    progressGauge->setMidpoint({1, 0});
    progressGauge->setBarChangeRate({0, 1});  // fills bottom-up
    progressGauge->setPercentage(0.f);
    progressGauge->setAnchorPoint({0.1f, 0.f});
    progressGauge->setRotation(0.f);
    gaugeBack->addChild(progressGauge, 2);
}

// The band node is added second and so is drawn over the segments. The group pictures and the dots
// come in later rows and cover both.
void DadoDirOzizuva::buildLineNodes() {
    segmentNode = eng::DrawNode::create();
    addChild(segmentNode);
    bandNode = eng::DrawNode::create();
    addChild(bandNode);
}

namespace {
// A numbered picture name; a format without a number conversion is the name itself.
std::string numberedName(const char* format, int k) {
    // "Strip_%d.png" with 3 gives "Strip_3.png", while "Dotted_Hint_Yellow.png" comes back
    // unchanged for every number. Any percent sign counts as a conversion, so a file name must not
    // contain one for another reason.
    return std::string(format).find('%') == std::string::npos ? std::string(format)
                                                              : eng::formatInt(format, k);
}
}  // namespace

// Made 4, 3, 2, 1, so group picture 1 is drawn over the others.
void DadoDirOzizuva::buildGroupPictures() {
    for (int k = kGroups; k >= 1; --k) {
        formattedName = numberedName("Steel_img_use_%d.png", k);
        eng::Sprite* s = eng::Sprite::create(formattedName);
        s->setScale(su);
        s->setVisible(false);
        addChild(s);
        // Picture numbers run from 1 and the array from 0, so number 4 goes to index 3.
        groupPictures[k - 1] = s;
    }
    // Placing is a separate loop by index, so the reversed creation order above has no influence
    // on which picture gets which point.
    for (int i = 0; i < kGroups; ++i)
        groupPictures[i]->setPosition(at(kGroupPicturePoints[i][0], kGroupPicturePoints[i][1]));
}

// The twenty dots share one picture, since the name holds no number, and differ only in their
// index and position. They start hidden.
void DadoDirOzizuva::buildDots() {
    for (int i = 0; i < kDots; ++i) {
        formattedName = numberedName("Dotted_Hint_Yellow.png", i);
        eng::Sprite* s = eng::Sprite::create(formattedName);
        s->setScale(su);
        s->setVisible(false);
        addChild(s);
        dots[i] = s;
    }
    for (int i = 0; i < kDots; ++i) dots[i]->setPosition(at(kDotPoints[i]));
}

// Strips are created in rising order, so each one lies over those before it and strip 10 is on top
// of the stack.
void DadoDirOzizuva::buildStrips() {
    for (int k = 1; k <= kStrips; ++k) {
        formattedName = numberedName("Strip_%d.png", k);
        eng::Sprite* s = eng::Sprite::create(formattedName);
        s->setScale(su);
        s->setVisible(false);
        addChild(s);
        s->setPosition(at(kStripPoint));
        strips[k - 1] = s;
    }
}

// Plain constants: the burst point is not scaled by the design factors.
void DadoDirOzizuva::setBuildParticleSpot() {
    particleSpotX = kBuildParticleSpot.x;
    particleSpotY = kBuildParticleSpot.y;
}

void DadoDirOzizuva::buildNativeAdFrame() {
    NativeAdSpot spot;
    spot.x = kAdFramePoint.x;
    spot.y = kAdFramePoint.y;
    spot.iconY = kAdIconY;
    spot.testBanner = true;
    spot.pulse = true;
    const NativeAdFrame made = AddNativeAdFrame(this, spot);
    // Both pointers stay null when no ad is shown, so code that uses them has to test them first.
    nativeAdFrame = made.frame;
    nativeAdIcon = made.icon;
}

// The rays grow from their left end for 5 s, then snap back to nothing.
void DadoDirOzizuva::startScanRays() {
    // This repeats the position in the rays' table row; if one changes, the other must too, or the
    // rays jump when the first round ends.
    const Vec2 home = at(616.8f, 697.69f);
    // Replaces the uniform scale the builder has just set: the rays follow the two axis factors
    // separately and start with no width.
    scanRays->setScale(sx * 0.f, sy);
    // Each round widens the rays evenly, so after 2.5 s they have half their full width. Only the
    // x scale is reset at the end, because the height stays at sy throughout; without that reset
    // the next round would have nothing left to grow.
    scanRays->runAction(eng::repeatForever(eng::seq(
        eng::scaleTo(5.f, sx, sy), eng::call([this, home] { scanRays->setPosition(home); }),
        eng::call([this] { scanRays->setScaleX(sx * 0.f); }))));
}

// Started while the target is still hidden, so it is already pulsing when it is shown. One beat
// takes 1 s, down to 0.8 of the normal size and back. The scales are absolute, so repeating does
// not make the size drift.
void DadoDirOzizuva::pulseInjectionTarget() {
    injectionTarget->runAction(
        eng::repeatForever(eng::seq(eng::scaleTo(0.5f, 0.8f * su), eng::scaleTo(0.5f, su))));
}

// One beat takes 2 s. It changes only the scale, so moves can run on the drone at the same time,
// but stopping all of the drone's actions ends the pulse as well. The pipe hanging from the drone
// is its child and pulses with it.
void DadoDirOzizuva::pulseDrone() {
    drone->runAction(eng::repeatForever(eng::seq(eng::scaleTo(1.f, 0.95f * su), eng::scaleTo(1.f, su))));
}

// Both cues sound together as the slides start; hint 2 waits for the thumbnail's arrival.
void DadoDirOzizuva::startIntro() {
    // The tray is never picked up, so it uses the plain slide. The thumbnail goes through slideIn,
    // which registers its flight with carry so that a finger can take it on the way. Both start at
    // the same parked point and end at kTrayHome, with the thumbnail on top because its row is
    // later.
    toolTray->runAction(eng::seq(slideTo(at(kTrayHome), 2)));
    slideIn(injectionThumb, kTrayHome, hint(2));
}

// Scheduled once by init; the elapsed time it is handed is not needed.
void DadoDirOzizuva::preload_method(float) {
    for (const char* file : kPreloadList) eng::Audio::get().preloadEffect(file);
}
