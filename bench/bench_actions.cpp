// The action pass and the timer pass under a steady load, at fixed 1/60 s frames.
// Run: cmake --build --preset dev -j8 && ./build/dev/bench/game_bench --benchmark_filter='ActionPass|TimerPass'
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "bench_support.h"
#include "eng/action.h"
#include "eng/assets.h"
#include "eng/headless.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/sprite.h"
#include "eng/stage.h"
#include "eng/timer.h"

// Heap allocations are counted by the replacement operator new of bench_main.cpp, so the
// benchmarks can show the passes allocate nothing.

namespace {

using namespace eng;

// The clock after n frames, exactly as the headless host advances it.
int64_t clockAfter(uint64_t n) { return static_cast<int64_t>((n * 1000000ull + 30) / 60); }

// Each step is the difference of two rounded clock values, so rounding never piles up. The first
// three steps are 16667, 16666 and 16667 microseconds, together exactly 50000.
struct Frames {
    uint64_t n = 0;
    int64_t next() {
        const int64_t dt = clockAfter(n + 1) - clockAfter(n);
        ++n;
        return dt;
    }
};

void BM_ActionPass(benchmark::State& state) {
    setLogQuiet(true);
    HeadlessHost host;
    Assets::get().catalog().overridePicture("bench_sprite.png", {64, 64});
    Scene* scene = Scene::create();
    Stage::get().runFirstScene(scene);
    const int sprites = static_cast<int>(state.range(0));
    for (int i = 0; i < sprites; ++i) {
        Sprite* s = Sprite::create("bench_sprite.png");
        s->setPosition(static_cast<float>(i % 700), static_cast<float>(i % 900));
        scene->addChild(s);
        // Repeating forever keeps the load constant however many iterations run. One round lasts
        // 1.5 s, or 90 frames, so the 120 warm-up frames go through all three parts and into a
        // second round.
        s->runAction(repeatForever(seq(easeBackOut(moveBy(0.5f, {100, 50})), scaleTo(0.5f, 1.5f),
                                       fadeTo(0.5f, 51))));
    }
    drainReleasePool();
    ActionManager& actions = Stage::get().actions();
    Frames frames;
    for (int i = 0; i < 120; ++i) actions.step(frames.next());  // into the steady state

    // Read after set-up and warm-up, so their allocations stay out of the count.
    const uint64_t before = bench::allocationCount();
    for (auto _ : state) actions.step(frames.next());
    const double allocs = static_cast<double>(bench::allocationCount() - before);

    state.counters["actions"] = static_cast<double>(actions.size());
    // The two flags together turn the sprite count into time per sprite and frame: 1000 sprites in
    // a 50 us pass show as 50 ns.
    state.counters["per_action"] =
        benchmark::Counter(static_cast<double>(sprites), benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = allocs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ActionPass)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

class BenchLayer : public Layer {
public:
    // The pool takes over the creation reference, so a caller must add the layer to a parent
    // before the next drainReleasePool().
    static BenchLayer* make() {
        auto* l = new BenchLayer();
        l->init();
        l->autorelease();
        return l;
    }
    // The body is one addition, so the measured time is nearly all the timer pass's own.
    void tick(float dt) { total += dt; }
    float total = 0;
};

void BM_TimerPass(benchmark::State& state) {
    setLogQuiet(true);
    HeadlessHost host;
    Scene* scene = Scene::create();
    Stage::get().runFirstScene(scene);
    const int layers = static_cast<int>(state.range(0));
    for (int i = 0; i < layers; ++i) {
        BenchLayer* l = BenchLayer::make();
        scene->addChild(l);
        // An interval of 0.1 s spans six frames, so the reported time averages passes that call
        // tick with passes that do not.
        l->schedule(&BenchLayer::tick, 0.1f);
    }
    drainReleasePool();
    TimerManager& timers = Stage::get().timers();
    uint64_t n = 0;
    // fire() is given the running clock where step() was given a difference. The loop ends having
    // fired clockAfter(120) with n at 120, and the timed loop increments first, so it goes on at
    // clockAfter(121) without a gap or a repeat.
    for (; n < 120; ++n) timers.fire(clockAfter(n + 1));

    const uint64_t before = bench::allocationCount();
    for (auto _ : state) timers.fire(clockAfter(++n));
    const double allocs = static_cast<double>(bench::allocationCount() - before);

    state.counters["timers"] = static_cast<double>(timers.size());
    state.counters["per_timer"] =
        benchmark::Counter(static_cast<double>(layers), benchmark::Counter::kIsIterationInvariantRate |
                                                            benchmark::Counter::kInvert);
    state.counters["allocs_per_frame"] = allocs / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TimerPass)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace
