#pragma once
// Level 2 step tests: the scene built and the driver to reach a stage by playing the ones
// before it, by touches computed from the live tree.
#include <cmath>
#include <string>
#include <vector>

#include "leg_fixture.h"
#include "support/leg_driver.h"

class LegSteps : public LegTest {
protected:
    using Stage = LegDriver::Stage;

    explicit LegSteps(GameOptions o = {}) : LegTest(o), d(h) {}

    void start() {
        v = d.open();
        ASSERT_NE(v, nullptr);
    }
    // Plays every stage before `s`; then waits for input and clears the sound log.
    void reach(Stage s) {
        start();
        if (s != Stage::CottonStand) {
            const auto before = static_cast<Stage>(static_cast<int>(s) - 1);
            ASSERT_TRUE(d.playStages(Stage::CottonStand, before)) << d.failure();
        }
        eng::Audio::get().clearCalls();
    }
    void seconds(double s) { h.seconds(s); }

    // n move events at p, alternating one unit so each is a move.
    void rub(eng::Vec2 p, int n) {
        for (int i = 0; i < n; ++i) d.move({p.x + float(i % 2), p.y});
    }
    // Particle effects on the layer made from that file, oldest first.
    std::vector<eng::Particles*> particles(const std::string& file) const {
        std::vector<eng::Particles*> out;
        for (eng::Node* n : v->getChildren())
            if (auto* p = dynamic_cast<eng::Particles*>(n); p && p->file() == file) out.push_back(p);
        return out;
    }
    static eng::PlayState stateOf(unsigned effect) {
        return eng::Audio::get().effectState(static_cast<int>(effect));
    }
    static bool isPlaying(const std::string& file) {
        for (int id : eng::Audio::get().playingEffects())
            if (eng::Audio::get().effectFile(id) == file) return true;
        return false;
    }
    static bool near(eng::Vec2 a, eng::Vec2 b, float tol = 1e-3f) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    }

    LegDriver d;
};

#define EXPECT_AT(node, X, Y) \
    EXPECT_TRUE(near((node)->getPosition(), {float(X), float(Y)}, 0.01f)) \
        << #node << " at " << (node)->getPosition().x << ", " << (node)->getPosition().y
