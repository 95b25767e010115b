// Level 3, incision phase (incision_counter 0..18) and retractor phase (retractor_counter
// 0..3): the cotton dipped and rubbed, the scan, the injection and its plunger, the cut, the
// retractor set into it and its ring tapped twice. The second tap opens the bone phase.
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;
using V = leg_fracture;

namespace {

// incision_counter values.
constexpr int kCottonWaiting = 0, kCottonHeld = 1, kCottonShaking = 2;
// A tool step goes from waiting to held and then to a running or done value. The tables below have
// no row for 2, 5, 8, 12, 15 or 18, so no tool can be grabbed or sent home while those animations
// play.
constexpr int kWetCottonWaiting = 3, kWetCottonHeld = 4, kAntisepticDone = 5;
constexpr int kScannerWaiting = 6, kScannerHeld = 7, kScanRunning = 8;
constexpr int kInjectionWaiting = 9, kInjectionHeld = 10, kPlungerWaiting = 11;
constexpr int kInjectionRunning = 12;
constexpr int kCutterWaiting = 13, kCutterHeld = 14, kCutRunning = 15;
constexpr int kRetractorWaiting = 16, kRetractorHeld = 17, kRetractorSet = 18;
// retractor_counter values.
constexpr int kFirstTapWaiting = 0, kFirstTapRunning = 1, kSecondTapWaiting = 2,
              kSecondTapDone = 3;

// Rest points and parked places.
constexpr Vec2 kCottonRest{433, 191}, kCottonAway{1200, 191}, kBottleAway{1200, 215};
constexpr Vec2 kScannerRest{631, 212};
constexpr Vec2 kInjectionRest{513, 190}, kInjectionAway{1200, 190};
constexpr Vec2 kCutterRest{595, 183};
constexpr Vec2 kRetractorRest{616, 167};
constexpr Vec2 kMagnifierRest{580, 158};

// Hint paths and tap points.
constexpr Vec2 kLegDemoStart{526, 164}, kLegDemoEnd{164, 285};
constexpr Vec2 kDipDemoStart{427, 307}, kDipDemoEnd{661, 406};
constexpr Vec2 kRubDemoStart{350, 188};
constexpr Vec2 kScanDemoStart{472, 164}, kScanDemoEnd{148, 285};
constexpr Vec2 kCutDemoEnd{149, 363};
constexpr Vec2 kPlungerTapPoint{447, 145}, kRingTapPoint{203, 186}, kRingTapAgain{214, 188};
// A scale factor for tapDemo, unlike the constant of the same name in the helpers, which is a time
// in seconds.
constexpr float kTapPulse = 0.8f;
// The dip puts this on the hand, and no later step of these two phases turns it back.
constexpr float kHandRotation = 55.f;

// The dip: the two points of the bottle's mouth, and the shake.
constexpr Vec2 kBottleMouth[] = {{649, 324}, {685, 326}};
constexpr Vec2 kDipPoint{680, 343};
constexpr Vec2 kShake[] = {{680, 353}, {680, 343}, {680, 333}, {680, 343},
                           {680, 353}, {680, 343}, {680, 333}, {680, 343}};
// Eight moves of 0.2 s and the 0.5 s way back make 2.1 s, the value of kDipCounterAfter, so the
// cotton can be taken again once it lies at rest. One more shake point means 0.2 s more there.
constexpr float kShakeMoveSeconds = 0.2f, kShakeBackSeconds = 0.5f;
constexpr float kDipCounterAfter = 2.1f, kDipPraiseAfter = 2.0f;

// The antiseptic rub.
constexpr Vec2 kCottonTip{-90, 30};
constexpr int kLiquidFillLimit = 244;
// Each touch move in contact adds 1 to the opacity and 0.4 to the gauge, so 238 of them bring an
// empty gauge to 95.2, past kGaugeDone. The opacity limit allows 245 steps from 0, so the liquid
// has to start at 7 or less; from 8 the rub would stop at 94.8 and never finish.
constexpr double kLiquidFill = 1, kAntisepticShare = 0.4;
constexpr float kGaugeDone = 95.f;
constexpr Vec2 kGaugeParked{1500, 459}, kGaugeBackParked{1500, 665};

// The scan.
constexpr Vec2 kScanPoints[] = {{173, 375}, {217, 252}};
constexpr Vec2 kScannerOnLeg{250, 278}, kScannerAway{1200, 278};
constexpr Vec2 kLiquidParked{2000, 2200};
// Five fades of 0.5 s end at full opacity after 2.5 s, just when scanLeg lets the injection set
// off.
constexpr int kScanFades[] = {255, 160, 255, 200, 255};
constexpr float kScanFadeSeconds = 0.5f;

// The injection.
constexpr Vec2 kInjectionOnScan{346, 243};
// In the injection's own space, so it is not put through at() as layer points are.
constexpr Vec2 kPlungerPushed{166, 42};
constexpr float kPushSeconds = 3.f;

// The cut.
constexpr Vec2 kCutPoints[] = {{226, 372}, {259, 356}};
constexpr Vec2 kCutStart{370, 356}, kCutEnd{404, 168}, kCutterAway{1200, 168};

// The retractor and its ring.
constexpr Vec2 kRetractorPoints[] = {{209, 358}, {225, 256}};
constexpr Vec2 kRetractorInCut{283, 209};
constexpr float kRingMoveSeconds = 0.5f, kRingTurn = 720.f;
// The wound scale is a share of full size, multiplied by sx and sy when used. The three points lie
// in the retractor's own space and are used unscaled.
struct RingTap {
    int waiting;
    float woundScale;
    Vec2 arm1, arm2, ring;
};
constexpr RingTap kRingTaps[] = {
    {kFirstTapWaiting, 0.5f, {57, 98}, {123, 105}, {139, 34}},
    {kSecondTapWaiting, 1.0f, {32, 92}, {147, 119}, {164, 45}},
};

bool coversEither(const V& v, const eng::Node* n, const Vec2 (&points)[2]) {
    return v.boxContains(n, points[0]) || v.boxContains(n, points[1]);
}

// The touch point in the space of a node's own content (its children's parent space).
Vec2 touchIn(const V& v, const eng::Node* carrier) {
    // The plunger and the ring have their boxes in the space of the tool that carries them, so the
    // touch is brought there first. touch_point itself is left in layer space, which later checks
    // of the same touch still need.
    return carrier->convertToNodeSpace(v.convertToWorldSpace(v.touch_point));
}

// ---- 1: the dip ------------------------------------------------------------------------------

void dip(V& v) {
    v.hand->setRotation(kHandRotation);
    v.stopHand();
    v.dragDemo(kRubDemoStart, kLegDemoEnd, kDipCounterAfter);
    v.praiseAfter(kDipPraiseAfter);
    v.cotton->setPosition(v.at(kDipPoint));
    V::play("return_tool.mp3");
    // These sounds are over after 1.0 s, ahead of the praise at 2.0 s, so stopping all effects
    // does not cut the praise.
    v.runAction(eng::seq(eng::call([] { V::play("return_tool.mp3"); }), eng::delay(0.5f),
                         eng::call([] { V::play("return_tool.mp3"); }), eng::delay(0.5f),
                         eng::call([] { V::play("return_tool.mp3"); }),
                         eng::call([] { V::stopAllSounds(); })));
    std::vector<eng::ActionPtr> shake;
    for (Vec2 p : kShake) shake.push_back(eng::moveTo(kShakeMoveSeconds, v.at(p)));
    // Undoes the -95 degrees of turnCottonForDip on the way back to rest.
    shake.push_back(eng::together(eng::rotateTo(kShakeBackSeconds, 0.f),
                                  eng::moveTo(kShakeBackSeconds, v.at(kCottonRest))));
    v.cotton->runAction(eng::sequence(std::move(shake)));
    // The finger is still down here. If the counter kept its held value, lifting it would match
    // the return row and send the cotton home in the middle of the shake.
    v.incision_counter = kCottonShaking;
    v.setCounterAfter(&V::incision_counter, kWetCottonWaiting, kDipCounterAfter);
}

// ---- 4: the antiseptic rub -------------------------------------------------------------------

// The gauge leaves left and is then parked far right for the rest of these phases.
void parkGaugeAfterRub(V& v) {
    // The slide out ends at 1.0 s; the bar is emptied after that, so it is not seen to drop on its
    // way.
    v.gauge->runAction(eng::seq(eng::delay(0.5f), eng::moveTo(0.5f, v.at(V::kGaugeAway)),
                                eng::call([&v] {
                                    v.setGauge(0.f);
                                    v.park(v.gauge, kGaugeParked);
                                })));
    v.gauge_back->runAction(eng::seq(eng::delay(0.5f), eng::moveTo(0.5f, v.at(V::kGaugeBackAway)),
                                     eng::place(v.at(kGaugeBackParked))));
}

void antisepticDone(V& v) {
    v.stopHand();
    v.stopNoise(&V::antiseptic_sound_id);
    v.dragDemo(kLegDemoStart, kLegDemoEnd, 2.0f);
    v.setGauge(100.f);
    // From an opacity of 0 the rub ends at 238, so the rest is filled in here.
    v.liquid->setOpacity(255);
    // Both sprites go back to rest first, so the cotton leaves from there and not from under the
    // finger.
    v.cotton->setPosition(v.at(kCottonRest));
    v.cotton_tip->setPosition(v.at(kCottonRest));
    v.successSound();
    parkGaugeAfterRub(v);

    V::HandOver h;
    h.tool = v.cotton;
    h.toolAway = kCottonAway;
    // The bottle takes the shadow's slot, so it leaves together with the cotton and without a
    // second sound.
    h.shadow = v.bottle;
    h.shadowAway = kBottleAway;
    h.next = v.scanner;
    h.nextRest = kScannerRest;
    // parkGaugeAfterRub already moves the gauge; a leave from handOver as well would put rival
    // moves on the same nodes.
    h.gauge.leave = false;
    h.gauge.comeBack = false;
    h.counter = &V::incision_counter;
    h.value = kScannerWaiting;
    v.handOver(h);
    v.incision_counter = kAntisepticDone;
}

void antisepticWork(V& v) {
    v.cotton->setPosition(v.touch_point);
    v.placeTip(v.cotton_tip, kCottonTip);
    // Paused on each move and resumed on contact, so the noise falls silent when the tip leaves
    // the liquid. The resume has to come before the gauge check, because antisepticDone stops the
    // noise for good.
    v.pauseNoise(&V::antiseptic_sound_id);
    if (V::meets(v.cotton_tip, v.liquid) && v.liquid->getOpacity() <= kLiquidFillLimit) {
        V::workOpacity(v.liquid, kLiquidFill);
        v.addToGauge(kAntisepticShare);
        v.resumeNoise(&V::antiseptic_sound_id);
        if (v.gaugeValue() >= kGaugeDone) antisepticDone(v);
    }
}

// ---- 7: the scan -----------------------------------------------------------------------------

void scanLeg(V& v) {
    v.liquid->setVisible(false);
    // Hiding leaves the box where it was and meets ignores visibility, so the liquid is moved away
    // too.
    v.park(v.liquid, kLiquidParked);
    v.stopHand();
    V::play("machine_button.mp3", true);
    // Ends the looped machine sound, whose id was not kept. Other effects playing at that moment
    // stop with it.
    v.afterDelay(2.0f, [] { V::stopAllSounds(); });
    v.dragDemo(kScanDemoStart, kScanDemoEnd, 3.5f);
    v.praiseAfter(2.0f);
    v.scanner->setPosition(v.at(kScannerOnLeg));
    std::vector<eng::ActionPtr> fades;
    for (int o : kScanFades) fades.push_back(eng::fadeTo(kScanFadeSeconds, o));
    v.scan->runAction(eng::sequence(std::move(fades)));
    // Both halves of the injection get the same delay and target so that they stay together. They
    // land at 3.5 s, when the counter lets them be taken.
    v.arrive(v.injection, kInjectionRest, 2.5f);
    v.arrive(v.injection_front, kInjectionRest, 2.5f, 1.f, false);
    v.incision_counter = kScanRunning;
    v.setCounterAfter(&V::incision_counter, kInjectionWaiting, 3.5f);
}

// ---- 10 and 11: the injection and its plunger ------------------------------------------------

void setInjection(V& v, Vec2 designPoint) {
    v.injection->setPosition(v.at(designPoint));
    v.injection_front->setPosition(v.at(designPoint));
}

void injectionOnScan(V& v) {
    v.tapDemo(kPlungerTapPoint, kTapPulse);
    setInjection(v, kInjectionOnScan);
    v.praiseAfter(0.1f);
    // Set without a delay, so lifting the finger leaves the injection in place and the next touch
    // can already press the plunger.
    v.incision_counter = kPlungerWaiting;
}

// The push lasts from 0 to 3 s under a looped sound. At 3.0 s the sound ends and the injection
// jumps back to rest, at 3.5 s it leaves with the scanner and the scan goes, and the cutter
// travels from 4.0 to 5.0 s, when it can be taken. A new kPushSeconds has to be carried through
// all these times.
void plungerTap(V& v) {
    v.stopHand();
    v.dragDemo(kLegDemoStart, kCutDemoEnd, 5.0f);
    v.patientPlays("pain");
    V::play("injection_levels.mp3", true);
    // A child of the injection: its scale is in the injection's own space.
    v.injection_liquid->runAction(eng::scaleTo(kPushSeconds, 1.f, 0.f));
    v.plunger->runAction(eng::moveTo(kPushSeconds, kPlungerPushed));
    // From here a second tap on the plunger finds another value and does not start the push again.
    v.incision_counter = kInjectionRunning;

    v.afterDelay(0.5f, [] { V::play("ouch.mp3"); });
    // The pain shows from 0 to 0.8 s and again from 1.3 to 1.6 s.
    v.afterDelay(0.8f, [&v] { v.patientPlays("normal"); });
    v.afterDelay(1.3f, [&v] { v.patientPlays("pain"); });
    v.afterDelay(1.6f, [&v] { v.patientPlays("normal"); });
    v.afterDelay(3.0f, [&v] {
        V::stopAllSounds();
        setInjection(v, kInjectionRest);
    });
    v.leave(v.injection, kInjectionAway, 3.5f);
    v.leave(v.injection_front, kInjectionAway, 3.5f, 0.5f, false);
    v.leave(v.scanner, kScannerAway, 3.5f, 0.5f, false);
    v.afterDelay(3.5f, [&v] {
        v.scan->setVisible(false);
        v.park(v.scan, V::kTipPark);
    });
    v.arrive(v.cutter, kCutterRest, 4.0f);
    v.setCounterAfter(&V::incision_counter, kCutterWaiting, 5.0f);
}

// ---- 14: the cut -----------------------------------------------------------------------------

void cutLeg(V& v) {
    v.stopHand();
    v.dragDemo(kLegDemoStart, kLegDemoEnd, 3.5f);
    V::play("pop_up_open.mp3");
    V::play("ouch.mp3");
    v.patientPlays("pain");
    v.cutter->setPosition(v.at(kCutStart));
    v.incision_counter = kCutRunning;
    // The 0.3 s wait and the 1 s stroke end at 1.3 s, when the cut replaces its line and the
    // cutter leaves. The retractor lands at 3.3 s, together with its counter value.
    v.cutter->runAction(eng::seq(eng::delay(0.3f), eng::moveTo(1.f, v.at(kCutEnd))));
    v.afterDelay(1.0f, [&v] { v.patientPlays("normal"); });
    v.afterDelay(1.3f, [&v] {
        v.cut->setVisible(true);
        v.cut_line->setVisible(false);
    });
    v.leave(v.cutter, kCutterAway, 1.3f);
    v.arrive(v.retractor, kRetractorRest, 2.3f);
    v.setCounterAfter(&V::incision_counter, kRetractorWaiting, 3.3f);
}

// ---- 17 and the ring taps --------------------------------------------------------------------

void setRetractor(V& v) {
    v.tapDemo(kRingTapPoint, kTapPulse);
    v.retractor->setPosition(v.at(kRetractorInCut));
    v.praiseAfter(0.1f);
    v.incision_counter = kRetractorSet;
    // The ring checks retractor_counter and not incision_counter, so this write is what lets the
    // taps in. Until then retractor_counter must be neither 0 nor 2.
    v.setCounterAfter(&V::retractor_counter, kFirstTapWaiting, 0.2f);
}

void ringTap(V& v, const RingTap& tap) {
    v.patientPlays("pain");
    v.afterDelay(0.5f, [&v] { v.patientPlays("normal"); });
    V::play("Screw_Fitting.mp3");
    V::play("ouch.mp3");
    const float s = kRingMoveSeconds;
    v.wound->runAction(eng::scaleTo(s, tap.woundScale * v.sx, tap.woundScale * v.sy));
    v.retractor_arm1->runAction(eng::moveTo(s, tap.arm1));
    v.retractor_arm2->runAction(eng::moveTo(s, tap.arm2));
    v.retractor_ring->runAction(
        eng::together(eng::moveTo(s, tap.ring), eng::rotateTo(s, kRingTurn)));
    if (tap.waiting == kFirstTapWaiting) {
        // The hand stays hidden for the 0.5 s in which the ring moves, then shows at the second
        // tap point.
        v.tapDemo(kRingTapAgain, kTapPulse, 0.5f);
        v.retractor_counter = kFirstTapRunning;
        // 0.7 s outlasts the 0.5 s of movement, so the second tap meets a ring at rest.
        v.setCounterAfter(&V::retractor_counter, kSecondTapWaiting, 0.7f);
    } else {
        v.stopHand();
        v.dragDemo(kLegDemoStart, kLegDemoEnd, 2.0f);
        v.retractor_counter = kSecondTapDone;
        // The magnifier lands at 2.0 s, the moment bone_counter becomes 0.
        v.arrive(v.magnifier, kMagnifierRest, 1.0f);
        v.setCounterAfter(&V::bone_counter, 0, 2.0f);
    }
}

// clang-format off
const V::PickUpRow kCottonToScannerPickUps[] = {
    {&V::incision_counter, kCottonWaiting,    &V::cotton,    kCottonHeld,    nullptr,             nullptr,                 &V::turnCottonForDip},
    {&V::incision_counter, kWetCottonWaiting, &V::cotton,    kWetCottonHeld, "rubbing_cream.mp3", &V::antiseptic_sound_id},
    {&V::incision_counter, kScannerWaiting,   &V::scanner,   kScannerHeld},
    {&V::incision_counter, kInjectionWaiting, &V::injection, kInjectionHeld},
};
const V::PickUpRow kCutterRetractorPickUps[] = {
    {&V::incision_counter, kCutterWaiting,    &V::cutter,    kCutterHeld,    nullptr, nullptr, &V::showCutLine},
    {&V::incision_counter, kRetractorWaiting, &V::retractor, kRetractorHeld},
};

using R = V::Rearm;
// A tool let go before its contact goes home by these rows. The wet cotton's hint comes back just
// while the gauge is empty, and the injection takes its front half along as the companion.
const V::ReturnRow kIncisionReturns[] = {
    {&V::incision_counter, kCottonHeld,    kCottonWaiting,    &V::cotton,    kCottonRest,    kDipDemoStart,  kDipDemoEnd,  R::Always,          nullptr,                 &V::straightenCotton},
    {.counter = &V::incision_counter, .held = kWetCottonHeld, .waiting = kWetCottonWaiting, .tool = &V::cotton, .rest = kCottonRest,
     .handStart = kRubDemoStart, .handEnd = kLegDemoEnd, .rearm = R::WhileGaugeEmpty, .noiseId = &V::antiseptic_sound_id, .flies = true},
    {&V::incision_counter, kScannerHeld,   kScannerWaiting,   &V::scanner,   kScannerRest,   kLegDemoStart,  kLegDemoEnd,  R::Always},
    {&V::incision_counter, kInjectionHeld, kInjectionWaiting, &V::injection, kInjectionRest, kScanDemoStart, kScanDemoEnd, R::Always,          nullptr,                 nullptr, &V::injection_front},
    {&V::incision_counter, kCutterHeld,    kCutterWaiting,    &V::cutter,    kCutterRest,    kLegDemoStart,  kCutDemoEnd,  R::Always,          nullptr,                 &V::hideCutLine},
    {&V::incision_counter, kRetractorHeld, kRetractorWaiting, &V::retractor, kRetractorRest, kLegDemoStart,  kLegDemoEnd,  R::Always},
};
// clang-format on

}  // namespace

// ---- pick-up and return extras --------------------------------------------------------------

void leg_fracture::turnCottonForDip() { cotton->setRotation(-95.f); }
// For a cotton let go before the dip; after a dip the shake turns it back.
void leg_fracture::straightenCotton() { cotton->setRotation(0.f); }
void leg_fracture::showCutLine() { cut_line->setVisible(true); }
void leg_fracture::hideCutLine() { cut_line->setVisible(false); }

// ---- phase hooks ----------------------------------------------------------------------------

void leg_fracture::incisionTouchDown() {
    // Each step leaves the counter on a value the next check does not accept, so one touch does
    // one thing: taking the injection sets 10, not the plunger's 11, and the plunger sets 12, not
    // the cutter's 13.
    runPickUps(kCottonToScannerPickUps);
    if (incision_counter == kPlungerWaiting &&
        plunger->getBoundingBox().containsPoint(touchIn(*this, injection)))
        plungerTap(*this);
    runPickUps(kCutterRetractorPickUps);
    // The first tap sets 1, and 2 follows 0.7 s later, so the second row cannot match in the same
    // pass.
    for (const RingTap& tap : kRingTaps)
        if (retractor_counter == tap.waiting &&
            retractor_ring->getBoundingBox().containsPoint(touchIn(*this, retractor)))
            ringTap(*this, tap);
}

// The tool is moved before the test, so contact is judged at its new place. A finished step
// changes the counter, and further moves of the same finger then fall through to the default.
void leg_fracture::incisionTouchMove() {
    switch (incision_counter) {
        case kCottonHeld:
            cotton->setPosition(touch_point);
            if (coversEither(*this, cotton, kBottleMouth)) dip(*this);
            break;
        case kWetCottonHeld: antisepticWork(*this); break;
        case kScannerHeld:
            scanner->setPosition(touch_point);
            if (coversEither(*this, scanner, kScanPoints)) scanLeg(*this);
            break;
        case kInjectionHeld:
            injection->setPosition(touch_point);
            injection_front->setPosition(touch_point);
            if (meets(injection, scan)) injectionOnScan(*this);
            break;
        case kCutterHeld:
            cutter->setPosition(touch_point);
            if (coversEither(*this, cutter, kCutPoints)) cutLeg(*this);
            break;
        case kRetractorHeld:
            retractor->setPosition(touch_point);
            if (coversEither(*this, retractor, kRetractorPoints)) setRetractor(*this);
            break;
        default: break;
    }
}

// After a finished contact no row matches, so the release leaves the running animation alone.
void leg_fracture::incisionTouchUp() { runReturns(kIncisionReturns); }
