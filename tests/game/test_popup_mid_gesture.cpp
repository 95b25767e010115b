// The exit pop-up opened while a tool is held: the touch ends as a lift, the rest of it never
// reaches the scene, and after No the tool is home and the step can still be played.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "support/clinic_driver.h"
#include "support/fracture_driver.h"
#include "support/game_harness.h"
#include "support/girl_driver.h"
#include "support/leg_driver.h"

using eng::Vec2;

namespace {

// One level with one of its tools: how to reach it and what its state reads.
struct HeldTool {
    virtual ~HeldTool() = default;
    virtual eng::Layer* layer() const = 0;
    virtual bool reach() = 0;   // the tool waits at home
    virtual bool pickUp() = 0;  // finger 0 holds it
    virtual eng::Node* tool() const = 0;  // what follows the finger
    virtual const eng::Node* levelButton() const = 0;
    virtual Vec2 target() const = 0;  // where the step wants the finger
    virtual bool lifted() const = 0;  // the scene has let go of the tool
    virtual std::string progress() const = 0;  // changes when the step gets on
    virtual bool finish() = 0;  // plays the step through
    virtual void move(Vec2 p) = 0;  // finger 0, one frame
    virtual void up(Vec2 p) = 0;
    virtual bool waitFor(const std::function<bool()>& pred, const std::string& what) = 0;
    virtual std::string failure() const = 0;
};

template <class Driver, class View>
struct WithDriver : HeldTool {
    explicit WithDriver(GameHarness& h) : d(h) { v = d.open(); }
    eng::Layer* layer() const override { return v; }
    void move(Vec2 p) override { d.move(p); }
    void up(Vec2 p) override { d.up(p); }
    bool waitFor(const std::function<bool()>& pred, const std::string& what) override {
        return d.waitFor(pred, what);
    }
    std::string failure() const override { return d.failure(); }
    Driver d;
    View* v = nullptr;
};

// Level 1, step 1: the saw cutter from the tool slot.
struct ClinicSaw : WithDriver<ClinicDriver, Clinic_View> {
    using WithDriver::WithDriver;
    bool reach() override { return d.waitForInput(1) && d.waitArrived(v->toolSlot, "tool slot"); }
    bool pickUp() override { return d.pickUp(v->toolSlot, "saw"); }
    eng::Node* tool() const override { return v->toolSlot; }
    const eng::Node* levelButton() const override { return v->levelButton; }
    Vec2 target() const override { return ClinicDriver::centre(v->firstHitBox); }
    bool lifted() const override { return v->grabFlag == 0; }
    std::string progress() const override { return "step " + std::to_string(v->stepNo); }
    bool finish() override { return d.playStep(1) && v->stepNo == 2; }
};

// Level 2: the spray, once the cotton stand is done.
struct LegSpray : WithDriver<LegDriver, Leg_View> {
    using WithDriver::WithDriver;
    static constexpr Vec2 kSprayTip{30, 90};
    bool reach() override {
        return d.playStage(LegDriver::Stage::CottonStand) && d.waitThumb(v->sprayThumb, "spray");
    }
    bool pickUp() override {
        Leg_View* view = v;
        return d.pickUp(v->sprayThumb, [view] { return view->sprayState == 1; }, "spray");
    }
    eng::Node* tool() const override { return v->sprayInHand; }
    const eng::Node* levelButton() const override { return v->levelButton; }
    Vec2 target() const override { return d.fingerForTip(d.centre(v->sprayInjury[1]), kSprayTip); }
    bool lifted() const override { return v->sprayState != 1; }
    std::string progress() const override {
        return "spray " + std::to_string(v->sprayState) + ", injury " +
               std::to_string(v->sprayInjury[1]->getOpacity());
    }
    bool finish() override { return d.playStage(LegDriver::Stage::Spray); }
};

// Level 3: the shower on the hair.
struct FractureShower : WithDriver<FractureDriver, leg_fracture> {
    using WithDriver::WithDriver;
    static constexpr Vec2 kShowerTip{-80, 90};
    bool reach() override { return d.waitReady(&leg_fracture::skin_counter, 0, v->shower, "shower"); }
    bool pickUp() override { return d.pickUp(v->shower, &leg_fracture::skin_counter, 1, "shower"); }
    eng::Node* tool() const override { return v->shower; }
    const eng::Node* levelButton() const override { return v->level_button; }
    Vec2 target() const override { return FractureDriver::aimTip(v->hair, kShowerTip); }
    bool lifted() const override { return v->skin_counter == 0; }
    std::string progress() const override {
        return "skin " + std::to_string(v->skin_counter) + ", hair " + std::to_string(v->hair->getOpacity());
    }
    bool finish() override { return d.playShower(0) && v->skin_counter == 2; }
};

// Level 4, step 0: the injection. Its marker reads "held" until the clock runs the return, so
// the lift shows as the return being under way.
struct GirlInjection : WithDriver<GirlDriver, DadoDirOzizuva> {
    using WithDriver::WithDriver;
    bool reach() override { return d.waitForStep(0) && d.waitReady(v->injectionThumb, "injection"); }
    bool pickUp() override { return d.pickUp(v->injectionThumb, v->injectionThumb, "injection"); }
    eng::Node* tool() const override { return v->inHandInjection; }
    const eng::Node* levelButton() const override { return v->levelButton; }
    Vec2 target() const override { return GirlDriver::centre(v->injectionTarget); }
    bool lifted() const override { return v->inHandInjection->getNumberOfRunningActions() > 0; }
    std::string progress() const override { return "step " + std::to_string(v->stepNo); }
    bool finish() override { return d.playStep(0) && d.waitForStep(1); }
};

enum class Opener { BackKey, LevelButton };

struct Case {
    const char* name;
    std::function<std::unique_ptr<HeldTool>(GameHarness&)> make;
    Opener opener;
};
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

template <class T>
std::function<std::unique_ptr<HeldTool>(GameHarness&)> level() {
    return [](GameHarness& h) { return std::make_unique<T>(h); };
}

constexpr int kSecondFinger = 1;

Exit_PopUp_Ad_View* newestPopUp(eng::Node* layer) {
    Exit_PopUp_Ad_View* last = nullptr;
    for (eng::Node* c : layer->getChildren())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(c)) last = p;
    return last;
}

bool near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.01f && std::abs(a.y - b.y) < 0.01f; }

struct Device {
    const char* name;
    eng::Size size;
    const char* banner;
};
void PrintTo(const Device& d, std::ostream* os) { *os << d.name; }

class PopUpMidGesture : public ::testing::TestWithParam<std::tuple<Case, Device>> {};

TEST_P(PopUpMidGesture, HeldToolGoesHomeAndTheRestOfTheTouchIsIgnored) {
    const Case& c = std::get<0>(GetParam());
    GameOptions o;
    o.device = std::get<1>(GetParam()).size;
    o.banner = std::get<1>(GetParam()).banner;
    GameHarness h(o);
    std::unique_ptr<HeldTool> t = c.make(h);
    ASSERT_NE(t->layer(), nullptr);
    ASSERT_TRUE(t->reach()) << t->failure();
    const Vec2 home = t->tool()->getPosition();
    ASSERT_TRUE(t->pickUp()) << t->failure();
    // Half way to the target, the tool at the finger.
    t->move((t->target() + t->tool()->getPosition()) * 0.5f);
    ASSERT_FALSE(t->lifted());

    const Vec2 button = h.nodeCentrePixels(t->levelButton());
    if (c.opener == Opener::BackKey) {
        h.back();
        h.frames(1);
    } else {
        // A second finger, still down while the first one goes on.
        h.touchDown(button, kSecondFinger);
        h.frames(1);
    }
    Exit_PopUp_Ad_View* popUp = newestPopUp(t->layer());
    ASSERT_NE(popUp, nullptr);
    ASSERT_EQ(open_check, 1);
    EXPECT_TRUE(t->lifted());

    // The rest of the touch: onto the target, and lifted there. None of it reaches the scene.
    const Vec2 left = t->tool()->getPosition();
    const std::string before = t->progress();
    t->move(t->target());
    t->move(t->target() + Vec2{1, 0});
    t->up(t->target());
    if (c.opener == Opener::LevelButton) {
        h.touchUp(button, kSecondFinger);
        h.frames(1);
    }
    EXPECT_EQ(t->tool()->getPosition(), left);
    EXPECT_EQ(t->progress(), before);

    h.tapNodePixels(popUp->noButton());
    ASSERT_EQ(open_check, 0);
    eng::Node* tool = t->tool();
    EXPECT_TRUE(t->waitFor([&] { return near(tool->getPosition(), home); }, "the tool back home"))
        << t->failure();
    EXPECT_EQ(t->progress(), before);
    EXPECT_TRUE(t->finish()) << t->failure();
}

INSTANTIATE_TEST_SUITE_P(
    Levels, PopUpMidGesture,
    ::testing::Combine(
        ::testing::Values(Case{"ClinicSawByKey", level<ClinicSaw>(), Opener::BackKey},
                          Case{"ClinicSawByLevelButton", level<ClinicSaw>(), Opener::LevelButton},
                          Case{"LegSprayByKey", level<LegSpray>(), Opener::BackKey},
                          Case{"LegSprayByLevelButton", level<LegSpray>(), Opener::LevelButton},
                          Case{"FractureShowerByKey", level<FractureShower>(), Opener::BackKey},
                          Case{"FractureShowerByLevelButton", level<FractureShower>(), Opener::LevelButton},
                          Case{"GirlInjectionByKey", level<GirlInjection>(), Opener::BackKey},
                          Case{"GirlInjectionByLevelButton", level<GirlInjection>(), Opener::LevelButton}),
        ::testing::Values(Device{"tablet", {768, 1024}, "0"}, Device{"phone_banner_100", {1080, 1920}, "100"})),
    [](const auto& info) {
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
