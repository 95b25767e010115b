#pragma once
// The application base: the four host callbacks and the process-wide owner.
#include <functional>

namespace eng {

struct SurfaceAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamples = 0;
};

class App {
public:
    App();
    virtual ~App();
    // Host callbacks.
    virtual bool onStart() = 0;
    virtual void onBackground() = 0;
    virtual void onForeground() = 0;
    virtual void onWindowAttributes() {}

    // What the app asked for before the window was made.
    static void setSurfaceAttributes(const SurfaceAttributes& a);
    static SurfaceAttributes surfaceAttributes();

    // The process-wide owner: the one application object.
    static App* instance();
    static void setInstance(App* app);
};

// The game supplies the native entry (a plain function that creates its App); hosts are
// handed it and call it as the device would when the library is loaded.
using NativeEntry = void (*)();

// Debug log: "<tag>: <text>" to standard error, also kept for tests.
void logDebug(const char* tag, const char* text);

}  // namespace eng
