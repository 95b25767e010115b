// Level 3: the scene build (node table, parked places, states, z-orders), the native-ad
// frame, the intro, the first hint and the sound preload.
#include "fracture_fixture.h"

#include "app/Kestrovane.h"
#include "app/NativeAdFrame.h"

namespace {

using eng::Vec2;
using V = leg_fracture;

// ASSERT_NE returns only from this helper, so a null node is reported once and the calling test
// carries on. The same return is why the function must be void.
void expectAt(const eng::Node* n, Vec2 p) {
    ASSERT_NE(n, nullptr);
    EXPECT_NEAR(n->getPositionX(), p.x, 1e-3) << n->typeName();
    EXPECT_NEAR(n->getPositionY(), p.y, 1e-3) << n->typeName();
}

// getChildrenCount counts direct children only, so the sum of 159 leaves out parts hung on a tool,
// such as the plunger on the injection. A node added to or dropped from the layer changes it.
TEST_F(FractureTest, BuildsEveryNodeWithNothingMissing) {
    // The record of missing assets sits in a singleton, so names left by an earlier test would
    // otherwise turn up in the check of missing() below.
    eng::Assets::get().clearMissing();
    ASSERT_NE(open(), nullptr);
    // 68 single nodes on the layer, 55 foam, 3 dirt, 4 rashes, 4 + 4 rings, 4 dots, 4 screws
    // and 13 stitches; no ad frame with a banner of 0.
    EXPECT_EQ(v->getChildrenCount(), 68u + 55u + 3u + 4u + 8u + 4u + 4u + 13u);
    EXPECT_EQ(v->ad_frame, nullptr);
    EXPECT_EQ(v->ad_icon, nullptr);
    EXPECT_EQ(v->getTag(), 500);
    EXPECT_TRUE(eng::Assets::get().missing().empty());
    // Each phase has its own counter. kNotStarted is distinct from 0, the value that opens a
    // phase: the intro test waits for skin_counter to go from one to the other.
    for (int c : {v->skin_counter, v->incision_counter, v->retractor_counter, v->bone_counter,
                  v->closing_counter})
        EXPECT_EQ(c, V::kNotStarted);
    EXPECT_EQ(v->screws_placed, 0);
    EXPECT_EQ(v->screws_driven, 0);
    // An id of 0 stands for no running noise; picking up the shower must give a nonzero one.
    EXPECT_EQ(v->spray_sound_id, 0u);
}

// Positions here are the parked ones. The layer is 768 by 1024, so x 1200 or 1500 and the next
// button's y 2000 lie out of view and out of reach of a touch.
TEST_F(FractureTest, PlacesNodesAndParksTheToolsOffScreen) {
    open();
    struct At {
        const eng::Node* node;
        Vec2 p;
    };
    // The gauge is built at its working place (11, 250) while its back waits at x -100; the intro
    // moves only the back, so the two rows differ on purpose.
    const At table[] = {
        {v->background, {384, 512}},   {v->patient, {340, 362}},     {v->gauge_back, {-100, 455}},
        {v->gauge, {11, 250}},         {v->hair, {254, 268}},        {v->shower, {1200, 151}},
        {v->spray, {1200, 221}},       {v->spray_shadow, {1200, 121}}, {v->trimmer, {1200, 200}},
        {v->laser, {1200, 180}},       {v->cotton, {1200, 191}},     {v->injection_front, {1200, 190}},
        {v->magnifier, {1500, 158}},   {v->bone_view, {270, 260}},   {v->next_button, {690, 2000}},
        {v->level_button, {64.799347f, 958.281433f}}, {v->more_button, {190.799301f, 958.281433f}},
        {v->screw_tip, {682, 95}},     {v->driver, {1500, 90}},      {v->bowl_front, {1500, 235}},
        {v->wrap_2, {304, 306}},       {v->wrap_1, {219, 232}},      {v->hand, {526, 164}},
        // Children, in their parent's own space.
        {v->shower_spray, {13, 514}},  {v->plunger, {247, 4}},       {v->retractor_ring, {129, 33}},
        {v->dot_beam, {10, 284}},      {v->picker_spray, {10, 620}},
    };
    for (const At& a : table) expectAt(a.node, a.p);
    // A tip is a hidden sprite used for its bounding box, which exists whether or not the sprite
    // is drawn. It therefore has to be parked far away while its tool is idle, since hiding it
    // would not prevent a contact.
    for (auto* tip : {v->shower_tip, v->spray_tip, v->trimmer_tip, v->tube_tip, v->laser_tip,
                      v->cotton_tip, v->picker_tip, v->dot_remover_tip, v->rash_remover_tip,
                      v->rubber_tip}) {
        expectAt(tip, V::kTipPark);
        EXPECT_FALSE(tip->isVisible());
        EXPECT_FLOAT_EQ(tip->getScaleX(), 0.5f);
        EXPECT_EQ(tip->pictureName(), "CloseNormal.png");
    }
    // The screw tip is tested apart from the loop because it is built at (682, 95), as the table
    // above says, and not at kTipPark.
    EXPECT_FALSE(v->screw_tip->isVisible());
    // Node arrays and their point tables are both read from index 1 up to and including the count,
    // so the last foam spot is foam[55].
    for (int i = 1; i <= V::kFoam; ++i) {
        expectAt(v->foam[i], V::kFoamPoints[i]);
        EXPECT_EQ(v->foam[i]->getOpacity(), 0);
    }
    // The loop compares the nodes with the class's own table and would pass if that table changed.
    // This literal ties down the last entry independently.
    expectAt(v->foam[55], {299, 231});
    // Stitches are held back by the visible flag, which the closing phase then switches on one
    // stitch at a time.
    for (int i = 1; i <= V::kStitches; ++i) {
        expectAt(v->stitches[i], V::kStitchPoints[i]);
        EXPECT_FALSE(v->stitches[i]->isVisible());
    }
    for (int i = 1; i <= V::kScrews; ++i) {
        expectAt(v->screws[i], V::kScrewPoints[i]);
        EXPECT_FALSE(v->screws[i]->isVisible());
        // The value matters even on a hidden screw: in the hint-rule test one screw at 254 is
        // enough to make noScrewWorked false.
        EXPECT_EQ(v->screws[i]->getOpacity(), 255);  // the driver's marker: not yet worked
    }
    for (int i = 1; i <= 4; ++i) {
        // All sixteen of these start on one shared point, the same as the bone view's, with no
        // width. They reach their own spots only when the view zooms in.
        for (auto* n : {v->rashes[i], v->dots[i], v->rash_rings[i], v->dot_rings[i]}) {
            expectAt(n, {270, 260});
            EXPECT_FLOAT_EQ(n->getScaleX(), 0.f);
        }
        EXPECT_FALSE(v->rash_rings[i]->isVisible());
        EXPECT_EQ(v->dots[i]->pictureName(), "dot" + std::to_string(i) + ".png");
    }
    // There are three dirt sprites against four of each spot, hence a loop of its own; the names
    // run from d1.png to d3.png.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(v->dirt[i]->pictureName(), "d" + std::to_string(i) + ".png");
}

// Nodes are held back in three different ways: opacity 0, scale x 0 or the visible flag. Whatever
// reveals a node has to undo the one used here, because setVisible(true) on a node with opacity 0
// still shows nothing.
TEST_F(FractureTest, BuildsTheInitialStatesOfTheTable) {
    open();
    EXPECT_EQ(v->trimmed_skin->getOpacity(), 0);
    EXPECT_EQ(v->liquid->getOpacity(), 0);
    EXPECT_EQ(v->scan->getOpacity(), 0);
    EXPECT_EQ(v->plaster_after->getOpacity(), 0);
    EXPECT_EQ(v->cement->getOpacity(), 0);
    EXPECT_EQ(v->mix->getOpacity(), 0);
    // Only the width is zero, so the wound opens and closes sideways at full height.
    EXPECT_FLOAT_EQ(v->wound->getScaleX(), 0.f);
    EXPECT_FLOAT_EQ(v->wound->getScaleY(), 1.f);
    EXPECT_FLOAT_EQ(v->water_inner->getScaleX(), 0.f);
    EXPECT_FLOAT_EQ(v->wrap_1->getScaleX(), 0.f);
    // The anchor is the point that stays put while the node scales. With x 0.2 at position 219,
    // the wrap grows from nothing with a fifth of its width to the left of 219 and four fifths to
    // the right.
    EXPECT_EQ(v->wrap_1->getAnchorPoint(), Vec2(0.2f, 0.5f));
    EXPECT_EQ(v->wrap_2->getAnchorPoint(), Vec2(1, 0.3f));
    EXPECT_EQ(v->shower->getAnchorPoint(), Vec2(0.6f, 0.8f));
    EXPECT_EQ(v->picker->getAnchorPoint(), Vec2(0.8f, 0.8f));
    EXPECT_EQ(v->retractor_ring->getAnchorPoint(), Vec2(0.5f, 0.7f));
    // An anchor on the top edge holds the upper end of the liquid in place if its height changes.
    EXPECT_EQ(v->injection_liquid->getAnchorPoint(), Vec2(0.5f, 1));
    EXPECT_FLOAT_EQ(v->injection_liquid->getRotation(), -60.f);
    EXPECT_FLOAT_EQ(v->hand->getRotation(), 55.f);
    EXPECT_FALSE(v->hand->isVisible());
    EXPECT_FALSE(v->stand->isVisible());
    EXPECT_FALSE(v->pad->isVisible());
    EXPECT_FALSE(v->cut->isVisible());
    EXPECT_FALSE(v->laser_beam->isVisible());
    EXPECT_FLOAT_EQ(v->foam_spray->getScaleX(), 0.5f);
    EXPECT_FLOAT_EQ(v->foam_spray->getScaleY(), 0.4f);
    // Tool effects are built once, hidden, and then switched through visibility as the shower's
    // spray is in the frame tests. The file name in each message tells which of the six failed.
    for (eng::Particles* p : {v->shower_spray, v->foam_spray, v->trimmer_crumbs, v->tube_roll,
                              v->picker_spray, v->rubber_dust}) {
        EXPECT_FALSE(p->isVisible()) << p->file();
        EXPECT_FLOAT_EQ(p->getDuration(), -1.f) << p->file();
    }
    // Gauge: fills bottom-up from 0.
    EXPECT_EQ(v->gauge->getAnchorPoint(), Vec2(0.1f, 0));
    // A change rate of (0, 1) keeps the full width and lets only the height follow the value;
    // midpoint y 0 pins the bottom edge. At 40 the lower 40 percent shows, and midpoint x has no
    // effect.
    EXPECT_EQ(v->gauge->getMidpoint(), Vec2(1, 0));
    EXPECT_EQ(v->gauge->getBarChangeRate(), Vec2(0, 1));
    EXPECT_FLOAT_EQ(v->gaugeValue(), 0.f);
    // Patient.
    EXPECT_EQ(v->patient->dataFile(), "Surge_ani.json");
    EXPECT_EQ(v->patient->atlasFile(), "Surge_ani.atlas");
    // At a time scale of 0.2 the looping animation runs at a fifth of its speed, so one second of
    // it lasts five.
    EXPECT_FLOAT_EQ(v->patient->getTimeScale(), 0.2f);
    EXPECT_EQ(v->patient->currentAnimation(0), "normal");
    EXPECT_TRUE(v->patient->currentLoops(0));
}

// Local z order ranks a node among its siblings only. The gauge, its back and the hand share 10 on
// the layer and so stay above the tools and the background at lower orders.
TEST_F(FractureTest, DrawsEffectsAndChildrenAtTheirZOrders) {
    open();
    EXPECT_EQ(v->gauge->getLocalZOrder(), 10);
    EXPECT_EQ(v->gauge_back->getLocalZOrder(), 10);
    EXPECT_EQ(v->hand->getLocalZOrder(), 10);
    EXPECT_EQ(v->bowl_front->getLocalZOrder(), 5);
    EXPECT_EQ(v->shower_spray->getLocalZOrder(), 10);
    // The parent is checked along with the order because the spray must travel with the shower,
    // its position being given in the shower's space.
    EXPECT_EQ(v->shower_spray->getParent(), v->shower);
    // Negative orders are drawn before the parent itself, so the crumbs appear behind it wherever
    // the parent stands in the layer's order.
    EXPECT_EQ(v->trimmer_crumbs->getLocalZOrder(), -1);  // one below its parent
    EXPECT_EQ(v->dot_beam->getLocalZOrder(), -1);
    EXPECT_EQ(v->rubber_dust->getLocalZOrder(), -1);
    EXPECT_EQ(v->plunger->getParent(), v->injection);
    EXPECT_EQ(v->retractor_arm2->getParent(), v->retractor);
    EXPECT_EQ(v->background->getLocalZOrder(), 0);
}

// The pulse takes one second, half to grow to 1.1 and half to shrink back. The next button pulses
// even while parked, which is why the level-end test later counts two actions on it.
TEST_F(FractureTest, PulsesTheMoreGamesAndNextButtons) {
    open();
    EXPECT_EQ(v->more_button->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(v->next_button->getNumberOfRunningActions(), 1u);
    h.seconds(0.5);
    EXPECT_NEAR(v->more_button->getScale(), 1.1f, 1e-3);
    h.seconds(0.5);
    EXPECT_NEAR(v->more_button->getScale(), 1.0f, 1e-3);
    EXPECT_EQ(v->level_button->getNumberOfRunningActions(), 0u);
}

TEST_F(FractureTest, IntroSlidesTheShowerInAndOpensTheSkinPhaseAt1_3s) {
    open();
    // Sounds played while the scene opened are dropped so that the counts below concern the intro
    // alone.
    eng::Audio::get().clearCalls();
    // Seventeen frames are 17/60 = 0.283 s and nineteen are 0.317 s, so the two groups of checks
    // bracket a start at 0.3 s.
    h.frames(17);  // 0.283 s
    EXPECT_EQ(playedCount("panel_come.mp3"), 0);
    expectAt(v->shower, {1200, 151});
    h.frames(2);  // 0.317 s: under way
    EXPECT_EQ(playedCount("panel_come.mp3"), 1);
    // Only the change of place is tested, since the exact point in mid-slide depends on the frame;
    // the gauge itself must not have moved.
    EXPECT_NE(v->gauge_back->getPositionX(), -100.f);
    expectAt(v->gauge, {11, 250});
    // A touch on the shower's rest point before 1.3 s picks nothing.
    tapAtPoint({633, 151});
    EXPECT_EQ(v->skin_counter, V::kNotStarted);
    h.runUntil([&] { return v->skin_counter == 0; }, 2.0);
    // The scene advances in whole frames and 1.3 s is 78 of them, so the tolerance allows one
    // frame either way, plus rounding.
    EXPECT_NEAR(eng::Stage::get().clockSeconds(), 1.3, 1.0 / 60 + 1e-6);
    expectAt(v->shower, {633, 151});
    expectAt(v->gauge_back, {40, 455});
    // The first drag demonstration starts at the same moment.
    EXPECT_TRUE(v->hand->isVisible());
    expectAt(v->hand, {526, 164});
    // The demonstration takes one second from start to end point, and the hand is still on the end
    // point at that moment.
    h.seconds(1.0);
    expectAt(v->hand, {164, 285});
}

TEST_F(FractureTest, PreloadsThe36SoundsOnceAfterOneSecond) {
    open();
    eng::Audio::get().clearCalls();
    // Each call filters the whole audio log again, so the same lambda serves for the empty, the
    // full and the unchanged list.
    auto preloads = [] {
        std::vector<std::string> out;
        for (const auto& c : eng::Audio::get().calls())
            if (c.op == "preloadEffect") out.push_back(c.file);
        return out;
    };
    // 59 frames (0.983 s) and then 61 (1.017 s) lie on either side of the one-second mark.
    h.frames(59);
    EXPECT_TRUE(preloads().empty());
    h.frames(2);
    // The whole list in its order: "ouchh_sound.mp3" and "rubbing_soap.mp3" are never played,
    // and "pour_water.mp3", which the plaster plays, is not among them.
    const std::vector<std::string> want = {
        "A_ElectricShavers_Loop.mp3", "A_ShavingCream_Loop.mp3", "amazing.mp3", "awesome.mp3",
        "button_touch.mp3", "cheer.mp3", "Claping.mp3", "coloring_selected.mp3", "excellent.mp3",
        "fantastic.mp3", "great.mp3", "injection_levels.mp3", "laser2.mp3", "machine_button.mp3",
        "scissor-loop.mp3", "maker_pouring_mash.mp3", "ouch.mp3", "ouchh_sound.mp3", "panel_come.mp3",
        "paper-rip-3.mp3", "pawder.mp3", "perfect.mp3", "pop_up_close.mp3", "pop_up_open.mp3",
        "return_tool.mp3", "rub.mp3", "rubbing_cream.mp3", "rubbing_soap.mp3", "Screw_Fitting.mp3",
        "spray.mp3", "tool_fly_back.mp3", "welldone.mp3", "wonderful.mp3", "woosh-03.mp3",
        "you_are_very_telented.mp3", "you_have_got_skills.mp3"};
    EXPECT_EQ(preloads(), want);
    // Three further seconds would show a preload that repeats every second as more than 36
    // entries.
    h.seconds(3);
    EXPECT_EQ(preloads().size(), 36u);
}

// A harness of its own is needed because device size and banner height must be set before the
// scene is created. Here the scale is 1 - 100/1920, about 0.948.
TEST(FractureBanner, FitsTheLayerUnderTheBanner) {
    GameHarness h({.device = {1080, 1920}, .banner = "100"});
    h.runScreen(&leg_fracture::createScene);
    auto* v = h.layer<leg_fracture>();
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->getScaleY(), 1.f - 100.f / 1920.f);
    // With the anchor on the bottom edge the layer shrinks from the top, which frees the strip for
    // the banner there.
    EXPECT_EQ(v->getAnchorPoint(), Vec2(0.5f, 0.f));
}

// The native-ad frame: only with an icon ad loaded and a banner of at least 21 pixels.
struct AdCase {
    // Banner height is text, as the harness takes it; the test turns it into a number where it
    // computes with it.
    const char* banner;
    const char* iconLoaded;
    bool shown;
};

class FractureAdFrame : public ::testing::TestWithParam<AdCase> {};

TEST_P(FractureAdFrame, ShowsTheFrameOnlyWithALoadedIconAndABanner) {
    const AdCase& c = GetParam();
    GameHarness h({.device = {768, 1024}, .banner = c.banner, .iconLoaded = c.iconLoaded});
    // Marker values, set before the scene is built. IconX and IconY are globals, so without this a
    // hidden case could read 524 and 945 left by a case that showed the frame.
    IconX = 11;
    IconY = 22;
    h.runScreen(&leg_fracture::createScene);
    auto* v = h.layer<leg_fracture>();
    ASSERT_NE(v, nullptr);
    // The early return keeps the checks that dereference ad_frame away from the cases in which it
    // is null.
    if (!c.shown) {
        EXPECT_EQ(v->ad_frame, nullptr);
        EXPECT_EQ(h.sdk().count("showIconAd"), 0);
        EXPECT_FLOAT_EQ(IconX, 11);
        EXPECT_FLOAT_EQ(IconY, 22);
        return;
    }
    ASSERT_NE(v->ad_frame, nullptr);
    expectAt(v->ad_frame, {524, 935});
    EXPECT_EQ(v->ad_icon->getParent(), v->ad_frame);
    EXPECT_EQ(v->ad_icon->getLocalZOrder(), v->ad_frame->getLocalZOrder() - 1);
    expectAt(v->ad_icon, {69000.59935f, 91.042458f});
    EXPECT_EQ(v->ad_frame->getNumberOfRunningActions(), 1u);  // the pulse
    EXPECT_FLOAT_EQ(IconX, 524);
    EXPECT_FLOAT_EQ(IconY, 945);
    const int banner = std::stoi(c.banner);
    // The icon moves down with the squeezed layer: y is 945 times (1 - banner / height). At a
    // height of 1024 a banner of 90 gives 945 - 83.06 = 861.94.
    const float y = 945.f - static_cast<float>(banner * 945) / Device_Resosultion_Height;
    // The expected rectangle goes through the app's own conversion, so this fixes the point and
    // the 100 by 100 size, not the conversion itself.
    const auto r = Kestrovane::iconRectPixels(524, y, 100, 100);
    EXPECT_EQ(h.sdk().lastArgs("showIconAd"), (std::vector<int>{r.left, r.top, r.width, r.height}));
    // The build orders it between the next button and the bone spots.
    const auto& kids = v->getChildren();
    // Gives a node's index in the child list. A node that is not there yields the list's size,
    // which makes it fail as the smaller side of a comparison.
    const auto pos = [&](const eng::Node* n) { return std::find(kids.begin(), kids.end(), n) - kids.begin(); };
    EXPECT_LT(pos(v->next_button), pos(v->ad_frame));
    EXPECT_LT(pos(v->ad_frame), pos(v->dirt[1]));
}

// Banners of 20 and 21 stand on either side of the limit, and the last case shows that a tall
// banner does not help without a loaded icon.
INSTANTIATE_TEST_SUITE_P(Cases, FractureAdFrame,
                         ::testing::Values(AdCase{"0", "YES", false}, AdCase{"20", "YES", false},
                                           AdCase{"21", "YES", true}, AdCase{"90", "YES", true},
                                           AdCase{"90", "NO", false}));

}  // namespace

// ---- stand-in geometry: every contact the phases need can be made, none at a rest point ----

namespace geometry {

using eng::Rect;

// The node's box were it standing at this point (its anchor, scale and turn kept).
Rect boxAt(eng::Node* n, Vec2 p) {
    // The node is really moved and then put back, because callers measure one node at several
    // points and read other boxes in between. The box is in the parent's space, so it may be
    // compared only with siblings and points of that space.
    const Vec2 was = n->getPosition();
    n->setPosition(p);
    const Rect r = n->getBoundingBox();
    n->setPosition(was);
    return r;
}

// The edges count as on screen; the point must be in the layer's 768 by 1024 space.
bool onScreen(Vec2 p) { return p.x >= 0 && p.x <= 768 && p.y >= 0 && p.y <= 1024; }

}  // namespace geometry

// A tool whose box already covered its target at rest would be in contact as soon as it was picked
// up, so both points must lie outside the rest box.
TEST_F(FractureTest, DropToolsCoverTheirPointsOnlyWhenBroughtThere) {
    open();
    struct Drop {
        const char* name;
        eng::Sprite* tool;
        Vec2 rest;
        Vec2 a, b;
    };
    const Drop drops[] = {
        {"cotton dip", v->cotton, {433, 191}, {649, 324}, {685, 326}},
        {"scanner", v->scanner, {631, 212}, {173, 375}, {217, 252}},
        {"cutter", v->cutter, {595, 183}, {226, 372}, {259, 356}},
        {"retractor", v->retractor, {616, 167}, {209, 358}, {225, 256}},
        {"magnifier", v->magnifier, {580, 158}, {219, 312}, {283, 279}},
        {"tweezers", v->tweezers, {656, 182}, {215, 409}, {236, 447}},
        {"plate", v->plate, {682, 95}, {238, 445}, {214, 417}},
        {"dry roll", v->plaster_before, {412, 220}, {623, 335}, {680, 336}},
        {"wet roll", v->plaster_after, {412, 220}, {309, 338}, {309, 286}},
    };
    // The wet roll has the nearest target: (309, 286) is 103 left of and 66 above its rest point,
    // so a bigger picture would break that row first.
    for (const Drop& d : drops) {
        const eng::Rect rest = geometry::boxAt(d.tool, d.rest);
        EXPECT_FALSE(rest.containsPoint(d.a) || rest.containsPoint(d.b)) << d.name;
        EXPECT_TRUE(geometry::boxAt(d.tool, d.a).containsPoint(d.a)) << d.name;
        EXPECT_TRUE(geometry::boxAt(d.tool, d.b).containsPoint(d.b)) << d.name;
    }
}

TEST_F(FractureTest, DroppedToolsMeetTheirTargetsOnlyAwayFromTheirRestPoints) {
    open();
    // Targets where the phases have put them by then.
    v->scan->setPosition(272, 275);
    v->plate->setPosition(238, 415);
    // As built the bowl is parked at x 1500, where the rest checks would pass merely because the
    // target is far away.
    v->bowl_front->setPosition(659, 235);
    struct Meet {
        const char* name;
        eng::Sprite* tool;
        Vec2 rest;
        eng::Sprite* target;
    };
    const Meet meets[] = {
        {"injection on the scan", v->injection, {513, 190}, v->scan},
        {"stand on the plate", v->stand, {682, 95}, v->plate},
        {"stitcher on stitch 1", v->stitcher, {641, 167}, v->stitches[1]},
        {"pad on stitch 1", v->pad, {599, 207}, v->stitches[1]},
        {"bag into the bowl", v->bag, {423, 248}, v->bowl_front},
        {"jug into the bowl", v->water, {411, 220}, v->bowl_front},
        {"mixer into the bowl", v->mixer, {419, 247}, v->bowl_front},
    };
    // Here box meets box instead of covering a point. The bag is the tightest of the bowl rows:
    // 659 - 423 leaves 236 across for its right part and the bowl's left part together.
    for (const Meet& m : meets) {
        EXPECT_FALSE(geometry::boxAt(m.tool, m.rest).intersectsRect(m.target->getBoundingBox())) << m.name;
        const Vec2 on = m.target->getBoundingBox().center();
        EXPECT_TRUE(geometry::boxAt(m.tool, on).intersectsRect(m.target->getBoundingBox())) << m.name;
    }
}

TEST_F(FractureTest, EveryRubTargetCanBeReachedByItsTipFromTheScreen) {
    open();
    // The bone view's spots at their places (the zoom-in), the rest as built.
    const Vec2 spots[] = {{338, 357}, {374, 234}, {277, 252}, {242, 324}};
    const Vec2 dirtAt[] = {{297, 443}, {355, 350}, {292, 192}};
    // The offset is where the tip stands relative to the finger, so the finger needed for a target
    // is the target minus the offset.
    struct Rub {
        const char* name;
        eng::Sprite* tip;
        Vec2 offset;
        Vec2 target;
        eng::Sprite* targetNode;
    };
    std::vector<Rub> rubs = {
        {"shower", v->shower_tip, {-80, 90}, {254, 268}, v->hair},
        {"cream", v->tube_tip, {-110, 20}, {254, 268}, v->trimmed_skin},
        {"antiseptic", v->cotton_tip, {-90, 30}, {251, 284}, v->liquid},
        {"rubber", v->rubber_tip, {10, 90}, {226, 420}, v->fragment},
    };
    // Spray and trimmer work the same 55 spots with different offsets, which adds 110 rows.
    for (int i = 1; i <= V::kFoam; ++i) {
        rubs.push_back({"spray", v->spray_tip, {-20, 90}, V::kFoamPoints[i], v->foam[i]});
        rubs.push_back({"trimmer", v->trimmer_tip, {-80, 10}, V::kFoamPoints[i], v->foam[i]});
    }
    for (int i = 1; i <= 3; ++i) {
        v->dirt[i]->setScale(1);
        // The local tables start at 0 while the sprite arrays start at 1, hence i - 1.
        v->dirt[i]->setPosition(dirtAt[i - 1]);
        rubs.push_back({"picker", v->picker_tip, {-90, 120}, dirtAt[i - 1], v->dirt[i]});
    }
    for (int i = 1; i <= 4; ++i) {
        // Spots are built with scale x 0; without restoring the scale their boxes would have no
        // width to meet.
        v->dots[i]->setScale(1);
        v->dots[i]->setPosition(spots[i - 1]);
        v->rashes[i]->setScale(1);
        v->rashes[i]->setPosition(spots[i - 1]);
        rubs.push_back({"dot remover", v->dot_remover_tip, {-60, 130}, spots[i - 1], v->dots[i]});
        rubs.push_back({"rash remover", v->rash_remover_tip, {-40, 150}, spots[i - 1], v->rashes[i]});
    }
    v->fragment->setScale(1);
    v->fragment->setPosition(226, 420);
    for (const Rub& r : rubs) {
        // For the shower this is (254, 268) - (-80, 90) = (334, 178). That finger point must be on
        // screen and clear of the buttons, or the touch would go to them.
        const Vec2 touch = r.target - r.offset;
        EXPECT_TRUE(geometry::onScreen(touch)) << r.name;
        EXPECT_FALSE(v->level_button->getBoundingBox().containsPoint(touch)) << r.name;
        EXPECT_FALSE(v->more_button->getBoundingBox().containsPoint(touch)) << r.name;
        EXPECT_TRUE(geometry::boxAt(r.tip, touch + r.offset).intersectsRect(r.targetNode->getBoundingBox()))
            << r.name;
    }
    // The capped tools still reach: the shower's tip follows the finger, the laser works at
    // x 225.599274 or y 374.985992, the picker's tip pinned at y 463.323975 meets dirt 1.
    EXPECT_TRUE(geometry::boxAt(v->laser_tip, {225.599274f, 300}).intersectsRect(v->trimmed_skin->getBoundingBox()));
    EXPECT_TRUE(geometry::boxAt(v->laser_tip, {250, 374.985992f}).intersectsRect(v->trimmed_skin->getBoundingBox()));
    // The pinned tip stands about 20 above dirt 1 at y 443, so the two boxes have to bridge that
    // gap. It relies on the loop above having moved the dirt.
    EXPECT_TRUE(geometry::boxAt(v->picker_tip, {297, 463.323975f}).intersectsRect(v->dirt[1]->getBoundingBox()));
    // A screw slot under the screw tip, the driver's tip on its screw from its driver point.
    const Vec2 driverPoints[] = {{249, 575}, {257, 604}, {215, 587}, {231, 614}};
    for (int i = 1; i <= V::kScrews; ++i) {
        EXPECT_TRUE(geometry::boxAt(v->screw_tip, V::kScrewPoints[i]).intersectsRect(v->screws[i]->getBoundingBox()));
        // The tip hangs 160 below the driver and 5 to its right: from (249, 575) it comes to (254,
        // 415).
        EXPECT_TRUE(geometry::boxAt(v->screw_tip, driverPoints[i - 1] + Vec2{5, -160})
                        .intersectsRect(v->screws[i]->getBoundingBox()));
    }
}

TEST_F(FractureTest, TapTargetsLieOnScreenAwayFromTheSceneButtons) {
    open();
    // Plunger and ring are children placed in their carrier's space, so the carriers must first
    // stand at their working points for the result to mean anything.
    v->injection->setPosition(346, 243);
    v->retractor->setPosition(283, 209);
    // The turn changes the driver's bounding box and must be set before boxAt measures it below.
    v->driver->setRotation(-65);
    std::vector<std::pair<const char*, eng::Rect>> taps = {
        {"plunger", v->plunger->getBoundingBox()},
        {"ring", v->retractor_ring->getBoundingBox()},
    };
    // Into layer space through the carrier.
    for (auto& [name, box] : taps) {
        // The name is a const char*, so it is wrapped in a std::string to compare the text and not
        // the pointers.
        const eng::Node* carrier = std::string(name) == "plunger" ? v->injection : v->retractor;
        // The world point is used as a layer point, which holds while the layer is not squeezed by
        // a banner.
        const Vec2 centre = carrier->convertToWorldSpace(box.center());
        SCOPED_TRACE(name);
        EXPECT_TRUE(geometry::onScreen(centre));
        EXPECT_FALSE(v->level_button->getBoundingBox().containsPoint(centre));
        EXPECT_FALSE(v->more_button->getBoundingBox().containsPoint(centre));
        // Converting back must land in the child's own box, which is the test a tap on a child
        // goes through.
        const auto inCarrier = carrier->convertToNodeSpace(centre);
        EXPECT_TRUE(box.containsPoint(inCarrier));
    }
    for (const Vec2 p : {Vec2{249, 575}, Vec2{257, 604}, Vec2{215, 587}, Vec2{231, 614}}) {
        const eng::Rect driverBox = geometry::boxAt(v->driver, p);
        EXPECT_FALSE(driverBox.intersectsRect(v->level_button->getBoundingBox()));
        EXPECT_FALSE(driverBox.intersectsRect(v->more_button->getBoundingBox()));
    }
}

TEST_F(FractureTest, SceneButtonsStandClearOfToolsAndTreatmentPoints) {
    open();
    // The next button is measured at (690, 958.281433), where the level end brings it, because its
    // parked place would clear everything.
    const eng::Rect buttons[] = {v->level_button->getBoundingBox(), v->more_button->getBoundingBox(),
                                 geometry::boxAt(v->next_button, {690, 958.281433f})};
    EXPECT_FALSE(buttons[0].intersectsRect(buttons[1]));
    struct Rest {
        eng::Sprite* tool;
        Vec2 p;
    };
    const Rest rests[] = {
        {v->shower, {633, 151}}, {v->spray, {615, 221}},     {v->trimmer, {622, 200}},
        {v->tube, {622, 200}},   {v->laser, {667, 180}},     {v->cotton, {433, 191}},
        {v->bottle, {664, 215}}, {v->scanner, {631, 212}},   {v->injection, {513, 190}},
        {v->cutter, {595, 183}}, {v->retractor, {616, 167}}, {v->magnifier, {580, 158}},
        {v->picker, {727, 248}}, {v->dot_remover, {688, 164}}, {v->rash_remover, {707, 164}},
        {v->tweezers, {656, 182}}, {v->rubber, {697, 166}},  {v->plate, {682, 95}},
        {v->stand_thumb, {682, 95}}, {v->screw_thumb, {700, 95}}, {v->driver, {605, 90}},
        {v->stitcher, {641, 167}}, {v->pad_thumb, {599, 207}}, {v->bag, {423, 248}},
        {v->water, {411, 220}},  {v->mixer, {419, 247}},     {v->plaster_before, {412, 220}},
    };
    for (const eng::Rect& b : buttons) {
        // The buttons sit near y 958 and the highest rest point is at y 248, so a clash here means
        // a very tall picture or a moved button.
        for (const Rest& r : rests)
            EXPECT_FALSE(b.intersectsRect(geometry::boxAt(r.tool, r.p))) << r.tool->pictureName();
        for (const Vec2 p : {Vec2{649, 324}, Vec2{173, 375}, Vec2{226, 372}, Vec2{209, 358},
                             Vec2{219, 312}, Vec2{215, 409}, Vec2{238, 445}, Vec2{623, 335},
                             Vec2{309, 338}, Vec2{236, 375}})
            EXPECT_FALSE(b.containsPoint(p));
    }
}
