// Level 1, steps 1 to 4: the saw cuts the iron piece, the magnet lifts the cut piece away,
// the water tank is placed and its switch washes the foot.
#include <string>
#include <vector>

#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

// Step 1: the saw rocks between two points while it cuts.
constexpr Vec2 kSawStart{425, 549};
constexpr Vec2 kSawRock{368, 591};
constexpr int kSawStrokes = 10;
constexpr float kSawStrokeSeconds = 0.5f;
constexpr int kSawFrames = 25;  // the two cutting pictures, alternating, before the thumbnail
constexpr float kSawFrameSeconds = 0.2f;
constexpr float kIronGoneAt = 5.4f;
constexpr Vec2 kSparksPoint{346, 680};
constexpr float kSparksSeconds = 5.4f;
constexpr float kSparksShownAt = 4.8f;
constexpr float kSawRewardAt = 5.6f;
constexpr Vec2 kSawRewardPoint{335, 700};
constexpr float kMagnetPresenterAt = 7.0f;

// Step 2: the magnet draws the cut piece up and carries it off.
constexpr Vec2 kMagnetPlace{345, 700};
constexpr Vec2 kCutPieceLift{290, 664};
constexpr Vec2 kCutPieceBesideSlot{-55, -36};  // raw, from the slot's home
constexpr float kMagnetRewardAt = 0.7f;
constexpr Vec2 kMagnetRewardPoint{253, 650};
constexpr float kTankPresenterAt = 2.8f;

// Step 3: the tank stays where it is dropped; its switch is tapped next.
constexpr Vec2 kTankPlace{467, 445};
constexpr Vec2 kSwitchHint{653, 345};
constexpr float kSwitchHintDelay = 0.3f;
constexpr float kSwitchInputAfter = 0.2f;

// Step 4: the switch pours for three seconds, a third of the gauge each second.
constexpr Vec2 kSwitchOn{579.6f, 344.34f};
constexpr Vec2 kSwitchOff{579.6f, 316.39f};
constexpr double kPourShare = 33.33;
constexpr int kPourShares = 3;
constexpr float kPourSeconds = 3.0f;
constexpr float kTankLeavesAt = 3.1f;
constexpr Vec2 kTankAside{530, 250};
constexpr float kGaugeAwayAt = 4.6f;
constexpr float kLaserPresenterAt = 5.2f;

// Where each part of the tank waits beside the slot before leaving (raw from kTankAside).
struct TankPart {
    eng::Sprite* Clinic_View::*node;
    Vec2 raw;
};
const TankPart kTankParts[] = {
    {&Clinic_View::tankSwitch, {112.6f, -128.61f}},
    {&Clinic_View::tankTop, {41.8f, -125.f}},
    {&Clinic_View::waterStream, {39.4f, -147.54f}},
};

}  // namespace

// ---- step 1: saw cutter -----------------------------------------------------------------

void Clinic_View::moveSaw() {
    if (!dragSlotTool("sew_cutter_ani_1.png", firstHitBox)) return;
    finishStep(2, /*clearLoopSound=*/true);
    play("cutter.mp3", true);

    toolSlot->setPosition(at(kSawStart));
    std::vector<eng::ActionPtr> strokes;
    for (int i = 0; i < kSawStrokes; ++i)
        strokes.push_back(eng::moveTo(kSawStrokeSeconds, at(i % 2 == 0 ? kSawStart : kSawRock)));
    strokes.push_back(eng::call([] { stopAllSounds(); }));  // ends the cutter noise
    strokes.push_back(eng::moveTo(0.5f, at(kSlotHome)));
    strokes.push_back(eng::delay(1.0f));
    strokes.push_back(eng::easeBackIn(eng::moveTo(0.5f, at(kSlotHome.x, kSlotHome.y, kParkRight))));
    toolSlot->runAction(eng::sequence(std::move(strokes)));

    std::vector<std::string> frames;
    for (int i = 0; i < kSawFrames; ++i)
        frames.push_back(i % 2 == 0 ? "sew_cutter_ani_1.png" : "sew_cutter_ani_2.png");
    frames.push_back("saw_cutter_thumb.png");
    toolSlot->runAction(eng::animate(std::move(frames), kSawFrameSeconds));

    ironPiece->runAction(eng::seq(eng::delay(kIronGoneAt), eng::hide()));
    patient->runAction(eng::seq(eng::delay(0.5f), eng::call([] { play("ouch.mp3"); })));
    patient->runAction(eng::seq(eng::delay(0.1f), eng::call([this] { patientReaction("cry"); }),
                                eng::delay(5.0f),
                                eng::call([this] { patientReaction("normal"); })));

    // The sparks emit from the start; only their last part is seen.
    eng::Particles* sparks = addParticles("Metal_Cutting.plist", kSparksPoint, kSparksSeconds);
    sparks->setVisible(false);
    sparks->runAction(eng::seq(eng::delay(kSparksShownAt), eng::show()));

    rewardBurstAfter(kSawRewardAt, "All_tool_final_pa.plist", kSawRewardPoint);
    presentAfter(kMagnetPresenterAt);
}

// ---- step 2: magnet ---------------------------------------------------------------------

void Clinic_View::moveMagnet() {
    if (!dragSlotTool("magnet_use.png", firstHitBox)) return;
    finishStep(3);

    toolSlot->setPosition(at(kMagnetPlace));
    patient->runAction(eng::seq(eng::delay(0.1f), eng::call([this] {
                                    play("tweezers_on_tray.mp3");
                                    play("wolf_pain_1.mp3");
                                    patientReaction("scalpal", false);
                                }),
                                eng::delay(1.5f),
                                eng::call([this] { patientReaction("normal"); })));

    const Vec2 beside = at(kSlotHome.x, kSlotHome.y, kCutPieceBesideSlot.x, kCutPieceBesideSlot.y);
    const Vec2 away = at(kSlotHome.x, kSlotHome.y, kCutPieceBesideSlot.x + kParkRight,
                         kCutPieceBesideSlot.y);
    cutIronPiece->runAction(eng::seq(eng::delay(0.1f), eng::scaleTo(0.3f, su)));
    cutIronPiece->runAction(eng::seq(eng::delay(0.3f), eng::moveTo(0.2f, at(kCutPieceLift))));
    cutIronPiece->runAction(eng::seq(eng::delay(0.7f), eng::moveTo(0.5f, beside),
                                     eng::delay(1.0f), eng::moveTo(0.5f, away)));
    toolSlot->runAction(eng::seq(eng::delay(0.7f), eng::moveTo(0.5f, at(kSlotHome)),
                                 eng::delay(1.0f),
                                 eng::moveTo(0.5f, at(kSlotHome.x, kSlotHome.y, kParkRight))));

    rewardBurstAfter(kMagnetRewardAt, "successParticles.plist", kMagnetRewardPoint);
    presentAfter(kTankPresenterAt);
}

// ---- step 3: water tank -----------------------------------------------------------------

void Clinic_View::moveTank() {
    if (!dragSlotTool(nullptr, firstHitBox)) return;
    finishStep(4);

    toolSlot->setTexture("water_tunk.png");
    toolSlot->setPosition(at(kTankPlace));
    tankTop->setVisible(true);
    tankSwitch->setVisible(true);
    tapDemoAfter(kSwitchHint, kSwitchHintDelay);
    openInputAfter(kSwitchInputAfter);  // no new tool: the tap follows on the placed tank
}

// ---- step 4: the tank's switch ------------------------------------------------------------

void Clinic_View::tapTankSwitch(eng::Sprite*) {
    finishStep(5);

    tankSwitch->runAction(eng::seq(eng::moveTo(0.1f, at(kSwitchOn)),
                                   eng::call([this] { tankSwitch->setTexture("on_button.png"); })));
    play("pour.mp3", true);
    waterStream->runAction(eng::seq(
        eng::delay(1.0f),
        eng::animate({"water1_ani_1.png", "water1_ani_2.png", "water1_ani_3.png"}, 1.0f)));
    waterFill->runAction(eng::repeatForever(eng::animate(
        {"water2_ani_1.png", "water2_ani_2.png", "water2_ani_3.png", "water2_ani_4.png"}, 0.2f)));

    std::vector<eng::ActionPtr> pour;
    for (int i = 1; i <= kPourShares; ++i) {
        pour.push_back(eng::delay(1.0f));
        const bool last = i == kPourShares;
        pour.push_back(eng::call([this, last] {
            addToGauge(kPourShare);  // three shares make 99.99, not 100
            if (last) gaugeStarBurst();
        }));
    }
    runAction(eng::sequence(std::move(pour)));

    tankSwitch->runAction(eng::seq(eng::delay(kPourSeconds), eng::moveTo(0.1f, at(kSwitchOff)),
                                   eng::call([this] {
                                       tankSwitch->setTexture("off_button.png");
                                       waterFill->stopAllActions();
                                       waterFill->setVisible(false);
                                   })));
    patient->runAction(eng::seq(eng::delay(0.1f), eng::call([this] { patientReaction("cry"); }),
                                eng::delay(3.0f),
                                eng::call([this] { patientReaction("normal"); })));
    runAction(eng::seq(eng::delay(kPourSeconds), eng::call([this] {
                           stopAllSounds();  // ends the pour
                           rewardBurst("Dressup_Back_5.plist", kScreenCentre);
                       })));

    // The tank and its parts move aside together, then leave to the right.
    toolSlot->runAction(eng::seq(
        eng::delay(kTankLeavesAt), eng::moveTo(0.5f, at(kTankAside)), eng::delay(1.0f),
        eng::easeBackIn(eng::moveTo(0.5f, at(kTankAside.x, kTankAside.y, kParkRight))),
        eng::moveTo(0.1f, at(kSlotHome.x, kSlotHome.y, kParkRight))));
    for (const TankPart& part : kTankParts) {
        (this->*part.node)
            ->runAction(eng::seq(
                eng::delay(kTankLeavesAt),
                eng::moveTo(0.5f, at(kTankAside.x, kTankAside.y, part.raw.x, part.raw.y)),
                eng::delay(1.0f),
                eng::easeBackIn(eng::moveTo(0.5f, at(kTankAside.x, kTankAside.y,
                                                     part.raw.x + kParkRight, part.raw.y)))));
    }
    gaugeAway(kGaugeAwayAt, 0.5f);
    presentAfter(kLaserPresenterAt);
}
