// Level 3, closing phase, values 0-9 of closing_counter: two taps on the retractor's ring
// close the wound and send the retractor away, the stitcher zigzags down the cut while the
// stitches appear, and the pad laid on the stitches brings in the mixing bowl for the cast.
// No tool of this phase has a noise, a gauge or a reward burst.
#include "scenes/leg_fracture/leg_fracture.h"

using eng::Vec2;

namespace {

using V = leg_fracture;

// closing_counter values of this half.
enum : int {
    kFirstTapDue = 0,
    kFirstTapRunning = 1,
    kSecondTapDue = 2,
    kRetractorLeaving = 3,
    kStitcherWaiting = 4,
    kStitcherHeld = 5,
    kStitching = 6,
    kPadWaiting = 7,
    kPadHeld = 8,
    kPadLaid = 9,
    kBagWaiting = 10,
};

constexpr float kRingMove = 0.5f;
constexpr float kRingTurn = 720.f;

// The retractor's parts, in the retractor's own space, after each tap. The second tap puts
// them back where the build placed them.
struct RingTap {
    Vec2 arm1, arm2, ring;
};
constexpr RingTap kClosedHalf{{57, 98}, {123, 105}, {139, 34}};
constexpr RingTap kClosedWhole{{83, 76}, {115, 95}, {129, 33}};

constexpr Vec2 kFirstTapHand{217, 188};
constexpr Vec2 kRetractorGone{1500, 167};
constexpr Vec2 kWoundGone{2000, 2000};
constexpr Vec2 kStitcherRest{641, 167};
constexpr Vec2 kStitcherStart{158, 296};
constexpr Vec2 kStitcherGone{1500, 110};
constexpr Vec2 kPadRest{599, 207};
constexpr Vec2 kPadLaidAt{256, 276};
constexpr Vec2 kFarPark{2000, 2000};
constexpr float kHandTurned = -210.f;

// Demonstration paths.
constexpr Vec2 kStitcherHintStart{530, 185}, kStitcherHintEnd{157, 358};
constexpr Vec2 kPadHintStart{475, 207}, kPadHintEnd{154, 301};
constexpr Vec2 kBagHintStart{417, 443}, kBagHintEnd{650, 411};

// The stitcher's zigzag: a 0.2 s move to P(i), mirrored on (odd i) or off (even i) and set
// to Q(i) at once; the next move starts from Q(i). P(25) has no Q: the exit move follows.
constexpr int kZigzag = 25;
constexpr float kZigzagStep = 0.2f;
struct ZigzagPoint {
    Vec2 p, q;
};
// clang-format off
constexpr ZigzagPoint kZigzagPoints[kZigzag + 1] = {{},
    {{187, 290}, {314, 291}}, {{293, 281}, {165, 278}}, {{189, 274}, {317, 274}},
    {{295, 266}, {166, 265}}, {{191, 260}, {320, 260}}, {{299, 249}, {171, 250}},
    {{194, 244}, {322, 245}}, {{301, 234}, {172, 234}}, {{194, 228}, {325, 229}},
    {{301, 219}, {175, 218}}, {{197, 213}, {325, 215}}, {{303, 205}, {177, 204}},
    {{200, 200}, {325, 199}}, {{303, 190}, {178, 189}}, {{203, 185}, {329, 183}},
    {{310, 174}, {183, 176}}, {{207, 171}, {333, 169}}, {{314, 162}, {188, 161}},
    {{212, 155}, {339, 155}}, {{313, 146}, {189, 144}}, {{213, 139}, {338, 139}},
    {{315, 130}, {189, 128}}, {{213, 127}, {339, 125}}, {{321, 116}, {194, 114}},
    {{215, 110}, {}}};
// clang-format on

// Stitch k shows 0.2 + 0.4 (k - 1) s after the contact; the last with the cut's new picture.
constexpr float kFirstStitchAfter = 0.2f;
constexpr float kStitchEvery = 0.4f;

}  // namespace

// ---- touch down -------------------------------------------------------------------------------

void leg_fracture::closingTouchDown() {
    if (closing_counter == kFirstTapDue || closing_counter == kSecondTapDue) {
        // The converted point stays in touch_point, hit or miss.
        touch_point = retractor->convertToNodeSpace(convertToWorldSpace(touch_point));
        if (retractor_ring->getBoundingBox().containsPoint(touch_point)) {
            if (closing_counter == kFirstTapDue)
                ringFirstTap();
            else
                ringSecondTap();
        }
    }

    static const PickUpRow kPickUps[] = {
        {&V::closing_counter, kStitcherWaiting, &V::stitcher, kStitcherHeld},
        {&V::closing_counter, kPadWaiting, &V::pad_thumb, kPadHeld, nullptr, nullptr, &V::takePad},
    };
    runPickUps(kPickUps);
}

void leg_fracture::takePad() {
    pad_thumb->setVisible(false);
    pad->setVisible(true);
}

void leg_fracture::moveRetractorParts(bool whole) {
    const RingTap& to = whole ? kClosedWhole : kClosedHalf;
    retractor_arm1->runAction(eng::moveTo(kRingMove, to.arm1));
    retractor_arm2->runAction(eng::moveTo(kRingMove, to.arm2));
    retractor_ring->runAction(
        eng::together(eng::moveTo(kRingMove, to.ring), eng::rotateTo(kRingMove, kRingTurn)));
}

void leg_fracture::ringFirstTap() {
    closing_counter = kFirstTapRunning;
    setCounterAfter(&V::closing_counter, kSecondTapDue, 0.7f);
    // The pulse goes on while the hand is hidden and moved.
    hand->setVisible(false);
    hand->setPosition(at(kFirstTapHand));
    hand->runAction(eng::seq(eng::delay(0.5f), eng::show()));
    play("Screw_Fitting.mp3");
    wound->runAction(eng::scaleTo(0.5f, 0.5f * sx, 0.5f * sy));
    moveRetractorParts(false);
    praiseAfter(0.5f);
}

void leg_fracture::ringSecondTap() {
    closing_counter = kRetractorLeaving;
    setCounterAfter(&V::closing_counter, kStitcherWaiting, 2.5f);
    stopHand();
    dragDemo(kStitcherHintStart, kStitcherHintEnd, 2.5f);
    play("Screw_Fitting.mp3");
    wound->runAction(eng::seq(eng::scaleTo(0.5f, 0.f), eng::hide(),
                              eng::call([this] { park(wound, kWoundGone); })));
    moveRetractorParts(true);
    leave(retractor, kRetractorGone, 1.0f);
    arrive(stitcher, kStitcherRest, 1.5f);
    praiseAfter(0.5f);
}

// ---- touch move -------------------------------------------------------------------------------

void leg_fracture::closingTouchMove() {
    if (closing_counter == kStitcherHeld)
        moveStitcher();
    else if (closing_counter == kPadHeld)
        movePad();
}

// Stitch 1 is hidden; only its box counts.
void leg_fracture::moveStitcher() {
    stitcher->setPosition(touch_point);
    if (!meets(stitcher, stitches[1])) return;

    stopHand();
    dragDemo(kPadHintStart, kPadHintEnd, 4.5f);
    stitcher->setPosition(at(kStitcherStart));

    std::vector<eng::ActionPtr> show;
    show.push_back(eng::delay(kFirstStitchAfter));
    show.push_back(eng::call([this] { stitches[1]->setVisible(true); }));
    for (int k = 2; k <= kStitches; ++k) {
        show.push_back(eng::delay(kStitchEvery));
        auto stitch = eng::call([this, k] { stitches[k]->setVisible(true); });
        if (k < kStitches)
            show.push_back(std::move(stitch));
        else
            show.push_back(eng::together(std::move(stitch),
                                         eng::call([this] { cut->setTexture("cut_img1.png"); })));
    }
    runAction(eng::sequence(std::move(show)));

    std::vector<eng::ActionPtr> walk;
    for (int i = 1; i < kZigzag; ++i) {
        const bool mirror = i % 2 == 1;
        const Vec2 q = at(kZigzagPoints[i].q);
        walk.push_back(eng::moveTo(kZigzagStep, at(kZigzagPoints[i].p)));
        walk.push_back(eng::together(eng::call([this, mirror] { stitcher->setFlippedX(mirror); }),
                                     eng::call([this, q] { stitcher->setPosition(q); })));
    }
    walk.push_back(eng::moveTo(kZigzagStep, at(kZigzagPoints[kZigzag].p)));
    walk.push_back(eng::together(eng::easeBackOut(eng::moveTo(0.5f, at(kStitcherGone))),
                                 eng::call([] { play("tool_fly_back.mp3"); })));
    stitcher->runAction(eng::sequence(std::move(walk)));

    praiseAfter(4.8f);
    arrive(pad_thumb, kPadRest, 4.8f);
    arrive(pad, kPadRest, 4.8f, 1.0f, false);
    setCounterAfter(&V::closing_counter, kPadWaiting, 5.8f);
    closing_counter = kStitching;
}

// Laid when the pad meets stitch 1 or, failing that, stitch 2, whatever their visibility.
void leg_fracture::movePad() {
    pad->setPosition(touch_point);
    if (!meets(pad, stitches[1]) && !meets(pad, stitches[2])) return;

    stopHand();
    hand->setRotation(kHandTurned);  // kept for the rest of the scene
    dragDemo(kBagHintStart, kBagHintEnd, 1.5f);
    park(pad_thumb, kFarPark);
    pad->setPosition(at(kPadLaidAt));
    successSound();

    arrive(bowl_back, {651, 242}, 0.5f);
    arrive(bowl_front, {659, 235}, 0.5f, 1.0f, false);
    arrive(cement, {662, 283}, 0.5f, 1.0f, false);
    arrive(bag, {423, 248}, 0.5f, 1.0f, false);
    arrive(water_inner, {658, 304}, 0.5f, 1.0f, false);
    arrive(mix, {658, 299}, 0.5f, 1.0f, false);
    setCounterAfter(&V::closing_counter, kBagWaiting, 1.5f);
    closing_counter = kPadLaid;
}

// ---- touch up ---------------------------------------------------------------------------------

void leg_fracture::dropPad() {
    pad_thumb->setVisible(true);
    pad->setVisible(false);
}

void leg_fracture::closingTouchUp() {
    static const ReturnRow kReturns[] = {
        {&V::closing_counter, kStitcherHeld, kStitcherWaiting, &V::stitcher, kStitcherRest,
         kStitcherHintStart, kStitcherHintEnd},
        {&V::closing_counter, kPadHeld, kPadWaiting, &V::pad, kPadRest, kPadHintStart, kPadHintEnd,
         Rearm::Always, nullptr, &V::dropPad, &V::pad_thumb},
    };
    runReturns(kReturns);
}
