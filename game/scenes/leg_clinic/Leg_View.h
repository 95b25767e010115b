#pragma once
// Level 2, the leg clinic: a main view where eleven tools come one by one on a tool tray, and a
// close-up view of the toe and nail with further tools, an x-ray bone panel and a clip. Each
// tool keeps its own state field; there is no single step number.
//
// The class is split over several files by what the player does:
//   leg_build.cpp              factory, the node tables and their builder, timers, preload,
//                              Back key, the two arrival sounds
//   leg_touch.cpp              the tool-handling frame: scene buttons, touch lock, the case
//                              order of the three handlers, pick-up, drag, multi-target rub,
//                              release, hand-overs (the tray cycle)
//   leg_feedback.cpp           patient mood, reward burst (with the glass-step end), praise
//                              voice, touch-lock release
//   leg_helpers.cpp            positions, sounds, hints, gauge, small shared actions
//   leg_cotton_stand.cpp, leg_spray_and_ointment.cpp, leg_glass.cpp,
//   leg_dettol_and_injection.cpp, leg_stapler_cream_net.cpp,
//   leg_bandages_plaster_magnifier.cpp
//                              the main-view steps (cotton stand to magnifier)
//   leg_close_up_germs_to_plucker.cpp, leg_close_up_scanner_to_clip.cpp
//                              the close-up steps (germs to level end)
//
// Every node and every state field of the level is declared here, so a step file only adds
// behaviour. Fields are public so that step files and tests read them directly.
//
// How a step plugs in: the frame runs the generic part of each tool from its row in the tool
// table of leg_touch.cpp (tray or in-place pick-up, the drag of the in-hand sprite with its tip
// box and particle, the release home) and calls the step hooks below in the handlers' case
// order: down* for taps and custom pick-ups, move* with the node whose box decides contact,
// end* when a multi-target rub is clean, release* where a tool's lift is its own. Step ends
// use runHandOver() for the tray cycle and hurt() / rewardAt() / praiseAfter() /
// openLockAfter() for the feedback timers, which re-arm when scheduled again.
#include <cstdint>
#include <vector>

#include "eng/eng.h"
#include "scenes/kit/carry.h"

class Leg_View : public eng::Layer {
public:
    // No create(): the factory allocates, builds and pools the layer itself.
    static eng::Scene* createScene();
    bool init() override;
    ~Leg_View() override = default;

    // ---- timer callbacks (elapsed seconds ignored) -------------------------------------------
    void Panel_Sound(float dt);                    // "panel_come.mp3"
    void Tool_Come_Sound(float dt);                // "tool_fly_back.mp3"
    void Change_Animation(float dt);               // patient by the mood (leg_feedback.cpp)
    void preload_method(float dt);                 // sound preload, 1 s after the build
    void View_Cmplt(float dt);                     // level-end celebration (close-up steps)
    void Show_Object(float dt);                    // close-up tools shown (close-up steps)
    void Hide_Object(float dt);                    // and hidden at the level end
    void Germs_Sound(float dt);                    // germ pop ticks (close-up steps)
    void Particle_Method(float dt);                // reward burst at the reward spot
    void Sound_Play(float dt);                     // random praise voice
    void Touch_Method(float dt);                   // touch lock := 0, the only way it opens
    void Cotton_Indication_Move_Method(float dt);  // stand hint demonstration (main steps)

    // ---- handlers (leg_touch.cpp, leg_build.cpp) ---------------------------------------------
    bool onTouchDown(const eng::Touch& touch);
    void onTouchMove(const eng::Touch& touch);
    void onTouchUp(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    // ---- tools -------------------------------------------------------------------------------
    enum class Tool {
        Cotton, Spray, Ointment, Hand, Dettol, Injection, Stapler, Cream, Net, Bandage, Plaster,
        Pin, Shower, Dryer, Belt, Tweezer, Plucker, Scanner, Glue, NewNail, Clip,
    };
    static constexpr int kToolCount = 21;
    int& stateOf(Tool t);  // the tool's state field (the cotton state for the cotton stand)

    // ---- state (start values as built) -------------------------------------------------------
    eng::Vec2 touchPoint{0, 0};  // layer-space point of the last touch event
    kit::Carry carry;            // the touch holding a tool, and the tools' flights
    int touchLock = 0;           // non-zero: touch down ignores the treatment
    int loopIndex = 0;           // k of the build's loops (left at 3) and the handlers' loops
    int cottonState = 0;         // 0..14 (cotton stand)
    int standPieceCount = 0;     // 0..3
    int lidFlag = 0;
    int rewardSpot = 0;          // 1, 2, 5, 6, 7, 8, 11..15: where Particle_Method bursts
    int sprayState = 0, ointmentState = 0, handState = 0, dettolState = 0, injectionState = 0;
    int staplerState = 0, netState = 0, bandageState = 0, plasterState = 0, creamState = 0;
    int pinState = 0, showerState = 0, dryerState = 0, beltState = 0, tweezerState = 0;
    int pluckerState = 0, scannerState = 0, glueState = 0, newNailState = 0, clipState = 0;
    // Effect ids of the looped tool noises (0: none started yet).
    unsigned cottonNoise = 0, sprayNoise = 0, ointmentNoise = 0, dettolNoise = 0;
    unsigned creamNoise = 0, scannerNoise = 0, glueNoise = 0;
    int staplesCounter = 1;      // stapler taps + 1; names "cut_animation_%d.png"
    int bandageThumbIndex = 0;   // 1..3: the tray thumbnail the held bandage came from
    int plasterStripsCounter = 0;
    int patientMood = 3;         // 0 idle, 1 / 2 wince, 3 normal loop
    int germIndex = 0, germTickCount = 0;
    int boneTapCount = 0;
    bool painOnce = false;       // the dettol's or cream's single pain reaction was given

    // Design scale per axis and the uniform sprite scale, taken at the build.
    float sx = 1.f, sy = 1.f, su = 1.f;

    // ---- nodes (owned by the node tree; plain pointers; numbered ones indexed from 1) -----
    // Scene frame.
    eng::Sprite* background = nullptr;  // reward spot 11
    eng::Sprite* gaugePanel = nullptr;
    eng::ProgressBar* gauge = nullptr;
    eng::Skeleton* patient = nullptr;
    eng::Sprite* levelButton = nullptr;
    eng::Sprite* moreGamesButton = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::Sprite* nativeAdFrame = nullptr;  // only when the icon ad is ready
    eng::Sprite* nativeAdIcon = nullptr;
    eng::Sprite* stillLeg = nullptr;
    // Injury layer.
    eng::Layer* injuryLayer = nullptr;
    eng::Skeleton* legSkeleton = nullptr;
    eng::Sprite* dettolInjury = nullptr;
    eng::Sprite* wound = nullptr;  // reward spot 6
    eng::Sprite* cottonInjury[3] = {};
    eng::Sprite* sprayInjury[4] = {};
    eng::Sprite* ointmentInjury[4] = {};
    eng::Sprite* glassPiece[5] = {};
    eng::Sprite* glassCuts = nullptr;
    // Tool tray and its thumbnails (children of the tray, tested in its space).
    eng::Sprite* trayRail = nullptr;
    eng::Sprite* toolTray = nullptr;  // reward spot 2
    eng::Sprite* cottonThumb = nullptr;
    eng::Sprite* sprayThumb = nullptr;
    eng::Sprite* ointmentThumb = nullptr;
    eng::Sprite* handThumb = nullptr;
    eng::Sprite* dettolThumb = nullptr;
    eng::Sprite* injectionThumb = nullptr;
    eng::Sprite* staplerThumb = nullptr;
    eng::Sprite* creamThumb = nullptr;
    eng::Sprite* netThumb = nullptr;
    eng::Sprite* bandageThumb[4] = {};
    eng::Sprite* plasterThumb = nullptr;
    // Cotton stand.
    eng::Layer* standLayer = nullptr;
    eng::Sprite* standBack = nullptr;
    eng::Sprite* standFront = nullptr;
    eng::Sprite* standButton = nullptr;
    eng::Sprite* standLid = nullptr;
    eng::Sprite* standHint = nullptr;
    eng::Sprite* cottonPiece[4] = {};
    eng::Sprite* standBox = nullptr;  // reward spot 1
    eng::Sprite* cottonBall = nullptr;     // "cottoon_use.png"
    eng::Sprite* cottonInHand = nullptr;   // "cottoon_1.png"
    eng::Sprite* cottonHint[3] = {};
    // Spray and ointment.
    eng::Particles* sprayParticle = nullptr;
    eng::Sprite* sprayInHand = nullptr;
    eng::Sprite* sprayTipBox = nullptr;
    eng::Sprite* sprayHint[4] = {};
    eng::Sprite* ointmentInHand = nullptr;
    eng::Particles* rollerParticle = nullptr;  // child of the ointment in-hand sprite
    eng::Sprite* ointmentTipBox = nullptr;
    eng::Sprite* ointmentHint[4] = {};
    // Hand and glass.
    eng::Sprite* dustbin = nullptr;  // reward spot 5
    eng::Sprite* handInHand = nullptr;
    eng::Sprite* carriedGlass = nullptr;
    eng::Sprite* glassHint[5] = {};
    eng::Sprite* glassStepHint = nullptr;
    // Dettol and injection.
    eng::Sprite* dettolBottle = nullptr;
    eng::Sprite* dettolCap = nullptr;
    eng::Sprite* dettolStick1 = nullptr;
    eng::Sprite* dettolStick2 = nullptr;  // the one that is dragged
    eng::Sprite* dettolTipBox = nullptr;
    eng::Sprite* dettolHint = nullptr;
    eng::Sprite* dettolRubHint = nullptr;
    eng::Sprite* syringe = nullptr;
    eng::Sprite* syringeLiquid = nullptr;
    eng::Sprite* syringeButton = nullptr;
    eng::Sprite* syringeFront = nullptr;
    eng::Sprite* injectionTipBox = nullptr;
    eng::Sprite* injectionRing = nullptr;  // reward spot 7
    // Stapler, cream and jelly net.
    eng::Sprite* staplerInHand = nullptr;
    eng::Sprite* staplerHandle = nullptr;
    eng::Sprite* staplerHint = nullptr;
    eng::Sprite* staplerBox = nullptr;
    eng::Sprite* creamBlob = nullptr;
    eng::Sprite* creamFilm = nullptr;
    eng::Sprite* creamInHand = nullptr;
    eng::Sprite* creamHand = nullptr;
    eng::Sprite* creamHint = nullptr;
    eng::Sprite* pourSprite = nullptr;  // made by the cream's pour
    eng::Sprite* netInHand = nullptr;
    eng::Sprite* netHint = nullptr;
    // Bandages, plaster and magnifier.
    eng::Sprite* laidBandage[4] = {};  // laid bandage 1's opacity is the bandage order marker
    eng::Sprite* bandageInHand = nullptr;
    eng::Sprite* bandageTipBox = nullptr;
    eng::Sprite* bandageHint = nullptr;
    eng::Sprite* bandageTrayHint = nullptr;
    eng::Sprite* plasterStrip[5] = {};
    eng::Sprite* plasterInHand = nullptr;
    eng::Sprite* plasterHint = nullptr;
    eng::Sprite* magnifierHint = nullptr;
    eng::Sprite* magnifierBox = nullptr;
    // Close-up view.
    eng::Layer* closeUp = nullptr;  // scale 0: main view; exactly 1: close-up view
    eng::Sprite* closeUpBackground = nullptr;
    eng::Sprite* beltBack = nullptr;
    eng::Sprite* closeUpLeg = nullptr;
    eng::Sprite* nail = nullptr;
    eng::Sprite* nailInjury2 = nullptr;
    eng::Sprite* nailInjury = nullptr;
    eng::Sprite* germ[6] = {};
    eng::Sprite* closeUpShadow = nullptr;
    eng::Sprite* closeUpFrame = nullptr;
    eng::Sprite* pin = nullptr;
    eng::Sprite* pinTipBox = nullptr;
    eng::Sprite* showerWater = nullptr;  // reward spot 12
    eng::Sprite* shower = nullptr;
    eng::Sprite* showerHead = nullptr;
    eng::Particles* showerParticle = nullptr;
    eng::Sprite* showerTipBox = nullptr;
    eng::Sprite* showerHint = nullptr;
    eng::Particles* dryerSmoke = nullptr;
    eng::Sprite* dryer = nullptr;
    eng::Sprite* dryerTipBox = nullptr;
    eng::Sprite* belt = nullptr;  // reward spot 13
    eng::Sprite* beltHint = nullptr;
    eng::Sprite* closeUpInjectionThumb = nullptr;  // opacity 255 until the belt's success
    eng::Sprite* tweezer = nullptr;
    eng::Sprite* tweezerTipBox = nullptr;
    eng::Sprite* tweezerHint = nullptr;
    eng::Particles* tweezerParticle = nullptr;
    eng::Sprite* pluckerLine = nullptr;
    eng::Sprite* pluckerBack = nullptr;
    eng::Sprite* pluckedNail = nullptr;
    eng::Sprite* pluckerFront = nullptr;
    eng::Sprite* pluckerTipBox = nullptr;
    eng::Sprite* xrayMachine = nullptr;
    eng::Sprite* scanner = nullptr;
    eng::Sprite* scannerHint[3] = {};
    eng::Sprite* scannerInHand = nullptr;
    // Bone panel (over the close-up view).
    eng::Layer* bonePanel = nullptr;
    eng::Sprite* bonePanelShadow = nullptr;
    eng::Sprite* xrayLeg = nullptr;
    eng::Sprite* bonePanelFrame = nullptr;
    eng::Sprite* boneLine[3] = {};  // reward spots 14, 15
    eng::Sprite* bone[3] = {};
    eng::Sprite* boneHint = nullptr;
    // Rest of the close-up view.
    eng::Sprite* glueFilm = nullptr;
    eng::Sprite* glue = nullptr;
    eng::Sprite* glueTipBox = nullptr;
    eng::Sprite* glueHint = nullptr;
    eng::Sprite* newNail = nullptr;
    eng::Sprite* clipThumb = nullptr;
    eng::Sprite* clip = nullptr;
    eng::Sprite* clipHint = nullptr;
    eng::Particles* confetti = nullptr;  // level end

    // ---- shared constants --------------------------------------------------------------------
    static constexpr eng::Vec2 kTrayHome{147.599289f, 212.73259f};
    static constexpr float kTrayAwayY = 1200.f;
    static constexpr eng::Vec2 kGaugePanelAway{900.f, 280.338135f};
    static constexpr eng::Vec2 kGaugePanelHome{713.998962f, 280.338135f};
    static constexpr eng::Vec2 kNextButtonHome{690.f, 958.281433f};
    static constexpr int kClearLimit = 20;       // a rub target below it is cleared
    static constexpr int kWincePoint = 201;      // a rub target at exactly it makes her wince
    static constexpr float kHintBob = 20.f;      // unscaled
    static constexpr float kLockAfterRelease = 0.5f;
    static constexpr int kMarkerFree = 255;      // opacity markers
    static constexpr int kMarker254 = 254, kMarker253 = 253, kMarker252 = 252, kMarker250 = 250;

    // ---- helpers (leg_helpers.cpp) -----------------------------------------------------------
    // Design point to layer point: scaled by the design scale, then the raw terms added.
    eng::Vec2 at(float x, float y, float rawX = 0.f, float rawY = 0.f) const;
    eng::Vec2 at(eng::Vec2 p) const { return at(p.x, p.y); }
    // The touch point plus a design offset (tip boxes).
    eng::Vec2 touchPlus(eng::Vec2 offset) const;
    static unsigned play(const char* file, bool loop = false);
    static void click();          // "button_touch.mp3"
    static void releaseSound();   // "button_mathutaru_2.mp3"
    static void pop();            // "bubble_pop.mp3"
    static void stopAllSounds();
    static void pauseNoise(unsigned id);
    static void resumeNoise(unsigned id);
    // Starts a looped noise and pauses it at once (it plays while in contact).
    static unsigned startPausedNoise(const char* file);
    // Box tests: the node's bounding box in its parent's space against the touch point
    // (converted into that parent's space for nodes off the scene layer).
    bool touched(const eng::Node* n) const;
    static bool meets(const eng::Node* a, const eng::Node* b);
    // Motions of the build (also for steps re-arming a hint): forever, in design units.
    void bob(eng::Node* n);      // 20 down and back, 0.5 s each, from where it stands
    void bobLeft(eng::Node* n);  // the same along x
    void pulse(eng::Node* n, float to = 1.1f);  // scale-to to x su and back, 0.5 s each
    // Stops the hint's actions, hides it and parks it at (20000, 20000), unscaled.
    static void retireHint(eng::Sprite* hint);
    static void park(eng::Node* n, eng::Vec2 rawPoint) { n->setPosition(rawPoint); }
    // A move-to with back-in-out easing to a design point.
    eng::IntervalPtr easedMove(float seconds, eng::Vec2 designPoint) const;
    // Runs [delay, then the action] on the node.
    static void after(eng::Node* n, float delaySeconds, eng::ActionPtr action);
    // A call-back step on the layer after a delay.
    void later(float delaySeconds, std::function<void()> fn);
    // Gauge: the bar's percentage, stopping at 100.
    void addToGauge(double amount);
    void setGauge(float percent) { gauge->setPercentage(percent); }
    // Reward feedback as the steps schedule it.
    void hurt(int mood, float delaySeconds);          // mood, then Change_Animation
    void rewardAt(int spot, float delaySeconds);      // spot, then Particle_Method
    void praiseAfter(float delaySeconds) { scheduleOnce(&Leg_View::Sound_Play, delaySeconds); }
    void openLockAfter(float delaySeconds) { scheduleOnce(&Leg_View::Touch_Method, delaySeconds); }
    void panelSoundAfter(float delaySeconds) { scheduleOnce(&Leg_View::Panel_Sound, delaySeconds); }
    // Panel_Sound as the counted timer (interval 1 s, repeat 1): at delay and delay + 1.
    void panelSoundTwice(float delaySeconds) {
        schedule(&Leg_View::Panel_Sound, 1.0f, 1, delaySeconds);
    }
    void toolComeSoundTwice(float delaySeconds) {
        schedule(&Leg_View::Tool_Come_Sound, 1.0f, 1, delaySeconds);
    }
    // The first-clear burst of a rub target: "Change_Sound.mp3" and "All_tool_final_pa.plist"
    // at the target (global z 5), the praise 0.3 s later.
    void clearBurst(const eng::Node* target);
    // A reward particle on the scene layer at a layer point, uniform scale, global z 5.
    eng::Particles* burstAt(const char* file, eng::Vec2 point, int localZ);
    // The close-up view as the touch frame sees it.
    bool inMainView() const;
    bool inCloseUpView() const;

    // ---- the tool-handling frame (leg_touch.cpp) --------------------------------------------
    // Pick-up from the tool tray: the thumbnail (tray space) visible and hit, the state 0.
    // Answers whether it picked the tool up.
    bool tryTrayPickUp(Tool t);
    // Pick-up in place (close-up tools with a common pick-up): sound, state 1, lock 1, pulse
    // stopped, scale 1, hint shown.
    bool tryInPlacePickUp(Tool t);
    // On a move of the held tool: in-hand sprite to the finger, tip box and particle at the
    // tip offset. Answers the node whose box decides contact (the tip box or the sprite).
    eng::Node* follow(Tool t);
    // The rub over several targets (cotton rub, spray, ointment); answers true when the
    // move left every target cleared (the step is done).
    struct RubSet {
        eng::Sprite* const* targets;  // indexed from 1
        eng::Sprite* const* hints;
        int count;
        unsigned* noise;
        int opacityStep;
        double gaugeStep;
        bool doneInsideLoop;  // cotton: the done test runs after each target
    };
    RubSet rubSetOf(Tool t);
    bool rubTargets(const eng::Node* box, const RubSet& set);
    // Touch up: the release of the held tool as its row in the release table says.
    void releaseTool(Tool t);
    // The main-view hand-overs, one row per step that ends (times from the step end's start).
    enum class HandOver { CottonRub, Spray, Ointment, Dettol, Injection, Stapler, Cream, Net,
                          Bandages, Plaster };
    void runHandOver(HandOver h);
    // The rub steps' shared ending part: the in-hand sprite to its return point and hidden,
    // rub targets to 0 with their hints hidden.
    void sendRubToolHome(Tool t, eng::Vec2 point);

    // ---- step hooks ------------------------------------------------------------------------
    // Defined in the step files; the frame calls them in the case order of the handlers.
    // Touch down, main view (after the tray pick-ups of the same slot).
    void downCottonStand();
    void downDettol();
    void downBandages();
    void downStaplerTap();
    void downCreamHand();
    void downPlasterTap();
    void downMagnifier();   // before the view test
    // Touch down, close-up view (after the in-place pick-ups of the same slot).
    void downPin();
    void downShower();
    void downDryer();
    void downBelt();
    bool downClipTap();     // true: the tap ends the handler
    void downClipThumb();
    void downNewNail();
    void downGlue();
    void downBones();
    void downScanner();
    void downPlucker();
    void downTweezer();
    void downCloseUpInjection();
    // Touch move while held, after follow(): contact tests and the step ends. The node
    // passed is the one whose box decides contact.
    void moveCottonStand();               // cotton states 2, 5, 10 (13 is the frame's rub)
    void moveHand();                      // hand states 1, 2 (its own follow)
    void moveDettol(eng::Node* tip);
    void moveInjection(eng::Node* tip);
    void endCloseUpInjection();           // the ring hit in the close-up view (close-up steps)
    void moveStapler(eng::Node* box);
    void moveCream(eng::Node* box);       // cream states 1 and 4
    void moveNet(eng::Node* box);
    void moveBandage(eng::Node* tip);
    void movePlaster(eng::Node* box);
    void movePin(eng::Node* tip);
    void moveShower(eng::Node* tip);
    void moveDryer(eng::Node* tip);
    void moveBelt(eng::Node* box);
    void moveTweezer(eng::Node* tip);
    void movePlucker(eng::Node* tip);
    void moveScanner(eng::Node* box);
    void moveGlue(eng::Node* tip);
    void moveNewNail(eng::Node* box);
    void moveClip(eng::Node* box);
    // Rub steps done (every target cleared).
    void endCottonRub();
    void endSpray();
    void endOintment();
    // Touch up: what the release table does not say.
    void releaseCottonStand();  // cotton states 2, 5, 10, 13
    void releaseDettol();       // dettol state 5
    void releaseScannerExtra(); // after the common scanner release

    // ---- close-up steps: their own pieces (leg_close_up_*.cpp) -------------------------------
    void popGerm(int k);            // the pin hits germ k
    void endGermPop();              // the fifth germ's second tick
    void armSecondInjection();      // the belt's success readies the syringe over the close-up
    void nudgeBone(eng::Sprite* b, float first);
    void endBones();                // the eighth tap
    void levelEnd();                // the second clip tap

    // ---- build pieces (leg_build.cpp) ------------------------------------------------------
    void buildNodes();
    void buildNativeAdFrame();
    void buildOintmentHints();
    void buildBones();
    void buildGerms();
    void hideCloseUpTools();
    void openExitPopUp();

    Leg_View() = default;  // zeroed by the factory's value-initialising new
};
