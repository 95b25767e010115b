// Level 3: every row of the node table as built: picture, parent, z-order, position, scale,
// anchor, rotation, visibility and opacity; the effects with their files and parents; the
// draw order of equal-z siblings.
#include "fracture_fixture.h"

namespace {

using eng::Vec2;
using V = leg_fracture;

// The anchor of a row that names none: the middle of the picture.
constexpr Vec2 kMid{0.5f, 0.5f};

// One expected sprite. The fields from anchor on have defaults, but a row can only leave out
// trailing ones: to say hidden, laser_beam must first spell out kMid and 0 for anchor and
// rotation.
struct SpriteRow {
    // A pointer to member, not to a sprite, because the table exists before any layer does. The
    // test binds it to the opened layer with v->*r.field.
    eng::Sprite* V::*field;
    const char* picture;
    eng::Sprite* V::*parent;  // null: the layer
    // Most rows share 0, where build order decides what covers what; the last test checks that
    // order. The gauge back and the hand use 10 and the bowl's front 5, so they stay above
    // whatever is built later at 0.
    int z;
    // Relative to the parent: the laser beam's -30, 60 is measured on the laser, while a row
    // without a parent gives a place on the layer.
    Vec2 at;
    // A 0 means the sprite is built flat and has to be scaled up before it can be seen: the wound
    // and the wraps have no width, bone_view and fragment neither width nor height.
    Vec2 scale;
    Vec2 anchor = kMid;
    float rotation = 0;
    bool visible = true;
    // Independent of visible. trimmed_skin is visible at opacity 0 and must be faded in, while cut
    // is hidden at full opacity and has to be switched on; changing the wrong one of the two shows
    // nothing.
    int opacity = 255;
};

// clang-format off
const SpriteRow kSpriteRows[] = {
    {&V::background,       "bg_leg_treat.png",       nullptr,        0,  {384, 512},   {1, 1}},
    {&V::gauge_back,       "progress-back.png",      nullptr,        10, {-100, 455},  {1, 1}},
    {&V::hair,             "Hair1.png",              nullptr,        0,  {254, 268},   {1, 1}},
    {&V::trimmed_skin,     "hair_trimmed.png",       nullptr,        0,  {254, 268},   {1, 1}, kMid, 0, true, 0},
    {&V::shower,           "1_Shower.png",           nullptr,        0,  {1200, 151},  {1, 1}, {0.6f, 0.8f}},
    {&V::spray_shadow,     "form_shadow.png",        nullptr,        0,  {1200, 121},  {1, 1}},
    {&V::spray,            "spray.png",              nullptr,        0,  {1200, 221},  {1, 1}},
    {&V::trimmer_shadow,   "shadow.png",             nullptr,        0,  {1200, 172},  {1, 1}},
    {&V::trimmer,          "trimmer_new.png",        nullptr,        0,  {1200, 200},  {1, 1}},
    {&V::tube,             "4_Tyub.png",             nullptr,        0,  {1200, 200},  {1, 1}},
    {&V::laser,            "laser_tool.png",         nullptr,        0,  {1200, 180},  {1, 1}, {0.3f, 0.5f}},
    {&V::laser_beam,       "laser_new.png",          &V::laser,      0,  {-30, 60},    {1, 1}, kMid, 0, false},
    {&V::liquid,           "liquid_use.png",         nullptr,        0,  {251, 284},   {1, 1}, kMid, 0, true, 0},
    {&V::cotton,           "cotton.png",             nullptr,        0,  {1200, 191},  {1, 1}},
    {&V::bottle,           "bottle.png",             nullptr,        0,  {1200, 215},  {1, 1}},
    {&V::scanner,          "scanner_use.png",        nullptr,        0,  {1200, 212},  {1, 1}},
    {&V::scan,             "scan_img.png",           nullptr,        0,  {272, 275},   {1, 1}, kMid, 0, true, 0},
    {&V::injection,        "injection_up.png",       nullptr,        0,  {1200, 190},  {1, 1}},
    {&V::injection_liquid, "injection_inner.png",    &V::injection,  0,  {91, 82},     {1, 1}, {0.5f, 1}, -60},
    {&V::plunger,          "injection_back_new.png", &V::injection,  0,  {247, 4},     {1, 1}},
    {&V::injection_front,  "injection_up.png",       nullptr,        0,  {1200, 190},  {1, 1}},
    {&V::cut,              "cut_img2.png",           nullptr,        0,  {256, 282},   {1, 1}, kMid, 0, false},
    {&V::cut_line,         "line.png",               nullptr,        0,  {256, 282},   {1, 1}, kMid, 0, false},
    {&V::cutter,           "cutter.png",             nullptr,        0,  {1200, 183},  {1, 1}},
    {&V::wound,            "open2.png",              nullptr,        0,  {250, 290},   {0, 1}},
    {&V::retractor,        "Dawn.png",               nullptr,        0,  {1200, 167},  {1, 1}},
    {&V::retractor_arm1,   "up1.png",                &V::retractor,  0,  {83, 76},     {1, 1}},
    {&V::retractor_arm2,   "up2.png",                &V::retractor,  0,  {115, 95},    {1, 1}},
    {&V::retractor_ring,   "circle_new.png",         &V::retractor,  0,  {129, 33},    {1, 1}, {0.5f, 0.7f}},
    {&V::magnifier,        "glass.png",              nullptr,        0,  {1500, 158},  {1, 1}},
    {&V::bone_view,        "bg_born_treat.png",      nullptr,        0,  {270, 260},   {0, 0}},
    {&V::level_button,     "legg_level.png",         nullptr,        0,  {64.799347f, 958.281433f},  {1, 1}},
    {&V::more_button,      "legg_more-games.png",    nullptr,        0,  {190.799301f, 958.281433f}, {1, 1}},
    {&V::next_button,      "legg_next.png",          nullptr,        0,  {690, 2000},  {1, 1}},
    {&V::fragment,         "p1.png",                 nullptr,        0,  {270, 260},   {0, 0}},
    {&V::picker,           "dirt_water_piker.png",   nullptr,        0,  {1200, 248},  {1, 1}, {0.8f, 0.8f}},
    {&V::dot_remover,      "Dot_remover.png",        nullptr,        0,  {1200, 164},  {1, 1}},
    {&V::dot_beam,         "laser_new.png",          &V::dot_remover, -1, {10, 284},   {1, 1}, kMid, 0, false},
    {&V::rash_remover,     "rashes_romover.png",     nullptr,        0,  {1200, 164},  {1, 1}},
    {&V::tweezers,         "pik1.png",               nullptr,        0,  {1200, 182},  {1, 1}},
    {&V::rubber,           "rubber_tool.png",        nullptr,        0,  {1200, 166},  {1, 1}},
    {&V::plate,            "plate_use.png",          nullptr,        0,  {1500, 95},   {1, 1}},
    {&V::stand_thumb,      "stand_thumb.png",        nullptr,        0,  {1500, 95},   {1, 1}},
    {&V::stand,            "stand_use.png",          nullptr,        0,  {1500, 95},   {1, 1}, kMid, 0, false},
    {&V::screw_thumb,      "screw_thumb_new.png",    nullptr,        0,  {1500, 95},   {1, 1}},
    {&V::driver,           "driver.png",             nullptr,        0,  {1500, 90},   {1, 1}},
    {&V::screw_tip,        "CloseNormal.png",        nullptr,        0,  {682, 95},    {0.5f, 0.5f}, kMid, 0, false},
    {&V::stitcher,         "sticher.png",            nullptr,        0,  {1500, 167},  {1, 1}},
    {&V::pad_thumb,        "pad_thumb.png",          nullptr,        0,  {1500, 207},  {1, 1}},
    {&V::pad,              "pad_use.png",            nullptr,        0,  {1500, 207},  {1, 1}, kMid, 0, false},
    {&V::bowl_back,        "back_new.png",           nullptr,        0,  {1500, 242},  {1, 1}},
    {&V::mixer,            "mixer.png",              nullptr,        0,  {1500, 247},  {1, 1}},
    {&V::plaster_before,   "before_plaster.png",     nullptr,        0,  {1500, 220},  {1, 1}},
    {&V::plaster_after,    "after_plaster.png",      nullptr,        0,  {1500, 220},  {1, 1}, kMid, 0, true, 0},
    {&V::cement,           "cement_use.png",         nullptr,        0,  {1500, 283},  {1, 1}, kMid, 0, true, 0},
    {&V::water_inner,      "water_iiner_use.png",    nullptr,        0,  {1500, 304},  {0, 0}},
    {&V::mix,              "After_mix.png",          nullptr,        0,  {1500, 299},  {1, 1}, kMid, 0, true, 0},
    {&V::bowl_front,       "up.png",                 nullptr,        5,  {1500, 235},  {1, 1}},
    {&V::bag,              "bag.png",                nullptr,        0,  {1500, 248},  {1, 1}},
    {&V::water,            "water_thumb.png",        nullptr,        0,  {1500, 220},  {1, 1}},
    {&V::wrap_2,           "r_2.png",                nullptr,        0,  {304, 306},   {0, 1}, {1, 0.3f}},
    {&V::wrap_1,           "r_1.png",                nullptr,        0,  {219, 232},   {0, 1}, {0.2f, 0.5f}},
    {&V::hand,             "pointingHand.png",       nullptr,        10, {526, 164},   {1, 1}, kMid, 55, false},
};
// clang-format on

struct EffectRow {
    // The effects have a struct of their own because the test expects the same hidden state and
    // endless duration of every row, so neither needs a column.
    eng::Particles* V::*field;
    const char* file;
    // Never null here, unlike in SpriteRow: each effect hangs on a tool, and the test reads this
    // pointer without a fallback to the layer.
    eng::Sprite* V::*parent;
    // Trimmer crumbs and rubber dust use -1, the sprays 10 and the tube's roll 0, so the value
    // sorts an effect among the other children of its tool.
    int z;
    Vec2 at;
    // The foam spray is the one row that sets this, with different factors for x and y.
    Vec2 scale = {1, 1};
};

// clang-format off
const EffectRow kEffectRows[] = {
    {&V::shower_spray,   "Final_SpreyParticles.plist",     &V::shower,  10, {13, 514}},
    {&V::foam_spray,     "ShavingCream.plist",             &V::spray,   10, {35, 190}, {0.5f, 0.4f}},
    {&V::trimmer_crumbs, "ElectricShaversFallBread.plist", &V::trimmer, -1, {10, 97}},
    {&V::tube_roll,      "PinkRoller.plist",               &V::tube,    0,  {0, 81}},
    {&V::picker_spray,   "sprey_Particles.plist",          &V::picker,  10, {10, 620}},
    {&V::rubber_dust,    "born_rub.plist",                 &V::rubber,  -1, {83, 237}},
};
// clang-format on

std::string where(const eng::Node* n) { return n->typeName(); }

// Checks the layer as opened, before any step is played, because playing moves, fades and scales
// many of these sprites. A sprite added to the layer is covered here once it gets a row in the
// table.
TEST_F(FractureTest, EverySpriteRowIsBuiltAsTheTableSays) {
    open();
    for (const SpriteRow& r : kSpriteRows) {
        const eng::Sprite* s = v->*r.field;
        // A null sprite ends the whole test, since the lines below would dereference it. The
        // picture is printed here because the trace is set only on the next line.
        ASSERT_NE(s, nullptr) << r.picture;
        // Every row fails at the same source lines, so the trace is what tells which sprite was
        // wrong.
        SCOPED_TRACE(r.picture);
        EXPECT_EQ(s->pictureName(), r.picture);
        // The cast gives both branches of the conditional one type, a pointer to const Node; a
        // sprite pointer and the layer pointer have no common type by themselves.
        const eng::Node* parent = r.parent ? static_cast<const eng::Node*>(v->*r.parent) : v;
        EXPECT_EQ(s->getParent(), parent);
        EXPECT_EQ(s->getLocalZOrder(), r.z);
        // Positions get a small tolerance because some, like the level button's 64.799347, are
        // rounded decimals that need not match the stored float exactly.
        EXPECT_NEAR(s->getPositionX(), r.at.x, 1e-3);
        EXPECT_NEAR(s->getPositionY(), r.at.y, 1e-3);
        EXPECT_FLOAT_EQ(s->getScaleX(), r.scale.x);
        EXPECT_FLOAT_EQ(s->getScaleY(), r.scale.y);
        EXPECT_EQ(s->getAnchorPoint(), r.anchor);
        EXPECT_FLOAT_EQ(s->getRotation(), r.rotation);
        EXPECT_EQ(s->isVisible(), r.visible);
        EXPECT_EQ(s->getOpacity(), r.opacity);
    }
}

// Looks up each effect through its member pointer as the sprite test does, then checks that it
// hangs on the right tool and waits there hidden, so that showing it is left to the step that uses
// the tool.
TEST_F(FractureTest, EveryEffectRowIsBuiltHiddenAndEndlessOnItsTool) {
    open();
    for (const EffectRow& r : kEffectRows) {
        const eng::Particles* p = v->*r.field;
        ASSERT_NE(p, nullptr) << r.file;
        SCOPED_TRACE(r.file);
        EXPECT_EQ(p->file(), r.file);
        EXPECT_EQ(p->getParent(), v->*r.parent);
        EXPECT_EQ(p->getLocalZOrder(), r.z);
        EXPECT_EQ(p->getPosition(), r.at);
        EXPECT_FLOAT_EQ(p->getScaleX(), r.scale.x);
        EXPECT_FLOAT_EQ(p->getScaleY(), r.scale.y);
        EXPECT_FALSE(p->isVisible());
        // A duration of -1 marks an effect that runs until it is stopped, so it cannot run out
        // while its tool is still in use.
        EXPECT_FLOAT_EQ(p->getDuration(), -1.f);
    }
    // The bar and the patient: a picture of their own, at their rows' places.
    EXPECT_EQ(v->gauge->picture()->pictureName(), "progress-up.png");
    // The same z-order as gauge_back, so the bar and its back both stay above the tools at 0.
    EXPECT_EQ(v->gauge->getLocalZOrder(), 10);
    EXPECT_EQ(v->patient->getParent(), v);
    EXPECT_EQ(v->patient->getPosition(), Vec2(340, 362));
}

// Siblings of equal z-order draw in build order: the tools over the leg, the foam over the hair,
// the trimmed skin under the foam, the shadows under their tools, the rings over their spots.
TEST_F(FractureTest, EqualZSiblingsStandInBuildOrder) {
    open();
    const auto& kids = v->getChildren();
    // Finds a node's place among the layer's direct children. Sprites that hang on a tool, such as
    // the plunger or the laser beam, would not be found, so they have no place in the list below.
    auto index = [&](const eng::Node* n) {
        for (std::size_t i = 0; i < kids.size(); ++i)
            if (kids[i] == n) return static_cast<int>(i);
        // The failure is reported here because the -1 alone could go unnoticed: as the left side
        // of the comparison below it is smaller than any index, and the check would pass.
        ADD_FAILURE() << "not a child of the layer: " << where(n);
        return -1;
    };
    // The expected order from back to front. Numbered sprites are represented by samples, such as
    // foam[1] and foam[55]. gauge_back, bowl_front and hand are left out because their z-order is
    // not 0.
    const eng::Node* order[] = {
        v->background, v->patient,   v->hair,           v->trimmed_skin, v->shower,
        v->shower_tip, v->foam[1],   v->foam[55],       v->spray_shadow, v->spray,
        v->trimmer_shadow, v->trimmer, v->tube,         v->laser,        v->liquid,
        v->cotton,     v->bottle,    v->scanner,        v->scan,         v->injection,
        v->injection_front, v->cut,  v->cut_line,       v->cutter,       v->wound,
        v->retractor,  v->magnifier, v->bone_view,      v->level_button, v->more_button,
        v->next_button, v->dirt[1],  v->dirt[3],        v->rashes[1],    v->rash_rings[1],
        v->rash_rings[4], v->dots[1], v->dot_rings[1],  v->dot_rings[4], v->fragment,
        v->picker,     v->dot_remover, v->rash_remover, v->tweezers,     v->rubber,
        v->plate,      v->stand_thumb, v->stand,        v->screw_thumb,  v->screws[1],
        v->driver,     v->screw_tip, v->stitches[1],    v->stitches[13], v->stitcher,
        v->pad_thumb,  v->pad,       v->bowl_back,      v->mixer,        v->plaster_before,
        v->plaster_after, v->cement, v->water_inner,    v->mix,          v->bag,
        v->water,      v->wrap_2,    v->wrap_1,
    };
    // Comparing neighbours is enough, since a before b and b before c puts a before c. Less-than
    // instead of a difference of 1 leaves room for children not listed, such as the foam between
    // the two samples. Starting at 1 gives the first comparison a left neighbour.
    for (std::size_t i = 1; i < std::size(order); ++i)
        EXPECT_LT(index(order[i - 1]), index(order[i])) << where(order[i - 1]) << " / " << where(order[i]);
    // The arrays are used from 1 up to and including kRings, so slot 0 is not read. The rashes are
    // checked over the same range as the rings.
    for (int i = 1; i <= V::kRings; ++i) {
        EXPECT_EQ(v->rash_rings[i]->pictureName(), "circle_ring.png");
        EXPECT_EQ(v->dot_rings[i]->pictureName(), "circle_ring.png");
        EXPECT_EQ(v->rashes[i]->pictureName(), "rash.png");
    }
    // These numbered sprites have no rows in the table, so one sample of each stands in for its
    // group.
    EXPECT_EQ(v->foam[7]->pictureName(), "foam.png");
    EXPECT_EQ(v->screws[2]->pictureName(), "screw_ani1.png");
    EXPECT_EQ(v->stitches[5]->pictureName(), "stich.png");
}

}  // namespace
