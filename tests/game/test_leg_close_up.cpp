// Level 2, the close-up view: germ pop, shower, dryer, belt, second injection, tweezer,
// plucker, scanner, bones, glue, new nail, clip and the level end; each tool's main path and
// early lift and the edge cases that matter, played by touches from the live node tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Loading_AD.h"
#include "support/game_harness.h"
#include "support/leg_driver.h"

using eng::Vec2;

namespace {

// Collects the files of the playEffect calls in the audio log, in play order and with repeats;
// other calls, such as stopAllEffects, are left out. The log reaches back to the last clearCalls,
// so a test that compares the whole list has to clear it just before the action it checks.
std::vector<std::string> played() {
    std::vector<std::string> out;
    for (const auto& c : eng::Audio::get().calls())
        if (c.op == "playEffect") out.push_back(c.file);
    return out;
}
// Adds 1 for an exact match of the file name and 0 otherwise, so a sound that was not played gives
// 0.
int playedCount(const std::string& file) {
    int n = 0;
    for (const auto& f : played()) n += f == file;
    return n;
}
// Counts by operation whatever the file, so it can check calls such as stopAllEffects, which
// playedCount does not see.
int callCount(const std::string& op) {
    int n = 0;
    for (const auto& c : eng::Audio::get().calls()) n += c.op == op;
    return n;
}
// Answers from the first playEffect call for the file. False means either a sound played without
// looping or one not played at all.
bool playedLooped(const std::string& file) {
    for (const auto& c : eng::Audio::get().calls())
        if (c.op == "playEffect" && c.file == file) return c.loop;
    return false;
}
// The node's picture name, through a texture set directly.
std::string pictureOf(const eng::Sprite* s) { return s->getTexture() ? s->getTexture()->name() : ""; }
// Timings are measured from the frame after the touch: up to three frames early.
constexpr double kFrames = 0.05;
// Compares each axis by itself with a strict limit of 0.01, which absorbs the float rounding of
// scaled positions: (10, 20) and (10.005, 20.005) are near, (10, 20) and (10.02, 20) are not.
bool near(Vec2 a, Vec2 b) { return std::fabs(a.x - b.x) < 0.01f && std::fabs(a.y - b.y) < 0.01f; }

// The scene built and zoomed into its close-up view, as the magnifier tap leaves it.
class LegCloseUpTest : public ::testing::Test {
protected:
    explicit LegCloseUpTest(GameOptions o = {}) : h(o), d(h) {}
    // A fatal failure here keeps gtest from running the test body, so the tests may use v without
    // checking it for null again.
    void SetUp() override {
        v = d.open();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(d.openCloseUpDirectly()) << d.failure();
    }
    // Runs the driver's players up to (not including) the given one.
    void playUpTo(bool (LegDriver::*stop)()) {
        using P = bool (LegDriver::*)();
        // The order matters, because a player starts from the state the one before it leaves.
        // Stopping at playGermPop plays nothing, stopping at playDryer plays the germ pop and the
        // shower; a player missing from this table would let the loop run through to the clip. The
        // ASSERT leaves only this helper, so after a failure the calling test goes on.
        const P order[] = {&LegDriver::playGermPop, &LegDriver::playShower,  &LegDriver::playDryer,
                           &LegDriver::playBelt,    &LegDriver::playCloseUpInjection,
                           &LegDriver::playTweezer, &LegDriver::playPlucker, &LegDriver::playScanner,
                           &LegDriver::playBones,   &LegDriver::playGlue,    &LegDriver::playNewNail,
                           &LegDriver::playClip};
        for (P p : order) {
            if (p == stop) return;
            ASSERT_TRUE((d.*p)()) << d.failure();
        }
    }
    // Seconds until pred holds (frames counted), at most limit.
    double secondsUntil(const std::function<bool()>& pred, double limit = 10.0) {
        // Measures on the stage's clock, not in wall time. When the limit runs out the result is
        // -1, so a check against a positive duration fails instead of accepting the limit as a
        // time.
        const double start = eng::Stage::get().clockSeconds();
        if (!h.runUntil(pred, limit)) return -1.0;
        return eng::Stage::get().clockSeconds() - start;
    }

    // Members are built in the order they are declared and destroyed in reverse, so h has to stay
    // above d: the driver is constructed from the harness.
    GameHarness h;
    LegDriver d;
    Leg_View* v = nullptr;
};

// ---- the view opens ----------------------------------------------------------------------------

TEST_F(LegCloseUpTest, ShowObjectShowsTheFourteenToolsStillParked) {
    // Visible does not mean in view yet: the shower waits at a negative x, left of the screen, and
    // the bone panel is scaled to 0. The explicit element type lets pointers to different node
    // classes share one list.
    for (const eng::Node* n :
         std::initializer_list<const eng::Node*>{v->shower, v->dryer, v->belt, v->tweezer,
                                                 v->pluckerFront, v->pluckerBack, v->pluckerLine,
                                                 v->xrayMachine, v->scanner, v->bonePanel, v->glue,
                                                 v->newNail, v->clipThumb, v->closeUpInjectionThumb})
        EXPECT_TRUE(n->isVisible());
    EXPECT_LT(v->shower->getPositionX(), 0.f);
    EXPECT_EQ(v->bonePanel->getScale(), 0.f);
}

// ---- stage 13: germ pop --------------------------------------------------------------------------

TEST_F(LegCloseUpTest, AHitPopsTheGermInTwoTicksAndFiveHitsEndTheGermPop) {
    ASSERT_TRUE(d.pickUpTool(v->pin, v->pinState, "pin"));
    EXPECT_EQ(v->touchLock, 1);
    // Clears the log after the pick-up, so that the voices counted below come from the hit alone.
    eng::Audio::get().clearCalls();

    d.move(d.fingerFor(v->germ[1], LegDriver::kPinTip));
    // State 1 is a pin held and ready, state 2 a pin busy with a pop. The move alone makes the
    // hit; no lift is needed.
    ASSERT_EQ(v->pinState, 2);
    EXPECT_EQ(v->germIndex, 1);
    // One step down from 255 cannot be seen but marks the germ as hit. The test with two germs
    // under the tip reads the same mark: there the spared germ is still at 255.
    EXPECT_EQ(v->germ[1]->getOpacity(), 254);
    // The waits end just past the events they check: 0.75 s + 0.7 s = 1.45 s, a little after the
    // 1.4 s at which the pin is held and ready again.
    h.seconds(0.75);  // first tick: a voice only
    EXPECT_EQ(v->germTickCount, 1);
    EXPECT_EQ(pictureOf(v->germ[1]), "new_germs_1.png");
    h.seconds(0.7);   // second tick: the blast, and the pin is free again
    EXPECT_EQ(v->germTickCount, 2);
    EXPECT_EQ(pictureOf(v->germ[1]), "germs_1_blast.png");
    EXPECT_EQ(v->pinState, 1);
    int voices = 0;
    // A search from position 0 that must match at 0 is a prefix test, so whichever of the
    // germs_out_ voices is played counts. Two ticks give two voices.
    for (const auto& f : played()) voices += f.rfind("germs_out_", 0) == 0;
    EXPECT_EQ(voices, 2);
    EXPECT_EQ(v->touchLock, 1);  // held through the hits

    // A popped germ is never hit again; the other four are.
    d.move(d.fingerFor(v->germ[1], LegDriver::kPinTip));
    EXPECT_EQ(v->pinState, 1);
    for (int k = 2; k <= 5; ++k) {
        // A hit starts from state 1, so each round first lets the pop before it finish.
        ASSERT_TRUE(h.runUntil([&] { return v->pinState == 1; }, 2.0));
        d.move(d.fingerFor(v->germ[k], LegDriver::kPinTip));
        ASSERT_EQ(v->germIndex, k);
    }
    // Five germs at two ticks each make 10, so the eleventh tick is the one that closes the stage.
    ASSERT_TRUE(h.runUntil([&] { return v->germTickCount == 11; }, 2.0));
    EXPECT_EQ(v->pin->getOpacity(), 250);
    EXPECT_EQ(v->rewardSpot, 11);
    EXPECT_EQ(v->gaugePanel->getLocalZOrder(), v->closeUp->getLocalZOrder() + 1);
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);
    // The time runs from the closing tick. By its end the shower stands on the point that was the
    // pin's home, as both tools use the same coordinates.
    const double opened = secondsUntil([&] { return v->touchLock == 0; });
    EXPECT_NEAR(opened, 1.8, kFrames);
    EXPECT_TRUE(near(v->shower->getPosition(), d.scaled({135.599319f, 142.422745f})));

    // Once over, the pin answers no more: no drag, no lift, no pick-up.
    const Vec2 pinAt = v->pin->getPosition();
    // There is no new touch before this move: the finger has been down since the pick-up, so this
    // is the tail of the drag that ended the stage.
    d.move({300, 300});
    d.up({300, 300});
    EXPECT_EQ(v->pin->getPosition(), pinAt);
    EXPECT_EQ(v->touchLock, 0);
}

// The germs' own actions are stopped first, so that nothing moves them off the shared point.
// Aiming the tip at germ 3 then covers germ 2 as well, and one move may hit just one of them.
TEST_F(LegCloseUpTest, TwoGermsUnderTheTipHitTheLowerNumberedOne) {
    for (int k : {2, 3}) {
        v->germ[k]->stopAllActions();
        v->germ[k]->setPosition(d.scaled({400, 500}));
    }
    ASSERT_TRUE(d.pickUpTool(v->pin, v->pinState, "pin"));
    d.move(d.fingerFor(v->germ[3], LegDriver::kPinTip));
    EXPECT_EQ(v->germIndex, 2);
    EXPECT_EQ(v->germ[3]->getOpacity(), 255);
}

// Lifted mid-pop the pin finishes at home; 1.4 s after the hit it is held again with the lock
// still set, and the next lift sends it home and opens the lock 0.5 s later.
TEST_F(LegCloseUpTest, ALiftDuringThePopLeavesThePinToFinishAndTheNextLiftReleasesIt) {
    ASSERT_TRUE(d.pickUpTool(v->pin, v->pinState, "pin"));
    const Vec2 finger = d.fingerFor(v->germ[1], LegDriver::kPinTip);
    d.move(finger);
    d.up(finger);
    // The lift does not touch state 2, so the pop keeps its timing without a finger on the screen.
    EXPECT_EQ(v->pinState, 2);
    h.seconds(1.45);
    EXPECT_EQ(v->pinState, 1);
    EXPECT_EQ(v->touchLock, 1);
    h.seconds(0.1);  // its poke ends at home 1.5 s after the hit
    EXPECT_TRUE(near(v->pin->getPosition(), d.scaled({135.599319f, 142.422745f})));
    eng::Audio::get().clearCalls();
    d.down({600, 900});  // ignored: the lock is set
    d.up({600, 900});
    // The lift goes by the tool's state and not by the lock: the pin is back in state 1, so the
    // lift sends it home with its sound although the touch before it did nothing.
    EXPECT_EQ(v->pinState, 0);
    EXPECT_EQ(playedCount("button_mathutaru_2.mp3"), 1);
    EXPECT_NEAR(secondsUntil([&] { return v->touchLock == 0; }), 0.5, kFrames);
}

// ---- stages 14 and 15: shower and dryer -------------------------------------------------------

TEST_F(LegCloseUpTest, TheShowerFillsTheWaterIn121StepsAndTheDryerDriesItIn118) {
    // Plays the germ pop only, since playUpTo stops before the player it is given.
    playUpTo(&LegDriver::playShower);
    ASSERT_TRUE(d.waitForInput());
    eng::Audio::get().clearCalls();
    ASSERT_TRUE(d.pickUpTool(v->shower, v->showerState, "shower"));
    EXPECT_TRUE(playedLooped("shower.mp3"));
    EXPECT_TRUE(v->showerHint->isVisible());
    EXPECT_EQ(v->showerHead->getNumberOfRunningActions(), 1u);

    const Vec2 finger = d.fingerFor(v->showerWater, LegDriver::kShowerTip);
    // The offset of 400 takes the tip clear of the water, which shows that holding the shower is
    // not enough to fill it.
    d.move({finger.x, finger.y + 400});  // no contact: nothing changes
    EXPECT_EQ(v->showerWater->getOpacity(), 0);
    int events = 0;
    // The finger alternates between two points one unit apart, so that consecutive moves differ.
    // The cap of 500 ends the loop if the stage does not, and the count check below then fails.
    while (v->showerState == 1 && events < 500) {
        d.move(events % 2 ? finger : Vec2{finger.x + 1, finger.y});
        ++events;
    }
    EXPECT_EQ(events, 122);  // 0 to 242 in 121, the next ends it
    // A contact adds 2, and 121 x 2 = 242; the closing contact jumps to the full 255 instead of
    // adding another 2.
    EXPECT_EQ(v->showerWater->getOpacity(), 255);
    EXPECT_EQ(v->gauge->getPercentage(), 100.f);
    EXPECT_EQ(callCount("stopAllEffects"), 1);
    // The point (2000, 2000) lies beyond both device sizes used in these tests, so the emitter is
    // out of sight without being hidden.
    EXPECT_EQ(v->showerParticle->getPosition(), Vec2(2000, 2000));
    d.up(finger);
    // A lift after the stage is done leaves state 2 alone, while an early lift goes back to 0.
    EXPECT_EQ(v->showerState, 2);

    ASSERT_TRUE(d.waitForInput());
    // The stages share one gauge, so it has to be empty again before the dryer starts to fill it.
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);
    ASSERT_TRUE(d.pickUpTool(v->dryer, v->dryerState, "dryer"));
    const Vec2 dry = d.fingerFor(v->showerWater, LegDriver::kDryerTip);
    events = 0;
    while (v->dryerState == 1 && events < 500) {
        d.move(events % 2 ? dry : Vec2{dry.x + 1, dry.y});
        ++events;
    }
    // A contact takes 2 away: 255 - 118 x 2 = 19. The 119th contact sets the opacity to 0 and ends
    // the stage.
    EXPECT_EQ(events, 119);  // 255 to 19 in 118
    EXPECT_EQ(v->showerWater->getOpacity(), 0);
    EXPECT_EQ(v->dryerSmoke->getPosition(), Vec2(2000, 2000));
    EXPECT_EQ(v->rewardSpot, 12);
    d.up(dry);
    // This wait covers the belt's arrival and the gauge panel's slide out to x 900; for the
    // tweezer and the glue the panel stands at 699.6 instead.
    h.seconds(1.9);
    EXPECT_TRUE(near(v->belt->getPosition(), d.scaled({117.599304f, 89.239655f})));
    EXPECT_TRUE(near(v->gaugePanel->getPosition(), d.scaled({900, 238.873367f})));
}

TEST_F(LegCloseUpTest, AnEarlyLiftOfTheShowerStopsItsNoiseAndSendsItHome) {
    playUpTo(&LegDriver::playShower);
    ASSERT_TRUE(d.waitForInput());
    ASSERT_TRUE(d.pickUpTool(v->shower, v->showerState, "shower"));
    const Vec2 finger = d.fingerFor(v->showerWater, LegDriver::kShowerTip);
    d.move(finger);
    eng::Audio::get().clearCalls();
    d.up(finger);
    EXPECT_EQ(v->showerState, 0);
    // The size check guards the index below. The stop has to come first in the log: a
    // stopAllEffects after the home sound would silence that sound too.
    ASSERT_GE(eng::Audio::get().calls().size(), 2u);
    EXPECT_EQ(eng::Audio::get().calls()[0].op, "stopAllEffects");
    EXPECT_EQ(played(), std::vector<std::string>{"button_mathutaru_2.mp3"});
    EXPECT_FALSE(v->showerHint->isVisible());
    EXPECT_EQ(v->showerParticle->getPosition(), Vec2(2000, 2000));
    EXPECT_NEAR(secondsUntil([&] { return v->touchLock == 0; }), 0.5, kFrames);
    EXPECT_TRUE(near(v->shower->getPosition(), d.scaled({135.599319f, 142.422745f})));
    // Picked up again: one pulse on the shower head, not two.
    ASSERT_TRUE(d.pickUpTool(v->shower, v->showerState, "shower"));
    EXPECT_EQ(v->showerHead->getNumberOfRunningActions(), 1u);
}

// ---- stage 16: belt --------------------------------------------------------------------------

TEST_F(LegCloseUpTest, TheBeltDropArmsTheSyringeOverTheCloseUpView) {
    playUpTo(&LegDriver::playBelt);
    ASSERT_TRUE(d.playBelt()) << d.failure();
    EXPECT_EQ(v->beltState, 2);
    EXPECT_EQ(v->rewardSpot, 13);
    // The syringe is used a second time in this view, so the belt drop sets its state back to 0
    // and lays out its ring and parts anew.
    EXPECT_EQ(v->injectionState, 0);
    EXPECT_EQ(v->closeUpInjectionThumb->getOpacity(), 254);
    EXPECT_TRUE(near(v->injectionRing->getPosition(), d.scaled({535.199097f, 429.070496f})));
    // The ring, the syringe and the liquid share order 1 and the front part has 2, so the front is
    // drawn over the liquid.
    EXPECT_EQ(v->injectionRing->getGlobalZOrder(), 1.f);
    EXPECT_EQ(v->syringe->getGlobalZOrder(), 1.f);
    EXPECT_EQ(v->syringeLiquid->getGlobalZOrder(), 1.f);
    EXPECT_EQ(v->syringeFront->getGlobalZOrder(), 2.f);
    EXPECT_EQ(v->syringeLiquid->getScaleY(), v->su);
    EXPECT_FALSE(v->beltBack->isVisible());
    h.seconds(0.75);
    EXPECT_TRUE(v->beltBack->isVisible());
    ASSERT_TRUE(d.waitForInput());
    EXPECT_TRUE(near(v->belt->getPosition(), v->beltBack->getPosition()));
    // The belt ends on a full turn that is kept as 360 and not folded to 0, so a comparison with 0
    // would fail.
    EXPECT_EQ(v->belt->getRotation(), 360.f);
    EXPECT_TRUE(near(v->closeUpInjectionThumb->getPosition(), d.scaled({107.999313f, 68.507256f})));
}

TEST_F(LegCloseUpTest, AnEarlyLiftOfTheCloseUpInjectionBringsBackTheCloseUpThumbnail) {
    playUpTo(&LegDriver::playCloseUpInjection);
    ASSERT_TRUE(d.waitForInput());
    ASSERT_TRUE(d.pickUpTool(v->closeUpInjectionThumb, v->injectionState, "injection"));
    EXPECT_TRUE(v->syringe->isVisible());
    EXPECT_TRUE(v->injectionRing->isVisible());
    EXPECT_FALSE(v->closeUpInjectionThumb->isVisible());
    // The hidden thumbnail must have no action left that could go on changing it while the syringe
    // is in hand.
    EXPECT_EQ(v->closeUpInjectionThumb->getNumberOfRunningActions(), 0u);
    d.move({300, 600});
    d.up({300, 600});
    EXPECT_EQ(v->injectionState, 0);
    // The return takes 0.5 s; the rest is margin. The syringe is swapped for its thumbnail once it
    // is home.
    h.seconds(0.55);
    EXPECT_TRUE(near(v->syringe->getPosition(), d.scaled({158.399307f, 117.183311f})));
    EXPECT_FALSE(v->syringe->isVisible());
    EXPECT_FALSE(v->injectionRing->isVisible());
    EXPECT_TRUE(v->closeUpInjectionThumb->isVisible());
    // There are two thumbnails for the one syringe, and the return must show the close-up one
    // while the other stays hidden.
    EXPECT_FALSE(v->injectionThumb->isVisible());
}

TEST_F(LegCloseUpTest, TheSecondShotSendsTheSyringeAwayAndBringsTheTweezer) {
    playUpTo(&LegDriver::playCloseUpInjection);
    ASSERT_TRUE(d.playCloseUpInjection()) << d.failure();
    EXPECT_EQ(v->injectionState, 2);
    EXPECT_EQ(v->rewardSpot, 7);
    EXPECT_TRUE(near(v->syringe->getPosition(), d.scaled({655.199036f, 313.690247f})));
    // These 5 s start when the driver's player returns. By their end the belt and the syringe are
    // hidden, the tweezer is at its place and the gauge panel is back.
    EXPECT_NEAR(secondsUntil([&] { return v->touchLock == 0; }), 5.0, kFrames);
    EXPECT_TRUE(near(v->tweezer->getPosition(), d.scaled({124.799347f, 117.183311f})));
    EXPECT_FALSE(v->belt->isVisible());
    EXPECT_FALSE(v->beltBack->isVisible());
    EXPECT_FALSE(v->syringe->isVisible());
    EXPECT_TRUE(near(v->gaugePanel->getPosition(), d.scaled({699.598999f, 238.873367f})));
    EXPECT_EQ(v->patientMood, 0);  // no wince for the second shot
}

// ---- stage 18: tweezer -------------------------------------------------------------------------

TEST_F(LegCloseUpTest, TheTweezerFadesTheInjuryIn118StepsWithSparksOnlyWhileRubbing) {
    playUpTo(&LegDriver::playTweezer);
    ASSERT_TRUE(d.waitForInput());
    ASSERT_TRUE(d.pickUpTool(v->tweezer, v->tweezerState, "tweezer"));
    EXPECT_TRUE(playedLooped("nail_machine.mp3"));
    const Vec2 finger = d.fingerFor(v->nailInjury, LegDriver::kTweezerTip);
    // With the tip 300 away from the injury the machine runs but makes no sparks.
    d.move({finger.x, finger.y - 300});
    EXPECT_FALSE(v->tweezerParticle->isVisible());
    int events = 0;
    while (v->tweezerState == 1 && events < 500) {
        d.move(events % 2 ? finger : Vec2{finger.x + 1, finger.y});
        ++events;
        // The closing contact hides the sparks and moves the state on, so they are checked just
        // while the state is still 1.
        if (v->tweezerState == 1) {
            EXPECT_TRUE(v->tweezerParticle->isVisible());
        }
    }
    EXPECT_EQ(events, 119);
    // The fade works as in the dryer stage: 255 - 118 x 2 = 19, then the 119th contact sets 0. The
    // second injury picture stays at full opacity.
    EXPECT_EQ(v->nailInjury->getOpacity(), 0);
    EXPECT_EQ(v->nailInjury2->getOpacity(), 255);
    EXPECT_FALSE(v->tweezerParticle->isVisible());
    EXPECT_FALSE(v->tweezerHint->isVisible());
    EXPECT_EQ(v->gauge->getPercentage(), 100.f);  // 118 x 0.851, held at 100
    d.up(finger);
    EXPECT_NEAR(secondsUntil([&] { return v->touchLock == 0; }), 1.8, kFrames);
    EXPECT_TRUE(near(v->pluckerBack->getPosition(), d.scaled({79.199364f, 173.971985f})));
    // The gauge may empty a little after the lock opens, so it gets another 0.1 s.
    h.seconds(0.1);
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);
}

// ---- stage 19: plucker -------------------------------------------------------------------------

TEST_F(LegCloseUpTest, ThePluckerPullsTheNailAndTheScannerComes) {
    playUpTo(&LegDriver::playPlucker);
    eng::Audio::get().clearCalls();
    ASSERT_TRUE(d.playPlucker()) << d.failure();
    EXPECT_EQ(v->pluckerState, 2);
    // The opacity mark of 254 is set while the plucked nail is still hidden; the swap with the
    // nail on the toe follows within the next 1.05 s.
    EXPECT_EQ(v->pluckedNail->getOpacity(), 254);
    EXPECT_FALSE(v->pluckedNail->isVisible());
    h.seconds(1.05);
    EXPECT_TRUE(v->pluckedNail->isVisible());
    EXPECT_FALSE(v->nail->isVisible());
    const auto sounds = played();
    ASSERT_GE(sounds.size(), 2u);
    // Compares the last two sounds, so whatever the plucker played before them does not matter.
    // The size check above keeps end() - 2 inside the vector.
    EXPECT_EQ(std::vector<std::string>(sounds.end() - 2, sounds.end()),
              (std::vector<std::string>{"tweezers_on_tray.mp3", "ouch.mp3"}));
    ASSERT_TRUE(d.waitForInput());
    // An open lock does not mean that the next tools have arrived, so the scanner and the X-ray
    // machine get more time here. The scanner tests use waitAtHome for the same reason.
    h.seconds(3.5);
    EXPECT_TRUE(near(v->scanner->getPosition(), d.scaled({387.599152f, 164.957947f})));
    EXPECT_TRUE(near(v->xrayMachine->getPosition(), d.scaled({232.79924f, 146.028397f})));
    EXPECT_TRUE(v->scannerHint[2]->isVisible());
    EXPECT_LT(v->pluckerFront->getPositionX(), 0.f);
}

// ---- stage 20: scanner ---------------------------------------------------------------------------

TEST_F(LegCloseUpTest, TheScannerNoiseResumesOnEveryMoveAndTheScanOpensTheBonePanel) {
    playUpTo(&LegDriver::playScanner);
    ASSERT_TRUE(d.waitForInput() && d.waitAtHome(v->scanner, {387.599152f, 164.957947f}, "scanner"));
    eng::Audio::get().clearCalls();
    ASSERT_TRUE(d.pickUpTool(v->scanner, v->scannerState, "scanner"));
    // The second call since the log was cleared is the one that starts the noise. Its id is kept
    // in scannerNoise, and the same playback is paused at the pick-up and resumed by the first
    // move.
    EXPECT_EQ(v->scannerNoise, static_cast<unsigned>(eng::Audio::get().calls()[1].id));
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->scannerNoise)), eng::PlayState::Paused);
    EXPECT_TRUE(v->scannerInHand->isVisible());
    EXPECT_FALSE(v->scanner->isVisible());
    EXPECT_EQ(pictureOf(v->xrayMachine), "x_ray_machine_on.png");
    d.move({150, 700});  // no contact: the noise plays all the same
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->scannerNoise)), eng::PlayState::Playing);
    EXPECT_EQ(pictureOf(v->scannerInHand), "scaner_use_on.png");
    EXPECT_EQ(pictureOf(v->xrayMachine), "x_ray_machine_ani_1.png");

    ASSERT_TRUE(d.dropTip(v->scannerHint[1], LegDriver::kOwnBox, v->scannerState, "scanner"));
    EXPECT_EQ(v->scannerState, 2);
    EXPECT_EQ(callCount("stopAllEffects"), 1);
    EXPECT_EQ(playedCount("bubble_pop.mp3"), 1);
    // The exact comparison with 1 holds once the panel has reached its full size, and the time is
    // counted from the drop.
    EXPECT_NEAR(secondsUntil([&] { return v->bonePanel->getScale() == 1.f; }), 1.8, kFrames);
    EXPECT_EQ(playedCount("targetDetected.mp3"), 1);
    EXPECT_EQ(playedCount("popup_open.mp3"), 1);
    EXPECT_EQ(pictureOf(v->xrayMachine), "x_ray_machine_ani_4.png");
    EXPECT_TRUE(v->boneHint->isVisible());
    // The lock is open as soon as the panel has its full size, so the bones can be tapped at once.
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(playedCount("Change_Sound.mp3"), 0);  // no reward for the scan
}

TEST_F(LegCloseUpTest, AnEarlyLiftOfTheScannerPutsItsPicturesBack) {
    playUpTo(&LegDriver::playScanner);
    ASSERT_TRUE(d.waitForInput() && d.waitAtHome(v->scanner, {387.599152f, 164.957947f}, "scanner"));
    ASSERT_TRUE(d.pickUpTool(v->scanner, v->scannerState, "scanner"));
    d.move({150, 700});
    d.up({150, 700});
    EXPECT_EQ(v->scannerState, 0);
    EXPECT_FALSE(v->scannerHint[1]->isVisible());
    // The lift hides the hint immediately, but the pictures change back only after the scanner has
    // returned home, which takes about 0.5 s.
    EXPECT_EQ(pictureOf(v->scannerInHand), "scaner_use_on.png");
    h.seconds(0.55);
    EXPECT_EQ(pictureOf(v->scannerInHand), "scaner_use_off.png");
    EXPECT_EQ(pictureOf(v->xrayMachine), "x_ray_machine_on.png");
    EXPECT_TRUE(v->scanner->isVisible());
    EXPECT_TRUE(v->scannerHint[2]->isVisible());
    EXPECT_FALSE(v->scannerInHand->isVisible());
    EXPECT_EQ(v->touchLock, 0);
}

// ---- stage 21: bones -----------------------------------------------------------------------------

TEST_F(LegCloseUpTest, EachBoneTapLeavesTheBoneEightDegreesNearerUpright) {
    playUpTo(&LegDriver::playBones);
    ASSERT_TRUE(h.runUntil([&] { return v->bonePanel->getScale() == 1.f && v->touchLock == 0; }));
    // Waits for the open lock and for the bone's own actions to end, so that the tap is accepted
    // and meets a bone at rest.
    auto tapWhenOpen = [&](const eng::Node* n) {
        ASSERT_TRUE(h.runUntil([&] { return v->touchLock == 0 && n->getNumberOfRunningActions() == 0; }));
        d.tapOnce(n);
    };
    tapWhenOpen(v->bone[2]);  // bone 2 before bone 1 is straight: nothing
    EXPECT_EQ(v->boneTapCount, 0);
    EXPECT_EQ(v->touchLock, 0);
    // Four steps of 8 degrees bring bone 1 from 32 to 0; bone 2 mirrors this from -32, which is
    // why its angles below are negative.
    for (float r : {24.f, 16.f, 8.f, 0.f}) {
        tapWhenOpen(v->bone[1]);
        h.seconds(0.25);
        EXPECT_FLOAT_EQ(v->bone[1]->getRotation(), r);
    }
    // Fatal, because bone 2 answers only once bone 1 has had its four taps; without them the
    // rounds below would say nothing.
    ASSERT_EQ(v->boneTapCount, 4);
    EXPECT_FALSE(v->boneLine[1]->isVisible());
    EXPECT_EQ(v->rewardSpot, 14);
    tapWhenOpen(v->bone[1]);  // a fifth tap on bone 1: nothing
    EXPECT_EQ(v->boneTapCount, 4);
    EXPECT_FLOAT_EQ(v->bone[1]->getRotation(), 0.f);
    for (float r : {-24.f, -16.f, -8.f}) {
        tapWhenOpen(v->bone[2]);
        d.tapOnce(v->bone[2]);  // inside the tap's 0.2 s lock: ignored
        h.seconds(0.25);
        EXPECT_FLOAT_EQ(v->bone[2]->getRotation(), r);
    }
    // The eighth tap stands outside the loop because it also ends the stage, hiding the hint and
    // the scanner in hand.
    tapWhenOpen(v->bone[2]);
    EXPECT_EQ(v->boneTapCount, 8);
    EXPECT_EQ(v->rewardSpot, 15);
    EXPECT_FALSE(v->boneHint->isVisible());
    EXPECT_FALSE(v->scannerInHand->isVisible());
    EXPECT_NEAR(secondsUntil([&] { return v->touchLock == 0; }), 3.2, kFrames);
    EXPECT_EQ(v->bonePanel->getScale(), 0.f);
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
    EXPECT_TRUE(near(v->glue->getPosition(), d.scaled({176.399292f, 210.028351f})));
    EXPECT_TRUE(near(v->gaugePanel->getPosition(), d.scaled({699.598999f, 238.873367f})));
}

// The second test runs after the first in the same touch: the fourth tap on bone 1, inside bone
// 2's box too, is also bone 2's first.
TEST_F(LegCloseUpTest, TheFourthTapOnBoneOneInsideBoneTwoAlsoCountsForBoneTwo) {
    playUpTo(&LegDriver::playBones);
    ASSERT_TRUE(h.runUntil([&] { return v->bonePanel->getScale() == 1.f && v->touchLock == 0; }));
    // Laying bone 2 over bone 1 makes a tap on the shared centre fall inside both boxes.
    v->bone[2]->setPosition(v->bone[1]->getPosition());
    for (int tapNo = 1; tapNo <= 4; ++tapNo) {
        ASSERT_TRUE(h.runUntil([&] { return v->touchLock == 0; }));
        d.tapOnce(v->bone[1]);
        // Taps 1 to 3 count once, since bone 2 does not answer before the count is 4. Tap 4 raises
        // the count to 4, the check for bone 2 then passes in the same touch, and the count ends
        // at 5.
        EXPECT_EQ(v->boneTapCount, tapNo < 4 ? tapNo : 5);
    }
}

// ---- stage 22: glue ------------------------------------------------------------------------------

TEST_F(LegCloseUpTest, TenGlueContactsGrowTheFilmPastOneAndTheEleventhEndsTheStage) {
    playUpTo(&LegDriver::playGlue);
    ASSERT_TRUE(d.waitForInput() && d.waitAtHome(v->glue, {176.399292f, 210.028351f}, "glue"));
    ASSERT_TRUE(d.pickUpTool(v->glue, v->glueState, "glue"));
    // The noise is started at the pick-up but held paused, as the glue touches nothing yet.
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->glueNoise)), eng::PlayState::Paused);
    const Vec2 finger = d.fingerFor(v->glueFilm, LegDriver::kGlueTip);
    d.move({finger.x, finger.y + 300});  // no contact
    EXPECT_EQ(v->glueFilm->getScale(), 0.f);
    for (int i = 0; i < 10; ++i) d.move(i % 2 ? finger : Vec2{finger.x + 1, finger.y});
    EXPECT_EQ(v->glueState, 1);
    // Ten float additions of 0.1 end at 1.0000001 and not at 1. EXPECT_FLOAT_EQ allows a few units
    // in the last place, so it would accept 1 as well; the EXPECT_GT below proves that the sum is
    // really past 1.
    EXPECT_FLOAT_EQ(v->glueFilm->getScale(), 1.0000001f);
    EXPECT_GT(v->glueFilm->getScale(), 1.f);
    EXPECT_EQ(v->gauge->getPercentage(), 100.f);
    // A film past 1 does not end the stage by itself; it takes one more contact.
    d.move(finger);
    EXPECT_EQ(v->glueState, 2);
    EXPECT_EQ(v->rewardSpot, 12);
    d.up(finger);
    EXPECT_NEAR(secondsUntil([&] { return v->touchLock == 0; }), 1.8, kFrames);
    EXPECT_TRUE(near(v->newNail->getPosition(), d.scaled({117.599304f, 91.042458f})));
    h.seconds(0.1);
    EXPECT_EQ(v->gauge->getPercentage(), 0.f);
}

// ---- stages 23 and 24, level end --------------------------------------------------------------

TEST_F(LegCloseUpTest, TheClipsSecondTapEndsTheLevelAndTheNextButtonLeadsToLevelThree) {
    playUpTo(&LegDriver::playClip);
    ASSERT_TRUE(d.waitForInput() && d.waitAtHome(v->clipThumb, {145.199295f, 158.648087f}, "clip"));
    ASSERT_TRUE(d.pickUpTool(v->clipThumb, v->clipState, "clip"));
    EXPECT_TRUE(v->clip->isVisible());
    EXPECT_EQ(v->glueHint->getLocalZOrder(), 10);
    ASSERT_TRUE(d.dropTip(v->glueFilm, LegDriver::kOwnBox, v->clipState, "clip"));
    // Both waits are needed before the tap: the lock must be open, and the clip must be at rest
    // where the tap is aimed.
    ASSERT_TRUE(d.waitForInput() && d.waitArrived(v->clip, "clip"));
    EXPECT_TRUE(v->clipHint->isVisible());
    d.tapOnce(v->clip);
    EXPECT_EQ(v->clipState, 3);
    EXPECT_EQ(pictureOf(v->clip), "clip_animation_2.png");
    // The first tap locks the input for a while, and a second tap inside that time would not
    // count.
    ASSERT_TRUE(d.waitForInput());
    eng::Audio::get().clearCalls();
    d.tapOnce(v->clip);
    EXPECT_EQ(v->clipState, 4);
    EXPECT_EQ(pictureOf(v->clip), "clip_animation_3.png");
    EXPECT_FALSE(v->clipHint->isVisible());

    h.seconds(1.05);
    EXPECT_EQ(v->closeUp->getScale(), 0.f);
    EXPECT_TRUE(v->stillLeg->isVisible());
    // A sample from both views: parts of the leg's treatment as well as close-up tools must be
    // gone, leaving the still leg.
    for (const eng::Node* n : std::initializer_list<const eng::Node*>{
             v->legSkeleton, v->injuryLayer, v->netInHand, v->creamFilm, v->plasterStrip[1],
             v->plasterStrip[4], v->laidBandage[1], v->laidBandage[3], v->shower, v->glue,
             v->bonePanel, v->closeUpInjectionThumb})
        EXPECT_FALSE(n->isVisible());
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
    EXPECT_EQ(playedCount("win.mp3"), 1);
    // Fatal, because the next lines read through the pointer.
    ASSERT_NE(v->confetti, nullptr);
    EXPECT_EQ(v->confetti->file(), "paperparticle.plist");
    EXPECT_EQ(v->confetti->getGlobalZOrder(), 12.f);
    ASSERT_TRUE(d.waitForNextButton()) << d.failure();
    h.seconds(3.0);
    EXPECT_EQ(v->touchLock, 1);  // for good: only the scene buttons answer now

    h.tapNodePixels(v->nextButton);
    // The level number is set by the tap itself, while the loading layer gets up to 1 s to appear.
    EXPECT_EQ(Check_level, 3);
    EXPECT_TRUE(h.runUntil([&] { return h.layer<Loading_AD>() != nullptr; }, 1.0));
}

// ---- a headless run of the whole close-up view, on two devices --------------------------------

struct Device {
    // The name becomes part of the test's name, where gtest accepts only letters, digits and
    // underscores.
    const char* name;
    eng::Size size;
    const char* banner;
};

GameOptions optionsFor(const Device& dev) {
    GameOptions o;
    o.device = dev.size;
    o.banner = dev.banner;
    return o;
}

// Does not build on LegCloseUpTest, whose harness is made with the default options; here the body
// makes its own from the device parameter.
class LegCloseUpPlay : public ::testing::TestWithParam<Device> {};

TEST_P(LegCloseUpPlay, PlaysTheCloseUpFromTheGermPopToTheNextButton) {
    GameHarness h(optionsFor(GetParam()));
    LegDriver d(h);
    ASSERT_NE(d.open(), nullptr);
    // Forgets what was missing while the scene opened, so the last check speaks for the close-up
    // view alone.
    eng::Assets::get().clearMissing();
    ASSERT_TRUE(d.openCloseUpDirectly()) << d.failure();
    ASSERT_TRUE(d.playCloseUp()) << d.failure();
    EXPECT_EQ(d.view()->clipState, 4);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
}

// The two devices differ in shape (3:4 and 9:16) and in the banner setting. The last argument
// turns the device name into the end of the test name, such as "/Tablet".
INSTANTIATE_TEST_SUITE_P(Devices, LegCloseUpPlay,
                         ::testing::Values(Device{"Tablet", {768, 1024}, "0"},
                                           Device{"PhoneWithBanner", {1080, 1920}, "100"}),
                         [](const ::testing::TestParamInfo<Device>& i) { return std::string(i.param.name); });

}  // namespace
