// The soft-lock check: a level played by its driver with clumsy input thrown into the
// driver's own gestures (early lifts, re-grabs while the tool flies home, a second finger, the
// exit pop-up opened mid-drag and closed with No, trips to the background), then finished by
// a fresh driver from wherever it stands.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <sstream>

#include "app/GameApp.h"
#include "eng/eng.h"
#include "monkey/monkey.h"
#include "scenes/foot_clinic/Clinic_View.h"
#include "scenes/girl_leg_surgery/DadoDirOzizuva.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Exit_PopUp_Ad_View.h"
#include "support/clinic_driver.h"
#include "support/fracture_driver.h"
#include "support/girl_driver.h"
#include "support/leg_driver.h"

namespace monkey {

namespace {

// A clumsy stretch waits less for a state than the finish does: it is expected to derail.
constexpr double kStretchWaitSeconds = 5.0;
constexpr int kStretchRubEvents = 2000;
constexpr int kMaxStretchFailures = 40;  // then the stretch ends where it stands
constexpr int kNoButtonWaitFrames = 120;  // for the pop-up's No to come on screen
constexpr int kSecondFinger = 1, kPopUpFinger = 2;

// Players in the order of play of each level, roughly: a stretch plays a random share of them.
constexpr int kLevelPlayers[] = {37, 24, 36, 20};

// What one level's driver offers the check.
class LevelPlay {
public:
    virtual ~LevelPlay() = default;
    virtual bool playOn(int steps) = 0;
    virtual bool finishLevel() = 0;
    virtual bool levelDone() const = 0;
    virtual std::string failure() const = 0;
};

template <class D, class View>
class LevelPlayOf : public LevelPlay {
public:
    LevelPlayOf(GameHarness& h, typename D::Options o, View* v) : d_(h, o) { d_.attach(v); }
    bool playOn(int steps) override { return d_.playOn(steps); }
    bool finishLevel() override { return d_.finishLevel(); }
    bool levelDone() const override { return d_.levelDone(); }
    std::string failure() const override { return d_.failure(); }

private:
    D d_;
};

template <class D, class View>
std::unique_ptr<LevelPlay> playOf(Driver& d, double waitSeconds, bool stretch) {
    auto* v = dynamic_cast<View*>(d.screenLayer());
    if (!v) return nullptr;
    typename D::Options o;
    o.waitSeconds = waitSeconds;
    if (stretch) o.maxRubEvents = std::min(o.maxRubEvents, kStretchRubEvents);
    if constexpr (std::is_same_v<D, ClinicDriver>) o.bacteria = ClinicDriver::Bacteria::Chase;
    return std::make_unique<LevelPlayOf<D, View>>(d.game(), o, v);
}

// The stretch's driver waits and rubs less long than the finishing one: it is there to derail.
std::unique_ptr<LevelPlay> levelPlay(Driver& d, int level, bool stretch) {
    const double wait = stretch ? kStretchWaitSeconds : FinishOptions::kFinishWaitSeconds;
    switch (level) {
        case 1: return playOf<ClinicDriver, Clinic_View>(d, wait, stretch);
        case 2: return playOf<LegDriver, Leg_View>(d, wait, stretch);
        case 3: return playOf<FractureDriver, leg_fracture>(d, wait, stretch);
        case 4: return playOf<GirlDriver, DadoDirOzizuva>(d, wait, stretch);
        default: return nullptr;
    }
}

std::string px(eng::Vec2 p) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.0f,%.0f", p.x, p.y);
    return buf;
}

bool shown(const eng::Node* n) {
    for (; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// The No button of the pop-up on screen (those closed before stay in the scene, parked).
bool noOnScreen(Driver& d, eng::Vec2& pixels) {
    for (eng::Node* n : d.game().allNodes())
        if (auto* p = dynamic_cast<Exit_PopUp_Ad_View*>(n); p && d.centreOf(p->noButton(), pixels)) return true;
    return false;
}

// Clumsy plans thrown into a gesture of the driver's, at one of its first moves.
class Clumsy {
public:
    enum class Plan { None, EarlyLift, SecondFinger, PopUp, Background };

    Clumsy(Driver& d, double share, std::vector<std::string>& stretch) : d_(d), share_(share), stretch_(stretch) {}

    // Sees every touch the level's driver queues, before it is queued.
    void onDriverTouch(eng::InputDispatcher::Phase phase, eng::Vec2 pixels) {
        if (injecting_) return;
        using Phase = eng::InputDispatcher::Phase;
        if (phase == Phase::Down) {
            log("down " + px(pixels));
            tool_ = toolAt(pixels);
            downAt_ = pixels;
            moves_ = 0;
            plan_ = choosePlan();
            trigger_ = chance(0.7) ? 1 : uniform(2, 6);
        } else if (phase == Phase::Move) {
            logMove(pixels);
            if (plan_ != Plan::None && ++moves_ == trigger_) {
                injecting_ = true;
                play(pixels);
                injecting_ = false;
                plan_ = Plan::None;
            }
        } else {
            log(std::string(phase == Phase::Up ? "up " : "cancel ") + px(pixels));
            plan_ = Plan::None;
        }
        last_ = pixels;
    }

    // Lifts every finger a plan or a derailed driver may have left down, and closes a pop-up
    // left open.
    void release() {
        injecting_ = true;
        for (int id : {0, kSecondFinger, kPopUpFinger}) d_.game().touchUp(last_, id);
        d_.frame();
        closePopUp();
        injecting_ = false;
    }

    int plans() const { return plans_; }

private:
    int uniform(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(d_.rng()); }
    bool chance(double p) { return std::uniform_real_distribution<double>(0, 1)(d_.rng()) < p; }

    Plan choosePlan() {
        if (!chance(share_)) return Plan::None;
        switch (uniform(0, 9)) {
            case 0: case 1: case 2: case 3: case 4: return Plan::EarlyLift;
            case 5: case 6: return Plan::SecondFinger;
            case 7: case 8: return Plan::PopUp;
            default: return Plan::Background;
        }
    }

    void log(const std::string& line) {
        stretch_.push_back(std::to_string(d_.report().frames) + " " + line);
        moveRun_ = 0;
    }
    // Runs of moves (rubs) are kept as one line: how many, and where the last went.
    void logMove(eng::Vec2 p) {
        if (moveRun_ > 0 && !stretch_.empty()) stretch_.pop_back();
        ++moveRun_;
        const int run = moveRun_;
        stretch_.push_back(std::to_string(d_.report().frames) + " move " + px(p) +
                           (run > 1 ? " (" + std::to_string(run) + " moves)" : ""));
        moveRun_ = run;
    }
    void inject(const std::string& what) {
        log("* " + what);
        d_.note("clumsy " + what);
    }

    // The smallest picture shown under the point: the tool the gesture picks up.
    const eng::Node* toolAt(eng::Vec2 pixels) const {
        const eng::Node* best = nullptr;
        double bestArea = 0;
        for (eng::Node* n : d_.game().allNodes()) {
            if (!dynamic_cast<eng::Sprite*>(n) || !shown(n)) continue;
            eng::Vec2 c;
            if (!d_.centreOf(n, c)) continue;
            const eng::Node* parent = n->getParent();
            const eng::Rect local = n->getBoundingBox();
            const eng::Rect r = parent ? parent->nodeToWorldTransform().applyToRect(local) : local;
            // The box in device pixels (their y runs downwards).
            const eng::Vec2 a = d_.game().designToPixels(r.origin);
            const eng::Vec2 b = d_.game().designToPixels({r.origin.x + r.size.width, r.origin.y + r.size.height});
            if (pixels.x < std::min(a.x, b.x) || pixels.x > std::max(a.x, b.x) || pixels.y < std::min(a.y, b.y) ||
                pixels.y > std::max(a.y, b.y))
                continue;
            const double area = double(r.size.width) * r.size.height;
            if (area <= 0) continue;
            if (!best || area < bestArea) {
                best = n;
                bestArea = area;
            }
        }
        return best;
    }

    eng::Vec2 toolNow() const {
        eng::Vec2 c;
        if (tool_ && d_.centreOf(tool_, c)) return c;
        return downAt_;
    }

    eng::Vec2 worldOf(const eng::Node* n) const {
        const eng::Node* parent = n->getParent();
        return parent ? parent->convertToWorldSpace(n->getPosition()) : n->getPosition();
    }

    std::vector<std::pair<const eng::Node*, eng::Vec2>> spritePlaces() const {
        std::vector<std::pair<const eng::Node*, eng::Vec2>> out;
        eng::Vec2 c;
        for (eng::Node* n : d_.game().allNodes())
            if (dynamic_cast<eng::Sprite*>(n) && d_.centreOf(n, c)) out.emplace_back(n, worldOf(n));
        return out;
    }

    // The shown picture that moved most nearly as the finger did (device pixels): the tool
    // in the hand, which a lift sends home.
    const eng::Node* follower(const std::vector<std::pair<const eng::Node*, eng::Vec2>>& before,
                              eng::Vec2 fingerPixels) const {
        const eng::Vec2 o = d_.game().designToPixels({0, 0});
        const eng::Vec2 unit = d_.game().designToPixels({1, 1}) - o;
        if (unit.x == 0 || unit.y == 0) return nullptr;
        const eng::Vec2 finger{fingerPixels.x / unit.x, fingerPixels.y / unit.y};
        const double reach = std::hypot(finger.x, finger.y);
        if (reach < 1.0) return nullptr;
        const eng::Node* best = nullptr;
        double bestMiss = reach * 0.5;  // it must have come at least half way along
        eng::Vec2 c;
        for (const auto& [n, was] : before) {
            if (!d_.centreOf(n, c)) continue;
            const eng::Vec2 moved = worldOf(n) - was;
            const double miss = std::hypot(moved.x - finger.x, moved.y - finger.y);
            if (miss < bestMiss) {
                best = n;
                bestMiss = miss;
            }
        }
        return best;
    }

    std::string toolName() const {
        const auto* s = dynamic_cast<const eng::Sprite*>(tool_);
        return s && !s->pictureName().empty() ? "\"" + s->pictureName() + "\"" : "the down point";
    }

    void play(eng::Vec2 next) {
        ++plans_;
        const float u = std::uniform_real_distribution<float>(0.2f, 0.8f)(d_.rng());
        const eng::Vec2 mid = last_ + (next - last_) * u;
        switch (plan_) {
            case Plan::EarlyLift: {
                static const int kRetouchFrames[] = {1, 3, 6, 1, 3, 6, 2, 10, 20};
                const int k = kRetouchFrames[uniform(0, static_cast<int>(std::size(kRetouchFrames)) - 1)];
                const bool regrab = chance(0.75);
                inject("early lift at " + px(mid));
                const auto before = spritePlaces();
                d_.move(mid);
                d_.frame();
                if (const eng::Node* f = follower(before, mid - last_)) tool_ = f;  // what flies home
                d_.up(mid);
                d_.frames(k);
                if (regrab) {  // the driver's move goes on with this touch
                    const eng::Vec2 at = toolNow();
                    inject("re-touch after " + std::to_string(k) + " frames at " + px(at) + " on " + toolName());
                    d_.down(at);
                }
                break;
            }
            case Plan::SecondFinger: {
                const eng::Size w = d_.windowPixels();
                const eng::Vec2 at = chance(0.5) ? toolNow()
                                                 : eng::Vec2{w.width * std::uniform_real_distribution<float>(0.2f, 0.8f)(d_.rng()),
                                                             w.height * std::uniform_real_distribution<float>(0.2f, 0.8f)(d_.rng())};
                inject("second finger at " + px(at));
                d_.down(at, kSecondFinger);
                d_.frames(uniform(0, 3));
                if (chance(0.5)) {
                    d_.move(at + eng::Vec2{20, -15}, kSecondFinger);
                    d_.frame();
                }
                d_.up(at, kSecondFinger);
                break;
            }
            case Plan::PopUp: {
                inject("Back mid-drag at " + px(mid));
                d_.move(mid);
                d_.frame();
                d_.key(static_cast<int>(eng::KeyCode::Back));
                d_.frames(uniform(1, 30));
                closePopUp();
                break;
            }
            case Plan::Background: {
                inject("background mid-drag at " + px(mid));
                d_.move(mid);
                d_.frame();
                d_.game().background();
                d_.frames(uniform(1, 30));
                d_.note("foreground");
                d_.game().foreground();
                d_.frame();
                break;
            }
            case Plan::None: break;
        }
    }

    void closePopUp() {
        for (int i = 0; i < kNoButtonWaitFrames && open_check == 1; ++i) {
            eng::Vec2 no;
            if (noOnScreen(d_, no)) {
                log("* No on the exit pop-up");
                d_.down(no, kPopUpFinger);
                d_.frame();
                d_.up(no, kPopUpFinger);
                d_.frame();
                return;
            }
            d_.frame();
        }
    }

    Driver& d_;
    double share_;
    std::vector<std::string>& stretch_;
    Plan plan_ = Plan::None;
    int trigger_ = 1, moves_ = 0, plans_ = 0, moveRun_ = 0;
    const eng::Node* tool_ = nullptr;
    eng::Vec2 downAt_{0, 0}, last_{0, 0};
    bool injecting_ = false;
};

}  // namespace

std::string FinishReport::summary(bool withStretch) const {
    std::ostringstream s;
    s << "seed " << seed << " level " << level << ": " << (ok() ? "finished" : "NOT FINISHED") << " after "
      << players << " clumsy players (" << plans << " clumsy plans, " << stretch.size() << " events), " << frames
      << " frames";
    if (!failure.empty()) s << "\n  stuck: " << failure;
    for (const auto& v : violations) s << "\n  VIOLATION " << v;
    if (!ok() || withStretch) {
        s << "\n  the stretch that led there:";
        for (const auto& e : stretch) s << "\n    " << e;
    }
    return s.str();
}

FinishReport finishCheck(const FinishOptions& fo) {
    FinishReport r;
    r.seed = fo.seed;
    r.level = fo.level;
    Options o;
    o.seed = fo.seed * 4 + static_cast<uint32_t>(fo.level);
    o.events = 0;
    o.scripted = false;
    Driver d(o);
    auto done = [&] {
        const Report rep = d.finish();
        r.frames = rep.frames;
        r.violations = rep.violations;
        return r;
    };
    if (fo.level < 1 || fo.level > 4) {
        r.failure = "no level " + std::to_string(fo.level);
        return done();
    }
    if (!enterLevel(d, fo.level)) {
        r.failure = std::string("the menus did not lead to ") + levelLayer(fo.level);
        return done();
    }
    d.note("finish check, level " + std::to_string(fo.level));

    // The clumsy stretch: the driver plays on while plans derail its gestures.
    const int drawn = std::uniform_int_distribution<int>(1, kLevelPlayers[fo.level - 1])(d.rng());
    const int players = fo.stretchPlayers >= 0 ? fo.stretchPlayers : drawn;
    {
        Clumsy clumsy(d, fo.clumsyShare, r.stretch);
        d.game().onTouch = [&clumsy](eng::InputDispatcher::Phase phase, eng::Vec2 p) { clumsy.onDriverTouch(phase, p); };
        // Players that derailed do not count towards the depth the stretch goes to.
        int played = 0, failures = 0;
        while (played < players && failures < kMaxStretchFailures) {
            if (d.screen() != levelLayer(fo.level)) break;
            auto play = levelPlay(d, fo.level, true);
            if (!play || play->levelDone()) break;
            ++r.players;
            if (play->playOn(1)) {
                ++played;
            } else {
                ++failures;
                clumsy.release();
            }
        }
        clumsy.release();
        d.game().onTouch = nullptr;
        r.plans = clumsy.plans();
    }

    // The finish, from wherever the stretch left the level.
    if (d.screen() != levelLayer(fo.level)) {
        r.failure = "the stretch left the level for " + d.screen();
        return done();
    }
    if (fo.afterStretch) fo.afterStretch(d.game(), d.screenLayer());
    // A child cannot touch what rests off screen: the headless host could, so such a touch
    // counts as not finishing.
    std::string offScreen;
    d.game().onTouch = [&](eng::InputDispatcher::Phase phase, eng::Vec2 p) {
        const eng::Size w = d.windowPixels();
        if (phase == eng::InputDispatcher::Phase::Down && offScreen.empty() &&
            (p.x < 0 || p.y < 0 || p.x > w.width || p.y > w.height))
            offScreen = "the driver had to touch " + px(p) + ", off the " + px({w.width, w.height}) +
                        " screen (something it needs rests there), at frame " + std::to_string(d.report().frames);
    };
    auto play = levelPlay(d, fo.level, false);
    r.finished = play->finishLevel() && offScreen.empty();
    d.game().onTouch = nullptr;
    if (!r.finished) r.failure = offScreen.empty() ? play->failure() : offScreen;
    d.note(r.finished ? "finished" : "not finished: " + r.failure);
    return done();
}

}  // namespace monkey
