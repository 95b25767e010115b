#pragma once
// Level 3, the leg fracture scene: five phase counters (skin, incision, retractor, bone,
// closing) drive the treatment.
//
// The class is split over several files by what the player does:
//   fracture_build.cpp                 factories, the node table and its builder, the intro
//   fracture_touch.cpp                 the touch frame: scene buttons, then each phase's hooks
//   fracture_helpers.cpp               shared helpers: hint hand, praise, gauge, rewards,
//                                      pick-up, return home, hand-over, level end, preload
//   fracture_skin.cpp                  skin phase (skin_counter)
//   fracture_incision_retractor.cpp    incision and retractor phases
//   fracture_bone_cleaning.cpp         bone phase, values 0-12 (magnifier to rash remover)
//   fracture_plate_screws.cpp          bone phase, values 13-35 (tweezers to driver)
//   fracture_closing.cpp               closing phase, values 0-9 (ring, stitcher, pad)
//   fracture_plaster.cpp               closing phase, values 10-24 (plaster cast)
//
// Every node and state field of the level is declared here, so a phase file only adds
// behaviour. Fields are public so that phase files and tests read them directly. Array
// fields are used from index 1 up to their count (index 0 stays empty).
#include <cstdint>
#include <functional>
#include <span>

#include "eng/eng.h"
#include "scenes/kit/carry.h"

class leg_fracture : public eng::Layer {
public:
    ~leg_fracture() override = default;
    static eng::Scene* createScene();
    static leg_fracture* create();
    bool init() override;

    // ---- handlers (fracture_touch.cpp) -------------------------------------------------
    bool onTouchBegan(const eng::Touch& touch);
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    // ---- timer callbacks -----------------------------------------------------------------
    void preload_method(float dt);          // sound preload, 1 s after the build
    void callhandpointer(float dt);         // drag demonstration hand_start -> hand_end
    void appreciate_sound(float dt);        // one praise voice
    void end_particle(float dt);            // level-end celebration
    void rash_complet(float dt);            // fracture_bone_cleaning.cpp
    void screw_complete(float dt);          // fracture_plate_screws.cpp
    void screw_driver_complete(float dt);   // fracture_plate_screws.cpp

    // ---- fields, in the layer's declaration order ----------------------------------------
    eng::Vec2 hand_start{0, 0};  // layer points (design points under the design scale)
    eng::Vec2 hand_end{0, 0};
    eng::Sprite* hand = nullptr;
    eng::Vec2 touch_point{0, 0};  // layer-space point of the last touch event
    kit::Carry carry;             // the touch holding a tool, and the tools' flights
    eng::Sprite* ad_frame = nullptr;  // only when the icon ad is ready
    eng::Sprite* ad_icon = nullptr;
    eng::Sprite* more_button = nullptr;
    eng::Sprite* next_button = nullptr;
    eng::Sprite* level_button = nullptr;
    eng::Sprite* background = nullptr;
    eng::Skeleton* patient = nullptr;
    eng::Sprite* hair = nullptr;
    eng::Sprite* shower = nullptr;
    eng::Sprite* shower_tip = nullptr;
    eng::Sprite* trimmed_skin = nullptr;
    eng::Sprite* gauge_back = nullptr;
    eng::ProgressBar* gauge = nullptr;
    eng::Particles* shower_spray = nullptr;
    eng::Particles* reward_burst = nullptr;  // the last one made
    eng::Particles* foam_spray = nullptr;
    static constexpr int kFoam = 55;
    eng::Sprite* foam[kFoam + 1] = {};
    eng::Sprite* spray = nullptr;
    eng::Sprite* spray_shadow = nullptr;
    eng::Sprite* spray_tip = nullptr;
    eng::Sprite* trimmer = nullptr;
    eng::Sprite* trimmer_shadow = nullptr;
    eng::Sprite* trimmer_tip = nullptr;
    eng::Sprite* tube = nullptr;
    eng::Sprite* tube_tip = nullptr;
    eng::Sprite* laser = nullptr;
    eng::Sprite* laser_beam = nullptr;
    eng::Sprite* laser_tip = nullptr;
    eng::Sprite* cotton = nullptr;
    eng::Sprite* bottle = nullptr;
    eng::Sprite* liquid = nullptr;
    eng::Sprite* cotton_tip = nullptr;
    eng::Sprite* scanner = nullptr;
    eng::Sprite* scan = nullptr;
    eng::Sprite* injection = nullptr;
    eng::Sprite* injection_liquid = nullptr;
    eng::Sprite* plunger = nullptr;
    eng::Sprite* injection_front = nullptr;
    eng::Sprite* cutter = nullptr;
    eng::Sprite* cut = nullptr;
    eng::Sprite* cut_line = nullptr;
    eng::Sprite* retractor = nullptr;
    eng::Sprite* retractor_ring = nullptr;
    eng::Sprite* retractor_arm1 = nullptr;
    eng::Sprite* retractor_arm2 = nullptr;
    eng::Sprite* wound = nullptr;
    eng::Sprite* magnifier = nullptr;
    eng::Sprite* bone_view = nullptr;
    static constexpr int kDirt = 3, kDots = 4, kRashes = 4;
    eng::Sprite* dirt[kDirt + 1] = {};
    eng::Sprite* dots[kDots + 1] = {};
    eng::Sprite* rashes[kRashes + 1] = {};
    eng::Sprite* fragment = nullptr;
    eng::Sprite* picker = nullptr;
    eng::Sprite* picker_tip = nullptr;
    eng::Particles* picker_spray = nullptr;
    eng::Particles* ok_burst = nullptr;  // the last "okicon.plist" of the bone phase
    eng::Sprite* dot_remover = nullptr;
    eng::Sprite* dot_remover_tip = nullptr;
    eng::Particles* trimmer_crumbs = nullptr;
    eng::Particles* rubber_dust = nullptr;
    eng::Particles* tube_roll = nullptr;
    eng::Sprite* rash_remover = nullptr;
    eng::Sprite* rash_remover_tip = nullptr;
    eng::Sprite* dot_beam = nullptr;
    eng::Sprite* tweezers = nullptr;
    eng::Sprite* rubber = nullptr;
    eng::Sprite* rubber_tip = nullptr;
    eng::Sprite* plate = nullptr;
    eng::Sprite* stand_thumb = nullptr;
    eng::Sprite* stand = nullptr;
    eng::Sprite* screw_thumb = nullptr;
    static constexpr int kScrews = 4;
    eng::Sprite* screws[kScrews + 1] = {};
    eng::Sprite* screw_tip = nullptr;
    eng::Sprite* driver = nullptr;
    static constexpr int kStitches = 13;
    eng::Sprite* stitches[kStitches + 1] = {};
    eng::Sprite* stitcher = nullptr;
    eng::Sprite* pad = nullptr;
    eng::Sprite* pad_thumb = nullptr;
    eng::Sprite* bowl_back = nullptr;
    eng::Sprite* bowl_front = nullptr;
    eng::Sprite* bag = nullptr;
    eng::Sprite* cement = nullptr;
    eng::Sprite* water = nullptr;
    eng::Sprite* water_inner = nullptr;
    eng::Sprite* mix = nullptr;
    eng::Sprite* mixer = nullptr;
    eng::Sprite* plaster_before = nullptr;
    eng::Sprite* plaster_after = nullptr;
    eng::Sprite* wrap_1 = nullptr;
    eng::Sprite* wrap_2 = nullptr;
    static constexpr int kRings = 4;
    eng::Sprite* rash_rings[kRings + 1] = {};
    eng::Sprite* dot_rings[kRings + 1] = {};
    uint32_t rub_sound_id = 0;
    int skin_counter = 0;
    uint32_t spray_sound_id = 0;  // shower, later the picker and the dot remover
    uint32_t foam_sound_id = 0;
    uint32_t trimmer_sound_id = 0;
    uint32_t cream_sound_id = 0;
    uint32_t laser_sound_id = 0;
    uint32_t antiseptic_sound_id = 0;
    int retractor_counter = 0;
    int bone_counter = 0;
    int incision_counter = 0;
    int screws_placed = 0;
    int screws_driven = 0;
    int closing_counter = 0;
    eng::Particles* end_burst = nullptr;
    eng::Particles* end_stars = nullptr;
    eng::Particles* end_sparkles = nullptr;

    // Design scale per axis and the uniform sprite scale, taken at the build.
    float sx = 1.f, sy = 1.f, su = 1.f;

    // ---- shared constants ------------------------------------------------------------------
    static constexpr int kNotStarted = 50;              // every phase counter until its phase
    static constexpr eng::Vec2 kTipPark{2000, 2000};    // tip boxes as built
    static constexpr eng::Vec2 kGaugeHome{11, 250};     // skin and incision phases
    static constexpr eng::Vec2 kGaugeBackHome{40, 455};
    static constexpr eng::Vec2 kGaugeAway{-100, 250};
    static constexpr eng::Vec2 kGaugeBackAway{-100, 455};
    static constexpr eng::Vec2 kRewardPoint{257, 286};
    static const eng::Vec2 kFoamPoints[kFoam + 1];
    static const eng::Vec2 kStitchPoints[kStitches + 1];
    static const eng::Vec2 kScrewPoints[kScrews + 1];

    // ---- table rows a phase file declares (fracture_helpers.cpp runs them) ----------------
    using SpriteField = eng::Sprite* leg_fracture::*;
    using Counter = int leg_fracture::*;
    using SoundId = uint32_t leg_fracture::*;
    using Extra = void (leg_fracture::*)();
    using Condition = bool (leg_fracture::*)() const;

    // Touch down in the tool's box while the counter reads `waiting`: the hint hand stops
    // and hides, the click plays, the noise (if any) starts looped and is paused at once,
    // the extra runs, and the counter goes to `held`.
    struct PickUpRow {
        Counter counter;
        int waiting;
        SpriteField tool;
        int held;
        const char* noise = nullptr;
        SoundId noiseId = nullptr;
        Extra extra = nullptr;
    };

    // When the hint restarts after an early lift.
    enum class Rearm {
        Always,           // steps without a gauge
        WhileGaugeEmpty,  // gauge steps: only while the gauge is still 0
        IfCondition,      // the row's own condition (screw thumbnail, driver)
        Never,
    };
    // Touch up while the counter reads `held`. The cotton, the injection, the stand and the
    // pad are set back at once with "woosh-03.mp3" and the hint restarts after 0.1 s; every
    // other tool flies home in 0.3 s with "return_tool.mp3" and the hint restarts after 0.3 s.
    struct ReturnRow {
        Counter counter;
        int held;
        int waiting;
        SpriteField tool;
        eng::Vec2 rest;                 // design point
        eng::Vec2 handStart, handEnd;   // the demonstration path set again
        Rearm rearm = Rearm::Always;
        SoundId noiseId = nullptr;      // stopped first
        Extra extra = nullptr;          // the step's own touches, run before the tool moves
        SpriteField alsoTool = nullptr; // moved with the tool (injection_front, plaster_after)
        Condition rearmIf = nullptr;
        bool flies = false;             // an instant-return tool that flies here (wet cotton)
    };

    // Tool hand-over of a finished step; all times count from the done moment.
    struct GaugeTrip {
        bool leave = true;                 // 0.5 s delay, 0.5 s move, percentage 0 on arrival
        eng::Vec2 barAway = kGaugeAway;
        eng::Vec2 backAway = kGaugeBackAway;
        bool comeBack = true;              // 1 s delay, 1 s back-in-out move
        eng::Vec2 barHome = kGaugeHome;
        eng::Vec2 backHome = kGaugeBackHome;
    };
    struct HandOver {
        eng::Node* tool = nullptr;         // 0.5 s delay, 0.5 s back-out, "tool_fly_back.mp3"
        eng::Vec2 toolAway;
        eng::Node* shadow = nullptr;       // leaves with it, silently
        eng::Vec2 shadowAway;
        eng::Node* next = nullptr;         // 1 s delay, 1 s back-in-out, "panel_come.mp3"
        eng::Vec2 nextRest;
        eng::Node* nextShadow = nullptr;   // comes with it, silently
        eng::Vec2 nextShadowRest;
        GaugeTrip gauge;
        Counter counter = nullptr;         // set to `value` by a call-back step on the layer
        int value = 0;
        float counterAt = 2.0f;
    };

    // ---- helpers (fracture_helpers.cpp) ----------------------------------------------------
    // Design point to layer point.
    eng::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
    eng::Vec2 at(eng::Vec2 p) const { return at(p.x, p.y); }
    static int play(const char* file, bool loop = false);
    static void stopAllSounds();

    // Hint hand.
    void stopHand();                                   // stop all its actions, hide it
    void setHintPath(eng::Vec2 start, eng::Vec2 end);  // design points
    void hintAfter(float seconds);                     // callhandpointer once
    void dragDemo(eng::Vec2 start, eng::Vec2 end, float seconds) {
        setHintPath(start, end);
        hintAfter(seconds);
    }
    // Tap demonstration: all actions stopped, set at the point, shown (after showAfter
    // seconds when given, hidden till then) and pulsing forever between factor x the
    // uniform sprite scale and the uniform sprite scale, 0.5 s each way.
    void tapDemo(eng::Vec2 point, float factor, float showAfter = 0.f);

    // Praise voice after the delay; "coloring_selected.mp3" now and the praise 0.1 s later.
    void praiseAfter(float seconds) { scheduleOnce(&leg_fracture::appreciate_sound, seconds); }
    void successSound(float praiseDelay = 0.1f);

    // Gauge: the percentage read as a float, amounts added in double precision.
    float gaugeValue() const;
    void addToGauge(double amount);
    void setGauge(float percent);

    // Opacity work meter: current opacity plus the amount, truncated toward zero.
    static int workedOpacity(int opacity, double amount);
    static void workOpacity(eng::Node* node, double amount);

    // Contact: bounding boxes alone (hidden or transparent nodes count).
    static bool meets(const eng::Node* a, const eng::Node* b);
    bool boxContains(const eng::Node* n, eng::Vec2 designPoint) const;
    // A tip box to the touch point plus the offset (design units).
    void placeTip(eng::Node* tip, eng::Vec2 offset);
    void park(eng::Node* n, eng::Vec2 designPoint) { n->setPosition(at(designPoint)); }

    // Reward burst "FINAL_DONUT_MAIN.plist": scale x 0.5, 0.5 s, z-order 10, kept in
    // reward_burst. The sound and the praise are the done sequence's (successSound).
    eng::Particles* rewardBurst(eng::Vec2 designPoint = kRewardPoint);
    // "okicon.plist" at the point, scale 1 (uniform), z-order 10, kept in ok_burst; made
    // hidden and shown after showAfter seconds when given.
    eng::Particles* okBurst(eng::Vec2 designPoint, float duration, float showAfter = 0.f);
    // A particle effect on the layer at z-order 10.
    eng::Particles* addEffect(const char* file, eng::Vec2 designPoint, float duration);

    // Tool noises: started looped with the id kept, paused at once.
    void startNoise(SoundId field, const char* file);
    void pauseNoise(SoundId field);
    void resumeNoise(SoundId field);
    void stopNoise(SoundId field);

    // Patient: track 0 cleared, the animation looped on it.
    void patientPlays(const char* animation);

    // Moves. arrive: delay, then a back-in-out move (with "panel_come.mp3" as it starts).
    // leave: delay, then a back-out move (with "tool_fly_back.mp3" as it starts).
    void arrive(eng::Node* n, eng::Vec2 designPoint, float delaySeconds, float seconds = 1.f,
                bool sound = true);
    void leave(eng::Node* n, eng::Vec2 designPoint, float delaySeconds, float seconds = 0.5f,
               bool sound = true);
    // A call-back step on the layer after the delay.
    void afterDelay(float seconds, std::function<void()> fn);
    void setCounterAfter(Counter counter, int value, float seconds);

    // Table runners: each pick-up row on its own, in order; the return of the held value
    // (one case per counter, like a switch).
    void runPickUps(std::span<const PickUpRow> rows);
    bool runReturns(std::span<const ReturnRow> rows);
    void returnHome(const ReturnRow& row);
    static bool isInstantReturn(const leg_fracture& v, const eng::Node* tool);
    // Re-arm conditions of the screw thumbnail and the driver (Rearm::IfCondition).
    bool noScrewPlaced() const { return screws_placed == 0; }
    bool noScrewWorked() const;  // all four screws' markers read 255
    void handOver(const HandOver& h);

    // ---- phase hooks: each phase file defines its three; the frame calls them in order ----
    void skinTouchDown();
    void skinTouchMove();
    void skinTouchUp();
    void incisionTouchDown();   // incision pick-ups and taps, then the retractor ring taps
    void incisionTouchMove();
    void incisionTouchUp();
    void boneCleaningTouchDown();
    void boneCleaningTouchMove();
    void boneCleaningTouchUp();
    void plateScrewsTouchDown();
    void plateScrewsTouchMove();
    void plateScrewsTouchUp();
    void closingTouchDown();
    void closingTouchMove();
    void closingTouchUp();
    void plasterTouchDown();
    void plasterTouchMove();
    void plasterTouchUp();

    // ---- pick-up and return extras of the skin, incision and bone cleaning steps ----------
    void hideSprayShadow();     // fracture_skin.cpp
    void hideTrimmerShadow();
    void showerHome();
    void sprayHome();
    void trimmerHome();
    void tubeHome();
    void laserHome();
    void turnCottonForDip();    // fracture_incision_retractor.cpp
    void straightenCotton();
    void showCutLine();
    void hideCutLine();
    void showDotRings();        // fracture_bone_cleaning.cpp
    void showRashRings();
    void pickerHome();
    void dotRemoverHome();
    void rashRemoverHome();

    // ---- bone phase, plate and screws (fracture_plate_screws.cpp) ---------------------------
    void moveTweezers();
    void moveRubber();
    void movePlate();
    void moveStand();
    void moveScrew();
    void moveDriver();
    void driverFirstTap();
    void driverSecondTap();
    eng::ActionPtr driverPress(bool sink) const;
    void takeStand();           // pick-up extras
    void turnDriverForWork();
    void dropStand();           // return extras
    void hideRubberDust();
    void straightenDriver();

    // ---- closing phase, ring, stitcher and pad (fracture_closing.cpp) ----------------------
    void ringFirstTap();
    void ringSecondTap();
    void moveRetractorParts(bool whole);
    void moveStitcher();
    void movePad();
    void takePad();
    void dropPad();

    // ---- closing phase, plaster cast (fracture_plaster.cpp) --------------------------------
    int frontZ(int offset) const;  // bowl_front's z-order now, plus the offset
    void setFrontZ(eng::Node* n, int offset);
    eng::ActionPtr homeThenLeave(eng::Vec2 rest, eng::Vec2 gone) const;
    void arriveOverBowl(eng::Node* n, eng::Vec2 rest, float delaySeconds, bool sound);
    void pourPowder();
    void pourWater();
    void stirPlaster();
    void dipRoll();
    void wrapLeg();
    void waterBehindBowl();
    void mixerBehindBowl();
    void rollsBehindBowl();
    void wetRollBehindBowl();

    // ---- build pieces (fracture_build.cpp) -------------------------------------------------
    void buildNodes();
    void startIntro();
    void pulseSceneButtons();
    void buildNativeAdFrame();
    void buildFoam();
    void buildBoneSpots();
    void buildScrews();
    void buildStitches();
    void sceneButtons();
    void openExitPopUp();

    // The praise table (index 0..10).
    static constexpr int kPraiseCount = 11;
    static const char* const kPraise[kPraiseCount];
};
