// Level 2 with the catalog's stand-ins, as a player sees it: at every stage what is to be
// touched is on screen and not hidden under an opaque stand-in, and the parked tray cannot
// be seen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "support/game_harness.h"
#include "support/leg_driver.h"
#include "support/standin_check.h"

namespace {

using Stage = LegDriver::Stage;

// What the player must see at the start of a stage: the tool to take and where it goes
// (hidden hit boxes are checked as regions, not drawn).
struct Targets {
    std::vector<const eng::Node*> drawn;
    std::vector<const eng::Node*> regions;
};

Targets targetsOf(const Leg_View* v, Stage s) {
    switch (s) {
        case Stage::CottonStand: return {{v->standLid}, {}};
        case Stage::Spray: return {{v->sprayThumb, v->sprayInjury[1], v->sprayInjury[2], v->sprayInjury[3]}, {}};
        case Stage::Ointment:
            return {{v->ointmentThumb, v->ointmentInjury[1], v->ointmentInjury[2], v->ointmentInjury[3]}, {}};
        case Stage::Glass:
            return {{v->handThumb, v->glassPiece[1], v->glassPiece[2], v->glassPiece[3], v->glassPiece[4]}, {}};
        case Stage::Dettol: return {{v->dettolThumb, v->dettolInjury}, {}};
        case Stage::Injection: return {{v->injectionThumb}, {v->injectionRing}};
        case Stage::Stapler: return {{v->staplerThumb}, {v->staplerBox}};
        case Stage::Cream: return {{v->creamThumb}, {}};
        case Stage::Net: return {{v->netThumb}, {v->staplerBox}};
        case Stage::Bandages: return {{v->bandageThumb[1]}, {v->laidBandage[1], v->laidBandage[2], v->laidBandage[3]}};
        case Stage::Plaster: return {{v->plasterThumb}, {}};
        case Stage::Magnifier: return {{}, {v->magnifierBox}};
    }
    return {};
}

// The thumbnail (or first target) of the stage has come in and input is open.
bool settle(LegDriver& d, const Leg_View* v, Stage s) {
    if (s == Stage::CottonStand)
        return d.waitFor([v] { return v->standHint->isVisible() && v->standLayer->getNumberOfRunningActions() == 0; },
                         "the cotton stand in place");
    if (s == Stage::Magnifier)
        return d.waitFor([v] { return v->magnifierHint->isVisible() && v->touchLock == 0; }, "the magnifier");
    return d.waitThumb(targetsOf(v, s).drawn.front(), LegDriver::nameOf(s));
}

void check(const Targets& t, const std::string& at) {
    for (const eng::Node* n : t.drawn) EXPECT_TRUE(standin::targetShown(n, at + " target"));
    for (const eng::Node* n : t.regions)
        EXPECT_TRUE(standin::targetShown(n, at + " target region", {.ignore = {}, .targetDrawn = false}));
}

class LegStandinsTest : public ::testing::Test {
protected:
    LegStandinsTest() : h(options()), driver(h) {}
    static GameOptions options() {
        GameOptions o;
        o.device = {540, 960};
        return o;
    }
    GameHarness h;
    LegDriver driver;
};

TEST_F(LegStandinsTest, EveryStagesTargetIsOnScreenAndNotHidden) {
    Leg_View* v = driver.open();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(standin::whollyOffScreen(v->toolTray, "the parked tray"));
    for (int i = int(Stage::CottonStand); i <= int(Stage::Magnifier); ++i) {
        const Stage s = Stage(i);
        ASSERT_TRUE(settle(driver, v, s)) << driver.failure();
        check(targetsOf(v, s), LegDriver::nameOf(s));
        ASSERT_TRUE(driver.playStage(s)) << driver.failure();
    }
    // The close-up view: the pin and the germs, under the shadow and the lens.
    ASSERT_TRUE(driver.waitForInput()) << driver.failure();
    std::vector<const eng::Node*> closeUp{v->pin};
    for (int k = 1; k < 6; ++k)
        if (v->germ[k]) closeUp.push_back(v->germ[k]);
    for (const eng::Node* n : closeUp) EXPECT_TRUE(standin::targetShown(n, "close-up target"));
    ASSERT_TRUE(driver.playCloseUp()) << driver.failure();
}

}  // namespace
