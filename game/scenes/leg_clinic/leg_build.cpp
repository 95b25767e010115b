// Level 2: the factory, the node tables and their builder, the build's timers, the sound
// preload, the Back key and the two arrival sounds.
#include "app/GameApp.h"
#include "app/NativeAdFrame.h"
#include "eng/format.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/ScreenFactory.h"

using eng::Vec2;

namespace {

using V = Leg_View;

constexpr int kLayerTag = 600;
// Picture behind the invisible hit areas. The rows that use it start hidden, and code such as
// downMagnifier tests touches against the hidden sprite. The picture's size times the row's scale
// is the hit area, so .s = 2 doubles it in both directions.
constexpr const char* kHitBox = "CloseNormal.png";
// One pointing-hand picture serves the hint hands in both tables and in buildOintmentHints, so
// swapping it changes them together.
constexpr const char* kHint = "leg_pointing_hand.png";

// Chooses what makeNode creates, and so which member pointer of the row may be set. Block is the
// exception: it makes no node itself but calls a Leg_View method at that point of the build order.
enum class Kind { Picture, Layer, Skeleton, Bar, Particles, Block };
// Names the node a row is added to. parentNode reads the matching member while the table is being
// built, so the parent's own row has to come before its children's rows.
enum class Parent { Scene, GaugePanel, Injury, Tray, Stand, OintmentInHand, Syringe, StaplerInHand, Shower,
                    Nail, PluckerBack, CloseUp, BonePanel };
// How applyScale sizes a node. Zero is for nodes that start as nothing and grow later: closeUp,
// for example, is opened by downMagnifier with a scaleTo su.
enum class Scale { Uniform, PerAxis, Zero };
// Endless idle motion started as the node is built. Nodes with a path of their own, such as
// dettolRubHint and clipHint, stay at None and get their actions in buildNodes.
enum class Motion { None, Pulse, Bob, BobLeft };
// Marks a row that leaves opacity alone. It has to lie outside the real range, because 0 is a
// value rows do use, for nodes that start fully transparent.
constexpr int kNoOpacity = -1;

// One row of a node table, in build order. Position = (x * sx + rawX, y * sy + rawY) in the
// parent's space. Numbered rows (count > 0) build count nodes in a loop k = 1..count into
// the array that `slots` names, the picture formatted with k where it holds a %d.
struct NodeRow {
    // Picture is the default, so a row without a kind becomes a sprite and needs a file.
    Kind kind = Kind::Picture;
    const char* file = nullptr;
    const char* atlas = nullptr;
    // Member that receives the finished node. buildRows casts without a check, so the pointer that
    // is set must match kind: a sprite pointer on a Layer row would store a pointer of the wrong
    // type.
    eng::Sprite* V::*sprite = nullptr;
    eng::Layer* V::*layer = nullptr;
    eng::Skeleton* V::*skeleton = nullptr;
    eng::ProgressBar* V::*bar = nullptr;
    eng::Particles* V::*particles = nullptr;
    // Must be set on Block rows, since buildRows calls it without a null check. The row's other
    // fields are then ignored.
    void (V::*block)() = nullptr;
    // Returns the address where number 1 is stored. The arrays on Leg_View are filled from index
    // 1, hence the + 1 in the rows. A row with count 1 can return array + 2 to fill element 2
    // alone, which is how items with individual settings are built. Needed whenever count is above
    // 0.
    eng::Sprite** (*slots)(V&) = nullptr;
    // Zero means a single node stored through the member pointers above; with any positive count
    // those pointers are ignored and slots is used instead.
    int count = 0;
    // Needs at least count entries, as buildRows reads points[k - 1] without a bounds check. When
    // null, each k is placed at the row's x and y.
    const Vec2* points = nullptr;     // numbered rows: one per k
    Parent parent = Parent::Scene;
    int z = 0;
    // Overrides z. The shower head under the shower, whose z is 0, gets -1.
    bool zBelowParent = false;        // local z one below the parent's
    // Applied only when non-zero, so 0 means the node's global order is left untouched.
    float globalZ = 0.f;
    // The raw parts are added after scaling and so stay the same on every screen size. Ointment
    // injury 2 ends at 91.04 * sy + 30.
    float x = 0, y = 0, rawX = 0, rawY = 0;
    Scale scale = Scale::Uniform;
    float s = 1.f;                    // Uniform: s x su
    // ax may be 0: the plaster strips start with no width and full height, and downPlasterTap then
    // scales them to su over half a second, which looks like unrolling.
    float ax = 1.f, ay = 1.f;         // PerAxis: ax x sx, ay x sy
    // Replaces the horizontal scale only, after the normal scaling. The shower's hit box first
    // gets su both ways and then 3 * sx across, so its height stays at su.
    float thenScaleX = 0.f;           // non-zero: horizontal scale then set to it x sx
    float rotation = 0;
    // The anchor below is applied only when this is set; a row that gives an anchor without it
    // keeps the node's default.
    bool hasAnchor = false;
    Vec2 anchor{0.5f, 0.5f};
    bool flipped = false;
    bool hidden = false;
    // Differs from hidden: a node at opacity 0 still counts as visible to isVisible, so it is
    // revealed by changing its opacity, not by show().
    int opacity = kNoOpacity;
    Motion motion = Motion::None;
    float timeScale = 1.f;            // skeletons
    const char* animation = nullptr;
    bool grouped = false;             // particles
};

// Numbered positions.
const Vec2 kCottonInjuryAt[] = {{415.2f, 491.27f}, {486.f, 273.13f}};
// Entry 0 belongs to number 1. The injury tables are in the injury layer's space, so these sprites
// travel with the layer when it slides aside.
const Vec2 kSprayInjuryAt[] = {{393.6f, 383.1f}, {619.2f, 506.59f}, {547.2f, 100.96f}};
const Vec2 kGlassPieceAt[] = {{495.6f, 522.82f}, {513.6f, 413.75f}, {518.4f, 358.76f},
                              {513.6f, 461.52f}};
// The three cotton pieces share one point and lie exactly on top of each other, hidden, as
// children of the scene and not of the stand.
const Vec2 kCottonPieceAt[] = {{159.599289f, 255.098694f}, {159.599289f, 255.098694f},
                               {159.599289f, 255.098694f}};
const Vec2 kCottonHintAt[] = {{477.6f, 614.76f}, {525.6f, 374.99f}};
// The spray hints are scene children, unlike the injuries they point at, so they do not move with
// the injury layer. The points suit the layer in its resting place.
const Vec2 kSprayHintAt[] = {{430.8f, 487.66f}, {664.8f, 622.87f}, {584.4f, 225.35f}};
const Vec2 kGlassHintAt[] = {{567.6f, 575.1f}, {584.4f, 494.87f}, {596.4f, 426.37f},
                             {612.f, 369.58f}};
// In the tray's space, so the thumbs ride along as the tray slides. They lie close together, and
// downBandages takes the first visible one that is touched, counting from 1, so the lowest number
// wins where they overlap.
const Vec2 kBandageThumbAt[] = {{190.8f, 95.55f}, {193.2f, 81.13f}, {194.4f, 63.1f}};
// These are both the drop targets and the final places: moveBandage tests the tip against the
// hidden laidBandage[k], and layBandage moves the carried bandage to its position. The row sets no
// opacity on purpose of the count kept there: moveBandage takes bandage 1 only while
// laidBandage[1] has opacity 255, so another starting opacity would keep it from being laid first.
const Vec2 kLaidBandageAt[] = {{484.8f, 545.35f}, {484.8f, 441.69f}, {490.8f, 332.62f}};
// In the bone panel's space, one line per bone, matching the order of kBoneAt.
const Vec2 kBoneLineAt[] = {{553.199097f, 505.690155f}, {506.399078f, 353.352234f}};

// Rows that differ per k beyond their position are built by blocks.
// clang-format off
const NodeRow kMainViewRows[] = {
    // Scene frame.
    {.file = "leg_background.png", .sprite = &V::background, .x = 384, .y = 512},
    {.file = "legg_progress-back.png", .sprite = &V::gaugePanel, .x = 900, .y = 280.338135f},
    {.kind = Kind::Bar, .file = "legg_progress-up.png", .bar = &V::gauge, .parent = Parent::GaugePanel, .x = 36, .y = 206.42f},
    {.kind = Kind::Skeleton, .file = "girl_animation.json", .atlas = "girl_animation.atlas",
     .skeleton = &V::patient, .x = -20, .y = 948.28f, .timeScale = 0.1f,
     .animation = "girl_animation_1"},
    {.file = "legg_level.png", .sprite = &V::levelButton, .z = 101, .x = 99.6f, .y = 963.61f},
    {.file = "legg_more-games.png", .sprite = &V::moreGamesButton, .z = 101, .x = 250.8f,
     .y = 958.28f, .motion = Motion::Pulse},
    {.file = "legg_next.png", .sprite = &V::nextButton, .x = 690, .y = 2000, .motion = Motion::Pulse},
    {.kind = Kind::Block, .block = &V::buildNativeAdFrame},
    {.file = "leg_still.png", .sprite = &V::stillLeg, .x = 501.6f, .y = 426.37f, .hidden = true},
    // Injury layer.
    {.kind = Kind::Layer, .layer = &V::injuryLayer},
    {.kind = Kind::Skeleton, .file = "leg.json", .atlas = "leg.atlas", .skeleton = &V::legSkeleton,
     .parent = Parent::Injury, .x = 268.8f, .y = 887.89f, .timeScale = 0.05f,
     .animation = "leg_cut_animation"},
    {.file = "detool_injery.png", .sprite = &V::dettolInjury, .parent = Parent::Injury,
     .x = 490.8f, .y = 433.58f},
    {.file = "cut_animation_1.png", .sprite = &V::wound, .parent = Parent::Injury, .x = 490.8f,
     .y = 433.58f},
    {.file = "cottoon_injery_%d.png", .slots = [](V& v) { return v.cottonInjury + 1; }, .count = 2,
     .points = kCottonInjuryAt, .parent = Parent::Injury},
    {.file = "sprey_injery_%d.png", .slots = [](V& v) { return v.sprayInjury + 1; }, .count = 3,
     .points = kSprayInjuryAt, .parent = Parent::Injury},
    // Ointment injury 2 keeps its 30 units unscaled.
    {.file = "ointment_injery_1.png",
     .slots = [](V& v) { return v.ointmentInjury + 1; }, .count = 1, .parent = Parent::Injury, .x = 420, .y = 665.24f},
    {.file = "ointment_injery_2.png", .slots = [](V& v) { return v.ointmentInjury + 2; }, .count = 1,
     .parent = Parent::Injury, .x = 430.8f, .y = 91.04f, .rawY = 30},
    {.file = "ointment_injery_3.png", .slots = [](V& v) { return v.ointmentInjury + 3; }, .count = 1,
     .parent = Parent::Injury, .x = 373.2f, .y = 555.27f},
    {.file = "glass_%d.png", .slots = [](V& v) { return v.glassPiece + 1; }, .count = 4,
     .points = kGlassPieceAt, .parent = Parent::Injury},
    {.file = "glass_cut_up.png", .sprite = &V::glassCuts, .parent = Parent::Injury, .x = 490.8f,
     .y = 433.58f},
    // Tool tray; it slides in (startBuildMotions).
    {.file = "penal_row.png", .sprite = &V::trayRail, .x = 14.4f, .y = 512},
    {.file = "penal_-tray.png", .sprite = &V::toolTray, .x = 147.6f, .y = 1200},
    {.file = "cottoon_thumb.png", .sprite = &V::cottonThumb, .parent = Parent::Tray, .x = 181.2f,
     .y = 109.07f},
    // Cotton stand.
    {.kind = Kind::Layer, .layer = &V::standLayer, .x = 900, .y = 0},
    {.file = "cottoon_stand_back.png", .sprite = &V::standBack, .parent = Parent::Stand,
     .globalZ = 1, .x = 510, .y = 341.63f},
    {.file = "cottoon_stand_up.png", .sprite = &V::standFront, .parent = Parent::Stand,
     .globalZ = 3, .x = 510, .y = 341.63f},
    {.file = "cottoon_stand_off_button.png", .sprite = &V::standButton, .parent = Parent::Stand,
     .globalZ = 3, .x = 514.8f, .y = 312.79f},
    {.file = "cottoon_stand_close.png", .sprite = &V::standLid, .parent = Parent::Stand,
     .globalZ = 3, .x = 515.999084f, .y = 617.464783f},
    {.file = kHint, .sprite = &V::standHint, .globalZ = 4, .x = 560.399109f, .y = 728.337952f,
     .hidden = true, .motion = Motion::Bob},
    {.file = "cottoon.png", .slots = [](V& v) { return v.cottonPiece + 1; }, .count = 3,
     .points = kCottonPieceAt, .globalZ = 4, .hidden = true},
    {.file = kHitBox, .sprite = &V::standBox, .x = 517.199097f, .y = 610.253479f, .s = 2,
     .hidden = true},
    {.file = "cottoon_use.png", .sprite = &V::cottonBall, .globalZ = 1, .x = 512.399109f,
     .y = 470.535278f, .opacity = 0},
    {.file = "cottoon_1.png", .sprite = &V::cottonInHand, .globalZ = 6, .x = 515.999084f,
     .y = 166.760757f, .hidden = true},
    {.file = kHint, .slots = [](V& v) { return v.cottonHint + 1; }, .count = 2,
     .points = kCottonHintAt, .s = 0.8f, .hidden = true, .motion = Motion::Bob},
    // Spray.
    {.file = "sprey_thumb.png", .sprite = &V::sprayThumb, .parent = Parent::Tray, .x = 192,
     .y = 176.68f, .hidden = true},
    {.kind = Kind::Particles, .file = "spray.plist", .particles = &V::sprayParticle, .x = 5151,
     .y = 166.76f, .rotation = 160},
    {.file = "sprey_use.png", .sprite = &V::sprayInHand, .x = 166.799316f, .y = 317.295898f,
     .hidden = true},
    {.file = kHitBox, .sprite = &V::sprayTipBox, .x = 166.8f, .y = 317.3f,
     .scale = Scale::PerAxis, .ax = 2, .ay = 1, .hidden = true},
    {.file = kHint, .slots = [](V& v) { return v.sprayHint + 1; }, .count = 3,
     .points = kSprayHintAt, .s = 0.8f, .hidden = true, .motion = Motion::Bob},
    // Ointment.
    {.file = "ointment_thumb.png", .sprite = &V::ointmentThumb, .parent = Parent::Tray,
     .x = 183.6f, .y = 148.73f, .hidden = true},
    {.file = "ointment_use.png", .sprite = &V::ointmentInHand, .x = 153.6f, .y = 318.2f,
     .hidden = true},
    {.kind = Kind::Particles, .file = "PinkRoller.plist", .particles = &V::rollerParticle,
     .parent = Parent::OintmentInHand, .x = 124.8f, .y = 242.48f, .hidden = true},
    {.file = kHitBox, .sprite = &V::ointmentTipBox, .x = 166.8f, .y = 317.3f,
     .scale = Scale::PerAxis, .ax = 3, .ay = 3, .hidden = true},
    {.kind = Kind::Block, .block = &V::buildOintmentHints},
    // Hand and glass.
    {.file = "dustbin.png", .sprite = &V::dustbin, .x = -200, .y = 35.16f, .hasAnchor = true,
     .anchor = {0.5f, 0}},
    {.file = "hand_thumb.png", .sprite = &V::handThumb, .parent = Parent::Tray, .x = 194.4f,
     .y = 100.96f, .hidden = true},
    {.file = "hand_use_1.png", .sprite = &V::handInHand, .x = 159.6f, .y = 256, .hidden = true},
    {.file = "glass_1.png", .sprite = &V::carriedGlass, .x = 158.4f, .y = 35.16f, .hidden = true},
    {.file = kHint, .slots = [](V& v) { return v.glassHint + 1; }, .count = 4,
     .points = kGlassHintAt, .s = 0.6f, .rotation = 45, .hidden = true, .motion = Motion::BobLeft},
    {.file = kHint, .sprite = &V::glassStepHint, .x = 181.2f, .y = 475.04f, .hidden = true,
     .motion = Motion::Bob},
    // Dettol.
    {.file = "dettol_thumb.png", .sprite = &V::dettolThumb, .parent = Parent::Tray, .x = 206.4f,
     .y = 169.47f, .hidden = true},
    {.file = "detool_use.png", .sprite = &V::dettolBottle, .z = 2, .x = 159.6f, .y = 201.01f,
     .hidden = true},
    {.file = "detool_use_up.png", .sprite = &V::dettolCap, .z = 2, .x = 159.6f, .y = 378.59f,
     .hidden = true},
    {.file = "dettol_stick_1.png", .sprite = &V::dettolStick1, .z = 3, .x = 164.4f, .y = 133.41f,
     .rotation = 65, .hidden = true},
    {.file = "dettol_stick_1.png", .sprite = &V::dettolStick2, .z = 3, .x = 164.4f, .y = 133.41f,
     .rotation = -65, .hidden = true},
    {.file = kHitBox, .sprite = &V::dettolTipBox, .z = 3, .x = 164.4f, .y = 133.41f, .s = 2,
     .hidden = true},
    {.file = kHint, .sprite = &V::dettolHint, .z = 3, .x = 188.4f, .y = 516.51f, .hidden = true,
     .motion = Motion::Bob},
    {.file = kHint, .sprite = &V::dettolRubHint, .x = 512.4f, .y = 521.91f, .s = 0.8f,
     .rotation = 90, .hidden = true},
    // Injection.
    {.file = "green_injection_thumb.png", .sprite = &V::injectionThumb, .parent = Parent::Tray,
     .x = 211.2f, .y = 101.86f, .flipped = true, .hidden = true},
    {.file = "injection_back.png", .sprite = &V::syringe, .x = 169.19928f, .y = 308.281799f,
     .hidden = true},
    {.file = "injection_liqued.png", .sprite = &V::syringeLiquid, .parent = Parent::Syringe,
     .x = 116.4f, .y = 164.96f, .rotation = -60, .hasAnchor = true, .anchor = {0.5f, 1}},
    {.file = "injection_button.png", .sprite = &V::syringeButton, .parent = Parent::Syringe,
     .x = 120, .y = 114.48f},
    {.file = "injection_front.png", .sprite = &V::syringeFront, .parent = Parent::Syringe,
     .globalZ = 1, .x = 120, .y = 114.48f},
    {.file = kHitBox, .sprite = &V::injectionTipBox, .x = 169.2f, .y = 308.28f, .hidden = true},
    {.file = "circle.png", .sprite = &V::injectionRing, .x = 559.2f, .y = 523.72f, .hidden = true},
    // Stapler.
    {.file = "stepler_thumb.png", .sprite = &V::staplerThumb, .parent = Parent::Tray,
     .x = 189.6f, .y = 95.55f, .hidden = true},
    {.file = "stepler_use.png", .sprite = &V::staplerInHand, .x = 227.999237f, .y = 237.971954f,
     .hasAnchor = true, .anchor = {0.7f, 0.5f}, .hidden = true},
    {.file = "stepler_use_hendal.png", .sprite = &V::staplerHandle,
     .parent = Parent::StaplerInHand, .zBelowParent = true, .x = 63.6f, .y = 212.73f,
     .hasAnchor = true, .anchor = {0.7f, 1}},
    {.file = kHint, .sprite = &V::staplerHint, .x = 506.4f, .y = 651.72f, .hidden = true,
     .motion = Motion::Bob},
    {.file = kHitBox, .sprite = &V::staplerBox, .x = 474, .y = 562.48f, .hidden = true},
    // Cream.
    {.file = "ointment_liquid_thumb.png", .sprite = &V::creamThumb, .parent = Parent::Tray,
     .x = 182.4f, .y = 142.42f, .hidden = true},
    {.file = "ointment_liquid_use_2.png", .sprite = &V::creamBlob, .x = 484.8f, .y = 442.59f,
     .scale = Scale::Zero},
    {.file = "ointment_liquid_use_1.png", .sprite = &V::creamFilm, .x = 493.2f, .y = 435.38f,
     .opacity = 0},
    {.file = "ointment_liquid_use.png", .sprite = &V::creamInHand, .x = 157.19928f,
     .y = 295.662109f, .hidden = true},
    {.file = "cream_hand.png", .sprite = &V::creamHand, .x = 484.8f, .y = 442.59f, .hidden = true},
    {.file = kHint, .sprite = &V::creamHint, .x = 514.8f, .y = 542.65f, .hidden = true,
     .motion = Motion::Bob},
    // Jelly net.
    {.file = "jel_net_thumb.png", .sprite = &V::netThumb, .parent = Parent::Tray, .x = 192,
     .y = 82.03f, .hidden = true},
    {.file = "jel_net_use.png", .sprite = &V::netInHand, .x = 159.599289f, .y = 225.35228f,
     .hidden = true},
    {.file = kHint, .sprite = &V::netHint, .x = 579.6f, .y = 486.76f, .rotation = 45,
     .hidden = true, .motion = Motion::Bob},
    // Bandages.
    {.file = "bandage_thumb.png", .slots = [](V& v) { return v.bandageThumb + 1; }, .count = 3,
     .points = kBandageThumbAt, .parent = Parent::Tray, .hidden = true},
    {.file = "bandage_use.png", .slots = [](V& v) { return v.laidBandage + 1; }, .count = 3,
     .points = kLaidBandageAt, .hidden = true},
    {.file = "bandage_use.png", .sprite = &V::bandageInHand, .x = 163.19928f, .y = 220.845261f,
     .hidden = true},
    {.file = kHitBox, .sprite = &V::bandageTipBox, .x = 163.2f, .y = 220.85f, .hidden = true},
    {.file = kHint, .sprite = &V::bandageHint, .x = 510, .y = 646.31f, .hidden = true,
     .motion = Motion::Bob},
    {.file = kHint, .sprite = &V::bandageTrayHint, .x = 195.6f, .y = 337.13f, .hidden = true,
     .motion = Motion::Bob},
    // Plaster.
    {.file = "plaster_thumb.png", .sprite = &V::plasterThumb, .parent = Parent::Tray,
     .x = 205.2f, .y = 116.28f, .hidden = true},
    {.file = "plaster_animation_1.png", .slots = [](V& v) { return v.plasterStrip + 1; },
     .count = 1, .x = 601.2f, .y = 286.65f, .scale = Scale::PerAxis, .ax = 0, .ay = 1,
     .hasAnchor = true, .anchor = {0.8f, 0.17f}, .hidden = true},
    {.file = "plaster_animation_2.png", .slots = [](V& v) { return v.plasterStrip + 2; },
     .count = 1, .x = 296.4f, .y = 432.68f, .scale = Scale::PerAxis, .ax = 0, .ay = 1,
     .hasAnchor = true, .anchor = {0.f, 0.5f}, .hidden = true},
    {.file = "plaster_animation_3.png", .slots = [](V& v) { return v.plasterStrip + 3; },
     .count = 1, .x = 645.6f, .y = 477.75f, .scale = Scale::PerAxis, .ax = 0, .ay = 1,
     .hasAnchor = true, .anchor = {0.9f, 0.6f}, .hidden = true},
    {.file = "plaster_animation_4.png", .slots = [](V& v) { return v.plasterStrip + 4; },
     .count = 1, .x = 318, .y = 590.42f, .scale = Scale::PerAxis, .ax = 0, .ay = 1,
     .hasAnchor = true, .anchor = {0.05f, 0.9f}, .hidden = true},
    {.file = "plaster_use.png", .sprite = &V::plasterInHand, .x = 171.599274f, .y = 274.02832f,
     .hidden = true},
    {.file = kHint, .sprite = &V::plasterHint, .x = 519.6f, .y = 383.1f, .hidden = true,
     .motion = Motion::Bob},
    // Magnifier.
    {.file = kHint, .sprite = &V::magnifierHint, .x = 734.4f, .y = 722.03f, .hidden = true,
     .motion = Motion::Bob},
    {.file = kHitBox, .sprite = &V::magnifierBox, .x = 691.2f, .y = 632.79f, .s = 2,
     .hidden = true},
};

// Built after the main view. The closeUp layer has to stay the first row because most rows below
// name it as their parent, and likewise the shower, the nail, pluckerBack and bonePanel must
// precede their own children. Siblings are added in table order, so the germs block sits after the
// leg and before the shadow and the magnifying frame. closeUp and bonePanel are scene children at
// z 100, one below the level and more-games buttons at 101.
const NodeRow kCloseUpRows[] = {
    {.kind = Kind::Layer, .layer = &V::closeUp, .z = 100, .scale = Scale::Zero},
    {.file = "background.png", .sprite = &V::closeUpBackground, .parent = Parent::CloseUp,
     .x = 384, .y = 512},
    {.file = "belt_back.png", .sprite = &V::beltBack, .parent = Parent::CloseUp,
     .x = 487.199127f, .y = 361.464874f, .hidden = true},
    {.file = "leg_1.png", .sprite = &V::closeUpLeg, .parent = Parent::CloseUp, .x = 384, .y = 512},
    {.file = "leg_1_nail.png", .sprite = &V::nail, .parent = Parent::CloseUp, .x = 567.599121f,
     .y = 490.366241f},
    {.file = "nail_twezer_injery_2.png", .sprite = &V::nailInjury2, .parent = Parent::Nail,
     .x = 34.8f, .y = 31.55f, .opacity = 0},
    {.file = "nail_twezer_injery.png", .sprite = &V::nailInjury, .parent = Parent::CloseUp,
     .x = 565.199097f, .y = 482.253571f},
    {.kind = Kind::Block, .block = &V::buildGerms},
    {.file = "background_shadow.png", .sprite = &V::closeUpShadow, .parent = Parent::CloseUp,
     .x = 384, .y = 512},
    {.file = "magnifying_glass.png", .sprite = &V::closeUpFrame, .parent = Parent::CloseUp,
     .x = 384, .y = 434.48f},
    {.file = "pin.png", .sprite = &V::pin, .parent = Parent::CloseUp, .x = -135.599319f,
     .y = 142.422745f, .motion = Motion::Pulse},
    {.file = kHitBox, .sprite = &V::pinTipBox, .parent = Parent::CloseUp, .x = -135.6f,
     .y = 142.42f, .hidden = true},
    {.file = "shower_water.png", .sprite = &V::showerWater, .parent = Parent::CloseUp,
     .x = 553.002686f, .y = 481.00061f, .opacity = 0},
    {.file = "shower_handel.png", .sprite = &V::shower, .parent = Parent::CloseUp, .x = -250,
     .y = 142.422745f, .motion = Motion::Pulse},
    {.file = "shower.png", .sprite = &V::showerHead, .parent = Parent::Shower,
     .zBelowParent = true, .x = 207.5f, .y = 199.5f},
    {.kind = Kind::Particles, .file = "Showeeeer.plist", .particles = &V::showerParticle,
     .parent = Parent::CloseUp, .x = 2000, .y = 2000},
    {.file = kHitBox, .sprite = &V::showerTipBox, .parent = Parent::CloseUp, .x = 2000,
     .y = 199.5f, .thenScaleX = 3, .hidden = true},
    {.file = kHint, .sprite = &V::showerHint, .parent = Parent::CloseUp, .x = 616.79895f,
     .y = 586.816895f, .hidden = true},
    {.kind = Kind::Particles, .file = "Dryer_Smoke.plist", .particles = &V::dryerSmoke,
     .parent = Parent::CloseUp, .x = 2000, .y = 2000, .grouped = true},
    {.file = "dryer.png", .sprite = &V::dryer, .parent = Parent::CloseUp, .x = -200,
     .y = 102.760773f, .hasAnchor = true, .anchor = {0.7f, 0.75f}, .motion = Motion::Pulse},
    {.file = kHitBox, .sprite = &V::dryerTipBox, .parent = Parent::CloseUp, .x = -200,
     .y = 102.76f, .scale = Scale::PerAxis, .ax = 2, .ay = 4, .hidden = true},
    {.file = "belt_up.png", .sprite = &V::belt, .parent = Parent::CloseUp, .x = -200,
     .y = 89.239655f, .motion = Motion::Pulse},
    {.file = kHint, .sprite = &V::beltHint, .parent = Parent::CloseUp, .x = 521.999084f,
     .y = 445.295807f, .hidden = true, .motion = Motion::Bob},
    {.file = "green_injection_thumb.png", .sprite = &V::closeUpInjectionThumb,
     .parent = Parent::CloseUp, .x = -200, .y = 68.507256f, .flipped = true,
     .motion = Motion::Pulse},
    {.file = "nail_twezer.png", .sprite = &V::tweezer, .parent = Parent::CloseUp, .x = -200,
     .y = 117.183311f},
    {.file = kHitBox, .sprite = &V::tweezerTipBox, .parent = Parent::CloseUp, .x = 602.4f,
     .y = 579.61f, .s = 2, .hidden = true},
    {.file = kHint, .sprite = &V::tweezerHint, .parent = Parent::CloseUp, .x = 602.399048f,
     .y = 579.605591f, .hidden = true, .motion = Motion::Bob},
    {.kind = Kind::Particles, .file = "twezer_particle.plist", .particles = &V::tweezerParticle,
     .parent = Parent::CloseUp, .x = 2000, .y = 579.61f, .hidden = true},
    {.file = "pluker_back_line.png", .sprite = &V::pluckerLine, .parent = Parent::CloseUp,
     .x = -200, .y = 173.971985f, .hidden = true},
    {.file = "pluker_back.png", .sprite = &V::pluckerBack, .parent = Parent::CloseUp, .x = -200,
     .y = 173.971985f, .hidden = true},
    {.file = "leg_1_nail.png", .sprite = &V::pluckedNail, .parent = Parent::PluckerBack,
     .x = 332.3992f, .y = 43.267838f, .hidden = true},
    {.file = "pluker_up.png", .sprite = &V::pluckerFront, .parent = Parent::CloseUp,
     .globalZ = 1, .x = -200, .y = 173.971985f, .hidden = true},
    {.file = kHitBox, .sprite = &V::pluckerTipBox, .parent = Parent::CloseUp, .x = 79.2f,
     .y = 173.97f, .hidden = true},
    {.file = "x_ray_machine.png", .sprite = &V::xrayMachine, .parent = Parent::CloseUp,
     .x = -300, .y = 146.028397f, .hidden = true},
    {.file = "scaner.png", .sprite = &V::scanner, .parent = Parent::CloseUp, .x = -300,
     .y = 164.957947f, .hidden = true},
    {.file = kHint, .slots = [](V& v) { return v.scannerHint + 1; },
     .count = 1, .parent = Parent::CloseUp, .x = 573.599121f, .y = 486.76059f, .hidden = true,
     .motion = Motion::Bob},
    {.file = kHint, .slots = [](V& v) { return v.scannerHint + 2; }, .count = 1,
     .parent = Parent::CloseUp, .x = 423.599152f, .y = 304.676208f, .hidden = true,
     .motion = Motion::Bob},
    {.file = "scaner_use_off.png", .sprite = &V::scannerInHand, .parent = Parent::CloseUp,
     .x = 394.799194f, .y = 150.5354165f, .hidden = true},
    // Bone panel: a layer of its own over the close-up view.
    {.kind = Kind::Layer, .layer = &V::bonePanel, .z = 100, .x = 100.799347f, .y = -60,
     .scale = Scale::Zero},
    {.file = "background_shadow.png", .sprite = &V::bonePanelShadow, .parent = Parent::BonePanel,
     .x = 384, .y = 512},
    {.file = "leg_x_ray.png", .sprite = &V::xrayLeg, .parent = Parent::BonePanel, .x = 387.6f,
     .y = 458.82f},
    {.file = "magnifying_glass.png", .sprite = &V::bonePanelFrame, .parent = Parent::BonePanel,
     .x = 384, .y = 434.48f},
    {.file = "bon_%d_line.png", .slots = [](V& v) { return v.boneLine + 1; }, .count = 2,
     .points = kBoneLineAt, .parent = Parent::BonePanel},
    {.kind = Kind::Block, .block = &V::buildBones},
    {.file = kHint, .sprite = &V::boneHint, .parent = Parent::BonePanel, .x = 629.999023f,
     .y = 610.253479f, .hidden = true, .motion = Motion::Bob},
    // The rest of the close-up view.
    {.file = "glue_nail.png", .sprite = &V::glueFilm, .parent = Parent::CloseUp, .x = 561.59906f,
     .y = 494.87323f, .scale = Scale::Zero},
    {.file = "glue.png", .sprite = &V::glue, .parent = Parent::CloseUp, .x = -200,
     .y = 210.028351f, .rotation = 25, .hidden = true},
    {.file = kHitBox, .sprite = &V::glueTipBox, .parent = Parent::CloseUp, .x = 630,
     .y = 610.25f, .hidden = true},
    {.file = kHint, .sprite = &V::glueHint, .parent = Parent::CloseUp, .x = 605.999023f,
     .y = 597.633789f, .hidden = true, .motion = Motion::Bob},
    {.file = "leg_1_nail.png", .sprite = &V::newNail, .parent = Parent::CloseUp, .x = -200,
     .y = 91.042458f, .hidden = true, .motion = Motion::Pulse},
    {.file = "clip_thumb.png", .sprite = &V::clipThumb, .parent = Parent::CloseUp, .x = -200,
     .y = 158.648087f, .hidden = true},
    {.file = "clip_animation_1.png", .sprite = &V::clip, .parent = Parent::CloseUp,
     .x = 89.999329f, .y = 201.915634f, .hidden = true},
    {.file = kHint, .sprite = &V::clipHint, .parent = Parent::CloseUp, .x = 520.799072f,
     .y = 678.760498f, .rotation = 45, .hasAnchor = true, .anchor = {0.5f, 1}, .hidden = true},
};
// clang-format on

// Germs: start, a walk of five points (1.5 s each) and a wobble, all forever.
enum class Wobble { ScaleTurn, JumpTurn, Turn, Pulse };
// One germ. The walk and the wobble run as two separate endless actions on the same sprite.
struct GermRow {
    // Visited once only. The walk repeats over path alone, so after the last point the germ heads
    // straight for path[0] and does not return here: germ 1 goes from (169, 403.83) to (600, 548).
    Vec2 start;
    // The loop over these five points takes 5 * 1.5 = 7.5 seconds. The legs differ in length but
    // not in time, so a germ moves faster on the longer ones.
    Vec2 path[5];
    Wobble wobble;
};
// Row k - 1 describes germ k. buildGerms reads exactly five rows, so removing one here means
// changing its loop as well.
const GermRow kGerms[] = {
    {{396, 387.61f}, {{600, 548}, {413, 400}, {512, 300}, {169, 548}, {169, 403.83f}},
     Wobble::ScaleTurn},
    {{217.2f, 473.24f},
     {{463, 652.62f}, {463, 250}, {169.2f, 548.96f}, {169.2f, 291.16f}, {512, 311.89f}},
     Wobble::JumpTurn},
    {{288, 657.13f},
     {{516, 393.92f}, {271.2f, 301.07f}, {157.2f, 470.54f}, {285.6f, 637.3f}, {434.4f, 615.66f}},
     Wobble::Turn},
    {{436.8f, 721.13f},
     {{259.2f, 613.86f}, {405.6f, 558.87f}, {303.6f, 265.01f}, {146.4f, 417.35f}, {490.8f, 402.93f}},
     Wobble::Turn},
    {{421.2f, 556.17f},
     {{350.4f, 267.72f}, {248.4f, 647.21f}, {152.4f, 399.32f}, {520.8f, 399.32f}, {394.8f, 583.21f}},
     Wobble::Pulse},
};
constexpr float kGermStepSeconds = 1.5f;
// Length of half a wobble; a full swing there and back takes one second.
constexpr float kWobbleSeconds = 0.5f;
// Passed to jumpBy as it is, so the hop keeps the same height whatever su is.
constexpr float kGermJumpHeight = 10.f;  // unscaled

const Vec2 kOintmentHintAt[] = {{458.4f, 710.04f}, {460.8f, 140.45f}, {444.f, 541.75f}};
// The same unscaled 30 units that ointment injury 2 has in its row, so hand and injury shift
// together on each screen. With sy = 0.5 the injury sits at 91.04 * 0.5 + 30 = 75.52 and the hand
// at 140.45 * 0.5 + 30 = 100.225.
constexpr float kOintmentHint2Raw = 30.f;
const Vec2 kBoneAt[] = {{551.999084f, 451.605713f}, {506.399078f, 260.507141f}};
// One entry per bone, in the order of kBoneAt. The bones lean by the same angle to opposite sides.
const float kBoneRotation[] = {32.f, -32.f};

// Sound preload, in order (one name twice).
const char* const kPreloadList[] = {
    "button_touch.mp3",  "win.mp3",          "germs_out_1.mp3",   "germs_out_2.mp3",
    "germs_out_3.mp3",   "germs_out_4.mp3",  "no.mp3",            "oh_no.mp3",
    "wolf_pain_1.mp3",   "wolf_pain_2.mp3",  "amazing.mp3",       "awesome.mp3",
    "fantastic.mp3",     "great.mp3",        "perfect.mp3",       "well done.mp3",
    "you are very telented.mp3", "wonderful.mp3", "Change_Sound.mp3", "tool_fly_back.mp3",
    "panel_come.mp3",    "popup_open.mp3",   "button_touch.mp3",  "shower.mp3",
    "dryer.mp3",         "tweezers_on_tray.mp3", "close_popup.mp3", "rubbing_cream.mp3",
    "button_tap_new.mp3", "serchingSoundEffect.mp3", "nail_machine.mp3", "jump_once.mp3",
    "cover_sound.mp3",   "machine_vibration.mp3", "cotton.mp3",   "spray.mp3",
    "injection_levels.mp3", "Stapling_machine.mp3", "paper-rip-3.mp3", "bubble_pop.mp3",
    "targetDetected.mp3", "pick_up_general_item.mp3", "ouchh_sound.mp3", "item_dust.mp3",
    "ouch.mp3",          "pour.mp3",         "band_aid.mp3",      "button_mathutaru_2.mp3",
};

// Native-ad frame of this scene.
constexpr Vec2 kAdFramePoint{541, 940};
// Above the scene's other z values, which go up to 101 for the level and more-games buttons, so
// neither they nor the close-up view at 100 outrank the frame.
constexpr int kAdFrameZ = 102;
constexpr int kAdIconY = 950;

// Start-up motions.
constexpr float kTraySlideDelay = 0.5f;
// The three slides follow one another without a gap. The tray moves from 0.5 to 1.5 s, the injury
// layer from 1.5 to 2.5 s and the stand from 2.5 to 3.5 s. Changing one delay, or kSlideSeconds,
// means moving the later ones and the sound timers in init too.
constexpr float kInjuryLeaveDelay = 1.5f;
// Design units; buildNodes multiplies it by sx.
constexpr float kInjuryAwayX = 900.f;
constexpr float kStandSlideDelay = 2.5f;
// Stand delay plus slide time, 2.5 + 1.0, so the hint appears as the stand comes to rest.
constexpr float kStandHintShowDelay = 3.5f;
constexpr float kSlideSeconds = 1.0f;
// The pin's row starts it at the mirrored x, -135.6, off the left edge and at the same height, so
// the move is purely sideways.
constexpr Vec2 kPinHome{135.599319f, 142.422745f};

// Looks the parent up at call time and not when the table is set up, because the members are
// filled row by row. A parent whose row has not run yet would give a pointer that was never set by
// the build.
eng::Node* parentNode(V& v, Parent p) {
    switch (p) {
        case Parent::Scene: return &v;
        case Parent::GaugePanel: return v.gaugePanel;
        case Parent::Injury: return v.injuryLayer;
        case Parent::Tray: return v.toolTray;
        case Parent::Stand: return v.standLayer;
        case Parent::OintmentInHand: return v.ointmentInHand;
        case Parent::Syringe: return v.syringe;
        case Parent::StaplerInHand: return v.staplerInHand;
        case Parent::Shower: return v.shower;
        case Parent::Nail: return v.nail;
        case Parent::PluckerBack: return v.pluckerBack;
        case Parent::CloseUp: return v.closeUp;
        case Parent::BonePanel: return v.bonePanel;
    }
    // The switch covers every Parent value; this return only serves a value outside the enum,
    // which then falls back to the scene.
    return &v;
}

// Children carry their own su and already scaled positions, so scaling a plain layer such as the
// tray's or the injury's neighbours would multiply both a second time. That is why layers with the
// default Uniform leave here early.
void applyScale(eng::Node* n, const NodeRow& row, const V& v) {
    // Plain layers keep scale 1 unless they start scaled to nothing.
    if (row.kind == Kind::Layer && row.scale != Scale::Zero) return;
    switch (row.scale) {
        case Scale::Uniform: n->setScale(row.s * v.su); break;
        // With ax = 0 the node has no width but keeps its height, the starting state of the
        // plaster strips.
        case Scale::PerAxis: n->setScale(row.ax * v.sx, row.ay * v.sy); break;
        case Scale::Zero: n->setScale(0.f); break;
    }
    // Runs after the switch because setScale would overwrite the horizontal value.
    if (row.thenScaleX != 0.f) n->setScaleX(row.thenScaleX * v.sx);
}

// makeNode calls this last, once place, scale, rotation and parent are set, so the motion starts
// from the finished pose. Hidden nodes get their motion too, which is why a hint is already
// bobbing when it is shown.
void startMotion(V& v, eng::Node* n, Motion m) {
    switch (m) {
        case Motion::None: break;
        case Motion::Pulse: v.pulse(n); break;
        case Motion::Bob: v.bob(n); break;
        case Motion::BobLeft: v.bobLeft(n); break;
    }
}

// One node of a row: made, placed, scaled, set up and added to its parent.
eng::Node* makeNode(V& v, const NodeRow& row, const char* file, Vec2 designAt) {
    eng::Node* node = nullptr;
    switch (row.kind) {
        case Kind::Picture: node = eng::Sprite::create(file); break;
        case Kind::Layer: node = eng::Layer::create(); break;
        case Kind::Skeleton: {
            auto* k = eng::Skeleton::create(file, row.atlas, v.su);
            k->setTimeScale(row.timeScale);
            // Track 0, looping. A skeleton row without an animation name stays in its setup pose.
            if (row.animation) k->setAnimation(0, row.animation, true);
            node = k;
            break;
        }
        case Kind::Bar: {
            auto* b = eng::ProgressBar::create(file);
            // Bar type, midpoint (-1, -1) (clamped: grows from the bottom), vertical only.
            b->setMidpoint({-1, -1});
            b->setBarChangeRate({0, 1});
            // The gauge starts full.
            b->setPercentage(100.f);
            node = b;
            break;
        }
        case Kind::Particles: {
            auto* p = eng::Particles::create(file);
            // Set by the dryer's smoke row alone; the other emitters keep their default position
            // type.
            if (row.grouped) p->setPositionType(eng::ParticlePositionType::Grouped);
            node = p;
            break;
        }
        // buildRows handles blocks before it gets here, so this case completes the switch.
        // Returning at once also keeps a null node away from the setup below.
        case Kind::Block: return nullptr;
    }
    // The position is relative to the parent but scaled with the scene's sx and sy: x = 36 under
    // the gauge panel means 36 * sx from the panel's origin.
    node->setPosition(v.at(designAt.x, designAt.y, row.rawX, row.rawY));
    applyScale(node, row, v);
    if (row.rotation != 0.f) node->setRotation(row.rotation);
    if (row.hasAnchor) node->setAnchorPoint(row.anchor);
    if (row.flipped) node->setFlippedX(true);
    if (row.hidden) node->setVisible(false);
    if (row.opacity != kNoOpacity) node->setOpacity(row.opacity);
    eng::Node* parent = parentNode(v, row.parent);
    // Reads the parent's z as it stands now, so the parent has to be in the tree with its final z
    // already. A later change of the parent's z is not followed.
    const int z = row.zBelowParent ? parent->getLocalZOrder() - 1 : row.z;
    parent->addChild(node, z);
    if (row.globalZ != 0.f) node->setGlobalZOrder(row.globalZ);
    startMotion(v, node, row.motion);
    return node;
}

// Walks a table from top to bottom and handles three sorts of row: blocks call their method,
// numbered rows fill an array, and the rest store one node through a member pointer. Row order is
// build order, which decides which parents exist and how siblings of equal z are added.
void buildRows(V& v, const NodeRow* rows, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const NodeRow& row = rows[i];
        // Tested first because a block has no file, and makeNode would return null for it.
        if (row.kind == Kind::Block) {
            (v.*row.block)();
            continue;
        }
        if (row.count > 0) {
            eng::Sprite** slots = row.slots(v);
            // Counts in the shared member loopIndex, which downBandages, buildOintmentHints and
            // buildBones use as well, and leaves it at count + 1. Blocks run between rows and not
            // inside this loop, so they cannot disturb it.
            for (v.loopIndex = 1; v.loopIndex <= row.count; ++v.loopIndex) {
                const int k = v.loopIndex;
                // The string is kept in a local so that the c_str() handed to makeNode stays valid
                // for the whole call.
                const std::string file = eng::formatInt(row.file, k);
                const Vec2 p = row.points ? row.points[k - 1] : Vec2{row.x, row.y};
                // slots already points at number 1, hence k - 1. For cottonInjury, slots is
                // cottonInjury + 1, so k = 2 writes slots[1], which is cottonInjury[2]. The cast
                // is unchecked, so numbered rows have to be pictures.
                slots[k - 1] = static_cast<eng::Sprite*>(makeNode(v, row, file.c_str(), p));
            }
            continue;
        }
        eng::Node* node = makeNode(v, row, row.file, {row.x, row.y});
        // One of these five is set per row and decides the cast. They are independent tests, so a
        // row with two pointers set would store the same node under two types.
        if (row.sprite) v.*row.sprite = static_cast<eng::Sprite*>(node);
        if (row.layer) v.*row.layer = static_cast<eng::Layer*>(node);
        if (row.skeleton) v.*row.skeleton = static_cast<eng::Skeleton*>(node);
        if (row.bar) v.*row.bar = static_cast<eng::ProgressBar*>(node);
        if (row.particles) v.*row.particles = static_cast<eng::Particles*>(node);
    }
}

}  // namespace

// The factory does the allocation itself and adds the layer only when the build made one.
eng::Scene* Leg_View::createScene() { return sceneWithScreen(createScreenLayer<Leg_View>()); }

// The order matters: the texture cache is emptied before any picture is loaded, the scale factors
// are read before buildNodes, and the timers and listeners come after the nodes they work on. If
// the base layer fails, nothing has been built and false goes back to the caller.
bool Leg_View::init() {
    if (!eng::Layer::init()) return false;
    eng::Assets::get().emptyTextureCache();
    GameApp::StartBannerFit(this);
    setTag(kLayerTag);
    staplesCounter = 1;
    patientMood = 3;

    // Needed before buildNodes, since positions, scales and the slide targets are computed from
    // these three factors once, at build time. Changing them later would not move nodes that
    // already exist.
    const DesignScale d = DesignScale::current();
    sx = d.sx;
    sy = d.sy;
    su = d.s;

    buildNodes();

    // Falls in the middle of the tray's slide, which runs from 0.5 to 1.5 s.
    scheduleOnce(&Leg_View::Panel_Sound, 1.0f);
    // One repeat after the first call makes two sounds. They land halfway through the injury
    // layer's slide (1.5 to 2.5 s) and the stand's slide (2.5 to 3.5 s).
    schedule(&Leg_View::Tool_Come_Sound, 1.0f, 1, 2.0f);  // at 2 s and 3 s
    scheduleOnce(&Leg_View::Change_Animation, 0.1f);
    // Delayed, so init itself does not wait for the long list of sounds.
    scheduleOnce(&Leg_View::preload_method, 1.0f);

    addKeyListener(eng::KeyListener{[this](int key) { onKeyReleased(key); }});
    eng::TouchListener touch;
    touch.onDown = [this](const eng::Touch& t) { return onTouchDown(t); };
    touch.onMove = [this](const eng::Touch& t) { onTouchMove(t); };
    touch.onUp = [this](const eng::Touch& t) { onTouchUp(t); };
    // Touches handled here still reach other listeners, so a node with a listener of its own can
    // react to the same touch.
    touch.swallow = false;
    addTouchListener(std::move(touch));
    return true;
}

// Builds the main view with its start-up motions, then the close-up view with its own. Each group
// of runAction calls has to follow its table, because it uses members which that table fills.
void Leg_View::buildNodes() {
    buildRows(*this, kMainViewRows, std::size(kMainViewRows));

    // Start-up motions of the main view.
    toolTray->runAction(eng::seq(eng::delay(kTraySlideDelay),
                                 easedMove(kSlideSeconds, kTrayHome)));
    // Only x changes: the layer keeps the height it has when the action is created.
    injuryLayer->runAction(eng::seq(
        eng::delay(kInjuryLeaveDelay),
        eng::easeBackInOut(eng::moveTo(kSlideSeconds,
                                       {kInjuryAwayX * sx, injuryLayer->getPositionY()}))));
    // The stand's row puts the layer at x = 900; its children hold their final places relative to
    // it, so the target is simply the origin.
    standLayer->runAction(eng::seq(eng::delay(kStandSlideDelay),
                                   eng::easeBackInOut(eng::moveTo(kSlideSeconds, {0, 0}))));
    // The hint is a child of the scene and does not slide with the stand. Shown any earlier, it
    // would bob over an empty spot.
    standHint->runAction(eng::seq(eng::delay(kStandHintShowDelay), eng::show()));
    // Rubs down from the row's own point, (512.4, 521.91), to y = 320.9 and back, 1.4 seconds a
    // cycle. It runs from the start although the hand is hidden, so showing it is enough to have
    // it moving.
    dettolRubHint->runAction(eng::repeatForever(
        eng::seq(eng::moveTo(0.7f, at(517.2f, 320.9f)), eng::moveTo(0.7f, at(512.4f, 521.91f)))));
    // Two actions at once: the pulse changes the ring while it turns a full circle every half
    // second.
    pulse(injectionRing);
    injectionRing->runAction(eng::repeatForever(eng::rotateBy(0.5f, 360.f)));

    buildRows(*this, kCloseUpRows, std::size(kCloseUpRows));
    // Runs while the close-up view is still scaled to nothing, so the pin is normally in place by
    // the time the magnifier opens it.
    pin->runAction(eng::seq(eng::delay(0.5f), easedMove(kSlideSeconds, kPinHome)));
    // The row sets the rotation to 45, where each nod ends, so the loop starts without a jump. Its
    // anchor at the top centre makes the hand swing about that edge.
    clipHint->runAction(
        eng::repeatForever(eng::seq(eng::rotateTo(0.2f, 55.f), eng::rotateTo(0.2f, 45.f))));
    // Has to be the last step, because it touches nodes from the whole close-up table.
    hideCloseUpTools();
}

// Called from a Block row of the main view, at its place in the build order, so the frame exists
// before the injury layer and the tools. The frame and icon returned are kept in members for later
// use.
void Leg_View::buildNativeAdFrame() {
    NativeAdSpot spot;
    spot.x = kAdFramePoint.x;
    spot.y = kAdFramePoint.y;
    spot.iconY = kAdIconY;
    spot.testBanner = true;
    spot.pulse = true;
    spot.z = kAdFrameZ;
    const NativeAdFrame made = AddNativeAdFrame(this, spot);
    nativeAdFrame = made.frame;
    nativeAdIcon = made.icon;
}

// The ointment's three hint hands: made in one loop, then placed one by one, the third
// rotated before it is placed (it bobs sideways).
void Leg_View::buildOintmentHints() {
    // Leaves loopIndex at 4. The hands go into elements 1 to 3 and stay hidden; they are separate
    // from the table because each needs its own placing and the third its own motion.
    for (loopIndex = 1; loopIndex <= 3; ++loopIndex) {
        auto* h = eng::Sprite::create(kHint);
        h->setScale(0.6f * su);
        h->setVisible(false);
        addChild(h);
        ointmentHint[loopIndex] = h;
    }
    ointmentHint[1]->setPosition(at(kOintmentHintAt[0]));
    // Uses the raw offset that at() adds after scaling, as the injury's row does.
    ointmentHint[2]->setPosition(at(kOintmentHintAt[1].x, kOintmentHintAt[1].y, 0, kOintmentHint2Raw));
    ointmentHint[3]->setRotation(90.f);
    ointmentHint[3]->setPosition(at(kOintmentHintAt[2]));
    // Bobbing starts only after each hand has its place; started in the loop above, it would begin
    // from the unplaced sprite.
    bob(ointmentHint[1]);
    bob(ointmentHint[2]);
    bobLeft(ointmentHint[3]);
}

// The two bones of the bone panel, rotated per k; the build's last loop leaves k at 3.
void Leg_View::buildBones() {
    // Later rows of the close-up table are single nodes and do not touch loopIndex, which is why
    // it keeps the value 3. A numbered row added after this block would change that.
    for (loopIndex = 1; loopIndex <= 2; ++loopIndex) {
        const int k = loopIndex;
        auto* b = eng::Sprite::create(eng::formatInt("bon_%d.png", k));
        b->setPosition(at(kBoneAt[k - 1]));
        b->setScale(su);
        // Pivot at the middle of the bottom edge: position and rotation both refer to the bone's
        // lower end, so a new angle swings the upper end and leaves the lower one in place.
        b->setAnchorPoint({0.5f, 0});
        b->setRotation(kBoneRotation[k - 1]);
        bonePanel->addChild(b);
        bone[k] = b;
    }
}

// Uses a local counter, so loopIndex is not changed here. Germs become children of closeUp and
// stay unseen while that layer has scale 0, though their walks already run.
void Leg_View::buildGerms() {
    for (int k = 1; k <= 5; ++k) {
        const GermRow& g = kGerms[k - 1];
        auto* s = eng::Sprite::create(eng::formatInt("new_germs_%d.png", k));
        s->setPosition(at(g.start));
        s->setScale(su);
        closeUp->addChild(s);
        germ[k] = s;

        std::vector<eng::ActionPtr> walk;
        // The points are scaled to the screen here, once, and the finished moves are chained in
        // path order.
        for (const Vec2& p : g.path) walk.push_back(eng::moveTo(kGermStepSeconds, at(p)));
        // An endless action of its own, so the wobble below can run beside it at its own pace.
        s->runAction(eng::repeatForever(eng::sequence(std::move(walk))));

        const float w = kWobbleSeconds;
        switch (g.wobble) {
            case Wobble::ScaleTurn:
                // Returns to su, not to 1, so the germ keeps its screen scale after each swing.
                s->runAction(eng::repeatForever(eng::seq(
                    eng::together(eng::scaleTo(w, 1.1f * su), eng::rotateTo(w, -10.f)),
                    eng::together(eng::scaleTo(w, su), eng::rotateTo(w, 10.f)))));
                break;
            case Wobble::JumpTurn:
                // The hop has a zero offset and ends at the height it began, so it adds no drift
                // of its own to the walk.
                s->runAction(eng::repeatForever(eng::seq(
                    eng::together(eng::jumpBy(w, {0, 0}, kGermJumpHeight, 1), eng::rotateTo(w, -10.f)),
                    eng::together(eng::jumpBy(w, {0, 0}, kGermJumpHeight, 1), eng::rotateTo(w, 10.f)))));
                break;
            case Wobble::Turn:
                // The first swing covers only 10 degrees, from 0 to -10; after that each swing
                // covers 20.
                s->runAction(eng::repeatForever(
                    eng::seq(eng::rotateTo(w, -10.f), eng::rotateTo(w, 10.f))));
                break;
            // Pulse comes from the shared helper and not from kWobbleSeconds, so changing that
            // constant leaves germ 5 as it is.
            case Wobble::Pulse: pulse(s); break;
        }
    }
}

// The close-up tools wait hidden (their pulses run on) until Show_Object; the shower is
// hidden twice, as the list has it.
void Leg_View::hideCloseUpTools() {
    // Some of these have no hidden flag in their row, such as the shower, dryer, belt and tweezer,
    // so this list is what keeps them out of sight. The bone panel is both hidden and scaled to
    // zero and needs both undone to appear. The pin is not listed and stays visible.
    eng::Node* const hidden[] = {shower, shower, dryer, belt, tweezer, pluckerLine, pluckerBack,
                                 pluckerFront, xrayMachine, scanner, bonePanel, glue, newNail,
                                 clipThumb, closeUpInjectionThumb};
    for (eng::Node* n : hidden) n->setVisible(false);
}

// The unused argument is the one the scheduler passes. The whole list is loaded in a single call,
// and the repeated button_touch.mp3 is simply requested twice.
void Leg_View::preload_method(float) {
    for (const char* file : kPreloadList) eng::Audio::get().preloadEffect(file);
}

void Leg_View::Panel_Sound(float) { play("panel_come.mp3"); }

// Runs twice per scene, through the repeating timer set up in init.
void Leg_View::Tool_Come_Sound(float) { play("tool_fly_back.mp3"); }

void Leg_View::openExitPopUp() { OpenExitPopUp(this); }

// Any released key: the exit pop-up, silently, unless one is open already.
void Leg_View::onKeyReleased(int) {
    // open_check is only read here. Whatever opens the pop-up has to make it non-zero and closing
    // has to reset it, otherwise further key releases would stack pop-ups or stop opening them.
    if (open_check == 0) openExitPopUp();
}
