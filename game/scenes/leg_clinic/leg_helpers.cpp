// Level 2: helpers shared by every step: positions, sounds, box tests, the build's motions,
// the gauge and the scheduling shorthands of the feedback callbacks.
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {
constexpr float kMotionSeconds = 0.5f;
constexpr Vec2 kHintRetired{20000.f, 20000.f};  // unscaled
constexpr int kBurstGlobalZ = 5;
}  // namespace

// The raw offset is added after scaling, so it stays in layer units: x 100 with sx 0.5 and rawX 10
// gives 60.
Vec2 Leg_View::at(float x, float y, float rawX, float rawY) const {
    return {x * sx + rawX, y * sy + rawY};
}

Vec2 Leg_View::touchPlus(Vec2 offset) const {
    return {touchPoint.x + offset.x * sx, touchPoint.y + offset.y * sy};
}

// An id of zero or below from the audio engine becomes 0, the value pauseNoise and resumeNoise
// skip.
unsigned Leg_View::play(const char* file, bool loop) {
    const int id = eng::Audio::get().playEffect(file, loop);
    return id > 0 ? static_cast<unsigned>(id) : 0u;
}

void Leg_View::click() { play("button_touch.mp3"); }
void Leg_View::releaseSound() { play("button_mathutaru_2.mp3"); }
void Leg_View::pop() { play("bubble_pop.mp3"); }
void Leg_View::stopAllSounds() { eng::Audio::get().stopAllEffects(); }

// Id 0 is "no noise started yet": nothing to pause or resume.
void Leg_View::pauseNoise(unsigned id) {
    if (id != 0) eng::Audio::get().pauseEffect(static_cast<int>(id));
}
void Leg_View::resumeNoise(unsigned id) {
    if (id != 0) eng::Audio::get().resumeEffect(static_cast<int>(id));
}

// The loop is started and paused at once; a rub then only has to resume it on contact, as
// moveCream does.
unsigned Leg_View::startPausedNoise(const char* file) {
    const unsigned id = play(file, true);
    pauseNoise(id);
    return id;
}

// A bounding box lies in its parent's space, so a direct child of the layer can be tested against
// the touch point as it is.
bool Leg_View::touched(const eng::Node* n) const {
    const eng::Node* parent = n->getParent();
    if (!parent || parent == this) return n->getBoundingBox().containsPoint(touchPoint);
    // Another parent: the layer point in that parent's own space.
    const Vec2 world = convertToWorldSpace(touchPoint);
    return n->getBoundingBox().containsPoint(parent->convertToNodeSpace(world));
}

// The boxes are compared without conversion, so both nodes must have parents that share one
// coordinate space.
bool Leg_View::meets(const eng::Node* a, const eng::Node* b) {
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

// The rest position is read once, here, so place the hint first. The loop does not end by itself
// and its absolute moves would undo a later setPosition: stop the actions before moving the hint.
void Leg_View::bob(eng::Node* n) {
    const Vec2 p = n->getPosition();
    n->runAction(eng::repeatForever(eng::seq(eng::moveTo(kMotionSeconds, {p.x, p.y - kHintBob}),
                                             eng::moveTo(kMotionSeconds, p))));
}

void Leg_View::bobLeft(eng::Node* n) {
    const Vec2 p = n->getPosition();
    n->runAction(eng::repeatForever(eng::seq(eng::moveTo(kMotionSeconds, {p.x - kHintBob, p.y}),
                                             eng::moveTo(kMotionSeconds, p))));
}

void Leg_View::pulse(eng::Node* n, float to) {
    n->runAction(eng::repeatForever(
        eng::seq(eng::scaleTo(kMotionSeconds, to * su), eng::scaleTo(kMotionSeconds, su))));
}

void Leg_View::retireHint(eng::Sprite* hint) {
    hint->stopAllActions();
    hint->setPosition(kHintRetired);
    hint->setVisible(false);
}

eng::IntervalPtr Leg_View::easedMove(float seconds, Vec2 designPoint) const {
    return eng::easeBackInOut(eng::moveTo(seconds, at(designPoint)));
}

void Leg_View::after(eng::Node* n, float delaySeconds, eng::ActionPtr action) {
    n->runAction(eng::seq(eng::delay(delaySeconds), std::move(action)));
}

// Runs as an action on the layer, so several pending calls each fire, where a repeated
// scheduleOnce re-arms the one timer.
void Leg_View::later(float delaySeconds, std::function<void()> fn) {
    runAction(eng::seq(eng::delay(delaySeconds), eng::call(std::move(fn))));
}

void Leg_View::addToGauge(double amount) {
    const double next = static_cast<double>(gauge->getPercentage()) + amount;
    gauge->setPercentage(static_cast<float>(next));  // the bar stops at 100
}

// The mood is stored now but read when the timer fires: a second call before then replaces the
// mood of the first.
void Leg_View::hurt(int mood, float delaySeconds) {
    patientMood = mood;
    scheduleOnce(&Leg_View::Change_Animation, delaySeconds);
}

void Leg_View::rewardAt(int spot, float delaySeconds) {
    rewardSpot = spot;
    scheduleOnce(&Leg_View::Particle_Method, delaySeconds);
}

eng::Particles* Leg_View::burstAt(const char* file, Vec2 point, int localZ) {
    auto* p = eng::Particles::create(file);
    p->setScale(su);
    addChild(p, localZ);
    p->setGlobalZOrder(kBurstGlobalZ);
    p->setPosition(point);
    return p;
}

// Bursts at once without touching rewardSpot, so a pending Particle_Method keeps its own place.
void Leg_View::clearBurst(const eng::Node* target) {
    play("Change_Sound.mp3");
    auto* p = eng::Particles::create("All_tool_final_pa.plist");
    p->setScale(su);
    p->setPosition(target->getPosition());
    addChild(p);
    p->setGlobalZOrder(kBurstGlobalZ);
    praiseAfter(0.3f);
}

// The close-up's scale doubles as the view flag. At a scale in between, say 0.5, neither of these
// two tests holds.
bool Leg_View::inMainView() const { return closeUp->getScale() == 0.f; }
bool Leg_View::inCloseUpView() const { return closeUp->getScale() == 1.f; }
