// Level 3, bone phase values 0..12: the magnifier opens the close view of the bone, then the
// dirt picker, the dot remover and the rash remover clean it. rash_complet hands over to the
// tweezers once the fourth rash has faded.
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;
using V = leg_fracture;

namespace {

// bone_counter values.
constexpr int kMagnifierWaiting = 0, kMagnifierHeld = 1, kBoneViewOpening = 2;
// The remaining cleaning values come in threes: waiting, held, done. A waiting value is matched by
// a pick-up row, a held one by the touch move and a return row, and a done one by none of them, so
// a finger still down does nothing during a hand-over.
constexpr int kPickerWaiting = 3, kPickerHeld = 4, kPickerDone = 5;
constexpr int kDotRemoverWaiting = 6, kDotRemoverHeld = 7, kDotRemoverDone = 8;
constexpr int kRashRemoverWaiting = 9, kRashRemoverHeld = 10, kRashRemoved = 11;
constexpr int kRashesGone = 12, kTweezersWaiting = 13;

// Rest points and parked places.
constexpr Vec2 kMagnifierRest{580, 158};
constexpr Vec2 kPickerRest{727, 248}, kPickerAway{1200, 248};
constexpr Vec2 kDotRemoverRest{688, 164}, kDotRemoverAway{1200, 164};
constexpr Vec2 kRashRemoverRest{707, 164}, kRashRemoverAway{1200, 164};
constexpr Vec2 kTweezersRest{656, 182};
constexpr Vec2 kTipDone{2000, 20000};
constexpr Vec2 kFinishedDotParked{20000, 29999};

// The gauge beside the bone view, and where it goes between tools.
constexpr Vec2 kBoneGauge{689, 459}, kBoneGaugeBack{719, 665};
constexpr Vec2 kBoneGaugeAway{1200, 459}, kBoneGaugeBackAway{1200, 665};

// Hint paths.
constexpr Vec2 kLegDemoStart{526, 164}, kLegDemoEnd{164, 285};
constexpr Vec2 kPickerDemoStart{599, 158}, kPickerDemoEnd{207, 431};
constexpr Vec2 kDotDemoStart{597, 129}, kDotDemoEnd{248, 351};
constexpr Vec2 kRashDemoStart{622, 137}, kRashDemoEnd{255, 344};
constexpr Vec2 kTweezersDemoStart{555, 196}, kTweezersDemoEnd{146, 415};

// The wound points that the magnifier must cover, and the zoom.
constexpr Vec2 kWoundPoints[] = {{219, 312}, {283, 279}};
constexpr float kZoomSeconds = 1.f;
constexpr float kGaugeInAfter = 1.5f, kPickerInAfter = 1.5f, kPickerReadyAt = 2.5f;
constexpr Vec2 kBoneViewPlace{384, 512};
// Entry 0 is a filler, so that a place has the same index as its sprite; the sprite arrays are
// used from 1.
constexpr Vec2 kDirtPlaces[V::kDirt + 1] = {{}, {297, 443}, {355, 350}, {292, 192}};
constexpr Vec2 kSpotPlaces[V::kRashes + 1] = {{}, {338, 357}, {374, 234}, {277, 252}, {242, 324}};
constexpr Vec2 kFragmentPlace{226, 420};

// Work.
constexpr Vec2 kPickerTip{-90, 120}, kDotRemoverTip{-60, 130}, kRashRemoverTip{-40, 150};
constexpr float kHighestY = 360.f, kHeldDownY = 358.f, kPickerPinnedTipY = 463.323975f;
// kDirtShare decides when the picker is finished, because that stage ends on the gauge. kDotShare
// only moves the bar, because the dots end on their opacity.
constexpr double kWearDown = -1.2, kDirtShare = 0.29, kDotShare = 0.2;
constexpr int kPresent = 11;     // at least this counts as still there
// Adjoins kPresent so that no dot gets stuck: one left at 11 can be worked again, one left at 10
// is finished within the same contact.
constexpr int kDotFinished = 10; // at most this after a contact: the dot is gone
constexpr int kRingGone = 9;     // rings of dots at or below this go too
constexpr float kGaugeDone = 95.f;
constexpr float kOkBurstSeconds = 0.3f;

// The rash removal.
constexpr Vec2 kRashWorkPoints[V::kRashes + 1] = {{}, {382, 208}, {415, 84}, {320, 103}, {285, 173}};
constexpr float kRashFadeSeconds = 1.f, kRashGaugeRun = 25.f;
// Equals kRemoverHomeAfter + kRemoverHomeSeconds (1.0 + 0.5), so the remover is back at its rest
// point when it can be used again. It also has to stay longer than kRashFadeSeconds, because
// rash_complet looks for an opacity of exactly 0.
constexpr float kRashHeldAgainAfter = 1.5f, kRashPraiseAfter = 0.8f;
constexpr float kRemoverHomeAfter = 1.f, kRemoverHomeSeconds = 0.5f;

// Undoes the design scale, for handing a node's position to okBurst: with sx = 1.5, a layer x of
// 300 gives 200. Both scales must be non-zero.
Vec2 designOf(const V& v, Vec2 layerPoint) { return {layerPoint.x / v.sx, layerPoint.y / v.sy}; }

// ---- magnifier ------------------------------------------------------------------------------

void zoomTo(V& v, eng::Node* n, Vec2 place) {
    n->runAction(eng::together(eng::scaleTo(kZoomSeconds, v.su),
                               eng::moveTo(kZoomSeconds, v.at(place))));
}

// Runs from a touch move, so the counter leaves kMagnifierHeld here at once and the next move
// cannot open the view again. The picker sets off after 1.5 s but can be taken only at 2.5 s, when
// the counter becomes kPickerWaiting.
void openBoneView(V& v) {
    V::play("pop_up_open.mp3");
    v.stopHand();
    v.dragDemo(kPickerDemoStart, kPickerDemoEnd, kPickerReadyAt);
    v.magnifier->setVisible(false);
    zoomTo(v, v.bone_view, kBoneViewPlace);
    for (int i = 1; i <= V::kDirt; ++i) zoomTo(v, v.dirt[i], kDirtPlaces[i]);
    for (int i = 1; i <= V::kRashes; ++i) zoomTo(v, v.rashes[i], kSpotPlaces[i]);
    // Dots, rashes and both sets of rings share kSpotPlaces, so dot i lies on rash i. That table
    // is sized by kRashes; a larger kDots or kRings would read past its end.
    for (int i = 1; i <= V::kDots; ++i) zoomTo(v, v.dots[i], kSpotPlaces[i]);
    for (int i = 1; i <= V::kRings; ++i) zoomTo(v, v.rash_rings[i], kSpotPlaces[i]);
    for (int i = 1; i <= V::kRings; ++i) zoomTo(v, v.dot_rings[i], kSpotPlaces[i]);
    zoomTo(v, v.fragment, kFragmentPlace);
    v.setGauge(0.f);
    // Moves left over from an earlier phase would compete with the two arrivals started below.
    v.gauge_back->stopAllActions();
    v.gauge->stopAllActions();
    v.arrive(v.gauge_back, kBoneGaugeBack, kGaugeInAfter, 1.f, false);
    v.arrive(v.gauge, kBoneGauge, kGaugeInAfter, 1.f, false);
    v.arrive(v.picker, kPickerRest, kPickerInAfter);
    v.bone_counter = kBoneViewOpening;
    v.setCounterAfter(&V::bone_counter, kPickerWaiting, kPickerReadyAt);
}

// ---- hand-overs -----------------------------------------------------------------------------

V::GaugeTrip boneGaugeTrip(bool comeBack) {
    V::GaugeTrip g;
    g.barAway = kBoneGaugeAway;
    g.backAway = kBoneGaugeBackAway;
    g.comeBack = comeBack;
    g.barHome = kBoneGauge;
    g.backHome = kBoneGaugeBack;
    return g;
}

// Callers set bone_counter to their done value first; nextValue is the waiting value that lets the
// next tool be picked up.
void cleaningHandOver(V& v, eng::Node* tool, Vec2 away, eng::Node* next, Vec2 nextRest,
                      int nextValue) {
    V::HandOver h;
    h.tool = tool;
    h.toolAway = away;
    h.next = next;
    h.nextRest = nextRest;
    h.gauge = boneGaugeTrip(true);
    h.counter = &V::bone_counter;
    h.value = nextValue;
    v.handOver(h);
}

// ---- dirt picker ----------------------------------------------------------------------------

void pickerDone(V& v) {
    // The stage ends on the gauge, so some dirt may still be visible at this point and is cleared
    // here.
    for (int i = 1; i <= V::kDirt; ++i) v.dirt[i]->setOpacity(0);
    v.stopNoise(&V::spray_sound_id);
    v.stopHand();
    v.dragDemo(kDotDemoStart, kDotDemoEnd, 2.0f);
    v.picker_spray->setVisible(false);
    v.park(v.picker_tip, kTipDone);
    v.rewardBurst();
    v.successSound();
    v.setGauge(100.f);
    // The tool leaves from its rest point, not from wherever the finger had dragged it.
    v.picker->setPosition(v.at(kPickerRest));
    v.bone_counter = kPickerDone;
    cleaningHandOver(v, v.picker, kPickerAway, v.dot_remover, kDotRemoverRest,
                     kDotRemoverWaiting);
}

// Each move first turns spray and noise off, and the loop turns them on again only on contact with
// dirt that is still present. Wear therefore depends on the number of touch moves, not on time,
// and a tip over two pieces wears both and adds the share twice.
void pickerWork(V& v) {
    const Vec2 t = v.touch_point;
    v.picker->setPosition(t);
    v.placeTip(v.picker_tip, kPickerTip);
    v.picker_spray->setVisible(false);
    v.pauseNoise(&V::spray_sound_id);
    // Above the limit the picker's height is pinned while its x still follows the finger. The tip
    // has to be set again too, because placeTip has already run for the unpinned position.
    if (v.picker->getPositionY() > kHighestY) {
        v.picker->setPositionY(v.at(0, kHeldDownY).y);
        v.picker_tip->setPosition(t.x + v.at(kPickerTip.x, 0).x, v.at(0, kPickerPinnedTipY).y);
    }
    for (int i = 1; i <= V::kDirt; ++i) {
        eng::Sprite* d = v.dirt[i];
        if (!V::meets(v.picker_tip, d) || d->getOpacity() < kPresent) continue;
        v.picker_spray->setVisible(true);
        V::workOpacity(d, kWearDown);
        v.addToGauge(kDirtShare);
        v.resumeNoise(&V::spray_sound_id);
        // pickerDone sets every piece of dirt to opacity 0, so the rest of this loop skips them
        // and the hand-over starts only once.
        if (v.gaugeValue() >= kGaugeDone) pickerDone(v);
    }
}

// ---- dot remover ----------------------------------------------------------------------------

void finishDot(V& v, int i) {
    v.pauseNoise(&V::spray_sound_id);
    V::play("coloring_selected.mp3");
    v.okBurst(designOf(v, v.dots[i]->getPosition()), kOkBurstSeconds);
    v.praiseAfter(0.1f);
    for (int j = 1; j <= V::kDots; ++j) {
        if (v.dots[j]->getOpacity() > kRingGone) continue;
        v.dot_rings[j]->setVisible(false);
        v.park(v.dot_rings[j], V::kTipPark);
    }
    // allClear wants exactly 0, so the last few steps of opacity are dropped here; a dot left at
    // 10 would keep the stage from ending.
    v.dots[i]->setOpacity(0);
    v.park(v.dots[i], kFinishedDotParked);
}

// Counts from 1 and never reads element 0. A count of 0 gives true.
bool allClear(eng::Sprite* const* nodes, int count) {
    for (int i = 1; i <= count; ++i)
        if (nodes[i]->getOpacity() != 0) return false;
    return true;
}

void dotRemoverDone(V& v) {
    // The visibility of dot 1 serves as the "already done" mark that dotRemoverWork tests. The dot
    // is fully transparent by now, so hiding it changes nothing on screen.
    v.dots[1]->setVisible(false);
    v.stopNoise(&V::spray_sound_id);
    v.setGauge(100.f);
    v.dot_beam->setVisible(false);
    v.park(v.dot_remover_tip, kTipDone);
    v.stopHand();
    v.dragDemo(kRashDemoStart, kRashDemoEnd, 2.0f);
    v.praiseAfter(0.1f);
    v.dot_remover->setPosition(v.at(kDotRemoverRest));
    v.bone_counter = kDotRemoverDone;
    cleaningHandOver(v, v.dot_remover, kDotRemoverAway, v.rash_remover, kRashRemoverRest,
                     kRashRemoverWaiting);
}

void dotRemoverWork(V& v) {
    v.dot_remover->setPosition(v.touch_point);
    v.placeTip(v.dot_remover_tip, kDotRemoverTip);
    v.dot_beam->setVisible(false);
    v.pauseNoise(&V::spray_sound_id);
    for (int i = 1; i <= V::kDots; ++i) {
        eng::Sprite* d = v.dots[i];
        if (!V::meets(v.dot_remover_tip, d) || d->getOpacity() < kPresent) continue;
        V::workOpacity(d, kWearDown);
        v.addToGauge(kDotShare);
        v.dot_beam->setVisible(true);
        v.resumeNoise(&V::spray_sound_id);
        if (d->getOpacity() <= kDotFinished) finishDot(v, i);
        if (allClear(v.dots, V::kDots) && v.dots[1]->isVisible()) dotRemoverDone(v);
    }
}

// ---- rash remover ---------------------------------------------------------------------------

void removeRash(V& v, int i) {
    // One contact is enough here, with no gradual wear. The fading rash still counts as present
    // for a while; what stops a second removal is bone_counter, which stays at kRashRemoved for
    // 1.5 s and then returns to held, so a finger still down can go on to the next rash.
    eng::Sprite* r = v.rashes[i];
    v.rash_rings[i]->setVisible(false);
    v.park(v.rash_rings[i], V::kTipPark);
    V::play("maker_pouring_mash.mp3");
    v.afterDelay(1.0f, [] { V::stopAllSounds(); });
    v.okBurst(designOf(v, r->getPosition()), kOkBurstSeconds, 1.0f);
    r->runAction(eng::fadeTo(kRashFadeSeconds, 0));
    // Each rash is worth 25, a quarter of the full bar.
    v.gauge->runAction(eng::progressTo(kRashFadeSeconds, v.gaugeValue() + kRashGaugeRun));
    v.setCounterAfter(&V::bone_counter, kRashRemoverHeld, kRashHeldAgainAfter);
    v.rash_remover->setPosition(v.at(kRashWorkPoints[i]));
    v.praiseAfter(kRashPraiseAfter);
    // Scheduled after every rash, not just the last: the callback itself returns early while
    // another rash is still visible.
    v.scheduleOnce(&V::rash_complet, kRashHeldAgainAfter);
    v.rash_remover->runAction(eng::seq(
        eng::delay(kRemoverHomeAfter),
        eng::together(eng::easeBackInOut(eng::moveTo(kRemoverHomeSeconds, v.at(kRashRemoverRest))),
                      eng::call([] { V::play("tool_fly_back.mp3"); }))));
    v.bone_counter = kRashRemoved;
}

// All four rashes in one pass: a tip over two removes both.
void rashRemoverWork(V& v) {
    // The tip is placed once, before the loop. removeRash moves the tool but not the tip, so later
    // rashes are still tested where the finger is.
    v.rash_remover->setPosition(v.touch_point);
    v.placeTip(v.rash_remover_tip, kRashRemoverTip);
    for (int i = 1; i <= V::kRashes; ++i)
        if (V::meets(v.rash_remover_tip, v.rashes[i]) && v.rashes[i]->getOpacity() >= kPresent)
            removeRash(v, i);
}

// Only shows rings and never hides any, so spots already cleaned stay without a ring when the tool
// is taken again.
void showRingsOfPresent(eng::Sprite* const* rings, eng::Sprite* const* spots, int count) {
    for (int i = 1; i <= count; ++i)
        if (spots[i]->getOpacity() >= kPresent) rings[i]->setVisible(true);
}

void hideRings(eng::Sprite* const* rings, int count) {
    for (int i = 1; i <= count; ++i) rings[i]->setVisible(false);
}

// clang-format off
const V::PickUpRow kCleaningPickUps[] = {
    {&V::bone_counter, kMagnifierWaiting,   &V::magnifier,    kMagnifierHeld},
    {&V::bone_counter, kPickerWaiting,      &V::picker,       kPickerHeld,      "spray.mp3",  &V::spray_sound_id},
    {&V::bone_counter, kDotRemoverWaiting,  &V::dot_remover,  kDotRemoverHeld,  "laser2.mp3", &V::spray_sound_id, &V::showDotRings},
    {&V::bone_counter, kRashRemoverWaiting, &V::rash_remover, kRashRemoverHeld, nullptr,      nullptr,            &V::showRashRings},
};

using R = V::Rearm;
// Each row turns a held value back into the waiting value of the same tool. The opening and done
// values have no row, so lifting the finger then does not disturb a tool that is being moved by a
// hand-over.
const V::ReturnRow kCleaningReturns[] = {
    {&V::bone_counter, kMagnifierHeld,   kMagnifierWaiting,   &V::magnifier,    kMagnifierRest,   kLegDemoStart,    kLegDemoEnd,    R::Always},
    {&V::bone_counter, kPickerHeld,      kPickerWaiting,      &V::picker,       kPickerRest,      kPickerDemoStart, kPickerDemoEnd, R::WhileGaugeEmpty, &V::spray_sound_id, &V::pickerHome},
    {&V::bone_counter, kDotRemoverHeld,  kDotRemoverWaiting,  &V::dot_remover,  kDotRemoverRest,  kDotDemoStart,    kDotDemoEnd,    R::WhileGaugeEmpty, &V::spray_sound_id, &V::dotRemoverHome},
    {&V::bone_counter, kRashRemoverHeld, kRashRemoverWaiting, &V::rash_remover, kRashRemoverRest, kRashDemoStart,   kRashDemoEnd,   R::WhileGaugeEmpty, nullptr,            &V::rashRemoverHome},
};
// clang-format on

}  // namespace

// ---- pick-up and return extras --------------------------------------------------------------

void leg_fracture::showDotRings() { showRingsOfPresent(dot_rings, dots, kDots); }
void leg_fracture::showRashRings() { showRingsOfPresent(rash_rings, rashes, kRashes); }
// After a lift no touch move follows to switch the spray off, so the return has to do it.
void leg_fracture::pickerHome() { picker_spray->setVisible(false); }
void leg_fracture::dotRemoverHome() {
    hideRings(dot_rings, kRings);
    dot_beam->setVisible(false);
}
void leg_fracture::rashRemoverHome() { hideRings(rash_rings, kRings); }

// ---- the hand-over to the tweezers ----------------------------------------------------------

void leg_fracture::rash_complet(float) {
    for (int i = 1; i <= kRashes; ++i)
        if (rashes[i]->getOpacity() != 0) return;
    if (!rashes[1]->isVisible()) return;  // already handed over
    stopHand();
    dragDemo(kTweezersDemoStart, kTweezersDemoEnd, 2.0f);
    rash_remover->setPosition(at(kRashRemoverRest));
    park(rash_remover_tip, kTipDone);
    HandOver h;
    h.tool = rash_remover;
    h.toolAway = kRashRemoverAway;
    h.next = tweezers;
    h.nextRest = kTweezersRest;
    h.gauge = boneGaugeTrip(false);
    h.counter = &leg_fracture::bone_counter;
    h.value = kTweezersWaiting;
    handOver(h);
    // Sets the mark tested at the top, so a later scheduled call cannot hand over a second time.
    rashes[1]->setVisible(false);
    bone_counter = kRashesGone;
}

// ---- phase hooks ----------------------------------------------------------------------------

void leg_fracture::boneCleaningTouchDown() { runPickUps(kCleaningPickUps); }

void leg_fracture::boneCleaningTouchMove() {
    switch (bone_counter) {
        case kMagnifierHeld:
            // Covering either wound point opens the view; both are not needed.
            magnifier->setPosition(touch_point);
            if (boxContains(magnifier, kWoundPoints[0]) || boxContains(magnifier, kWoundPoints[1]))
                openBoneView(*this);
            break;
        case kPickerHeld: pickerWork(*this); break;
        case kDotRemoverHeld: dotRemoverWork(*this); break;
        case kRashRemoverHeld: rashRemoverWork(*this); break;
        default: break;
    }
}

void leg_fracture::boneCleaningTouchUp() { runReturns(kCleaningReturns); }
