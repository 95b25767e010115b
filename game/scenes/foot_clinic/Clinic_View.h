#pragma once
// Level 1, the foot clinic: one step number (1..38) drives the whole treatment.
//
// The class is split over several files by what the player does:
//   clinic_build.cpp      factories, the node table and its builder, preload, Back key
//   clinic_presenter.cpp  change_texture (the per-step presenter), get_touch, level end
//   clinic_touch.cpp      the touch frame: scene buttons, touch-down tests, move cases,
//                         pick-up from the slot and the return home on a lift
//   clinic_helpers.cpp    shared helpers: positions, sounds, hint hand, gauge, rewards
//   clinic_steps_*.cpp    the steps themselves (one file per group of steps)
//
// Every node and every state field of the level is declared here, so a step file only adds
// behaviour. Fields are public so that step files and tests read them directly.
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "eng/eng.h"
#include "scenes/kit/carry.h"

class Clinic_View : public eng::Layer {
public:
    static eng::Scene* createScene();
    static Clinic_View* create();
    bool init() override;

    // ---- timer callbacks ---------------------------------------------------------------
    void change_texture(float dt);  // step presenter (clinic_presenter.cpp)
    void get_touch(float dt);       // opens input: touch lock := 0
    void preload_method(float dt);  // sound preload, 1 s after the build
    // Bacteria game (steps 5-6).
    void bactaria_position(float dt);
    void green_intersect(float dt);
    void jambli_intersect(float dt);
    void yellow_intersect(float dt);
    void blue_intersect(float dt);
    void gun_bullet(float dt);

    // Praise voice: one of seven, picked by the system generator.
    void rendomsound();

    // ---- touch frame (clinic_touch.cpp) --------------------------------------------------
    bool onTouchDown(const eng::Touch& touch);
    void onTouchMove(const eng::Touch& touch);
    void onTouchUp(const eng::Touch& touch);
    void onKeyReleased(int keyCode);

    // ---- state (start values as built) -------------------------------------------------
    eng::Vec2 touchPoint{0, 0};  // layer-space point of the last touch event
    uint8_t touchLock = 1;       // non-zero: touch down ignores the treatment
    int stepNo = 1;              // 1..38 (38: treatment finished)
    uint8_t loopSound = 0;       // a tool noise starts only once per drag
    uint8_t grabFlag = 0;        // a tool is held
    kit::Carry carry;            // the touch holding the tool, and the flights home
    int newestBulletTag = 0;     // bacteria game
    int heldScrew = 0;           // 1..6 while a screw is held in step 30, else 0
    int oldestBulletTag = 1;     // bacteria game

    // Design scale per axis and the uniform sprite scale, taken at the build.
    float sx = 1.f, sy = 1.f, su = 1.f;

    // ---- nodes (owned by the node tree; plain pointers) ---------------------------------
    eng::Sprite* background = nullptr;
    eng::Skeleton* patient = nullptr;
    eng::Sprite* table = nullptr;
    eng::Skeleton* foot = nullptr;
    eng::Sprite* levelButton = nullptr;
    eng::Sprite* moreGamesButton = nullptr;
    eng::Sprite* nextButton = nullptr;
    eng::Sprite* nativeAdFrame = nullptr;  // only when the icon ad is ready
    eng::Sprite* nativeAdIcon = nullptr;
    eng::Sprite* firstHitBox = nullptr;
    eng::Sprite* secondHitBox = nullptr;
    eng::Sprite* gaugeBack = nullptr;
    eng::ProgressBar* gaugeBar = nullptr;
    eng::Sprite* hintHand = nullptr;
    eng::Sprite* lowerCrack = nullptr;
    eng::Sprite* upperCrack = nullptr;
    eng::Sprite* sprayInjury = nullptr;
    eng::Sprite* sprayCloud = nullptr;
    eng::Sprite* stitchSprite = nullptr;
    eng::Sprite* ironPiece = nullptr;
    eng::Sprite* cutIronPiece = nullptr;
    eng::Sprite* boxBack = nullptr;
    eng::Sprite* bottleBack = nullptr;
    eng::Sprite* bloodStain = nullptr;
    eng::Sprite* woundSprite = nullptr;
    eng::Sprite* toolSlot = nullptr;
    eng::Sprite* bottleFront = nullptr;
    eng::Sprite* waterStream = nullptr;
    eng::Sprite* waterFill = nullptr;
    eng::Sprite* tankSwitch = nullptr;
    eng::Sprite* tankTop = nullptr;
    eng::Sprite* xrayMachine = nullptr;
    eng::Sprite* xrayImage = nullptr;
    eng::Sprite* machineButton = nullptr;
    eng::Sprite* blackBackdrop = nullptr;
    eng::Sprite* laserGun = nullptr;
    static constexpr int kBacteria = 8;
    eng::Skeleton* bacteria[kBacteria] = {};
    eng::Sprite* bacteriaFrame[kBacteria] = {};
    eng::ProgressBar* bacteriaBar[kBacteria] = {};
    eng::Sprite* needle = nullptr;
    eng::Sprite* rope = nullptr;
    eng::Sprite* needleTop = nullptr;
    eng::Sprite* bigXray = nullptr;
    eng::Sprite* bone = nullptr;
    eng::Sprite* indexToeBone = nullptr;
    eng::Sprite* bigToeBone = nullptr;
    static constexpr int kHoles = 6;
    eng::Sprite* holes[kHoles] = {};   // holes 1-3 on the big toe bone, 4-6 on the index toe
    eng::Sprite* firstIron = nullptr;
    eng::Sprite* secondIron = nullptr;
    eng::Sprite* screws[kHoles] = {};
    eng::Sprite* rings[kHoles] = {};
    eng::Sprite* drill = nullptr;
    eng::Sprite* drillHandle = nullptr;
    eng::Sprite* plasterSprite = nullptr;

    // ---- shared constants ----------------------------------------------------------------
    static constexpr eng::Vec2 kSlotHome{630, 145};
    static constexpr float kParkRight = 500.f;   // raw offset of a parked tool slot
    static constexpr eng::Vec2 kGaugeBackHome{55, 215};
    static constexpr eng::Vec2 kGaugeBarHome{26.4f, 9};
    static constexpr float kGaugeAway = 500.f;   // raw drop of a parked gauge
    static constexpr eng::Vec2 kScreenCentre{384, 512};
    static const eng::Vec2 kHolePoints[kHoles];  // holes and rings, as built
    static const eng::Vec2 kScrewPoints[kHoles]; // where a placed screw sits (step 30)
    static const eng::Vec2 kScrewdriverPoints[kHoles];

    // ---- helpers (clinic_helpers.cpp) ----------------------------------------------------
    // Design point to layer point: scaled by the design scale, then the raw terms added.
    eng::Vec2 at(float x, float y, float rawX = 0.f, float rawY = 0.f) const;
    eng::Vec2 at(eng::Vec2 p) const { return at(p.x, p.y); }
    static int play(const char* file, bool loop = false);
    static void stopAllSounds();

    // Hint hand. A demonstration is a list of hand steps repeated forever.
    struct HintStep {
        enum Kind { Show, Hide, Move, Jump } kind;
        float seconds;
        eng::Vec2 point;  // design point of a move or jump
    };
    using Demo = std::vector<HintStep>;
    static Demo dragDemo(eng::Vec2 from, eng::Vec2 to);  // show, 1 s to B, hide, 0.3 s back
    static Demo tapDemo(eng::Vec2 p);                    // show, 1 s jump to P (20 high)
    void stopHand();                         // stop all its actions and hide it
    void parkHand(eng::Vec2 start);          // stop all its actions, put it at the start
    void startDemo(const Demo& demo);        // runs now on the hand
    // Runs the demonstration after a delay, from a sequence on the carrier (the layer by
    // default; the second hit box where stopping it must cancel a pending demonstration).
    // Stopping the hand cancels it as well, wherever it waits.
    void startDemoAfter(float delaySeconds, Demo demo, eng::Node* carrier = nullptr);
    // Park at A and start the drag demonstration A -> B after the delay.
    void dragDemoAfter(eng::Vec2 a, eng::Vec2 b, float delaySeconds, eng::Node* carrier = nullptr);
    // Park at P and start the tap demonstration on P after the delay.
    void tapDemoAfter(eng::Vec2 p, float delaySeconds, eng::Node* carrier = nullptr);

    // Progress gauge: the bar's percentage read as a float, the amount added in double.
    float gaugeValue() const;
    void addToGauge(double amount);
    void setGauge(float percent);
    void gaugeIn(bool withBar);  // 0.5 s delay, 0.8 s back-out move home
    // Both parts to 500 below their homes: delay, then a back-in move of the given time.
    void gaugeAway(float delaySeconds, float moveSeconds);
    void gaugeStarBurst();

    // Reward burst: the particle at the point (design units), then "particle.mp3" and the
    // praise voice (or the voice first where a step says so). Runs at once.
    enum class Praise { SoundFirst, VoiceFirst };
    void rewardBurst(const char* particleFile, eng::Vec2 point, Praise order = Praise::SoundFirst);
    // The same from a call-back step on the layer after the delay.
    void rewardBurstAfter(float delaySeconds, const char* particleFile, eng::Vec2 point,
                          Praise order = Praise::SoundFirst);
    // A particle effect at a design point, uniform scale, added at z 15.
    eng::Particles* addParticles(const char* file, eng::Vec2 point, float duration);

    // Patient reaction: clear tracks, setup pose, play on track 0.
    void patientReaction(const char* animation, bool loop = true);

    // Step bookkeeping shared by most successes: hint hand stopped and hidden, touch lock 1,
    // grab flag 0 (and the loop-sound flag where asked), step number to the next.
    void finishStep(int nextStep, bool clearLoopSound = false);

    // The drag of a tool from the slot: slot to the finger (picture changed when given);
    // answers whether the slot's box meets the target's.
    bool dragSlotTool(const char* inHandPicture, const eng::Node* target);

    // Index 0..5 of a screw/hole/ring sprite, or -1.
    int screwIndex(const eng::Node* n) const;

    // Presenter timer and input timer in one line.
    void presentAfter(float seconds) { scheduleOnce(&Clinic_View::change_texture, seconds); }
    void openInputAfter(float seconds) { scheduleOnce(&Clinic_View::get_touch, seconds); }

    // Return home of the current step (a lift while a tool is held).
    void returnHome();
    eng::Node* carriedNode(eng::Sprite* hit) const;  // what a pick-up of `hit` takes in hand

    // ---- step hooks: touch down (the tested node is passed in) ---------------------------
    void pickUpFromSlot(eng::Sprite* slot);          // steps 1,2,3,5,10,11,24,36 (frame)
    void pickUpFromSlotWithRing(eng::Sprite* slot);  // steps 16, 20 (frame)
    void tapTankSwitch(eng::Sprite* node);           // 4
    void pickUpGun(eng::Sprite* gun);                // 6
    void tapSewingThumb(eng::Sprite* slot);          // 7, 33
    void pickUpRope(eng::Sprite* rope);              // 8, 34
    void pickUpNeedle(eng::Sprite* needle);          // 9, 35
    void tapXrayThumb(eng::Sprite* slot);            // 12
    void tapMachineButton(eng::Sprite* button);      // 13
    void tapInjectionThumb(eng::Sprite* slot);       // 14
    void tapSyringeInBottle(eng::Sprite* slot);      // 15
    void tapSyringeFirst(eng::Sprite* slot);         // 17
    void tapSyringeSecond(eng::Sprite* slot);        // 18
    void tapCottonBox(eng::Sprite* slot);            // 22
    void pickUpCotton(eng::Sprite* boxBack);         // 23
    void tapClampPart(eng::Sprite* bottleBack);      // 25
    void tapWound(eng::Sprite* wound);               // 26
    void pickUpDrill(eng::Sprite* drill);            // 27, 28
    void pickUpIron(eng::Sprite* iron);              // 29 (either iron)
    void pickUpScrew(eng::Sprite* screw);            // 30
    void pickUpScrewdriver(eng::Sprite* drill);      // 31
    void tapClampRemove(eng::Sprite* bottleBack);    // 32

    // ---- step hooks: touch move while held (grab flag set) -------------------------------
    void moveSaw();          // 1
    void moveMagnet();       // 2
    void moveTank();         // 3
    void moveLaser();        // 5
    void moveGun();          // 6
    void moveRope();         // 8, 34
    void moveNeedle();       // 9, 35
    void moveSpray();        // 10
    void movePedicure();     // 11
    void moveSyringe();      // 16
    void moveScalpel();      // 20
    void moveCotton();       // 23
    void moveClamp();        // 24
    void moveDrill();        // 27, 28
    void moveIrons();        // 29
    void moveScrew();        // 30
    void moveScrewdriver();  // 31
    void movePlaster();      // 36

    // ---- step hooks: demonstrations that depend on the scene's state ---------------------
    Demo needleDemo() const;     // steps 9 / 35: end point by the pass
    Demo pedicureDemo() const;   // step 11: by the cracks' opacity markers
    static Demo pedicureBothDemo();  // step 11: lower crack, then upper crack
    static Demo sprayDemo();     // step 10 waypoints
    static Demo cottonDemo();    // steps 22 / 23 waypoints

    // ---- steps 5-11 (clinic_laser_and_bacteria.cpp, clinic_sewing.cpp,
    //      clinic_spray_pedicure.cpp) ----------------------------------------------------------
    struct BacteriaPair;
    void pairIntersect(const BacteriaPair& pair, void (Clinic_View::*self)(float));
    void removeOldestBullet();
    bool anyBacteriumAlive() const;
    void endBacteriaGame();
    struct SewingPass;
    const SewingPass& sewingPass() const;  // first pass (7-9) or second (33-35) by the step
    void needleSewing(const SewingPass& pass);
    void completeSpray();
    void rubCrack(eng::Sprite* crack, eng::Sprite* marker);
    void completePedicure();

    // ---- build pieces (clinic_build.cpp) -------------------------------------------------
    void buildNodes();
    void buildNativeAdFrame();
    void buildBacteria();
    void buildHolesScrewsRings();
    void pulseSceneButtons();
    void levelEnd();
    // Presenter work of single cases (clinic_presenter.cpp).
    void presentSprayAnchor();
    void presentGaugeBackIn();
    void presentGaugeReset();
    void presentGaugeIn();
    void presentGaugeResetIn();
    void presentSyringeLift();
    void presentScalpelStep();
    void presentCottonBox();
    void presentClamp();
    void presentIrons();
    void presentSecondSewing();
    void presentPlasterZ();
    void openExitPopUp();

private:
    template <class T>
    friend T* createScreenLayer();
    Clinic_View() = default;
};
