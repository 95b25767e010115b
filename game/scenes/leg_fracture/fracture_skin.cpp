// Level 3, skin phase (skin_counter 0..17): shower, foam spray, trimmer, shower again, cream
// tube and laser, six rub steps counted in move events. The laser's hand-over opens the
// incision phase.
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;
using V = leg_fracture;

namespace {

// Counter values: waiting, held and done of each tool.
constexpr int kShowerWaiting = 0, kShowerHeld = 1, kShowerDone = 2;
// Done values fill the gap between tools: skinDone writes one at once and the next waiting value
// follows with the hand-over, so for a while no pick-up, drag or return row matches.
constexpr int kSprayWaiting = 3, kSprayHeld = 4, kSprayDone = 5;
constexpr int kTrimmerWaiting = 6, kTrimmerHeld = 7, kTrimmerDone = 8;
constexpr int kRinseWaiting = 9, kRinseHeld = 10, kRinseDone = 11;
constexpr int kCreamWaiting = 12, kCreamHeld = 13, kCreamDone = 14;
constexpr int kLaserWaiting = 15, kLaserHeld = 16, kLaserDone = 17;

// Rest points and the parked places they leave to.
constexpr Vec2 kShowerRest{633, 151}, kShowerAway{1200, 151};
constexpr Vec2 kSprayRest{615, 221}, kSprayAway{1200, 221};
constexpr Vec2 kSprayShadowRest{615, 121}, kSprayShadowAway{1200, 121};
constexpr Vec2 kTrimmerRest{622, 200}, kTrimmerAway{1200, 200};
constexpr Vec2 kTrimmerShadowRest{609, 172}, kTrimmerShadowAway{1200, 172};
constexpr Vec2 kTubeRest{622, 200}, kTubeAway{1200, 200};
constexpr Vec2 kLaserRest{667, 180}, kLaserAway{1200, 180};
constexpr Vec2 kCottonRest{433, 191}, kBottleRest{664, 215};
constexpr Vec2 kShowerTipDone{2000, 20000};

// Hint paths.
constexpr Vec2 kLegDemoStart{526, 164}, kLegDemoEnd{164, 285};
constexpr Vec2 kFoamDemoStart{491, 189}, kFoamDemoEnd{152, 274};
constexpr Vec2 kDipDemoStart{427, 307}, kDipDemoEnd{661, 406};  // cotton to the bottle
constexpr float kLaserDoneHandRotation = -210.f;

// Tip offsets from the finger.
constexpr Vec2 kShowerTip{-80, 90}, kSprayTip{-20, 90}, kTrimmerTip{-80, 10};
constexpr Vec2 kCreamTip{-110, 20}, kLaserTip{-190, 15};

// Work per contact.
constexpr double kShowerShare = 0.6, kSprayShare = 0.035, kTrimmerShare = 0.04;
constexpr double kCreamShare = 0.7, kLaserShare = 0.4;
// workOpacity truncates toward zero, so these are not the real steps: 100 + 2.1 gives 102, and 255
// - 0.4 gives 254. Filling adds 2 per contact and the laser takes a whole 1.
constexpr double kFoamFill = 2.1, kFoamShave = -4, kLaserBurn = -0.4;
constexpr int kFoamFillLimit = 244;  // at most this before filling
// Keeps the shaving in range: the lowest foam opacity still worked is 11, and 11 - 4 leaves 7,
// never a negative value.
constexpr int kPresent = 11;         // at least this before taking away
constexpr int kOpaque = 255, kClear = 0;
// With the laser's share of 0.4, 95 takes 238 contacts. The skin allows 245, one for each opacity
// from 255 down to 11, worth 98 in all. A smaller share or a stronger burn could leave the gauge
// short with nothing left to burn.
constexpr float kGaugeDone = 95.f, kTrimmerGaugeDone = 90.f;

// Height and side limits, compared with the plain numbers.
constexpr float kHighestY = 360.f, kHeldDownY = 358.f;
constexpr float kLaserLeftmostX = 487.f, kLaserHeldX = 489.f;
constexpr float kLaserPinnedTipX = 225.599274f, kLaserPinnedTipY = 374.985992f;

// Equal to the 0.3 s flight home, so the shadow reappears as the tool lands.
constexpr float kShadowBackAfter = 0.3f;

// ---- the done of a step ---------------------------------------------------------------------

struct SkinDone {
    // Member pointers rather than sprites, so the rows can be constants that exist before any
    // scene does; skinDone resolves them against the scene it is given.
    V::SpriteField tool;
    Vec2 rest, away;
    V::SoundId noise;
    void (*hideEffect)(V&);
    Vec2 demoStart, demoEnd;
    float demoAfter;
    bool reward;
    // Runs before the hand-over is built, so it can set up what is about to leave, such as a
    // shadow hidden since the pick-up.
    void (*also)(V&);
    V::SpriteField shadow;  // leaves with the tool
    Vec2 shadowAway;
    V::SpriteField next;
    Vec2 nextRest;
    V::SpriteField nextShadow;
    Vec2 nextShadowRest;
    // Goes into skin_counter at once, while nextValue goes into nextCounter only when the
    // hand-over's timer fires.
    int doneValue;
    V::Counter nextCounter;
    int nextValue;
};

void hideShowerSpray(V& v) { v.shower_spray->setVisible(false); }
void hideFoamSpray(V& v) { v.foam_spray->setVisible(false); }
void hideCrumbs(V& v) { v.trimmer_crumbs->setVisible(false); }
void hideTubeRoll(V& v) { v.tube_roll->setVisible(false); }
void hideLaserBeam(V& v) { v.laser_beam->setVisible(false); }

void parkShowerTip(V& v) { v.park(v.shower_tip, kShowerTipDone); }
// The gauge can reach 95 while some foam is still thin or untouched, so the rest is filled here.
// The shadow, hidden at pick-up, is shown again so that it is seen leaving with the can.
void foamFull(V& v) {
    for (int i = 1; i <= V::kFoam; ++i) v.foam[i]->setOpacity(kOpaque);
    v.spray_shadow->setVisible(true);
}
// The step ends at 90 on the gauge, which can leave foam on the leg; this clears it before the
// rinse.
void foamGone(V& v) {
    for (int i = 1; i <= V::kFoam; ++i) v.foam[i]->setOpacity(kClear);
    v.trimmer_shadow->setVisible(true);
}
void parkTubeTip(V& v) { v.park(v.tube_tip, V::kTipPark); }
// 238 contacts take the skin from 255 only to 17, so the remainder is cleared here.
void laserOff(V& v) {
    v.trimmed_skin->setOpacity(kClear);
    v.park(v.laser_tip, V::kTipPark);
}

// clang-format off
const SkinDone kShowerDoneRow{
    &V::shower, kShowerRest, kShowerAway, &V::spray_sound_id, hideShowerSpray,
    kFoamDemoStart, kFoamDemoEnd, 2.0f, true, parkShowerTip, nullptr, {},
    &V::spray, kSprayRest, &V::spray_shadow, kSprayShadowRest,
    kShowerDone, &V::skin_counter, kSprayWaiting};
const SkinDone kSprayDoneRow{
    &V::spray, kSprayRest, kSprayAway, &V::foam_sound_id, hideFoamSpray,
    kLegDemoStart, kLegDemoEnd, 1.3f, false, foamFull, &V::spray_shadow, kSprayShadowAway,
    &V::trimmer, kTrimmerRest, &V::trimmer_shadow, kTrimmerShadowRest,
    kSprayDone, &V::skin_counter, kTrimmerWaiting};
const SkinDone kTrimmerDoneRow{
    &V::trimmer, kTrimmerRest, kTrimmerAway, &V::trimmer_sound_id, hideCrumbs,
    kLegDemoStart, kLegDemoEnd, 2.0f, true, foamGone, &V::trimmer_shadow, kTrimmerShadowAway,
    &V::shower, kShowerRest, nullptr, {},
    kTrimmerDone, &V::skin_counter, kRinseWaiting};
const SkinDone kRinseDoneRow{
    &V::shower, kShowerRest, kShowerAway, &V::spray_sound_id, hideShowerSpray,
    kLegDemoStart, kLegDemoEnd, 2.0f, true, parkShowerTip, nullptr, {},
    &V::tube, kTubeRest, nullptr, {},
    kRinseDone, &V::skin_counter, kCreamWaiting};
const SkinDone kCreamDoneRow{
    &V::tube, kTubeRest, kTubeAway, &V::cream_sound_id, hideTubeRoll,
    kLegDemoStart, kLegDemoEnd, 2.0f, true, parkTubeTip, nullptr, {},
    &V::laser, kLaserRest, nullptr, {},
    kCreamDone, &V::skin_counter, kLaserWaiting};
// The only row that moves another counter: skin_counter stays at 17 and incision_counter becomes
// 0. The bottle uses the shadow slot simply to arrive together with the cotton, without a second
// sound.
const SkinDone kLaserDoneRow{
    &V::laser, kLaserRest, kLaserAway, &V::laser_sound_id, hideLaserBeam,
    kDipDemoStart, kDipDemoEnd, 2.0f, true, laserOff, nullptr, {},
    &V::cotton, kCottonRest, &V::bottle, kBottleRest,
    kLaserDone, &V::incision_counter, 0};
// clang-format on

void skinDone(V& v, const SkinDone& d) {
    // The old hint has to stop before dragDemo sets a new path and schedules the hand again,
    // otherwise it could still be moving along the finished step's path.
    v.stopHand();
    v.dragDemo(d.demoStart, d.demoEnd, d.demoAfter);
    v.stopNoise(d.noise);
    d.also(v);
    if (d.reward) v.rewardBurst();
    v.successSound();
    v.setGauge(100.f);
    d.hideEffect(v);
    eng::Sprite* tool = v.*d.tool;
    // The tool is wherever the finger dragged it, so it is set back on its rest point first and
    // the flight away starts from there.
    tool->setPosition(v.at(d.rest));

    V::HandOver h;
    h.tool = tool;
    h.toolAway = d.away;
    if (d.shadow) {
        h.shadow = v.*d.shadow;
        h.shadowAway = d.shadowAway;
    }
    h.next = v.*d.next;
    h.nextRest = d.nextRest;
    if (d.nextShadow) {
        h.nextShadow = v.*d.nextShadow;
        h.nextShadowRest = d.nextShadowRest;
    }
    // counterAt keeps its default of 2 s, the moment the next tool has landed after its 1 s delay
    // and 1 s move. The gauge trip is also left at its default, which empties the gauge for the
    // next step.
    h.counter = d.nextCounter;
    h.value = d.nextValue;
    v.handOver(h);
    // Closes the step within the same move event. Later moves find no held value, the foam loops
    // stop, and the lift matches no return row that would fly the tool home against the hand-over.
    v.skin_counter = d.doneValue;
}

// ---- drag work ------------------------------------------------------------------------------

// Shower, both times: the spray plays only during move events in contact.
void showerWork(V& v, const SkinDone& done) {
    v.placeTip(v.shower_tip, kShowerTip);
    v.shower->setPosition(v.touch_point);
    v.shower_spray->setVisible(false);
    // Paused on each move and resumed only on contact, so the sound and the spray drop out as soon
    // as a move misses the leg.
    v.pauseNoise(&V::spray_sound_id);
    // Only the drawn shower is held down; the tip was already placed from the finger, so contact
    // still follows the finger.
    if (v.shower->getPositionY() > kHighestY) v.shower->setPositionY(v.at(0, kHeldDownY).y);
    // In the rinse the hair is already transparent, but meets compares boxes alone, so it still
    // serves as the target.
    if (V::meets(v.shower_tip, v.hair)) {
        v.resumeNoise(&V::spray_sound_id);
        v.addToGauge(kShowerShare);
        v.shower_spray->setVisible(true);
    }
    if (v.gaugeValue() >= kGaugeDone) skinDone(v, done);
}

// Spray: every foam sprite under the tip fills and counts; the step can end mid-walk.
void sprayWork(V& v) {
    // The counter test is needed because skinDone sets the gauge to 100: without it each remaining
    // sprite would pass the gauge check, finish the step again and pull the can back to the
    // finger.
    for (int i = 1; i <= V::kFoam && v.skin_counter == kSprayHeld; ++i) {
        v.spray->setPosition(v.touch_point);
        v.placeTip(v.spray_tip, kSprayTip);
        eng::Sprite* f = v.foam[i];
        if (V::meets(v.spray_tip, f) && f->getOpacity() <= kFoamFillLimit) {
            V::workOpacity(f, kFoamFill);
            // Counted per sprite, not per move: ten sprites under the tip add 0.35 in one event.
            v.addToGauge(kSprayShare);
            v.resumeNoise(&V::foam_sound_id);
            // Not hidden again between contacts; sprayHome or skinDone turns it off.
            v.foam_spray->setVisible(true);
        }
        if (v.gaugeValue() >= kGaugeDone) skinDone(v, kSprayDoneRow);
    }
}

// Trimmer: shaves foam off; the first contact shows the trimmed skin under the hair.
void trimmerWork(V& v) {
    for (int i = 1; i <= V::kFoam && v.skin_counter == kTrimmerHeld; ++i) {
        v.trimmer->setPosition(v.touch_point);
        v.placeTip(v.trimmer_tip, kTrimmerTip);
        eng::Sprite* f = v.foam[i];
        if (V::meets(v.trimmer_tip, f) && f->getOpacity() >= kPresent) {
            V::workOpacity(f, kFoamShave);
            v.hair->setOpacity(kClear);
            // Full opacity here is the stock that the laser later burns down, so its contact
            // budget depends on this line.
            v.trimmed_skin->setOpacity(kOpaque);
            v.addToGauge(kTrimmerShare);
            v.resumeNoise(&V::trimmer_sound_id);
            v.trimmer_crumbs->setVisible(true);
            if (v.gaugeValue() >= kTrimmerGaugeDone) skinDone(v, kTrimmerDoneRow);
        }
    }
}

// Same pattern as the shower, with the trimmed skin as target. It leaves that skin's opacity
// alone, so the laser still starts from 255; 136 contacts at 0.7 finish the step.
void creamWork(V& v) {
    v.tube->setPosition(v.touch_point);
    v.placeTip(v.tube_tip, kCreamTip);
    v.tube_roll->setVisible(false);
    v.pauseNoise(&V::cream_sound_id);
    if (V::meets(v.tube_tip, v.trimmed_skin)) {
        v.tube_roll->setVisible(true);
        v.resumeNoise(&V::cream_sound_id);
        v.addToGauge(kCreamShare);
    }
    if (v.gaugeValue() >= kGaugeDone) skinDone(v, kCreamDoneRow);
}

// Laser: held down below y 360 and right of x 487, its tip then pinned to the limit.
void laserWork(V& v) {
    const Vec2 t = v.touch_point;
    v.laser->setPosition(t);
    v.laser_beam->setVisible(false);
    v.pauseNoise(&V::laser_sound_id);
    if (v.laser->getPositionY() < kHighestY) v.placeTip(v.laser_tip, kLaserTip);
    if (v.laser->getPositionX() > kLaserLeftmostX) v.placeTip(v.laser_tip, kLaserTip);
    if (v.laser->getPositionX() < kLaserLeftmostX) {
        v.laser_tip->setPosition(v.at(kLaserPinnedTipX, 0).x, t.y + v.at(0, kLaserTip.y).y);
        v.laser->setPositionX(v.at(kLaserHeldX, 0).x);
    }
    // Runs after the side limit and overrides its tip: at scale 1 a finger at (400, 500) leaves
    // the laser at (489, 358) and the tip at x 210, not 225.6.
    if (v.laser->getPositionY() > kHighestY) {
        v.laser_tip->setPosition(t.x + v.at(kLaserTip.x, 0).x, v.at(0, kLaserPinnedTipY).y);
        v.laser->setPositionY(v.at(0, kHeldDownY).y);
    }
    if (V::meets(v.laser_tip, v.trimmed_skin) && v.trimmed_skin->getOpacity() >= kPresent) {
        V::workOpacity(v.trimmed_skin, kLaserBurn);
        v.addToGauge(kLaserShare);
        v.laser_beam->setVisible(true);
        v.resumeNoise(&V::laser_sound_id);
        if (v.gaugeValue() >= kGaugeDone) {
            // Turned before skinDone schedules the next hint, which shows the cotton going to the
            // bottle instead of a stroke along the leg.
            v.hand->setRotation(kLaserDoneHandRotation);
            skinDone(v, kLaserDoneRow);
        }
    }
}

// clang-format off
const V::PickUpRow kSkinPickUps[] = {
    {&V::skin_counter, kShowerWaiting,  &V::shower,  kShowerHeld,  "spray.mp3",                  &V::spray_sound_id},
    {&V::skin_counter, kSprayWaiting,   &V::spray,   kSprayHeld,   "A_ShavingCream_Loop.mp3",    &V::foam_sound_id,    &V::hideSprayShadow},
    {&V::skin_counter, kTrimmerWaiting, &V::trimmer, kTrimmerHeld, "A_ElectricShavers_Loop.mp3", &V::trimmer_sound_id, &V::hideTrimmerShadow},
    {&V::skin_counter, kRinseWaiting,   &V::shower,  kRinseHeld,   "spray.mp3",                  &V::spray_sound_id},
    {&V::skin_counter, kCreamWaiting,   &V::tube,    kCreamHeld,   "rubbing_cream.mp3",          &V::cream_sound_id},
    {&V::skin_counter, kLaserWaiting,   &V::laser,   kLaserHeld,   "laser2.mp3",                 &V::laser_sound_id},
};

constexpr auto kGaugeRule = V::Rearm::WhileGaugeEmpty;
// Each path repeats the one shown when the step opened, so a change to a demo in the done rows
// belongs here too.
const V::ReturnRow kSkinReturns[] = {
    {&V::skin_counter, kShowerHeld,  kShowerWaiting,  &V::shower,  kShowerRest,  kLegDemoStart,  kLegDemoEnd,  kGaugeRule, &V::spray_sound_id,   &V::showerHome},
    {&V::skin_counter, kSprayHeld,   kSprayWaiting,   &V::spray,   kSprayRest,   kFoamDemoStart, kFoamDemoEnd, kGaugeRule, &V::foam_sound_id,    &V::sprayHome},
    {&V::skin_counter, kTrimmerHeld, kTrimmerWaiting, &V::trimmer, kTrimmerRest, kLegDemoStart,  kLegDemoEnd,  kGaugeRule, &V::trimmer_sound_id, &V::trimmerHome},
    {&V::skin_counter, kRinseHeld,   kRinseWaiting,   &V::shower,  kShowerRest,  kLegDemoStart,  kLegDemoEnd,  kGaugeRule, &V::spray_sound_id,   &V::showerHome},
    {&V::skin_counter, kCreamHeld,   kCreamWaiting,   &V::tube,    kTubeRest,    kLegDemoStart,  kLegDemoEnd,  kGaugeRule, &V::cream_sound_id,   &V::tubeHome},
    {&V::skin_counter, kLaserHeld,   kLaserWaiting,   &V::laser,   kLaserRest,   kLegDemoStart,  kLegDemoEnd,  kGaugeRule, &V::laser_sound_id,   &V::laserHome},
};
// clang-format on

}  // namespace

// ---- pick-up and return extras --------------------------------------------------------------

void leg_fracture::hideSprayShadow() { spray_shadow->setVisible(false); }
void leg_fracture::hideTrimmerShadow() { trimmer_shadow->setVisible(false); }

void leg_fracture::showerHome() { hideShowerSpray(*this); }
void leg_fracture::sprayHome() {
    hideFoamSpray(*this);
    // Waits out the flight; shown at once, the shadow would lie at the rest point without its can.
    spray_shadow->runAction(eng::seq(eng::delay(kShadowBackAfter), eng::show()));
}
void leg_fracture::trimmerHome() {
    hideCrumbs(*this);
    trimmer_shadow->runAction(eng::seq(eng::delay(kShadowBackAfter), eng::show()));
}
void leg_fracture::tubeHome() { hideTubeRoll(*this); }
void leg_fracture::laserHome() { hideLaserBeam(*this); }

// ---- phase hooks ----------------------------------------------------------------------------

void leg_fracture::skinTouchDown() { runPickUps(kSkinPickUps); }

// Only held values do work. Both shower steps share one function and differ just in the done row
// passed, which decides whether the spray or the cream tube comes next.
void leg_fracture::skinTouchMove() {
    switch (skin_counter) {
        case kShowerHeld: showerWork(*this, kShowerDoneRow); break;
        case kSprayHeld: sprayWork(*this); break;
        case kTrimmerHeld: trimmerWork(*this); break;
        case kRinseHeld: showerWork(*this, kRinseDoneRow); break;
        case kCreamHeld: creamWork(*this); break;
        case kLaserHeld: laserWork(*this); break;
        default: break;
    }
}

void leg_fracture::skinTouchUp() { runReturns(kSkinReturns); }
