// Level 4: the drag steps of the tools, one move block each (the touch frame calls them in
// this order on every move event). Each block acts only while its marker reads 254; see
// followFinger and keepTipBox for the common start. Contact is decided by the nodes' current
// bounding boxes alone, hidden or transparent ones included.
//
// A done sequence sets the marker to 253 in the move event that makes contact, so later moves
// and the lift leave the tool alone. Tools that work twice (pen, stapler) are faded back from
// 253 to 255; the fade reads 254 in its second half, and then the block acts as for a held tool.
#include <vector>

#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

// ---- injection (step 0) -------------------------------------------------------------------
constexpr Vec2 kInjectionAtTarget{561.6f, 396.62f};
constexpr float kInjectionFrameSeconds = 1.5f;
constexpr float kInjectionHomeSeconds = 0.5f;

// ---- pluckers to the bowl (steps 3 and 31) -------------------------------------------------
constexpr Vec2 kPluckerInBowl{258.0f, 265.92f};
constexpr float kPluckerTilt = -15.f;
constexpr float kPluckerTiltSeconds = 1.f;

// ---- rubs (steps 4 and 32) ------------------------------------------------------------------
constexpr Vec2 kGlueTipOffset{-90.f, -30.f};
constexpr Vec2 kWaterTipOffset{80.f, -23.f};
constexpr float kRubGaugeStep = 0.5f;
constexpr float kRubFull = 100.f;
constexpr double kRubOpacityStep = 1.1;  // added to the opacity and truncated: +1 per event
constexpr Vec2 kGluePluckerHome{339.6f, 192.9f};
constexpr float kRubHomeSeconds = 1.f;
constexpr float kPatchFadeSeconds = 2.f;

// ---- pen (steps 5 and 9) --------------------------------------------------------------------
constexpr Vec2 kPenTipOffset{-35.f, -50.f};
constexpr float kMarkFadeSeconds = 2.f;
constexpr float kScribbleSeconds = 0.5f;
constexpr float kPenHomeDelay = 2.f;
constexpr float kPenHomeSeconds = 0.3f;
constexpr float kNextMarkDelay = 2.3f;
constexpr float kPenBackDelay = 2.f;
constexpr float kPenBackSeconds = 0.3f;

// One row per pen mark: where the burst goes, the scribble, and what follows it.
struct PenMarkRow {
    int step;                 // the step number at which the mark is tested
    bool setsSpot;            // the particle spot moves (mark 1: fixed point, mark 4: the mark)
    bool spotIsMark;          // the spot is the mark's own position
    Vec2 scribbleStart;
    Vec2 scribble[3];
    int nextHint;             // 0: the pen goes away (case 16) instead of showing the next mark
};
// clang-format off
const PenMarkRow kPenMarkRows[V::kPenMarks] = {
    {5, true,  false, {553.2f, 420.06f}, {{552.0f, 395.72f}, {564.0f, 405.63f}, {536.4f, 410.14f}}, 7},
    {5, false, false, {588.0f, 448.9f},  {{582.0f, 420.96f}, {600.0f, 429.97f}, {571.2f, 439.89f}}, 0},
    {9, false, false, {532.8f, 411.04f}, {{534.0f, 434.48f}, {542.4f, 415.55f}, {517.2f, 427.27f}}, 9},
    {9, true,  true,  {652.8f, 312.79f}, {{650.4f, 333.52f}, {663.6f, 320.9f},  {634.8f, 329.01f}}, 0},
};
// clang-format on
constexpr int kPenGoesAway = 16;

// ---- stapler (step 8) -----------------------------------------------------------------------
struct StapleRow {
    Vec2 start;        // where the stapler is put on contact
    Vec2 end;          // where it staples to in 2 s
    int last;          // the last item of its sequence: hint 11 after part 1, case 51 after part 2
};
const StapleRow kStaples[2] = {
    {{540.0f, 350.65f}, {516.0f, 372.28f}, 11},
    {{573.6f, 377.69f}, {543.6f, 398.42f}, 51},
};
constexpr Vec2 kStaplerHome{219.6f, 200.11f};
constexpr float kStapleSeconds = 2.f;
constexpr float kStaplerHomeSeconds = 0.5f;
constexpr float kStaplerBackSeconds = 2.5f;
constexpr float kSkinSeconds = 2.f;
constexpr int kSkinStapled = 254;  // skin part 1 and stitches 1 read this from their fade's start

// ---- cutter (step 30) -----------------------------------------------------------------------
constexpr Vec2 kCutPoint{433.2f, 301.07f};
constexpr float kCutterFrameSeconds = 0.5f;
constexpr int kCutterLoops = 3;
constexpr float kCutterHomeSeconds = 1.f;
constexpr float kCutterBackDelay = 4.f;
constexpr float kCutDelay = 3.f;
constexpr float kCutPartDrop = 500.f;
constexpr float kCutPartSeconds = 1.f;

// ---- bandage (step 33) ----------------------------------------------------------------------
constexpr Vec2 kBandageStart{506.4f, 372.28f};
constexpr Vec2 kBandageWinding[] = {
    {553.2f, 442.59f}, {531.6f, 351.55f}, {598.8f, 407.44f}, {576.0f, 320.0f},  {651.6f, 358.76f},
    {620.4f, 283.94f}, {688.8f, 307.38f}, {674.4f, 254.2f},  {712.8f, 283.94f}, {711.6f, 237.07f},
};
constexpr float kWindSeconds = 0.5f;
constexpr float kStripStep = 0.5f;
constexpr Vec2 kBandageHome{211.2f, 205.52f};
constexpr float kBandageHomeDelay = 5.f;
constexpr float kBandageHomeSeconds = 1.f;

// Cues of Part "sound cues": 1 stops every effect, 3 flies back, 7 rips, 8 closes.
constexpr int kStopAll = 1;
constexpr int kFlyBack = 3;
constexpr int kRip = 7;
constexpr int kClose = 8;

bool onRubTarget(const eng::Node* tip, const eng::Node* target, const eng::ProgressBar* gauge) {
    return V::meets(tip, target) && gauge->getPercentage() < kRubFull;
}

// One rub stroke: the target darkens by one step, the gauge fills, the loop sounds.
void rubStroke(V& v, eng::Node* target) {
    target->setOpacity(static_cast<int>(target->getOpacity() + kRubOpacityStep));
    v.progressGauge->setPercentage(v.progressGauge->getPercentage() + kRubGaugeStep);
    eng::Audio::get().resumeEffect(static_cast<int>(v.rubbingEffect));
}

}  // namespace

// ---- bandage --------------------------------------------------------------------------------

void DadoDirOzizuva::dragBandage() {
    if (!followFinger(bandageThumb, bandageThumb)) return;
    if (!meets(bandageThumb, bandageTargetBox)) return;

    bandageThumb->setOpacity(kUsed);
    bandageThumb->setFlippedX(true);
    bandageThumb->setFlippedY(true);
    bandageThumb->setPosition(at(kBandageStart));
    std::vector<eng::ActionPtr> wind;
    for (Vec2 p : kBandageWinding) wind.push_back(moveWithCue(kWindSeconds, at(p), kRip));
    bandageThumb->runAction(eng::sequence(std::move(wind)));
    for (eng::Sprite* strip : strips) {
        stripDelay += kStripStep;
        strip->runAction(eng::seq(eng::delay(stripDelay), eng::show()));
    }
    bandageThumb->runAction(eng::seq(eng::delay(kBandageHomeDelay),
                                     moveWithCue(kBandageHomeSeconds, at(kBandageHome), kFlyBack), step(35)));
}

// ---- cutter ---------------------------------------------------------------------------------

// Arrived only when the cutter's own box covers the cut point, wherever the finger is.
void DadoDirOzizuva::dragCutter() {
    if (!followFinger(cutterThumb, inHandCutter)) return;
    const Vec2 cut = at(kCutPoint);
    if (!inHandCutter->getBoundingBox().containsPoint(cut)) return;

    cutterThumb->setOpacity(kUsed);
    rendomsound();
    inHandCutter->setPosition(cut);
    play("pliers_close_on_ice.mp3");
    inHandCutter->runAction(
        eng::seq(eng::animate({"Cutter_Animation_1.png", "Cutter_Animation_2.png"}, kCutterFrameSeconds, kCutterLoops),
                 cue(kStopAll), moveWithCue(kCutterHomeSeconds, cutterThumb->getPosition(), kFlyBack), eng::hide(),
                 step(42)));
    cutterThumb->runAction(eng::seq(eng::delay(kCutterBackDelay), eng::show(), step(31)));
    for (eng::Sprite* gone : {upperSteelPart2, lowerSteelPart2, legSteelPipe, longLeg})
        gone->runAction(eng::seq(eng::delay(kCutDelay), eng::hide()));
    for (eng::Sprite* injury : {injury1, injury2}) injury->runAction(eng::seq(eng::delay(kCutDelay), eng::show()));
    for (eng::Sprite* part : {cutPart2, cutPart1}) {
        const Vec2 below{part->getPositionX(), part->getPositionY() - kCutPartDrop * sy};
        part->runAction(eng::seq(eng::delay(kCutDelay), eng::show(), moveWithCue(kCutPartSeconds, below, kClose)));
    }
}

// ---- stapler --------------------------------------------------------------------------------

// Skin part 1 first (while stitches 1 read 255), then skin part 2 (once skin part 1 reads 254).
// The thumbnail reads "held" in the last half of the hand-back, but a stitch started then would
// be cut off by case 23 of the one before: a stitch waits until the hand-back is over.
void DadoDirOzizuva::dragStapler() {
    if (!followFinger(staplerThumb, inHandStapler)) return;
    // A stitch whose sequence something else stopped is over too: nothing is left to cut off.
    if (stitchRunning && inHandStapler->getNumberOfRunningActions() > 0) return;

    if (meets(inHandStapler, skinParts[0]) && reads(stitches[0], kWaiting)) {
        const StapleRow& r = kStaples[0];
        stitchRunning = true;
        staplerThumb->setOpacity(kUsed);
        inHandStapler->setPosition(at(r.start));
        // Case 23 stops this very sequence; the steps due at that moment still run.
        inHandStapler->runAction(eng::seq(eng::moveTo(kStapleSeconds, at(r.end)), cue(kStopAll),
                                          moveWithCue(kStaplerHomeSeconds, at(kStaplerHome), kFlyBack), step(41),
                                          eng::hide(), step(23), praise(), hint(r.last)));
        staplerThumb->runAction(eng::seq(eng::fadeTo(kStaplerBackSeconds, kWaiting), eng::show()));
        skinParts[0]->runAction(eng::seq(eng::fadeTo(kSkinSeconds, kSkinStapled), eng::hide()));
        stitches[0]->runAction(eng::seq(eng::fadeTo(kSkinSeconds, kSkinStapled), eng::show()));
        handpointer(22);
    }

    if (meets(inHandStapler, skinParts[1]) && reads(stitches[1], kWaiting) && reads(skinParts[0], kSkinStapled)) {
        const StapleRow& r = kStaples[1];
        stitchRunning = true;
        staplerThumb->setOpacity(kUsed);
        inHandStapler->setPosition(at(r.start));
        handpointer(22);
        inHandStapler->runAction(eng::seq(eng::moveTo(kStapleSeconds, at(r.end)), cue(kStopAll),
                                          moveWithCue(kStaplerHomeSeconds, at(kStaplerHome), kFlyBack), step(41),
                                          eng::hide(), step(23), praise(), step(r.last)));
        staplerThumb->runAction(eng::seq(eng::delay(kStaplerBackSeconds), eng::show()));
        skinParts[1]->runAction(eng::seq(eng::delay(kSkinSeconds), eng::hide()));
        stitches[1]->runAction(eng::seq(eng::delay(kSkinSeconds), eng::show()));
    }
}

// ---- pen ------------------------------------------------------------------------------------

// Marks 1 and 2 at step 5, marks 3 and 4 at step 9; marks 2 and 4 wait for the mark before.
void DadoDirOzizuva::dragPen() {
    if (stepNo != 5 && stepNo != 9) return;
    if (!followFinger(penThumb, inHandPen)) return;
    keepTipBox(penTipBox, inHandPen, kPenTipOffset);

    for (int i = 0; i < kPenMarks; ++i) {
        const PenMarkRow& r = kPenMarkRows[i];
        eng::Sprite* mark = penMarks[i];
        if (stepNo != r.step) continue;
        if (!meets(penTipBox, mark) || !reads(mark, kPenPending) || !mark->isVisible()) continue;
        if (i % 2 == 1 && !reads(penMarks[i - 1], kWaiting)) continue;

        penThumb->setOpacity(kUsed);
        mark->runAction(eng::seq(eng::fadeTo(kMarkFadeSeconds, kWaiting), step(41)));
        inHandPen->setPosition(at(r.scribbleStart));
        inHandPen->runAction(eng::seq(eng::moveTo(kScribbleSeconds, at(r.scribble[0])),
                                      eng::moveTo(kScribbleSeconds, at(r.scribble[1])),
                                      eng::moveTo(kScribbleSeconds, at(r.scribble[2]))));
        inHandPen->runAction(eng::seq(eng::delay(kPenHomeDelay),
                                      eng::together(eng::moveTo(kPenHomeSeconds, penThumb->getPosition()), praise(),
                                                    cue(kFlyBack)),
                                      eng::hide()));
        play("paper.mp3");
        if (r.setsSpot) {
            const Vec2 spot = r.spotIsMark ? mark->getPosition() : kBuildParticleSpot;
            particleSpotX = spot.x;
            particleSpotY = spot.y;
        }
        if (r.nextHint) {
            penMarks[i + 1]->runAction(eng::seq(eng::delay(kNextMarkDelay), eng::show(), hint(r.nextHint)));
            penThumb->runAction(
                eng::seq(eng::delay(kPenBackDelay), eng::fadeTo(kPenBackSeconds, kWaiting), eng::show()));
        } else {
            penThumb->runAction(eng::seq(eng::delay(kNextMarkDelay), eng::show(), step(kPenGoesAway)));
        }
    }
}

// ---- injection ------------------------------------------------------------------------------

void DadoDirOzizuva::dragInjection() {
    if (!followFinger(injectionThumb, inHandInjection)) return;
    if (!meets(inHandInjection, injectionTarget)) return;

    particleSpotX = kBuildParticleSpot.x;
    particleSpotY = kBuildParticleSpot.y;
    injectionThumb->setOpacity(kUsed);
    inHandInjection->setPosition(at(kInjectionAtTarget));
    play("injection_levels.mp3");
    // The patient's reactions.
    injectionThumb->runAction(eng::seq(eng::delay(1.f), step(2), eng::delay(2.f), step(1)));
    injectionTarget->runAction(eng::seq(eng::delay(3.5f), step(41), eng::hide()));
    inHandInjection->runAction(
        eng::seq(eng::animate({"injection_use_new_2.png", "injection_use_new_3.png"}, kInjectionFrameSeconds),
                 moveWithCue(kInjectionHomeSeconds, at(kTrayHome), kFlyBack), eng::hide()));
    injectionThumb->runAction(
        eng::seq(eng::delay(3.5f), eng::show(), praise(), eng::delay(0.5f), step(5)));
}

// ---- pluckers to the bowl -------------------------------------------------------------------

namespace {
// The plucker tilts into the bowl, takes its wet picture (case 12 or 36), tilts back, and the
// step number moves on to the rub.
void dropInBowl(V& v, eng::Sprite* thumb, eng::Sprite* plucker, int pictureCase, int rubHint) {
    thumb->setOpacity(V::kUsed);
    plucker->setPosition(v.at(kPluckerInBowl));
    plucker->runAction(eng::seq(eng::rotateTo(kPluckerTiltSeconds, kPluckerTilt), v.step(pictureCase),
                                eng::rotateTo(kPluckerTiltSeconds, 0.f), v.step(50), v.hint(rubHint)));
}
}  // namespace

// The rub hint is 6 here, while an early lift in the rub re-arms hint 5.
void DadoDirOzizuva::dragGluePluckerToBowl() {
    if (!followFinger(gluePluckerThumb, inHandGluePlucker)) return;
    if (meets(inHandGluePlucker, bowlBox)) dropInBowl(*this, gluePluckerThumb, inHandGluePlucker, 12, 6);
}

void DadoDirOzizuva::dragWaterPluckerToBowl() {
    if (!followFinger(waterPluckerThumb, inHandWaterPlucker)) return;
    if (meets(inHandWaterPlucker, bowlBox)) dropInBowl(*this, waterPluckerThumb, inHandWaterPlucker, 36, 5);
}

// ---- rubs -----------------------------------------------------------------------------------

// 200 strokes on the patch fill the gauge; leaving the patch keeps gauge, opacity and sound.
void DadoDirOzizuva::rubGlue() {
    if (!followFinger(inHandGluePlucker, inHandGluePlucker)) return;
    keepTipBox(glueTipBox, inHandGluePlucker, kGlueTipOffset);
    if (onRubTarget(glueTipBox, gluePatch, progressGauge)) rubStroke(*this, gluePatch);
    if (progressGauge->getPercentage() != kRubFull) return;

    eng::Audio::get().pauseEffect(static_cast<int>(rubbingEffect));
    eng::Audio::get().stopEffect(static_cast<int>(rubbingEffect));
    rendomsound();
    inHandGluePlucker->setOpacity(kUsed);
    inHandGluePlucker->runAction(
        eng::seq(moveWithCue(kRubHomeSeconds, at(kGluePluckerHome), kFlyBack), eng::hide()));
    gluePluckerThumb->runAction(eng::seq(eng::delay(1.f), eng::show(), step(14)));
    gluePatch->runAction(eng::seq(eng::fadeTo(kPatchFadeSeconds, 0), step(42)));
}

// As the glue rub, at step 32 only, with the plucker mirrored on every move.
void DadoDirOzizuva::rubWater() {
    if (stepNo != 32) return;
    if (!followFinger(inHandWaterPlucker, inHandWaterPlucker)) return;
    inHandWaterPlucker->setFlippedX(true);
    keepTipBox(waterTipBox, inHandWaterPlucker, kWaterTipOffset);
    if (onRubTarget(waterTipBox, waterPatch, progressGauge)) rubStroke(*this, waterPatch);
    if (progressGauge->getPercentage() != kRubFull) return;

    handpointer(42);
    inHandWaterPlucker->setOpacity(kUsed);
    inHandWaterPlucker->runAction(
        eng::seq(moveWithCue(kRubHomeSeconds, waterPluckerThumb->getPosition(), kFlyBack), eng::hide()));
    waterPluckerThumb->runAction(eng::seq(eng::delay(1.f), eng::show(), step(33)));
    eng::Audio::get().pauseEffect(static_cast<int>(rubbingEffect));
    stopAllSounds();
    waterPatch->runAction(eng::fadeTo(kPatchFadeSeconds, 0));
}
