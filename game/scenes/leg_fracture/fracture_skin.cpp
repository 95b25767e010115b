// Level 3: skin phase (skin_counter): shower, foam spray, trimmer, shower again, cream, laser.
// The first shower step (values 0-2) is the tool-step pattern in full.
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;

namespace {

using V = leg_fracture;

constexpr Vec2 kShowerRest{633, 151};
constexpr Vec2 kShowerTipOffset{-80, 90};
constexpr float kShowerMaxY = 360.f;   // compared with the plain number
constexpr float kShowerCappedY = 358.f;
constexpr double kShowerGauge = 0.6;
constexpr float kGaugeDone = 95.f;
constexpr Vec2 kTipGone{2000, 20000};

// clang-format off
const V::PickUpRow kPickUps[] = {
    {&V::skin_counter, 0, &V::shower, 1, "spray.mp3", &V::spray_sound_id},
};

const V::ReturnRow kReturns[] = {
    {.counter = &V::skin_counter, .held = 1, .waiting = 0, .tool = &V::shower, .rest = kShowerRest,
     .handStart = {526, 164}, .handEnd = {164, 285}, .rearm = V::Rearm::WhileGaugeEmpty,
     .noiseId = &V::spray_sound_id, .extra = nullptr},
};
// clang-format on

}  // namespace

void leg_fracture::skinTouchDown() { runPickUps(kPickUps); }

void leg_fracture::skinTouchMove() {
    if (skin_counter == 1) {
        placeTip(shower_tip, kShowerTipOffset);
        shower->setPosition(touch_point);
        shower_spray->setVisible(false);
        pauseNoise(&V::spray_sound_id);
        if (shower->getPositionY() > kShowerMaxY) shower->setPositionY(kShowerCappedY * sy);
        if (meets(shower_tip, hair)) {
            resumeNoise(&V::spray_sound_id);
            addToGauge(kShowerGauge);
            shower_spray->setVisible(true);
        }
        if (gaugeValue() >= kGaugeDone) {
            stopHand();
            dragDemo({491, 189}, {152, 274}, 2.0f);
            stopNoise(&V::spray_sound_id);
            park(shower_tip, kTipGone);
            rewardBurst();
            successSound();
            setGauge(100);
            shower_spray->setVisible(false);
            shower->setPosition(at(kShowerRest));
            HandOver h;
            h.tool = shower;
            h.toolAway = {1200, 151};
            h.next = spray;
            h.nextRest = {615, 221};
            h.nextShadow = spray_shadow;
            h.nextShadowRest = {615, 121};
            h.counter = &V::skin_counter;
            h.value = 3;
            handOver(h);
            skin_counter = 2;
        }
    }
}

void leg_fracture::skinTouchUp() {
    if (skin_counter == 1) shower_spray->setVisible(false);
    runReturns(kReturns);
}
