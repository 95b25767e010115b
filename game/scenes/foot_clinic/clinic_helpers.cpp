// Level 1: helpers shared by every step: positions, sounds, the hint hand, the gauge and
// the rewards.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

const char* const kPraiseVoices[] = {"amazing.mp3", "awesome.mp3",   "wonderful.mp3",
                                     "great.mp3",   "perfect.mp3",   "well_done.mp3",
                                     "fantastic.mp3"};
// Counted from the table, so the modulus in rendomsound() follows by itself when a voice is added
// or removed.
constexpr int kPraiseCount = sizeof(kPraiseVoices) / sizeof(kPraiseVoices[0]);

constexpr float kRewardDuration = 0.25f;
constexpr float kStarBurstDuration = 0.2f;
constexpr Vec2 kStarBurstPoint{55, 415};
constexpr int kEffectsZ = 15;
constexpr float kTapHopHeight = 20.f;

}  // namespace

// Turns a design position into a layer position. Only x and y are scaled; the raw part is added as
// it is, so it keeps its size on every screen. With sx = 0.5, at(600, 0, -80, 0) gives x = 600 *
// 0.5 - 80 = 220.
Vec2 Clinic_View::at(float x, float y, float rawX, float rawY) const {
    return {x * sx + rawX, y * sy + rawY};
}

// Has to stay static: delayed calls in the step code use it from lambdas that capture nothing.
int Clinic_View::play(const char* file, bool loop) { return eng::Audio::get().playEffect(file, loop); }

void Clinic_View::stopAllSounds() { eng::Audio::get().stopAllEffects(); }

// ---- hint hand -----------------------------------------------------------------------------

Clinic_View::Demo Clinic_View::dragDemo(Vec2 from, Vec2 to) {
    // The hand must already stand at the start point, because the loop shows it before any move.
    // The last move brings it back while hidden, so each round of 1.3 seconds begins at the same
    // place.
    return {{HintStep::Show, 0, {}},
            {HintStep::Move, 1.0f, to},
            {HintStep::Hide, 0, {}},
            {HintStep::Move, 0.3f, from}};
}

Clinic_View::Demo Clinic_View::tapDemo(Vec2 p) {
    // No hide or return is needed: the hand is parked on the same point, so the jump lands where
    // it began.
    return {{HintStep::Show, 0, {}}, {HintStep::Jump, 1.0f, p}};
}

// Ends both stages of a hint: the start still waiting on its carrier and the loop already running
// on the hand. Stopping only the hand's own actions would let a waiting start bring it back.
void Clinic_View::stopHand() {
    carry.stop(hintHand);  // a hint still due after a lift, too
    hintHand->stopAllActions();
    hintHand->setVisible(false);
}

// Stops the old loop first, since a move still running would pull the hand off its new start.
// Visibility is left alone; the Show step of the next demo sees to that.
void Clinic_View::parkHand(Vec2 start) {
    hintHand->stopAllActions();
    hintHand->setPosition(at(start));
}

void Clinic_View::startDemo(const Demo& demo) {
    std::vector<eng::ActionPtr> steps;
    steps.reserve(demo.size());
    for (const HintStep& s : demo) {
        switch (s.kind) {
            case HintStep::Show: steps.push_back(eng::show()); break;
            case HintStep::Hide: steps.push_back(eng::hide()); break;
            case HintStep::Move: steps.push_back(eng::moveTo(s.seconds, at(s.point))); break;
            case HintStep::Jump:
                steps.push_back(eng::jumpTo(s.seconds, at(s.point), kTapHopHeight, 1));
                break;
        }
    }
    // Each round starts where the previous one left the hand, so a demo has to end at its own
    // starting point or the path drifts after the first round.
    hintHand->runAction(eng::repeatForever(eng::sequence(std::move(steps))));
}

// Kept under the hint hand's key: a player quicker than the delay stops the hand as the step
// is done, and this start with it.
void Clinic_View::startDemoAfter(float delaySeconds, Demo demo, eng::Node* carrier) {
    // The delay runs on the carrier, or on the layer when none is given. Stopping the carrier's
    // actions then drops the waiting start as well, which moveScrew() uses at the end of its step.
    eng::Node* on = carrier ? carrier : this;
    on->runAction(carry.flight(
        hintHand, eng::seq(eng::delay(delaySeconds),
                           eng::call([this, d = std::move(demo)] { startDemo(d); }))));
}

void Clinic_View::dragDemoAfter(Vec2 a, Vec2 b, float delaySeconds, eng::Node* carrier) {
    parkHand(a);
    startDemoAfter(delaySeconds, dragDemo(a, b), carrier);
}

void Clinic_View::tapDemoAfter(Vec2 p, float delaySeconds, eng::Node* carrier) {
    parkHand(p);
    startDemoAfter(delaySeconds, tapDemo(p), carrier);
}

Clinic_View::Demo Clinic_View::sprayDemo() {
    const Vec2 home{685, 150};
    // The first round leaves from wherever the hand was parked, later ones from home. A round
    // lasts 1.8 seconds: three moves of 0.5 and the hidden return of 0.3.
    return {{HintStep::Show, 0, {}},
            {HintStep::Move, 0.5f, {232, 560}},
            {HintStep::Move, 0.5f, {388, 445}},
            {HintStep::Move, 0.5f, {232, 560}},
            {HintStep::Hide, 0, {}},
            {HintStep::Move, 0.3f, home}};
}

Clinic_View::Demo Clinic_View::cottonDemo() {
    const Vec2 home{700, 308};
    return {{HintStep::Show, 0, {}},
            {HintStep::Move, 0.5f, {166, 639}},
            {HintStep::Move, 0.5f, {254, 490}},
            {HintStep::Move, 0.5f, {166, 639}},
            {HintStep::Hide, 0, {}},
            {HintStep::Move, 0.3f, home}};
}

namespace {
// An opacity used as a marker and compared for equality, so a fade on either hit box would upset
// the choice of hint.
constexpr int kCrackRubbedAway = 253;

// Each crack loop opens with Show and closes with Hide and a hidden move back towards the tools,
// so the two can be joined in a row without the hand being seen to cross between them.
void appendLowerCrackLoop(Clinic_View::Demo& d) {
    using H = Clinic_View::HintStep;
    d.push_back({H::Show, 0, {}});
    d.push_back({H::Move, 0.4f, {457, 275}});
    d.push_back({H::Move, 0.4f, {317, 242}});
    d.push_back({H::Move, 0.4f, {457, 275}});
    d.push_back({H::Hide, 0, {}});
    d.push_back({H::Move, 0.1f, {675, 232}});
}
void appendUpperCrackLoop(Clinic_View::Demo& d) {
    using H = Clinic_View::HintStep;
    d.push_back({H::Show, 0, {}});
    d.push_back({H::Move, 0.4f, {375, 782}});
    d.push_back({H::Move, 0.4f, {359, 677}});
    d.push_back({H::Move, 0.4f, {375, 782}});
    d.push_back({H::Hide, 0, {}});
    d.push_back({H::Move, 0.2f, {686, 212}});
}
}  // namespace

// Step 11: only the crack still to be rubbed is shown (the first hit box marks the lower
// crack, the second the upper one); both in turn while neither is done.
Clinic_View::Demo Clinic_View::pedicureDemo() const {
    if (firstHitBox->getOpacity() != kCrackRubbedAway &&
        secondHitBox->getOpacity() != kCrackRubbedAway)
        return pedicureBothDemo();
    Demo d;
    // With both cracks rubbed this branch is taken too, so the demo is never empty.
    if (firstHitBox->getOpacity() == kCrackRubbedAway)
        appendUpperCrackLoop(d);
    else
        appendLowerCrackLoop(d);
    return d;
}

Clinic_View::Demo Clinic_View::pedicureBothDemo() {
    Demo d;
    appendLowerCrackLoop(d);
    appendUpperCrackLoop(d);
    return d;
}

// Steps 9 and 35: the needle goes to the stitch sprite, or to the wound in the second pass.
Clinic_View::Demo Clinic_View::needleDemo() const {
    const Vec2 start{705, 180};
    // One threshold tells the two passes apart: step 9 falls below 33 and gets the stitch point,
    // step 35 gets the wound point.
    return dragDemo(start, stepNo >= 33 ? Vec2{238, 495} : Vec2{343, 620});
}

// ---- gauge -----------------------------------------------------------------------------------

float Clinic_View::gaugeValue() const { return gaugeBar->getPercentage(); }

void Clinic_View::addToGauge(double amount) {
    const float now = gaugeBar->getPercentage();
    gaugeBar->setPercentage(static_cast<float>(static_cast<double>(now) + amount));
}

void Clinic_View::setGauge(float percent) { gaugeBar->setPercentage(percent); }

// The back and the bar share delay, duration and easing, so they travel as one piece. Without the
// bar, only the back moves and the bar stays where it is.
void Clinic_View::gaugeIn(bool withBar) {
    gaugeBack->runAction(
        eng::seq(eng::delay(0.5f), eng::easeBackOut(eng::moveTo(0.8f, at(kGaugeBackHome)))));
    if (withBar)
        gaugeBar->runAction(
            eng::seq(eng::delay(0.5f), eng::easeBackOut(eng::moveTo(0.8f, at(kGaugeBarHome)))));
}

void Clinic_View::gaugeAway(float delaySeconds, float moveSeconds) {
    // The target is reckoned from the home position, not from where the gauge stands now, and the
    // drop is a raw distance that does not scale.
    gaugeBack->runAction(eng::seq(
        eng::delay(delaySeconds),
        eng::easeBackIn(eng::moveTo(moveSeconds, at(kGaugeBackHome.x, kGaugeBackHome.y, 0,
                                                    -kGaugeAway)))));
    gaugeBar->runAction(eng::seq(
        eng::delay(delaySeconds),
        eng::easeBackIn(eng::moveTo(moveSeconds, at(kGaugeBarHome.x, kGaugeBarHome.y, 0,
                                                    -kGaugeAway)))));
}

void Clinic_View::gaugeStarBurst() {
    addParticles("progress_bar_star_pa.plist", kStarBurstPoint, kStarBurstDuration);
}

// ---- rewards ---------------------------------------------------------------------------------

eng::Particles* Clinic_View::addParticles(const char* file, Vec2 point, float duration) {
    auto* p = eng::Particles::create(file);
    p->setPosition(at(point));
    p->setScale(su);
    p->setDuration(duration);
    addChild(p, kEffectsZ);
    return p;
}

// The effect node stays on the layer after it stops emitting.
void Clinic_View::rewardBurst(const char* particleFile, Vec2 point, Praise order) {
    addParticles(particleFile, point, kRewardDuration);
    if (order == Praise::VoiceFirst) {
        rendomsound();
        play("particle.mp3");
    } else {
        play("particle.mp3");
        rendomsound();
    }
}

void Clinic_View::rewardBurstAfter(float delaySeconds, const char* particleFile, Vec2 point,
                                   Praise order) {
    // The lambda keeps only the pointer to the file name, so the text must outlive the delay.
    // String literals do; a temporary string's buffer would not.
    runAction(eng::seq(eng::delay(delaySeconds), eng::call([this, particleFile, point, order] {
                           rewardBurst(particleFile, point, order);
                       })));
}

void Clinic_View::rendomsound() {
    const int n = eng::SystemRandom::get().next() % kPraiseCount;
    play(kPraiseVoices[n]);
}

void Clinic_View::patientReaction(const char* animation, bool loop) {
    // Tracks and pose are reset before the new animation, so nothing the old one changed carries
    // over into it.
    patient->clearTracks();
    patient->setToSetupPose();
    patient->setAnimation(0, animation, loop);
}

// ---- steps -----------------------------------------------------------------------------------

void Clinic_View::finishStep(int nextStep, bool clearLoopSound) {
    stopHand();
    touchLock = 1;
    grabFlag = 0;
    // This only forgets the stored value. A loop that is still sounding has to be stopped
    // separately.
    if (clearLoopSound) loopSound = 0;
    stepNo = nextStep;
}

bool Clinic_View::dragSlotTool(const char* inHandPicture, const eng::Node* target) {
    // Position and picture are set before the test because the bounding box depends on both. A
    // null picture keeps the present one.
    toolSlot->setPosition(touchPoint);
    if (inHandPicture) toolSlot->setTexture(inHandPicture);
    return toolSlot->getBoundingBox().intersectsRect(target->getBoundingBox());
}

// Accepts a screw, a hole or a ring and gives the zero-based number they share, or -1 for any
// other node. pickUpScrew() adds one, so an unknown node becomes 0, which moveScrew() treats as
// nothing held.
int Clinic_View::screwIndex(const eng::Node* n) const {
    for (int i = 0; i < kHoles; ++i)
        if (screws[i] == n || holes[i] == n || rings[i] == n) return i;
    return -1;
}
