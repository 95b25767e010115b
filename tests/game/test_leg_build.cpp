// Level 2: the scene build (node tables, parked places, start states, z-orders, the start-up
// timeline, the native-ad frame, scene buttons and the Back key).
#include "leg_fixture.h"

#include "app/Kestrovane.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Loading_AD.h"
#include "screens/ScreenFactory.h"

namespace {

using eng::Vec2;

// Opens the level 2 screen through the fixture and compares its node tree with literal positions,
// parents, scales, opacities and draw orders, then advances time to follow the start-up sequence.
// Later tests send touches and keys and count the pop-ups, adapter calls and sounds that result.
// open() has to run before v is used, and the sound or adapter records are cleared after it where
// a test counts only its own effects. Some results are read from globals such as open_check,
// Check_level, IconX and IconY.
void expectAt(const eng::Node* n, Vec2 p, const char* what) {
    EXPECT_NEAR(n->getPositionX(), p.x, 1e-2) << what;
    EXPECT_NEAR(n->getPositionY(), p.y, 1e-2) << what;
}

int popUpCount(const Leg_View* v) {
    int n = 0;
    // The cast result is added as 0 or 1. A closed pop-up that is still a child counts too, so
    // this tells how many have been opened, not how many are showing.
    for (eng::Node* c : v->getChildren()) n += dynamic_cast<Exit_PopUp_Ad_View*>(c) != nullptr;
    return n;
}

TEST_F(LegTest, BuildsEveryNodeWithNothingMissingAndItsStartValues) {
    // Emptied before the build so that a picture missed earlier cannot fail this test.
    eng::Assets::get().clearMissing();
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
    EXPECT_EQ(v->getTag(), 600);
    EXPECT_EQ(v->nativeAdFrame, nullptr);  // banner 0
    EXPECT_EQ(v->touchLock, 0);
    EXPECT_EQ(v->staplesCounter, 1);
    EXPECT_EQ(v->patientMood, 3);
    EXPECT_EQ(v->loopIndex, 3);  // left by the build's last loop
    for (Leg_View::Tool t : {Leg_View::Tool::Cotton, Leg_View::Tool::Spray, Leg_View::Tool::Clip})
        EXPECT_EQ(v->stateOf(t), 0);
    EXPECT_EQ(v->rewardSpot, 0);
    EXPECT_FALSE(v->painOnce);
    // Every numbered node is there, indexed from 1.
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(v->cottonInjury[k]->pictureName(), eng::formatInt("cottoon_injery_%d.png", k));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(v->sprayInjury[k]->pictureName(), eng::formatInt("sprey_injery_%d.png", k));
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(v->ointmentInjury[k]->pictureName(), eng::formatInt("ointment_injery_%d.png", k));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(v->glassPiece[k]->pictureName(), eng::formatInt("glass_%d.png", k));
    for (int k = 1; k <= 5; ++k) EXPECT_EQ(v->germ[k]->pictureName(), eng::formatInt("new_germs_%d.png", k));
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(v->plasterStrip[k]->pictureName(), eng::formatInt("plaster_animation_%d.png", k));
    for (int k = 1; k <= 2; ++k) EXPECT_EQ(v->bone[k]->pictureName(), eng::formatInt("bon_%d.png", k));
    // These arrays are used from index 1 and slot 0 stays null, so a loop that starts at 0 would
    // dereference a null pointer.
    EXPECT_EQ(v->cottonInjury[0], nullptr);
    EXPECT_EQ(v->glassPiece[0], nullptr);
}

TEST_F(LegTest, PlacesNodesInTheirParentsWithParkingPlacesAndRawTerms) {
    open();
    expectAt(v->background, {384, 512}, "background");
    // Parked nodes sit outside the 768x1024 design area until they are needed: the tray at y 1200,
    // the stand layer at x 900, the next button at y 2000. The start-up test below checks where
    // the tray and the stand end up.
    expectAt(v->toolTray, {147.6f, 1200}, "tray parked above");
    expectAt(v->gaugePanel, {900, 280.34f}, "gauge panel");
    expectAt(v->gauge, {36, 206.42f}, "gauge");
    expectAt(v->standLayer, {900, 0}, "stand layer");
    expectAt(v->nextButton, {690, 2000}, "next button");
    expectAt(v->sprayParticle, {5151, 166.76f}, "spray particle");
    expectAt(v->dustbin, {-200, 35.16f}, "dustbin");
    expectAt(v->pin, {-135.6f, 142.42f}, "pin");
    expectAt(v->bonePanel, {100.8f, -60}, "bone panel");
    // The added 30 belongs to the expected place, so this node stands at y 121.04.
    expectAt(v->ointmentInjury[2], {430.8f, 91.04f + 30}, "ointment injury 2");
    expectAt(v->ointmentHint[2], {460.8f, 140.45f + 30}, "ointment hint 2");
    expectAt(v->laidBandage[3], {490.8f, 332.62f}, "laid bandage 3");
    expectAt(v->germ[1], {396, 387.61f}, "germ 1");
    // A position is relative to its parent, so the gauge's {36, 206.42} above is a place within
    // its panel and follows the panel when it slides. Attaching a node elsewhere would move it on
    // screen even with the same numbers.
    EXPECT_EQ(v->gauge->getParent(), v->gaugePanel);
    EXPECT_EQ(v->cottonThumb->getParent(), v->toolTray);
    EXPECT_EQ(v->bandageThumb[3]->getParent(), v->toolTray);
    EXPECT_EQ(v->standLid->getParent(), v->standLayer);
    EXPECT_EQ(v->wound->getParent(), v->injuryLayer);
    EXPECT_EQ(v->rollerParticle->getParent(), v->ointmentInHand);
    EXPECT_EQ(v->syringeFront->getParent(), v->syringe);
    EXPECT_EQ(v->showerHead->getParent(), v->shower);
    EXPECT_EQ(v->nailInjury2->getParent(), v->nail);
    EXPECT_EQ(v->pluckedNail->getParent(), v->pluckerBack);
    EXPECT_EQ(v->bone[2]->getParent(), v->bonePanel);
    EXPECT_EQ(v->glueFilm->getParent(), v->closeUp);
    EXPECT_EQ(v->bonePanel->getParent(), v);
}

TEST_F(LegTest, StartStatesZOrdersAnchorsAndMirrors) {
    open();
    // Only the cotton thumbnail is shown on the tray.
    EXPECT_TRUE(v->cottonThumb->isVisible());
    for (const eng::Node* n : std::initializer_list<const eng::Node*>{v->sprayThumb, v->ointmentThumb, v->handThumb, v->dettolThumb,
                               v->injectionThumb, v->staplerThumb, v->creamThumb, v->netThumb,
                               v->bandageThumb[1], v->plasterThumb, v->stillLeg, v->standHint,
                               v->cottonPiece[3], v->sprayInHand, v->standBox, v->magnifierBox,
                               v->injectionRing, v->laidBandage[1], v->plasterStrip[4]})
        EXPECT_FALSE(n->isVisible()) << n->typeName();
    // The fourteen close-up tools wait hidden; the pin does not.
    for (const eng::Node* n : std::initializer_list<const eng::Node*>{v->shower, v->dryer, v->belt, v->tweezer, v->pluckerLine,
                               v->pluckerBack, v->pluckerFront, v->xrayMachine, v->scanner,
                               static_cast<const eng::Node*>(v->bonePanel), v->glue, v->newNail,
                               v->clipThumb, v->closeUpInjectionThumb})
        EXPECT_FALSE(n->isVisible());
    EXPECT_TRUE(v->pin->isVisible());
    // A scale of 0 hides a node independently of its visible flag. The bone panel is closed both
    // ways, so showing it takes setVisible as well as a scale change.
    EXPECT_EQ(v->closeUp->getScale(), 0.f);
    EXPECT_EQ(v->bonePanel->getScale(), 0.f);
    EXPECT_EQ(v->creamBlob->getScale(), 0.f);
    EXPECT_EQ(v->glueFilm->getScale(), 0.f);
    // Only the width is collapsed; the height is already full, so growing x alone reveals the
    // strip sideways.
    EXPECT_EQ(v->plasterStrip[1]->getScaleX(), 0.f);
    EXPECT_EQ(v->plasterStrip[1]->getScaleY(), 1.f);
    // These wait at opacity 0, a third way of hiding that is separate from the visible flag and
    // the scale. Code that reveals them has to raise the opacity.
    EXPECT_EQ(v->cottonBall->getOpacity(), 0);
    EXPECT_EQ(v->showerWater->getOpacity(), 0);
    EXPECT_EQ(v->creamFilm->getOpacity(), 0);
    EXPECT_EQ(v->nailInjury2->getOpacity(), 0);
    EXPECT_EQ(v->sprayInjury[1]->getOpacity(), 255);
    EXPECT_EQ(v->closeUpInjectionThumb->getOpacity(), 255);
    EXPECT_EQ(v->laidBandage[1]->getOpacity(), 255);

    EXPECT_EQ(v->levelButton->getLocalZOrder(), 101);
    EXPECT_EQ(v->moreGamesButton->getLocalZOrder(), 101);
    EXPECT_EQ(v->closeUp->getLocalZOrder(), 100);
    EXPECT_EQ(v->bonePanel->getLocalZOrder(), 100);
    // Both panels have z-order 100, so the order in which they were added decides which is in
    // front. Adding the bone panel before the close-up would put it behind.
    EXPECT_GT(v->bonePanel->orderOfArrival(), v->closeUp->orderOfArrival());
    EXPECT_EQ(v->dettolBottle->getLocalZOrder(), 2);
    EXPECT_EQ(v->dettolStick2->getLocalZOrder(), 3);
    EXPECT_EQ(v->staplerHandle->getLocalZOrder(), v->staplerInHand->getLocalZOrder() - 1);
    EXPECT_EQ(v->showerHead->getLocalZOrder(), v->shower->getLocalZOrder() - 1);
    // Global order layers the stand and the cotton across different parents: back 1, front 3, hint
    // and pieces 4, cotton in hand 6. A value between 1 and 3 would draw between the stand's two
    // halves.
    EXPECT_EQ(v->standBack->getGlobalZOrder(), 1.f);
    EXPECT_EQ(v->standFront->getGlobalZOrder(), 3.f);
    EXPECT_EQ(v->standHint->getGlobalZOrder(), 4.f);
    EXPECT_EQ(v->cottonPiece[2]->getGlobalZOrder(), 4.f);
    EXPECT_EQ(v->cottonBall->getGlobalZOrder(), 1.f);
    EXPECT_EQ(v->cottonInHand->getGlobalZOrder(), 6.f);
    EXPECT_EQ(v->pluckerFront->getGlobalZOrder(), 1.f);
    EXPECT_EQ(v->syringeFront->getGlobalZOrder(), 1.f);

    EXPECT_EQ(v->dustbin->getAnchorPoint(), Vec2(0.5f, 0));
    EXPECT_EQ(v->dryer->getAnchorPoint(), Vec2(0.7f, 0.75f));
    EXPECT_EQ(v->clipHint->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_EQ(v->bone[1]->getRotation(), 32.f);
    EXPECT_EQ(v->bone[2]->getRotation(), -32.f);
    EXPECT_EQ(v->ointmentHint[3]->getRotation(), 90.f);
    EXPECT_EQ(v->glassHint[1]->getRotation(), 45.f);
    EXPECT_EQ(v->dettolStick1->getRotation(), 65.f);
    EXPECT_EQ(v->dettolStick2->getRotation(), -65.f);
    EXPECT_EQ(v->sprayParticle->getRotation(), 160.f);
    EXPECT_TRUE(v->injectionThumb->isFlippedX());
    EXPECT_TRUE(v->closeUpInjectionThumb->isFlippedX());
    EXPECT_EQ(v->dryerSmoke->positionType(), eng::ParticlePositionType::Grouped);
    EXPECT_FLOAT_EQ(v->sprayTipBox->getScaleX(), 2.f);
    EXPECT_FLOAT_EQ(v->showerTipBox->getScaleX(), 3.f);
    EXPECT_FLOAT_EQ(v->showerTipBox->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(v->dryerTipBox->getScaleY(), 4.f);
    EXPECT_FLOAT_EQ(v->cottonHint[1]->getScale(), 0.8f);

    // The gauge: full, growing from the bottom, vertical only.
    EXPECT_EQ(v->gauge->getPercentage(), 100.f);
    EXPECT_EQ(v->gauge->getMidpoint(), Vec2(0, 0));
    EXPECT_EQ(v->gauge->getBarChangeRate(), Vec2(0, 1));
    // The build leaves the patient in a slowed opening animation with mood 3; the start-up test
    // expects the looping normal animation and mood 0 after 0.12 s.
    EXPECT_EQ(v->patient->getTimeScale(), 0.1f);
    EXPECT_EQ(v->patient->currentAnimation(), "girl_animation_1");
    EXPECT_EQ(v->legSkeleton->currentAnimation(), "leg_cut_animation");
    EXPECT_FLOAT_EQ(v->legSkeleton->getTimeScale(), 0.05f);
}

TEST_F(LegTest, StartUpTimeline) {
    open();
    // Clearing here drops what was recorded while the screen was built, so the counts and the
    // preload list below cover only what happens once time runs.
    eng::Audio::get().clearCalls();
    h.seconds(0.12);
    EXPECT_EQ(v->patient->currentAnimation(), "normal_animation");
    EXPECT_TRUE(v->patient->currentLoops());
    EXPECT_EQ(v->patientMood, 0);

    h.seconds(1.0);
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
    // The whole list in its order, "button_touch.mp3" twice.
    const std::vector<std::string> preloads = {
        "button_touch.mp3",        "win.mp3",           "germs_out_1.mp3",
        "germs_out_2.mp3",         "germs_out_3.mp3",   "germs_out_4.mp3",
        "no.mp3",                  "oh_no.mp3",         "wolf_pain_1.mp3",
        "wolf_pain_2.mp3",         "amazing.mp3",       "awesome.mp3",
        "fantastic.mp3",           "great.mp3",         "perfect.mp3",
        "well done.mp3",           "you are very telented.mp3", "wonderful.mp3",
        "Change_Sound.mp3",        "tool_fly_back.mp3", "panel_come.mp3",
        "popup_open.mp3",          "button_touch.mp3",  "shower.mp3",
        "dryer.mp3",               "tweezers_on_tray.mp3", "close_popup.mp3",
        "rubbing_cream.mp3",       "button_tap_new.mp3", "serchingSoundEffect.mp3",
        "nail_machine.mp3",        "jump_once.mp3",     "cover_sound.mp3",
        "machine_vibration.mp3",   "cotton.mp3",        "spray.mp3",
        "injection_levels.mp3",    "Stapling_machine.mp3", "paper-rip-3.mp3",
        "bubble_pop.mp3",          "targetDetected.mp3", "pick_up_general_item.mp3",
        "ouchh_sound.mp3",         "item_dust.mp3",     "ouch.mp3",
        "pour.mp3",                "band_aid.mp3",      "button_mathutaru_2.mp3"};
    std::vector<std::string> preloaded;
    for (const auto& c : eng::Audio::get().calls())
        if (c.op == "preloadEffect") preloaded.push_back(c.file);
    // Comparing whole vectors fixes order and repeats as well as content, so a sound added to or
    // moved within the preloading needs the same change in this list.
    EXPECT_EQ(preloaded, preloads);
    h.seconds(0.5);  // 1.62 s
    // The tray has come straight down from y 1200 with x unchanged, and the pin has crossed from x
    // -135.6 to 135.6. The leg has not left yet, as no fly-back sound has played.
    expectAt(v->toolTray, {147.6f, 212.73f}, "tray in place");
    expectAt(v->pin, {135.6f, 142.42f}, "pin at home");
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 0);
    h.seconds(1.0);  // 2.62 s
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 1);
    expectAt(v->injuryLayer, {900, 0}, "leg gone right");
    // The leg is gone but the stand has not arrived, so its hint has to stay hidden until the next
    // checkpoint.
    EXPECT_FALSE(v->standHint->isVisible());
    h.seconds(1.0);  // 3.62 s
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 2);
    expectAt(v->standLayer, {0, 0}, "stand in");
    EXPECT_TRUE(v->standHint->isVisible());
    // Three quiet seconds show that the sequence has ended: neither slide sound plays again
    // without a touch.
    h.seconds(3.0);
    EXPECT_EQ(playedCount("tool_fly_back.mp3"), 2);
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
}

TEST_F(LegTest, HintHandsBobAroundTheirBuiltPlaceWhileHidden) {
    open();
    // Read before any frame runs, because the bobbing starts at once and a later reading would
    // already be shifted.
    const Vec2 built = v->sprayHint[2]->getPosition();
    h.seconds(0.5);
    EXPECT_NEAR(v->sprayHint[2]->getPositionY(), built.y - 20.f, 0.5);
    EXPECT_NEAR(v->sprayHint[2]->getPositionX(), built.x, 1e-3);
    EXPECT_NEAR(v->ointmentHint[3]->getPositionX(), 444.f - 20.f, 0.5);  // bob left
    // One bob lasts a second: 20 units away in the first half and back in the second. It runs
    // while the hand is hidden, so a hand can appear at any point of its swing.
    h.seconds(0.5);
    EXPECT_NEAR(v->sprayHint[2]->getPositionY(), built.y, 0.5);
}

// Same fixture with a tall window and a banner height of 100. With the other tests' banner of 0
// the native-ad frame is not created at all.
class LegAdTest : public LegTest {
protected:
    LegAdTest() : LegTest(GameOptions{.device = {1080, 1920}, .banner = "100"}) {}
};

TEST_F(LegAdTest, NativeAdFrameAtItsPointAndTheIconRectangleLowered) {
    open();
    ASSERT_NE(v->nativeAdFrame, nullptr);
    EXPECT_EQ(v->nativeAdFrame->getPosition(), Vec2(541, 940));
    EXPECT_EQ(v->nativeAdFrame->getLocalZOrder(), 102);
    EXPECT_FLOAT_EQ(IconX, 541.f);
    EXPECT_FLOAT_EQ(IconY, 950.f);
    // The layer gives up the banner's share of the window height: 1 - 100 / 1920 is about 0.948.
    // This squeeze lowers the icon's centre from 950 to about 900.5 in the rectangle below.
    EXPECT_FLOAT_EQ(v->getScaleY(), 1.f - 100.f / 1920.f);
    EXPECT_EQ(h.sdk().count("showIconAd"), 1);
    // Centre (541, 950 - 950 * 100 / 1920) and 100 x 100 design units, in the 1080 x 1920
    // window's pixels: left 540 + 107 * 1.40625, top 960 - (900.52 + 50 - 512) * 1.875. Not
    // lowered, the top would be 45.
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{690, 137, 140, 187}));
}

TEST_F(LegTest, LevelButtonOpensThePopUpEvenWhileLockedAndAlwaysClicks) {
    open();
    h.frames(1);
    // A non-zero lock must not stop the level button, so the player can still reach the pop-up
    // while a step is running.
    v->touchLock = 1;
    eng::Audio::get().clearCalls();
    tapNode(v->levelButton);
    EXPECT_EQ(popUpCount(v), 1);
    EXPECT_EQ(open_check, 1);
    EXPECT_TRUE(eng::Stage::get().isClockPaused());
    EXPECT_EQ(playedCount("button_touch.mp3"), 1);
    // Open already: the key does nothing, the level button (reached directly) only clicks.
    h.back();
    h.frames(1);
    eng::Touch t;
    t.location = h.worldCentreOf(v->levelButton);
    v->onTouchDown(t);
    EXPECT_EQ(popUpCount(v), 1);
    // The second click comes from the direct touch alone; the Back key adds none. The pop-up count
    // stays at 1 because open_check is already set.
    EXPECT_EQ(playedCount("button_touch.mp3"), 2);
}

TEST_F(LegTest, OverlappingLevelAndMoreGamesButtonsBothAct) {
    open();
    h.frames(1);
    v->levelButton->setScaleX(4.f);  // wide enough to cover the more-games button
    h.sdk().clearCalls();
    eng::Audio::get().clearCalls();
    eng::Touch t;
    // The point lies inside both buttons. Each is tested on its own, so one touch opens the
    // pop-up, calls moreApps and clicks twice; returning after the first hit would break this.
    t.location = h.worldCentreOf(v->moreGamesButton);
    v->onTouchDown(t);
    EXPECT_EQ(popUpCount(v), 1);
    EXPECT_EQ(h.sdk().count("moreApps"), 1);
    EXPECT_EQ(playedCount("button_touch.mp3"), 2);
}

TEST_F(LegTest, NextButtonSetsTheNextLevelAndOpensTheLoadingScreen) {
    open();
    h.frames(1);
    // The button is built parked at y 2000, where a tap cannot reach it, so it is put at its home
    // place first.
    v->nextButton->setPosition(v->at(Leg_View::kNextButtonHome));
    // Starting from 0 proves that the 3 below was set by the tap and not left by an earlier test.
    Check_level = 0;
    tapNode(v->nextButton);
    EXPECT_EQ(Check_level, 3);
    // The new scene is looked up only after a frame has run, since the switch need not be complete
    // when the tap returns.
    h.frames(1);
    ASSERT_NE(h.scene()->screenLayer(), nullptr);
    EXPECT_EQ(h.scene()->screenLayer()->typeName(), "Loading_AD");
}

TEST_F(LegTest, AnyKeyOpensThePopUpSilentlyOnlyWhileNoneIsOpen) {
    open();
    h.frames(1);
    eng::Audio::get().clearCalls();
    h.back();
    h.frames(1);
    EXPECT_EQ(popUpCount(v), 1);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(playedCount("button_touch.mp3"), 0);
    // While it is open another key opens nothing.
    h.back();
    h.frames(1);
    EXPECT_EQ(popUpCount(v), 1);
    // Its No button closes it (parked, still a child); the next key opens a new one.
    Exit_PopUp_Ad_View* popUp = nullptr;
    for (eng::Node* c : v->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) popUp = p;
    ASSERT_NE(popUp, nullptr);
    h.tapNodePixels(popUp->noButton());
    // Closing resets open_check, and that flag, not the absence of a pop-up child, is what lets
    // the next key open another.
    ASSERT_EQ(open_check, 0);
    h.back();
    h.frames(1);
    // Two, because the closed pop-up stays among the children beside the new one.
    EXPECT_EQ(popUpCount(v), 2);
    EXPECT_EQ(open_check, 1);
    EXPECT_EQ(playedCount("button_touch.mp3"), 0);
}

TEST(LegFactory, FailedBuildGivesASceneWithoutALayer) {
    GameHarness h;
    h.prepareScreens();
    // Makes the next build of this screen fail. createScene() still returns a scene, only without
    // children, so a non-null result does not prove that the level was built.
    ScreenBuildFailure<Leg_View>::pending = 1;
    eng::Scene* s = Leg_View::createScene();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getChildrenCount(), 0u);
}

}  // namespace
