#pragma once
// Level 1 step tests: the scene built, input open at step 1, and the driver's building blocks
// to reach and play a step by touches computed from the live tree.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "clinic_fixture.h"
#include "support/clinic_driver.h"

class ClinicSteps : public ClinicTest {
protected:
    explicit ClinicSteps(ClinicDriver::Bacteria b = ClinicDriver::Bacteria::Stacked)
        : d(h, options(b)) {}

    // Builds the scene (the stacked script first, as the driver does) and waits for step 1.
    void start() {
        v = d.open();
        ASSERT_NE(v, nullptr);
        ASSERT_TRUE(d.waitForInput(1)) << d.failure();
    }

    // Makes `step` current and runs its presenter, as the step before it would; waits until
    // input is open and the tool has arrived.
    void present(int step) {
        v->touchLock = 1;  // as the success of the step before leaves it
        v->stepNo = step;
        v->change_texture(0);
        ASSERT_TRUE(d.waitForInput(step)) << d.failure();
        ASSERT_TRUE(d.waitArrived(v->toolSlot, "tool slot")) << d.failure();
    }

    void play(int step) { ASSERT_TRUE(d.playStep(step)) << d.failure(); }

    void seconds(double s) { h.seconds(s); }

    // Particle effects on the layer made from that file, oldest first.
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
    static bool near(eng::Vec2 a, eng::Vec2 b, float tol = 1e-3f) {
        return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
    }

    // Runs frames for that long; answers how close the node came to the point.
    float closestApproach(const eng::Node* n, eng::Vec2 p, double forSeconds) {
        float best = 1e9f;
        const int frames = static_cast<int>(std::lround(forSeconds * 60));
        for (int i = 0; i < frames; ++i) {
            h.frames(1);
            const eng::Vec2 q = n->getPosition();
            best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
        }
        return best;
    }

    // A gauge filled by `share` per event from `from`, as the scene adds it (the float read,
    // the share added in double); answers the events until `full` is reached.
    static int eventsToFill(float from, double share, float full, float* end = nullptr) {
        float g = from;
        int n = 0;
        while (!(g >= full)) {
            g = static_cast<float>(static_cast<double>(g) + share);
            ++n;
        }
        if (end) *end = g;
        return n;
    }

    ClinicDriver d;

private:
    static ClinicDriver::Options options(ClinicDriver::Bacteria b) {
        ClinicDriver::Options o;
        o.bacteria = b;
        return o;
    }
};

#define EXPECT_AT(node, x, y)                                               \
    do {                                                                    \
        EXPECT_NEAR((node)->getPositionX(), (x), 1e-3) << #node;            \
        EXPECT_NEAR((node)->getPositionY(), (y), 1e-3) << #node;            \
    } while (0)
