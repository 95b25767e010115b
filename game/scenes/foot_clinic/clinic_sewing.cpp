// Level 1, sewing: tap the sewing thumbnail, thread the rope through the needle's eye, then
// drag the needle onto the cut and watch it stitch. The same code serves both passes: steps
// 7-9 on the stitch sprite and steps 33-35 on the scalpel wound.
#include <string>
#include <vector>

#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

// One picture per downward turn: the needle turns once per path point and the even turns, 0 to 14,
// go down. That makes (15 + 1) / 2 = 8, so the two counts must change together.
constexpr int kStitchPictures = 8;
constexpr int kPathPoints = 15;

// What differs between the two passes. The handlers below contain no step numbers of their own;
// they look up the pass and take steps, target and places from it.
struct Clinic_View::SewingPass {
    // The tap and next steps need a case in the presenter's table, because change_texture does
    // nothing for a step it can't find there.
    int tapStep, threadStep, needleStep, nextStep;
    Vec2 hintEnd;                          // needle demonstration after threading
    // A member pointer, since the table is shared and constant while the sprite belongs to one
    // view; it is resolved with this->* at the time of use.
    eng::Sprite* Clinic_View::*target;     // the needle meets it; it changes picture
    Vec2 needlePoint;                      // where the needle starts stitching
    const char* pictures[kStitchPictures];
    bool firstChangeTurnsTarget;           // the wound turns to -6 degrees at its first stitch
    Vec2 path[kPathPoints];
    // Seconds from the needle's contact. Both passes put it after the last picture change at 6.2
    // s.
    float burstAt;
    bool burstAtTarget;                    // else at needlePoint
};

namespace {

using V = Clinic_View;

// clang-format off
const V::SewingPass kPasses[] = {
    {7, 8, 9, 10, {343, 620}, &V::stitchSprite, {287, 578},
     {"steachies_ani_2.png", "steachies_ani_3.png", "steachies_ani_4.png", "steachies_ani_5.png",
      "steachies_ani_6.png", "steachies_ani_7.png", "steachies_ani_8.png", "steachies_ani_9.png"},
     false,
     {{270, 573}, {281, 593}, {263, 586}, {269, 607}, {253, 601}, {264, 620}, {247, 613},
      {255, 636}, {238, 631}, {245, 649}, {227, 644}, {240, 665}, {223, 661}, {229, 686},
      {209, 677}},
     6.6f, false},
    {33, 34, 35, 36, {238, 495}, &V::woundSprite, {190.8f, 489.46f},
     {"inj_steachies_ani_1.png", "inj_steachies_ani_2.png", "inj_steachies_ani_3.png",
      "inj_steachies_ani_4.png", "inj_steachies_ani_5.png", "inj_steachies_ani_6.png",
      "inj_steachies_ani_7.png", "inj_steachies_ani_8.png"},
     true,
     {{178.8f, 482.25f}, {180, 502}, {164.4f, 493}, {172.8f, 517.41f}, {156, 510.2f},
      {160.8f, 503}, {144, 522}, {153, 545.35f}, {138, 536.5f}, {139, 557}, {124.8f, 548},
      {126, 571}, {114, 559.8f}, {117.6f, 586.82f}, {103.2f, 578.7f}},
     6.5f, true},
};
// clang-format on

constexpr Vec2 kRopeTipRaw{-30, 85};  // the tip box beside the finger holding the rope
// presentSecondSewing puts the rope back at this same place, so a change here belongs there too.
constexpr Vec2 kRopeHome{615, 155};
constexpr Vec2 kThreadHintStart{720, 315};
constexpr Vec2 kThreadHintEnd{538, 350};
constexpr float kThreadHintDelay = 0.5f;
constexpr float kThreadInputAfter = 0.4f;
constexpr Vec2 kNeedleHintStart{577, 358};
constexpr float kNeedleHintDelay = 0.3f;
constexpr Vec2 kRopeThreaded{449, 211};
constexpr float kNeedleInputAfter = 0.2f;

constexpr Vec2 kNeedleTipAnchor{0.01f, 0.01f};
constexpr float kStitchStartsAfter = 0.2f;
constexpr float kStitchTurnSeconds = 0.4f;
constexpr float kNeedleDownDegrees = -170.f;
constexpr float kWoundTurn = -6.f;
// Has to equal kStitchTurnSeconds: the turning and the walking are separate sequences that stay in
// step only by equal timing.
constexpr float kPathStepSeconds = 0.4f;
constexpr float kNeedleHomeSeconds = 0.7f;
constexpr float kNeedleLeaveSeconds = 1.0f;
constexpr float kPatientSewnFor = 6.5f;
// Counted from contact. The needle's own walk ends at 0.2 + 15 x 0.4 + 0.7 + 1.0 + 1.0 = 8.9 s, so
// the two overlap by 0.3 s.
constexpr float kNextPresenterAt = 8.6f;
constexpr float kStitchRewardSeconds = 0.25f;

}  // namespace

// The pass being played, by the step number (the second pass from step 33 on).
const Clinic_View::SewingPass& Clinic_View::sewingPass() const {
    // Every step below 33 gives the first pass. Moving on to nextStep (10 or 36) doesn't change
    // the answer, so a handler may look it up before or after it sets stepNo.
    return stepNo >= kPasses[1].tapStep ? kPasses[1] : kPasses[0];
}

// ---- tap step (7, 33) -------------------------------------------------------------------------

void Clinic_View::tapSewingThumb(eng::Sprite*) {
    const SewingPass& pass = sewingPass();
    play("button_touch.mp3");
    stopHand();
    stepNo = pass.threadStep;
    touchLock = 1;
    grabFlag = 0;  // also the flag the bacteria game left set

    toolSlot->setVisible(false);
    needle->setVisible(true);
    needleTop->setVisible(true);
    rope->setVisible(true);
    // The contact box starts at the rope's tip; moveRope then keeps the same offset from the
    // finger.
    firstHitBox->setPosition(at(kRopeHome.x, kRopeHome.y, kRopeTipRaw.x, kRopeTipRaw.y));
    dragDemoAfter(kThreadHintStart, kThreadHintEnd, kThreadHintDelay);
    openInputAfter(kThreadInputAfter);
}

// ---- threading (8, 34) ------------------------------------------------------------------------

void Clinic_View::pickUpRope(eng::Sprite*) {
    stopHand();
    play("tools_picked.mp3");
    grabFlag = 1;
}

void Clinic_View::moveRope() {
    rope->setPosition(touchPoint);
    // The finger covers the rope, so the box beside it, not the rope's own picture, is tested
    // against the needle's eye. The offset is raw and is added without at(), as touchPoint is used
    // directly as a position.
    firstHitBox->setPosition(touchPoint.x + kRopeTipRaw.x, touchPoint.y + kRopeTipRaw.y);
    if (!firstHitBox->getBoundingBox().intersectsRect(needleTop->getBoundingBox())) return;

    const SewingPass& pass = sewingPass();
    grabFlag = 0;
    touchLock = 1;
    play("button_touch_Wood.mp3");
    stepNo = pass.needleStep;
    dragDemoAfter(kNeedleHintStart, pass.hintEnd, kNeedleHintDelay);
    rope->setPosition(at(kRopeThreaded));  // shown there until the needle is picked up
    openInputAfter(kNeedleInputAfter);
}

// ---- needle (9, 35) ----------------------------------------------------------------------------

void Clinic_View::pickUpNeedle(eng::Sprite*) {
    stopHand();
    // This picture stays on the needle after the pass; presentSecondSewing restores the unthreaded
    // one.
    needle->setTexture("use_sew.png");
    needleTop->setVisible(false);
    rope->setVisible(false);
    grabFlag = 1;
    play("tools_picked.mp3");
}

void Clinic_View::moveNeedle() {
    needle->setPosition(touchPoint);
    const SewingPass& pass = sewingPass();
    // Contact is with the target's whole bounding box, so the needle may arrive anywhere on it;
    // needleSewing then snaps it to the pass's start point.
    if (needle->getBoundingBox().intersectsRect((this->*pass.target)->getBoundingBox()))
        needleSewing(pass);
}

// The needle turns about its point while it walks the zigzag; each downward turn draws one
// more stitch on the target.
void Clinic_View::needleSewing(const SewingPass& pass) {
    // Rotation and position both refer to the anchor, so with it near the corner the needle swings
    // about its tip and the path points are places of the tip.
    needle->setAnchorPoint(kNeedleTipAnchor);
    needle->setPosition(at(pass.needlePoint));
    // Lock, grab and step change at contact, not when the stitching ends seconds later, so the
    // drag is over before the animation takes hold of the needle.
    touchLock = 1;
    grabFlag = 0;
    stepNo = pass.nextStep;

    eng::Sprite* target = this->*pass.target;
    std::vector<eng::ActionPtr> stitches;
    stitches.push_back(eng::delay(kStitchStartsAfter));
    stitches.push_back(eng::call([] { play("taka_levena.mp3"); }));
    // Turn t ends at 0.2 + 0.4 x (t + 1) seconds: the first picture appears at 0.6 s and the
    // eighth, after turn 14, at 6.2 s. The sound before the loop and those after the upward turns
    // put one at the start of each downward turn.
    for (int turn = 0; turn < kPathPoints; ++turn) {
        const bool down = turn % 2 == 0;
        stitches.push_back(eng::rotateTo(kStitchTurnSeconds, down ? kNeedleDownDegrees : 0.f));
        if (down) {
            const int picture = turn / 2;
            const bool turnTarget = pass.firstChangeTurnsTarget && picture == 0;
            const char* file = pass.pictures[picture];
            stitches.push_back(eng::call([target, file, turnTarget] {
                target->setTexture(file);
                // An absolute angle, replacing whatever rotation the wound had before.
                if (turnTarget) target->setRotation(kWoundTurn);
            }));
        } else {
            stitches.push_back(eng::call([] { play("taka_levena.mp3"); }));
        }
    }
    // Runs alongside the walk below on the same node; this one changes only the rotation, the walk
    // only the position and anchor. The last turn leaves the needle at -170 degrees, which
    // presentSecondSewing sets back to 0.
    needle->runAction(eng::sequence(std::move(stitches)));

    std::vector<eng::ActionPtr> walk;
    walk.push_back(eng::delay(kStitchStartsAfter));
    for (const Vec2& p : pass.path) walk.push_back(eng::moveTo(kPathStepSeconds, at(p)));
    // The centre anchor must return before the move home, or the needle would arrive with its tip,
    // not its middle, on the slot.
    walk.push_back(eng::call([this] { needle->setAnchorPoint({0.5f, 0.5f}); }));
    walk.push_back(eng::moveTo(kNeedleHomeSeconds, at(kSlotHome)));
    walk.push_back(eng::delay(1.0f));
    walk.push_back(eng::easeBackIn(
        eng::moveTo(kNeedleLeaveSeconds, at(kSlotHome.x, kSlotHome.y, kParkRight))));
    needle->runAction(eng::sequence(std::move(walk)));

    // The slot has been hidden since the tap. It is moved off to the right first and shown only
    // then, so the thumbnail doesn't flash up at home and the next tool can slide in from outside.
    toolSlot->runAction(
        eng::seq(eng::moveTo(0.1f, at(kSlotHome.x, kSlotHome.y, kParkRight)), eng::show()));
    patient->runAction(eng::seq(eng::delay(0.1f), eng::call([this] { patientReaction("scalpal"); }),
                                eng::delay(kPatientSewnFor),
                                eng::call([this] { patientReaction("normal"); })));

    if (pass.burstAtTarget) {
        runAction(eng::seq(eng::delay(pass.burstAt), eng::call([this, target] {
                               eng::Particles* p = addParticles(
                                   "color_star_particle_Quellaborn.plist", {0, 0},
                                   kStitchRewardSeconds);
                               // Read when the burst fires, so it follows the target's actual
                               // place; that is already a node position and needs no at().
                               p->setPosition(target->getPosition());
                               play("particle.mp3");
                               rendomsound();
                           })));
    } else {
        rewardBurstAfter(pass.burstAt, "color_star_particle_Quellaborn.plist", pass.needlePoint);
    }
    presentAfter(kNextPresenterAt);
}
