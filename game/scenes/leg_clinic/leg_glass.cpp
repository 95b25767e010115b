// Level 2, stage 4: the hand carries the four glass splinters off the leg into the dustbin,
// one at a time. The hand stays held between touches (it has no release). Each piece keeps
// its progress on its opacity: 255 on the leg, 254 carried, 253 binned. The stage's end is
// in Particle_Method (the glass-step end), once every piece is hidden.
#include "scenes/leg_clinic/Leg_View.h"

#include "eng/format.h"

using eng::Vec2;

namespace {

enum HandState : int { kHandEmpty = 1, kCarrying = 2, kJustBinned = 3 };

constexpr int kPieces = 4;
constexpr int kOnLeg = 255, kCarried = 254, kBinned = 253;
constexpr Vec2 kGlassBesideHand{45.f, 10.f};
constexpr Vec2 kDustbinIn{158.4f, 35.16f};
constexpr Vec2 kHandAfterBinning{90.f, 475.04f};
constexpr Vec2 kGlassThrownTo{158.4f, 325.41f};
constexpr Vec2 kGlassGone{20000.f, 20000.f};
constexpr Vec2 kHintsParkedRaw{20000.f, 20000.f};
constexpr float kTrayLeaves = 0.5f;
constexpr float kRewardAfter = 0.7f;
constexpr float kHandFreeAfter = 0.5f;

void pickPiece(Leg_View& v, int k);
void binPiece(Leg_View& v, int k);

}  // namespace

void Leg_View::moveHand() {
    handInHand->setPosition(touchPoint);
    carriedGlass->setPosition(touchPlus(kGlassBesideHand));
    // The tray leaves at the first drag after the pick-up, not at the pick-up.
    if (handInHand->getOpacity() == kMarkerFree) {
        handInHand->setOpacity(kMarker254);
        carry.stop(toolTray);  // still coming back from the last hand-over: it leaves from here
        toolTray->runAction(easedMove(kTrayLeaves, {kTrayHome.x, kTrayAwayY}));
    }
    if (handState == kHandEmpty) {
        for (int k = 1; k <= kPieces; ++k) {
            if (glassPiece[k]->getOpacity() == kOnLeg && meets(glassPiece[k], carriedGlass)) {
                pickPiece(*this, k);
                return;
            }
        }
    }
    if (handState == kCarrying) {
        for (int k = 1; k <= kPieces; ++k)
            if (glassPiece[k]->getOpacity() == kCarried && meets(carriedGlass, dustbin))
                binPiece(*this, k);
    }
}

namespace {

void pickPiece(Leg_View& v, int k) {
    Leg_View::play("pick_up_general_item.mp3");
    Leg_View::play("ouchh_sound.mp3");
    v.handState = kCarrying;
    if (v.dustbin->getOpacity() == Leg_View::kMarkerFree) {
        v.dustbin->setOpacity(Leg_View::kMarker254);
        v.dustbin->runAction(v.easedMove(0.1f, kDustbinIn));
    }
    v.glassPiece[k]->setOpacity(kCarried);
    v.glassPiece[k]->setVisible(false);
    v.glassHint[k]->stopAllActions();
    v.glassHint[k]->setVisible(false);
    Leg_View::park(v.glassHint[k], kHintsParkedRaw);
    v.carriedGlass->setVisible(true);
    v.carriedGlass->setTexture(eng::Assets::get().loadTexture(eng::formatInt("glass_%d.png", k)));
    v.glassStepHint->setVisible(true);
    v.handInHand->setTexture(eng::Assets::get().loadTexture("hand_use_2.png"));
    v.hurt(2, 0.1f);
}

void binPiece(Leg_View& v, int k) {
    Leg_View::play("item_dust.mp3");
    v.handState = kJustBinned;
    v.later(kHandFreeAfter, [&v] { v.handState = kHandEmpty; });
    v.glassPiece[k]->setOpacity(kBinned);
    v.glassPiece[k]->setVisible(false);
    v.glassStepHint->setVisible(false);
    v.handInHand->setPosition(v.at(kHandAfterBinning));
    v.handInHand->setTexture("hand_use_1.png");
    v.carriedGlass->runAction(eng::seq(
        eng::show(),
        eng::together(eng::jumpBy(0.5f, {0, 0}, 100.f, 1), eng::rotateBy(0.5f, 360.f),
                      eng::moveTo(0.5f, v.at(kGlassThrownTo))),
        eng::hide(), eng::moveTo(0.5f, v.at(kGlassGone))));
    // The bin wobbles as the piece falls in (scale per axis, times that axis's factor).
    auto wobble = [&v](float sy, float deg) {
        return eng::together(eng::scaleTo(0.2f, 1.f * v.sx, sy * v.sy), eng::rotateTo(0.2f, deg));
    };
    v.dustbin->runAction(
        eng::seq(wobble(1.1f, -2.f), wobble(1.2f, 0.f), wobble(1.1f, 2.f), wobble(1.f, 0.f)));
    v.rewardSpot = 5;
    v.praiseAfter(kRewardAfter);
    v.scheduleOnce(&Leg_View::Particle_Method, kRewardAfter);
}

}  // namespace
