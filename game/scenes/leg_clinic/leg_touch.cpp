// Level 2: the tool-handling frame. Touch down works the scene buttons, then (touch lock
// clear) the magnifier and the cases of the open view; touch move drags the held tool and
// runs its contact case; touch up sends a held tool home. The per-tool constants of pick-up,
// drag and release are one table, read by the generic code below; what a step does on
// contact or when done is in the step files.
#include "app/GameApp.h"
#include "app/Kestrovane.h"
#include "eng/log.h"
#include "scenes/leg_clinic/Leg_View.h"
#include "screens/Loading_AD.h"

using eng::Vec2;

namespace {

using V = Leg_View;
using Tool = Leg_View::Tool;

// ---- scene buttons: tested first, on every touch down, whatever the lock -----------------
struct SceneButton {
    // A pointer to member keeps the table free of any particular view; onTouchDown binds it with
    // this->*, so one constant table serves every Leg_View.
    eng::Sprite* V::*node;
    // A lambda without captures converts to this plain function pointer, which is why the view
    // comes in as an argument.
    void (*press)(V& v);
};

// The test is the bounding box alone, with no check of visibility, so a button is taken out of use
// by its position and not by hiding it.
const SceneButton kSceneButtons[] = {
    {&V::levelButton,
     [](V& v) {
         if (open_check == 0) v.openExitPopUp();
         V::click();  // whether or not a pop-up opened
     }},
    {&V::moreGamesButton,
     [](V&) {
         V::click();
         Kestrovane::showMoreApps();
     }},
    // Parked above the screen until the level end brings it in.
    {&V::nextButton,
     [](V&) {
         // Check_level is set before Loading_AD::scene() runs, so whatever is built there can
         // already read the value 3.
         V::click();
         Check_level = 3;
         eng::Stage::get().replaceScene(Loading_AD::scene());
     }},
};

// ---- the tool table ------------------------------------------------------------------------
enum class PickUp { Tray, InPlace, Custom };
// PausedKept starts the noise silent and stores its id, so that a rub can resume it on contact and
// the release can pause it. PlayingNotKept is heard at once and leaves no id, so its rows release
// with StopAll. None means only that the generic pick-up starts no noise of its own kind; such a
// row may still name a file and an id.
enum class Noise { None, PausedKept, PlayingNotKept };
// Pause goes through the row's noiseId, so a row that uses it with the general release must have a
// non-null noiseId. StopAll needs no id but silences everything that is playing.
enum class ReleaseNoise { None, Pause, StopAll };

struct ToolRow {
    // Rows are found by position, kTools[static_cast<int>(t)], and this field takes no part in the
    // lookup. The table order must therefore follow the values of the Tool enum; a row inserted
    // out of place would give every later tool another tool's constants.
    Tool tool;
    PickUp pickUp;
    // Null for the bandage, which has several thumbnails; releaseTool chooses the right one from
    // bandageThumbIndex.
    eng::Sprite* V::*thumb;      // tray thumbnail, or the sprite an in-place pick-up tests
    const char* pickUpSound;     // in place: the click or a looped noise
    Noise noise;
    const char* noiseFile;
    // Where tryTrayPickUp stores the id of a PausedKept noise, and where releaseTool finds the one
    // to pause.
    unsigned V::*noiseId;
    // Drag: in-hand sprite at the finger, tip box and particle at their offsets.
    eng::Sprite* V::*inHand;
    // This box, not the picture of the tool, is handed to the contact code, so contact happens at
    // the tool's tip and not under the finger.
    eng::Sprite* V::*tipBox;     // null: the in-hand sprite's own box decides contact
    Vec2 tipOffset;
    eng::Particles* V::*particle;
    Vec2 particleOffset;
    // Release (touch up while held).
    bool generalRelease;         // false: the step's own release
    ReleaseNoise releaseNoise;
    // Used by releaseTool for the flight home; an injection taken from the close-up view replaces
    // it with a point of its own.
    Vec2 home;                   // return point
    bool rotateBack;             // with a rotate-to 0 over the same 0.5 s
    // The hide is queued behind the move, so the sprite stays visible for the whole flight. Tools
    // picked up in place leave this false because the same sprite is the one waiting to be touched
    // again.
    bool hideAtEnd;
    bool showThumbAfter;         // the thumbnail (tray tools) shown again after 0.5 s
    Vec2 particlePark;           // unscaled; (0, 0): not parked
    bool hideParticle;
};

// Doubles as "no offset" and, in particlePark, as "do not park", so the point (0, 0) itself can
// never be used as a parking place.
constexpr Vec2 kNone{0, 0};
constexpr Vec2 kPark20000{20000, 2000};
constexpr Vec2 kPark2000{2000, 2000};

// clang-format off
const ToolRow kTools[V::kToolCount] = {
 // tool           pick-up          thumb / sprite             sound                 noise                noise file                 noise id            in-hand               tip box              tip offset     particle               particle offset general release noise          home                          rotate hide   thumb  park        hide particle
    {Tool::Cotton,   PickUp::Custom,  &V::cottonThumb,           nullptr,              Noise::None,          nullptr,                   &V::cottonNoise,     &V::cottonBall,       nullptr,             kNone,         nullptr,               kNone,          false,  ReleaseNoise::Pause,   kNone,                        false, false, false, kNone,      false},
    {Tool::Spray,    PickUp::Tray,    &V::sprayThumb,            nullptr,              Noise::PausedKept,    "spray.mp3",               &V::sprayNoise,      &V::sprayInHand,      &V::sprayTipBox,     {30, 90},      &V::sprayParticle,     {30, 90},       true,   ReleaseNoise::Pause,   {166.799316f, 317.295898f},   false, true,  true,  kPark20000, false},
    {Tool::Ointment, PickUp::Tray,    &V::ointmentThumb,         nullptr,              Noise::PausedKept,    "rubbing_cream.mp3",       &V::ointmentNoise,   &V::ointmentInHand,   &V::ointmentTipBox,  {80, 80},      nullptr,               kNone,          true,   ReleaseNoise::Pause,   {166.799316f, 317.295898f},   true,  true,  true,  kNone,      true},
    {Tool::Hand,     PickUp::Tray,    &V::handThumb,             nullptr,              Noise::None,          nullptr,                   nullptr,             &V::handInHand,       &V::carriedGlass,    {45, 10},      nullptr,               kNone,          false,  ReleaseNoise::None,    kNone,                        false, false, false, kNone,      false},
    {Tool::Dettol,   PickUp::Custom,  &V::dettolThumb,           nullptr,              Noise::None,          "cotton.mp3",              &V::dettolNoise,     &V::dettolStick2,     &V::dettolTipBox,    {75, 0},       nullptr,               kNone,          false,  ReleaseNoise::Pause,   {154.799316f, 465.126801f},   true,  false, false, kNone,      false},
    {Tool::Injection,PickUp::Tray,    &V::injectionThumb,        nullptr,              Noise::None,          nullptr,                   nullptr,             &V::syringe,          &V::injectionTipBox, {-120, 110},   nullptr,               kNone,          true,   ReleaseNoise::None,    {169.19928f, 308.281799f},    false, true,  true,  kNone,      false},
    {Tool::Stapler,  PickUp::Tray,    &V::staplerThumb,          nullptr,              Noise::None,          nullptr,                   nullptr,             &V::staplerInHand,    nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::None,    {227.999237f, 237.971954f},   false, true,  true,  kNone,      false},
    {Tool::Cream,    PickUp::Tray,    &V::creamThumb,            nullptr,              Noise::None,          "rubbing_cream.mp3",       &V::creamNoise,      &V::creamInHand,      nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::Pause,   {157.19928f, 295.662109f},    true,  true,  true,  kNone,      false},
    {Tool::Net,      PickUp::Tray,    &V::netThumb,              nullptr,              Noise::None,          nullptr,                   nullptr,             &V::netInHand,        nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::None,    {159.599289f, 225.35228f},    false, true,  true,  kNone,      false},
    {Tool::Bandage,  PickUp::Custom,  nullptr,                   nullptr,              Noise::None,          nullptr,                   nullptr,             &V::bandageInHand,    &V::bandageTipBox,   {0, 0},        nullptr,               kNone,          true,   ReleaseNoise::None,    {163.19928f, 220.845261f},    false, true,  false, kNone,      false},
    {Tool::Plaster,  PickUp::Tray,    &V::plasterThumb,          nullptr,              Noise::None,          nullptr,                   nullptr,             &V::plasterInHand,    nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::None,    {171.599274f, 274.02832f},    false, true,  true,  kNone,      false},
    {Tool::Pin,      PickUp::InPlace, &V::pin,                   "button_touch.mp3",   Noise::None,          nullptr,                   nullptr,             &V::pin,              &V::pinTipBox,       {95, -110},    nullptr,               kNone,          true,   ReleaseNoise::None,    {135.599319f, 142.422745f},   false, false, false, kNone,      false},
    {Tool::Shower,   PickUp::InPlace, &V::shower,                "shower.mp3",         Noise::PlayingNotKept,nullptr,                   nullptr,             &V::shower,           &V::showerTipBox,    {210, 40},     &V::showerParticle,    {210, 40},      true,   ReleaseNoise::StopAll, {135.599319f, 142.422745f},   false, false, false, kPark2000,  false},
    {Tool::Dryer,    PickUp::InPlace, &V::dryer,                 "dryer.mp3",          Noise::PlayingNotKept,nullptr,                   nullptr,             &V::dryer,            &V::dryerTipBox,     {-70, 220},    &V::dryerSmoke,        {-70, 220},     true,   ReleaseNoise::StopAll, {154.799316f, 102.760773f},   false, false, false, kPark2000,  false},
    {Tool::Belt,     PickUp::InPlace, &V::belt,                  "button_touch.mp3",   Noise::None,          nullptr,                   nullptr,             &V::belt,             nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::None,    {117.599304f, 89.239655f},    false, false, false, kNone,      false},
    {Tool::Tweezer,  PickUp::InPlace, &V::tweezer,               "nail_machine.mp3",   Noise::PlayingNotKept,nullptr,                   nullptr,             &V::tweezer,          &V::tweezerTipBox,   {120, -85},    &V::tweezerParticle,   {143, -100},    true,   ReleaseNoise::StopAll, {124.799347f, 117.183311f},   false, false, false, kPark20000, false},
    {Tool::Plucker,  PickUp::InPlace, &V::pluckerFront,          "button_touch.mp3",   Noise::None,          nullptr,                   nullptr,             &V::pluckerFront,     &V::pluckerTipBox,   {143, -100},   nullptr,               kNone,          true,   ReleaseNoise::None,    {79.199364f, 173.971985f},    false, false, false, kNone,      false},
    {Tool::Scanner,  PickUp::Custom,  &V::scanner,               nullptr,              Noise::None,          "serchingSoundEffect.mp3", &V::scannerNoise,    &V::scannerInHand,    nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::StopAll, {394.799194f, 150.5354165f},  false, true,  false, kNone,      false},
    {Tool::Glue,     PickUp::Custom,  &V::glue,                  nullptr,              Noise::None,          "rubbing_cream.mp3",       &V::glueNoise,       &V::glue,             &V::glueTipBox,      {80, 175},     nullptr,               kNone,          true,   ReleaseNoise::StopAll, {176.399292f, 210.028351f},   false, false, false, kNone,      false},
    {Tool::NewNail,  PickUp::Custom,  &V::newNail,               nullptr,              Noise::None,          nullptr,                   nullptr,             &V::newNail,          nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::None,    {117.599304f, 91.042458f},    false, false, false, kNone,      false},
    {Tool::Clip,     PickUp::Custom,  &V::clipThumb,             nullptr,              Noise::None,          nullptr,                   nullptr,             &V::clip,             nullptr,             kNone,         nullptr,               kNone,          true,   ReleaseNoise::None,    {89.999329f, 201.915634f},    false, true,  false, kNone,      false},
};
// clang-format on

const ToolRow& rowOf(Tool t) { return kTools[static_cast<int>(t)]; }

// Hint hands a tool shows at its pick-up and hides at its release.
std::vector<eng::Sprite*> hintsOf(V& v, Tool t) {
    // Both the pick-up and the release call setVisible on every entry without a null test, so a
    // listed hint must exist by the time its tool can be touched. The hint arrays are used from
    // index 1.
    switch (t) {
        case Tool::Cotton: return {v.cottonHint[1], v.cottonHint[2]};
        case Tool::Spray: return {v.sprayHint[1], v.sprayHint[2], v.sprayHint[3]};
        case Tool::Ointment: return {v.ointmentHint[1], v.ointmentHint[2], v.ointmentHint[3]};
        case Tool::Hand: return {v.glassHint[1], v.glassHint[2], v.glassHint[3], v.glassHint[4]};
        case Tool::Injection: return {v.injectionRing};
        case Tool::Stapler: return {v.staplerHint};
        case Tool::Cream: return {v.creamHint};
        case Tool::Net: return {v.netHint};
        case Tool::Plaster: return {v.plasterHint};
        // These three share one hint, so releasing any of them hides it for the others too.
        case Tool::Shower:
        case Tool::Dryer:
        case Tool::Plucker: return {v.showerHint};
        case Tool::Belt: return {v.beltHint};
        case Tool::Tweezer: return {v.tweezerHint};
        case Tool::Scanner: return {v.scannerHint[1]};
        case Tool::Glue:
        case Tool::NewNail:
        case Tool::Clip: return {v.glueHint};
        // An empty list makes the show and hide loops do nothing, which leaves any hints of these
        // tools to their own step code.
        case Tool::Dettol:
        case Tool::Bandage:   // the bandage hint keeps its state on a lift
        case Tool::Pin: return {};
    }
    return {};
}

// ---- touch down: the cases of each view, in order ------------------------------------------
struct DownCase {
    Tool tool;
    bool generic;               // the table's pick-up runs first (tray or in place)
    // Runs whether or not the generic pick-up took the tool, because its result is ignored; a hook
    // has to check the state and the touch point for itself.
    void (V::*hook)();          // then the step's own taps (may be null)
    // Returning true stops the list, so cases further down do not see this touch.
    bool (V::*ending)();        // a tap that may end the handler (the clip)
};

// The whole list runs for one touch. A pick-up sets touchLock, but the lock is read only before
// the list starts, so a later hook can still act on the same press.
const DownCase kMainViewDown[] = {
    {Tool::Cotton, false, &V::downCottonStand, nullptr},
    {Tool::Spray, true, nullptr, nullptr},
    {Tool::Ointment, true, nullptr, nullptr},
    {Tool::Hand, true, nullptr, nullptr},
    {Tool::Dettol, false, &V::downDettol, nullptr},
    {Tool::Injection, true, nullptr, nullptr},
    {Tool::Stapler, true, &V::downStaplerTap, nullptr},
    {Tool::Cream, true, &V::downCreamHand, nullptr},
    {Tool::Net, true, nullptr, nullptr},
    {Tool::Bandage, false, &V::downBandages, nullptr},
    {Tool::Plaster, true, &V::downPlasterTap, nullptr},
};

// The order matters around the clip: its ending tap comes before its thumbnail, so a tap that ends
// the handler cannot also pick the clip up or reach the nail, glue, bones and scanner cases.
const DownCase kCloseUpDown[] = {
    {Tool::Pin, true, &V::downPin, nullptr},
    {Tool::Shower, true, &V::downShower, nullptr},
    {Tool::Dryer, true, &V::downDryer, nullptr},
    {Tool::Belt, true, &V::downBelt, nullptr},
    {Tool::Clip, false, nullptr, &V::downClipTap},
    {Tool::Clip, false, &V::downClipThumb, nullptr},
    {Tool::NewNail, false, &V::downNewNail, nullptr},
    {Tool::Glue, false, &V::downGlue, nullptr},
    {Tool::Scanner, false, &V::downBones, nullptr},  // the bones, before the scanner
    {Tool::Scanner, false, &V::downScanner, nullptr},
    {Tool::Plucker, true, &V::downPlucker, nullptr},
    {Tool::Tweezer, true, &V::downTweezer, nullptr},
    {Tool::Injection, true, &V::downCloseUpInjection, nullptr},  // its close-up thumbnail
};

// ---- touch move: held values and the contact case, in order ---------------------------------
struct MoveCase {
    Tool tool;
    // Unlisted slots are zero-filled, so {1} is stored as 1, 0, 0, 0. A tool with several held
    // states, such as the cotton with 2, 5 and 10, lists them all in one row.
    int held[4];            // the held values (0 ends the list)
    bool follow;            // the table's drag first
    // Receives the box returned by follow, or the in-hand sprite when the row does not follow.
    void (V::*contact)(eng::Node*);
    // Takes precedence over contact when both could apply. The hand uses it together with follow,
    // so its sprites have already moved when moveHand runs.
    void (V::*custom)();    // or the step's own whole move
};

// Every row that matches runs, not just the first. A tool with two rows has different states in
// each: the cotton is handled by its stand code in 2, 5 and 10 and rubs in 13.
const MoveCase kMoveCases[] = {
    {Tool::Clip, {1}, true, &V::moveClip, nullptr},
    {Tool::NewNail, {1}, true, &V::moveNewNail, nullptr},
    {Tool::Glue, {1}, true, &V::moveGlue, nullptr},
    {Tool::Scanner, {1}, true, &V::moveScanner, nullptr},
    {Tool::Plucker, {1}, true, &V::movePlucker, nullptr},
    {Tool::Tweezer, {1}, true, &V::moveTweezer, nullptr},
    {Tool::Belt, {1}, true, &V::moveBelt, nullptr},
    {Tool::Dryer, {1}, true, &V::moveDryer, nullptr},
    {Tool::Shower, {1}, true, &V::moveShower, nullptr},
    {Tool::Pin, {1}, true, &V::movePin, nullptr},
    {Tool::Cotton, {2, 5, 10}, false, nullptr, &V::moveCottonStand},
    {Tool::Cotton, {13}, true, nullptr, nullptr},      // the frame's rub
    {Tool::Spray, {1}, true, nullptr, nullptr},        // the frame's rub
    {Tool::Ointment, {1}, true, nullptr, nullptr},     // the frame's rub
    {Tool::Hand, {1, 2}, true, nullptr, &V::moveHand},
    {Tool::Dettol, {5}, true, &V::moveDettol, nullptr},
    {Tool::Injection, {1}, true, &V::moveInjection, nullptr},
    {Tool::Stapler, {1}, true, &V::moveStapler, nullptr},
    {Tool::Cream, {1}, true, &V::moveCream, nullptr},
    {Tool::Cream, {4}, false, &V::moveCream, nullptr},  // the cream hand moves itself
    {Tool::Net, {1}, true, &V::moveNet, nullptr},
    {Tool::Bandage, {1}, true, &V::moveBandage, nullptr},
    {Tool::Plaster, {1}, true, &V::movePlaster, nullptr},
};

bool holds(const MoveCase& c, int state) {
    // Skipping zeros keeps the padding from matching a tool in state 0, which means not held.
    // Without that test, every row with a free slot would run for idle tools.
    for (int h : c.held)
        if (h != 0 && h == state) return true;
    return false;
}

// ---- touch up: releases, in order --------------------------------------------------------------
struct UpCase {
    Tool tool;
    int held[4];
    // A hook replaces releaseTool entirely, so it must itself do what the tool needs of the state
    // reset, the flight home and the lock.
    void (V::*hook)();      // the step's own release, instead of the table's
};

// The hand has no row, so lifting the finger does not change handState through this list. The
// cream lists 1 and 4 because releaseTool treats the two differently.
const UpCase kUpCases[] = {
    {Tool::Cotton, {2, 5, 10, 13}, &V::releaseCottonStand},
    {Tool::Spray, {1}, nullptr},
    {Tool::Ointment, {1}, nullptr},
    {Tool::Dettol, {5}, &V::releaseDettol},
    {Tool::Injection, {1}, nullptr},
    {Tool::Stapler, {1}, nullptr},
    {Tool::Net, {1}, nullptr},
    {Tool::Bandage, {1}, nullptr},
    {Tool::Plaster, {1}, nullptr},
    {Tool::Cream, {1, 4}, nullptr},
    {Tool::Pin, {1}, nullptr},  // only while the pin's opacity is 255
    {Tool::Shower, {1}, nullptr},
    {Tool::Dryer, {1}, nullptr},
    {Tool::Belt, {1}, nullptr},
    {Tool::Tweezer, {1}, nullptr},
    {Tool::Plucker, {1}, nullptr},
    {Tool::Scanner, {1}, nullptr},
    {Tool::Glue, {1}, nullptr},
    {Tool::NewNail, {1}, nullptr},
    {Tool::Clip, {1}, nullptr},
};

// Same zero rule as holds, applied to the release list.
bool holdsUp(const UpCase& c, int state) {
    for (int h : c.held)
        if (h != 0 && h == state) return true;
    return false;
}

// ---- hand-overs --------------------------------------------------------------------------------
constexpr float kNever = -1.f;
// All times are seconds counted from the call of runHandOver, not from the previous step, so one
// column can be changed without shifting the others. The columns still depend on each other
// through the one-second moves.
struct HandOverRow {
    V::HandOver step;
    // Ignored when trayRestart is set.
    float trayOut;           // start of the 1 s move out (kNever: none)
    // An absolute start time, so it must be at least trayOut + 1. With 0.5 and 2.0 the tray leaves
    // from 0.5 to 1.5, waits 0.5 and returns from 2.0 to 3.0.
    float trayBack;          // start of the 1 s move back (kNever: it stays away)
    bool trayRestart;        // the tray's actions stopped, shown when it comes back
    eng::Sprite* V::*oldThumb;
    // oldHide equals trayOut + 1 in the rows that have an old thumbnail, so the used tool
    // disappears just when the tray has finished moving out: 3.0 + 1 = 4.0 for the injection.
    float oldShow, oldHide;
    // Falls no earlier than the end of the move out and no later than the start of the move back,
    // so the new tool appears while the tray is away: 4.2 for the injection, between 4.0 and 4.5.
    float nextShow;          // the next tool's thumbnail(s)
    // Equals panelOut + 1 wherever both are set, so the gauge runs down to zero only after the
    // panel has moved away: 1.5 + 1 = 2.5 for the Dettol row.
    float gaugeZero;         // progress-to 0 % in 0.1 s
    float panelOut, panelBack;
    // Delay before the touch lock opens. It is independent of the tray times: the spray row opens
    // it at 0.5, while its tray is only starting to move out.
    float touch;             // Touch_Method
    float panelSound;        // Panel_Sound
    bool panelSoundTwice;    // the counted timer: at panelSound and a second later
};

// clang-format off
const HandOverRow kHandOvers[] = {
 // step                    out     back    restart old thumb            show    hide    next    gauge   p.out   p.back  touch  sound  twice
    {V::HandOver::CottonRub, 0.5f,   2.0f,   false, &V::cottonThumb,     kNever, 1.5f,   1.5f,   1.5f,   0.5f,   2.0f,   0.5f,  1.0f,  true},
    {V::HandOver::Spray,     0.5f,   2.0f,   false, &V::sprayThumb,      0.5f,   1.5f,   1.5f,   1.5f,   0.5f,   2.0f,   0.5f,  1.0f,  true},
    {V::HandOver::Ointment,  0.5f,   2.0f,   false, &V::ointmentThumb,   0.5f,   1.5f,   1.5f,   1.5f,   0.5f,   kNever, 0.5f,  1.0f,  true},
    {V::HandOver::Dettol,    kNever, 2.0f,   true,  nullptr,             kNever, kNever, 2.0f,   2.5f,   1.5f,   kNever, 3.0f,  2.5f,  false},
    {V::HandOver::Injection, 3.0f,   4.5f,   false, &V::injectionThumb,  kNever, 4.0f,   4.2f,   kNever, kNever, kNever, 5.5f,  3.5f,  true},
    {V::HandOver::Stapler,   1.0f,   2.5f,   false, &V::staplerThumb,    1.0f,   2.0f,   2.0f,   kNever, kNever, kNever, 2.5f,  1.5f,  true},
    {V::HandOver::Cream,     0.5f,   2.0f,   false, &V::creamThumb,      kNever, 1.5f,   1.5f,   1.5f,   0.5f,   kNever, 4.0f,  1.0f,  true},
    {V::HandOver::Net,       1.0f,   2.5f,   false, &V::netThumb,        kNever, 2.0f,   2.0f,   kNever, kNever, kNever, 3.5f,  1.5f,  true},
    {V::HandOver::Bandages,  1.0f,   2.5f,   false, nullptr,             kNever, kNever, 2.0f,   kNever, kNever, kNever, 3.5f,  1.5f,  true},
    {V::HandOver::Plaster,   1.5f,   kNever, false, &V::plasterThumb,    1.5f,   2.5f,   2.5f,   kNever, kNever, kNever, 0.5f,  2.0f,  false},
};
// clang-format on

// What comes next after each hand-over: the next tool's thumbnails (the magnifier hint after
// the plaster).
std::vector<eng::Node*> nextOf(V& v, V::HandOver h) {
    // The chain is not closed here: the ointment leads to the hand, but the hand has no case of
    // its own, and the next link starts from Dettol.
    switch (h) {
        case V::HandOver::CottonRub: return {v.sprayThumb};
        case V::HandOver::Spray: return {v.ointmentThumb};
        case V::HandOver::Ointment: return {v.handThumb};
        case V::HandOver::Dettol: return {v.injectionThumb};
        case V::HandOver::Injection: return {v.staplerThumb};
        case V::HandOver::Stapler: return {v.creamThumb};
        case V::HandOver::Cream: return {v.netThumb};
        // The only step that brings in three thumbnails together; all of them are shown at the
        // same nextShow time.
        case V::HandOver::Net: return {v.bandageThumb[1], v.bandageThumb[2], v.bandageThumb[3]};
        case V::HandOver::Bandages: return {v.plasterThumb};
        case V::HandOver::Plaster: return {v.magnifierHint};
    }
    return {};
}

// Serves both as the length of each tray and panel move and in the pauses worked out between them.
// The times in kHandOvers are written for a value of 1, so changing it alone would bring the
// thumbnail swaps out of step with the tray.
constexpr float kMoveSeconds = 1.0f;
constexpr float kReturnSeconds = 0.5f;
// Equal to kReturnSeconds so that the thumbnail reappears at the moment the in-hand sprite lands
// and hides. Change the two together, or there will be a gap or two copies of the tool.
constexpr float kThumbBackDelay = 0.5f;
constexpr float kGaugeRunSeconds = 0.1f;

// Rub constants of the multi-target rubs.
constexpr int kRubStep = 3;
// Gauge gain for each opacity drop of kRubStep. A target fading from 255 allows at most 85 drops
// of 3, so two cotton targets can add up to 2 * 85 * 0.638325 = 108.5; kClearLimit decides how
// many of those drops really happen.
constexpr double kCottonGauge = 0.638325;
// Used for the ointment as well as the spray, both with three targets: at most 3 * 85 * 0.42333 =
// 107.95 for targets fading from 255.
constexpr double kSprayGauge = 0.42333333333333334;
constexpr float kOintmentRotation = 45.f;
// The resting angle of the hint that is built turned; rubTargets compares with it exactly to
// recognise that hint.
constexpr float kOintmentHint3Rotation = 90.f;
constexpr float kWinceDelay = 0.1f;

}  // namespace

// Returns a reference so that the table-driven code can write the state as well as read it. In
// every tool 0 means not held; the meaning of other values belongs to the step.
int& Leg_View::stateOf(Tool t) {
    switch (t) {
        case Tool::Cotton: return cottonState;
        case Tool::Spray: return sprayState;
        case Tool::Ointment: return ointmentState;
        case Tool::Hand: return handState;
        case Tool::Dettol: return dettolState;
        case Tool::Injection: return injectionState;
        case Tool::Stapler: return staplerState;
        case Tool::Cream: return creamState;
        case Tool::Net: return netState;
        case Tool::Bandage: return bandageState;
        case Tool::Plaster: return plasterState;
        case Tool::Pin: return pinState;
        case Tool::Shower: return showerState;
        case Tool::Dryer: return dryerState;
        case Tool::Belt: return beltState;
        case Tool::Tweezer: return tweezerState;
        case Tool::Plucker: return pluckerState;
        case Tool::Scanner: return scannerState;
        case Tool::Glue: return glueState;
        case Tool::NewNail: return newNailState;
        case Tool::Clip: return clipState;
    }
    // Reached only for a value outside the enumerators; a reference has to refer to something, so
    // it falls back to the cotton's.
    return cottonState;
}

// ---- handlers ----------------------------------------------------------------------------------

bool Leg_View::onTouchDown(const eng::Touch& touch) {
    // Kept in a member because the hooks take no arguments and have to find the touch point there.
    touchPoint = convertToNodeSpace(touch.location);

    // A press does not skip the later buttons.
    for (const SceneButton& b : kSceneButtons)
        if ((this->*b.node)->getBoundingBox().containsPoint(touchPoint)) b.press(*this);

    // A pick-up sets the lock to 1 and openLockAfter, called from a release or a hand-over, clears
    // it later. Testing it after the buttons keeps exit and next usable while a tool is held or an
    // animation is running.
    if (touchLock != 0) return true;
    // Comes after the lock test so that a touch turned away by the lock is not recorded as the one
    // carrying a tool.
    if (!carry.beginTouch(touch.id)) return true;  // another finger holds a tool

    // The tools this touch takes: it alone drives them, and their flights home stop.
    int before[kToolCount];
    // The step hooks set their states themselves and report nothing, so the tools taken are found
    // by comparing all states before and after the cases ran.
    for (int i = 0; i < kToolCount; ++i) before[i] = stateOf(static_cast<Tool>(i));
    // Only a change from 0 to something else counts as a pick-up. A cotton going from 0 to 2 is
    // handed to carry; one going from 2 to 5 is already held and is left alone.
    const auto takeNewlyHeld = [&] {
        for (int i = 0; i < kToolCount; ++i)
            if (before[i] == 0 && stateOf(static_cast<Tool>(i)) != 0)
                carry.pickUp(this->*rowOf(static_cast<Tool>(i)).inHand);
    };

    // Runs before the view is tested, so the tests below see any change it makes to the view.
    downMagnifier();
    if (inCloseUpView()) {
        for (const DownCase& c : kCloseUpDown) {
            if (c.ending && (this->*c.ending)()) {
                // Needed before the early return too: cases earlier in the list may already have
                // taken a tool, which would otherwise be held without carry knowing about it.
                takeNewlyHeld();
                return true;
            }
            if (c.generic) tryInPlacePickUp(c.tool);
            if (c.hook) (this->*c.hook)();
        }
    } else if (inMainView()) {
        for (const DownCase& c : kMainViewDown) {
            if (c.generic) tryTrayPickUp(c.tool);
            if (c.hook) (this->*c.hook)();
        }
    }
    // At any other scale (the zoom) nothing is picked up.
    takeNewlyHeld();
    return true;
}

void Leg_View::onTouchMove(const eng::Touch& touch) {
    // Moves of any finger other than the carrying one are dropped here, before touchPoint is
    // overwritten, so a second finger cannot pull the tool away.
    if (!carry.passes(touch.id)) return;
    touchPoint = convertToNodeSpace(touch.location);
    for (const MoveCase& c : kMoveCases) {
        // The state is read again for each row, so a step that changes it in an earlier row can
        // match a later row within the same event.
        if (!holds(c, stateOf(c.tool))) continue;
        // The pin's opacity doubles as a marker: at any other value than kMarkerFree the pin no
        // longer follows the finger, even if pinState is still 1. Pick-up and release make the
        // same test.
        if (c.tool == Tool::Pin && pin->getOpacity() != kMarkerFree) continue;
        // Moves the tool before the contact test, so contact is judged at the current finger
        // position and not at the previous one. The cream in state 4 does not follow, leaves box
        // null and passes its in-hand sprite instead.
        eng::Node* box = c.follow ? follow(c.tool) : nullptr;
        if (c.custom) {
            (this->*c.custom)();
        } else if (c.contact) {
            (this->*c.contact)(box ? box : (this->*rowOf(c.tool).inHand));
        } else if (c.tool == Tool::Cotton) {
            if (rubTargets(cottonBall, rubSetOf(Tool::Cotton))) endCottonRub();
        } else if (c.tool == Tool::Spray) {
            // box cannot be null here, because the spray's and the ointment's rows both follow and
            // follow always returns a node.
            if (rubTargets(box, rubSetOf(Tool::Spray))) endSpray();
        } else if (c.tool == Tool::Ointment) {
            if (rubTargets(box, rubSetOf(Tool::Ointment))) endOintment();
        }
    }
}

void Leg_View::onTouchUp(const eng::Touch& touch) {
    if (!carry.passes(touch.id)) return;
    touchPoint = convertToNodeSpace(touch.location);
    // No break after a match: each held tool gets its release, and a hook that changes another
    // tool's state affects the rows after it.
    for (const UpCase& c : kUpCases) {
        if (!holdsUp(c, stateOf(c.tool))) continue;
        if (c.tool == Tool::Pin && pin->getOpacity() != kMarkerFree) continue;
        if (c.hook)
            (this->*c.hook)();
        else
            releaseTool(c.tool);
    }
    // Comes last so that the releases above still run under the touch that carried the tool.
    carry.endTouch(touch.id);
}

// ---- pick-up -------------------------------------------------------------------------------

bool Leg_View::tryTrayPickUp(Tool t) {
    const ToolRow& row = rowOf(t);
    eng::Sprite* thumb = row.thumb ? this->*row.thumb : nullptr;
    // The visibility test matters because a thumbnail keeps its place on the tray before its turn
    // and after its use; without it an invisible tool could be picked up.
    if (!thumb || stateOf(t) != 0 || !thumb->isVisible() || !touched(thumb)) return false;
    click();
    // Started at pick-up but kept silent: holding the spray or the ointment makes no noise until
    // rubTargets finds contact and resumes this id.
    if (row.noise == Noise::PausedKept) this->*row.noiseId = startPausedNoise(row.noiseFile);
    stateOf(t) = 1;
    // From here on, new touches reach only the scene buttons until openLockAfter has run.
    touchLock = 1;
    for (eng::Sprite* h : hintsOf(*this, t)) h->setVisible(true);
    // The counterpart is in releaseTool, which shows the thumbnail again after kThumbBackDelay.
    thumb->setVisible(false);
    (this->*row.inHand)->setVisible(true);  // at its home point
    return true;
}

bool Leg_View::tryInPlacePickUp(Tool t) {
    const ToolRow& row = rowOf(t);
    if (stateOf(t) != 0) return false;
    // The injection's row describes the tray tool of the main view. In the close-up view it has a
    // second thumbnail, so both the sprite and the sound are replaced here instead of being read
    // from the row.
    eng::Sprite* sprite = t == Tool::Injection ? closeUpInjectionThumb : this->*row.thumb;
    if (!touched(sprite)) return false;
    if (t == Tool::Pin && pin->getOpacity() != kMarkerFree) return false;
    play(t == Tool::Injection ? "button_touch.mp3" : row.pickUpSound,
         row.noise == Noise::PlayingNotKept);
    stateOf(t) = 1;
    touchLock = 1;
    switch (t) {
        // Shows the ring directly and returns, since the common end of the method is meant for
        // sprites that stay visible where they were touched.
        case Tool::Injection:
            syringe->setVisible(true);
            injectionRing->setVisible(true);
            closeUpInjectionThumb->setVisible(false);
            return true;
        // The plucker is drawn as three sprites; all of them must be stopped and scaled, or one
        // part would go on animating apart from the others.
        case Tool::Plucker:
            for (eng::Sprite* s : {pluckerFront, pluckerBack, pluckerLine}) {
                s->stopAllActions();
                s->setScale(su);
            }
            break;
        default:
            // Stopped before the scale is set, because an action still running on the sprite could
            // overwrite the scale on the next frame or carry it on towards its home.
            sprite->stopAllActions();
            sprite->setScale(su);
            break;
    }
    if (t == Tool::Shower) pulse(showerHead);
    for (eng::Sprite* h : hintsOf(*this, t)) h->setVisible(true);
    return true;
}

// ---- drag ------------------------------------------------------------------------------------

eng::Node* Leg_View::follow(Tool t) {
    const ToolRow& row = rowOf(t);
    eng::Sprite* inHand = this->*row.inHand;
    inHand->setPosition(touchPoint);
    if (t == Tool::Plucker) {
        // Back and line share the front's position exactly; releaseTool flies them home along the
        // same path so that the three stay together.
        pluckerBack->setPosition(touchPoint);
        pluckerLine->setPosition(touchPoint);
    }
    if (t == Tool::Ointment) {
        // Set on every move; the row's rotateBack turns the sprite to 0 again during the flight
        // home.
        ointmentInHand->setRotation(kOintmentRotation);
        rollerParticle->setVisible(true);
    }
    if (row.particle) {
        eng::Particles* p = this->*row.particle;
        p->setPosition(touchPlus(row.particleOffset));
        // The tweezer's particle is shown only once dragging begins, not at pick-up; the release
        // moves it away by parking it.
        if (t == Tool::Tweezer) p->setVisible(true);
    }
    // Without a tip box, the whole in-hand sprite counts as the contact area.
    if (!row.tipBox) return inHand;
    eng::Sprite* tip = this->*row.tipBox;
    tip->setPosition(touchPlus(row.tipOffset));
    return tip;
}

// ---- the multi-target rub ------------------------------------------------------------------

Leg_View::RubSet Leg_View::rubSetOf(Tool t) {
    switch (t) {
        case Tool::Cotton:
            // The last value makes the cotton test for completion after every target; the other
            // two sets test once, after the loop.
            return {cottonInjury, cottonHint, 2, &cottonNoise, kRubStep, kCottonGauge, true};
        case Tool::Ointment:
            return {ointmentInjury, ointmentHint, 3, &ointmentNoise, kRubStep, kSprayGauge, false};
        // Any tool other than cotton and ointment gets the spray's set, so call this only for the
        // three rubbing tools.
        default:
            return {sprayInjury, sprayHint, 3, &sprayNoise, kRubStep, kSprayGauge, false};
    }
}

bool Leg_View::rubTargets(const eng::Node* box, const RubSet& set) {
    // Counts a target as done only at opacity 0, not merely below kClearLimit, so the final snap
    // to 0 has to happen for each one.
    auto allClear = [&] {
        for (int k = 1; k <= set.count; ++k)
            if (set.targets[k]->getOpacity() != 0) return false;
        return true;
    };
    // loopIndex is a member and visible to other methods; the local copy k keeps this pass on its
    // own target even if a call below changes it. The arrays are used from 1 to count, so they
    // need count + 1 slots.
    for (loopIndex = 1; loopIndex <= set.count; ++loopIndex) {
        const int k = loopIndex;
        eng::Sprite* target = set.targets[k];
        eng::Sprite* hint = set.hints[k];
        if (meets(box, target)) {
            hint->setVisible(false);
            resumeNoise(*set.noise);
            // One step per move event while in contact, so the speed of the rub depends on how
            // much the finger moves. kClearLimit must not be smaller than opacityStep, or the
            // subtraction could go below 0.
            if (target->getOpacity() >= kClearLimit) {
                target->setOpacity(target->getOpacity() - set.opacityStep);
                addToGauge(set.gaugeStep);
            } else {
                // Below the limit the rest is cleared at once. Actions are stopped first so that a
                // running one cannot move the hint back from its parking place.
                hint->stopAllActions();
                park(hint, {20000.f, 20000.f});
                target->setOpacity(0);
                // The hint's rotation marks the first clear: 0 -> 1 (90 -> 91 for the one
                // built turned).
                const float base = hint->getRotation() == kOintmentHint3Rotation ? kOintmentHint3Rotation : 0.f;
                // Lets the burst run once per target although this branch is reached on every
                // later contact. An ordinary hint goes from 0 to 1 and no longer equals its base
                // of 0. The turned one goes from 90 to 91; on the next contact its base is taken
                // as 0, and 91 does not match that either.
                if (hint->getRotation() == base) {
                    pauseNoise(*set.noise);
                    hint->setRotation(base + 1.f);
                    clearBurst(target);
                }
            }
            // Looks at all targets, not only the one touched. The comparison is exact, so
            // kWincePoint must be a value the fade really lands on: from 255 in steps of 3 that
            // means a multiple of 3.
            for (int j = 1; j <= set.count; ++j)
                if (set.targets[j]->getOpacity() == kWincePoint) hurt(1, kWinceDelay);
        }
        // The cotton tests after each target; done once, the rest of the loop is skipped
        // so the step's end cannot run twice in one event.
        if (set.doneInsideLoop && allClear()) return true;
    }
    // The cotton can only return false here, since its success has already returned inside the
    // loop. For the others this stays true on every later call, so the step's end must take the
    // tool out of its rubbing state.
    return !set.doneInsideLoop && allClear();
}

// ---- release -------------------------------------------------------------------------------

void Leg_View::releaseTool(Tool t) {
    const ToolRow& row = rowOf(t);
    // Rows with generalRelease false (cotton, hand and Dettol) leave here without any change to
    // state, sprite or lock.
    if (!row.generalRelease) return;
    // The cream rubbing with its hand only pauses its noise.
    if (t == Tool::Cream && creamState == 4) {
        // creamState stays 4 and nothing flies home, so the rub is interrupted but not given up.
        pauseNoise(creamNoise);
        return;
    }
    switch (row.releaseNoise) {
        case ReleaseNoise::None: break;
        case ReleaseNoise::Pause: pauseNoise(this->*row.noiseId); break;
        case ReleaseNoise::StopAll: stopAllSounds(); break;
    }
    // Played after the noises are dealt with; before them, stopAllSounds would cut it off.
    releaseSound();
    // Cleared before the flight starts, so later moves and releases no longer match this tool.
    stateOf(t) = 0;

    Vec2 home = row.home;
    eng::Sprite* thumb = row.thumb ? this->*row.thumb : nullptr;
    // The opacity of the close-up thumbnail is a marker for where the syringe came from: any value
    // but kMarkerFree sends it back to the close-up place instead of the main tray.
    const bool closeUpInjection =
        t == Tool::Injection && closeUpInjectionThumb->getOpacity() != kMarkerFree;
    if (closeUpInjection) {
        home = {158.399307f, 117.183311f};
        thumb = closeUpInjectionThumb;
    }
    if (t == Tool::Bandage) {
        // Valid indices are 1 to 3. With any other value a warning is logged and no thumbnail
        // comes back, but the bandage in hand still flies home and the lock still opens.
        const int i = bandageThumbIndex;
        thumb = i >= 1 && i <= 3 ? bandageThumb[i] : nullptr;
        if (!thumb) eng::logWarn("leg_clinic", "bandage released without a thumbnail index");
        after(bandageTrayHint, kThumbBackDelay, eng::show());
    }
    if (t == Tool::Clip) thumb = clipThumb;

    eng::Sprite* inHand = this->*row.inHand;
    // A move of the tool still running (the pin's poke after a hit) would stack on the return.
    carry.stop(inHand);
    // Built as a list because the hide is optional and has to follow the move in sequence.
    std::vector<eng::ActionPtr> back;
    back.push_back(easedMove(kReturnSeconds, home));
    if (row.hideAtEnd) back.push_back(eng::hide());
    // The flight is registered with carry under the in-hand sprite, so picking the tool up again
    // can stop it before it drags the sprite out of the finger's hold.
    inHand->runAction(carry.flight(inHand, eng::sequence(std::move(back))));
    // A separate action, so the turn runs alongside the move; in the sequence it would start only
    // after landing.
    if (row.rotateBack) inHand->runAction(carry.flight(inHand, eng::rotateTo(kReturnSeconds, 0.f)));
    if (t == Tool::Plucker) {
        // Registered under the front sprite and not under their own, because that is the one
        // takeNewlyHeld passes to carry: stopping it stops all three parts.
        pluckerBack->runAction(carry.flight(inHand, easedMove(kReturnSeconds, home)));
        pluckerLine->runAction(carry.flight(inHand, easedMove(kReturnSeconds, home)));
    }
    // The injection in close-up, the bandage and the clip are named here because their thumbnail
    // is chosen above or their row does not ask for it.
    if (thumb && (row.showThumbAfter || closeUpInjection || t == Tool::Bandage || t == Tool::Clip))
        after(thumb, kThumbBackDelay, eng::show());

    for (eng::Sprite* h : hintsOf(*this, t)) h->setVisible(false);
    if (row.particle && (row.particlePark.x != 0.f || row.particlePark.y != 0.f))
        park(this->*row.particle, row.particlePark);
    if (t == Tool::Ointment) rollerParticle->setVisible(false);
    // The scanner leaves showThumbAfter false and is brought back here with its second hint, while
    // hintsOf has just hidden the first.
    if (t == Tool::Scanner) {
        after(scannerHint[2], kThumbBackDelay, eng::show());
        after(scanner, kThumbBackDelay, eng::show());
        releaseScannerExtra();
    }
    // Taken last and delayed, so the next tool cannot be grabbed in the same instant this one is
    // let go.
    openLockAfter(kLockAfterRelease);
}

// ---- hand-overs ----------------------------------------------------------------------------

void Leg_View::runHandOver(HandOver h) {
    const HandOverRow* row = nullptr;
    for (const HandOverRow& r : kHandOvers)
        if (r.step == h) row = &r;
    // Without a row nothing is scheduled, and that includes the opening of the touch lock; every
    // HandOver value in use needs its row.
    if (!row) return;

    // Only the height differs from home, so the tray moves straight up or down.
    const Vec2 trayAway{kTrayHome.x, kTrayAwayY};
    if (row->trayRestart) {
        // Everything running on the tray is dropped first, as an earlier move would compete with
        // this one. Show comes before the move so that the tray is visible as it travels.
        toolTray->stopAllActions();
        toolTray->runAction(eng::seq(eng::delay(row->trayBack), eng::show(),
                                     easedMove(kMoveSeconds, kTrayHome)));
    } else if (row->trayOut != kNever) {
        std::vector<eng::ActionPtr> moves;
        moves.push_back(eng::delay(row->trayOut));
        moves.push_back(easedMove(kMoveSeconds, trayAway));
        if (row->trayBack != kNever) {
            // Delays in a sequence count from the previous action, so the start time is turned
            // into a pause: 2.0 - 0.5 - 1.0 = 0.5 s for the cotton rub. A trayBack earlier than
            // the end of the move out would make it negative.
            moves.push_back(eng::delay(row->trayBack - row->trayOut - kMoveSeconds));
            moves.push_back(easedMove(kMoveSeconds, kTrayHome));
        }
        toolTray->runAction(carry.flight(toolTray, eng::sequence(std::move(moves))));
    }

    if (row->oldThumb) {
        eng::Sprite* old = this->*row->oldThumb;
        // The pick-up hid this thumbnail, so it is shown again as the tray starts out and hidden
        // when the tray is away. For the spray that is show at 0.5, a wait of 1.5 - 0.5 = 1.0 and
        // hide at 1.5.
        if (row->oldShow != kNever)
            old->runAction(eng::seq(eng::delay(row->oldShow), eng::show(),
                                    eng::delay(row->oldHide - row->oldShow), eng::hide()));
        else
            after(old, row->oldHide, eng::hide());
    }
    for (eng::Node* n : nextOf(*this, h)) after(n, row->nextShow, eng::show());

    if (row->gaugeZero != kNever)
        after(gauge, row->gaugeZero, eng::progressTo(kGaugeRunSeconds, 0.f));
    if (row->panelOut != kNever) {
        std::vector<eng::ActionPtr> moves;
        moves.push_back(eng::delay(row->panelOut));
        moves.push_back(easedMove(kMoveSeconds, kGaugePanelAway));
        // Without a return time the panel stays at kGaugePanelAway when this sequence ends, and
        // bringing it back is left to another step.
        if (row->panelBack != kNever) {
            moves.push_back(eng::delay(row->panelBack - row->panelOut - kMoveSeconds));
            moves.push_back(easedMove(kMoveSeconds, kGaugePanelHome));
        }
        gaugePanel->runAction(eng::sequence(std::move(moves)));
    }

    openLockAfter(row->touch);
    if (row->panelSoundTwice)
        panelSoundTwice(row->panelSound);
    else
        panelSoundAfter(row->panelSound);
}

// Ends a finished rub. Unlike releaseTool it leaves the tool's state, its noise, its thumbnail and
// the touch lock alone, so the calling step has to settle those.
void Leg_View::sendRubToolHome(Tool t, Vec2 point) {
    eng::Sprite* inHand = this->*rowOf(t).inHand;
    inHand->runAction(eng::seq(easedMove(kReturnSeconds, point), eng::hide()));
    const RubSet set = rubSetOf(t);
    for (int k = 1; k <= set.count; ++k) {
        // Forces every target to its cleared state, so no trace of an injury or its hint is left
        // once the tool has gone.
        set.targets[k]->setOpacity(0);
        set.hints[k]->setVisible(false);
    }
}
