// Level 1 played clumsily: each draggable tool lifted early and touched again while it flies
// home, on two devices. The re-grab takes it (its flight stops), so after the next lift it
// rests at its home, and the step still plays out.
#include <gtest/gtest.h>

#include <ostream>

#include "regrab_cases.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "support/clinic_driver.h"

namespace {

using V = Clinic_View;
using eng::Vec2;

struct Row {
    const char* name;
    int step;
    eng::Sprite* (*tool)(V&);
    Vec2 home;       // design point of its rest
    bool realDrag;   // one move onto the first hit box ends the step
    eng::Sprite* (*grab)(V&) = nullptr;  // touched to take it, when not the tool itself
};
void PrintTo(const regrab::Param<Row>& p, std::ostream* os) { *os << regrab::paramName(p); }

template <eng::Sprite* V::*F>
eng::Sprite* field(V& v) { return v.*F; }
eng::Sprite* firstScrew(V& v) { return v.screws[0]; }

constexpr Vec2 kSlot{630, 145};

// clang-format off
const std::vector<Row> kRows = {
    {"Saw",         1,  field<&V::toolSlot>,   kSlot,      true},
    {"Magnet",      2,  field<&V::toolSlot>,   kSlot,      true},
    {"Tank",        3,  field<&V::toolSlot>,   kSlot,      true},
    {"Laser",       5,  field<&V::toolSlot>,   kSlot,      false},
    {"Rope",        8,  field<&V::rope>,       {615, 155}, false},
    {"Needle",      9,  field<&V::needle>,     kSlot,      false},
    {"Spray",       10, field<&V::toolSlot>,   kSlot,      false},
    {"Pedicure",    11, field<&V::toolSlot>,   kSlot,      false},
    {"Syringe",     16, field<&V::toolSlot>,   {600, 145}, true},
    {"Scalpel",     20, field<&V::toolSlot>,   kSlot,      true},
    {"Cotton",      23, field<&V::toolSlot>,   {628, 253}, false, field<&V::boxBack>},
    {"Clamp",       24, field<&V::toolSlot>,   kSlot,      true},
    {"Drill",       27, field<&V::drill>,      {590, 91},  false},
    {"FirstIron",   29, field<&V::firstIron>,  {625, 70},  false},
    {"SecondIron",  29, field<&V::secondIron>, {625, 110}, false},
    {"Screw",       30, firstScrew,            {600, 120}, false},
    {"Screwdriver", 31, field<&V::drill>,      {650, 100}, false},
    {"SecondRope",  34, field<&V::rope>,       {615, 155}, false},
    {"SecondNeedle",35, field<&V::needle>,     kSlot,      false},
    {"Plaster",     36, field<&V::toolSlot>,   kSlot,      false},
};
// clang-format on

using Param = regrab::Param<Row>;
constexpr float kAway = 60.f;
class ClinicRegrab : public ::testing::TestWithParam<Param> {};

// Lifted 60 design units below and left of home, clear of every target, the tool flies back;
// the re-touch lands on it where it is seen (on the box for the cotton).
TEST_P(ClinicRegrab, AReGrabInFlightTakesTheToolAndItRestsAtHome) {
    const Param& p = GetParam();
    GameHarness h(regrab::optionsFor(p.device));
    ClinicDriver d(h);
    V* v = d.open();
    ASSERT_NE(v, nullptr);
    if (p.row.step > 1) {
        ASSERT_TRUE(d.playSteps(1, p.row.step - 1)) << d.failure();
    }
    eng::Sprite* tool = p.row.tool(*v);
    ASSERT_TRUE(d.waitForInput(p.row.step) && d.waitArrived(tool, p.row.name)) << d.failure();
    eng::Sprite* grab = p.row.grab ? p.row.grab(*v) : tool;
    ASSERT_TRUE(d.pickUp(grab, p.row.name)) << d.failure();
    const Vec2 away = v->at(p.row.home.x - kAway, p.row.home.y - kAway);
    d.move(away);
    d.up(away);
    ASSERT_EQ(v->stepNo, p.row.step);
    ASSERT_EQ(v->grabFlag, 0);

    h.frames(p.frames == regrab::kRealDrag ? 0 : p.frames - 1);
    const Vec2 seen = ClinicDriver::centre(grab);
    d.down(seen);
    ASSERT_EQ(v->grabFlag, 1) << "the re-touch took nothing";
    EXPECT_FALSE(v->hintHand->isVisible());
    if (p.frames == regrab::kRealDrag) {
        ASSERT_TRUE(d.dropAt(ClinicDriver::centre(v->firstHitBox), p.row.step + 1, p.row.name)) << d.failure();
        return;
    }
    d.up(seen);
    ASSERT_TRUE(d.waitArrived(tool, p.row.name)) << d.failure();
    EXPECT_NEAR(tool->getPositionX(), v->at(p.row.home).x, 0.01f);
    EXPECT_NEAR(tool->getPositionY(), v->at(p.row.home).y, 0.01f);
    ASSERT_TRUE(d.playStep(p.row.step)) << d.failure();
}

INSTANTIATE_TEST_SUITE_P(Tools, ClinicRegrab,
                         ::testing::ValuesIn(regrab::expand(kRows, +[](const Row& r) { return r.realDrag; })),
                         [](const ::testing::TestParamInfo<Param>& i) { return regrab::paramName(i.param); });

// A second finger passes the held tool by: its moves do not carry it and its lift does not
// send it home; the first finger still drops it on its target.
TEST(ClinicSecondFinger, OnlyTheFingerThatTookTheToolMovesOrDropsIt) {
    GameHarness h;
    ClinicDriver d(h);
    V* v = d.open();
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(d.waitForInput(1) && d.waitArrived(v->toolSlot, "saw")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->toolSlot, "saw")) << d.failure();
    const Vec2 held = v->at(500, 300);
    d.move(held);
    constexpr int kSecond = 1;
    const Vec2 other = v->at(200, 600);
    h.touchDown(h.layerPointToPixels(v, other), kSecond);
    h.frames(1);
    h.touchMove(h.layerPointToPixels(v, v->at(220, 620)), kSecond);
    h.frames(1);
    EXPECT_EQ(v->toolSlot->getPosition(), held);
    h.touchUp(h.layerPointToPixels(v, v->at(220, 620)), kSecond);
    h.frames(10);
    EXPECT_EQ(v->grabFlag, 1);
    EXPECT_EQ(v->toolSlot->getPosition(), held);
    ASSERT_TRUE(d.dropAt(ClinicDriver::centre(v->firstHitBox), 2, "saw")) << d.failure();
}

}  // namespace
