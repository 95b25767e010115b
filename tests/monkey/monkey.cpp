/*
 * Feeds the game seeded random input and checks its promises on each drawn frame. run picks events
 * by weight; an event sends touches, keys, app switches or SDK answers through a Driver, which
 * mixes a line for each into a digest and keeps the latest lines as a trace. The Driver's renderer
 * calls back on each drawn frame to hash the state and collect violations. Scripts hand over to
 * the level drivers to get deep into a level. Random choices here share the Driver's generator, so
 * one added draw shifts what a seed plays from there on.
 */
#include "monkey/monkey.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "screens/Level_Screen.h"
#include "screens/Loding_Screen_Quorbel.h"
#include "screens/Main_Screen.h"
#include "support/clinic_driver.h"
#include "support/fracture_driver.h"
#include "support/girl_driver.h"
#include "support/leg_driver.h"

namespace monkey {

namespace {

constexpr uint64_t kFnvOffset = 1469598103934665603ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Xors a byte in and then multiplies, so the order of the bytes counts as well as their values.
// The product wraps at 64 bits, which unsigned arithmetic allows.
void mix(uint64_t& h, const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= kFnvPrime;
    }
}
void mix(uint64_t& h, const std::string& s) { mix(h, s.data(), s.size()); }
// Hashes the value's bytes as they lie in memory, so the digest depends on the type's size and the
// machine's byte order. Pass plain numbers: padding bytes in a struct would make the digest vary.
template <class T>
void mixValue(uint64_t& h, T v) {
    mix(h, &v, sizeof v);
}

// The trace and the digest see touch positions through this text, so two points that round to the
// same tenth of a pixel count as the same input.
std::string px(eng::Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.1f,%.1f", p.x, p.y);
    return buf;
}

// Device sizes a start may pick: the design size first (most likely), then phones.
const eng::Size kDevices[] = {{768, 1024}, {768, 1024}, {540, 960}, {1080, 1920}, {720, 1600}};
// Banner answers: fitting heights, the native-ad threshold, and text that holds no height.
const char* const kBanners[] = {"0", "21", "100", "50", "abc", "", "-5", "99999999999", "12px", " 7"};
// YES stands twice, so a draw gives it 2 times in 6. Several of the others differ from it just by
// case or a trailing space.
const char* const kYesNo[] = {"YES", "YES", "NO", "", "yes", "YES "};

// A bounding box is given in the parent's space, hence the parent's transform and not the node's
// own. The result is false when a coordinate is infinite or not a number; out is written either
// way.
bool worldBox(const eng::Node* n, eng::Rect& out) {
    const eng::Node* parent = n->getParent();
    const eng::Rect local = n->getBoundingBox();
    out = parent ? parent->nodeToWorldTransform().applyToRect(local) : local;
    return std::isfinite(out.origin.x) && std::isfinite(out.origin.y) && std::isfinite(out.size.width) &&
           std::isfinite(out.size.height);
}

// A hidden ancestor hides the whole branch below it, so the node's own flag is not enough.
bool shownThroughParents(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// In design units, the space worldBox answers in. Do not mix it with windowPixels, which is in
// device pixels.
eng::Rect designWindow() {
    const eng::Size w = eng::Stage::get().getWindowSize();
    return {0, 0, w.width, w.height};
}

// A pop-up is parked when none of its nodes can be seen in the window.
bool popUpOnScreen(const Exit_PopUp_Ad_View* p) {
    const eng::Rect win = designWindow();
    const eng::Node* nodes[] = {p->backdrop(), p->panel(), p->yesButton(), p->noButton(), p->moreGamesButton()};
    for (const eng::Node* n : nodes) {
        eng::Rect r;
        // Position alone decides; the visible flag is not looked at. One part of the pop-up inside
        // the window is enough.
        if (n && worldBox(n, r) && r.intersectsRect(win)) return true;
    }
    return false;
}

// A level 3 phase counter, its "not started" value read as the bottom of its range.
int phaseValue(eng::Layer* l, int leg_fracture::*counter) {
    // The cast is unchecked: callers must have matched the layer's type name to leg_fracture
    // first.
    const int v = static_cast<leg_fracture*>(l)->*counter;
    return v == leg_fracture::kNotStarted ? 0 : v;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// What the game promises on every frame.

const std::vector<StepProbe>& stepProbes() {
    // Both ends of a range are allowed values. The readers cast without a check and rely on
    // checkInvariants and hashState comparing the layer's type name first, so a row's name must be
    // the very class its reader casts to.
    static const std::vector<StepProbe> kProbes = {
        {"Clinic_View", "step", 1, 38, [](eng::Layer* l) { return static_cast<Clinic_View*>(l)->stepNo; }},
        // Level 2 has no single step number; its bounded state fields instead.
        {"Leg_View", "cotton state", 0, 14, [](eng::Layer* l) { return static_cast<Leg_View*>(l)->cottonState; }},
        {"Leg_View", "stand pieces", 0, 3, [](eng::Layer* l) { return static_cast<Leg_View*>(l)->standPieceCount; }},
        {"Leg_View", "bandage thumbnail", 0, 3,
         [](eng::Layer* l) { return static_cast<Leg_View*>(l)->bandageThumbIndex; }},
        {"Leg_View", "patient mood", 0, 3, [](eng::Layer* l) { return static_cast<Leg_View*>(l)->patientMood; }},
        // Level 3: five phase counters, each at its "not started" value until its phase opens.
        {"leg_fracture", "skin counter", 0, 17, [](eng::Layer* l) { return phaseValue(l, &leg_fracture::skin_counter); }},
        {"leg_fracture", "incision counter", 0, 18,
         [](eng::Layer* l) { return phaseValue(l, &leg_fracture::incision_counter); }},
        {"leg_fracture", "retractor counter", 0, 3,
         [](eng::Layer* l) { return phaseValue(l, &leg_fracture::retractor_counter); }},
        {"leg_fracture", "bone counter", 0, 35, [](eng::Layer* l) { return phaseValue(l, &leg_fracture::bone_counter); }},
        {"leg_fracture", "closing counter", 0, 24,
         [](eng::Layer* l) { return phaseValue(l, &leg_fracture::closing_counter); }},
        {"leg_fracture", "screws placed", 0, 5, [](eng::Layer* l) { return static_cast<leg_fracture*>(l)->screws_placed; }},
        {"leg_fracture", "screws driven", 0, 5, [](eng::Layer* l) { return static_cast<leg_fracture*>(l)->screws_driven; }},
        // Level 4: the step number (not monotonic, but never past the bandage's 33), the drone
        // phase and the dot the rubber band reaches next.
        {"DadoDirOzizuva", "step", 0, 33, [](eng::Layer* l) { return static_cast<DadoDirOzizuva*>(l)->stepNo; }},
        {"DadoDirOzizuva", "drone phase", 0, 2, [](eng::Layer* l) { return static_cast<DadoDirOzizuva*>(l)->dronePhase; }},
        {"DadoDirOzizuva", "dot index", 0, DadoDirOzizuva::kDots,
         [](eng::Layer* l) { return static_cast<DadoDirOzizuva*>(l)->dotIndex; }},
    };
    return kProbes;
}

const std::vector<std::string>& gameScreens() {
    // Compared letter for letter with typeName. A new screen has to be listed here, or
    // checkInvariants reports it on each frame it is up.
    static const std::vector<std::string> kScreens = {
        "Loding_Screen_Quorbel", "Main_Screen", "Level_Screen", "Loading_AD",
        "Clinic_View",           "Leg_View",    "leg_fracture", "DadoDirOzizuva",
    };
    return kScreens;
}

// Gathers the broken promises as text instead of stopping at the first; an empty list means that
// they hold. It reads the state and changes nothing, so it can run in the middle of a frame.
std::vector<std::string> checkInvariants(GameHarness& h) {
    std::vector<std::string> bad;
    auto& stage = eng::Stage::get();
    if (open_check != 0 && open_check != 1) bad.push_back("open_check is " + std::to_string(open_check));

    eng::Scene* scene = stage.runningScene();
    // The checks below need a scene, so this one ends the list early.
    if (!scene) {
        bad.push_back("no running scene");
        return bad;
    }
    eng::Layer* layer = scene->screenLayer();
    const std::string type = layer ? layer->typeName() : "";
    const auto& screens = gameScreens();
    // A scene without a screen layer has the empty name, which is not in the list, so it is
    // reported here too.
    if (std::find(screens.begin(), screens.end(), type) == screens.end())
        bad.push_back("running scene holds \"" + type + "\", not a game screen");

    for (const StepProbe& p : stepProbes()) {
        // Several probes may match one screen: leg_fracture has seven.
        if (!layer || type != p.layer) continue;
        const int step = p.read(layer);
        if (step < p.lo || step > p.hi)
            bad.push_back(type + " " + p.what + " " + std::to_string(step) + " outside " + std::to_string(p.lo) +
                          ".." + std::to_string(p.hi));
    }

    // The whole tree is searched because closed pop-ups may stay in the scene, parked outside the
    // window; just those in view are counted.
    int popUpsShown = 0;
    for (eng::Node* n : h.allNodes())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(n); p && popUpOnScreen(p)) ++popUpsShown;
    if (popUpsShown > 1) bad.push_back(std::to_string(popUpsShown) + " exit pop-ups on screen");
    // Once no replacement is pending, the flag and the pop-up on screen must agree, and a
    // pop-up on screen holds the game clock.
    if (!stage.pendingScene()) {
        // With the flag at 1 and none in view, or at 0 and one in view, this reports. Two in view
        // with the flag at 0 pass here, but the count above has reported them already.
        if ((open_check == 1) != (popUpsShown == 1))
            bad.push_back("open_check " + std::to_string(open_check) + " with " + std::to_string(popUpsShown) +
                          " exit pop-ups on screen");
        if (popUpsShown > 0 && !stage.isClockPaused()) bad.push_back("exit pop-up on screen, clock running");
    }
    return bad;
}

// ---------------------------------------------------------------------------------------------
// The driver.

std::string Report::summary() const {
    std::ostringstream s;
    // The stream is set back to decimal after the digest, or the counts that follow would print in
    // hex.
    s << "digest " << std::hex << digest << std::dec << ", " << events << " events, " << frames << " frames, "
      << starts << " starts; screens:";
    for (const auto& [name, n] : framesPerScreen) s << " " << name << "=" << n;
    for (const auto& [name, step] : deepestStep) s << "; highest " << name << " " << step;
    for (const auto& v : violations) s << "\n  VIOLATION " << v;
    for (const auto& v : scriptStops) s << "\n  script stopped at " << v;
    if (!violations.empty()) {
        s << "\n  last trace lines:";
        for (const auto& t : tail) s << "\n    " << t;
    }
    return s.str();
}

// The stage draws every frame it runs: the monkey checks there.
class Driver::Checker : public eng::Renderer {
public:
    explicit Checker(Driver& d) : d_(d) {}
    // Called while the stage is still inside its frame, so whatever onFrame does must not run
    // further frames.
    void render(eng::Scene&) override { d_.onFrame(); }

private:
    Driver& d_;
};

Driver::Driver(const Options& options) : options_(options), rng_(options.seed), checker_(std::make_unique<Checker>(*this)) {
    // Has to come before startApp, whose start line is already mixed into the digest.
    report_.digest = kFnvOffset;
    startApp();
}

// Defined here because the unique_ptr to Checker can be destroyed only where that class is
// complete.
Driver::~Driver() = default;

Report Driver::finish() {
    // Earlier apps were harvested when startApp replaced them; the one still running has to be
    // read here.
    harvest();
    report_.tail.assign(tail_.begin(), tail_.end());
    return report_;
}

// The digest takes the bare line, while the trace puts the frame count in front of it. The trace
// keeps the latest traceTail lines and drops the oldest.
void Driver::note(const std::string& line) {
    mix(report_.digest, line);
    // The line end separates the notes: without it, "ab" then "c" would hash like "a" then "bc".
    mixValue(report_.digest, '\n');
    tail_.push_back(std::to_string(report_.frames) + " " + line);
    while (tail_.size() > options_.traceTail) tail_.pop_front();
}

// A stopped script is kept apart from the violations: it shows in the summary without counting as
// a broken promise.
void Driver::noteScriptStop(const std::string& why) {
    note(why);
    report_.scriptStops.push_back("frame " + std::to_string(report_.frames) + ": " + why);
}

void Driver::harvest() {
    // The constructor's first start comes here before there is a game to read.
    if (!game_) return;
    for (const eng::LogLine& l : eng::logLines()) {
        if (l.level != eng::LogLevel::Warn && l.level != eng::LogLevel::Error) continue;
        const std::string key = l.tag + ": " + l.text;
        // At most 200 different messages are kept. Once the table is full, those already in it go
        // on being counted and new ones are dropped.
        if (report_.warnings.size() < 200 || report_.warnings.count(key)) ++report_.warnings[key];
    }
    for (const std::string& m : eng::Assets::get().missing()) report_.missingAssets.insert(m);
}

// Used for the first start and again after the app has ended. The report, digest, trace and
// generator carry on across starts; the game and its settings are new.
void Driver::startApp() {
    // Has to come before the reset below, which wipes the assets' list of missing names.
    harvest();
    game_.reset();  // the old host resets the stage, the bridge, audio and assets
    GameOptions o;
    o.device = kDevices[rng_() % std::size(kDevices)];
    // The first four entries are "0", "21", "100" and "50". Keep the fitting heights at the front
    // when adding to the list.
    o.banner = kBanners[rng_() % 4];  // starts with a height that fits
    o.iconLoaded = kYesNo[rng_() % std::size(kYesNo)];
    o.seed = rng_();
    o.offWindowTouches = true;  // drags that leave the window are part of the monkey's input
    game_ = std::make_unique<GameHarness>(o);
    eng::setLogQuiet(true);
    ++report_.starts;
    note("start " + std::to_string(static_cast<int>(o.device.width)) + "x" +
         std::to_string(static_cast<int>(o.device.height)) + " banner=" + o.banner + " icon=" + o.iconLoaded);
    // Each new app needs the checker set again, since the old host reset the stage. It is done
    // before startGame so that frames drawn during start-up are checked too.
    eng::Stage::get().setRenderer(checker_.get());
    if (!game_->startGame()) report_.violations.push_back("start-up failed");
    // Cleared even when the start failed, so the next frame call goes on with this app instead of
    // starting another.
    ended_ = false;
}

eng::Layer* Driver::screenLayer() const {
    eng::Scene* s = eng::Stage::get().runningScene();
    return s ? s->screenLayer() : nullptr;
}

// Empty when there is no running scene or it has no screen layer, so callers can compare the name
// without a null check.
std::string Driver::screen() const {
    eng::Layer* l = screenLayer();
    return l ? l->typeName() : "";
}

eng::Size Driver::windowPixels() const { return eng::Stage::get().devicePixelSize(); }

// Gives the device pixel to touch for a node that is active, shown and at least partly in the
// window. The centre itself may lie outside: a box from x -70 to 30 passes with its centre at -20.
// When the node is refused, pixels keeps its old value, and eventDrag and eventRub use that as
// their fallback.
bool Driver::centreOf(const eng::Node* node, eng::Vec2& pixels) const {
    eng::Rect r;
    if (!node || !node->isActive() || !shownThroughParents(node) || !worldBox(node, r)) return false;
    if (!r.intersectsRect(designWindow())) return false;
    pixels = game_->designToPixels(r.center());
    return std::isfinite(pixels.x) && std::isfinite(pixels.y);
}

// Runs once for each drawn frame and mixes in the screen, the clock, the scene changes, the pop-up
// flag and the screen's probes. Runs that part ways in one of these get different digests even
// when their input was the same.
void Driver::hashState() {
    auto& stage = eng::Stage::get();
    const std::string type = screen();
    mix(report_.digest, type);
    mixValue(report_.digest, stage.clockMicros());
    mixValue(report_.digest, stage.sceneChanges());
    mixValue(report_.digest, open_check);
    ++report_.framesPerScreen[type.empty() ? "(none)" : type];
    for (const StepProbe& p : stepProbes()) {
        if (type != p.layer) continue;
        // A matching name means there is a layer, so the reader gets no null pointer.
        const int step = p.read(screenLayer());
        mixValue(report_.digest, step);
        // A new entry starts at 0, so a screen whose probe stays at its lowest value is still
        // listed.
        int& deepest = report_.deepestStep[type + " " + p.what];
        deepest = std::max(deepest, step);
    }
}

// Runs one frame, or first starts the app anew if it ended before. False means the app ended in
// this frame: callers must stop their gesture at once, because the next call replaces the game and
// the nodes they hold are gone.
bool Driver::frame() {
    if (ended_) startApp();
    game_->frames(1);
    if (eng::Stage::get().hasEnded()) {
        note("application ended");
        ended_ = true;
        return false;
    }
    return true;
}

void Driver::onFrame() {
    // Counted before the checks, so the first frame is reported as frame 1.
    ++report_.frames;
    hashState();
    for (const std::string& v : checkInvariants(*game_)) {
        // Once the limit is reached, later violations are dropped and the earliest stay. The trace
        // is copied with each one recorded, so it shows what led up to it.
        if (report_.violations.size() < options_.maxViolations) {
            report_.violations.push_back("frame " + std::to_string(report_.frames) + " (" + screen() + "): " + v);
            report_.tail.assign(tail_.begin(), tail_.end());
        }
    }
    // The fake SDK records every call; a long run only needs the recent ones.
    if (game_->sdk().calls().size() > 10000) game_->sdk().clearCalls();
}

// Stops at the frame in which the app ends. Zero frames count as success.
bool Driver::frames(int n) {
    for (int i = 0; i < n; ++i)
        if (!frame()) return false;
    return true;
}

// Seconds are turned into frames at 60 a second: 5.0 gives at most 300. The condition is tested
// before each frame and once after the last, so one that already holds costs no frame. False means
// the time ran out or the app ended.
bool Driver::waitUntil(const std::function<bool()>& pred, double maxSeconds) {
    const int limit = static_cast<int>(maxSeconds * 60);
    for (int i = 0; i < limit; ++i) {
        if (pred()) return true;
        if (!frame()) return false;
    }
    return pred();
}

// The line is noted before the touch is passed on; the caller runs the frames that follow. The
// level drivers work on the harness directly, so their touches are not noted here and reach the
// digest through the state they change.
void Driver::down(eng::Vec2 p, int id) {
    note("down " + std::to_string(id) + " " + px(p));
    game_->touchDown(p, id);
}
void Driver::move(eng::Vec2 p, int id) {
    note("move " + std::to_string(id) + " " + px(p));
    game_->touchMove(p, id);
}
void Driver::up(eng::Vec2 p, int id) {
    note("up " + std::to_string(id) + " " + px(p));
    game_->touchUp(p, id);
}
void Driver::cancel(eng::Vec2 p, int id) {
    note("cancel " + std::to_string(id) + " " + px(p));
    game_->touchCancel(p, id);
}
void Driver::key(int code) {
    note("key " + std::to_string(code));
    game_->keyRelease(code);
}

// ---------------------------------------------------------------------------------------------
// Scripted stretches: the way a child who knows the game goes deeper.

namespace {

// Taps the node now and then until the screen changes to `to`; false when it never does.
bool tapUntilScreen(Driver& d, const std::function<eng::Node*()>& node, const std::string& to,
                    double maxSeconds = 12.0) {
    // Twelve seconds give 24 tries, each a tap and then about half a second for the screen to
    // change.
    const int tries = static_cast<int>(maxSeconds / 0.5);
    for (int i = 0; i < tries; ++i) {
        if (d.screen() == to) return true;
        eng::Vec2 p;
        // The node is looked up afresh on each try, because a scene change can leave an older
        // pointer dangling.
        if (node() && d.centreOf(node(), p)) {
            d.down(p);
            if (!d.frame()) return false;
            d.up(p);
        }
        if (!d.frames(30)) return false;
    }
    return d.screen() == to;
}

template <class T>
T* layerOf(Driver& d) {
    // Null when another screen is up, which callers take as a reason to stop.
    return dynamic_cast<T*>(d.screenLayer());
}

// From the splash or menu screens as far as the level-select screen.
bool toLevelSelect(Driver& d) {
    // The way leads forward only. From the splash both steps run in turn, from the main menu just
    // the second; from a level neither applies and the last line answers false.
    if (d.screen() == "Loding_Screen_Quorbel" &&
        !tapUntilScreen(
            d, [&d]() -> eng::Node* { auto* l = layerOf<Loding_Screen_Quorbel>(d); return l ? l->playButton() : nullptr; },
            "Main_Screen"))
        return false;
    if (d.screen() == "Main_Screen" &&
        !tapUntilScreen(
            d, [&d]() -> eng::Node* { auto* l = layerOf<Main_Screen>(d); return l ? l->playButton() : nullptr; },
            "Level_Screen"))
        return false;
    return d.screen() == "Level_Screen";
}

// A level that is already open counts as reached and is left as it stands. With a different level
// open the answer is false, since toLevelSelect has no way back.
bool toLevel(Driver& d, int level, const char* layer) {
    if (d.screen() == layer) return true;
    if (!toLevelSelect(d)) return false;
    return tapUntilScreen(
        d, [&d, level]() -> eng::Node* { auto* l = layerOf<Level_Screen>(d); return l ? l->levelButton(level) : nullptr; },
        layer);
}

// Plays level 1 from its current step for a few steps (as far as the level's driver can).
bool playClinic(Driver& d) {
    if (!toLevel(d, 1, "Clinic_View")) return false;
    auto* view = layerOf<Clinic_View>(d);
    // An open exit pop-up holds the game clock, so the driver would wait in vain.
    if (!view || open_check != 0) return false;
    ClinicDriver::Options o;
    o.bacteria = ClinicDriver::Bacteria::Chase;  // the generator was not scripted before the build
    o.waitSeconds = 30.0;
    o.maxRubEvents = 600;
    ClinicDriver driver(d.game(), o);
    driver.attach(view);
    // The last step is included: from step 5 with a draw of 3, steps 5 to 8 are played.
    const int last = view->stepNo + std::uniform_int_distribution<int>(0, 12)(d.rng());
    // The step is read from the game after each play instead of being counted up, so the loop
    // follows wherever the level went.
    for (int step = view->stepNo; step <= last && driver.hasPlayer(step); step = view->stepNo) {
        d.note("clinic step " + std::to_string(step));
        if (!driver.playStep(step)) {
            d.noteScriptStop("clinic driver stopped: " + driver.failure());
            return false;
        }
        // Has to come before the loop reads view again, as the view goes with its scene. The app's
        // end is asked for directly because the level driver runs its frames past Driver::frame.
        if (d.screen() != "Clinic_View" || eng::Stage::get().hasEnded()) return false;
    }
    return true;
}

// Levels 2 and 3 keep no single step number, so their drivers play only from a fresh build:
// the first few stages or phases, then the monkey goes on from there.
bool playLeg(Driver& d) {
    // The screen is tested first because toLevel answers true for a level that is already open,
    // and this driver needs one just built.
    if (d.screen() == "Leg_View" || !toLevel(d, 2, "Leg_View")) return false;
    auto* view = layerOf<Leg_View>(d);
    if (!view) return false;
    LegDriver driver(d.game());
    driver.attach(view);
    // Both ends can be drawn, so the stretch may go as far as Magnifier.
    const int last = std::uniform_int_distribution<int>(0, static_cast<int>(LegDriver::Stage::Magnifier))(d.rng());
    d.note("leg stages to " + std::string(LegDriver::nameOf(static_cast<LegDriver::Stage>(last))));
    if (!driver.playStages(LegDriver::Stage::CottonStand, static_cast<LegDriver::Stage>(last))) {
        d.noteScriptStop("leg driver stopped: " + driver.failure());
        return false;
    }
    return true;
}

bool playFracture(Driver& d) {
    if (d.screen() == "leg_fracture" || !toLevel(d, 3, "leg_fracture")) return false;
    auto* view = layerOf<leg_fracture>(d);
    if (!view) return false;
    FractureDriver driver(d.game());
    driver.attach(view);
    using Phase = bool (FractureDriver::*)();
    const Phase phases[] = {&FractureDriver::playSkin, &FractureDriver::playIncision, &FractureDriver::playRetractor,
                            &FractureDriver::playBoneCleaning, &FractureDriver::playPlateScrews,
                            &FractureDriver::playClosing, &FractureDriver::playPlaster};
    // Phases are played from the first on, since each builds on the state the one before left: a
    // draw of 3 plays skin, incision and retractor.
    const int count = std::uniform_int_distribution<int>(1, static_cast<int>(std::size(phases)))(d.rng());
    for (int i = 0; i < count; ++i) {
        d.note("fracture phase " + std::to_string(i + 1));
        if (!(driver.*phases[i])()) {
            d.noteScriptStop("fracture driver stopped in phase " + std::to_string(i + 1) + ": " + driver.failure());
            return false;
        }
        // Leaving the level destroys the view the driver is attached to, so the next phase must
        // not begin.
        if (d.screen() != "leg_fracture") return false;
    }
    return true;
}

bool playGirl(Driver& d) {
    // The level may already be under way: the step number tells the driver where to go on, so no
    // fresh build is needed.
    if (!toLevel(d, 4, "DadoDirOzizuva")) return false;
    auto* view = layerOf<DadoDirOzizuva>(d);
    if (!view || open_check != 0) return false;
    GirlDriver driver(d.game());
    driver.attach(view);
    const int players = std::uniform_int_distribution<int>(1, 8)(d.rng());
    d.note("girl players " + std::to_string(players) + " from step " + std::to_string(view->stepNo));
    if (!driver.playOn(players)) {
        d.noteScriptStop("girl driver stopped: " + driver.failure());
        return false;
    }
    return true;
}

}  // namespace

const char* levelLayer(int level) {
    static const char* const kLayers[] = {"Clinic_View", "Leg_View", "leg_fracture", "DadoDirOzizuva"};
    // A number outside 1 to 4 gives an empty string and not null, so callers can build text from
    // it.
    return level >= 1 && level <= 4 ? kLayers[level - 1] : "";
}

bool enterLevel(Driver& d, int level) { return toLevel(d, level, levelLayer(level)); }

// eventScript draws these with equal chances, so listing level 1's play twice gives it 2 draws in
// 10. Scripts start from whatever screen is up and answer false when they cannot go on from there.
const std::vector<Script>& scripts() {
    static const std::vector<Script> kScripts = {
        {"to-level-select", [](Driver& d) { return toLevelSelect(d); }},
        {"to-level-1", [](Driver& d) { return toLevel(d, 1, "Clinic_View"); }},
        {"play-level-1", playClinic},
        {"play-level-1 again", playClinic},
        {"to-level-2", [](Driver& d) { return toLevel(d, 2, "Leg_View"); }},
        {"play-level-2", playLeg},
        {"play-level-3", playFracture},
        {"to-level-3", [](Driver& d) { return toLevel(d, 3, "leg_fracture"); }},
        {"to-level-4", [](Driver& d) { return toLevel(d, 4, "DadoDirOzizuva"); }},
        {"play-level-4", playGirl},
    };
    return kScripts;
}

// ---------------------------------------------------------------------------------------------
// Random events.

namespace {

// Both ends can come up, so an index into an array needs its size less one as the upper end.
int uniform(std::mt19937& r, int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(r); }
float uniformF(std::mt19937& r, float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(r); }
bool chance(std::mt19937& r, double p) { return std::uniform_real_distribution<double>(0, 1)(r) < p; }

// A touchable node as it stood when the list was made. The weight counts relative to the others in
// the same list. Do not keep one over a frame, since the node may be gone by then.
struct Target {
    const eng::Node* node;
    eng::Vec2 pixels;
    double weight;
};

// Nodes worth touching, weighted: buttons and the clinic's tools above pictures, pictures above
// full-screen backdrops.
std::vector<Target> targets(Driver& d) {
    std::vector<Target> out;
    const eng::Size win = d.windowPixels();
    const double windowArea = static_cast<double>(win.width) * win.height;
    auto* clinic = dynamic_cast<Clinic_View*>(d.screenLayer());
    for (eng::Node* n : d.game().allNodes()) {
        const auto* sprite = dynamic_cast<const eng::Sprite*>(n);
        const bool skeleton = dynamic_cast<const eng::Skeleton*>(n) != nullptr;
        const bool button = dynamic_cast<const eng::Button*>(n) != nullptr;
        // A sprite with no picture name is skipped unless it is also a button or a skeleton.
        if (!button && !skeleton && !(sprite && !sprite->pictureName().empty())) continue;
        eng::Vec2 p;
        if (!d.centreOf(n, p)) continue;
        double w = button ? 6 : skeleton ? 3 : 2;
        eng::Rect r;
        worldBox(n, r);
        // The box is in design units, so the stretch brings it to device pixels, the unit of
        // windowArea.
        const double area = r.size.width * eng::Stage::get().stretchX() * r.size.height * eng::Stage::get().stretchY();
        // The rules from here on override the ones before, so the order matters: a clinic tool
        // that covers over half the window still ends up at 12, not 0.5.
        if (area > 0.5 * windowArea) w = 0.5;
        if (clinic && (n == clinic->toolSlot || n == clinic->foot || n == clinic->woundSprite)) w = 12;
        // Leaving the level is one tap away; a child taps it, but not all the time.
        if (clinic && (n == clinic->levelButton || n == clinic->nextButton)) w = 1;
        out.push_back({n, p, w});
    }
    return out;
}

// Draws a point along the weights laid end to end. With weights 6, 2 and 12 and a draw of 7, the
// first takes off 6 and the remaining 1 falls in the second. The result points into the caller's
// list, which has to outlive it; an empty list gives null.
const Target* pick(std::mt19937& r, const std::vector<Target>& ts) {
    double total = 0;
    for (const Target& t : ts) total += t.weight;
    if (ts.empty() || total <= 0) return nullptr;
    double x = std::uniform_real_distribution<double>(0, total)(r);
    for (const Target& t : ts) {
        if (x < t.weight) return &t;
        x -= t.weight;
    }
    // Rounding in the subtractions can carry x past the last weight, so the last target takes what
    // is left.
    return &ts.back();
}

// A margin widens the area on all four sides, so that some points fall just outside the window.
eng::Vec2 randomPoint(Driver& d, float margin = 0.f) {
    const eng::Size w = d.windowPixels();
    return {uniformF(d.rng(), -margin, w.width + margin), uniformF(d.rng(), -margin, w.height + margin)};
}

eng::Vec2 jitter(Driver& d, eng::Vec2 p, float amount) {
    return {p.x + uniformF(d.rng(), -amount, amount), p.y + uniformF(d.rng(), -amount, amount)};
}

eng::Vec2 anyPoint(Driver& d) {
    const auto ts = targets(d);
    // With something to aim at, 85 in 100 points land within 8 pixels of its centre along each
    // axis; the rest fall anywhere in the window. The list is kept in a local because the picked
    // pointer refers into it.
    if (const Target* t = pick(d.rng(), ts); t && chance(d.rng(), 0.85)) return jitter(d, t->pixels, 8.f);
    return randomPoint(d);
}

// A drag from a to b in `steps` moves, one frame apart; a second finger may join.
bool drag(Driver& d, eng::Vec2 a, eng::Vec2 b, int steps, bool lift = true) {
    d.down(a);
    if (!d.frame()) return false;
    for (int i = 1; i <= steps; ++i) {
        // Runs from 1/steps to exactly 1, so the last move ends at b give or take the jitter.
        // steps must be at least 1 for the drag to move at all.
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        d.move(jitter(d, a + (b - a) * t, 3.f));
        if (chance(d.rng(), 0.02)) {
            // The other finger has its own id and is lifted again before the drag's next move.
            const eng::Vec2 q = anyPoint(d);
            d.down(q, 1);
            if (!d.frame()) return false;
            d.up(q, 1);
        }
        if (!d.frame()) return false;
    }
    // Without the lift the finger stays down, and the caller has to end the touch, as
    // eventWanderOff does.
    if (!lift) return true;
    if (chance(d.rng(), 0.1))
        d.cancel(b);
    else
        d.up(b);
    return d.frame();
}

bool eventTap(Driver& d) {
    const eng::Vec2 p = anyPoint(d);
    d.down(p);
    // The finger rests for one to three frames, so both quick and slightly held taps occur.
    if (!d.frames(uniform(d.rng(), 1, 3))) return false;
    d.up(p);
    return d.frame();
}

bool eventTapAnywhere(Driver& d) {
    const eng::Vec2 p = randomPoint(d, 20.f);
    d.down(p);
    if (!d.frame()) return false;
    d.up(p);
    return d.frame();
}

bool eventDrag(Driver& d) {
    eng::Vec2 a = anyPoint(d), b = anyPoint(d);
    // In level 1, often the tool from its slot to the step's hit box, as the step asks.
    if (auto* clinic = dynamic_cast<Clinic_View*>(d.screenLayer()); clinic && chance(d.rng(), 0.5)) {
        // If the slot or the hit box cannot be touched, a and b keep the random points drawn above
        // and the drag goes ahead with those.
        d.centreOf(clinic->toolSlot, a);
        const eng::Node* to = chance(d.rng(), 0.7) ? clinic->firstHitBox : clinic->secondHitBox;
        if (d.centreOf(to, b)) b = jitter(d, b, 20.f);
    }
    // Half the drags are flicks of up to 6 moves, the others take 10 to 60 frames, so both jumps
    // over a target and slow passes occur.
    const int steps = chance(d.rng(), 0.5) ? uniform(d.rng(), 1, 6) : uniform(d.rng(), 10, 60);
    return drag(d, a, b, steps);
}

// A drag that leaves the window and lifts (or is cancelled) out there.
bool eventWanderOff(Driver& d) {
    const eng::Size w = d.windowPixels();
    const eng::Vec2 a = anyPoint(d);
    eng::Vec2 b;
    // The end point lies up to 300 pixels beyond one of the four edges, picked with equal chances;
    // along that edge it stays within the window's span.
    switch (uniform(d.rng(), 0, 3)) {
        case 0: b = {-uniformF(d.rng(), 1, 300), uniformF(d.rng(), 0, w.height)}; break;
        case 1: b = {w.width + uniformF(d.rng(), 1, 300), uniformF(d.rng(), 0, w.height)}; break;
        case 2: b = {uniformF(d.rng(), 0, w.width), -uniformF(d.rng(), 1, 300)}; break;
        default: b = {uniformF(d.rng(), 0, w.width), w.height + uniformF(d.rng(), 1, 300)}; break;
    }
    if (!drag(d, a, b, uniform(d.rng(), 5, 40), false)) return false;
    if (chance(d.rng(), 0.3)) {  // and back in before the lift
        if (!drag(d, b, anyPoint(d), uniform(d.rng(), 3, 20), false)) return false;
    }
    if (chance(d.rng(), 0.5)) d.up(b); else d.cancel(b);
    return d.frame();
}

// Rubbing to and fro over one spot, as the cleaning and cream steps want.
bool eventRub(Driver& d) {
    const eng::Vec2 c = anyPoint(d);
    eng::Vec2 start = c;
    // Often the rub starts on the tool.
    if (auto* clinic = dynamic_cast<Clinic_View*>(d.screenLayer()); clinic && chance(d.rng(), 0.6))
        d.centreOf(clinic->toolSlot, start);
    d.down(start);
    if (!d.frame()) return false;
    const float amp = uniformF(d.rng(), 10.f, 120.f);
    const int strokes = uniform(d.rng(), 8, 80);
    for (int i = 0; i < strokes; ++i) {
        // A new angle over the full circle each frame puts the finger on a ring around c, so one
        // move can jump by up to twice amp.
        const float ang = uniformF(d.rng(), 0.f, 6.2832f);
        d.move({c.x + amp * std::cos(ang), c.y + amp * std::sin(ang)});
        if (!d.frame()) return false;
    }
    d.up(c);
    return d.frame();
}

bool eventKey(Driver& d) {
    // Besides Back, codes from 0 to 300 are sent whether or not the game knows them.
    d.key(chance(d.rng(), 0.85) ? static_cast<int>(eng::KeyCode::Back) : uniform(d.rng(), 0, 300));
    return d.frame();
}

bool eventBackground(Driver& d) {
    switch (uniform(d.rng(), 0, 3)) {
        case 0:  // away and back
            d.note("background");
            d.game().background();
            if (!d.frames(uniform(d.rng(), 1, 30))) return false;
            d.note("foreground");
            d.game().foreground();
            break;
        case 1:  // a second notice while away
            d.note("background twice");
            d.game().background();
            d.game().background();
            if (!d.frames(5)) return false;
            d.note("foreground twice");
            d.game().foreground();
            d.game().foreground();
            break;
        case 2:  // a touch held while the app goes away
        {
            const eng::Vec2 p = anyPoint(d);
            d.down(p);
            if (!d.frame()) return false;
            d.note("background held");
            d.game().background();
            // Frames go on running while the game is in the background, so the promises are
            // checked there as well.
            if (!d.frames(3)) return false;
            d.note("foreground");
            d.game().foreground();
            // The lift comes after the return, so the game gets the end of a touch that began
            // before it went away.
            d.up(p);
            break;
        }
        default:
            // Here the notice comes without a matching trip to the background.
            d.note("foreground only");
            d.game().foreground();
            break;
    }
    return d.frame();
}

// Changes what the fake SDK will answer from now on. The new answers outlast the event, so later
// events play under them.
bool eventSdk(Driver& d) {
    FakeSdk& sdk = d.game().sdk();
    switch (uniform(d.rng(), 0, 3)) {
        case 0: {
            // Drawn from the whole list, unlike at start-up, so the game also meets answers that
            // hold no usable height.
            const std::string b = kBanners[uniform(d.rng(), 0, static_cast<int>(std::size(kBanners)) - 1)];
            d.note("banner " + b);
            sdk.setBannerHeight(b);
            break;
        }
        case 1: {
            const std::string y = kYesNo[uniform(d.rng(), 0, static_cast<int>(std::size(kYesNo)) - 1)];
            d.note("icon " + y);
            sdk.setIconLoaded(y);
            break;
        }
        case 2: {
            const std::string y = kYesNo[uniform(d.rng(), 0, static_cast<int>(std::size(kYesNo)) - 1)];
            d.note("alert " + y);
            sdk.setAlertLoaded(y);
            break;
        }
        default: {
            // Off is drawn 7 times in 10, so null answers tend not to last long.
            const bool on = chance(d.rng(), 0.3);
            d.note(std::string("null answers ") + (on ? "on" : "off"));
            sdk.setNullAnswers(on);
            break;
        }
    }
    return d.frame();
}

bool eventIdle(Driver& d) {
    // Mostly up to half a second; 3 times in 10 it is longer, up to 4 seconds at 60 frames a
    // second.
    const int n = chance(d.rng(), 0.7) ? uniform(d.rng(), 1, 30) : uniform(d.rng(), 30, 240);
    d.note("idle " + std::to_string(n));
    return d.frames(n);
}

bool eventScript(Driver& d) {
    const auto& all = scripts();
    const Script& s = all[static_cast<std::size_t>(uniform(d.rng(), 0, static_cast<int>(all.size()) - 1))];
    d.note(std::string("script ") + s.name);
    const bool done = s.play(d);
    d.note(std::string("script ") + s.name + (done ? " done" : " stopped"));
    // True even when the script stopped: the stop is in the trace, and the run goes on from the
    // screen it left.
    return true;
}

// Weights are shares of their sum, not percentages. With scripts the sum is 94, so a tap, at 30,
// comes up about 32 times in 100.
struct EventKind {
    const char* name;
    double weight;
    bool (*play)(Driver&);
};

}  // namespace

Report run(const Options& options) {
    Driver d(options);
    std::vector<EventKind> kinds = {
        {"tap", 30, eventTap},         {"tap anywhere", 6, eventTapAnywhere}, {"drag", 22, eventDrag},
        {"wander off", 5, eventWanderOff}, {"rub", 9, eventRub},            {"key", 4, eventKey},
        {"background", 3, eventBackground}, {"sdk", 3, eventSdk},           {"idle", 10, eventIdle},
    };
    // Added before the total is taken, or its weight would be missing from the draw.
    if (options.scripted) kinds.push_back({"script", 2, eventScript});
    double total = 0;
    for (const EventKind& k : kinds) total += k.weight;

    // The first event of a run goes deep, so that even short runs reach a level.
    if (options.scripted) {
        d.note("script play-level-1");
        // The result is not needed: whether or not the level was reached, the events go on from
        // the screen that is up.
        playClinic(d);
    }
    for (int e = 0; e < options.events; ++e) {
        double x = std::uniform_real_distribution<double>(0, total)(d.rng());
        // The last kind stands ready in case rounding leaves x beyond the final weight.
        const EventKind* kind = &kinds.back();
        for (const EventKind& k : kinds) {
            if (x < k.weight) {
                kind = &k;
                break;
            }
            x -= k.weight;
        }
        // An event answers false when the app ended under it. No handling is needed here, as the
        // next frame call starts the app anew.
        kind->play(d);
    }
    Report r = d.finish();
    r.events = options.events;
    return r;
}

}  // namespace monkey
