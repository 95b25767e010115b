// Level 4: the connect-the-dots puzzle on the steel pop-up panel. Four groups of five dots are
// each traced as a closed loop by the (hidden) dot marker that follows the finger: a red rubber
// band runs from the dot last reached to the marker, and every dot reached leaves a red segment.
// Only the move handler drives it.
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

constexpr int kDotsPerGroup = 5;
constexpr const char* kDotReached = "Button_Drop_Sound.mp3";
constexpr const char* kActiveDotPicture = "Dotted_Connect_Green.png";
constexpr float kPulseSeconds = 0.5f;
constexpr float kPulseHigh = 1.1f, kPulseLow = 0.9f;
constexpr float kLineRadius = 3.f;
constexpr eng::Color4F kRed{1.f, 0.f, 0.f, 1.f};
constexpr float kLastGroupCloseDelay = 1.f;  // then case 29 closes the panel

// The groups in order: the step while a group waits at its first dot, while it is traced, and
// the step its closing sets.
struct GroupRow {
    int waits, traced, closed;
};
constexpr GroupRow kGroupRows[V::kGroups] = {
    {12, 13, 14},
    {14, 15, 16},
    {16, 17, 18},
    {18, 19, 20},
};

constexpr int firstDot(int g) { return kDotsPerGroup * g; }

}  // namespace

// Activates the dot named by the dot index; at the first dot of groups 2 to 4 it also shows
// that group and lets the marker follow again.
void DadoDirOzizuva::circle_texture(float) {
    for (eng::Sprite* d : dots) d->stopAllActions();  // the last active dot stays green, as it is
    if (dotIndex < 0 || dotIndex >= kDots) return;
    eng::Sprite* dot = dots[dotIndex];
    dot->setVisible(true);
    dot->runAction(eng::repeatForever(
        eng::seq(eng::scaleTo(kPulseSeconds, kPulseHigh * su), eng::scaleTo(kPulseSeconds, kPulseLow * su))));
    dot->setTexture(eng::Assets::get().loadTexture(kActiveDotPicture));
    if (dotIndex == firstDot(1) || dotIndex == firstDot(2) || dotIndex == firstDot(3)) {
        for (int i = dotIndex; i < dotIndex + kDotsPerGroup; ++i) dots[i]->setVisible(true);
        dotMarkerFreeze = 0;
    }
}

void DadoDirOzizuva::traceDots() {
    // The marker follows only while the panel is fully open and the puzzle not frozen.
    if (steelPopUpPanel->getScaleX() == su && steelPopUpPanel->getScaleY() == su && dotMarkerFreeze == 0)
        dotMarker->setPosition(touchPoint);
    for (int g = 0; g < kGroups; ++g)
        if (stepNo == kGroupRows[g].waits && meets(dotMarker, dots[firstDot(g)])) enterDotGroup(g);
    for (int g = 0; g < kGroups; ++g)
        if (stepNo == kGroupRows[g].traced) {
            traceDotGroup(g);
            return;
        }
}

// The same event goes on to trace, so it draws the first band and may reach the second dot.
void DadoDirOzizuva::enterDotGroup(int g) {
    const int f = firstDot(g);
    if (g == 0) stopHand(hintHandA);
    play(kDotReached);
    stepNo = kGroupRows[g].traced;
    if (dotIndex == f) {
        circle_texture(0.f);
        dotIndex = f + 1;
    }
}

// One dot at most per event: only the expected target is tested.
void DadoDirOzizuva::traceDotGroup(int g) {
    const int f = firstDot(g);
    if (dotIndex < f + 1 || dotIndex > f + kDotsPerGroup) return;
    const Vec2 from = dots[dotIndex - 1]->getPosition();
    bandNode->clear();
    bandNode->drawSegment(from, dotMarker->getPosition(), kLineRadius, kRed);

    const bool closing = dotIndex == f + kDotsPerGroup;
    eng::Sprite* target = closing ? dots[f] : dots[dotIndex];
    if (!meets(dotMarker, target)) return;
    play(kDotReached);
    if (closing) {
        closeDotGroup(g);
        return;
    }
    segmentNode->drawSegment(from, target->getPosition(), kLineRadius, kRed);
    circle_texture(0.f);  // the target is the dot index's dot
    ++dotIndex;
    bandNode->clear();
}

void DadoDirOzizuva::closeDotGroup(int g) {
    const int f = firstDot(g);
    bandNode->clear();
    dotMarkerFreeze = 1;
    stepNo = kGroupRows[g].closed;
    rendomsound();
    eng::Sprite* picture = groupPictures[g];
    particleSpotX = picture->getPositionX();
    particleSpotY = picture->getPositionY();
    picture->setVisible(true);
    handpointer(46);  // its star burst is placed by the new step number
    for (int i = f; i < f + kDotsPerGroup; ++i) dots[i]->setVisible(false);
    bandNode->clear();
    segmentNode->clear();
    if (g + 1 < kGroups) {
        circle_texture(0.f);  // the dot index names the next group's first dot
    } else {
        dotMarker->runAction(eng::seq(eng::delay(kLastGroupCloseDelay), step(29)));
    }
}
