// Level 3, closing phase, values 10-24 of closing_counter: the plaster is mixed in the bowl
// (powder, water, mixer), the roll is dipped, then wrapped around the leg; the level end
// follows. No noise, gauge, reward burst or praise in these steps.
//
// A tool is drawn over the bowl's front at front + 1 and inside the bowl at front - 1, the
// front's z-order being asked for at each change.
#include <string>
#include <vector>

#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;

namespace {

using V = leg_fracture;

// closing_counter values of this half.
enum : int {
    // A step's tool goes from Waiting to Held to a busy value such as kBagPouring. Touch down
    // reacts to Waiting, while move and lift react to Held, so a busy value shuts out input until
    // the timer started by that step sets the next Waiting. A lift while Held goes back one value.
    kBagWaiting = 10,
    kBagHeld = 11,
    kBagPouring = 12,
    kWaterWaiting = 13,
    kWaterHeld = 14,
    kWaterPouring = 15,
    kMixerWaiting = 16,
    kMixerHeld = 17,
    kMixing = 18,
    kRollWaiting = 19,
    kRollHeld = 20,
    kDipping = 21,
    kWetRollWaiting = 22,
    kWetRollHeld = 23,
    kWrapped = 24,
};

// Rest points and the parked places the tools leave to.
constexpr Vec2 kBagRest{423, 248};
constexpr Vec2 kWaterRest{411, 220};
constexpr Vec2 kMixerRest{419, 247};
// Shared by the dry and the wet roll: both arrive here, and the wet one comes back here after the
// dip.
constexpr Vec2 kRollRest{412, 220};
// The parked places keep the height of their rest points, so a tool that has gone home first
// leaves in a straight horizontal line.
constexpr Vec2 kBagGone{1500, 248};
constexpr Vec2 kWaterGone{1500, 220};
constexpr Vec2 kMixerGone{1500, 247};

// Seconds per picture. The delays in the pour and stir steps are worked out from it: 8 pictures
// last 1.6 s, 12 last 2.4 s and 17 last 3.4 s. A change here shifts the moment a tool leaves, but
// not the fixed times at which the next one comes.
constexpr float kFramePicture = 0.2f;
constexpr float kHomeSeconds = 0.5f;
constexpr float kLeaveSeconds = 0.5f;

// The dip and the wrap test fixed points inside the roll's box.
constexpr Vec2 kDipPoints[] = {{623, 335}, {680, 336}};
constexpr Vec2 kWrapPoints[] = {{309, 338}, {309, 286}};

// Demonstration paths, by the step they lead to.
constexpr Vec2 kBagHintStart{417, 443}, kBagHintEnd{650, 411};
constexpr Vec2 kWaterHintStart{416, 352}, kWaterHintEnd{651, 409};
constexpr Vec2 kMixerHintStart{405, 475}, kMixerHintEnd{652, 411};
constexpr Vec2 kRollHintStart{399, 362}, kRollHintEnd{652, 411};
constexpr Vec2 kWetRollHintStart{409, 367}, kWetRollHintEnd{232, 447};

// The middle picture is held by repeating its name, so the list has times + 2 entries: 6 repeats
// give 8 pictures.
std::vector<std::string> framesOf(const char* first, const char* middle, int times, const char* last) {
    std::vector<std::string> files{first};
    for (int i = 0; i < times; ++i) files.emplace_back(middle);
    files.emplace_back(last);
    return files;
}

// Wraps the sound in an action so that it starts when the sequence reaches it, not when the
// sequence is built. The pointer is kept, not the text, so pass a string literal or something else
// that outlives the action.
eng::ActionPtr playing(const char* file, bool loop = false) {
    return eng::call([file, loop] { V::play(file, loop); });
}

}  // namespace

// Nodes placed earlier keep the number they were given. If the front's own z-order changes, they
// must be placed again.
int leg_fracture::frontZ(int offset) const { return bowl_front->getLocalZOrder() + offset; }

void leg_fracture::setFrontZ(eng::Node* n, int offset) { n->setLocalZOrder(frontZ(offset)); }

// Home to the rest point in 0.5 s, then away with a back-out move and the fly-back sound.
eng::ActionPtr leg_fracture::homeThenLeave(Vec2 rest, Vec2 gone) const {
    // Takes 1 s in all. The sound starts with the second move, so a caller that silences
    // everything must do so before this action begins.
    return eng::seq(eng::moveTo(kHomeSeconds, at(rest)),
                    eng::together(eng::easeBackOut(eng::moveTo(kLeaveSeconds, at(gone))),
                                  playing("tool_fly_back.mp3")));
}

// Arrival of the next tool after the delay: drawn over the bowl's front while it comes, then
// back to z-order 0.
void leg_fracture::arriveOverBowl(eng::Node* n, Vec2 rest, float delaySeconds, bool sound) {
    // A list, because the sound is optional: two nodes that arrive together should be heard once.
    std::vector<eng::ActionPtr> together;
    together.push_back(eng::easeBackInOut(eng::moveTo(1.0f, at(rest))));
    if (sound) together.push_back(playing("panel_come.mp3"));
    // Runs after the delay, so the node keeps its old z-order while it waits.
    together.push_back(eng::call([this, n] { setFrontZ(n, +1); }));
    // The arrival ends at delaySeconds + 1 s. Callers must not let the tool be picked up before
    // that, or this move and the finger would both set its position.
    n->runAction(eng::seq(eng::delay(delaySeconds), eng::parallel(std::move(together)),
                          eng::call([n] { n->setLocalZOrder(0); })));
}

// ---- touch down -------------------------------------------------------------------------------

void leg_fracture::plasterTouchDown() {
    // No Held value here is the Waiting value of another row, so one touch cannot run on from one
    // tool to the next.
    static const PickUpRow kPickUps[] = {
        {&V::closing_counter, kBagWaiting, &V::bag, kBagHeld},
        {&V::closing_counter, kWaterWaiting, &V::water, kWaterHeld},
        {&V::closing_counter, kMixerWaiting, &V::mixer, kMixerHeld},
        {&V::closing_counter, kRollWaiting, &V::plaster_before, kRollHeld},
        {&V::closing_counter, kWetRollWaiting, &V::plaster_after, kWetRollHeld},
    };
    runPickUps(kPickUps);
}

// ---- touch move -------------------------------------------------------------------------------

void leg_fracture::plasterTouchMove() {
    // The step functions called below set a busy value before they return, so the next move event
    // falls to the default case and a step cannot start twice.
    switch (closing_counter) {
        case kBagHeld:
            bag->setPosition(touch_point);  // stays behind the bowl's front
            if (meets(bag, bowl_front)) pourPowder();
            break;
        case kWaterHeld:
            water->setPosition(touch_point);
            // Must come before the test: pourWater puts the jug at front - 1 in the same event,
            // and a later call here would lift it out of the bowl again. The mixer and the rolls
            // follow the same order.
            setFrontZ(water, +1);
            if (meets(water, bowl_front)) pourWater();
            break;
        case kMixerHeld:
            mixer->setPosition(touch_point);
            setFrontZ(mixer, +1);
            if (meets(mixer, bowl_front)) stirPlaster();
            break;
        case kRollHeld:
            // Only the dry roll is tested; the transparent wet roll follows it.
            plaster_before->setPosition(touch_point);
            plaster_after->setPosition(touch_point);
            setFrontZ(plaster_before, +1);
            setFrontZ(plaster_after, +1);
            // Either point is enough. They lie on both sides of x = 643, where dipRoll then sets
            // the rolls.
            if (boxContains(plaster_before, kDipPoints[0]) || boxContains(plaster_before, kDipPoints[1]))
                dipRoll();
            break;
        case kWetRollHeld:
            plaster_after->setPosition(touch_point);
            if (boxContains(plaster_after, kWrapPoints[0]) || boxContains(plaster_after, kWrapPoints[1]))
                wrapLeg();
            break;
        default: break;
    }
}

void leg_fracture::pourPowder() {
    stopHand();
    bag->setPosition(at(536, 384));
    setFrontZ(bag, +1);
    dragDemo(kWaterHintStart, kWaterHintEnd, 3.7f);

    // The shake runs beside the picture sequence as a second action on the bag. It lasts 3 x 0.4 =
    // 1.2 s and ends at about 1.7 s, before the move home at 2.1 s. With more repeats the two
    // moves would overlap and compete for the position.
    bag->runAction(eng::seq(eng::delay(0.5f), eng::call([this] {
                                bag->runAction(eng::repeat(eng::seq(eng::moveTo(0.2f, at(536, 394)),
                                                                    eng::moveTo(0.2f, at(536, 374))),
                                                           3));
                            })));
    // The powder sound loops, so it needs the explicit stop. The stop comes before homeThenLeave
    // and before the jug's arrival sound at 2.6 s, neither of which may be cut.
    bag->runAction(eng::seq(
        eng::delay(0.5f),
        eng::together(eng::animate(framesOf("bag.png", "bag_drop.png", 6, "bag.png"), kFramePicture),
                      playing("pawder.mp3", true)),
        eng::call([] { stopAllSounds(); }), eng::call([this] { setFrontZ(bag, +1); }),
        homeThenLeave(kBagRest, kBagGone)));
    cement->runAction(eng::seq(eng::delay(0.5f), eng::fadeTo(1.0f, 255)));
    arriveOverBowl(water, kWaterRest, 2.6f, true);
    setCounterAfter(&V::closing_counter, kWaterWaiting, 3.7f);
    closing_counter = kBagPouring;
}

// The jug leaves showing "water_empty.png".
void leg_fracture::pourWater() {
    // Times from the hit: pictures from 0.5 to 2.9 s, home by 3.4, gone by 3.9. The mixer comes
    // from 3.7 to 4.7, so the two overlap briefly, and the counter opens at 4.7.
    stopHand();
    water->setPosition(at(577, 360));
    setFrontZ(water, -1);
    dragDemo(kMixerHintStart, kMixerHintEnd, 4.7f);

    water->runAction(eng::seq(
        eng::delay(0.5f),
        eng::together(
            eng::animate(framesOf("water_thumb.png", "water_ani.png", 10, "water_empty.png"), kFramePicture),
            playing("pour_water.mp3")),
        eng::call([] { stopAllSounds(); }), eng::call([this] { setFrontZ(water, +1); }),
        homeThenLeave(kWaterRest, kWaterGone)));
    water_inner->runAction(eng::seq(eng::delay(0.5f), eng::scaleTo(2.0f, sx, sy)));
    arriveOverBowl(mixer, kMixerRest, 3.7f, true);
    setCounterAfter(&V::closing_counter, kMixerWaiting, 4.7f);
    closing_counter = kWaterPouring;
}

// Times from the hit: pictures from 0.5 to 3.9 s, home by 4.4, gone by 4.9. The rolls come from
// 4.5 to 5.5 and can be taken at 5.6.
void leg_fracture::stirPlaster() {
    stopHand();
    mixer->setPosition(at(565, 416));
    setFrontZ(mixer, -1);
    dragDemo(kRollHintStart, kRollHintEnd, 5.0f);

    // 7 x 0.4 = 2.8 s of stirring ends at about 3.3 s, ahead of the move home at 3.9 s.
    mixer->runAction(eng::seq(eng::delay(0.5f), eng::call([this] {
                                  mixer->runAction(eng::repeat(
                                      eng::seq(eng::moveTo(0.2f, at(565, 426)), eng::moveTo(0.2f, at(565, 406))),
                                      7));
                              })));
    mixer->runAction(eng::seq(
        eng::delay(0.5f),
        eng::together(eng::animate(framesOf("mixer.png", "mixer_use_Ani.png", 15, "mixer.png"), kFramePicture),
                      playing("pour_water.mp3")),
        eng::call([this] { setFrontZ(mixer, +1); }), homeThenLeave(kMixerRest, kMixerGone)));
    // Water and powder fade out over the same 0.5 to 3.5 s in which the mix fades in, so the
    // contents blend while the mixer is still at work.
    water_inner->runAction(eng::seq(eng::delay(0.5f), eng::fadeTo(3.0f, 0)));
    cement->runAction(eng::seq(eng::delay(0.5f), eng::fadeTo(3.0f, 0)));
    mix->runAction(eng::seq(eng::delay(0.5f), eng::fadeTo(3.0f, 255)));
    // Both rolls get the same rest point and delay, so they lie exactly on each other and the
    // later cross-fade looks like one roll getting wet.
    arriveOverBowl(plaster_before, kRollRest, 4.5f, true);
    arriveOverBowl(plaster_after, kRollRest, 4.5f, false);  // still transparent
    setCounterAfter(&V::closing_counter, kRollWaiting, 5.6f);
    closing_counter = kMixing;
}

// Four dips; "return_tool.mp3" is heard on each of the first four half-seconds and cut after
// 0.5 s. The dry roll stays at the bowl, transparent; the wet roll keeps its 10-degree tilt.
void leg_fracture::dipRoll() {
    // Undoes the front + 1 that the move handler has just set in this same event.
    plaster_before->setLocalZOrder(0);
    plaster_after->setLocalZOrder(0);
    stopHand();
    plaster_before->setPosition(at(643, 336));
    plaster_after->setPosition(at(643, 336));
    dragDemo(kWetRollHintStart, kWetRollHintEnd, 5.0f);

    runAction(eng::repeat(eng::seq(playing("return_tool.mp3"), eng::delay(0.5f),
                                   eng::call([] { stopAllSounds(); })),
                          4));
    // Builds a new action per call, one for each roll. The equal paths keep the rolls aligned
    // during the cross-fade: 4 dips of 1 s, with the wet roll opaque at 3 s and the dry one gone
    // at 4 s.
    const auto dips = [this] {
        return eng::repeat(eng::seq(eng::moveTo(0.5f, at(658, 270)), eng::moveTo(0.5f, at(643, 336))), 4);
    };
    plaster_before->runAction(dips());
    plaster_before->runAction(eng::fadeTo(4.0f, 0));
    plaster_after->runAction(dips());
    plaster_after->runAction(eng::fadeTo(3.0f, 255));
    // The 4 s delay lets the dips finish first, as both move the same node. The roll is then clear
    // of the bowl at 4.5 s, is raised over the front and rests at 5.0 s, just before the counter
    // opens at 5.1 s. It stays at front + 1 until a lift sets it to 0.
    plaster_after->runAction(
        eng::seq(eng::delay(4.0f),
                 eng::together(eng::moveTo(0.5f, at(643, 406)), eng::rotateTo(0.5f, 10.f)),
                 eng::call([this] { setFrontZ(plaster_after, +1); }), eng::moveTo(0.5f, at(kRollRest))));
    setCounterAfter(&V::closing_counter, kWetRollWaiting, 5.1f);
    closing_counter = kDipping;
}

// The hint hand stays hidden to the end of the scene; the level end comes 2 s later.
void leg_fracture::wrapLeg() {
    stopHand();
    plaster_after->setPosition(at(340, 299));

    // One part of the wrapping grows at once; wrap_1 follows at 1.5 s, as the roll starts its
    // fourth move. The second tearing sound falls on that same moment.
    wrap_2->runAction(eng::scaleTo(0.5f, sx, sy));
    // The winding takes 0.5 + 0.5 + 0.5 + 1.0 = 2.5 s and the roll is gone at 3 s, so it is still
    // moving when the bowl leaves and end_particle is called at 2 s.
    plaster_after->runAction(
        eng::seq(eng::moveTo(0.5f, at(142, 326)), eng::moveTo(0.5f, at(341, 264)),
                 eng::moveTo(0.5f, at(179, 223)), eng::moveTo(1.0f, at(350, 196)),
                 eng::together(eng::easeBackOut(eng::moveTo(0.5f, at(1500, 196))), playing("tool_fly_back.mp3"))));
    wrap_1->runAction(eng::seq(eng::delay(1.5f), eng::scaleTo(0.5f, sx, sy)));
    runAction(eng::seq(playing("paper-rip-3.mp3"), eng::delay(1.5f), playing("paper-rip-3.mp3")));

    // Carries the one sound for the whole bowl set; the nodes in the loop below leave silently at
    // the same moment.
    bowl_back->runAction(eng::seq(eng::delay(2.0f),
                                  eng::together(eng::easeBackInOut(eng::moveTo(0.5f, at(1500, 242))),
                                                playing("tool_fly_back.mp3"))));
    const struct {
        eng::Node* node;
        Vec2 gone;
    } kBowlSet[] = {{bowl_front, {1500, 235}}, {cement, {1500, 283}}, {bag, {1500, 248}},
                    {water_inner, {1500, 304}}, {mix, {1500, 299}}};
    for (const auto& b : kBowlSet)
        b.node->runAction(eng::seq(eng::delay(2.0f), eng::easeBackInOut(eng::moveTo(0.5f, at(b.gone)))));
    patient->runAction(eng::seq(eng::delay(2.0f), eng::call([this] { patient->clearTrack(0); }),
                                eng::call([this] { patient->setAnimation(0, "happy", true); })));
    scheduleOnce(&V::end_particle, 2.0f);
    // No pick-up, move or return row in this half uses this value, so touches have no further
    // effect here.
    closing_counter = kWrapped;
}

// ---- touch up ---------------------------------------------------------------------------------

void leg_fracture::waterBehindBowl() { water->setLocalZOrder(0); }
void leg_fracture::mixerBehindBowl() { mixer->setLocalZOrder(0); }
// Both rolls, because the move handler raised both.
void leg_fracture::rollsBehindBowl() {
    plaster_before->setLocalZOrder(0);
    plaster_after->setLocalZOrder(0);
}
void leg_fracture::wetRollBehindBowl() { plaster_after->setLocalZOrder(0); }

// A lift at the bag leaves its z-order as it was.
void leg_fracture::plasterTouchUp() {
    // Only Held values are listed. Once a tool has hit its target the counter is already busy, so
    // lifting the finger does not pull it away from its animation. The dry roll's row also names
    // plaster_after, so that the transparent roll goes back with it.
    static const ReturnRow kReturns[] = {
        {&V::closing_counter, kBagHeld, kBagWaiting, &V::bag, kBagRest, kBagHintStart, kBagHintEnd},
        {&V::closing_counter, kWaterHeld, kWaterWaiting, &V::water, kWaterRest, kWaterHintStart,
         kWaterHintEnd, Rearm::Always, nullptr, &V::waterBehindBowl},
        {&V::closing_counter, kMixerHeld, kMixerWaiting, &V::mixer, kMixerRest, kMixerHintStart,
         kMixerHintEnd, Rearm::Always, nullptr, &V::mixerBehindBowl},
        {&V::closing_counter, kRollHeld, kRollWaiting, &V::plaster_before, kRollRest, kRollHintStart,
         kRollHintEnd, Rearm::Always, nullptr, &V::rollsBehindBowl, &V::plaster_after},
        {&V::closing_counter, kWetRollHeld, kWetRollWaiting, &V::plaster_after, kRollRest,
         kWetRollHintStart, kWetRollHintEnd, Rearm::Always, nullptr, &V::wetRollBehindBowl},
    };
    runReturns(kReturns);
}
