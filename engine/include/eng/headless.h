#pragma once
// The deterministic headless host: fixed 1/60 s frames, injected input, node look-ups.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "eng/app.h"
#include "eng/geometry.h"
#include "eng/layer.h"
#include "eng/sprite.h"
#include "eng/stage.h"

namespace eng {

struct HeadlessOptions {
    Size device{768, 1024};   // window size in device pixels
    std::string assetRoot;     // empty: the project's assets/ (GAME_ASSET_ROOT)
    uint32_t seed = 1;         // both random sources
    // A finger cannot touch outside the window: such a touch is refused (logged, not queued)
    // unless the run drags off the window on purpose.
    bool offWindowTouches = false;
};

class HeadlessHost {
public:
    explicit HeadlessHost(HeadlessOptions options = {});
    virtual ~HeadlessHost();  // resets the stage, audio, bridge and assets

    // Start-up as a device would do it: the native entry, window attributes, then onStart.
    // The host has a window already (as on the device).
    bool start(NativeEntry entry);

    // Frames at exactly 1/60 s; the clock lands on n * 1e6 / 60 rounded, so it never drifts.
    void frames(int n);
    void seconds(double s);  // the whole frames that cover s
    // Runs frames until pred() is true, at most maxSeconds; answers whether it came true.
    bool runUntil(const std::function<bool()>& pred, double maxSeconds = 30.0);
    uint64_t frameIndex() const { return frameIndex_; }
    // Called after every frame (a test's recorder samples the scene there); empty: none.
    void setFrameObserver(std::function<void()> observer) { frameObserver_ = std::move(observer); }

    // Input in device window pixels, top-left origin.
    void touchDown(Vec2 pixels, int id = 0);
    void touchMove(Vec2 pixels, int id = 0);
    void touchUp(Vec2 pixels, int id = 0);
    void touchCancel(Vec2 pixels, int id = 0);
    bool insideWindow(Vec2 pixels) const;
    int refusedTouches() const { return refusedTouches_; }
    // Design point helpers.
    Vec2 designToPixels(Vec2 design) const;
    void downAt(Vec2 design, int id = 0) { touchDown(designToPixels(design), id); }
    void moveTo(Vec2 design, int id = 0) { touchMove(designToPixels(design), id); }
    void upAt(Vec2 design, int id = 0) { touchUp(designToPixels(design), id); }
    // A tap: down, one frame, up, one frame.
    void tapAt(Vec2 design);
    // World (scene-space) centre of a node's bounding box, through every parent.
    Vec2 worldCentreOf(const Node* node) const;
    void tapNode(const Node* node);
    void keyRelease(int keyCode);
    void back() { keyRelease(static_cast<int>(KeyCode::Back)); }
    void background();  // the app's onBackground, then the loop stops
    void foreground();  // the loop resumes, then the app's onForeground

    // Look-ups in the running scene.
    Scene* scene() const;
    template <class T>
    T* layer() const {
        Scene* s = scene();
        if (!s) return nullptr;
        for (Node* c : s->getChildren())
            if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    // Every sprite showing that picture, in tree order.
    std::vector<Sprite*> findByPicture(const std::string& picture) const;
    Sprite* firstByPicture(const std::string& picture) const;
    std::vector<Node*> allNodes() const;  // the running scene's tree, pre-order

    const HeadlessOptions& options() const { return options_; }

protected:
    // A touch outside the window was refused (a test host fails the running test here).
    virtual void touchRefused(InputDispatcher::Phase /*phase*/, Vec2 /*pixels*/) {}

private:
    void step();
    void queueTouch(InputDispatcher::Phase phase, int id, Vec2 pixels);
    int refusedTouches_ = 0;
    HeadlessOptions options_;
    uint64_t frameIndex_ = 0;
    int64_t lastClock_ = 0;
    std::function<void()> frameObserver_;
};

}  // namespace eng
