#pragma once
// Level 3 step tests: the scene built and played by the driver up to the step under test, with
// small helpers to read sounds, effects and the hint hand.
#include <cmath>
#include <string>
#include <vector>

#include "fracture_fixture.h"
#include "support/fracture_driver.h"

class FractureSteps : public FractureTest {
protected:
    FractureSteps() : d(h) {}

    void start() {
        v = d.open();
        ASSERT_NE(v, nullptr);
    }
    void play(bool ok) { ASSERT_TRUE(ok) << d.failure(); }
    void seconds(double s) { h.seconds(s); }

    // n move events alternating between p and p + (1, 0).
    void rub(eng::Vec2 p, int n) {
        for (int i = 0; i < n; ++i) d.move(i % 2 == 0 ? p : eng::Vec2{p.x + 1, p.y});
    }

    // A gauge filled by `share` per event from `from`, as the scene adds it (the float read,
    // the share added in double); the events until `full` is reached.
    static int eventsToFill(float from, double share, float full) {
        float g = from;
        int n = 0;
        while (!(g >= full)) {
            g = static_cast<float>(static_cast<double>(g) + share);
            ++n;
        }
        return n;
    }

    std::vector<eng::Particles*> particles(const std::string& file) const {
        std::vector<eng::Particles*> out;
        for (eng::Node* n : v->getChildren())
            if (auto* p = dynamic_cast<eng::Particles*>(n); p && p->file() == file) out.push_back(p);
        return out;
    }
    static int playedLooped(const std::string& file) {
        int n = 0;
        for (const auto& c : eng::Audio::get().calls())
            n += c.op == "playEffect" && c.file == file && c.loop;
        return n;
    }
    static bool isPlaying(const std::string& file) {
        for (int id : eng::Audio::get().playingEffects())
            if (eng::Audio::get().effectFile(id) == file) return true;
        return false;
    }
    static int calls(const std::string& op) {
        int n = 0;
        for (const auto& c : eng::Audio::get().calls()) n += c.op == op;
        return n;
    }
    static void clearSounds() { eng::Audio::get().clearCalls(); }

    // The hint hand's drag demonstration is running from that design point.
    bool demoFrom(eng::Vec2 designStart) const {
        return v->hand->isVisible() && v->hand->getNumberOfRunningActions() > 0 &&
               v->hand_start == v->at(designStart);
    }
    static bool near(eng::Vec2 a, eng::Vec2 b, float tol = 1e-3f) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    }

    FractureDriver d;
};

#define EXPECT_AT(node, X, Y) EXPECT_TRUE(near((node)->getPosition(), v->at(X, Y))) \
    << #node " at " << (node)->getPosition().x << ", " << (node)->getPosition().y
