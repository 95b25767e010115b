/*
 * Drives the game frame by frame from one shared Stage. Each frame puts a pending scene in place,
 * hands out queued input, advances actions, node updates and timers on a microsecond clock, draws,
 * then updates audio and empties the release pool. Replacing a running scene freezes it at once,
 * but the new one takes over only when the next frame starts. Touches are queued in window pixels
 * and converted to design coordinates on delivery, with the sizes in force at that moment.
 */
#include "eng/stage.h"

#include <algorithm>

#include "eng/audio.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/ref.h"
#include "eng/timer.h"

namespace eng {

Stage::Stage() : timers_(std::make_unique<TimerManager>()) {}

Stage& Stage::get() {
    static Stage stage;
    return stage;
}

TimerManager& Stage::timers() { return *timers_; }

void Stage::reset() {
    // Scenes first: their nodes unregister themselves from the managers as they go.
    Scene* running = running_;
    Scene* pending = pending_;
    // Both members are nulled before anything is released, so code that runs while the scenes go
    // down finds no current scene.
    running_ = nullptr;
    pending_ = nullptr;
    if (running) {
        running->setActiveRecursive(false);
        running->release();
    }
    if (pending) pending->release();
    queue_.clear();
    drainReleasePool();

    input_.reset();
    // Emptied in place: a reset from inside a callback must not free the pass on the stack.
    actions_ = ActionManager();
    timers_->clear();
    updateNodes_.clear();
    renderer_ = nullptr;
    onSceneChanged = nullptr;

    device_ = Size(768, 1024);
    design_ = Size(768, 1024);
    hasDesign_ = false;
    hasWindow_ = false;
    title_.clear();
    frameInterval_ = 1.0 / 60.0;
    stats_ = false;
    sceneChanges_ = 0;
    clockPaused_ = false;
    loopStopped_ = false;
    ended_ = false;
    clock_ = 0;
    frames_ = 0;
}

// --- window and design resolution -------------------------------------------------------

void Stage::setDevicePixelSize(Size pixels) {
    if (pixels.width <= 0 || pixels.height <= 0) {
        logError("Stage", "device size must be positive; kept the previous one");
        return;
    }
    device_ = pixels;
}

void Stage::createWindow(const std::string& title) {
    title_ = title;
    hasWindow_ = true;
}

void Stage::setDesignResolution(Size design) {
    if (design.width <= 0 || design.height <= 0) {
        logError("Stage", "design resolution must be positive; ignored");
        return;
    }
    design_ = design;
    hasDesign_ = true;
}

Size Stage::getWindowSize() const { return hasDesign_ ? design_ : device_; }

// The axes scale separately, so the aspect ratio may change: a 540x960 device with a 768x1024
// design gives 0.703125 across and 0.9375 up. The setters refuse sizes of zero or less, which
// keeps these factors usable as divisors.
float Stage::stretchX() const { return hasDesign_ ? device_.width / design_.width : 1.f; }
float Stage::stretchY() const { return hasDesign_ ? device_.height / design_.height : 1.f; }

Vec2 Stage::windowToDesign(Vec2 pixels) const {
    // Window y grows downwards and design y upwards, hence the flip. With the 540x960 device and
    // 768x1024 design, pixel (270, 240) becomes (384, 768).
    return {pixels.x / stretchX(), (device_.height - pixels.y) / stretchY()};
}

Vec2 Stage::designToWindow(Vec2 design) const {
    return {design.x * stretchX(), device_.height - design.y * stretchY()};
}

Rect Stage::screenRectOf(Vec2 c, Size s) const {
    const float sx = stretchX(), sy = stretchY();
    // The result starts at the top left corner in window pixels, so the design top edge, centre
    // plus half the height, is what gets flipped. Unscaled on 768x1024, centre (100, 1000) and
    // size 40x20 give x 80, y 14.
    return Rect((c.x - s.width * 0.5f) * sx, device_.height - (c.y + s.height * 0.5f) * sy,
                s.width * sx, s.height * sy);
}

// --- scenes ---------------------------------------------------------------------------

void Stage::runFirstScene(Scene* scene) {
    if (!scene) {
        logError("Stage", "runFirstScene: no scene");
        return;
    }
    if (running_ || pending_) {
        logWarn("Stage", "runFirstScene with a scene running; treated as a replacement");
        replaceScene(scene);
        return;
    }
    // The stage holds one reference each for running_ and pending_, given back when the scene is
    // replaced or the stage is reset.
    scene->retain();
    running_ = scene;
    running_->setActiveRecursive(true);
    ++sceneChanges_;
    if (onSceneChanged) onSceneChanged(*running_);
}

void Stage::replaceScene(Scene* scene) {
    if (!scene) {
        logError("Stage", "replaceScene: no scene; the running one stays");
        return;
    }
    if (!running_ && !pending_) {
        runFirstScene(scene);
        return;
    }
    // Without this check, asking for the running scene again would freeze it and make it both the
    // old and the new scene in the next frame.
    if (scene == running_ || scene == pending_) {
        logWarn("Stage", "replaceScene: that scene is already running or on its way");
        return;
    }
    scene->retain();
    // The later request wins; the dropped scene goes with the pool, never mid-callback.
    if (pending_) pending_->autorelease();
    pending_ = scene;
    // The freeze: from now on the outgoing scene gets no input, action steps or timer calls.
    if (running_) running_->setActiveRecursive(false);
}

// --- the frame --------------------------------------------------------------------------

void Stage::frame(int64_t dtMicros) {
    if (loopStopped_ || ended_) {
        // Input that arrives while the loop is stopped is dropped, not replayed when it resumes.
        queue_.clear();
        return;
    }
    // A negative step counts as zero, so the clock never runs backwards.
    if (dtMicros < 0) dtMicros = 0;
    ++frames_;

    // (1) A replacement requested earlier takes effect.
    if (pending_) {
        Scene* old = running_;
        running_ = pending_;
        pending_ = nullptr;
        if (old) {
            old->setActiveRecursive(false);
            old->autorelease();  // freed with the pool at the end of this frame
        }
        running_->setActiveRecursive(true);
        ++sceneChanges_;
        if (onSceneChanged) onSceneChanged(*running_);
    }

    // (2) Queued input, in order. Input queued meanwhile waits for the next frame.
    std::deque<QueuedInput> batch;
    // Handlers may queue more input; pushing into the deque being walked would invalidate its
    // iterators.
    batch.swap(queue_);
    for (const QueuedInput& q : batch) {
        if (loopStopped_) break;
        if (q.isKey)
            input_.dispatchKeyRelease(q.key);
        else
            input_.dispatchTouch(q.phase, q.id, windowToDesign(q.pixels), q.pixels);
    }

    // (3) Time: actions, the update pass, then timers.
    if (!clockPaused_ && !loopStopped_) {
        // A paused clock holds actions, updates and timers together, while scene changes, input,
        // drawing and audio carry on.
        clock_ += dtMicros;
        actions_.step(dtMicros);
        const float dt = static_cast<float>(dtMicros / 1e6);
        // An update may add or remove nodes, so the pass walks a copy; nodes added during it wait
        // for the next frame.
        std::vector<Node*> snapshot = updateNodes_;
        for (Node* n : snapshot) {
            // Removed from the list meanwhile (possibly freed): skip.
            if (std::find(updateNodes_.begin(), updateNodes_.end(), n) == updateNodes_.end()) continue;
            if (n->isActive()) n->update(dt);
        }
        timers_->fire(clock_);
    }

    // (4) Draw.
    if (renderer_ && running_ && !loopStopped_) renderer_->render(*running_);

    Audio::get().update(dtMicros / 1e6);
    // This comes last so that objects autoreleased during the frame, the replaced scene among
    // them, outlive the callbacks and the drawing above.
    drainReleasePool();
}

// --- input queue ----------------------------------------------------------------------------

void Stage::queueTouch(InputDispatcher::Phase phase, int touchId, Vec2 windowPixels) {
    queue_.push_back({false, phase, touchId, windowPixels, 0});
}

void Stage::queueKeyRelease(int keyCode) {
    queue_.push_back({true, InputDispatcher::Phase::Up, 0, {}, keyCode});
}

// --- update list ----------------------------------------------------------------------------

void Stage::addUpdateNode(Node* n) {
    if (n && std::find(updateNodes_.begin(), updateNodes_.end(), n) == updateNodes_.end())
        updateNodes_.push_back(n);
}

void Stage::removeUpdateNode(Node* n) {
    updateNodes_.erase(std::remove(updateNodes_.begin(), updateNodes_.end(), n), updateNodes_.end());
}

}  // namespace eng
