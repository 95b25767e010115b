/*
 * Runs the game without a real window, driving the shared stage, assets and application by hand.
 * Construction resets the shared state, start runs the native entry and starts the application,
 * and after that time passes only as callers step frames. Touches and keys are queued on the
 * stage, and the find methods search the running scene's tree. The state is process-wide, so one
 * host should be alive at a time.
 */
#include "eng/headless.h"

#include <cmath>
#include <sstream>

#include "eng/assets.h"
#include "eng/audio.h"
#include "eng/bridge.h"
#include "eng/log.h"
#include "eng/random.h"

#ifndef GAME_ASSET_ROOT
// Used when the build names no asset folder; it is relative to the working directory.
#define GAME_ASSET_ROOT "assets"
#endif

namespace eng {

namespace {
constexpr int64_t kFramesPerSecond = 60;

// The clock after n frames: round(n * 1e6 / 60), in integers so it never drifts.
int64_t clockAfter(uint64_t n) {
    // Adding half the divisor rounds to nearest: frames 1, 2 and 3 end at 16667, 33333 and 50000
    // microseconds.
    return static_cast<int64_t>((n * 1000000ull + kFramesPerSecond / 2) / kFramesPerSecond);
}

// Lists a parent before its children, depth first; the find methods inherit this order.
void collect(Node* n, std::vector<Node*>& out) {
    out.push_back(n);
    for (Node* c : n->getChildren()) collect(c, out);
}
}  // namespace

HeadlessHost::HeadlessHost(HeadlessOptions options) : options_(std::move(options)) {
    Stage& stage = Stage::get();
    stage.reset();
    stage.setDevicePixelSize(options_.device);
    clearLog();

    Assets& assets = Assets::get();
    assets.emptyTextureCache();
    assets.clearMissing();
    assets.catalog().clear();
    assets.setRoot(options_.assetRoot.empty() ? std::string(GAME_ASSET_ROOT) : options_.assetRoot);
    // A missing catalog is only a warning, so the host still runs with an empty one.
    if (!assets.loadCatalogFromRoot()) logWarn("HeadlessHost", "no stand-in catalog under " + assets.root());

    // Both generators get the same fixed seed, so a run can be repeated.
    SharedRandom::get().seed(options_.seed);
    SystemRandom::get().seed(options_.seed);
}

HeadlessHost::~HeadlessHost() {
    Stage::get().reset();
    Audio::get().reset();
    JavaBridge::get().reset();
    Assets& assets = Assets::get();
    assets.emptyTextureCache();
    assets.clearMissing();
    assets.catalog().clear();
    App::setSurfaceAttributes(SurfaceAttributes{});
    if (App* app = App::instance()) {
        delete app;
        App::setInstance(nullptr);
    }
    // Drained last, so objects autoreleased while the stage and application were torn down are
    // freed as well.
    drainReleasePool();
}

bool HeadlessHost::start(NativeEntry entry) {
    if (!entry) {
        logError("HeadlessHost", "no native entry");
        return false;
    }
    // The entry must create the application and leave it reachable through App::instance().
    entry();
    App* app = App::instance();
    if (!app) {
        logError("HeadlessHost", "the native entry made no application");
        return false;
    }
    // The application sets its window attributes before the stage is told that it has a window.
    app->onWindowAttributes();
    Stage& stage = Stage::get();
    stage.setHasWindow(true);
    stage.setDevicePixelSize(options_.device);
    return app->onStart();
}

void HeadlessHost::step() {
    ++frameIndex_;
    const int64_t target = clockAfter(frameIndex_);
    // Taking the difference of two absolute clocks makes steps alternate between 16667 and 16666
    // microseconds, and 60 steps add up to exactly one second.
    const int64_t dt = target - lastClock_;
    lastClock_ = target;
    Stage::get().frame(dt);
    if (frameObserver_) frameObserver_();
}

void HeadlessHost::frames(int n) {
    for (int i = 0; i < n; ++i) step();
}

void HeadlessHost::seconds(double s) {
    // Written this way round so that NaN is turned away too.
    if (!(s > 0)) return;
    // Part frames round up, so 0.01 s runs one frame. The small subtraction stops a product a hair
    // above 30 from becoming 31 frames.
    frames(static_cast<int>(std::ceil(s * kFramesPerSecond - 1e-9)));
}

// Checks before each step and once more after the last, so a limit of 1 s allows 60 steps and 61
// checks, and a limit of 0 checks once without stepping.
bool HeadlessHost::runUntil(const std::function<bool()>& pred, double maxSeconds) {
    const long long limit = static_cast<long long>(std::ceil(maxSeconds * kFramesPerSecond));
    for (long long i = 0; i < limit; ++i) {
        if (pred()) return true;
        step();
    }
    return pred();
}

bool HeadlessHost::insideWindow(Vec2 p) const {
    const Size w = Stage::get().devicePixelSize();
    return p.x >= 0.f && p.y >= 0.f && p.x <= w.width && p.y <= w.height;
}

void HeadlessHost::queueTouch(InputDispatcher::Phase phase, int id, Vec2 p) {
    // Cancels pass wherever they are, so a held touch can still be ended from outside. Other
    // phases are refused there unless offWindowTouches is set; the window's edges count as inside.
    if (!options_.offWindowTouches && phase != InputDispatcher::Phase::Cancel && !insideWindow(p)) {
        ++refusedTouches_;
        const Size w = Stage::get().devicePixelSize();
        std::ostringstream why;
        why << "touch at (" << p.x << ", " << p.y << ") is outside the " << w.width << "x" << w.height
            << " window: refused";
        logError("HeadlessHost", why.str());
        touchRefused(phase, p);
        return;
    }
    Stage::get().queueTouch(phase, id, p);
}

void HeadlessHost::touchDown(Vec2 p, int id) { queueTouch(InputDispatcher::Phase::Down, id, p); }
void HeadlessHost::touchMove(Vec2 p, int id) { queueTouch(InputDispatcher::Phase::Move, id, p); }
void HeadlessHost::touchUp(Vec2 p, int id) { queueTouch(InputDispatcher::Phase::Up, id, p); }
void HeadlessHost::touchCancel(Vec2 p, int id) { queueTouch(InputDispatcher::Phase::Cancel, id, p); }

Vec2 HeadlessHost::designToPixels(Vec2 design) const { return Stage::get().designToWindow(design); }

// Takes design coordinates, unlike touchDown and its siblings, which take window pixels. A frame
// runs between the down and the up, and another after it.
void HeadlessHost::tapAt(Vec2 design) {
    downAt(design);
    frames(1);
    upAt(design);
    frames(1);
}

Vec2 HeadlessHost::worldCentreOf(const Node* node) const {
    if (!node) return {};
    // The bounding box is in the parent's space, so the parent does the conversion; a node without
    // a parent is already in world space.
    const Vec2 c = node->getBoundingBox().center();
    const Node* parent = node->getParent();
    return parent ? parent->convertToWorldSpace(c) : c;
}

void HeadlessHost::tapNode(const Node* node) { tapAt(worldCentreOf(node)); }

void HeadlessHost::keyRelease(int keyCode) { Stage::get().queueKeyRelease(keyCode); }

// The application hears of it before the loop stops; foreground reverses the order, resuming the
// loop first.
void HeadlessHost::background() {
    if (App* app = App::instance()) app->onBackground();
    Stage::get().stopLoop();
}

void HeadlessHost::foreground() {
    Stage::get().resumeLoop();
    if (App* app = App::instance()) app->onForeground();
}

Scene* HeadlessHost::scene() const { return Stage::get().runningScene(); }

// Gives an empty list when no scene is running. The pointers are not owned and may dangle once
// frames run and nodes are removed.
std::vector<Node*> HeadlessHost::allNodes() const {
    std::vector<Node*> out;
    if (Scene* s = scene()) collect(s, out);
    return out;
}

std::vector<Sprite*> HeadlessHost::findByPicture(const std::string& picture) const {
    std::vector<Sprite*> out;
    for (Node* n : allNodes())
        if (auto* s = dynamic_cast<Sprite*>(n); s && s->pictureName() == picture) out.push_back(s);
    return out;
}

Sprite* HeadlessHost::firstByPicture(const std::string& picture) const {
    auto all = findByPicture(picture);
    // First means first in tree order, which need not be the one drawn on top.
    return all.empty() ? nullptr : all.front();
}

}  // namespace eng
