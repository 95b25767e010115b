// Level 3, skin phase: shower, foam spray, trimmer, shower again, cream and laser, counted in
// move events; early lifts; the laser's limits and the hand-over to the incision phase.
#include "fracture_steps_fixture.h"

namespace {

using eng::Vec2;
using V = leg_fracture;

// Drives the six skin steps one at a time and checks how each tool is held, what a contact changes
// and what a lift undoes. The steps share skin_counter in threes: step k waits at 3k, is held at
// 3k + 1 and is done at 3k + 2, so the laser, step 5, goes 15, 16, 17. Tests reach their step
// through playBefore, then wait until the tool is ready before picking it up. After the laser the
// work passes to incision_counter.
class FractureSkin : public FractureSteps {
protected:
    void SetUp() override { start(); }
    // Plays the skin steps before the k-th (0 shower .. 5 laser).
    void playBefore(int k) {
        // Stops short of step k: playBefore(2) plays the shower and the foam spray and leaves the
        // trimmer as the next tool.
        for (int i = 0; i < k; ++i) play(players()[i]());
    }
    // The arguments 0 and 9 are the waiting counts of the two shower steps, which use the same
    // tool.
    std::vector<std::function<bool()>> players() {
        return {[this] { return d.playShower(0); }, [this] { return d.playFoamSpray(); },
                [this] { return d.playTrimmer(); },  [this] { return d.playShower(9); },
                [this] { return d.playCream(); },    [this] { return d.playLaser(); }};
    }
};

// Nodes are named by member pointers because the table is built before any view exists; each test
// applies them to its own v. A null shadow means the tool has none to check.
struct LiftCase {
    const char* name;
    int step;  // index into the players
    int waiting;
    eng::Sprite* V::*tool;
    Vec2 rest;
    Vec2 demoStart;
    // Null stands for foam[1]: a member pointer of this type cannot name an element of an array.
    eng::Sprite* V::*target;  // the contact aim: target's centre under the tip
    Vec2 tip;
    eng::Sprite* V::*shadow;
};

// clang-format off
const LiftCase kLiftCases[] = {
    {"Shower",  0, 0,  &V::shower,  {633, 151}, {526, 164}, &V::hair,         {-80, 90},  nullptr},
    {"Spray",   1, 3,  &V::spray,   {615, 221}, {491, 189}, nullptr,          {-20, 90},  &V::spray_shadow},
    {"Trimmer", 2, 6,  &V::trimmer, {622, 200}, {526, 164}, nullptr,          {-80, 10},  &V::trimmer_shadow},
    {"Rinse",   3, 9,  &V::shower,  {633, 151}, {526, 164}, &V::hair,         {-80, 90},  nullptr},
    {"Cream",   4, 12, &V::tube,    {622, 200}, {526, 164}, &V::trimmed_skin, {-110, 20}, nullptr},
    {"Laser",   5, 15, &V::laser,   {667, 180}, {526, 164}, &V::trimmed_skin, {-190, 15}, nullptr},
};
// clang-format on

class FractureSkinLift : public FractureSkin, public ::testing::WithParamInterface<LiftCase> {};

TEST_P(FractureSkinLift, ALiftFliesHomeAndRestartsTheHintOnlyWhileTheGaugeIsEmpty) {
    const LiftCase& c = GetParam();
    playBefore(c.step);
    eng::Sprite* tool = v->*c.tool;
    ASSERT_TRUE(d.waitReady(&V::skin_counter, c.waiting, tool, c.name)) << d.failure();
    const Vec2 away{700, 700};

    // Without contact: home in 0.3 s, "return_tool.mp3", and the hint again after 0.3 s.
    ASSERT_TRUE(d.pickUp(tool, &V::skin_counter, c.waiting + 1, c.name)) << d.failure();
    EXPECT_FALSE(v->hand->isVisible());
    if (c.shadow) {
        EXPECT_FALSE((v->*c.shadow)->isVisible());
    }
    d.move(away);
    clearSounds();
    d.up(away);
    EXPECT_EQ(v->skin_counter, c.waiting);
    EXPECT_EQ(playedCount("return_tool.mp3"), 1);
    // Right after the lift the tool must still be away from its rest point, which shows that it
    // flies home and does not jump there.
    EXPECT_FALSE(near(tool->getPosition(), v->at(c.rest)));
    seconds(0.3);
    EXPECT_AT(tool, c.rest.x, c.rest.y);
    EXPECT_TRUE(demoFrom(c.demoStart));
    if (c.shadow) {
        EXPECT_TRUE((v->*c.shadow)->isVisible());
    }

    // After one contact: the work stays and the hint stays hidden.
    ASSERT_TRUE(d.pickUp(tool, &V::skin_counter, c.waiting + 1, c.name)) << d.failure();
    const eng::Sprite* target = c.target ? v->*c.target : v->foam[1];
    d.move(FractureDriver::aimTip(target, c.tip));
    const float gauge = v->gaugeValue();
    EXPECT_GT(gauge, 0.f);
    d.up(d.lastPoint());
    EXPECT_EQ(v->skin_counter, c.waiting);
    // One second is longer than the 0.3 s flight and the 0.3 s hint delay together, so a hint that
    // was going to restart would be showing by now.
    seconds(1.0);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_EQ(v->gaugeValue(), gauge);
    EXPECT_AT(tool, c.rest.x, c.rest.y);
}

INSTANTIATE_TEST_SUITE_P(Steps, FractureSkinLift, ::testing::ValuesIn(kLiftCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FractureSkin, TheShowerIsHeldDownAboveY360WhileItsWaterFollowsTheFinger) {
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 0, v->shower, "shower")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->shower, &V::skin_counter, 1, "shower")) << d.failure();
    EXPECT_EQ(playedLooped("spray.mp3"), 1);
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->spray_sound_id)),
              eng::PlayState::Paused);
    // The finger is above 360, so the shower is held at 358, but the tip keeps its offset from the
    // finger: 300 - 80 = 220 and 500 + 90 = 590.
    d.move({300, 500});
    EXPECT_AT(v->shower, 300, 358);
    EXPECT_AT(v->shower_tip, 220, 590);
    // The limit itself is allowed: at exactly 360 the shower is not pushed down to 358.
    d.move({300, 360});
    EXPECT_AT(v->shower, 300, 360);
    // Contact: noise and spray on for that event only.
    d.move(FractureDriver::aimTip(v->hair, {-80, 90}));
    EXPECT_TRUE(v->shower_spray->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->spray_sound_id)),
              eng::PlayState::Playing);
    d.move({700, 700});
    EXPECT_FALSE(v->shower_spray->isVisible());
    EXPECT_EQ(eng::Audio::get().effectState(static_cast<int>(v->spray_sound_id)),
              eng::PlayState::Paused);
}

// Each foam sprite under the tip counts on its own; a sprite fills 0, 2 ... 246 and stops.
TEST_F(FractureSkin, TheSprayFillsEachFoamSpriteUnderItsTipAndEndsWithoutABurst) {
    playBefore(1);
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 3, v->spray, "spray")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->spray, &V::skin_counter, 4, "spray")) << d.failure();
    EXPECT_FALSE(v->spray_shadow->isVisible());
    const Vec2 aim = FractureDriver::aimTip(v->foam[1], {-20, 90});
    d.move(aim);
    int under = 0;
    for (int i = 1; i <= V::kFoam; ++i) under += v->foam[i]->getOpacity() == 2;
    EXPECT_GE(under, 1);
    // The gauge grows by 0.035 for each sprite touched, not for each move, so one move over two
    // sprites gives 0.07.
    EXPECT_FLOAT_EQ(v->gaugeValue(), static_cast<float>(0.035 * under));
    EXPECT_TRUE(v->foam_spray->isVisible());
    // The spray and its noise go on between contacts until the lift.
    d.move({700, 700});
    EXPECT_TRUE(v->foam_spray->isVisible());
    // The first contact made 2, and 122 more reach 246. The 130 here go past that, so the check
    // fails if the sprite does not stop there.
    rub(aim, 130);
    EXPECT_EQ(v->foam[1]->getOpacity(), 246);

    // Earlier steps leave bursts of their own, so the count is taken before the spray ends and
    // compared afterwards.
    const int bursts = static_cast<int>(particles("FINAL_DONUT_MAIN.plist").size());
    ASSERT_TRUE(d.sprayFoam()) << d.failure();
    for (int i = 1; i <= V::kFoam; ++i) EXPECT_EQ(v->foam[i]->getOpacity(), 255) << i;
    EXPECT_TRUE(v->spray_shadow->isVisible());
    EXPECT_EQ(static_cast<int>(particles("FINAL_DONUT_MAIN.plist").size()), bursts);
    EXPECT_EQ(v->gaugeValue(), 100.f);
    seconds(1.3);
    EXPECT_TRUE(demoFrom({526, 164}));
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 6, v->trimmer, "trimmer")) << d.failure();
    EXPECT_AT(v->trimmer, 622, 200);
    EXPECT_AT(v->trimmer_shadow, 609, 172);
    EXPECT_AT(v->spray, 1200, 221);
    EXPECT_AT(v->spray_shadow, 1200, 121);
    EXPECT_EQ(v->gaugeValue(), 0.f);
}

// Down 255, 251 ... 11, 7; the first contact clears the hair and shows the trimmed skin.
TEST_F(FractureSkin, TheTrimmerShavesFourPerContactAndEndsAtNinety) {
    playBefore(2);
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 6, v->trimmer, "trimmer")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->trimmer, &V::skin_counter, 7, "trimmer")) << d.failure();
    EXPECT_EQ(v->trimmed_skin->getOpacity(), 0);
    const Vec2 aim = FractureDriver::aimTip(v->foam[1], {-80, 10});
    d.move(aim);
    EXPECT_EQ(v->foam[1]->getOpacity(), 251);
    EXPECT_EQ(v->hair->getOpacity(), 0);
    EXPECT_EQ(v->trimmed_skin->getOpacity(), 255);
    EXPECT_TRUE(v->trimmer_crumbs->isVisible());
    // From 251, 61 contacts of 4 reach 7. The remaining ones must leave it there, and only the end
    // of the step brings the foam to 0.
    rub(aim, 80);
    EXPECT_EQ(v->foam[1]->getOpacity(), 7);

    ASSERT_TRUE(d.shaveFoam()) << d.failure();
    for (int i = 1; i <= V::kFoam; ++i) EXPECT_EQ(v->foam[i]->getOpacity(), 0) << i;
    EXPECT_TRUE(v->trimmer_shadow->isVisible());
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 9, v->shower, "shower again")) << d.failure();
    EXPECT_AT(v->shower, 633, 151);
}

// The shower rinses the transparent hair: contact is decided by boxes alone.
TEST_F(FractureSkin, TheSecondShowerRinsesTheTransparentHair) {
    playBefore(3);
    ASSERT_EQ(v->hair->getOpacity(), 0);
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 9, v->shower, "shower again")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->shower, &V::skin_counter, 10, "shower")) << d.failure();
    // At 0.6 a contact, 158 contacts give 94.8 and the 159th gives 95.4, past 95. Stopping one
    // short shows that the step ends on that very event.
    const int events = eventsToFill(0.f, 0.6, 95.f);
    rub(FractureDriver::aimTip(v->hair, {-80, 90}), events - 1);
    EXPECT_EQ(v->skin_counter, 10);
    rub(FractureDriver::aimTip(v->hair, {-80, 90}), 1);
    EXPECT_EQ(v->skin_counter, 11);
    EXPECT_AT(v->shower_tip, 2000, 20000);
    EXPECT_EQ(particles("FINAL_DONUT_MAIN.plist").size(), 3u);  // shower, trimmer, rinse
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 12, v->tube, "cream tube")) << d.failure();
    EXPECT_AT(v->tube, 622, 200);
}

// Left of x 487 the laser stays at 489 and works at x 225.599274; above 360 it stays at 358
// and works at y 374.985992. -1 per contact: 238 contacts, opacity 17.
TEST_F(FractureSkin, TheLaserIsHeldInsideItsLimitsAndOpensTheIncisionPhase) {
    playBefore(5);
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 15, v->laser, "laser")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->laser, &V::skin_counter, 16, "laser")) << d.failure();
    ASSERT_EQ(v->trimmed_skin->getOpacity(), 255);
    d.move({400, 300});
    EXPECT_AT(v->laser, 489, 300);
    EXPECT_AT(v->laser_tip, 225.599274f, 315);
    d.move({600, 500});
    EXPECT_AT(v->laser, 600, 358);
    EXPECT_AT(v->laser_tip, 410, 374.985992f);
    // With both limits crossed the laser is held at 489, yet the tip's x is 400 - 190 = 210 and
    // not 225.599274: above 360 the tip's x follows the finger.
    d.move({400, 500});
    EXPECT_AT(v->laser, 489, 358);
    EXPECT_AT(v->laser_tip, 210, 374.985992f);
    // At x 487 and y 360 no rule moves the tip.
    d.move({487, 360});
    EXPECT_AT(v->laser_tip, 210, 374.985992f);
    // The moves above may already have touched the skin, so their contacts are read back from the
    // opacity, at 1 each, and the rest is worked out from the gauge as it stands.
    const int made = 255 - v->trimmed_skin->getOpacity();
    const int needed = eventsToFill(v->gaugeValue(), 0.4, 95.f);
    // This point is left of 487 and below 360, so the laser is held at 489 and only the x rule
    // places the tip, at y 253 + 15 = 268.
    const Vec2 aim{400, 253};
    rub(aim, needed - 1);
    EXPECT_EQ(v->skin_counter, 16);
    EXPECT_TRUE(v->laser_beam->isVisible());
    EXPECT_EQ(v->trimmed_skin->getOpacity(), 255 - made - (needed - 1));
    rub(aim, 1);
    // At 0.4 a contact, 237 give 94.8 and the 238th gives 95.2. That leaves opacity 255 - 238 =
    // 17, which the end of the step clears to 0.
    EXPECT_EQ(made + needed, 238);
    EXPECT_EQ(v->skin_counter, 17);
    EXPECT_EQ(v->trimmed_skin->getOpacity(), 0);
    EXPECT_EQ(v->hand->getRotation(), -210.f);
    EXPECT_AT(v->laser_tip, 2000, 2000);
    EXPECT_FALSE(v->laser_beam->isVisible());
    d.up(aim);
    ASSERT_TRUE(d.waitCounter(&V::incision_counter, 0, "incision phase")) << d.failure();
    EXPECT_AT(v->cotton, 433, 191);
    EXPECT_AT(v->bottle, 664, 215);
    EXPECT_AT(v->laser, 1200, 180);
    EXPECT_EQ(v->skin_counter, 17);
    h.frames(1);
    EXPECT_TRUE(demoFrom({427, 307}));
}

TEST_F(FractureSkin, ATouchDuringAHandOverPicksNothing) {
    play(d.playShower(0));
    ASSERT_EQ(v->skin_counter, 2);
    // The spray slides in during the hand-over: touch it once it is inside the window.
    ASSERT_TRUE(h.runUntil(
        [&] { return h.insideWindow(h.layerPointToPixels(v, FractureDriver::centre(v->spray))); }, 3.0));
    // Sliding into the window must not have ended the hand-over: at 3 the spray could be picked up
    // and the touch below would prove nothing.
    ASSERT_EQ(v->skin_counter, 2);
    d.down(FractureDriver::centre(v->spray));
    EXPECT_EQ(v->skin_counter, 2);
    d.up(d.lastPoint());
    ASSERT_TRUE(d.waitReady(&V::skin_counter, 3, v->spray, "spray")) << d.failure();
    // The ignored touch must not block the next one, so the spray is picked up normally once it
    // waits at 3.
    EXPECT_TRUE(d.pickUp(v->spray, &V::skin_counter, 4, "spray")) << d.failure();
}

}  // namespace
