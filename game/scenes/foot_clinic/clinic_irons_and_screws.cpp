// Level 1, steps 29 to 31: two irons onto the bones, six screws into the six holes, then the
// drill, now a screwdriver, drives each screw; the bones straighten and the x-ray view leaves.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

// Opacity markers.
constexpr int kFree = 255;
// State is kept in the opacity, just under 255 where the eye does not notice it. The same number
// means different things by node and step: 254 is a held iron or screw, a ring whose hole is
// filled, or a screw already driven.
constexpr int kHeld = 254;
constexpr int kOnBigToe = 253;    // iron over holes 1-3
constexpr int kOnIndexToe = 252;  // iron over holes 4-6
constexpr int kScrewPlaced = 253;
// Equal to the held marker of step 30. The two do not clash because moveScrew() sets every screw
// back to 255 before step 31 starts.
constexpr int kScrewDriven = 254;
constexpr int kRingHoldsScrew = 254;
constexpr int kRingScrewDriven = 253;

// An iron is tested against this one hole only, not against all three that it covers.
constexpr int kBigToeFirstHole = 0;    // hole 1
constexpr int kIndexToeFirstHole = 3;  // hole 4

// ---- step 29: irons ---------------------------------------------------------------------------
struct Iron {
    // A pointer to member lets one constant table serve any view; the sprite is found with
    // this->*node.
    eng::Sprite* Clinic_View::*node;
    const char* heldPicture;
    Vec2 home;
};
// Exactly two entries: moveIrons() finds the other iron as entry 1 - i.
const Iron kIrons[2] = {{&Clinic_View::firstIron, "iron_on_bone_big_finger.png", {625, 70}},
                        {&Clinic_View::secondIron, "iron_on_bone_index_finger.png", {625, 110}}};
constexpr float kHeldIronTurn = 10.f;
constexpr Vec2 kIronOnBigToe{277.2f, 686.87f};
constexpr Vec2 kIronOnIndexToe{189.6f, 676.96f};
constexpr float kIronJumpSeconds = 0.3f;
constexpr float kPlacedJumpHeight = 30.f;
constexpr float kIronInputAfter = 0.3f;
constexpr float kIronHomeSeconds = 0.1f;

// ---- step 30: screws --------------------------------------------------------------------------
constexpr Vec2 kScrewOffer{600, 120};
// The raw 800 keeps the waiting screws far to the right whatever the scale; at sx = 1 they stand
// at x = 1445.
constexpr float kScrewsWaitX = 645, kScrewsWaitY = 135, kScrewsWaitRaw = 800;
constexpr float kHeldScrewScale = 1.5f;
constexpr float kScrewInAfter = 0.5f;
constexpr float kNextScrewAfter = 0.2f;
constexpr float kScrewInSeconds = 1.0f;
constexpr float kScrewJumpSeconds = 0.2f;
constexpr float kScrewInputAfter = 0.2f;
constexpr Vec2 kScrewHintStart{703, 145};
constexpr Vec2 kScrewHintEnd{355, 742};
constexpr float kScrewHintAfter = 0.2f;
constexpr Vec2 kFirstScrewHintStart{710, 160};
constexpr Vec2 kFirstScrewHintEnd{348, 743};
constexpr float kFirstScrewHintAfter = 1.7f;
// The first screw arrives after 0.5 + 1.0 = 1.5 seconds, so input opens 0.1 later and the hint
// follows at 1.7.
constexpr float kFirstScrewInputAfter = 1.6f;

// ---- step 31: screwdriver ---------------------------------------------------------------------
constexpr Vec2 kDriverHome{650, 100};
constexpr Vec2 kTipRestRaw{-80, 37};    // tip box beside the screwdriver at rest
constexpr Vec2 kTipDragRaw{-80, 38};    // and beside the finger while dragged
constexpr float kDriverInAfter = 0.5f;
constexpr float kDriverInSeconds = 1.0f;
constexpr float kTipRestSeconds = 0.1f;
constexpr float kDriverFrameSeconds = 0.15f;
constexpr float kToScrewSeconds = 0.2f;
constexpr float kDriveNoiseAfter = 0.2f;
// Counted from the start of the noise, so the screw is finished 0.2 + 1.2 = 1.4 seconds after the
// tip touches it.
constexpr float kDrivingSeconds = 1.2f;
constexpr float kDriverBackSeconds = 0.5f;
constexpr Vec2 kDriverHintStart{730, 160};
constexpr Vec2 kDriverHintEnd{343, 743};
constexpr float kDriverHintAfter = 1.7f;
constexpr float kDriveHintAfter = 1.6f;
constexpr float kDriverInputAfter = 1.7f;

// ---- end of step 31: the bones straighten, the view leaves --------------------------------------
constexpr float kBonesDoneAt = 1.7f;
constexpr float kDriverAwaySeconds = 1.0f;
constexpr float kDriverAwayRaw = 700.f;
constexpr float kStraightenAfter = 1.8f;
constexpr float kStraightenSeconds = 0.5f;
// The bones are straight at 1.8 + 0.5 = 2.3 seconds and stay in view until 5.0. The view is gone
// at 5.5, when the clamp hint begins, and input opens at 5.6.
constexpr float kViewOutAfter = 5.f;
constexpr float kViewOutSeconds = 0.5f;
constexpr float kViewAwayRaw = -800.f;
constexpr float kBonesBurstAt = 1.9f;
constexpr Vec2 kClampHintPoint{380, 530};
constexpr float kClampHintAfter = 5.5f;
constexpr float kClampInputAfter = 5.6f;

constexpr float kDoneCueAfter = 0.5f;
constexpr float kPatientAfter = 0.1f;
constexpr float kIronsBurstAt = 0.1f;
constexpr float kScrewsBurstAt = 0.5f;

}  // namespace

// The reward burst where the node stands when it fires.
static void burstAtNodeAfter(Clinic_View* v, float delaySeconds, const char* file,
                             const eng::Node* node) {
    v->runAction(eng::seq(eng::delay(delaySeconds), eng::call([v, file, node] {
                              // Read when the delay ends, so a node that is still moving gets the
                              // burst at its position of that moment. The node must live until
                              // then.
                              const Vec2 p = node->getPosition();
                              // rewardBurst() scales its point through at(), so the layer position
                              // is divided by the scales first. With sx = 0.5, a node at x = 300
                              // is passed as 600 and comes out at 300 again.
                              v->rewardBurst(file, {p.x / v->sx, p.y / v->sy},
                                             Clinic_View::Praise::VoiceFirst);
                          })));
}

// ---- step 29 ----------------------------------------------------------------------------------

// A touch inside both irons picks up both: the touch frame calls this once per iron.
void Clinic_View::pickUpIron(eng::Sprite* iron) {
    stopHand();
    play("tools_picked.mp3");
    grabFlag = 1;
    iron->setOpacity(kHeld);
    carry.pickUp(iron);  // both irons may be taken by one touch: each one's flight stops
}

void Clinic_View::moveIrons() {
    bool placed = false;
    // Shared by both bones. The marker written here is what the other iron's test and the end
    // check read, so it must be set within the same move event.
    auto place = [&](eng::Sprite* iron, int marker, Vec2 point) {
        grabFlag = 0;
        touchLock = 1;
        play("button_touch_Wood.mp3");
        iron->setOpacity(marker);
        iron->runAction(eng::jumpTo(kIronJumpSeconds, at(point), kPlacedJumpHeight, 1));
        openInputAfter(kIronInputAfter);
        placed = true;
    };

    for (int i = 0; i < 2; ++i) {
        eng::Sprite* iron = this->*kIrons[i].node;
        const eng::Sprite* other = this->*kIrons[1 - i].node;
        // Only irons marked as held follow the finger; one already placed keeps its marker and its
        // bone.
        if (iron->getOpacity() != kHeld) continue;
        // Position, picture and turn all change the bounding box, so they come before the hole
        // tests.
        iron->setPosition(touchPoint);
        iron->setTexture(kIrons[i].heldPicture);
        iron->setRotation(kHeldIronTurn);
        // Both tests run: an iron meeting both holes ends on the index toe bone.
        if (iron->getBoundingBox().intersectsRect(holes[kBigToeFirstHole]->getBoundingBox()) &&
            other->getOpacity() != kOnBigToe)
            place(iron, kOnBigToe, kIronOnBigToe);
        // The check on the other iron keeps both off the same bone. If one touch holds both over
        // hole 1, the first takes the big toe, and the second finds that marker and is sent home
        // below.
        if (iron->getBoundingBox().intersectsRect(holes[kIndexToeFirstHole]->getBoundingBox()) &&
            other->getOpacity() != kOnIndexToe)
            place(iron, kOnIndexToe, kIronOnIndexToe);
    }

    const int a = firstIron->getOpacity(), b = secondIron->getOpacity();
    // Either iron may lie on either bone; what counts is that the two bones are covered by
    // different irons.
    if ((a == kOnBigToe && b == kOnIndexToe) || (a == kOnIndexToe && b == kOnBigToe)) {
        grabFlag = 0;
        stepNo = 30;
        touchLock = 1;
        unschedule(&Clinic_View::get_touch);
        play("wolf_pain_1.mp3");
        burstAtNodeAfter(this, kIronsBurstAt, "successParticles.plist", firstIron);
        for (eng::Sprite* screw : screws) {
            screw->setPosition(at(kScrewsWaitX, kScrewsWaitY, kScrewsWaitRaw));
            screw->setScale(kHeldScrewScale * su);
        }
        // Only the first screw slides in here. Each later one is called by moveScrew() when the
        // one before it has been placed.
        screws[0]->runAction(eng::seq(eng::delay(kScrewInAfter),
                                      eng::easeBackOut(eng::moveTo(kScrewInSeconds, at(kScrewOffer)))));
        runAction(eng::seq(eng::delay(kDoneCueAfter), eng::call([] { play("close_popup.mp3"); })));
        dragDemoAfter(kFirstScrewHintStart, kFirstScrewHintEnd, kFirstScrewHintAfter);
        openInputAfter(kFirstScrewInputAfter);
    }

    // Both irons picked up by one touch: placing one cleared the grab flag, so the other
    // would stay marked held where the finger left it, beyond any pick-up. It goes home.
    if (!placed) return;
    for (const Iron& spec : kIrons) {
        eng::Sprite* iron = this->*spec.node;
        if (iron->getOpacity() != kHeld) continue;
        iron->setRotation(0);
        // Back to the free marker, so this iron no longer follows the finger as a held one.
        iron->setOpacity(kFree);
        iron->setTexture("iron_thumb.png");
        iron->runAction(eng::moveTo(kIronHomeSeconds, at(spec.home)));
    }
}

// ---- step 30 ----------------------------------------------------------------------------------

void Clinic_View::pickUpScrew(eng::Sprite* screw) {
    stopHand();
    play("tools_picked.mp3");
    grabFlag = 1;
    // Counted from one, so that 0 can stand for no screw in hand.
    heldScrew = screwIndex(screw) + 1;
    screw->setOpacity(kHeld);
    for (eng::Sprite* ring : rings)  // the free holes
        if (!ring->isVisible() && ring->getOpacity() == kFree) ring->setVisible(true);
}

void Clinic_View::moveScrew() {
    // The range test comes first and guards the array access. The opacity test keeps a screw that
    // is already placed from following the finger.
    if (heldScrew >= 1 && heldScrew <= kHoles && screws[heldScrew - 1]->getOpacity() == kHeld) {
        eng::Sprite* screw = screws[heldScrew - 1];
        screw->setPosition(touchPoint);
        // The lowest-numbered open hole wins when the screw touches several: over holes 2 and 3 it
        // goes into 2. The break then keeps it from filling another.
        for (int h = 0; h < kHoles; ++h) {
            if (!holes[h]->isVisible() ||
                !holes[h]->getBoundingBox().intersectsRect(screw->getBoundingBox()))
                continue;
            play("button_touch_Wood.mp3");
            touchLock = 1;
            grabFlag = 0;
            screw->setTexture("screw_use.png");
            screw->setOpacity(kScrewPlaced);
            screw->setScale(su);
            screw->runAction(eng::jumpTo(kScrewJumpSeconds, at(kScrewPoints[h]), kPlacedJumpHeight, 1));
            // A hidden hole counts as filled: the test at the top of this loop skips it for later
            // screws.
            holes[h]->setVisible(false);
            // The ring of the hole the screw went into (not of the screw's own number).
            rings[h]->setOpacity(kRingHoldsScrew);
            for (eng::Sprite* ring : rings) ring->setVisible(false);
            // Since heldScrew counts from one, it is also the index of the next screw: after the
            // second screw it is 2, which is the third in the array. The sixth has no successor.
            if (heldScrew < kHoles)
                screws[heldScrew]->runAction(
                    eng::seq(eng::delay(kNextScrewAfter),
                             eng::easeBackOut(eng::moveTo(kScrewInSeconds, at(kScrewOffer)))));
            heldScrew = 0;
            // Carried by the second hit box, so the end of the step can cancel this hint when the
            // sixth screw has just queued it.
            dragDemoAfter(kScrewHintStart, kScrewHintEnd, kScrewHintAfter, secondHitBox);
            openInputAfter(kScrewInputAfter);
            break;
        }
    }

    // Every move event of the step, also one that placed nothing.
    for (const eng::Sprite* screw : screws)
        if (screw->getOpacity() != kScrewPlaced) return;

    stepNo = 31;
    grabFlag = 0;
    touchLock = 1;
    secondHitBox->stopAllActions();
    stopHand();
    for (int n = 0; n < kHoles; ++n) {
        // The last screw has only just been told to jump to its hole; left running, that jump
        // would override the position set next.
        screws[n]->stopAllActions();
        // Step 31 pairs screw n with screwdriver point n and ring n. Screws may have gone into the
        // holes in any order, so they are lined up by number here; all six holes are filled, so
        // none is left empty.
        screws[n]->setPosition(at(kScrewPoints[n]));  // by its own number, whatever its hole
        // Step 31 looks for free screws, and the end check there needs each of them to be changed
        // again.
        screws[n]->setOpacity(kFree);
    }
    play("wolf_pain_1.mp3");
    unschedule(&Clinic_View::get_touch);
    drill->setTexture("srew_driver_ani_1.png");
    drill->runAction(eng::seq(eng::delay(kDriverInAfter),
                              eng::easeBackOut(eng::moveTo(kDriverInSeconds, at(kDriverHome)))));
    runAction(eng::seq(eng::delay(kDoneCueAfter), eng::call([] { play("close_popup.mp3"); })));
    // From here the first hit box serves as the tip of the screwdriver. It is in place long before
    // the tool slides in, and later returns home along with it.
    firstHitBox->runAction(eng::moveTo(
        kTipRestSeconds, at(kDriverHome.x, kDriverHome.y, kTipRestRaw.x, kTipRestRaw.y)));
    dragDemoAfter(kDriverHintStart, kDriverHintEnd, kDriverHintAfter);
    burstAtNodeAfter(this, kScrewsBurstAt, "All_tool_final_pa.plist", firstIron);
    openInputAfter(kDriverInputAfter);
}

// ---- step 31 ----------------------------------------------------------------------------------

void Clinic_View::pickUpScrewdriver(eng::Sprite*) {
    stopHand();
    play("tools_picked.mp3");
    grabFlag = 1;
    for (eng::Sprite* ring : rings)  // the screws still to drive
        if (!ring->isVisible() && ring->getOpacity() == kRingHoldsScrew) ring->setVisible(true);
}

void Clinic_View::moveScrewdriver() {
    // This box, not the tool's picture, is tested against the screws, so it is moved before the
    // loop. Its offset is raw and stays the same at any scale.
    firstHitBox->setPosition({touchPoint.x + kTipDragRaw.x, touchPoint.y + kTipDragRaw.y});
    drill->setPosition(touchPoint);
    for (int n = 0; n < kHoles; ++n) {
        eng::Sprite* screw = screws[n];
        if (screw->getOpacity() != kFree ||
            !screw->getBoundingBox().intersectsRect(firstHitBox->getBoundingBox()))
            continue;
        // Marked on contact, before the turning is played. A screw is therefore driven once, and
        // the sixth one ends the step in this same event while its own animation is still to come.
        screw->setOpacity(kScrewDriven);
        grabFlag = 0;
        touchLock = 1;
        // The frame loop runs alongside the move to the screw and has no end of its own; the
        // delayed call below stops it.
        drill->runAction(eng::repeatForever(eng::animate(
            {"srew_driver_ani_1.png", "srew_driver_ani_2.png"}, kDriverFrameSeconds)));
        rings[n]->setOpacity(kRingScrewDriven);
        for (eng::Sprite* ring : rings) ring->setVisible(false);
        drill->runAction(eng::moveTo(kToScrewSeconds, at(kScrewdriverPoints[n])));
        // The noise starts as the tool reaches the screw, both at 0.2 seconds. It is looped, so
        // the second call has to silence it.
        runAction(eng::seq(
            eng::delay(kDriveNoiseAfter), eng::call([] { play("Screw_driver.mp3", true); }),
            eng::delay(kDrivingSeconds), eng::call([this, screw] {
                stopAllSounds();
                // Must come before the move home, which it would otherwise cancel too.
                drill->stopAllActions();
                screw->setTexture("screw_fit.png");
                drill->runAction(eng::moveTo(kDriverBackSeconds, at(kDriverHome)));
                firstHitBox->runAction(eng::moveTo(
                    kDriverBackSeconds,
                    at(kDriverHome.x, kDriverHome.y, kTipRestRaw.x, kTipRestRaw.y)));
            })));
        dragDemoAfter(kDriverHintStart, kDriverHintEnd, kDriveHintAfter, secondHitBox);
        openInputAfter(kDriverInputAfter);
        break;
    }

    // Every move event of the step, also one that drove nothing.
    for (const eng::Sprite* screw : screws)
        if (screw->getOpacity() != kScrewDriven) return;

    // The last screw's noise is not cut off here, as it starts only 0.2 seconds later.
    stopAllSounds();
    stepNo = 32;
    grabFlag = 0;
    touchLock = 1;
    unschedule(&Clinic_View::get_touch);
    stopHand();
    // Drops the hint queued for a next screw, since after the sixth there is none.
    secondHitBox->stopAllActions();
    patient->runAction(
        eng::seq(eng::delay(kPatientAfter), eng::call([this] { patientReaction("normal"); })));
    // These delays run from the touch on the last screw. Its driving ends at 1.4 seconds, so the
    // bones change at 1.7, after the screw has been seen going in.
    runAction(eng::seq(eng::delay(kBonesDoneAt), eng::call([this] {
                           indexToeBone->setTexture("index_bone_done.png");
                           bigToeBone->setTexture("big_bone_done.png");
                           drill->runAction(eng::easeBackIn(eng::moveTo(
                               kDriverAwaySeconds, at(kDriverHome.x, kDriverHome.y, kDriverAwayRaw))));
                       })));
    // Irons and screws vanish at the same moment as the bones get their finished pictures, so the
    // two changes look like one.
    for (eng::Sprite* plate : {firstIron, secondIron})
        plate->runAction(eng::seq(eng::delay(kBonesDoneAt), eng::hide()));
    for (eng::Sprite* screw : screws)
        screw->runAction(eng::seq(eng::delay(kBonesDoneAt), eng::hide()));

    const struct {
        eng::Sprite* node;
        Vec2 place;
        Vec2 straightRaw;  // where it lies once straight, beside its place
    } toes[] = {{indexToeBone, {188.4f, 626.48f}, {-20, 10}}, {bigToeBone, {267.6f, 599.44f}, {-35, 0}}};
    for (const auto& t : toes) {
        // Turning and shifting are separate actions on the same node and run side by side, so each
        // toe straightens in one movement.
        t.node->runAction(eng::seq(eng::delay(kStraightenAfter), eng::rotateTo(kStraightenSeconds, 0)));
        t.node->runAction(eng::seq(
            eng::delay(kStraightenAfter),
            eng::moveTo(kStraightenSeconds, at(t.place.x, t.place.y, t.straightRaw.x, t.straightRaw.y))));
    }
    // The toes leave from their straightened places, so their raw offsets are added to the shift:
    // the index toe goes from -20 to -820 and keeps its 10 upwards. A change in the table above
    // has to be repeated here, or the toes slip against the x-ray as it leaves.
    const struct {
        eng::Sprite* node;
        Vec2 place;
        Vec2 raw;
    } out[] = {{bigXray, {268.8f, 486.76f}, {kViewAwayRaw, 0}},
               {bone, {152.4f, 489.46f}, {kViewAwayRaw, 0}},
               {indexToeBone, {188.4f, 626.48f}, {kViewAwayRaw - 20, 10}},
               {bigToeBone, {267.6f, 599.44f}, {kViewAwayRaw - 35, 0}}};
    for (const auto& o : out)
        o.node->runAction(eng::seq(eng::delay(kViewOutAfter),
                                   eng::moveTo(kViewOutSeconds, at(o.place.x, o.place.y, o.raw.x, o.raw.y))));

    // The iron is hidden by then, at 1.7 against 1.9 seconds, but a hidden node keeps its
    // position, and that is all the burst needs.
    burstAtNodeAfter(this, kBonesBurstAt, "successParticles.plist", firstIron);
    tapDemoAfter(kClampHintPoint, kClampHintAfter);
    openInputAfter(kClampInputAfter);
}
