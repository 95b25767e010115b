// Level 4: the numbered sound cues, the two hint hands, the praise voice and the small helpers
// that every step file shares.
#include <algorithm>

#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

// Sound cue table; cue 1 is the stop of every effect.
struct CueRow {
    int n;
    const char* file;
};
constexpr int kStopAllCue = 1;
const CueRow kCues[] = {
    {2, "panel_come.mp3"}, {3, "tool_fly_back.mp3"}, {4, "pop_up_open.mp3"},
    {5, "close_popup.mp3"}, {7, "paper-rip-3.mp3"},  {8, "close_popup.mp3"},
};

// Hint table. Hand A serves hints 1 to 16, hand B 22 to 25.
enum class Hand { A, B };
// Stop ends a hand's running demo, Drag sweeps from one point to another, and Tap hops in place.
enum class Demo { Stop, Drag, Tap };
// Points are design coordinates, converted by at() only when a hint starts. Only a drag uses the
// second point and the return time.
struct HintRow {
    int n;
    Hand hand;
    Demo demo;
    Vec2 from;  // S of a drag, P of a tap
    Vec2 to;    // E of a drag
    float back = 0.2f;       // the drag's return time
    bool showsIndicator = false;
};
constexpr float kDragSeconds = 1.f;
constexpr float kHopSeconds = 0.5f;
constexpr float kHopHeight = 20.f;

// clang-format off
const HintRow kHints[] = {
    {1, Hand::A, Demo::Stop, {}, {}},
    {2, Hand::A, Demo::Drag, {213.6f, 275.83f}, {512.4f, 438.99f}},
    {3, Hand::A, Demo::Tap, {172.8f, 246.99f}, {}},
    {4, Hand::A, Demo::Drag, {349.2f, 274.93f}, {177.6f, 303.77f}},
    {5, Hand::A, Demo::Drag, {205.2f, 365.97f}, {580.8f, 384.9f}},
    {6, Hand::A, Demo::Drag, {206.4f, 267.72f}, {510.0f, 417.35f}},
    {7, Hand::A, Demo::Drag, {206.4f, 267.72f}, {540.0f, 444.39f}},
    {8, Hand::A, Demo::Drag, {206.4f, 267.72f}, {490.8f, 427.27f}},
    {9, Hand::A, Demo::Drag, {206.4f, 267.72f}, {610.8f, 332.62f}},
    {10, Hand::A, Demo::Drag, {204.0f, 307.38f}, {506.4f, 417.35f}, 0.1f},
    {11, Hand::A, Demo::Drag, {204.0f, 307.38f}, {546.0f, 441.69f}},
    {12, Hand::A, Demo::Tap, {218.4f, 323.61f}, {}},
    {13, Hand::A, Demo::Drag, {416.4f, 825.69f}, {255.6f, 803.15f}},
    {14, Hand::A, Demo::Drag, {222.0f, 281.24f}, {511.2f, 416.45f}},
    {15, Hand::A, Demo::Drag, {207.6f, 307.38f}, {476.4f, 411.04f}},
    {16, Hand::A, Demo::Tap, {401.5f, 289.0f}, {}, 0.2f, true},
    {22, Hand::B, Demo::Drag, {412.8f, 551.66f}, {480.0f, 396.62f}},
    {23, Hand::B, Demo::Drag, {412.8f, 551.66f}, {450.0f, 361.46f}},
    {24, Hand::B, Demo::Drag, {412.8f, 551.66f}, {433.2f, 388.51f}},
    {25, Hand::B, Demo::Drag, {412.8f, 551.66f}, {546.0f, 286.65f}},
};
// clang-format on

// Praise voice by the lowest three bits of a system random number.
const char* const kPraiseVoices[8] = {
    "fantastic.mp3", "great.mp3",   "wonderful.mp3", "amezing.mp3",
    "welldone.mp3",  "awesome.mp3", "perfect.mp3",   "you_are_very_telented.mp3",
};

constexpr const char* kBurstSound = "coloring_selected.mp3";

}  // namespace

int DadoDirOzizuva::play(const char* file, bool loop) { return eng::Audio::get().playEffect(file, loop); }

void DadoDirOzizuva::stopAllSounds() { eng::Audio::get().stopAllEffects(); }

// Cue 1 is handled before the table is searched. A number without a row, such as 6, plays nothing.
void DadoDirOzizuva::SoundCall(int n) {
    if (n == kStopAllCue) {
        stopAllSounds();
        return;
    }
    for (const CueRow& row : kCues)
        if (row.n == n) {
            play(row.file);
            return;
        }
}

// A hint started on a running hand adds its loop to the one running: callers stop it first.
void DadoDirOzizuva::handmanage(int n) {
    // The first row with the number is used; an unlisted number such as 17 leaves both hands as
    // they are.
    for (const HintRow& row : kHints) {
        if (row.n != n) continue;
        eng::Sprite* hand = row.hand == Hand::A ? hintHandA : hintHandB;
        switch (row.demo) {
            // The only Stop row is hint 1 on hand A, so hand B has to be stopped through stopHand.
            case Demo::Stop: stopHand(hand); break;
            case Demo::Drag: {
                const Vec2 s = at(row.from);
                hand->setVisible(true);
                hand->setPosition(s);
                // The hand is hidden while it travels back, so only the forward stroke is seen.
                // One round lasts 1 + 0.2 = 1.2 s, or 1.1 s for hint 10.
                hand->runAction(eng::repeatForever(eng::seq(eng::moveTo(kDragSeconds, at(row.to)), eng::hide(),
                                                            eng::moveTo(row.back, s), eng::show())));
                break;
            }
            case Demo::Tap: {
                const Vec2 p = at(row.from);
                hand->setVisible(true);
                hand->setPosition(p);
                // The jump ends at the point it starts from, so the hand bounces on the spot, one
                // hop every half second.
                hand->runAction(eng::repeatForever(eng::jumpTo(kHopSeconds, p, kHopHeight, 1)));
                // Only hint 16 shows the indicator. stopHand leaves it visible; droneArrived hides
                // it.
                if (row.showsIndicator) indicator->setVisible(true);
                break;
            }
        }
        return;
    }
}

void DadoDirOzizuva::rendomsound() {
    const int r = eng::SystemRandom::get().next();
    // The mask keeps the index within 0 to 7 even for a negative number: 13 & 7 gives 5,
    // "awesome.mp3".
    play(kPraiseVoices[r & 7]);
}

void DadoDirOzizuva::stopHand(eng::Sprite* hand) {
    hand->stopAllActions();
    hand->setVisible(false);
}

// Common start of the drag blocks: false means the marker is not held and the caller must return.
// The marker carries the state in its opacity, and may be the dragged node itself, as with the
// steel pipes and the bandage.
bool DadoDirOzizuva::followFinger(const eng::Node* marker, eng::Node* dragged) {
    if (!reads(marker, kHeld)) return false;
    // A marker can read held while its flight home still runs, because the fade back to waiting
    // starts from the held value. Picking it up here lets the finger take over again.
    if (carry.flying(marker)) {
        carry.pickUp(marker);
        // Steel pipes take their hints from hand B and the other tools from hand A, so only the
        // matching hand is stopped.
        const bool pipe = std::find(std::begin(steelPipes), std::end(steelPipes), marker) != std::end(steelPipes);
        stopHand(pipe ? hintHandB : hintHandA);
    }
    dragged->setPosition(touchPoint);
    return true;
}

// Call this after followFinger has moved the tool, otherwise the box trails by one event. The
// offset is in design units: with sx and sy at 2, (-35, -50) becomes (-70, -100).
void DadoDirOzizuva::keepTipBox(eng::Node* tip, const eng::Node* dragged, Vec2 offset) {
    tip->setPosition(dragged->getPosition() + Vec2{offset.x * sx, offset.y * sy});
}

// The cue starts together with the move, not at its end. The point must already be converted with
// at().
eng::ActionPtr DadoDirOzizuva::moveWithCue(float seconds, Vec2 layerPoint, int cueNo) {
    return eng::together(eng::moveTo(seconds, layerPoint), cue(cueNo));
}

eng::ActionPtr DadoDirOzizuva::slideTo(Vec2 layerPoint, int cueNo, float seconds) {
    return eng::together(eng::easeBackInOut(eng::moveTo(seconds, layerPoint)), cue(cueNo));
}

void DadoDirOzizuva::patientReaction(const char* animation) {
    // The reset clears what the previous animation left on parts the new one does not drive.
    patient->setToSetupPose();
    patient->setAnimation(0, animation, true);
}

eng::Particles* DadoDirOzizuva::rewardBurst(const char* file, Vec2 layerPoint, float duration) {
    auto* p = eng::Particles::create(file);
    p->setPosition(layerPoint);
    p->setScale(su);
    p->setVisible(true);
    // A negative duration keeps the one given in the particle file.
    if (duration >= 0.f) p->setDuration(duration);
    addChild(p);
    play(kBurstSound);
    return p;
}
