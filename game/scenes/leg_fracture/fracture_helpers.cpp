// Level 3: helpers shared by every phase: sounds, the hint hand, the praise voice, the gauge,
// rewards, pick-up, return home, tool hand-over, the level end and the sound preload.
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;

namespace {

constexpr int kEffectsZ = 10;
constexpr float kDemoMove = 1.0f;
constexpr float kDemoBack = 0.1f;
constexpr float kTapPulse = 0.5f;
constexpr float kRewardScaleX = 0.5f;
constexpr float kRewardSeconds = 0.5f;
// The re-arm delays count from the release, not from the landing: 0.3 s matches the flight, so the
// hint starts as the tool lands, while a tool that snaps home waits 0.1 s.
constexpr float kFlyHomeSeconds = 0.3f;
constexpr float kRearmAfterFly = 0.3f;
constexpr float kRearmAfterInstant = 0.1f;
constexpr float kLeaveDelay = 0.5f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kArriveDelay = 1.0f;
constexpr float kArriveSeconds = 1.0f;

const char* const kPreloadList[] = {
    "A_ElectricShavers_Loop.mp3", "A_ShavingCream_Loop.mp3", "amazing.mp3",
    "awesome.mp3",                "button_touch.mp3",        "cheer.mp3",
    "Claping.mp3",                "coloring_selected.mp3",   "excellent.mp3",
    "fantastic.mp3",              "great.mp3",               "injection_levels.mp3",
    "laser2.mp3",                 "machine_button.mp3",      "scissor-loop.mp3",
    "maker_pouring_mash.mp3",     "ouch.mp3",                "ouchh_sound.mp3",
    "panel_come.mp3",             "paper-rip-3.mp3",         "pawder.mp3",
    "perfect.mp3",                "pop_up_close.mp3",        "pop_up_open.mp3",
    "return_tool.mp3",            "rub.mp3",                 "rubbing_cream.mp3",
    "rubbing_soap.mp3",           "Screw_Fitting.mp3",       "spray.mp3",
    "tool_fly_back.mp3",          "welldone.mp3",            "wonderful.mp3",
    "woosh-03.mp3",               "you_are_very_telented.mp3", "you_have_got_skills.mp3",
};

}  // namespace

// The returned id is needed to pause, resume or stop this one sound later. A caller that drops the
// id of a loop, as the scan does, has to end it through stopAllSounds.
int leg_fracture::play(const char* file, bool loop) { return eng::Audio::get().playEffect(file, loop); }

void leg_fracture::stopAllSounds() { eng::Audio::get().stopAllEffects(); }

// ---- hint hand ---------------------------------------------------------------------------------

void leg_fracture::stopHand() {
    hand->stopAllActions();
    hand->setVisible(false);
}

// Stores the path without showing the hand. callhandpointer reads both points when its timer
// fires, so calling this again before then changes the pending hint.
void leg_fracture::setHintPath(Vec2 start, Vec2 end) {
    hand_start = at(start);
    hand_end = at(end);
}

void leg_fracture::hintAfter(float seconds) { scheduleOnce(&leg_fracture::callhandpointer, seconds); }

// Leaves the hand's rotation and scale as the steps before left them.
void leg_fracture::callhandpointer(float) {
    hand->stopAllActions();
    hand->setPosition(hand_start);
    hand->setVisible(true);
    // One round is 1 s of visible travel to the end and a hidden 0.1 s return, so the drag is seen
    // in one direction.
    hand->runAction(eng::repeatForever(eng::seq(eng::moveTo(kDemoMove, hand_end), eng::hide(),
                                                eng::moveTo(kDemoBack, hand_start), eng::show())));
}

// The scale swings between factor * su and su, so 0.8 shrinks the hand by a fifth and lets it grow
// back. With showAfter set, the delayed show and the endless pulse are two separate actions, and
// the pulse is already going when the hand appears.
void leg_fracture::tapDemo(Vec2 point, float factor, float showAfter) {
    hand->stopAllActions();
    hand->setPosition(at(point));
    if (showAfter > 0.f) {
        hand->setVisible(false);
        hand->runAction(eng::seq(eng::delay(showAfter), eng::show()));
    } else {
        hand->setVisible(true);
    }
    hand->runAction(eng::repeatForever(
        eng::seq(eng::scaleTo(kTapPulse, factor * su), eng::scaleTo(kTapPulse, su))));
}

// ---- praise ------------------------------------------------------------------------------------

void leg_fracture::appreciate_sound(float) {
    const int n = eng::SystemRandom::get().next() % kPraiseCount;
    play(kPraise[n]);
}

void leg_fracture::successSound(float praiseDelay) {
    play("coloring_selected.mp3");
    praiseAfter(praiseDelay);
}

// ---- gauge and opacity work --------------------------------------------------------------------

float leg_fracture::gaugeValue() const { return gauge->getPercentage(); }

void leg_fracture::addToGauge(double amount) {
    const double now = static_cast<double>(gauge->getPercentage());
    gauge->setPercentage(static_cast<float>(now + amount));
}

void leg_fracture::setGauge(float percent) { gauge->setPercentage(percent); }

// The cast drops the fraction, so small amounts do not add up over calls: 100 plus 0.4 stays 100,
// while 100 minus 0.4 becomes 99. The range is not limited here; the antiseptic rub checks its own
// limit before it calls.
int leg_fracture::workedOpacity(int opacity, double amount) {
    return static_cast<int>(static_cast<double>(opacity) + amount);
}

void leg_fracture::workOpacity(eng::Node* node, double amount) {
    node->setOpacity(workedOpacity(node->getOpacity(), amount));
}

// ---- contact -----------------------------------------------------------------------------------

bool leg_fracture::meets(const eng::Node* a, const eng::Node* b) {
    // Both boxes have to be in the same parent space for this to mean anything; nothing is
    // converted here, and visibility plays no part.
    return a->getBoundingBox().intersectsRect(b->getBoundingBox());
}

bool leg_fracture::boxContains(const eng::Node* n, Vec2 designPoint) const {
    return n->getBoundingBox().containsPoint(at(designPoint));
}

// touch_point is already in layer units, so just the design offset is scaled, on each axis by its
// own factor.
void leg_fracture::placeTip(eng::Node* tip, Vec2 offset) {
    tip->setPosition(touch_point + Vec2{offset.x * sx, offset.y * sy});
}

// ---- effects -----------------------------------------------------------------------------------

eng::Particles* leg_fracture::addEffect(const char* file, Vec2 designPoint, float duration) {
    auto* p = eng::Particles::create(file);
    p->setPosition(at(designPoint));
    p->setDuration(duration);
    addChild(p, kEffectsZ);
    return p;
}

// Kept on the layer after it stops emitting, like every burst of the scene.
eng::Particles* leg_fracture::rewardBurst(Vec2 designPoint) {
    // The field follows the newest burst; an older one stays on the layer but can no longer be
    // reached through it.
    reward_burst = addEffect("FINAL_DONUT_MAIN.plist", designPoint, kRewardSeconds);
    reward_burst->setScaleX(kRewardScaleX);
    return reward_burst;
}

eng::Particles* leg_fracture::okBurst(Vec2 designPoint, float duration, float showAfter) {
    ok_burst = addEffect("okicon.plist", designPoint, duration);
    if (showAfter > 0.f) {
        ok_burst->setVisible(false);
        ok_burst->runAction(eng::seq(eng::delay(showAfter), eng::show()));
    }
    return ok_burst;
}

// ---- noises and the patient --------------------------------------------------------------------

void leg_fracture::startNoise(SoundId field, const char* file) {
    // Starts the loop and pauses it at once, so a held tool is silent until resumeNoise is called
    // on contact. The id goes into the field picked by the member pointer, where the pause, resume
    // and stop calls read it, so they need this call first.
    auto& audio = eng::Audio::get();
    const int id = audio.playEffect(file, true);
    this->*field = static_cast<uint32_t>(id);
    audio.pauseEffect(id);
}

void leg_fracture::pauseNoise(SoundId field) { eng::Audio::get().pauseEffect(static_cast<int>(this->*field)); }

void leg_fracture::resumeNoise(SoundId field) {
    eng::Audio::get().resumeEffect(static_cast<int>(this->*field));
}

void leg_fracture::stopNoise(SoundId field) { eng::Audio::get().stopEffect(static_cast<int>(this->*field)); }

void leg_fracture::patientPlays(const char* animation) {
    // The animation loops until it is replaced, so a caller that starts "pain" has to schedule the
    // way back to "normal".
    patient->clearTrack(0);
    patient->setAnimation(0, animation, true);
}

// ---- moves -------------------------------------------------------------------------------------

void leg_fracture::arrive(eng::Node* n, Vec2 designPoint, float delaySeconds, float seconds, bool sound) {
    auto move = eng::easeBackInOut(eng::moveTo(seconds, at(designPoint)));
    // The sound runs beside the move, after the delay, so it is heard when the tool sets off and
    // not when this is called.
    if (sound)
        n->runAction(carry.flight(n, eng::seq(eng::delay(delaySeconds),
                                              eng::together(std::move(move),
                                                            eng::call([] { play("panel_come.mp3"); })))));
    else
        n->runAction(carry.flight(n, eng::seq(eng::delay(delaySeconds), std::move(move))));
}

void leg_fracture::leave(eng::Node* n, Vec2 designPoint, float delaySeconds, float seconds, bool sound) {
    auto move = eng::easeBackOut(eng::moveTo(seconds, at(designPoint)));
    if (sound)
        n->runAction(eng::seq(eng::delay(delaySeconds),
                              eng::together(std::move(move), eng::call([] { play("tool_fly_back.mp3"); }))));
    else
        n->runAction(eng::seq(eng::delay(delaySeconds), std::move(move)));
}

void leg_fracture::afterDelay(float seconds, std::function<void()> fn) {
    // Runs on the layer itself, so stopping the actions of a tool or of the hand does not cancel
    // it.
    runAction(eng::seq(eng::delay(seconds), eng::call(std::move(fn))));
}

void leg_fracture::setCounterAfter(Counter counter, int value, float seconds) {
    // The write comes when the delay ends, whatever the counter holds by then. Callers therefore
    // put the counter on an in-between value at once: the dip sets 2 now and 3 after 2.1 s, and no
    // table row matches 2.
    afterDelay(seconds, [this, counter, value] { this->*counter = value; });
}

// ---- the tool-step pattern ---------------------------------------------------------------------

void leg_fracture::runPickUps(std::span<const PickUpRow> rows) {
    // The loop goes on after a match, so a row's held value must not be the waiting value of a
    // later row on the same counter, or one touch could take two tools.
    for (const PickUpRow& r : rows) {
        if (this->*r.counter != r.waiting) continue;
        if (!(this->*r.tool)->getBoundingBox().containsPoint(touch_point)) continue;
        // A re-grab in flight: the flight home and a pending hint give way to the hand.
        carry.pickUp(this->*r.tool);
        unschedule(&leg_fracture::callhandpointer);
        stopHand();
        play("button_touch.mp3");
        if (r.noise) startNoise(r.noiseId, r.noise);
        if (r.extra) (this->*r.extra)();
        this->*r.counter = r.held;
    }
}

bool leg_fracture::runReturns(std::span<const ReturnRow> rows) {
    for (const ReturnRow& r : rows) {
        if (this->*r.counter != r.held) continue;
        returnHome(r);
        return true;
    }
    return false;
}

// These tools jump to their rest point unless the row sets flies. The cotton does both: dry it
// jumps back, wet its row asks for the flight.
bool leg_fracture::isInstantReturn(const leg_fracture& v, const eng::Node* tool) {
    return tool == v.cotton || tool == v.injection || tool == v.injection_front || tool == v.stand ||
           tool == v.pad || tool == v.pad_thumb;
}

// One screw whose opacity differs from 255 is enough for false. Screws count from 1, so slot 0 is
// not read.
bool leg_fracture::noScrewWorked() const {
    constexpr int kUnworked = 255;
    for (int i = 1; i <= kScrews; ++i)
        if (screws[i]->getOpacity() != kUnworked) return false;
    return true;
}

void leg_fracture::returnHome(const ReturnRow& r) {
    eng::Sprite* tool = this->*r.tool;
    eng::Sprite* also = r.alsoTool ? this->*r.alsoTool : nullptr;
    const bool instant = isInstantReturn(*this, tool) && !r.flies;

    stopHand();
    setHintPath(r.handStart, r.handEnd);
    bool rearm = false;
    switch (r.rearm) {
        case Rearm::Always: rearm = true; break;
        // After the first progress on the gauge, dropping the tool brings no new hint.
        case Rearm::WhileGaugeEmpty: rearm = !(gaugeValue() > 0.f); break;
        case Rearm::IfCondition: rearm = r.rearmIf && (this->*r.rearmIf)(); break;
        case Rearm::Never: rearm = false; break;
    }
    if (rearm) hintAfter(instant ? kRearmAfterInstant : kRearmAfterFly);
    if (r.noiseId) stopNoise(r.noiseId);
    play(instant ? "woosh-03.mp3" : "return_tool.mp3");
    // Runs before the move, so a swap such as dropPad is done before either sprite starts home.
    if (r.extra) (this->*r.extra)();
    carry.stop(tool);
    // The companion's flight is also filed under the main tool, since that is the node runPickUps
    // hands to carry.
    for (eng::Sprite* n : {tool, also}) {
        if (!n) continue;
        if (instant)
            n->setPosition(at(r.rest));
        else
            n->runAction(carry.flight(tool, eng::easeBackInOut(eng::moveTo(kFlyHomeSeconds, at(r.rest)))));
    }
    // Set at once although a flight takes 0.3 s, so the tool can be caught again on its way home.
    this->*r.counter = r.waiting;
}

// The gauge's leave and return are two sequences on the same node, started together; the
// leave ends (and empties the bar) at the very moment the return starts, and runs first.
void leg_fracture::handOver(const HandOver& h) {
    // Null pointers skip their part, so a caller fills in just what changes hands. A shadow moves
    // at the same times as its tool but silently, which keeps it to one sound per pair.
    if (h.tool) leave(h.tool, h.toolAway, kLeaveDelay, kLeaveSeconds, true);
    if (h.shadow) leave(h.shadow, h.shadowAway, kLeaveDelay, kLeaveSeconds, false);
    if (h.gauge.leave) {
        gauge->runAction(eng::seq(eng::delay(kLeaveDelay), eng::moveTo(kLeaveSeconds, at(h.gauge.barAway)),
                                  eng::call([this] { setGauge(0); })));
        gauge_back->runAction(
            eng::seq(eng::delay(kLeaveDelay), eng::moveTo(kLeaveSeconds, at(h.gauge.backAway))));
    }
    if (h.next) arrive(h.next, h.nextRest, kArriveDelay, kArriveSeconds, true);
    if (h.nextShadow) arrive(h.nextShadow, h.nextShadowRest, kArriveDelay, kArriveSeconds, false);
    if (h.gauge.comeBack) {
        arrive(gauge_back, h.gauge.backHome, kArriveDelay, kArriveSeconds, false);
        arrive(gauge, h.gauge.barHome, kArriveDelay, kArriveSeconds, false);
    }
    // Counted from this call, like the moves: the next tool lands at 2.0 s, so a smaller counterAt
    // lets it be grabbed in flight.
    if (h.counter) setCounterAfter(h.counter, h.value, h.counterAt);
}

// ---- level end and preload ---------------------------------------------------------------------

void leg_fracture::end_particle(float) {
    constexpr float kBurstSeconds = 5.f;
    constexpr float kEndless = -1.f;
    end_burst = addEffect("okicon.plist", {392, 512}, kBurstSeconds);
    // The stars get the endless duration and go on after the two 5 s bursts have stopped.
    end_stars = addEffect("effect_juqing01_star01.plist", {512, 512}, kEndless);
    end_sparkles = addEffect("effect_juqing03_star01.plist", {377, 427}, kBurstSeconds);
    play("Claping.mp3");
    play("cheer.mp3");
    // It keeps the pulse the build gave it.
    next_button->runAction(eng::easeBackInOut(eng::moveTo(0.3f, at(690, 958.281433f))));
}

void leg_fracture::preload_method(float) {
    // Loading ahead keeps the first play of a listed sound from waiting for its file. A new sound
    // has to be added to kPreloadList by hand.
    for (const char* file : kPreloadList) eng::Audio::get().preloadEffect(file);
}
