// Level 4: the step sequencer, one case per numbered stage transition. A case never waits: it
// starts its actions and writes its fields; what follows in time runs in their call-back steps.
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

// Working and parking points of the nodes that the cases slide (design units).
constexpr Vec2 kTrayPark{V::kParkLeft, 185.69f};
// tapScanner parks the display with its own literal height of 150.54, so a new height here has to
// be repeated there or the node jumps vertically when tapped.
constexpr Vec2 kScannerDisplayWork{175.2f, 150.54f};
constexpr Vec2 kScannerWork{591.6f, 342.54f};
// A park point repeats the height of its work point, here 342.54, which keeps the slide
// horizontal; change the two together.
constexpr Vec2 kScannerPark{V::kParkRight, 342.54f};
constexpr Vec2 kBowlWork{178.8f, 192.9f};
// The glue plucker leaves to this point too, because its work height is the same 192.9 as the
// bowl's.
constexpr Vec2 kBowlPark{V::kParkLeft, 192.9f};
// The return table holds the same point as a literal, {339.60, 192.90}; if they differ, a dropped
// plucker flies to one place while its thumbnail waits at another.
constexpr Vec2 kGluePluckerWork{339.6f, 192.9f};
constexpr Vec2 kGaugeWork{726.0f, 450.0f};
constexpr Vec2 kGaugePark{V::kParkRight, 450.0f};
constexpr float kGaugeInSeconds = 1.5f;
constexpr Vec2 kPenWork{220.8f, 175.77f};
constexpr Vec2 kPenPark{V::kParkLeft, 175.77f};
constexpr Vec2 kJoystickPark{V::kParkLeft, 190.f};
constexpr Vec2 kDroneWork{618.0f, 786.03f};
constexpr Vec2 kScannerSidesWork{225.6f, 142.42f};
constexpr Vec2 kScannerSidesPark{V::kParkLeft, 142.42f};
// Repeated as a literal in the stapler's row of the return table; keep the two equal.
constexpr Vec2 kStaplerWork{219.6f, 200.11f};
constexpr Vec2 kStaplerPark{V::kParkLeft, 200.11f};
constexpr Vec2 kSteelWork{216.0f, 209.13f};
constexpr Vec2 kCutterWork{211.2f, 191.1f};
constexpr Vec2 kWaterBowlWork{183.6f, 188.39f};
constexpr Vec2 kWaterPluckerWork{348.0f, 191.1f};
// The dragged thumbnail flies back to a literal copy of this point in the return table, so move
// both.
constexpr Vec2 kBandageWork{211.2f, 205.52f};

constexpr Vec2 kMaskParticleSpot{424.8f, 552.56f};  // raw, like the build's spot
constexpr Vec2 kDonutPoint{632.0f, 380.0f};
constexpr Vec2 kSparklePoint{384, 512};
constexpr Vec2 kConfettiPoint{384, 1024};
// Star bursts by the step number that a closed dot group has set.
struct StarSpot {
    // Compared with stepNo, not with the case number passed to handpointer.
    int step;
    Vec2 point;
};
// Points are in design units and go through at() in case 46. With stepNo at 16, for example, the
// burst appears at the scaled (402.5, 567.5).
constexpr StarSpot kStarSpots[] = {
    {14, {398.5f, 666.5f}}, {16, {402.5f, 567.5f}}, {18, {403.5f, 465.0f}}, {20, {403.0f, 357.0f}}};

constexpr float kOkSeconds = 1.2f;
constexpr float kDonutSeconds = 1.0f;
constexpr float kSparkleSeconds = 2.0f;
constexpr float kStarSeconds = 1.0f;

}  // namespace

// The argument n picks a transition, while stepNo decides which tools the touch table accepts; the
// two numberings are separate, as case 21 setting stepNo to 8 shows. Cases chain by placing
// step(n) at the end of an action: 14 ends in 15, which ends in 50 and a hint. Where several nodes
// move together, a single one carries the follow-up, so that it runs once.
void DadoDirOzizuva::handpointer(int n) {
    switch (n) {
        case 1: patientReaction("Normal_Lips_Animation"); break;
        case 2:
            patientReaction("Injured_Lips_Animation");
            play("ouch.mp3");
            break;
        case 4: patientReaction("Smile_Lips_Animation"); break;
        case 5:
            slideOut(toolTray, kTrayPark);
            // The follow-ups run in order: 50 raises stepNo from 0 to 1, which opens the
            // cylinder's touch row, then 6 starts the hint that points to it.
            slideOut(injectionThumb, kTrayPark, step(50), step(6));
            break;
        case 6: {
            oxygenHint->setVisible(true);
            // The jump ends where it began, so the hint bobs in place and repeats without
            // drifting. tapCylinder hands it to stopHand.
            const Vec2 here = oxygenHint->getPosition();
            oxygenHint->runAction(eng::repeatForever(eng::jumpTo(1.f, here, 15.f, 2)));
            break;
        }
        case 7:
            // Set before the fade starts because case 41, run at its end, reads these fields for
            // the burst.
            particleSpotX = kMaskParticleSpot.x;
            particleSpotY = kMaskParticleSpot.y;
            mask->runAction(eng::seq(eng::together(eng::fadeTo(2.f, 0), cue(5)), step(41), step(8)));
            break;
        // Step 50 takes stepNo from 1 to 2 after the slide, so a tap on the display counts only
        // once it has arrived.
        case 8: slideIn(scannerDisplay, kScannerDisplayWork, step(50), hint(3)); break;
        case 9: slideIn(scanner, kScannerWork, eng::delay(1.f), step(10)); break;
        case 10:
            play("Screw_Fitting.mp3", true);
            scannerScreen->runAction(
                eng::seq(eng::animate({"Digital_Ani_2.png", "Digital_Ani_3.png", "Digital_Ani_4.png"}, 1.0f),
                         cue(1), step(1), step(11)));
            break;
        case 11:
            slideOut(scanner, kScannerPark);
            // Case 13 starts the glue tools sliding in before 50 raises stepNo from 2 to 3, the
            // value the glue plucker's row asks for.
            dimmer1->runAction(eng::seq(eng::delay(1.f), eng::together(eng::scaleTo(1.f, 0.f), cue(5)),
                                        step(45), step(13), step(50)));
            break;
        case 12:
            play("button_touch.mp3");
            inHandGluePlucker->setTexture("Glue_Plucker_Use_2.png");
            break;
        case 13:
            slideIn(toolTray, kTrayHome);
            slideIn(bowl, kBowlWork);
            slideIn(gluePluckerThumb, kGluePluckerWork);
            // The hint hangs on the gauge's action, so picking up the plucker, which stops the
            // plucker's own slide, would not stop it. unlessTaken covers a plucker taken during
            // the gauge's 1.5 s slide.
            gaugeBack->runAction(eng::seq(slideTo(at(kGaugeWork), 2, kGaugeInSeconds),
                                          carry.unlessTaken(gluePluckerThumb, hint(4))));
            break;
        case 14:
            slideOut(toolTray, kTrayPark);
            slideOut(bowl, kBowlPark);
            slideOut(gluePluckerThumb, kBowlPark);
            slideOut(gaugeBack, kGaugePark, step(15));
            break;
        case 15:
            toolTray->runAction(eng::seq(eng::delay(1.f), slideTo(at(kTrayHome), 2)));
            // Hint 6 belongs to penMarks[0]: penHint numbers them 6 + i, so the mark shown in case
            // 24, index 2, has hint 8.
            penThumb->runAction(eng::seq(eng::delay(1.f), slideTo(at(kPenWork), 2), step(50), hint(6)));
            penMarks[0]->runAction(eng::seq(eng::delay(2.f), eng::show()));
            break;
        case 16:
            toolTray->runAction(eng::seq(eng::delay(1.f), slideTo(at(kTrayPark), 3)));
            penThumb->runAction(eng::seq(eng::delay(1.f), slideTo(at(kPenPark), 3), step(17)));
            break;
        case 17:
            // The joystick's touch row needs phase 0 together with stepNo 6 or 10. Step 50 below
            // supplies the number, from 5 on the first flight and from 9 on the second, so this
            // case must stay usable for both.
            dronePhase = 0;
            slideIn(joystickRing, kJoystickCentre);
            slideIn(joystickButton, kJoystickCentre, step(50));
            slideIn(drone, kDroneWork, hint(16));
            joystickButton->runAction(
                eng::repeatForever(eng::seq(eng::scaleTo(1.f, 0.8f * su), eng::scaleTo(1.f, su))));
            droneEffect = static_cast<unsigned>(play("dronsound2.mp3", true));
            break;
        case 18:
            // Steering may have left the button off centre; resetting it lets ring and button
            // leave from the same point to the same park.
            joystickButton->setPosition(at(kJoystickCentre));
            slideOut(joystickRing, kJoystickPark);
            slideOut(joystickButton, kJoystickPark, step(19));
            break;
        case 19:
            slideIn(scannerTopSide, kScannerSidesWork);
            slideIn(scannerBackSide, kScannerSidesWork);
            break;
        case 20:
            slideOut(scannerTopSide, kScannerSidesPark);
            slideOut(scannerBackSide, kScannerSidesPark, step(21));
            scannerPipes[0]->setVisible(false);
            scannerPipes[1]->setVisible(false);
            break;
        case 21:
            slideIn(toolTray, kTrayHome);
            slideIn(staplerThumb, kStaplerWork, hint(10));
            // Assigned at once instead of through step 50, so the stapler can be taken while it
            // still slides in; beginPickUp then stops the slide and its hint.
            stepNo = 8;
            break;
        case 22:
            // Repeats until case 23 stops the sprite's actions.
            inHandStapler->runAction(eng::repeatForever(
                eng::animate({"Stapler_Animation_Use_1.png", "Stapler_Animation_Use_2.png"}, 0.5f)));
            // The id is kept so that lifting the finger can pause this sound through
            // pauseStaplerThenStopAll.
            staplerEffect = static_cast<unsigned>(play("scissorsnew.mp3"));
            break;
        case 23:
            // Runs from the stapler's own sequence: the stop lets the steps due now finish.
            inHandStapler->stopAllActions();
            stopAllSounds();
            stitchRunning = false;
            break;
        case 24:
            slideIn(toolTray, kTrayHome);
            slideIn(penThumb, kPenWork, hint(8));
            penMarks[2]->runAction(eng::seq(eng::delay(1.f), eng::show()));
            stepNo = 9;
            // The pen is used a second time. Its first pick-up lowered the opacity that doubles as
            // its state, and the touch row accepts only kWaiting.
            penThumb->setOpacity(kWaiting);
            break;
        case 26:
            // Same exit as case 18 but without a follow-up step, so nothing here leads on to case
            // 19.
            joystickButton->setPosition(at(kJoystickCentre));
            slideOut(joystickRing, kJoystickPark);
            slideOut(joystickButton, kJoystickPark);
            break;
        case 27:
            slideIn(toolTray, kTrayHome);
            slideIn(steelThumb, kSteelWork, hint(12));
            // Opens the steel row, which tests stepNo alone. tapSteel moves it on to 26
            // immediately, so a second tap finds no match.
            stepNo = 25;
            break;
        case 28:
            for (int i = 0; i < 5; ++i) dots[i]->setVisible(true);
            circle_texture(0.f);
            // stepNo drops from 26 to 12 here and later jumps to 30 in case 190's tool stage, so
            // it does not grow steadily: test it for equality, not with less-than or greater-than.
            stepNo = 12;
            break;
        case 29:
            for (eng::Sprite* g : groupPictures) g->setVisible(false);
            steelPopUpPanel->runAction(eng::together(eng::scaleTo(1.f, 0.f), cue(5)));
            stopHand(hintHandA);
            dimmer2->runAction(eng::seq(eng::together(eng::scaleTo(1.f, 0.f), cue(5)), step(30), step(45)));
            // Half a second falls midway through the 1 s shrink of panel and dimmer, so the leg
            // changes before they are gone.
            longLeg->runAction(eng::seq(eng::delay(0.5f), eng::show()));
            legSteelPipe->runAction(eng::seq(eng::delay(0.5f), eng::show()));
            break;
        case 30:
            slideIn(toolTray, kTrayHome);
            slideIn(cutterThumb, kCutterWork, hint(14));
            stepNo = 30;
            break;
        case 31:
            slideOut(toolTray, kTrayPark);
            // The follow-up waits an extra half second because case 32 slides the same tray back
            // in that is leaving here.
            slideOutLeftKeepingY(cutterThumb, eng::delay(0.5f), step(32));
            break;
        case 32:
            slideIn(toolTray, kTrayHome);
            slideIn(waterBowl, kWaterBowlWork);
            slideIn(waterPluckerThumb, kWaterPluckerWork);
            gaugeBack->runAction(eng::seq(slideTo(at(kGaugeWork), 2, kGaugeInSeconds),
                                          carry.unlessTaken(waterPluckerThumb, hint(4))));
            // The gauge already served the glue stage from case 13, so it is emptied before the
            // water stage.
            progressGauge->setPercentage(0.f);
            stepNo = 31;
            break;
        case 33:
            slideOut(toolTray, kTrayPark);
            slideOutLeftKeepingY(waterPluckerThumb);
            // The bowl carries the follow-up, with a 1 s delay, since case 34 calls back the tray
            // sent away above.
            slideOutLeftKeepingY(waterBowl, eng::delay(1.f), step(34));
            slideOut(gaugeBack, kGaugePark);
            break;
        case 34:
            slideIn(toolTray, kTrayHome);
            slideIn(bandageThumb, kBandageWork, hint(15));
            stepNo = 33;
            break;
        case 35:
            slideOut(toolTray, kTrayPark);
            slideOutLeftKeepingY(bandageThumb, step(40));
            break;
        case 36:
            play("button_touch.mp3");
            inHandWaterPlucker->setTexture("Water_Plucker_use_2.png");
            break;
        case 40: {
            // The last level ends here: the next button is only made visible (it stays off-screen).
            play("Claping.mp3");
            auto* p = eng::Particles::create("paperparticle.plist");
            p->setPosition(at(kConfettiPoint));
            p->setScale(su);
            p->setVisible(true);
            addChild(p);
            confettiEffect = p;
            // A direct call, so the smile starts at once rather than at the end of an action.
            handpointer(4);
            nextButton->setVisible(true);
            break;
        }
        // The spot is passed without at(), unlike the other bursts, so whoever sets these fields
        // must supply final layer coordinates.
        case 41: okEffect = rewardBurst("okicon.plist", {particleSpotX, particleSpotY}, kOkSeconds); break;
        case 42: donutEffect = rewardBurst("FINAL_DONUT_MAIN.plist", at(kDonutPoint), kDonutSeconds); break;
        case 45:
            rendomsound();
            sparkleEffect = rewardBurst("Dressup_Back_5.plist", at(kSparklePoint), kSparkleSeconds);
            break;
        case 46: {
            Vec2 where{0, 0};  // another step number leaves the burst at the layer's origin
            for (const StarSpot& s : kStarSpots)
                if (s.step == stepNo) where = at(s.point);
            starEffect = rewardBurst("effect_juqing03_star01.plist", where, kStarSeconds);
            break;
        }
        // Must run exactly once per transition, because touch rows match stepNo exactly. Run twice
        // from 2, it would give 4 and skip the glue plucker's row, which needs 3.
        case 50: ++stepNo; break;
        case 51:
            slideOut(toolTray, kTrayPark);
            // Case 24 follows once the stapler has left; it brings the tray back with the pen and
            // sets stepNo to 9.
            slideOut(staplerThumb, kStaplerPark, step(24));
            break;
        default: break;  // no such case: nothing happens
    }
}
