// Level 2, stages 2 and 3: the spray and the ointment, each rubbed over three wounds. The rub
// itself (per move event in contact, first-clear bursts, wince point) is the frame's; these
// are the ends, once every target is clear.
#include "scenes/leg_clinic/Leg_View.h"

using eng::Vec2;

namespace {

constexpr Vec2 kRubToolReturn{166.799316f, 317.295898f};
constexpr Vec2 kSprayParkedRaw{20000.f, 2000.f};

}  // namespace

void Leg_View::endSpray() {
    stopAllSounds();
    sprayState = 2;
    park(sprayParticle, kSprayParkedRaw);
    sendRubToolHome(Tool::Spray, kRubToolReturn);
    runHandOver(HandOver::Spray);
}

// The glass stage that follows shows no gauge: the panel only leaves.
void Leg_View::endOintment() {
    stopAllSounds();
    ointmentState = 2;
    rollerParticle->setVisible(false);
    ointmentInHand->runAction(eng::rotateTo(0.5f, 0.f));
    sendRubToolHome(Tool::Ointment, kRubToolReturn);
    runHandOver(HandOver::Ointment);
}
