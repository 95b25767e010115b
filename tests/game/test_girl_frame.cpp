// Level 4's frame: sound cues, hint hands, praise voice, the step sequencer, the scene buttons,
// the taps, the pick-ups and the return home on an early lift.
#include "girl_fixture.h"

#include "screens/Exit_PopUp_Ad_View.h"

using eng::Vec2;
using V = DadoDirOzizuva;

namespace {

// Starts each test 1.2 s into the level with the audio and SDK records emptied, so counts and
// played() lists hold just what the test itself sets off. Hint 2 is looping at that point: a test
// that expects a hidden hand has to send hint 1 or make a pick-up first.
class GirlFrame : public GirlTest {
protected:
    void SetUp() override {
        ASSERT_NE(open(), nullptr);
        h.seconds(1.2);  // the intro is over, hint 2 runs, the preload is done
        // Clearing has to come after the wait. Calls recorded while the level opened would
        // otherwise break the exact comparisons and zero counts in the tests.
        eng::Audio::get().clearCalls();
        h.sdk().clearCalls();
    }
    // Searches the direct children by dynamic type, so a pop-up nested deeper would not be found.
    // The result is a snapshot of pointers the scene graph keeps; fetch it again after each
    // action.
    std::vector<Exit_PopUp_Ad_View*> popUps() const {
        std::vector<Exit_PopUp_Ad_View*> out;
        for (eng::Node* c : v->getChildren())
            if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) out.push_back(p);
        return out;
    }
};

// ---- sound cues and praise voice ---------------------------------------------------------------

TEST_F(GirlFrame, SoundCuesPlayTheirFilesAndCueOneStopsEverything) {
    // Cue 1 is left out because it plays nothing and stops sounds instead; it gets its own check
    // below. Cues 5 and 8 share one file.
    const std::pair<int, const char*> cues[] = {{2, "panel_come.mp3"}, {3, "tool_fly_back.mp3"},
                                                {4, "pop_up_open.mp3"}, {5, "close_popup.mp3"},
                                                {7, "paper-rip-3.mp3"}, {8, "close_popup.mp3"}};
    for (const auto& [n, file] : cues) {
        eng::Audio::get().clearCalls();
        v->SoundCall(n);
        EXPECT_EQ(played(), std::vector<std::string>{file}) << "cue " << n;
    }
    eng::Audio::get().clearCalls();
    // The whole call record must stay empty, which rules out a stray stop or pause as well as a
    // play.
    for (int n : {0, 6, 9, 99}) v->SoundCall(n);
    EXPECT_TRUE(eng::Audio::get().calls().empty());

    // Both loops are started by the test, outside the scene's own calls. Finding them stopped
    // shows that cue 1 stops sounds in general and not just one whose id the scene has stored.
    const int drone = eng::Audio::get().playEffect("dronsound2.mp3", true);
    const int rub = eng::Audio::get().playEffect("rubbing_creamnew.mp3", true);
    v->SoundCall(1);
    EXPECT_EQ(eng::Audio::get().effectState(drone), eng::PlayState::Stopped);
    EXPECT_EQ(eng::Audio::get().effectState(rub), eng::PlayState::Stopped);
}

// Feeds chosen random values and compares the file played with an eight-entry table. Values above
// 7 show that just the low bits count: 8 & 7 is 0 (fantastic), 15 & 7 is 7, and 1021 & 7 is 5
// (awesome).
TEST_F(GirlFrame, PraiseVoiceIsPickedByTheLowestThreeBits) {
    const char* const voices[8] = {"fantastic.mp3", "great.mp3",   "wonderful.mp3", "amezing.mp3",
                                   "welldone.mp3",  "awesome.mp3", "perfect.mp3",   "you_are_very_telented.mp3"};
    for (int r : {0, 1, 2, 3, 4, 5, 6, 7, 8, 15, 1021}) {
        eng::Audio::get().clearCalls();
        // The value must be scripted before rendomsound() draws it, once per round.
        eng::SystemRandom::get().scriptValue(r);
        v->rendomsound();
        EXPECT_EQ(played(), std::vector<std::string>{voices[r & 7]}) << r;
    }
}

// ---- hints --------------------------------------------------------------------------------------

TEST_F(GirlFrame, DragHintLoopsFromStartToEndAndBack) {
    // Hint 1 is the off switch: it hides the hand and removes its actions, so the next hint starts
    // from a still hand and not on top of the loop from hint 2.
    v->handmanage(1);
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_EQ(v->hintHandA->getNumberOfRunningActions(), 0u);

    v->handmanage(4);
    EXPECT_TRUE(v->hintHandA->isVisible());
    EXPECT_EQ(v->hintHandA->getPosition(), Vec2(349.2f, 274.93f));
    // At 60 frames a second the drag takes 1 s. The hand is hidden as it reaches the end point, so
    // the player sees a one-way gesture and not the trip back.
    h.frames(60);
    EXPECT_EQ(v->hintHandA->getPosition(), Vec2(177.6f, 303.77f));
    EXPECT_FALSE(v->hintHandA->isVisible());
    h.frames(12);  // back in 0.2 s, then shown
    EXPECT_EQ(v->hintHandA->getPosition(), Vec2(349.2f, 274.93f));
    EXPECT_TRUE(v->hintHandA->isVisible());
}

TEST_F(GirlFrame, HintTenReturnsInATenthOfASecond) {
    v->handmanage(1);
    v->handmanage(10);
    // 60 frames of drag plus 6 frames (0.1 s) of return. With hint 4's return of 12 frames the
    // hand would still be hidden and on its way here.
    h.frames(60 + 6);
    EXPECT_EQ(v->hintHandA->getPosition(), Vec2(204.0f, 307.38f));
    EXPECT_TRUE(v->hintHandA->isVisible());
}

TEST_F(GirlFrame, TapHintHopsInPlaceAndHintSixteenShowsTheIndicator) {
    v->handmanage(1);
    v->handmanage(16);
    EXPECT_TRUE(v->indicator->isVisible());
    const Vec2 p{401.5f, 289.0f};
    EXPECT_EQ(v->hintHandA->getPosition(), p);
    // One hop lasts 30 frames: after 15 the hand is near the top, after 30 it is back on its
    // point. The height is checked against a lower bound, so the exact size of the hop may change.
    h.frames(15);
    EXPECT_GT(v->hintHandA->getPositionY(), p.y + 10.f);
    h.frames(15);
    EXPECT_EQ(v->hintHandA->getPosition(), p);
}

TEST_F(GirlFrame, HandBServesThePipeHintsAndUnknownHintsChangeNothing) {
    v->handmanage(25);
    EXPECT_TRUE(v->hintHandB->isVisible());
    EXPECT_EQ(v->hintHandB->getPosition(), Vec2(412.8f, 551.66f));
    // Counted while hint 2 still runs on hand A. An unknown hint must neither stop that loop nor
    // add to it, so the number has to be the same afterwards. Hint 25 itself has left hand A
    // running too.
    const std::size_t aActions = v->hintHandA->getNumberOfRunningActions();
    for (int n : {0, 17, 21, 26}) v->handmanage(n);
    EXPECT_EQ(v->hintHandA->getNumberOfRunningActions(), aActions);
    EXPECT_TRUE(v->hintHandA->isVisible());
}

// ---- step sequencer -----------------------------------------------------------------------------

TEST_F(GirlFrame, CaseFiftyAddsOneAndUnknownCasesDoNothing) {
    v->stepNo = 41;
    v->handpointer(50);
    EXPECT_EQ(v->stepNo, 42);
    // The child count would reveal a case that adds an effect node, the step number one that
    // advances the level, and the empty sound list one that plays a cue.
    const std::size_t children = v->getChildrenCount();
    for (int n : {0, 3, 25, 37, 43, 52, -4}) v->handpointer(n);
    EXPECT_EQ(v->stepNo, 42);
    EXPECT_EQ(v->getChildrenCount(), children);
    EXPECT_TRUE(played().empty());
}

TEST_F(GirlFrame, CaseFiveSendsTheInjectionAwayThenRaisesTheStepAndShowsTheOxygenHint) {
    v->handpointer(5);
    // The case queues actions, and these take their first step in the next frame, so the cues can
    // be counted after one frame and not before. The remaining 59 frames complete the 1 s slide.
    h.frames(1);
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 2);
    h.frames(59);
    EXPECT_EQ(v->stepNo, 1);
    // Tools that leave are parked at x = -500 with their own y kept; later tests rely on the same
    // convention.
    EXPECT_EQ(v->injectionThumb->getPosition(), Vec2(-500, 185.69f));
    EXPECT_TRUE(v->oxygenHint->isVisible());
    h.frames(15);
    EXPECT_GT(v->oxygenHint->getPositionY(), 613.86f + 10.f);  // hopping
    h.frames(45);
    EXPECT_EQ(v->oxygenHint->getPosition(), Vec2(423.6f, 613.86f));
}

TEST_F(GirlFrame, TheWritesOfTheStepNumberByCase) {
    // As the pen and the gauge stand when their cases come: the pen used, the gauge full.
    v->penThumb->setOpacity(V::kUsed);
    // Full beforehand, so that the zero expected after case 32 can come from that case alone.
    v->progressGauge->setPercentage(100.f);
    const std::pair<int, int> writes[] = {{21, 8}, {24, 9}, {27, 25}, {28, 12}, {30, 30}, {32, 31}, {34, 33}};
    for (const auto& [n, step] : writes) {
        // No row expects -1, so a case that forgot to write the step number could not pass on the
        // value left by the row before it.
        v->stepNo = -1;
        v->handpointer(n);
        EXPECT_EQ(v->stepNo, step) << "case " << n;
        // This check and the one for case 32 run before any frame passes. The marker and the gauge
        // must therefore be set inside the case itself and not by an action it queues.
        if (n == 24) {
            EXPECT_EQ(v->penThumb->getOpacity(), V::kWaiting) << "case 24 hands the pen back at once";
        }
        if (n == 32) {
            EXPECT_EQ(v->progressGauge->getPercentage(), 0.f) << "case 32 empties the gauge";
        }
    }
    // Actions started by the cases above take their first step in this frame. After it five dots
    // are shown while the sixth stays hidden.
    h.frames(1);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(v->dots[i]->isVisible());
    EXPECT_FALSE(v->dots[5]->isVisible());
}

TEST_F(GirlFrame, TheMaskChainBurstsAtTheMaskSpotThenBringsTheScannerDisplay) {
    v->handmanage(1);  // the tap or pick-up before stopped hint 2
    v->handpointer(7);
    // Case 7 stores the burst's position at once, and the burst is created about 2 s later at that
    // stored point. Code that writes these two fields in between would move the burst.
    EXPECT_EQ(v->particleSpotX, 424.8f);
    EXPECT_EQ(v->particleSpotY, 552.56f);
    // The chain ends in case 50, which adds one to whatever the step number is then. Starting from
    // 1 gives the 2 expected below.
    v->stepNo = 1;
    h.seconds(2.0);
    ASSERT_NE(v->okEffect, nullptr);
    EXPECT_EQ(v->okEffect->getPosition(), Vec2(424.8f, 552.56f));
    EXPECT_EQ(v->okEffect->getDuration(), 1.2f);
    EXPECT_EQ(v->okEffect->getParent(), v);
    EXPECT_EQ(v->mask->getOpacity(), 0);
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 1);
    // Covers case 8's 1 s slide, with 0.05 s to spare for the steps that follow it in the chain.
    h.seconds(1.05);
    EXPECT_EQ(v->scannerDisplay->getPosition(), Vec2(175.2f, 150.54f));
    EXPECT_EQ(v->stepNo, 2);
    EXPECT_TRUE(v->hintHandA->isVisible());
    EXPECT_EQ(v->hintHandA->getPositionX(), 172.8f);  // hint 3 hops on its point
}

TEST_F(GirlFrame, TheScanPlaysItsFramesThenStopsItsNoiseAndBringsTheGlueKit) {
    v->handmanage(1);  // the tap or pick-up before stopped hint 2
    v->stepNo = 2;
    v->handpointer(9);
    h.seconds(2.02);  // slide 1 s, delay 1 s: case 10
    EXPECT_EQ(playedCount("Screw_Fitting.mp3"), 1);
    // The id of the scan noise is taken from the list of playing effects, last entry, because the
    // test has no other handle on it. The empty check matters: back() on an empty vector is
    // undefined behaviour.
    const int scan = eng::Audio::get().playingEffects().empty() ? 0 : eng::Audio::get().playingEffects().back();
    // The scan lasts about 3 s. Halfway the third picture is up; 1.55 s later the fourth stays on
    // screen, the noise is stopped and the patient's normal face is back.
    h.seconds(1.5);
    EXPECT_EQ(v->scannerScreen->pictureName(), "Digital_Ani_3.png");
    h.seconds(1.55);
    EXPECT_EQ(v->scannerScreen->pictureName(), "Digital_Ani_4.png");
    EXPECT_EQ(eng::Audio::get().effectState(scan), eng::PlayState::Stopped);
    EXPECT_EQ(v->patient->currentAnimation(0), "Normal_Lips_Animation");
    h.seconds(2.05);  // case 11: dimmer delay and scaling, then 45, 13, 50
    EXPECT_EQ(v->stepNo, 3);
    ASSERT_NE(v->sparkleEffect, nullptr);
    EXPECT_EQ(v->sparkleEffect->getPosition(), Vec2(384, 512));
    EXPECT_EQ(v->dimmer1->getScale(), 0.f);
    h.seconds(1.55);
    EXPECT_EQ(v->gaugeBack->getPosition(), Vec2(726.0f, 450.0f));
    EXPECT_EQ(v->bowl->getPosition(), Vec2(178.8f, 192.9f));
    EXPECT_EQ(v->gluePluckerThumb->getPosition(), Vec2(339.6f, 192.9f));
    // The hint loops, so the hand can be anywhere along its path by now. Testing for the line
    // between the two end points avoids tying the check to one frame.
    EXPECT_TRUE(onDragLine(v->hintHandA, {349.2f, 274.93f}, {177.6f, 303.77f}));  // hint 4
    EXPECT_EQ(v->scanner->getPosition(), Vec2(1200, 342.54f));
}

// Walks through four steps that have a star position of their own, then step 13, which has none
// and gets (0, 0).
TEST_F(GirlFrame, CaseFortySixPlacesItsStarByTheStepNumber) {
    const std::pair<int, Vec2> spots[] = {
        {14, {398.5f, 666.5f}}, {16, {402.5f, 567.5f}}, {18, {403.5f, 465.0f}}, {20, {403.0f, 357.0f}}, {13, {0, 0}}};
    eng::Particles* previous = nullptr;
    for (const auto& [step, point] : spots) {
        v->stepNo = step;
        v->handpointer(46);
        ASSERT_NE(v->starEffect, nullptr);
        // Each call has to create a fresh effect and not move the earlier one. The old pointer is
        // compared but not dereferenced, so it does not matter how long that node lives.
        EXPECT_NE(v->starEffect, previous);
        EXPECT_EQ(v->starEffect->getPosition(), point) << step;
        EXPECT_EQ(v->starEffect->getDuration(), 1.0f);
        previous = v->starEffect;
    }
    EXPECT_EQ(playedCount("coloring_selected.mp3"), 5);
}

TEST_F(GirlFrame, TheLevelEndOnlyShowsTheNextButtonWhereItIs) {
    v->handpointer(35);
    h.seconds(1.05);
    EXPECT_TRUE(v->nextButton->isVisible());
    // Read after the end chain has run: the button is made visible but does not slide anywhere.
    EXPECT_EQ(v->nextButton->getPosition(), Vec2(7040.5f, 964));
    EXPECT_EQ(playedCount("Claping.mp3"), 1);
    ASSERT_NE(v->confettiEffect, nullptr);
    EXPECT_EQ(v->confettiEffect->getPosition(), Vec2(384, 1024));
    EXPECT_EQ(v->confettiEffect->getDuration(), 1.0f);  // the file's own
    EXPECT_EQ(v->patient->currentAnimation(0), "Smile_Lips_Animation");
    // Nothing leads anywhere: a tap on the next button only clicks.
    eng::Audio::get().clearCalls();
    downOn(v->nextButton);
    EXPECT_EQ(played(), std::vector<std::string>{"general_click.mp3"});
    // Leaves time for a scene change to begin if the tap had queued one. The same layer must still
    // be on screen afterwards.
    h.seconds(2);
    EXPECT_EQ(h.scene()->screenLayer(), v);
}

// Case 23 is called from a sequence running on the stapler and removes that node's actions,
// including the sequence itself. The steps after it, praise and hint 11, must still run. Stopping
// the actions in a way that drops the rest of the sequence would leave the player without a hint.
TEST_F(GirlFrame, CaseTwentyThreeStopsTheStaplerFromItsOwnSequenceAndTheRestStillRuns) {
    v->handmanage(1);  // the tap or pick-up before stopped hint 2
    v->stepNo = 8;
    v->inHandStapler->setVisible(true);
    v->handpointer(22);
    // Case 22 must have stored a real sound id, since 0 stands for none. The later check on the
    // stopped sound would mean nothing otherwise.
    ASSERT_NE(v->staplerEffect, 0u);
    // A second loop that has nothing to do with the stapler. It ends as well, so the sequence
    // stops more than the one id held in staplerEffect.
    const int other = eng::Audio::get().playEffect("dronsound2.mp3", true);
    v->inHandStapler->runAction(
        eng::seq(eng::delay(0.5f), v->step(41), eng::hide(), v->step(23), v->praise(), v->hint(11)));
    h.seconds(0.55);
    EXPECT_EQ(v->inHandStapler->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(v->inHandStapler->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->staplerEffect)), eng::PlayState::Stopped);
    EXPECT_EQ(eng::Audio::get().effectState(other), eng::PlayState::Stopped);
    EXPECT_TRUE(v->hintHandA->isVisible());  // hint 11 ran after the stop
    EXPECT_TRUE(onDragLine(v->hintHandA, {204.0f, 307.38f}, {546.0f, 441.69f}));
    // Any picture will do here. If the stapling animation were still running, the name would
    // change during the next 1.2 s.
    const std::string pic = v->inHandStapler->pictureName();
    h.seconds(1.2);
    EXPECT_EQ(v->inHandStapler->pictureName(), pic);  // the animation is over
}

TEST_F(GirlFrame, EachDroneRunResetsThePhaseAndStoresANewLoopedSound) {
    v->stepNo = 5;
    // Stands for a phase left over from an earlier run; case 17 has to set it back to 0 or the
    // next flight would begin partway through.
    v->dronePhase = 2;
    v->handpointer(17);
    EXPECT_EQ(v->dronePhase, 0);
    // Kept to compare with the second run: a new loop gets a new id, and the field must follow it.
    const unsigned first = v->droneEffect;
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(first)), eng::PlayState::Playing);
    h.seconds(1.05);
    EXPECT_EQ(v->stepNo, 6);
    EXPECT_EQ(v->joystickRing->getPosition(), V::kJoystickCentre);
    EXPECT_EQ(v->drone->getPosition(), Vec2(618.0f, 786.03f));
    EXPECT_TRUE(v->indicator->isVisible());
    // Puts the button off centre, as a drag would, so that the snap back in case 18 can be seen.
    v->joystickButton->setPosition(300, 250);
    v->handpointer(18);  // the button snaps back before it leaves
    EXPECT_EQ(v->joystickButton->getPosition(), V::kJoystickCentre);
    h.seconds(2.1);
    EXPECT_EQ(v->scannerTopSide->getPosition(), Vec2(225.6f, 142.42f));
    EXPECT_GT(v->joystickButton->getNumberOfRunningActions(), 0u);  // still pulsing
    // The drone comes twice in the level, once after each pen step. The first run went from 5 to
    // 6; this one starts from 9.
    v->stepNo = 9;
    v->handpointer(17);
    EXPECT_NE(v->droneEffect, first);
}

// ---- scene buttons and keys ---------------------------------------------------------------------

TEST_F(GirlFrame, LevelButtonOpensThePopUpAndClicksAndOnlyClicksWhileOpen) {
    EXPECT_TRUE(downOn(v->levelButton));
    ASSERT_EQ(popUps().size(), 1u);
    EXPECT_EQ(popUps()[0]->getLocalZOrder(), 100);
    // open_check is a global and not a member of the scene. It reads 1 while the pop-up is open.
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(eng::Stage::get().isClockPaused());
    EXPECT_EQ(eng::Audio::get().musicState(), eng::PlayState::Paused);
    EXPECT_EQ(playedCount("general_click.mp3"), 1);
    // The click comes before the check for an open pop-up, so a second tap is still heard but adds
    // no second pop-up.
    downOn(v->levelButton);
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_EQ(playedCount("general_click.mp3"), 2);
}

TEST_F(GirlFrame, AnyKeyOpensThePopUpSilentlyOnceOnly) {
    // Two different keys are tried, this code and then the back key. Unlike the level button
    // neither makes a click, and the second finds the pop-up already open.
    h.keyRelease(42);
    h.frames(1);
    ASSERT_EQ(popUps().size(), 1u);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(played().empty());
    h.back();
    h.frames(1);
    EXPECT_EQ(popUps().size(), 1u);
}

TEST_F(GirlFrame, MoreGamesClicksThenOpensThePageAndTheHiddenNextButtonIsDead) {
    downOn(v->moreGamesButton);
    EXPECT_EQ(played(), std::vector<std::string>{"general_click.mp3"});
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    eng::Audio::get().clearCalls();
    // The return value says that the touch was claimed, not that a button reacted: the hidden next
    // button yields true and stays silent.
    EXPECT_TRUE(downOn(v->nextButton));  // every touch is claimed
    EXPECT_TRUE(played().empty());
    // Through the host: a real tap on the more-games button reaches the scene.
    h.tapNodePixels(v->moreGamesButton);
    // Two in total: one from the direct call above and one from the tap that went through the
    // host's pixel coordinates.
    EXPECT_EQ(h.sdk().count("moreApps"), 2);
}

// ---- pick-ups and taps --------------------------------------------------------------------------

TEST_F(GirlFrame, InjectionPickUpAndEarlyLiftHomeWithoutAHint) {
    // Without a visible hint at the start, the check below that the pick-up hides it would prove
    // nothing.
    ASSERT_TRUE(v->hintHandA->isVisible());
    downOn(v->injectionThumb);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kHeld);
    EXPECT_EQ(played(), std::vector<std::string>{"fill_up_bar.mp3"});
    EXPECT_FALSE(v->hintHandA->isVisible());
    EXPECT_EQ(v->hintHandA->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(v->injectionThumb->isVisible());
    EXPECT_TRUE(v->inHandInjection->isVisible());
    EXPECT_TRUE(v->injectionTarget->isVisible());

    v->inHandInjection->setPosition(400, 400);  // where a drag would have taken it
    up({400, 400});
    // The target disappears in the lift itself, before the flight home has run a single frame.
    EXPECT_FALSE(v->injectionTarget->isVisible());
    h.frames(1);
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 1);
    // Frame 17 of an 18-frame (0.3 s) return. The marker fades from 254 to 255; at 17/18 of the
    // way it is 254.94, which truncates to 254. It therefore reads as held for the whole flight,
    // and that is what blocks a second pick-up.
    h.frames(16);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kHeld);  // the fade truncates until its end
    // A touch now cannot pick it up again.
    downOn(v->injectionThumb);
    EXPECT_EQ(playedCount("fill_up_bar.mp3"), 1);
    // Now 19 frames in, past the end of the flight: the marker reads waiting, and the thumbnail
    // has taken the place of the in-hand tool.
    h.frames(2);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kWaiting);
    EXPECT_TRUE(v->injectionThumb->isVisible());
    EXPECT_FALSE(v->inHandInjection->isVisible());
    EXPECT_EQ(v->inHandInjection->getPosition(), V::kTrayHome);
    // Unlike the tools in the GirlReturn rows, the injection does not bring its hint back after an
    // early lift, not even a second later.
    h.seconds(1);
    EXPECT_FALSE(v->hintHandA->isVisible());
}

// A new touch during the 0.3 s return still drags the tool (its marker reads 254) and can finish
// its step: the return then gives way instead of writing 254 and 255 over the used marker and
// flying the tool off from under its done sequence.
TEST_F(GirlFrame, AReturnGivesWayToAStepFinishedDuringItsFlight) {
    downOn(v->injectionThumb);
    v->inHandInjection->setPosition(400, 400);
    up({400, 400});
    // Eight of the 18 frames, so the return is well under way when the step is finished below.
    h.frames(8);
    ASSERT_EQ(v->injectionThumb->getOpacity(), V::kHeld);
    // What the injection's done step does on contact.
    v->injectionThumb->setOpacity(V::kUsed);
    // A spot away from the tray. If the return went on, it would pull the tool from here to
    // kTrayHome.
    v->inHandInjection->setPosition(561.6f, 396.62f);
    h.seconds(1);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kUsed);
    EXPECT_FALSE(v->injectionThumb->isVisible());
    EXPECT_EQ(v->inHandInjection->getPosition(), Vec2(561.6f, 396.62f));
    EXPECT_TRUE(v->inHandInjection->isVisible());
    // A later touch finds the tool used.
    downOn(v->injectionThumb);
    EXPECT_EQ(v->injectionThumb->getOpacity(), V::kUsed);
}

// One row per tool pick-up. The sprites are given as functions and not as pointers because the
// table is built before a scene exists; each test applies them to its own scene. The marker is the
// sprite whose opacity encodes waiting, held or used, and in these rows it is also the sprite
// touched.
struct PickCase {
    const char* name;
    int step;
    eng::Sprite* (*hit)(const V&);
    eng::Sprite* (*marker)(const V&);
    eng::Sprite* (*shown)(const V&);  // what the pick-up shows (null: nothing)
};
// GoogleTest finds this overload by the argument's type and prints the row's name in failures in
// place of the struct's raw bytes. It has to stay in the same namespace as the struct.
void PrintTo(const PickCase& c, std::ostream* os) { *os << c.name; }
// Turns a member pointer into a plain function, so that f<&V::penThumb> fits the function-pointer
// fields of the tables.
template <auto M>
eng::Sprite* f(const V& v) { return v.*M; }

class GirlPick : public GirlFrame, public ::testing::WithParamInterface<PickCase> {};

TEST_P(GirlPick, NeedsItsStepAndMarkerThenHoldsTheTool) {
    const PickCase& c = GetParam();
    eng::Sprite* hit = c.hit(*v);
    eng::Sprite* marker = c.marker(*v);
    // Parked tools are brought to a free spot first, as the step sequencer would.
    hit->setPosition(150, 600);
    // Moves the step number out of reach, for example 3 becomes 103, while the marker still reads
    // waiting. The step alone must refuse the touch.
    v->stepNo = c.step + 100;
    down({150, 600});
    EXPECT_EQ(marker->getOpacity(), V::kWaiting) << "wrong step";
    v->stepNo = c.step;
    // The reverse case: right step, but a used marker. Both conditions are needed for a pick-up.
    marker->setOpacity(V::kUsed);
    down({150, 600});
    EXPECT_EQ(marker->getOpacity(), V::kUsed) << "used tool";
    marker->setOpacity(V::kWaiting);
    eng::Audio::get().clearCalls();
    down({150, 600});
    EXPECT_EQ(marker->getOpacity(), V::kHeld);
    // Looks at the first sound and not the full list, because some pick-ups start more: the rub
    // rows also start their looped noise.
    EXPECT_EQ(played().front(), "general_click.mp3");
    EXPECT_FALSE(v->hintHandA->isVisible());
    // The two rub rows carry null here: the plucker that is touched is already the in-hand one, so
    // no other sprite has to appear.
    if (c.shown) {
        EXPECT_TRUE(c.shown(*v)->isVisible());
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Tools, GirlPick, ::testing::Values(
    PickCase{"GluePlucker", 3, f<&V::gluePluckerThumb>, f<&V::gluePluckerThumb>, f<&V::inHandGluePlucker>},
    PickCase{"GlueRub", 4, f<&V::inHandGluePlucker>, f<&V::inHandGluePlucker>, nullptr},
    PickCase{"Pen", 5, f<&V::penThumb>, f<&V::penThumb>, f<&V::inHandPen>},
    PickCase{"PenAgain", 9, f<&V::penThumb>, f<&V::penThumb>, f<&V::inHandPen>},
    PickCase{"Stapler", 8, f<&V::staplerThumb>, f<&V::staplerThumb>, f<&V::inHandStapler>},
    PickCase{"Cutter", 30, f<&V::cutterThumb>, f<&V::cutterThumb>, f<&V::inHandCutter>},
    PickCase{"WaterPlucker", 31, f<&V::waterPluckerThumb>, f<&V::waterPluckerThumb>, f<&V::inHandWaterPlucker>},
    PickCase{"WaterRub", 32, f<&V::inHandWaterPlucker>, f<&V::inHandWaterPlucker>, nullptr},
    PickCase{"Bandage", 33, f<&V::bandageThumb>, f<&V::bandageThumb>, f<&V::bandageThumb>}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GirlFrame, TheRubPickUpStartsItsLoopedNoisePaused) {
    v->stepNo = 4;
    v->inHandGluePlucker->setPosition(150, 600);
    v->inHandGluePlucker->setVisible(true);  // it rests in the bowl, shown
    down({150, 600});
    // The id is stored at pick-up, with 0 meaning no sound. The test stops here if it is missing,
    // as the lines below look the sound up by it.
    ASSERT_NE(v->rubbingEffect, 0u);
    EXPECT_EQ(eng::Audio::get().effectFile(static_cast<int>(v->rubbingEffect)), "rubbing_creamnew.mp3");
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->rubbingEffect)), eng::PlayState::Paused);
    // An early lift: every sound stops and the plucker rests at its bowl point, shown.
    up({150, 600});
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->rubbingEffect)), eng::PlayState::Stopped);
    h.seconds(0.32);
    EXPECT_EQ(v->inHandGluePlucker->getPosition(), Vec2(258.0f, 265.92f));
    EXPECT_TRUE(v->inHandGluePlucker->isVisible());
    EXPECT_EQ(v->inHandGluePlucker->getOpacity(), V::kWaiting);
    EXPECT_TRUE(onDragLine(v->hintHandA, {205.2f, 365.97f}, {580.8f, 384.9f}));  // hint 5
}

// One row per early lift. Where marker and mover differ, the thumbnail keeps the state while the
// in-hand tool flies; where they are the same sprite, it does both.
struct ReturnCase {
    const char* name;
    int step;
    eng::Sprite* (*marker)(const V&);
    eng::Sprite* (*mover)(const V&);
    // The cutter's empty value means it flies to its thumbnail, at (150, 600) in this test. The
    // stapler goes to a fixed (219.6, 200.11) even though its thumbnail was moved.
    Vec2 home;         // (0, 0): the marker's own position
    // True in the rows where marker and mover are one sprite, which has to stay on screen.
    // Otherwise the thumbnail takes over and the in-hand tool is hidden.
    bool moverShown;   // after the flight
    Vec2 hintStart, hintEnd;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.name; }
class GirlReturn : public GirlFrame, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(GirlReturn, AnEarlyLiftFliesTheToolHomeAndReArmsItsHint) {
    const ReturnCase& c = GetParam();
    eng::Sprite* marker = c.marker(*v);
    eng::Sprite* mover = c.mover(*v);
    v->stepNo = c.step;
    marker->setPosition(150, 600);
    down({150, 600});
    ASSERT_EQ(marker->getOpacity(), V::kHeld);
    // Set away from the lift's target, so that ending at home shows a real flight and not a tool
    // that did not move.
    mover->setPosition(500, 500);
    mover->setVisible(true);  // shown while held
    up({500, 500});
    // Read before the frames run, which fixes the expected target at the moment of the lift.
    const Vec2 home = c.home == Vec2{0, 0} ? marker->getPosition() : c.home;
    // 0.3 s is 18 frames; the one extra makes sure that the steps after the flight, hiding the
    // tool and showing the hint, have run too.
    h.frames(19);
    EXPECT_EQ(mover->getPosition(), home);
    EXPECT_EQ(mover->isVisible(), c.moverShown);
    EXPECT_EQ(marker->getOpacity(), V::kWaiting);
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 1);
    EXPECT_TRUE(v->hintHandA->isVisible());
    EXPECT_TRUE(onDragLine(v->hintHandA, c.hintStart, c.hintEnd));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, GirlReturn, ::testing::Values(
    ReturnCase{"Bandage", 33, f<&V::bandageThumb>, f<&V::bandageThumb>, {211.2f, 205.52f}, true, {207.6f, 307.38f}, {476.4f, 411.04f}},
    ReturnCase{"WaterPlucker", 31, f<&V::waterPluckerThumb>, f<&V::inHandWaterPlucker>, {}, false, {349.2f, 274.93f}, {177.6f, 303.77f}},
    ReturnCase{"WaterRub", 32, f<&V::inHandWaterPlucker>, f<&V::inHandWaterPlucker>, {262.8f, 262.31f}, true,
               {205.2f, 365.97f}, {580.8f, 384.9f}},
    ReturnCase{"Cutter", 30, f<&V::cutterThumb>, f<&V::inHandCutter>, {}, false, {222.0f, 281.24f}, {511.2f, 416.45f}},
    ReturnCase{"Stapler", 8, f<&V::staplerThumb>, f<&V::inHandStapler>, {219.6f, 200.11f}, false, {204.0f, 307.38f}, {506.4f, 417.35f}},
    ReturnCase{"GluePlucker", 3, f<&V::gluePluckerThumb>, f<&V::inHandGluePlucker>, {339.6f, 192.9f}, false,
               {349.2f, 274.93f}, {177.6f, 303.77f}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GirlFrame, WaterRubLiftClearsTheMirrorAndStopsTheNoise) {
    v->stepNo = 32;
    v->inHandWaterPlucker->setPosition(150, 600);
    down({150, 600});
    // Mirrors the tool as rubbing may leave it. The lift must undo this, or the plucker would rest
    // in the bowl the wrong way round.
    v->inHandWaterPlucker->setFlippedX(true);
    const int rub = static_cast<int>(v->rubbingEffect);
    // The pick-up leaves the noise paused; resuming it lets the lift act on a sound that is really
    // playing.
    eng::Audio::get().resumeEffect(rub);
    up({150, 600});
    EXPECT_FALSE(v->inHandWaterPlucker->isFlippedX());
    EXPECT_EQ(eng::Audio::get().effectState(rub), eng::PlayState::Stopped);
}

// The three lifts that silence a tool: the order of the pause and the stop-all, then the fly-back
// cue as the flight starts. "noise" stands for the tool's own effect id.
struct LiftSoundCase {
    const char* name;
    int step;
    eng::Sprite* (*marker)(const V&);
    // A pointer to the field and not an id, because the id is known only once the pick-up has
    // happened.
    unsigned V::*noise;
    std::vector<std::string> calls;
};
void PrintTo(const LiftSoundCase& c, std::ostream* os) { *os << c.name; }
class GirlLiftSounds : public GirlFrame, public ::testing::WithParamInterface<LiftSoundCase> {};

TEST_P(GirlLiftSounds, PauseAndStopAllComeInTheRowsOrder) {
    const LiftSoundCase& c = GetParam();
    eng::Sprite* marker = c.marker(*v);
    v->stepNo = c.step;
    marker->setPosition(150, 600);
    down({150, 600});
    ASSERT_EQ(marker->getOpacity(), V::kHeld);
    // Gives the stapler row a live sound under staplerEffect, so that the pause in the lift has a
    // known id to act on.
    if (c.step == 8) v->staplerEffect = static_cast<unsigned>(V::play("scissorsnew.mp3"));
    const int noise = static_cast<int>(v->*c.noise);
    // Comes after the id is read and before the lift, so the pick-up's own calls stay out of the
    // compared list.
    eng::Audio::get().clearCalls();
    up({150, 600});
    // The two silencing calls happen in the lift itself, but the fly-back cue belongs to the
    // flight, which begins in the next frame.
    h.frames(1);
    std::vector<std::string> calls;
    // Rewrites the record into text that does not depend on ids, which differ between runs. Calls
    // on the tool's own sound become "noise", so a pause on a wrong id would show up as a plain
    // pauseEffect and fail.
    for (const auto& call : eng::Audio::get().calls()) {
        if (call.op == "playEffect") calls.push_back("play " + call.file);
        else if (call.id == noise) calls.push_back(call.op + " noise");
        else calls.push_back(call.op);
    }
    EXPECT_EQ(calls, c.calls);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rows, GirlLiftSounds, ::testing::Values(
    LiftSoundCase{"WaterRub", 32, f<&V::inHandWaterPlucker>, &V::rubbingEffect,
                  {"pauseEffect noise", "stopAllEffects", "play tool_fly_back.mp3"}},
    LiftSoundCase{"Stapler", 8, f<&V::staplerThumb>, &V::staplerEffect,
                  {"pauseEffect noise", "stopAllEffects", "play tool_fly_back.mp3"}},
    LiftSoundCase{"GlueRub", 4, f<&V::inHandGluePlucker>, &V::rubbingEffect,
                  {"stopAllEffects", "pauseEffect noise", "play tool_fly_back.mp3"}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

TEST_F(GirlFrame, StaplerAndPenLiftsReArmTheHintOfWhereThePlayerIs) {
    v->stepNo = 8;
    v->staplerThumb->setPosition(150, 600);
    v->stitches[0]->setVisible(true);  // the first stitch is done
    down({150, 600});
    up({150, 600});
    // Hint 11 and the hint for an unstarted wound share this start point, so it cannot tell them
    // apart. The end point 60 frames later does: (546, 441.69) here against (506.4, 417.35) in the
    // stapler row of GirlReturn.
    EXPECT_EQ(v->hintHandA->getPosition(), Vec2(204.0f, 307.38f));  // hint 11 at once
    h.frames(60);
    EXPECT_EQ(v->hintHandA->getPosition(), Vec2(546.0f, 441.69f));
    h.seconds(0.3);

    v->stepNo = 5;
    v->penThumb->setPosition(150, 600);
    v->penMarks[0]->setVisible(true);
    // Visible and fully opaque counts as drawn, while the second mark is merely visible. The lift
    // reads this progress to choose the hint, so both properties matter.
    v->penMarks[0]->setOpacity(255);  // mark 1 drawn
    v->penMarks[1]->setVisible(true);  // mark 2 shown and pending
    down({150, 600});
    EXPECT_FALSE(v->hintHandA->isVisible());
    up({150, 600});
    EXPECT_TRUE(v->hintHandA->isVisible());
    h.frames(60);
    EXPECT_EQ(v->hintHandA->getPosition(), Vec2(540.0f, 444.39f));  // hint 7
    h.frames(20);
    // The pen's home is wherever its thumbnail stands, here the (150, 600) set above.
    EXPECT_EQ(v->inHandPen->getPosition(), Vec2(150, 600));
    EXPECT_FALSE(v->inHandPen->isVisible());
    EXPECT_EQ(v->penThumb->getOpacity(), V::kWaiting);
}

TEST_F(GirlFrame, CylinderTapFitsTheMaskAndTheSecondTapFindsTheGateClosed) {
    v->stepNo = 1;
    v->oxygenHint->setVisible(true);
    // 4 & 7 selects welldone.mp3, which makes the exact sound list below predictable.
    eng::SystemRandom::get().scriptValue(4);
    downOn(v->cylinderThumb);
    EXPECT_EQ(v->cylinderThumb->getOpacity(), V::kHeld);
    EXPECT_FALSE(v->oxygenHint->isVisible());
    EXPECT_EQ(played(), (std::vector<std::string>{"general_click.mp3", "welldone.mp3"}));
    // The step number does not move on the tap; it changes about 6 s later at the end of the
    // chain. During that time the held marker is what keeps a second tap out.
    EXPECT_EQ(v->stepNo, 1);
    h.frames(1);
    EXPECT_EQ(playedCount("pop_up_open.mp3"), 1);
    downOn(v->cylinderThumb);
    EXPECT_EQ(playedCount("general_click.mp3"), 1);
    h.seconds(1.0);
    EXPECT_EQ(v->mask->getScale(), 1.f);
    h.seconds(2.05);  // the 2 s delay, then case 7 fades the mask
    EXPECT_EQ(playedCount("close_popup.mp3"), 1);
    h.seconds(3.05);  // the 2 s fade, case 41, case 8's 1 s slide, case 50
    EXPECT_EQ(v->stepNo, 2);
}

TEST_F(GirlFrame, ScannerTapParksTheDisplayAndStartsTheScan) {
    v->stepNo = 2;
    v->scannerDisplay->setPosition(175.2f, 150.54f);
    downOn(v->scannerDisplay);
    EXPECT_EQ(v->scannerDisplay->getOpacity(), V::kHeld);
    // No frame has run since the tap, so the display jumps away at once and does not slide.
    EXPECT_EQ(v->scannerDisplay->getPosition(), Vec2(-500, 150.54f));
    h.seconds(2.05);  // dimmer 1 s, then the scanner's 1 s slide
    EXPECT_EQ(v->dimmer1->getScale(), 1.f);
    EXPECT_EQ(v->scanner->getPosition(), Vec2(591.6f, 342.54f));
}

TEST_F(GirlFrame, SteelTapOpensThePanelAndTheDotPuzzleOnce) {
    v->stepNo = 25;
    v->steelThumb->setPosition(216.0f, 209.13f);
    v->toolTray->setPosition(V::kTrayHome);
    downOn(v->steelThumb);
    EXPECT_EQ(v->stepNo, 26);
    EXPECT_EQ(v->steelThumb->getPosition(), Vec2(-500, 209.13f));
    EXPECT_EQ(v->toolTray->getPosition(), Vec2(-500, 185.69f));
    EXPECT_TRUE(v->dimmer2->isVisible());
    // Brought back under the finger on purpose. Parked at x = -500 it would be out of the touch's
    // way, and the refusal by step number would not be tested.
    v->steelThumb->setPosition(216.0f, 209.13f);
    downOn(v->steelThumb);  // the step number is no longer 25
    EXPECT_EQ(playedCount("general_click.mp3"), 1);
    h.seconds(1.02);
    EXPECT_EQ(v->steelPopUpPanel->getScale(), 1.f);
    // 26 was a value for the time while the panel opens. Case 28 then writes 12, the step at which
    // the dots appear with hint 13.
    EXPECT_EQ(v->stepNo, 12);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(v->dots[i]->isVisible());
    EXPECT_TRUE(onDragLine(v->hintHandA, {416.4f, 825.69f}, {255.6f, 803.15f}));  // hint 13
}

TEST_F(GirlFrame, ATouchOverSeveralBoxesRunsEveryMatchingRowInTableOrder) {
    v->stepNo = 33;
    // Lays the bandage over the button, so that a single touch falls in both boxes. Opening the
    // pop-up does not end the search: the pick-up row still runs after it.
    v->bandageThumb->setPosition(v->levelButton->getPosition());
    downOn(v->levelButton);
    EXPECT_EQ(popUps().size(), 1u);
    EXPECT_EQ(v->bandageThumb->getOpacity(), V::kHeld);
    EXPECT_EQ(playedCount("general_click.mp3"), 2);  // the level button's, then the pick-up's
}

TEST_F(GirlFrame, TheLeavingThumbnailsKeepTheirYAndALiftOnAButtonDoesNothing) {
    // Three different heights, none of them the usual tray position. A slide to a fixed y, or to
    // another tool's y, would fail the checks below.
    v->cutterThumb->setPosition(211.2f, 300.f);
    v->waterBowl->setPosition(183.6f, 310.f);
    v->bandageThumb->setPosition(211.2f, 320.f);
    v->handpointer(31);
    v->handpointer(33);
    v->handpointer(35);
    h.seconds(1.02);
    EXPECT_EQ(v->cutterThumb->getPosition(), Vec2(-500, 300));
    EXPECT_EQ(v->waterBowl->getPosition(), Vec2(-500, 310));
    EXPECT_EQ(v->bandageThumb->getPosition(), Vec2(-500, 320));

    eng::Audio::get().clearCalls();
    // The buttons react when touched, not when released, so a finger lifted over one after a drag
    // must not open anything.
    up(centreOf(v->levelButton));
    up(centreOf(v->moreGamesButton));
    EXPECT_TRUE(popUps().empty());
    EXPECT_EQ(h.sdk().count("moreApps"), 0);
}

TEST_F(GirlFrame, ATouchOnNothingIsClaimedAndChangesNothing) {
    const int step = v->stepNo;
    // The layer claims touches that hit nothing too. The move and lift that follow must then cope
    // with no tool being held.
    EXPECT_TRUE(down({700, 40}));
    move({710, 50});
    up({710, 50});
    EXPECT_EQ(v->stepNo, step);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(v->hintHandA->isVisible());
}

// ---- chains the cases start by themselves ------------------------------------------------------

// A case that ends in a hint: the hand stays hidden until the chain's last step, then shows the
// hint; the step number is the one the chain leaves.
struct ChainCase {
    const char* name;
    int startCase, startStep;
    // Measured at 60 frames a second and checked to the frame, so changing one delay or slide in a
    // chain means changing its row.
    double hintAt;   // seconds after the case runs
    // Some chains add one, such as case 14 going from 4 to 5. Others land on a value written by a
    // case: case 27 goes from 11 to 25.
    int hintStep;    // the step number from then on
    bool tap;        // a tap demonstration at from, else a drag from -> to
    // Tap rows leave the second point empty, as the check for them does not read it.
    Vec2 from, to;
};
void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
class GirlChain : public GirlFrame, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(GirlChain, EndsInItsHintAtItsTime) {
    const ChainCase& c = GetParam();
    v->handmanage(1);  // the tap or pick-up before stopped hint 2
    v->stepNo = c.startStep;
    v->handpointer(c.startCase);  // between frames: its chain's first step comes in the next one
    // Rounding keeps a product that falls just under a whole number from losing a frame. For 3.0 s
    // this gives 180: the hand must be hidden after 179 frames and shown after one more.
    const int hintFrame = static_cast<int>(std::lround(c.hintAt * 60));
    h.frames(hintFrame - 1);
    EXPECT_FALSE(v->hintHandA->isVisible()) << "hint a frame early";
    h.frames(1);
    EXPECT_EQ(v->stepNo, c.hintStep);
    ASSERT_TRUE(v->hintHandA->isVisible()) << "no hint";
    // A tap hint hops up and down, so its x alone is fixed at this moment; a drag hint can be
    // checked against its whole line.
    if (c.tap)
        EXPECT_NEAR(v->hintHandA->getPositionX(), c.from.x, 1e-3);
    else
        EXPECT_TRUE(onDragLine(v->hintHandA, c.from, c.to));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, GirlChain, ::testing::Values(
    ChainCase{"GlueKitOutPenIn", 14, 4, 3.0, 5, false, {206.4f, 267.72f}, {510.0f, 417.35f}},
    ChainCase{"PenOutDroneIn", 16, 9, 3.0, 10, true, {401.5f, 289.0f}, {}},
    ChainCase{"ScannerSidesOutStaplerIn", 20, 7, 2.0, 8, false, {204.0f, 307.38f}, {506.4f, 417.35f}},
    ChainCase{"StaplerOutPenIn", 51, 8, 2.0, 9, false, {206.4f, 267.72f}, {490.8f, 427.27f}},
    ChainCase{"SteelIn", 27, 11, 1.0, 25, true, {218.4f, 323.61f}, {}},
    ChainCase{"PanelAwayCutterIn", 29, 20, 2.0, 30, false, {222.0f, 281.24f}, {511.2f, 416.45f}},
    ChainCase{"CutterOutWaterKitIn", 31, 30, 3.0, 31, false, {349.2f, 274.93f}, {177.6f, 303.77f}},
    ChainCase{"WaterKitOutBandageIn", 33, 32, 3.0, 33, false, {207.6f, 307.38f}, {476.4f, 411.04f}}),
    [](const auto& info) { return std::string(info.param.name); });
// clang-format on

}  // namespace
