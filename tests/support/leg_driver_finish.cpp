// Level 2 played on from wherever it stands: the first stage whose tool state does not read
// done is played, its parts done before passed over, so that a run broken off anywhere can be
// taken up again.
#include <cmath>
#include <functional>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/leg_driver.h"

using eng::Vec2;

namespace {

// What the tool states read once each stage is over (the rest is read from the live tree).
constexpr int kCottonDone = 14;
constexpr int kSprayDone = 2, kOintmentDone = 2, kDettolDone = 6, kInjectionDone = 2;
constexpr int kStaplerDone = 3, kCreamDone = 5, kNetDone = 2;
constexpr int kBandages = 3, kStrips = 4;
constexpr int kGlassPieces = 4, kGlassBinned = 253, kGlassCarried = 254;
constexpr int kHandNotTaken = 0, kHandJustBinned = 3;
constexpr int kGermPopOver = 11, kBoneTapsAll = 8, kClipShut = 4;
constexpr int kToolDone = 2;  // the close-up tools' state once their work is done
constexpr Vec2 kGlassBesideHand{45, 10};
constexpr Vec2 kNextButtonHome{690.f, 958.281433f};
constexpr int kMostPlayers = 80;  // a level played on further than this is going round

int bandagesLaid(const Leg_View* v) { return 255 - v->laidBandage[1]->getOpacity(); }

}  // namespace

bool LegDriver::levelDone() const {
    if (!v_ || v_->clipState != kClipShut) return false;
    const Vec2 home = scaled(kNextButtonHome), at = v_->nextButton->getPosition();
    return std::fabs(at.x - home.x) < 0.01f && std::fabs(at.y - home.y) < 0.01f;
}

bool LegDriver::playOn(int steps) {
    if (!v_) return fail("no level 2 scene to play");
    Leg_View* v = v_;
    struct Row {
        const char* name;
        std::function<bool()> done;
        std::function<bool()> play;
    };
    // The stages in the order of play; the first not done is the one to play.
    const Row rows[] = {
        {"cotton stand", [v] { return v->cottonState == kCottonDone; }, [this] { return playCottonStandOn(); }},
        {"spray", [v] { return v->sprayState == kSprayDone; }, [this] { return playSpray(); }},
        {"ointment", [v] { return v->ointmentState == kOintmentDone; }, [this] { return playOintment(); }},
        {"glass",
         [v] {
             for (int k = 1; k <= kGlassPieces; ++k)
                 if (v->glassPiece[k]->getOpacity() != kGlassBinned) return false;
             return v->dettolThumb->isVisible() || v->dettolState != 0;
         },
         [this] { return playGlassOn(); }},
        {"dettol", [v] { return v->dettolState == kDettolDone; }, [this] { return playDettolOn(); }},
        {"injection", [v] { return v->injectionState == kInjectionDone || v->staplerState != 0; },
         [this] { return playInjection(); }},
        {"stapler", [v] { return v->staplerState == kStaplerDone; }, [this] { return playStaplerOn(); }},
        {"cream", [v] { return v->creamState == kCreamDone; }, [this] { return playCreamOn(); }},
        {"jelly net", [v] { return v->netState == kNetDone; }, [this] { return playNet(); }},
        {"bandages", [v] { return bandagesLaid(v) == kBandages; },
         [this] { return playBandagesOn(); }},
        {"plaster", [v] { return v->plasterStripsCounter == kStrips; }, [this] { return playPlasterOn(); }},
        // The close-up zooms out again once the clip is shut.
        {"magnifier", [v] { return v->inCloseUpView() || v->clipState == kClipShut; },
         [this] { return playMagnifier(); }},
        {"germ pop", [v] { return v->germTickCount == kGermPopOver; }, [this] { return playGermPop(); }},
        {"shower", [v] { return v->showerState == kToolDone; }, [this] { return playShower(); }},
        {"dryer", [v] { return v->dryerState == kToolDone; }, [this] { return playDryer(); }},
        {"belt", [v] { return v->beltState == kToolDone; }, [this] { return playBelt(); }},
        {"close-up injection", [v] { return v->injectionState == kInjectionDone; },
         [this] { return playCloseUpInjection(); }},
        {"tweezer", [v] { return v->tweezerState == kToolDone; }, [this] { return playTweezer(); }},
        {"plucker", [v] { return v->pluckerState == kToolDone; }, [this] { return playPlucker(); }},
        {"scanner", [v] { return v->scannerState == kToolDone; }, [this] { return playScanner(); }},
        {"bones", [v] { return v->boneTapCount >= kBoneTapsAll && v->bonePanel->getScale() == 0.f; },
         [this] { return playBones(); }},
        {"glue", [v] { return v->glueState == kToolDone; }, [this] { return playGlue(); }},
        {"new nail", [v] { return v->newNailState == kToolDone; }, [this] { return playNewNail(); }},
        {"clip", [v] { return v->clipState == kClipShut; }, [this] { return playClipOn(); }},
        {"next button", [this] { return levelDone(); }, [this] { return waitForNextButton(); }},
    };
    for (int n = 0, rounds = 0; (steps < 0 || n < steps) && rounds < kMostPlayers; ++rounds) {
        if (levelDone()) return true;
        const Row* due = nullptr;
        for (const Row& r : rows)
            if (!r.done()) {
                due = &r;
                break;
            }
        if (!due) return true;
        if (!due->play()) return false;
        ++n;
    }
    return steps >= 0 || levelDone() || fail("the players ran out before the level end");
}

bool LegDriver::finishLevel() { return playOn(-1) && (levelDone() || fail("the level did not end")); }

// ---- main-view stages from any of their states ------------------------------------------------

bool LegDriver::waitStateChange(const int& state, const std::string& what) {
    const int was = state;
    return waitFor([&state, was] { return state != was; }, what + " to move on from " + std::to_string(was));
}

bool LegDriver::playCottonStandOn() {
    Leg_View* v = v_;
    while (v->cottonState != kCottonDone) {
        const int s = v->cottonState;
        bool ok = true;
        switch (s) {
            case 0:
                if (v->lidFlag == 1) {
                    ok = waitStateChange(v->cottonState, "the cotton stand");
                    break;
                }
                ok = waitFor([v] { return v->standHint->isVisible() && v->standLayer->getNumberOfRunningActions() == 0; },
                             "the cotton stand in place") &&
                     tap(v->standLid, [v] { return v->lidFlag == 1; }, "stand lid");
                break;
            case 1:
                ok = waitFor([v] { return v->touchLock == 0; }, "input for a cotton piece") &&
                     waitThumb(v->cottonThumb, "cotton") &&
                     pickUp(v->cottonThumb, [v] { return v->cottonState == 2; }, "cotton piece") &&
                     moveTo(centre(v->standBox), [v] { return v->cottonState == 3 || v->cottonState == 4; },
                            "cotton piece");
                up(lastPoint());
                break;
            case 4:
                ok = waitFor([v] { return v->cottonState == 4 && v->touchLock == 0; }, "the lid to go back") &&
                     waitArrived(v->standLid, "stand lid") &&
                     pickUp(v->standLid, [v] { return v->cottonState == 5; }, "stand lid") &&
                     moveTo(centre(v->standBox), [v] { return v->cottonState == 6; }, "stand lid");
                up(lastPoint());
                break;
            case 6:
                ok = waitFor([v] { return v->touchLock == 0 && v->standHint->isVisible(); }, "the stand button") &&
                     tap(v->standButton, [v] { return v->cottonState == 7; }, "stand button");
                break;
            case 7:
                ok = waitFor([v] { return v->cottonBall->getOpacity() == 255 && v->standHint->isVisible(); },
                             "the ball to fill in") &&
                     tap(v->standButton, [v] { return v->cottonState == 8; }, "stand button");
                break;
            case 9:
                ok = waitFor([v] { return v->touchLock == 0 && v->cottonInHand->isVisible(); },
                             "the ball out of the machine") &&
                     pickUp(v->cottonInHand, [v] { return v->cottonState == 10; }, "cotton ball") &&
                     moveTo(centre(v->toolTray), [v] { return v->cottonState == 11; }, "cotton ball");
                up(lastPoint());
                break;
            case 12:
                ok = waitFor([v] { return v->cottonState == 12 && v->touchLock == 0 &&
                                          v->injuryLayer->getNumberOfRunningActions() == 0; },
                             "the cotton ball ready to rub") &&
                     pickUp(v->cottonInHand, [v] { return v->cottonState == 13; }, "cotton ball");
                for (int k = 1; k <= 2 && ok; ++k)
                    ok = rubOn(centre(v->cottonInjury[k]), [v, k] { return v->cottonInjury[k]->getOpacity() == 0; },
                               "cotton injury " + std::to_string(k));
                up(lastPoint());
                if (ok && v->cottonState != kCottonDone) ok = fail("the cotton rub did not end");
                break;
            default:  // in between: a piece or the lid dropping, the machine working, a tool held
                ok = waitStateChange(v->cottonState, "the cotton stand");
                break;
        }
        if (!ok) return false;
    }
    return true;
}

// Every piece still on the leg into the dustbin, the hand held all along.
bool LegDriver::playGlassOn() {
    Leg_View* v = v_;
    if (v->handState == kHandJustBinned &&
        !waitFor([v] { return v->handState != kHandJustBinned; }, "the hand free"))
        return false;
    if (v->handState == kHandNotTaken) {
        if (!waitThumb(v->handThumb, "hand") || !pickUp(v->handThumb, [v] { return v->handState == 1; }, "hand"))
            return false;
    } else {
        down(centre(v->handInHand));  // a lift leaves the hand taken: any touch's moves carry it on
    }
    bool ok = true;
    for (int k = 1; k <= kGlassPieces && ok; ++k) {
        if (v->glassPiece[k]->getOpacity() == kGlassBinned) continue;
        const std::string name = "glass piece " + std::to_string(k);
        if (v->glassPiece[k]->getOpacity() != kGlassCarried)
            ok = waitFor([v] { return v->handState == 1; }, "an empty hand for " + name) &&
                 moveTo(fingerForTip(centre(v->glassPiece[k]), kGlassBesideHand), [v] { return v->handState == 2; },
                        name);
        ok = ok && waitArrived(v->dustbin, "dustbin") &&
             moveTo(fingerForTip(centre(v->dustbin), kGlassBesideHand), [v] { return v->handState == 3; },
                    name + " into the dustbin");
    }
    up(lastPoint());
    return ok && waitFor([v] { return v->dettolThumb->isVisible(); }, "the glass step to end");
}

bool LegDriver::playDettolOn() {
    Leg_View* v = v_;
    while (v->dettolState != kDettolDone) {
        bool ok = true;
        switch (v->dettolState) {
            case 0:
                ok = waitThumb(v->dettolThumb, "dettol") &&
                     tap(v->dettolThumb, [v] { return v->dettolState == 1; }, "dettol thumbnail");
                break;
            case 1:
                ok = waitFor([v] { return v->dettolHint->isVisible() && v->touchLock == 0; }, "the dettol hint") &&
                     tap(v->dettolCap, [v] { return v->dettolState == 2; }, "dettol cap");
                break;
            case 2:
                ok = waitFor([v] { return v->dettolHint->isVisible() && v->touchLock == 0 &&
                                          v->dettolCap->getNumberOfRunningActions() == 0; },
                             "the sticks") &&
                     tap(v->dettolStick1, [v] { return v->dettolState == 3; }, "dettol stick");
                break;
            case 4:
                ok = waitFor([v] { return v->dettolState == 4 && v->touchLock == 0; }, "the wet stick") &&
                     pickUp(v->dettolStick2, [v] { return v->dettolState == 5; }, "wet stick") &&
                     rubOn(fingerForTip(centre(v->dettolInjury), {75, 0}), [v] { return v->dettolState == 6; },
                           "the dettol injury");
                up(lastPoint());
                break;
            default: ok = waitStateChange(v->dettolState, "the dettol"); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool LegDriver::playStaplerOn() {
    Leg_View* v = v_;
    if (v->staplerState == 0 && !playStapler()) return false;
    while (v->staplerState != kStaplerDone) {
        if (v->staplerState != 2) {
            if (!waitStateChange(v->staplerState, "the stapler")) return false;
            continue;
        }
        const int counter = v->staplesCounter + 1;
        if (!waitFor([v] { return v->touchLock == 0 && v->staplerHint->isVisible() &&
                                  v->staplerInHand->getNumberOfRunningActions() == 0; },
                     "the stapler ready for a tap") ||
            !tap(v->staplerInHand, [v, counter] { return v->staplesCounter == counter; }, "stapler"))
            return false;
    }
    return true;
}

bool LegDriver::playCreamOn() {
    Leg_View* v = v_;
    while (v->creamState != kCreamDone) {
        bool ok = true;
        switch (v->creamState) {
            case 0:
                ok = waitThumb(v->creamThumb, "cream") &&
                     pickUp(v->creamThumb, [v] { return v->creamState == 1; }, "cream") &&
                     moveTo(v->creamBlob->getPosition(), [v] { return v->creamState == 2; }, "cream");
                up(lastPoint());
                break;
            case 3:
                ok = waitFor([v] { return v->creamState == 3 && v->touchLock == 0 && v->creamHand->isVisible(); },
                             "the cream hand") &&
                     pickUp(v->creamHand, [v] { return v->creamState == 4; }, "cream hand") &&
                     rubOn(centre(v->creamHand), [v] { return v->creamState == 5; }, "the cream");
                up(lastPoint());
                break;
            case 4:  // a lift leaves the hand rubbing: any touch's moves go on with it
                down(centre(v->creamHand));
                ok = rubOn(centre(v->creamHand), [v] { return v->creamState == 5; }, "the cream");
                up(lastPoint());
                break;
            default: ok = waitStateChange(v->creamState, "the cream"); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool LegDriver::playBandagesOn() {
    Leg_View* v = v_;
    while (bandagesLaid(v) < kBandages) {
        const int k = bandagesLaid(v) + 1;
        const std::string name = "bandage " + std::to_string(k);
        if (!waitFor([v] { return v->bandageState == 0; }, "a free bandage slot")) return false;
        if (!waitThumb(v->bandageThumb[k], name) ||
            !pickUp(v->bandageThumb[k], [v, k] { return v->bandageState == 1 && v->bandageThumbIndex == k; }, name) ||
            !moveTo(centre(v->laidBandage[k]), [v] { return v->bandageState == 2; }, name)) {
            up(lastPoint());
            return false;
        }
        up(lastPoint());
    }
    return true;
}

bool LegDriver::playPlasterOn() {
    Leg_View* v = v_;
    if (v->plasterState == 0 && !playPlaster()) return false;
    while (v->plasterStripsCounter < kStrips) {
        const int n = v->plasterStripsCounter + 1;
        if (!waitFor([v] { return v->plasterState == 2 && v->touchLock == 0 &&
                                  v->plasterInHand->getNumberOfRunningActions() == 0; },
                     "the plaster ready for strip " + std::to_string(n)) ||
            !tap(v->plasterInHand, [v, n] { return v->plasterStripsCounter == n; }, "plaster, strip " + std::to_string(n)))
            return false;
    }
    return true;
}

// The clip from wherever it stands: placed or not, tapped or not.
bool LegDriver::playClipOn() {
    if (v_->clipState == 0) return playClip();
    for (int taps = 0; v_->clipState < kClipShut && taps <= kClipShut; ++taps) {
        if (!waitForInput() || !waitArrived(v_->clip, "clip")) return false;
        tapOnce(v_->clip);
    }
    return v_->clipState == kClipShut || fail("the clip did not shut");
}
