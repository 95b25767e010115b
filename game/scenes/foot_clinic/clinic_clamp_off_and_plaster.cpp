// Level 1, step 32 and step 36: a tap takes the clamp off the wound (the second sewing of
// steps 33-35 follows), then the plaster is dragged onto the sewn wound and lays itself on in
// five strokes; the presenter's level end follows.
#include "scenes/foot_clinic/Clinic_View.h"

using eng::Vec2;

namespace {

// ---- step 32: clamp off -------------------------------------------------------------------------
constexpr float kWoundBackAfter = 0.2f;
constexpr Vec2 kWoundPlace{147, 532};
constexpr float kWoundTurn = -24.f;
constexpr Vec2 kClampPartOff{204, 508.39f};
constexpr float kClampPartOffSeconds = 0.4f;
constexpr float kClampLeavesAfter = 0.6f;
constexpr float kClampHomeSeconds = 0.5f;
constexpr float kClampShownFor = 0.8f;
constexpr float kClampAwaySeconds = 0.5f;
constexpr float kSecondSewingAfter = 2.5f;

// ---- step 36: plaster ---------------------------------------------------------------------------
constexpr Vec2 kPlasterStart{223, 235};
struct Stroke {
    Vec2 end;              // the plaster moves right while visible...
    const char* picture;   // ...then the plaster sprite takes this picture (null: shown)
    Vec2 nextStart;        // and the slot comes back hidden, a little higher
};
constexpr int kStrokes = 5;
const Stroke kPlasterStrokes[kStrokes] = {
    {{436, 298}, nullptr, {193, 337}},
    {{400, 392}, "plaster_ani_2.png", {160, 418}},
    {{404, 500}, "plaster_ani_3.png", {125, 483}},
    {{415, 607}, "plaster_ani_4.png", {107, 583}},
    {{377, 702}, "plaster_ani_5.png", {}},  // the last: back home instead
};
constexpr float kStrokeSeconds = 0.5f;
constexpr float kBackSeconds = 0.2f;
constexpr float kHomeSeconds = 0.5f;
constexpr float kRestSeconds = 1.0f;
constexpr float kLeaveSeconds = 0.5f;
constexpr float kLeaveRaw = 1000.f;  // farther off than the other tools
constexpr float kPlasterBurstAt = 5.0f;
constexpr float kLevelEndAfter = 6.7f;

}  // namespace

// ---- step 32 ----------------------------------------------------------------------------------

void Clinic_View::tapClampRemove(eng::Sprite*) {
    stopHand();
    stepNo = 33;
    touchLock = 1;
    play("button_touch.mp3");

    runAction(eng::seq(eng::delay(kWoundBackAfter), eng::call([this] {
                           play("ouch.mp3");
                           play("knife_select_02.mp3");
                           woundSprite->setTexture("scalpal_injury.png");
                           woundSprite->setRotation(kWoundTurn);
                           woundSprite->setPosition(at(kWoundPlace));
                       })));
    bottleBack->runAction(eng::moveTo(kClampPartOffSeconds, at(kClampPartOff)));
    runAction(eng::seq(
        eng::delay(kClampLeavesAfter), eng::call([this] {
            bottleBack->setVisible(false);
            toolSlot->setTexture("clamp_thumb.png");
            toolSlot->runAction(eng::seq(
                eng::moveTo(kClampHomeSeconds, at(kSlotHome)), eng::delay(kClampShownFor),
                eng::easeBackIn(eng::moveTo(kClampAwaySeconds,
                                            at(kSlotHome.x, kSlotHome.y, kParkRight)))));
        })));
    presentAfter(kSecondSewingAfter);
}

// ---- step 36 ----------------------------------------------------------------------------------

// The plaster sprite is hidden while it is the target: its box counts all the same.
void Clinic_View::movePlaster() {
    if (!dragSlotTool("plaster_icon_use.png", plasterSprite)) return;
    finishStep(37);

    toolSlot->setPosition(at(kPlasterStart));
    std::vector<eng::ActionPtr> strokes;
    for (int i = 0; i < kStrokes; ++i) {
        const Stroke& s = kPlasterStrokes[i];
        strokes.push_back(eng::call([] { play("band_aid_remove.mp3"); }));
        strokes.push_back(eng::moveTo(kStrokeSeconds, at(s.end)));
        const bool last = i == kStrokes - 1;
        strokes.push_back(eng::call([this, picture = s.picture, last] {
            if (picture)
                plasterSprite->setTexture(picture);
            else
                plasterSprite->setVisible(true);
            if (last) toolSlot->setTexture("plaster__thumb.png");
        }));
        if (last) break;
        strokes.push_back(eng::hide());
        strokes.push_back(eng::moveTo(kBackSeconds, at(s.nextStart)));
        strokes.push_back(eng::show());
    }
    strokes.push_back(eng::moveTo(kHomeSeconds, at(kSlotHome)));
    strokes.push_back(eng::delay(kRestSeconds));
    strokes.push_back(
        eng::easeBackIn(eng::moveTo(kLeaveSeconds, at(kSlotHome.x, kSlotHome.y, kLeaveRaw))));
    toolSlot->runAction(eng::sequence(std::move(strokes)));

    runAction(eng::seq(eng::delay(kPlasterBurstAt), eng::call([this] {
                           const Vec2 p = background->getPosition();
                           rewardBurst("Dressup_Back_5.plist", {p.x / sx, p.y / sy},
                                       Praise::VoiceFirst);
                       })));
    presentAfter(kLevelEndAfter);
}
