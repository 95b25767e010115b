// Level 2, the close-up view, second half: the scanner finds the fracture and opens the bone
// panel, the two bones are tapped straight, glue is rubbed on the nail bed, a new nail is laid
// on it and a clip is dropped on and tapped shut twice; the second tap ends the level.
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

using V = Leg_View;

constexpr float kPanelY = 238.873367f;
// Both panel places share one height, so the gauge panel slides in and out along x alone.
constexpr Vec2 kPanelIn{699.598999f, kPanelY};
constexpr Vec2 kPanelOut{900.f, kPanelY};
// One spot serves the glue, the laid nail, the placed clip and the last tap; only the two bones
// have reward spots of their own.
constexpr int kRewardAtWater = 12;

// ---- stage 20, scanner ----------------------------------------------------------------------
constexpr Vec2 kScannerOnFracture{521.999084f, 341.633881f};
constexpr float kScanBeepAfter = 0.2f;
constexpr float kScanFrameSeconds = 0.25f;
// One pass of the list lasts 4 x 0.25 = 1 second. Picture 1 is not in it because moveScanner puts
// that one up itself before the animation starts.
const char* const kScanFrames[] = {"x_ray_machine_ani_2.png", "x_ray_machine_ani_3.png",
                                   "x_ray_machine_ani_2.png", "x_ray_machine_ani_4.png"};
// Four beats after the 0.2 second wait end at 1.2 seconds, just before the bone panel starts to
// open at 1.3.
constexpr float kScannerBeatSeconds = 0.25f;
constexpr float kPanelOpensAfter = 1.3f, kPanelOpenSeconds = 0.5f;
// Both values equal 1.3 + 0.5, the moment the panel is fully open. Change them together with the
// two panel times, or the player is invited to tap before downBones accepts a tap.
constexpr float kBoneHintAfter = 1.8f, kScanLockAfter = 1.8f;
constexpr float kLiftRestoreAfter = 0.5f;

// ---- stage 21, bones ------------------------------------------------------------------------
constexpr int kFirstBoneTaps = 4;   // taps 1..4 straighten bone 1
// This is a running total over both bones, not a count for bone 2 alone.
constexpr int kAllBoneTaps = 8;     // taps 5..8 straighten bone 2
constexpr float kBoneNudge = 8.f;   // each tap: +8 then -8 from where it stood (or the reverse)
constexpr float kBoneTurnSeconds = 0.1f;
// It must cover both turns of a nudge, 2 x 0.1 seconds, because nudgeBone reads the bone's
// rotation at the next tap and needs it settled.
constexpr float kBoneLockAfter = 0.2f;
constexpr float kBoneHintBlink = 0.2f;
constexpr Vec2 kBoneHintAtSecond{495.599091f, 512.f};
constexpr int kRewardAtBone1 = 14, kRewardAtBone2 = 15;
constexpr float kBoneBurstAfter = 0.2f, kBonePraiseAfter = 0.4f;
constexpr Vec2 kParked{2000, 2000};  // unscaled
constexpr Vec2 kBonePanelAway{100.799347f, -60.f};
constexpr float kPanelClosesAfter = 0.4f, kPanelCloseSeconds = 0.5f;
constexpr float kXrayLeavesAfter = 1.2f, kXrayLeaveSeconds = 1.0f, kXrayAwayX = -300.f;
constexpr Vec2 kGlueHome{176.399292f, 210.028351f};
// The machine has left at 1.2 + 1.0 = 2.2 seconds, so the glue enters an empty place; it arrives
// at 3.2, which is also when kBonesLockAfter opens the lock.
constexpr float kGlueComesAfter = 2.2f, kGlueComeSeconds = 1.0f;
constexpr float kBonesToolSoundAfter = 2.7f, kBonesLockAfter = 3.2f;

// ---- stage 22, glue ---------------------------------------------------------------------------
constexpr double kFilmGrownAbove = 0.99;
// A film at 0.9 still grows, to 1.0, and the next contact ends the stage. The limit sits a little
// under 1 so that float rounding in the summed steps cannot ask for one more step.
constexpr double kFilmStep = 0.1;
constexpr double kGlueGaugeStep = 10.0;
constexpr Vec2 kNewNailHome{117.599304f, 91.042458f};

// ---- stage 23, new nail -----------------------------------------------------------------------
constexpr Vec2 kOldNailPlace{567.599121f, 490.366241f};
constexpr float kLaySeconds = 0.5f, kLayHop = 100.f;
constexpr Vec2 kClipThumbIn{145.199295f, 158.648087f};

// ---- stage 24, clip ---------------------------------------------------------------------------
constexpr int kGlueHintOverClip = 10;
constexpr Vec2 kClipPlace{465.599121f, 489.464813f};
constexpr Vec2 kClipHintAtTaps{434.39917f, 561.577454f};
constexpr float kClipHintAfter = 0.7f;
// States 0 and 1, waiting and in hand, are written as plain numbers in downClipThumb; these names
// carry on from there.
constexpr int kClipPlaced = 2, kClipTappedOnce = 3, kClipShut = 4;

// ---- level end ------------------------------------------------------------------------------------
constexpr Vec2 kCloseUpGone{308.3992f, 116.281898f};
constexpr float kCloseUpLeavesAfter = 0.5f, kCloseUpLeaveSeconds = 0.5f;
// Equal to kCloseUpLeavesAfter, so the leg changes at the moment the close-up starts to shrink.
constexpr float kHealedAfter = 0.5f;
constexpr Vec2 kConfettiAt{384, 1024};
constexpr int kConfettiGlobalZ = 12;
constexpr float kNextButtonSeconds = 0.3f;

// Pictures change through the texture cache.
void repicture(eng::Sprite* s, const char* file) {
    s->setTexture(eng::Assets::get().loadTexture(file));
}

}  // namespace

// ---- stage 20: scanner ------------------------------------------------------------------------

void Leg_View::downScanner() {
    // Only state 0 accepts the touch, so a scanner that is in hand or has done its work cannot be
    // picked up again.
    if (scannerState != 0 || !touched(scanner)) return;
    click();
    // The noise is prepared here but stays silent until moveScanner resumes it on the first move.
    scannerNoise = startPausedNoise("serchingSoundEffect.mp3");
    scannerState = 1;
    touchLock = 1;
    scannerHint[1]->setVisible(true);
    scannerHint[2]->setVisible(false);
    scannerInHand->setVisible(true);
    scanner->setVisible(false);
    repicture(scannerInHand, "scaner_use_off.png");
    repicture(xrayMachine, "x_ray_machine_on.png");
}

// Every move runs the machine and the searching noise, in contact or not.
void Leg_View::moveScanner(eng::Node* box) {
    // The pictures are set before the contact test, so the move that finds the fracture also
    // leaves the machine on picture 1, ready for the animation that follows.
    repicture(xrayMachine, "x_ray_machine_ani_1.png");
    repicture(scannerInHand, "scaner_use_on.png");
    resumeNoise(scannerNoise);
    if (!meets(box, scannerHint[1])) return;

    // The searching noise has to end here. Stopping everything comes before pop, otherwise the pop
    // would be cut off as well.
    stopAllSounds();
    pop();
    later(kScanBeepAfter, [] { play("targetDetected.mp3"); });
    scannerHint[1]->setVisible(false);
    after(xrayMachine, kScanBeepAfter,
          eng::animate({std::begin(kScanFrames), std::end(kScanFrames)}, kScanFrameSeconds));
    scannerState = 2;
    // The sprite jumps from the finger to a fixed place, so the beats below look the same wherever
    // contact was made.
    scannerInHand->setPosition(at(kScannerOnFracture));
    scannerInHand->runAction(eng::seq(
        eng::delay(kScanBeepAfter), eng::scaleTo(kScannerBeatSeconds, 1.1f * su),
        eng::scaleTo(kScannerBeatSeconds, su), eng::scaleTo(kScannerBeatSeconds, 1.1f * su),
        eng::scaleTo(kScannerBeatSeconds, su)));
    // The panel grows to exactly su while it moves to the origin. downBones compares its scale
    // with su, so another end value here would leave the bones deaf to taps.
    after(bonePanel, kPanelOpensAfter,
          eng::together(easedMove(kPanelOpenSeconds, {0, 0}),
                        eng::easeBackInOut(eng::scaleTo(kPanelOpenSeconds, su))));
    later(kPanelOpensAfter, [] { play("popup_open.mp3"); });
    after(boneHint, kBoneHintAfter, eng::show());
    openLockAfter(kScanLockAfter);
}

// After the common release (noise stopped, release sound, state 0, the in-hand sprite home and
// hidden, the waiting scanner and its hint back): the pictures are put back.
void Leg_View::releaseScannerExtra() {
    // These are the two pictures downScanner chose, so the next pick-up starts from the same look
    // after a search that moveScanner had switched to its running pictures.
    later(kLiftRestoreAfter, [this] { repicture(scannerInHand, "scaner_use_off.png"); });
    later(kLiftRestoreAfter, [this] { repicture(xrayMachine, "x_ray_machine_on.png"); });
}

// ---- stage 21: bones --------------------------------------------------------------------------

// Tap steps, only while the bone panel stands open (scale exactly 1). Bone 2 answers once bone
// 1 is straight (its line hidden); a touch on both may count for both.
void Leg_View::downBones() {
    // The scale doubles as the open flag: while the panel grows or shrinks it differs from su and
    // taps are ignored. The compare has no tolerance, so the opening must end on su itself.
    if (bonePanel->getScale() != su) return;
    if (touched(bone[1]) && boneTapCount < kFirstBoneTaps) {
        play("button_tap_new.mp3");
        touchLock = 1;
        ++boneTapCount;
        openLockAfter(kBoneLockAfter);
        boneHint->runAction(eng::seq(eng::hide(), eng::delay(kBoneHintBlink), eng::show()));
        // The first turn is +8 and the second goes to 8 below the start, so four taps turn bone 1
        // by 32 degrees downwards in value.
        nudgeBone(bone[1], +kBoneNudge);
        if (boneTapCount == kFirstBoneTaps) {
            // Hiding the line is what lets bone 2 answer, and it takes effect at once: if the
            // fourth touch also covers bone 2, the test below passes in this same call and the
            // count goes from 4 to 5.
            boneLine[1]->setVisible(false);
            // The blink and the earlier motion are dropped before the hint is placed, so nothing
            // keeps pulling it while the new bob starts over bone 2.
            boneHint->stopAllActions();
            boneHint->setPosition(at(kBoneHintAtSecond));
            bob(boneHint);
            rewardAt(kRewardAtBone1, kBoneBurstAfter);
            praiseAfter(kBonePraiseAfter);
        }
    }
    if (touched(bone[2]) && boneTapCount < kAllBoneTaps && !boneLine[1]->isVisible()) {
        play("button_tap_new.mp3");
        boneHint->runAction(eng::seq(eng::hide(), eng::delay(kBoneHintBlink), eng::show()));
        touchLock = 1;
        ++boneTapCount;
        // The sign is reversed because this bone leans the other way: each tap adds 8 to its
        // rotation, 32 over its four taps.
        nudgeBone(bone[2], -kBoneNudge);
        // The last tap must not open the lock after 0.2 seconds, since the panel is about to
        // close; endBones sets a much longer wait.
        if (boneTapCount == kAllBoneTaps)
            endBones();
        else
            openLockAfter(kBoneLockAfter);
    }
}

// Over and back past where it stood: each tap leaves it 8 degrees nearer upright.
void Leg_View::nudgeBone(eng::Sprite* b, float first) {
    // Both targets are worked out from the one value read here. With r = 32 and first = +8 the
    // bone turns to 40, then to 24. Read in the middle of a turn, r would be off and the bone
    // would not end straight, which is why the touch lock covers each nudge.
    const float r = b->getRotation();
    b->runAction(eng::seq(eng::easeBackInOut(eng::rotateTo(kBoneTurnSeconds, r + first)),
                          eng::easeBackInOut(eng::rotateTo(kBoneTurnSeconds, r - first))));
}

// Everything is started at once and kept in order by delays alone: panel closes from 0.4 to 0.9,
// machine leaves from 1.2 to 2.2, glue and gauge panel arrive from 2.2 to 3.2. Moving one step
// means moving those after it and the lock.
void Leg_View::endBones() {
    touchLock = 1;
    rewardSpot = kRewardAtBone2;
    boneHint->stopAllActions();
    boneHint->setVisible(false);
    scannerInHand->setVisible(false);
    park(scannerInHand, kParked);
    boneLine[2]->setVisible(false);
    // As soon as the scale leaves su, the first test in downBones also shuts out further bone
    // taps.
    after(bonePanel, kPanelClosesAfter,
          eng::together(easedMove(kPanelCloseSeconds, kBonePanelAway),
                        eng::easeBackInOut(eng::scaleTo(kPanelCloseSeconds, 0.f))));
    later(kPanelClosesAfter, [] { play("close_popup.mp3"); });
    // A plain moveTo takes layer units, so the design x is multiplied by sx, while the height is
    // read back from the node and needs no scaling.
    after(xrayMachine, kXrayLeavesAfter,
          eng::easeBackInOut(eng::moveTo(kXrayLeaveSeconds,
                                         {kXrayAwayX * sx, xrayMachine->getPositionY()})));
    after(glue, kGlueComesAfter, easedMove(kGlueComeSeconds, kGlueHome));
    after(gaugePanel, kGlueComesAfter, easedMove(kGlueComeSeconds, kPanelIn));
    scheduleOnce(&Leg_View::Particle_Method, kBoneBurstAfter);
    praiseAfter(kBonePraiseAfter);
    scheduleOnce(&Leg_View::Tool_Come_Sound, kBonesToolSoundAfter);
    openLockAfter(kBonesLockAfter);
}

// ---- stage 22: glue -----------------------------------------------------------------------------

void Leg_View::downGlue() {
    if (glueState != 0 || !touched(glue)) return;
    click();
    glueNoise = startPausedNoise("rubbing_cream.mp3");
    glueState = 1;
    touchLock = 1;
    // The waiting glue may be in the middle of an action, so it is stopped and its scale set back
    // to su; otherwise it could be dragged at a wrong size.
    glue->stopAllActions();
    glue->setScale(su);
    glueHint->setVisible(true);
}

// Each contact grows the film by 0.1 (in double, stored as a float) while it is not above 0.99.
void Leg_View::moveGlue(eng::Node* tip) {
    // Growth depends on move events that touch the film, not on time: holding the finger still
    // adds nothing.
    if (!meets(tip, glueFilm)) return;
    const double scale = static_cast<double>(glueFilm->getScale());
    if (scale <= kFilmGrownAbove) {
        // The hint goes and the noise starts with real contact, not with the pick-up.
        resumeNoise(glueNoise);
        glueHint->setVisible(false);
        glueFilm->setScale(static_cast<float>(scale + kFilmStep));
        addToGauge(kGlueGaugeStep);
        return;
    }
    // Reached one contact after the film is full, with the scale already above 0.99. The noise
    // stops and state 2 keeps downGlue from taking the tube again.
    stopAllSounds();
    glueState = 2;
    rewardSpot = kRewardAtWater;
    glue->runAction(eng::seq(
        eng::delay(0.3f), eng::easeBackInOut(eng::moveTo(0.5f, {-200.f * sx, glue->getPositionY()}))));
    // The nail starts at 0.8 seconds, when the tube's 0.3 wait and 0.5 slide are over, and lands
    // at 1.8 as the lock opens.
    after(newNail, 0.8f, easedMove(1.0f, kNewNailHome));
    // The gauge is emptied at 1.8 seconds, when its panel has finished sliding out, so the player
    // does not see the level fall.
    after(gauge, 1.8f, eng::progressTo(0.1f, 0.f));
    after(gaugePanel, 0.8f, easedMove(1.0f, kPanelOut));
    scheduleOnce(&Leg_View::Particle_Method, 0.1f);
    praiseAfter(0.3f);
    scheduleOnce(&Leg_View::Tool_Come_Sound, 1.3f);
    openLockAfter(1.8f);
}

// ---- stage 23: new nail -------------------------------------------------------------------------

void Leg_View::downNewNail() {
    if (newNailState != 0 || !touched(newNail)) return;
    click();
    newNailState = 1;
    touchLock = 1;
    newNail->stopAllActions();
    newNail->setScale(su);
    glueHint->setVisible(true);
}

void Leg_View::moveNewNail(eng::Node* box) {
    // The film stays the contact target for the nail and later for the clip, so it has to keep its
    // place and size after the glue stage.
    if (!meets(box, glueFilm)) return;
    pop();
    newNailState = 2;
    rewardSpot = kRewardAtWater;
    glueHint->setVisible(false);
    // The nail lands after 0.5 seconds, together with the particles; the clip's thumbnail then
    // comes in from 0.8 to 1.8, and the lock opens when it has arrived.
    newNail->runAction(eng::jumpTo(kLaySeconds, at(kOldNailPlace), kLayHop, 1));
    after(clipThumb, 0.8f, easedMove(1.0f, kClipThumbIn));
    scheduleOnce(&Leg_View::Particle_Method, 0.5f);
    praiseAfter(0.7f);
    scheduleOnce(&Leg_View::Tool_Come_Sound, 1.3f);
    openLockAfter(1.8f);
}

// ---- stage 24: clip -----------------------------------------------------------------------------

void Leg_View::downClipThumb() {
    if (clipState != 0 || !touched(clipThumb)) return;
    click();
    clipState = 1;
    touchLock = 1;
    clipThumb->stopAllActions();
    clipThumb->setScale(su);
    // The thumbnail only waits to be touched. From here on the clip sprite takes its place, both
    // for the drag and for the two later taps.
    clip->setVisible(true);
    clipThumb->setVisible(false);
    glueHint->setVisible(true);
    // The clip would otherwise be able to cover the hint that shows where to drop it.
    glueHint->setLocalZOrder(kGlueHintOverClip);
}

void Leg_View::moveClip(eng::Node* box) {
    if (!meets(box, glueFilm)) return;
    pop();
    // This state arms downClipTap. The lock stays shut for 0.7 seconds, so the first tap cannot
    // come before the 0.5 second jump has ended.
    clipState = kClipPlaced;
    rewardSpot = kRewardAtWater;
    glueHint->setVisible(false);
    clip->runAction(eng::jumpTo(kLaySeconds, at(kClipPlace), kLayHop, 1));
    // The hint appears at the same 0.7 seconds at which the lock opens.
    after(clipHint, kClipHintAfter, eng::show());
    scheduleOnce(&Leg_View::Particle_Method, 0.5f);
    praiseAfter(0.7f);
    openLockAfter(0.7f);
}

// The two taps on the placed clip; the first ends the touch handler.
bool Leg_View::downClipTap() {
    if (!touched(clip)) return false;
    if (clipState == kClipPlaced) {
        play("tweezers_on_tray.mp3");
        clipState = kClipTappedOnce;
        touchLock = 1;
        repicture(clip, "clip_animation_2.png");
        clipHint->runAction(eng::seq(eng::hide(), eng::delay(0.2f), eng::show()));
        clipHint->setPosition(at(kClipHintAtTaps));
        praiseAfter(0.1f);
        openLockAfter(0.2f);
        // Leaving here is essential: clipState is now kClipTappedOnce, so going on would let the
        // same touch pass the next test and shut the clip with one tap.
        return true;
    }
    if (clipState == kClipTappedOnce) {
        play("tweezers_on_tray.mp3");
        // No branch matches this state, so later touches on the clip change nothing and levelEnd
        // runs once.
        clipState = kClipShut;
        touchLock = 1;
        rewardSpot = kRewardAtWater;
        repicture(clip, "clip_animation_3.png");
        clipHint->setVisible(false);
        clipHint->setPosition(at(kClipHintAtTaps));
        levelEnd();
    }
    return false;
}

// ---- level end ----------------------------------------------------------------------------------

// The close-up view closes over the healed leg; the touch lock stays set for good.
void Leg_View::levelEnd() {
    // The view waits 0.5 seconds and shrinks for 0.5, so it is gone at 1.0, the moment View_Cmplt
    // is due.
    closeUp->runAction(eng::seq(
        eng::delay(kCloseUpLeavesAfter),
        eng::together(easedMove(kCloseUpLeaveSeconds, kCloseUpGone),
                      eng::scaleTo(kCloseUpLeaveSeconds, 0.f))));
    after(stillLeg, kHealedAfter, eng::show());
    // The treated parts are hidden at the same 0.5 seconds at which the still leg is shown, so the
    // two never stand together for long. The strips and bandages are counted from 1.
    std::vector<eng::Node*> treated = {legSkeleton, injuryLayer, netInHand, creamFilm};
    for (int k = 1; k <= 4; ++k) treated.push_back(plasterStrip[k]);
    for (int k = 1; k <= 3; ++k) treated.push_back(laidBandage[k]);
    for (eng::Node* n : treated) after(n, kHealedAfter, eng::hide());
    later(kHealedAfter, [] { play("close_popup.mp3"); });
    scheduleOnce(&Leg_View::Particle_Method, 0.1f);
    praiseAfter(0.2f);
    scheduleOnce(&Leg_View::Hide_Object, 0.4f);
    scheduleOnce(&Leg_View::View_Cmplt, 1.0f);
}

void Leg_View::View_Cmplt(float) {
    play("win.mp3");
    confetti = eng::Particles::create("paperparticle.plist");
    confetti->setPosition(at(kConfettiAt));
    confetti->setScale(su);
    addChild(confetti);
    // Global order ranks above the order among siblings, so the paper falls in front of nodes with
    // a lower global value, wherever they sit in the tree.
    confetti->setGlobalZOrder(kConfettiGlobalZ);
    nextButton->runAction(easedMove(kNextButtonSeconds, kNextButtonHome));
}
