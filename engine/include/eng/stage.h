#pragma once
// The stage: window and design resolution, the running scene, the game clock and the frame.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "eng/action.h"
#include "eng/geometry.h"
#include "eng/input.h"

namespace eng {

class Scene;
class Audio;
class JavaBridge;
class TimerManager;

// What a host draws with; the desktop host supplies one, the headless host none.
class Renderer {
public:
    virtual ~Renderer() = default;
    virtual void render(Scene& scene) = 0;
};

class Stage {
public:
    static Stage& get();
    // Drops every scene, listener, action and timer and restores defaults (tests, new app).
    void reset();

    // --- window and design resolution ---------------------------------------------------
    void setDevicePixelSize(Size pixels);   // the host's window, in device pixels
    Size devicePixelSize() const { return device_; }
    bool hasWindow() const { return hasWindow_; }
    void setHasWindow(bool v) { hasWindow_ = v; }
    std::string windowTitle() const { return title_; }
    void createWindow(const std::string& title);  // records the title, marks a window made
    // Stretch-to-fill: each axis scaled to the window by its own factor.
    void setDesignResolution(Size design);
    bool hasDesignResolution() const { return hasDesign_; }
    Size designSize() const { return design_; }
    // The window size in design units once the design resolution is set, else device pixels.
    Size getWindowSize() const;
    Vec2 visibleOrigin() const { return {0, 0}; }
    Size visibleSize() const { return getWindowSize(); }
    float stretchX() const;  // device pixels per design unit
    float stretchY() const;
    // Window pixels (top-left origin) to design space (bottom-left origin), and back.
    Vec2 windowToDesign(Vec2 pixels) const;
    Vec2 designToWindow(Vec2 design) const;
    // Window-pixel rectangle (top-left origin) covered by a node of this size centred at a
    // design point at the scene's root.
    Rect screenRectOf(Vec2 designCentre, Size size) const;

    void setFrameInterval(double seconds) { frameInterval_ = seconds; }
    double frameInterval() const { return frameInterval_; }
    void setStatsDisplay(bool on) { stats_ = on; }
    bool statsDisplay() const { return stats_; }

    // --- scenes -----------------------------------------------------------------------
    // Runs the first scene at once.
    void runFirstScene(Scene* scene);
    // Takes effect at the start of the next frame; the outgoing scene is frozen at once.
    void replaceScene(Scene* scene);
    Scene* runningScene() const { return running_; }
    Scene* pendingScene() const { return pending_; }
    uint64_t sceneChanges() const { return sceneChanges_; }
    // Called whenever a scene becomes the running one (traces).
    std::function<void(Scene&)> onSceneChanged;

    // --- clock and loop -----------------------------------------------------------------
    void pauseClock() { clockPaused_ = true; }
    void resumeClock() { clockPaused_ = false; }
    bool isClockPaused() const { return clockPaused_; }
    int64_t clockMicros() const { return clock_; }
    double clockSeconds() const { return clock_ / 1e6; }
    // Background: the whole loop stops (no input, no time, no drawing).
    void stopLoop() { loopStopped_ = true; }
    void resumeLoop() { loopStopped_ = false; }
    bool isLoopStopped() const { return loopStopped_; }
    // Ends the application: no frame runs afterwards; the host closes.
    void end() { ended_ = true; }
    bool hasEnded() const { return ended_; }
    uint64_t frameCount() const { return frames_; }

    // One frame: (1) pending replacement, (2) queued input, (3) unless paused: actions, then
    // timers, (4) draw; then the release pool is drained.
    void frame(int64_t dtMicros);

    // --- input queue (hosts) --------------------------------------------------------------
    void queueTouch(InputDispatcher::Phase phase, int touchId, Vec2 windowPixels);
    void queueKeyRelease(int keyCode);
    InputDispatcher& input() { return input_; }

    // --- services -----------------------------------------------------------------------
    ActionManager& actions() { return actions_; }
    TimerManager& timers();
    void setRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    // Nodes that asked for a per-frame update (skeletons, particles).
    void addUpdateNode(Node* n);
    void removeUpdateNode(Node* n);

private:
    Stage();
    struct QueuedInput {
        bool isKey;
        InputDispatcher::Phase phase;
        int id;
        Vec2 pixels;
        int key;
    };

    Size device_{768, 1024};
    Size design_{768, 1024};
    bool hasDesign_ = false;
    bool hasWindow_ = false;
    std::string title_;
    double frameInterval_ = 1.0 / 60.0;
    bool stats_ = false;

    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    uint64_t sceneChanges_ = 0;

    bool clockPaused_ = false;
    bool loopStopped_ = false;
    bool ended_ = false;
    int64_t clock_ = 0;
    uint64_t frames_ = 0;

    std::deque<QueuedInput> queue_;
    InputDispatcher input_;
    ActionManager actions_;
    std::unique_ptr<TimerManager> timers_;
    std::vector<Node*> updateNodes_;
    Renderer* renderer_ = nullptr;
};

}  // namespace eng
