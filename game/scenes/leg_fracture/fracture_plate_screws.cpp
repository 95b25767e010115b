// Level 3, bone phase, values 13-35 of bone_counter: the tweezers lift the loose fragment, the
// rubber polishes its place, the plate and the stand are laid, four screws are set from one
// thumbnail and the driver drives each with two taps. The fourth driven screw closes the bone
// view and opens the closing phase.
//
// Each screw's opacity is its marker: 255 untouched (hidden screws too), 254 driver set on
// it, 253 first tap made. All three look opaque.
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;

namespace {

using V = leg_fracture;

// bone_counter values of this half.
enum : int {
    kTweezersWaiting = 13,
    kTweezersHeld = 14,
    kFragmentLifted = 15,
    kRubberWaiting = 16,
    kRubberHeld = 17,
    kRubberDone = 18,
    kPlateWaiting = 19,
    kPlateHeld = 20,
    kPlateSet = 21,
    kStandWaiting = 22,
    kStandHeld = 23,
    kStandSet = 24,
    kScrewWaiting = 25,
    kScrewHeld = 26,
    kScrewPlaced = 27,
    kDriverArriving = 28,
    kDriverWaiting = 29,
    kDriverHeld = 30,
    kFirstTapDue = 31,
    kFirstTapRunning = 32,
    kSecondTapDue = 33,
    kSecondTapRunning = 34,
    kBoneDone = 35,
};

constexpr int kUntouched = 255;   // screw marker: not yet worked by the driver
constexpr int kDriverSet = 254;   // the first tap is due
constexpr int kFirstTapped = 253; // also kept after the second tap
constexpr int kAllScrews = 4;
constexpr int kScrewsDone = 5;    // the counts once their timer callback has acted

// Rest points.
constexpr Vec2 kTweezersRest{656, 182};
constexpr Vec2 kRubberRest{697, 166};
constexpr Vec2 kPlateRest{682, 95};
constexpr Vec2 kStandRest{682, 95};
constexpr Vec2 kScrewThumbRest{700, 95};
constexpr Vec2 kDriverRest{605, 90};
constexpr Vec2 kScrewThumbParked{1500, 95};
constexpr Vec2 kDriverParked{1500, 90};
constexpr Vec2 kFarPark{2000, 2000};
constexpr Vec2 kTipGone{2000, 20000};

// Bone-phase gauge place (to the right of the bone view) and where it goes for good.
constexpr Vec2 kBoneGauge{689, 459};
constexpr Vec2 kBoneGaugeBack{719, 665};
constexpr Vec2 kGaugeGone{1200, 459};
constexpr Vec2 kGaugeBackGone{1200, 665};

// Tweezers.
constexpr Vec2 kFragmentPoints[] = {{215, 409}, {236, 447}};
constexpr Vec2 kTweezersLift{226, 284};
constexpr Vec2 kTweezersGone{1200, 182};
// Rubber.
constexpr Vec2 kRubberTipOffset{10, 90};
constexpr double kRubberWork = 0.35;
constexpr float kGaugeDone = 95.f;
constexpr Vec2 kRubberGone{1200, 166};
// Plate and stand.
constexpr Vec2 kPlatePoints[] = {{238, 445}, {214, 417}};
constexpr Vec2 kPlateSetAt{238, 415};
constexpr Vec2 kStandSetAt{249, 415};
// Screws and driver.
constexpr Vec2 kScrewTipOffset{-50, 10};
constexpr Vec2 kDriverTipOffset{5, -160};
constexpr float kDriverHeldRotation = -65.f;
constexpr float kHandTapFactor = 0.9f;
struct ScrewSlot {
    Vec2 hint;    // where the tap demonstration pulses
    Vec2 driver;  // where the driver is set
};
constexpr ScrewSlot kSlots[V::kScrews + 1] = {
    {},
    {{149, 580}, {249, 575}},
    {{155, 601}, {257, 604}},
    {{116, 586}, {215, 587}},
    {{122, 615}, {231, 614}},
};
constexpr float kTapPress = 0.3f;
constexpr float kTapDepth = 3.f;
constexpr float kSecondTapSink = -4.f;
// Bone view closing.
constexpr Vec2 kBoneViewStart{270, 260};
constexpr Vec2 kClosingHandPoint{231, 200};

// Demonstration paths.
constexpr Vec2 kTweezersHintStart{555, 196}, kTweezersHintEnd{146, 415};
constexpr Vec2 kRubberHintStart{610, 115}, kRubberHintEnd{139, 414};
constexpr Vec2 kPlateHintStart{585, 90}, kPlateHintEnd{143, 421};
constexpr Vec2 kScrewHintStart{587, 95}, kScrewHintEnd{166, 382};

}  // namespace

// ---- touch down -------------------------------------------------------------------------------

void leg_fracture::plateScrewsTouchDown() {
    static const PickUpRow kPickUps[] = {
        {&V::bone_counter, kTweezersWaiting, &V::tweezers, kTweezersHeld},
        {&V::bone_counter, kRubberWaiting, &V::rubber, kRubberHeld, "rub.mp3", &V::rub_sound_id},
        {&V::bone_counter, kPlateWaiting, &V::plate, kPlateHeld},
        {&V::bone_counter, kStandWaiting, &V::stand_thumb, kStandHeld, nullptr, nullptr,
         &V::takeStand},
        {&V::bone_counter, kScrewWaiting, &V::screw_thumb, kScrewHeld},
        {&V::bone_counter, kDriverWaiting, &V::driver, kDriverHeld, nullptr, nullptr,
         &V::turnDriverForWork},
    };
    runPickUps(kPickUps);

    if (bone_counter == kFirstTapDue && driver->getBoundingBox().containsPoint(touch_point))
        driverFirstTap();
    if (bone_counter == kSecondTapDue && driver->getBoundingBox().containsPoint(touch_point))
        driverSecondTap();
}

void leg_fracture::takeStand() {
    stand_thumb->setVisible(false);
    stand->setVisible(true);
}

void leg_fracture::turnDriverForWork() { driver->setRotation(kDriverHeldRotation); }

// ---- touch move -------------------------------------------------------------------------------

void leg_fracture::plateScrewsTouchMove() {
    switch (bone_counter) {
        case kTweezersHeld: moveTweezers(); break;
        case kRubberHeld: moveRubber(); break;
        case kPlateHeld: movePlate(); break;
        case kStandHeld: moveStand(); break;
        case kScrewHeld: moveScrew(); break;
        case kDriverHeld: moveDriver(); break;
        default: break;
    }
}

void leg_fracture::moveTweezers() {
    tweezers->setPosition(touch_point);
    if (!boxContains(tweezers, kFragmentPoints[0]) && !boxContains(tweezers, kFragmentPoints[1]))
        return;

    stopHand();
    dragDemo(kRubberHintStart, kRubberHintEnd, 3.0f);
    fragment->runAction(eng::seq(eng::delay(0.5f), eng::hide()));
    tweezers->setPosition(at(kTweezersLift));
    tweezers->runAction(eng::seq(
        eng::delay(0.5f), eng::call([this] { tweezers->setTexture("pik2.png"); }),
        eng::call([] { play("scissor-loop.mp3"); }), eng::delay(0.5f),
        eng::moveTo(0.5f, at(kTweezersRest)),
        eng::together(eng::easeBackOut(eng::moveTo(0.5f, at(kTweezersGone))),
                      eng::call([] { play("tool_fly_back.mp3"); }))));
    arrive(gauge_back, kBoneGaugeBack, 2.0f, 1.0f, false);
    arrive(gauge, kBoneGauge, 2.0f, 1.0f, false);
    arrive(rubber, kRubberRest, 2.0f);
    bone_counter = kFragmentLifted;
    setCounterAfter(&V::bone_counter, kRubberWaiting, 3.0f);
}

// The rubber works on the fragment's box although the fragment is hidden by now.
void leg_fracture::moveRubber() {
    rubber->setPosition(touch_point);
    placeTip(rubber_tip, kRubberTipOffset);
    rubber_dust->setVisible(false);
    pauseNoise(&V::rub_sound_id);
    if (!meets(rubber_tip, fragment)) return;

    addToGauge(kRubberWork);
    rubber_dust->setVisible(true);
    resumeNoise(&V::rub_sound_id);
    if (gaugeValue() < kGaugeDone) return;

    stopNoise(&V::rub_sound_id);
    stopHand();
    dragDemo(kPlateHintStart, kPlateHintEnd, 2.0f);
    rubber_dust->setVisible(false);
    setGauge(100);
    park(rubber_tip, kTipGone);
    rewardBurst();
    successSound();
    rubber->setPosition(at(kRubberRest));
    bone_counter = kRubberDone;

    // The gauge leaves for good: it does not come back in this phase.
    HandOver h;
    h.tool = rubber;
    h.toolAway = kRubberGone;
    h.next = plate;
    h.nextRest = kPlateRest;
    h.gauge.barAway = kGaugeGone;
    h.gauge.backAway = kGaugeBackGone;
    h.gauge.comeBack = false;
    h.counter = &V::bone_counter;
    h.value = kPlateWaiting;
    h.counterAt = 2.0f;
    handOver(h);
}

void leg_fracture::movePlate() {
    plate->setPosition(touch_point);
    if (!boxContains(plate, kPlatePoints[0]) && !boxContains(plate, kPlatePoints[1])) return;

    stopHand();
    dragDemo(kPlateHintStart, kPlateHintEnd, 1.5f);
    plate->setPosition(at(kPlateSetAt));
    rewardBurst();
    successSound();
    arrive(stand_thumb, kStandRest, 0.5f);
    arrive(stand, kStandRest, 0.5f, 1.0f, false);
    bone_counter = kPlateSet;
    setCounterAfter(&V::bone_counter, kStandWaiting, 1.5f);
}

void leg_fracture::moveStand() {
    stand->setPosition(touch_point);
    if (!meets(stand, plate)) return;

    stopHand();
    dragDemo(kScrewHintStart, kScrewHintEnd, 0.5f);
    rewardBurst();
    successSound();
    stand->setPosition(at(kStandSetAt));
    park(stand_thumb, kFarPark);
    screw_thumb->setPosition(at(kScrewThumbParked));
    arrive(screw_thumb, kScrewThumbRest, 0.f);
    bone_counter = kStandSet;
    setCounterAfter(&V::bone_counter, kScrewWaiting, 1.0f);
}

// At most one screw per move event: the first hidden slot, in slot order, under the tip.
void leg_fracture::moveScrew() {
    screw_thumb->setPosition(touch_point);
    placeTip(screw_tip, kScrewTipOffset);
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* screw = screws[i];
        if (!meets(screw, screw_tip) || screw->isVisible()) continue;
        stopHand();
        ++screws_placed;
        screw_thumb->setPosition(at(kScrewThumbParked));
        screw_thumb->runAction(eng::easeBackInOut(eng::moveTo(0.5f, at(kScrewThumbRest))));
        play("coloring_selected.mp3");
        screw->setTexture("screw_ani1.png");
        screw->setOpacity(kUntouched);
        screw->setVisible(true);
        setCounterAfter(&V::bone_counter, kScrewWaiting, 0.6f);
        scheduleOnce(&V::screw_complete, 0.1f);
        bone_counter = kScrewPlaced;
        return;
    }
}

// Acts once, after the fourth placement. Its counter values overtake the placement's own
// call-back: 27, 28, then 25 at 0.6 s (the thumbnail is parked by then), then 29.
void leg_fracture::screw_complete(float) {
    if (screws_placed != kAllScrews) return;
    stopHand();
    dragDemo(kScrewHintStart, kScrewHintEnd, 2.0f);
    praiseAfter(0.1f);
    park(screw_tip, kFarPark);
    park(screw_thumb, kFarPark);
    screw_thumb->setVisible(false);
    screws_placed = kScrewsDone;
    bone_counter = kDriverArriving;
    arrive(driver, kDriverRest, 1.0f);
    setCounterAfter(&V::bone_counter, kDriverWaiting, 2.1f);
    patientPlays("happy");
}

void leg_fracture::moveDriver() {
    driver->setPosition(touch_point);
    placeTip(screw_tip, kDriverTipOffset);
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* screw = screws[i];
        if (!meets(screw, screw_tip) || screw->getOpacity() != kUntouched) continue;
        tapDemo(kSlots[i].hint, kHandTapFactor);
        driver->setPosition(at(kSlots[i].driver));
        screw->setOpacity(kDriverSet);
        bone_counter = kFirstTapDue;
        return;
    }
}

// A press of the driver: down by the depth and back (and, on the second tap, the sink),
// each 0.3 s, all computed from where it stands at the tap.
eng::ActionPtr leg_fracture::driverPress(bool sink) const {
    const Vec2 from = driver->getPosition();
    const Vec2 down{from.x, from.y + kTapDepth * sy};
    if (!sink) return eng::seq(eng::moveTo(kTapPress, down), eng::moveTo(kTapPress, from));
    return eng::seq(eng::moveTo(kTapPress, down), eng::moveTo(kTapPress, from),
                    eng::moveTo(kTapPress, Vec2{from.x, from.y + kSecondTapSink * sy}));
}

void leg_fracture::driverFirstTap() {
    driver->runAction(driverPress(false));
    play("Screw_Fitting.mp3");
    hand->setVisible(false);  // its pulse goes on
    hand->runAction(eng::seq(eng::delay(0.6f), eng::show()));
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* screw = screws[i];
        if (screw->getOpacity() != kDriverSet) continue;
        screw->runAction(
            eng::seq(eng::delay(0.6f), eng::call([screw] { screw->setTexture("screw_ani2.png"); })));
        screw->setOpacity(kFirstTapped);
    }
    setCounterAfter(&V::bone_counter, kSecondTapDue, 0.7f);
    bone_counter = kFirstTapRunning;
}

// No demonstration is restarted for the next screw. The call-back that sets 29 at 1.6 s runs
// before screw_driver_complete, due at the same moment, which then sets the final 35.
void leg_fracture::driverSecondTap() {
    ++screws_driven;
    driver->runAction(driverPress(true));
    play("Screw_Fitting.mp3");
    scheduleOnce(&V::screw_driver_complete, 1.6f);
    stopHand();
    for (int i = 1; i <= kScrews; ++i) {
        eng::Sprite* screw = screws[i];
        if (screw->getOpacity() != kFirstTapped) continue;
        screw->runAction(
            eng::seq(eng::delay(0.9f), eng::call([screw] { screw->setTexture("screw_ani3.png"); })));
    }
    driver->runAction(eng::seq(
        eng::delay(1.0f), eng::together(eng::moveTo(0.5f, at(kDriverRest)), eng::rotateTo(0.5f, 0.f))));
    setCounterAfter(&V::bone_counter, kDriverWaiting, 1.6f);
    bone_counter = kSecondTapRunning;
}

// Acts once, after the fourth second tap: the driver leaves, the bone view shrinks back into
// the wound, the wound shows closed and the closing phase opens.
void leg_fracture::screw_driver_complete(float) {
    if (screws_driven != kAllScrews) return;
    tapDemo(kClosingHandPoint, kHandTapFactor, 3.0f);

    driver->runAction(eng::together(eng::rotateTo(1.0f, 0.f), eng::moveTo(1.0f, at(kDriverRest))));
    driver->runAction(eng::seq(eng::delay(1.0f),
                               eng::together(eng::moveTo(0.5f, at(kDriverParked)),
                                             eng::call([] { play("tool_fly_back.mp3"); }))));
    afterDelay(2.0f, [this] { wound->setTexture("close1.png"); });
    setCounterAfter(&V::closing_counter, 0, 3.1f);

    const auto shrink = [this](eng::Node* n, bool sound) {
        if (sound)
            n->runAction(eng::seq(eng::delay(2.0f),
                                  eng::together(eng::scaleTo(1.0f, 0.f), eng::moveTo(1.0f, at(kBoneViewStart))),
                                  eng::call([] { play("pop_up_close.mp3"); })));
        else
            n->runAction(eng::seq(eng::delay(2.0f), eng::together(eng::scaleTo(1.0f, 0.f),
                                                                  eng::moveTo(1.0f, at(kBoneViewStart)))));
    };
    shrink(bone_view, true);
    shrink(fragment, false);
    shrink(plate, false);
    shrink(stand, false);
    for (int i = 1; i <= kDirt; ++i) shrink(dirt[i], false);
    for (int i = 1; i <= kRashes; ++i) shrink(rashes[i], false);
    for (int i = 1; i <= kDots; ++i) shrink(dots[i], false);
    for (int i = 1; i <= kScrews; ++i) shrink(screws[i], false);

    bone_counter = kBoneDone;
    screws_driven = kScrewsDone;
}

// ---- touch up ---------------------------------------------------------------------------------

void leg_fracture::dropStand() {
    stand->setVisible(false);
    stand_thumb->setVisible(true);
}

void leg_fracture::hideRubberDust() { rubber_dust->setVisible(false); }

void leg_fracture::straightenDriver() { driver->runAction(eng::rotateTo(0.3f, 0.f)); }

void leg_fracture::plateScrewsTouchUp() {
    static const ReturnRow kReturns[] = {
        {&V::bone_counter, kTweezersHeld, kTweezersWaiting, &V::tweezers, kTweezersRest,
         kTweezersHintStart, kTweezersHintEnd},
        {&V::bone_counter, kRubberHeld, kRubberWaiting, &V::rubber, kRubberRest, kRubberHintStart,
         kRubberHintEnd, Rearm::WhileGaugeEmpty, &V::rub_sound_id, &V::hideRubberDust},
        {&V::bone_counter, kPlateHeld, kPlateWaiting, &V::plate, kPlateRest, kPlateHintStart,
         kPlateHintEnd},
        {&V::bone_counter, kStandHeld, kStandWaiting, &V::stand, kStandRest, kPlateHintStart,
         kPlateHintEnd, Rearm::Always, nullptr, &V::dropStand},
        {&V::bone_counter, kScrewHeld, kScrewWaiting, &V::screw_thumb, kScrewThumbRest,
         kScrewHintStart, kScrewHintEnd, Rearm::IfCondition, nullptr, nullptr, nullptr,
         &V::noScrewPlaced},
        {&V::bone_counter, kDriverHeld, kDriverWaiting, &V::driver, kDriverRest, kScrewHintStart,
         kScrewHintEnd, Rearm::IfCondition, nullptr, &V::straightenDriver, nullptr,
         &V::noScrewWorked},
    };
    runReturns(kReturns);
}
