#pragma once
// Level 4, the girl leg surgery: one step number and a step sequencer of numbered stage
// transitions (handpointer) drive the whole operation. It is the last level: it is left only
// through the exit pop-up.
//
// The class is split over several files by what the player does:
//   girl_build.cpp           factories, the node table and its builder, scan rays, intro,
//                            preload
//   girl_sequencer.cpp       handpointer: the numbered stage transitions
//   girl_cues_and_hints.cpp  sound cues, hint hands, praise voice and shared helpers
//   girl_touch.cpp           the touch frame: scene buttons, the touch-down table (taps and
//                            pick-ups), the move blocks in order, the return table, Back key
//   girl_drag_steps.cpp      the drag steps of the tools (move hooks)
//   girl_drone_and_pipes.cpp the drone joystick and the four steel pipes
//   girl_dot_puzzle.cpp      the connect-the-dots puzzle
//
// Every node and every state field of the level is declared here, so a step file only adds
// behaviour. Fields are public so that step files and tests read them directly.
//
// How step code plugs in: the touch frame stores the touch point (layer space) and then calls
// the step hooks declared at the end of this class, in their order, on every event; each hook
// makes its own tests (markers, step number, drone phase). Tool states are opacity markers
// (255 waiting, 254 held, 253 used): a fade truncates on every frame, so a fade from 254 to
// 255 reads 254 until its last frame. Follow-ups are call-back steps: step(n) runs case n,
// hint(n), cue(n) and praise() the numbered services, all bound to this layer.
#include <functional>
#include <string>
#include <utility>

#include "eng/eng.h"
#include "scenes/kit/carry.h"

class DadoDirOzizuva : public eng::Layer {
public:
    static eng::Scene* createScene();
    static DadoDirOzizuva* create();
    ~DadoDirOzizuva() override = default;
    bool init() override;

    // ---- touch and keys (girl_touch.cpp) -----------------------------------------------
    bool onTouchBegan(const eng::Touch& touch);  // claims every touch
    void onTouchMoved(const eng::Touch& touch);
    void onTouchEnded(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    // ---- numbered services ----------------------------------------------------------------
    void SoundCall(int n);     // sound cue n (girl_cues_and_hints.cpp)
    void handmanage(int n);    // hint n
    void rendomsound();        // praise voice
    void handpointer(int n);   // step sequencer case n (girl_sequencer.cpp)
    void preload_method(float dt);   // 48 sound effects, 1 s after the build
    void circle_texture(float dt);   // activates the dot named by the dot index (dot puzzle)

    // ---- opacity markers ------------------------------------------------------------------
    static constexpr int kWaiting = 255;   // at its tool home, may be picked up
    static constexpr int kHeld = 254;      // follows the finger; a lift sends it home
    static constexpr int kUsed = 253;      // work done, left alone
    static constexpr int kPenPending = 100;  // a pen mark still to be drawn
    static bool reads(const eng::Node* n, int marker) { return n->getOpacity() == marker; }

    // ---- state (start values as built; the layer starts zero-filled) ----------------------
    eng::Size windowSize;            // design units
    eng::Vec2 touchPoint{0, 0};      // layer space; every touch handler writes it first
    kit::Carry carry;                // the touch holding a tool, and the tools' flights
    std::string formattedName;       // the last numbered picture name made by the build
    eng::Sprite* nativeAdFrame = nullptr;  // only when the icon ad test passes
    eng::Sprite* nativeAdIcon = nullptr;
    int dotIndex = 0;                // the dot the rubber band must reach next
    int dotMarkerFreeze = 0;         // not 0: the dot marker does not follow the finger
    int stepNo = 0;                  // 0: the injection step
    unsigned rubbingEffect = 0;      // looped "rubbing_creamnew.mp3" of the two rubs
    unsigned droneEffect = 0;        // looped "dronsound2.mp3"
    unsigned staplerEffect = 0;      // "scissorsnew.mp3"
    bool stitchRunning = false;      // a stitch's sequence, to its case 23: no other stitch starts
    int dronePhase = 0;              // 0 wait for the tap, 1 steering, 2 arrived
    int joystickOffsetX = 0, joystickOffsetY = 0;
    float particleSpotX = 0.f, particleSpotY = 0.f;  // where case 41 bursts (raw units)
    float stripDelay = 0.f;          // bandage strips

    // Design scale per axis and the uniform sprite scale, taken at the build.
    float sx = 1.f, sy = 1.f, su = 1.f;

    // ---- nodes (owned by the node tree; plain pointers) ------------------------------------
    eng::Sprite* background = nullptr;
    eng::Sprite* scanMonitorTop = nullptr;
    eng::Sprite* scanMonitorBottom = nullptr;
    eng::Sprite* dotMarker = nullptr;
    eng::Sprite* scanRays = nullptr;
    eng::Sprite* toolTray = nullptr;
    eng::Sprite* injectionThumb = nullptr;
    eng::Sprite* injectionTarget = nullptr;
    eng::Sprite* inHandInjection = nullptr;
    eng::Sprite* levelButton = nullptr;
    eng::Sprite* moreGamesButton = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::Sprite* cylinderThumb = nullptr;
    eng::Sprite* mask = nullptr;
    eng::Sprite* oxygenHint = nullptr;
    eng::Sprite* hintHandA = nullptr;
    eng::Sprite* hintHandB = nullptr;
    eng::Sprite* pipePickZone = nullptr;
    eng::Sprite* scannerDisplay = nullptr;
    eng::Sprite* scanner = nullptr;
    eng::Sprite* scannerScreen = nullptr;  // child of the scanner
    eng::Sprite* dimmer1 = nullptr;
    eng::Sprite* bowl = nullptr;
    eng::Sprite* bowlBox = nullptr;
    eng::Sprite* gluePatch = nullptr;
    eng::Sprite* gluePluckerThumb = nullptr;
    eng::Sprite* inHandGluePlucker = nullptr;
    eng::Sprite* glueTipBox = nullptr;
    eng::Sprite* gaugeBack = nullptr;
    eng::Sprite* penThumb = nullptr;
    eng::Sprite* inHandPen = nullptr;
    static constexpr int kPenMarks = 4;
    eng::Sprite* penMarks[kPenMarks] = {};  // pen marks 1 to 4
    eng::Sprite* penTipBox = nullptr;
    eng::Sprite* joystickButton = nullptr;
    eng::Sprite* joystickRing = nullptr;
    eng::Sprite* drone = nullptr;
    eng::Sprite* dronePipe = nullptr;  // child of the drone
    eng::Sprite* droneTargetBox = nullptr;
    static constexpr int kSteelPipes = 4;
    eng::Sprite* steelPipes[kSteelPipes] = {};  // steel pipes 1 to 4
    eng::Sprite* skinFlaps[2] = {};             // skin flaps 1 and 2
    eng::Sprite* upperSteelPart1 = nullptr;
    eng::Sprite* lowerSteelPart1 = nullptr;
    eng::Sprite* upperSteelPart2 = nullptr;
    eng::Sprite* lowerSteelPart2 = nullptr;
    eng::Sprite* skinParts[2] = {};             // skin parts 1 and 2
    eng::Sprite* scannerTopSide = nullptr;
    eng::Sprite* scannerBackSide = nullptr;
    eng::Sprite* scannerPipes[2] = {};          // scanner pipes 1 and 2
    eng::Sprite* inHandStapler = nullptr;
    eng::Sprite* staplerThumb = nullptr;
    eng::Sprite* stitches[2] = {};              // stitches 1 and 2
    eng::Sprite* steelThumb = nullptr;
    eng::Sprite* steelPopUpPanel = nullptr;
    eng::Sprite* legSteelPipe = nullptr;
    eng::Sprite* longLeg = nullptr;
    eng::Sprite* dimmer2 = nullptr;
    eng::Sprite* cutterThumb = nullptr;
    eng::Sprite* inHandCutter = nullptr;
    eng::Sprite* cutPart2 = nullptr;
    eng::Sprite* cutPart1 = nullptr;
    eng::Sprite* injury1 = nullptr;
    eng::Sprite* injury2 = nullptr;
    eng::Sprite* waterPluckerThumb = nullptr;
    eng::Sprite* waterBowl = nullptr;
    eng::Sprite* inHandWaterPlucker = nullptr;
    eng::Sprite* waterPatch = nullptr;
    eng::Sprite* bandageThumb = nullptr;
    eng::Sprite* waterTipBox = nullptr;
    eng::Sprite* bandageTargetBox = nullptr;
    static constexpr int kGroups = 4;
    eng::Sprite* groupPictures[kGroups] = {};  // [0] is group picture 1
    static constexpr int kDots = 20;
    eng::Sprite* dots[kDots] = {};
    eng::Sprite* indicator = nullptr;
    static constexpr int kStrips = 10;
    eng::Sprite* strips[kStrips] = {};         // [0] is strip 1
    eng::DrawNode* segmentNode = nullptr;
    eng::DrawNode* bandNode = nullptr;
    eng::Skeleton* patient = nullptr;
    eng::ProgressBar* progressGauge = nullptr;  // child of the gauge back
    // The last effect of each kind made by the step sequencer (earlier ones stay children).
    eng::Particles* sparkleEffect = nullptr;  // case 45
    eng::Particles* confettiEffect = nullptr; // case 40
    eng::Particles* starEffect = nullptr;     // case 46
    eng::Particles* donutEffect = nullptr;    // case 42
    eng::Particles* okEffect = nullptr;       // case 41

    // ---- shared points (design units) -----------------------------------------------------
    static constexpr eng::Vec2 kTrayHome{214.8f, 185.69f};
    static constexpr float kParkLeft = -500.f;
    static constexpr float kParkRight = 1200.f;
    static constexpr eng::Vec2 kJoystickCentre{400.f, 190.f};
    static constexpr eng::Vec2 kPipeHome{477.6f, 534.54f};
    static constexpr eng::Vec2 kBuildParticleSpot{525.6f, 352.45f};

    // ---- helpers (girl_cues_and_hints.cpp) ------------------------------------------------
    // Design point to layer point (x by the width factor, y by the height factor).
    eng::Vec2 at(float x, float y) const { return {x * sx, y * sy}; }
    eng::Vec2 at(eng::Vec2 p) const { return at(p.x, p.y); }
    static int play(const char* file, bool loop = false);
    static void stopAllSounds();
    bool touched(const eng::Node* n) const { return n->getBoundingBox().containsPoint(touchPoint); }
    static bool meets(const eng::Node* a, const eng::Node* b) {
        return a->getBoundingBox().intersectsRect(b->getBoundingBox());
    }
    // The common start of a drag block: while the marker reads 254 the dragged sprite is
    // put at the touch point; answers whether it is held. A tool still flying home from an
    // early lift is taken by the moving finger: its flight, with the hint it would end on,
    // stops, and so does a hint already running.
    bool followFinger(const eng::Node* marker, eng::Node* dragged);
    // A tip box kept at the dragged sprite's position plus an offset (design units).
    void keepTipBox(eng::Node* tip, const eng::Node* dragged, eng::Vec2 offset);
    void stopHand(eng::Sprite* hand);  // stop all its actions and hide it

    // Call-back steps bound to the numbered services.
    eng::ActionPtr step(int n) { return eng::call(this, &DadoDirOzizuva::handpointer, n); }
    eng::ActionPtr hint(int n) { return eng::call(this, &DadoDirOzizuva::handmanage, n); }
    eng::ActionPtr cue(int n) { return eng::call(this, &DadoDirOzizuva::SoundCall, n); }
    eng::ActionPtr praise() { return eng::call(this, &DadoDirOzizuva::rendomsound); }
    // A move with its sound cue starting alongside (a parallel group).
    eng::ActionPtr moveWithCue(float seconds, eng::Vec2 layerPoint, int cueNo);
    // Slides: eased 1 s move (or the given time) with cue 2 (in) or 3 (out) alongside.
    eng::ActionPtr slideTo(eng::Vec2 layerPoint, int cueNo, float seconds = 1.f);
    // A pick-up during the slide stops it where the finger took the tool, with what was to
    // follow it (a hint).
    template <class... Then>
    void slideIn(eng::Node* n, eng::Vec2 designPoint, Then&&... then) {
        n->runAction(eng::seq(eng::together(carry.glide(n, eng::easeBackInOut(eng::moveTo(1.f, at(designPoint)))),
                                            cue(2)),
                              carry.unlessTaken(n, eng::seq(std::forward<Then>(then)...))));
    }
    template <class... Then>
    void slideOut(eng::Node* n, eng::Vec2 designPoint, Then&&... then) {
        n->runAction(eng::seq(slideTo(at(designPoint), 3), std::forward<Then>(then)...));
    }
    // Out to x -500 at the y the node has now.
    template <class... Then>
    void slideOutLeftKeepingY(eng::Node* n, Then&&... then) {
        n->runAction(eng::seq(slideTo({kParkLeft * sx, n->getPositionY()}, 3), std::forward<Then>(then)...));
    }
    // Patient reaction: setup pose, then the animation looping on track 0.
    void patientReaction(const char* animation);
    // Reward burst: a new effect at a layer point, uniform scale, shown, its duration set
    // (negative: the file's own), added at z 0; then "coloring_selected.mp3".
    eng::Particles* rewardBurst(const char* file, eng::Vec2 layerPoint, float duration);

    // ---- build pieces (girl_build.cpp) ------------------------------------------------------
    void buildNodes();
    void buildPatient();
    void buildGauge();
    void buildLineNodes();
    void buildGroupPictures();
    void buildDots();
    void buildStrips();
    void setBuildParticleSpot();
    void buildNativeAdFrame();
    void startIntro();
    void startScanRays();
    void pulseInjectionTarget();
    void pulseDrone();

    // ---- touch-down rows (girl_touch.cpp) ---------------------------------------------------
    void tapLevelButton();
    void tapMoreGames();
    void tapNextButton();
    void openExitPopUp();
    // Pick-ups: stop hand A, click (the injection: "fill_up_bar.mp3"), marker 254, then:
    void pickUpInjection();      // step 0
    void pickUpGluePlucker();    // 3
    void pickUpGlueRub();        // 4
    void pickUpPen();            // 5, 9
    void pickUpStapler();        // 8
    void pickUpCutter();         // 30
    void pickUpWaterPlucker();   // 31
    void pickUpWaterRub();       // 32
    void pickUpBandage();        // 33
    void beginPickUp(eng::Sprite* marker, const char* sound);
    void startPausedRubbing();
    // Taps.
    void tapCylinder();  // 1
    void tapScanner();   // 2
    void tapSteel();     // 25
    // Touch up: the return table.
    void returnHome();

    // ---- step hooks: drag steps (girl_drag_steps.cpp), in move-handler order ---------------
    void dragBandage();              // 33
    void dragCutter();               // 30
    void dragStapler();              // 8
    void dragPen();                  // 5, 9
    void dragInjection();            // 0
    void dragGluePluckerToBowl();    // 3
    void rubGlue();                  // 4
    void dragWaterPluckerToBowl();   // 31
    void rubWater();                 // 32

    // ---- step hooks: drone joystick and steel pipes (girl_drone_and_pipes.cpp) -------------
    void startSteering();        // touch down: drone phase 0, button hit, step 6 or 10
    void pickSteelPipes();       // touch down: pipes 1 to 4 (their own tests)
    void dragSteelPipes4And3();  // touch move
    void dragSteelPipes2And1();  // touch move
    bool steerDrone();           // touch move; false ends the move handler on this event
    void returnSteelPipes();     // touch up: pipes 4 to 1 still at 254
    void releaseJoystick();      // touch up: drone phase 1
    void droneArrived();         // the drone's box met the target box while steering
    void dragSteelPipe(int i);   // steelPipes[i] while held (254)
    void setSteelPipe1();        // into pen mark 2
    void setSteelPipe2();        // into pen mark 1
    void setSteelPipe3();        // into pen mark 3
    void setSteelPipe4();        // into pen mark 4
    eng::ActionPtr droneFlightAway();  // down 200, then 500 right, from where it stands now

    // ---- step hooks: dot puzzle (girl_dot_puzzle.cpp) --------------------------------------
    void traceDots();            // touch move
    void enterDotGroup(int g);   // the marker met group g's first dot while it waits
    void traceDotGroup(int g);   // group g is being traced
    void closeDotGroup(int g);   // the marker came back onto group g's first dot

private:
    DadoDirOzizuva() = default;
    template <class T>
    friend T* createScreenLayer();
};
