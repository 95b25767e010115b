// Level 2: the feedback callbacks the steps schedule: the patient's mood, the reward burst
// (which also closes the glass step) and the praise voice; and the touch-lock release.
// The steps only set the mood or the reward spot and schedule these as one-shot timers; a
// pending one is re-armed, not doubled, so the last scheduling decides.
#include "eng/log.h"
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

using V = Leg_View;

const char* const kPainVoices[] = {"no.mp3", "oh_no.mp3", "wolf_pain_1.mp3", "wolf_pain_2.mp3"};
const char* const kPraiseVoices[] = {"amazing.mp3", "awesome.mp3",  "fantastic.mp3",
                                     "great.mp3",   "perfect.mp3",  "well done.mp3",
                                     "you are very telented.mp3", "wonderful.mp3"};
constexpr int kPainMask = 3;
constexpr int kPraiseMask = 7;
constexpr float kWinceLength = 1.0f;  // the wince, then the idle loop
constexpr int kHandCarriesGlass = 2;

// Reward spots: the particle file and the node whose position it takes.
struct RewardRow {
    int spot;
    const char* file;
    eng::Node* (*node)(V& v);
};
const RewardRow kRewardSpots[] = {
    {1, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.standBox; }},
    {2, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.toolTray; }},
    {5, "Dressup_Back_5.plist", [](V& v) -> eng::Node* { return v.dustbin; }},
    {6, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.wound; }},
    {7, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.injectionRing; }},
    // The bandage just laid: the order marker on laid bandage 1 names it.
    {8, "All_tool_final_pa.plist",
     [](V& v) -> eng::Node* {
         switch (v.laidBandage[1]->getOpacity()) {
             case V::kMarker253: return v.laidBandage[2];
             case V::kMarker252: return v.laidBandage[3];
             default: return v.laidBandage[1];
         }
     }},
    {11, "Dressup_Back_5.plist", [](V& v) -> eng::Node* { return v.background; }},
    {12, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.showerWater; }},
    {13, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.belt; }},
    {14, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.boneLine[1]; }},
    {15, "All_tool_final_pa.plist", [](V& v) -> eng::Node* { return v.boneLine[2]; }},
};
constexpr int kRewardLocalZ = 12;

// Glass-step end.
constexpr float kGlassOutDelay = 0.7f;
constexpr float kGlassOutX = -200.f;
constexpr float kTrayBackDelay = 1.7f;
constexpr float kDettolThumbDelay = 1.5f;
constexpr float kGlassEndTouch = 2.7f;
constexpr float kGlassEndPanelSound = 2.2f;
constexpr int kHandDone = 3;

}  // namespace

void Leg_View::Change_Animation(float) {
    patient->clearTracks();
    patient->setToSetupPose();
    switch (patientMood) {
        case 0: patient->addAnimation(0, "girl_animation_1", true); break;
        case 1:
        case 2: {
            if (cottonState != 0 && handState != kHandCarriesGlass)
                play(kPainVoices[eng::SystemRandom::get().next() & kPainMask]);
            const char* wince = patientMood == 1 ? "girl_animation_2" : "girl_animation_3";
            patientMood = 0;
            patient->addAnimation(0, wince, false);
            scheduleOnce(&Leg_View::Change_Animation, kWinceLength);
            break;
        }
        case 3:
            patientMood = 0;
            patient->addAnimation(0, "normal_animation", true);
            break;
        default:
            // No step sets another mood; keep her idle rather than frozen in the setup pose.
            eng::logWarn("leg_clinic", "unknown patient mood; idle loop");
            patientMood = 0;
            patient->addAnimation(0, "girl_animation_1", true);
            break;
    }
}

void Leg_View::Particle_Method(float) {
    // The glass step ends here, on whichever call first finds every piece gone. A piece still
    // in the hand is gone from the leg but not yet binned: the burst of its own binning ends
    // the step, so a quick pick between two bursts does not strand it in the hand.
    bool anyGlass = false;
    for (int k = 1; k <= 4; ++k) anyGlass = anyGlass || glassPiece[k]->isVisible();
    if (!anyGlass && dettolState == 0 && handState != kHandCarriesGlass) {
        glassStepHint->stopAllActions();
        glassStepHint->setVisible(false);
        handState = kHandDone;
        for (eng::Node* n : {static_cast<eng::Node*>(dustbin), static_cast<eng::Node*>(handInHand)}) {
            n->runAction(eng::seq(
                eng::delay(kGlassOutDelay),
                eng::easeBackInOut(eng::moveTo(1.0f, {kGlassOutX * sx, n->getPositionY()}))));
        }
        toolTray->runAction(eng::seq(eng::delay(kTrayBackDelay), easedMove(1.0f, kTrayHome)));
        after(dettolThumb, kDettolThumbDelay, eng::show());
        openLockAfter(kGlassEndTouch);
        panelSoundAfter(kGlassEndPanelSound);
    }

    const RewardRow* row = nullptr;
    for (const RewardRow& r : kRewardSpots)
        if (r.spot == rewardSpot) row = &r;
    if (!row) {
        // No step sets another spot; without a place there is no burst.
        eng::logWarn("leg_clinic", "reward spot without a place; no burst");
        return;
    }
    play("Change_Sound.mp3");
    burstAt(row->file, row->node(*this)->getPosition(), kRewardLocalZ);
}

void Leg_View::Sound_Play(float) { play(kPraiseVoices[eng::SystemRandom::get().next() & kPraiseMask]); }

void Leg_View::Touch_Method(float) { touchLock = 0; }
