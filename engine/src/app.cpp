/*
 * Holds the current application object and the surface attributes in file-level variables, with
 * accessors for both; constructing an App makes it current.
 */
#include "eng/app.h"

#include "eng/log.h"

namespace eng {

namespace {
App* gInstance = nullptr;
SurfaceAttributes gSurface;
}  // namespace

App::App() {
    if (gInstance) logWarn("App", "a second application object replaces the first");
    gInstance = this;
}

App::~App() {
    // A replaced object that dies later must not clear its successor's entry.
    if (gInstance == this) gInstance = nullptr;
}

void App::setSurfaceAttributes(const SurfaceAttributes& a) { gSurface = a; }
SurfaceAttributes App::surfaceAttributes() { return gSurface; }

App* App::instance() { return gInstance; }
void App::setInstance(App* app) { gInstance = app; }

void logDebug(const char* tag, const char* text) {
    log(LogLevel::Debug, tag ? tag : "", text ? text : "");
}

}  // namespace eng
