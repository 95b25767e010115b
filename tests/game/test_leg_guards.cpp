// Level 2 through play: rules a player notices that a quick scripted play would not show,
// and faults once mended (one bandage per move, one pain per rub).
#include <algorithm>
#include <functional>

#include "leg_steps_fixture.h"

namespace {

using eng::Vec2;

class LegGuards : public LegSteps {
protected:
    void pickThumb(const eng::Node* thumb, const char* what) {
        ASSERT_TRUE(d.waitThumb(thumb, what)) << d.failure();
        d.down(d.centre(thumb));
    }
    static int painVoices() {
        int n = 0;
        for (const char* f : {"no.mp3", "oh_no.mp3", "wolf_pain_1.mp3", "wolf_pain_2.mp3"}) n += playedCount(f);
        return n;
    }
    bool wincing() const {
        const std::string a = v->patient->currentAnimation(0);
        return a == "girl_animation_2" || a == "girl_animation_3";
    }
    // Rubs at a player's pace, one move every kPace frames, until done; counts the winces
    // that start on the way (a quick rub would fold a second pain into the pending one).
    int winceStartsWhileRubbing(const std::function<Vec2()>& at, const std::function<bool()>& done) {
        constexpr int kPace = 12;       // 0.2 s: longer than the 0.1 s to the wince
        constexpr int kMaxMoves = 400;  // far more than any rub here takes
        int starts = 0;
        bool was = wincing();
        for (int i = 0; i < kMaxMoves && !done(); ++i) {
            const Vec2 p = at();
            d.move({p.x + float(i % 2), p.y});
            for (int f = 0; f < kPace; ++f) {
                h.frames(1);
                const bool now = wincing();
                starts += now && !was;
                was = now;
            }
        }
        EXPECT_TRUE(done()) << "the rub did not end";
        return starts;
    }
};

// Laid bandages 1 and 2 lie close: one move can put the tip on both. It lays the first only;
// the marker it moves on then names the second, which must wait for the next bandage.
TEST_F(LegGuards, OneMoveOverTwoPlacesLaysOneBandage) {
    // The catalog's laid bandages are kept apart; taller ones let one tip meet two places.
    eng::Assets::get().catalog().overridePicture("bandage_use.png", {200, 80}, {255, 224, 178});
    reach(Stage::Bandages);
    pickThumb(v->bandageThumb[1], "bandage 1");
    ASSERT_EQ(v->bandageState, 1);
    const eng::Rect first = v->laidBandage[1]->getBoundingBox();
    const eng::Rect second = v->laidBandage[2]->getBoundingBox();
    const float gapMid = (std::min(first.maxY(), second.maxY()) + std::max(first.minY(), second.minY())) / 2;
    const std::size_t burstsBefore = particles("All_tool_final_pa.plist").size();
    d.move({first.midX(), gapMid});
    const eng::Rect tip = v->bandageTipBox->getBoundingBox();
    ASSERT_TRUE(tip.intersectsRect(first) && tip.intersectsRect(second)) << "the tip must meet both places";
    EXPECT_EQ(v->bandageState, 2);
    EXPECT_EQ(v->laidBandage[1]->getOpacity(), 254);  // the first laid, the second still to come
    EXPECT_EQ(playedCount("bubble_pop.mp3"), 1);
    d.up(d.lastPoint());
    seconds(1.0);
    EXPECT_TRUE(v->laidBandage[1]->isVisible());
    EXPECT_FALSE(v->laidBandage[2]->isVisible());
    EXPECT_EQ(particles("All_tool_final_pa.plist").size(), burstsBefore + 1);
    // The second bandage then goes on the second place.
    pickThumb(v->bandageThumb[2], "bandage 2");
    d.move(d.centre(v->laidBandage[2]));
    EXPECT_EQ(v->laidBandage[1]->getOpacity(), 253);
}

// Only the piece in the finger can land: one already in the stand that lies over the stand box
// (as it does while it jumps in) does not count again.
TEST_F(LegGuards, APieceAlreadyInTheStandNeverLandsAgain) {
    start();
    ASSERT_TRUE(d.waitFor([this] { return v->standHint->isVisible() && v->standLayer->getNumberOfRunningActions() == 0; },
                          "the stand") &&
                d.tap(v->standLid, [this] { return v->lidFlag == 1; }, "lid"))
        << d.failure();
    for (int n = 1; n <= 2; ++n) {
        ASSERT_TRUE(d.waitFor([this] { return v->cottonState == 1 && v->touchLock == 0; }, "a piece") &&
                    d.waitThumb(v->cottonThumb, "cotton") &&
                    d.pickUp(v->cottonThumb, [this] { return v->cottonState == 2; }, "piece"))
            << d.failure();
        if (n == 2) break;
        ASSERT_TRUE(d.moveTo(d.centre(v->standBox), [this] { return v->cottonState == 3; }, "piece 1")) << d.failure();
        d.up(d.lastPoint());
    }
    ASSERT_EQ(v->standPieceCount, 1);
    v->cottonPiece[1]->stopAllActions();
    v->cottonPiece[1]->setPosition(v->standBox->getPosition());
    d.move({150, 800});  // the held piece far from the stand
    EXPECT_EQ(v->cottonState, 2);
    EXPECT_EQ(v->standPieceCount, 1);
    EXPECT_EQ(playedCount("bubble_pop.mp3"), 1);
}

// The dettol's rub has no wince point: its only pain is the once-only one at 191..199.
TEST_F(LegGuards, TheDettolRubHurtsOnce) {
    reach(Stage::Dettol);
    ASSERT_TRUE(d.waitThumb(v->dettolThumb, "dettol")) << d.failure();
    ASSERT_TRUE(d.tap(v->dettolThumb, [this] { return v->dettolState == 1; }, "thumbnail") &&
                d.waitFor([this] { return v->dettolHint->isVisible() && v->touchLock == 0; }, "cap") &&
                d.tap(v->dettolCap, [this] { return v->dettolState == 2; }, "cap") &&
                d.waitFor([this] { return v->dettolHint->isVisible() && v->touchLock == 0 &&
                                          v->dettolCap->getNumberOfRunningActions() == 0; },
                          "sticks") &&
                d.tap(v->dettolStick1, [this] { return v->dettolState == 3; }, "stick") &&
                d.waitFor([this] { return v->dettolState == 4 && v->touchLock == 0; }, "wet stick") &&
                d.pickUp(v->dettolStick2, [this] { return v->dettolState == 5; }, "wet stick"))
        << d.failure();
    eng::Audio::get().clearCalls();
    const Vec2 tip{75, 0};  // the dettol's tip offset
    const int winces = winceStartsWhileRubbing([&] { return d.fingerForTip(d.centre(v->dettolInjury), tip); },
                                               [this] { return v->dettolState == 6; });
    EXPECT_EQ(winces, 1);
    EXPECT_EQ(painVoices(), 1);
}

// The cream hand's rub: the same once-only pain.
TEST_F(LegGuards, TheCreamRubHurtsOnce) {
    reach(Stage::Cream);
    ASSERT_TRUE(d.waitThumb(v->creamThumb, "cream")) << d.failure();
    ASSERT_TRUE(d.pickUp(v->creamThumb, [this] { return v->creamState == 1; }, "cream") &&
                d.moveTo(v->creamBlob->getPosition(), [this] { return v->creamState == 2; }, "pour"))
        << d.failure();
    d.up(d.lastPoint());
    ASSERT_TRUE(d.waitFor([this] { return v->creamState == 3 && v->touchLock == 0 && v->creamHand->isVisible(); },
                          "the cream hand") &&
                d.pickUp(v->creamHand, [this] { return v->creamState == 4; }, "cream hand"))
        << d.failure();
    eng::Audio::get().clearCalls();
    const int winces = winceStartsWhileRubbing([this] { return d.centre(v->creamHand); },
                                               [this] { return v->creamState == 5; });
    EXPECT_EQ(winces, 1);
    EXPECT_EQ(painVoices(), 1);
}

// Values no step sets reach the feedback callbacks only by a fault: each logs a warning and
// falls back (the idle loop, no burst) instead of freezing the patient or bursting nowhere.
TEST_F(LegGuards, FeedbackWithoutAKnownValueLogsAndFallsBack) {
    start();
    seconds(0.2);
    struct Case {
        const char* what;
        std::function<void(Leg_View*)> set;
        std::function<void(Leg_View*)> callback;
        const char* warning;
    };
    const Case cases[] = {
        {"mood 7", [](Leg_View* w) { w->patientMood = 7; }, [](Leg_View* w) { w->Change_Animation(0.f); }, "unknown patient mood"},
        {"spot 0", [](Leg_View* w) { w->rewardSpot = 0; }, [](Leg_View* w) { w->Particle_Method(0.f); }, "reward spot without a place"},
        {"spot 16", [](Leg_View* w) { w->rewardSpot = 16; }, [](Leg_View* w) { w->Particle_Method(0.f); }, "reward spot without a place"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::clearLog();
        eng::Audio::get().clearCalls();
        const std::size_t children = v->getChildrenCount();
        c.set(v);
        c.callback(v);
        h.frames(1);
        const auto& lines = eng::logLines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const eng::LogLine& l) {
            return l.level == eng::LogLevel::Warn && l.text.find(c.warning) != std::string::npos;
        }));
        EXPECT_EQ(v->getChildrenCount(), children);  // no burst
        EXPECT_EQ(playedCount("Change_Sound.mp3"), 0);
    }
    EXPECT_EQ(v->patient->currentAnimation(0), "girl_animation_1");
    EXPECT_EQ(v->patientMood, 0);
}

}  // namespace
