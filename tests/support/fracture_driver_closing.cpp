// Players of level 3's last phases: plate and screws (bone_counter 13-35), ring, stitcher and
// pad (closing_counter 0-9), and the plaster cast (closing_counter 10-24).
#include "eng/eng.h"
#include "scenes/leg_fracture/leg_fracture.h"
#include "screens/Loading_AD.h"
#include "support/fracture_driver.h"

using eng::Vec2;

namespace {

using V = leg_fracture;

// Tip boxes beside the finger, design units (the rest is read from the live tree).
constexpr Vec2 kRubberTip{10, 90};
// Being in design units, these offsets are multiplied by v.sx and v.sy before they are subtracted,
// so aimTip() does not fit them.
constexpr Vec2 kScrewThumbTip{-50, 10};
constexpr Vec2 kDriverTip{5, -160};
// Fixed points the drop tools must cover.
constexpr Vec2 kFragmentPoint{215, 409};
constexpr Vec2 kPlatePoint{238, 445};
constexpr Vec2 kDipPoint{623, 335};
constexpr Vec2 kWrapPoint{309, 338};

}  // namespace

// Most tools here use three values in a row, waiting, held and dropped (13, 14, 15 for the
// tweezers), after which the scene brings the counter to the next tool's waiting value.
bool FractureDriver::playPlateScrews() {
    V& v = *v_;
    const Counter bone = &V::bone_counter;
    if (!waitCounter(bone, 13, "the tweezers waiting") || !waitArrived(v.tweezers, "the tweezers") ||
        !pickUp(v.tweezers, bone, 14, "the tweezers") ||
        !dropAt(design(kFragmentPoint), bone, 15, "the tweezers over the fragment"))
        return false;

    if (!waitCounter(bone, 16, "the rubber waiting") || !waitArrived(v.rubber, "the rubber") ||
        !pickUp(v.rubber, bone, 17, "the rubber"))
        return false;
    // With the fragment's centre at (215, 409) and both scales 2, the offset (10, 90) becomes (20,
    // 180) and the finger goes to (195, 229).
    const Vec2 onFragment = centre(v.fragment) - Vec2{kRubberTip.x * v.sx, kRubberTip.y * v.sy};
    const bool rubbed = rubAt(onFragment, [&v] { return v.bone_counter == 18; }, "the fragment's place");
    // Lifted before the result is looked at, so a failed rub also ends with the finger up.
    up(lastPoint());
    if (!rubbed) return false;

    if (!waitCounter(bone, 19, "the plate waiting") || !waitArrived(v.plate, "the plate") ||
        !pickUp(v.plate, bone, 20, "the plate") ||
        !dropAt(design(kPlatePoint), bone, 21, "the plate over the break"))
        return false;

    if (!waitCounter(bone, 22, "the stand waiting") || !waitArrived(v.stand_thumb, "the stand") ||
        !pickUp(v.stand_thumb, bone, 23, "the stand") ||
        !dropAt(centre(v.plate), bone, 24, "the stand on the plate"))
        return false;

    // All screws are placed before any is driven. Each round uses 25, 26 and 27, and the counter
    // has to come back to 25 for the next screw.
    for (int i = 1; i <= V::kScrews; ++i) {
        const std::string screw = "screw " + std::to_string(i);
        if (!waitCounter(bone, 25, screw + "'s thumbnail waiting") ||
            !waitArrived(v.screw_thumb, "the screw thumbnail") ||
            !pickUp(v.screw_thumb, bone, 26, "the screw thumbnail"))
            return false;
        const Vec2 over = centre(v.screws[i]) - Vec2{kScrewThumbTip.x * v.sx, kScrewThumbTip.y * v.sy};
        if (!dropAt(over, bone, 27, screw + " into its slot")) return false;
    }

    // Each screw takes the counter from 29 to 34, and it must return to 29 for the next one. After
    // the last screw the closing phase is awaited instead.
    for (int i = 1; i <= V::kScrews; ++i) {
        const std::string screw = "screw " + std::to_string(i);
        if (!waitCounter(bone, 29, "the driver waiting for " + screw) ||
            !waitArrived(v.driver, "the driver") || !pickUp(v.driver, bone, 30, "the driver"))
            return false;
        // At scale 1 a screw at (240, 440) puts the finger at (235, 600).
        const Vec2 over = centre(v.screws[i]) - Vec2{kDriverTip.x * v.sx, kDriverTip.y * v.sy};
        // The taps aim at the driver's own centre, read anew for each, not at the point where it
        // was dropped. The first gives 32, and the second must wait until the scene reads 33.
        if (!dropAt(over, bone, 31, "the driver on " + screw) ||
            !tapAt(centre(v.driver), bone, 32, "the driver (first)") ||
            !waitCounter(bone, 33, "the second tap on " + screw) ||
            !tapAt(centre(v.driver), bone, 34, "the driver (second)"))
            return false;
    }
    return waitCounter(&V::closing_counter, 0, "the closing phase");
}

bool FractureDriver::playClosing() {
    V& v = *v_;
    const Counter closing = &V::closing_counter;
    // A lambda, so that each tap gets the ring's position at that moment; it may have moved since
    // the first tap.
    const auto ring = [this, &v] { return layerCentre(v.retractor_ring); };
    if (!waitCounter(closing, 0, "the first ring tap") ||
        !tapAt(ring(), closing, 1, "the retractor's ring (first)") ||
        !waitCounter(closing, 2, "the second ring tap") ||
        !waitArrived(v.retractor_ring, "the ring") ||
        !tapAt(ring(), closing, 3, "the retractor's ring (second)"))
        return false;

    if (!waitCounter(closing, 4, "the stitcher waiting") || !waitArrived(v.stitcher, "the stitcher") ||
        !pickUp(v.stitcher, closing, 5, "the stitcher") ||
        !dropAt(centre(v.stitches[1]), closing, 6, "the stitcher on the wound"))
        return false;

    // The pad is dropped on the same first stitch that the stitcher was aimed at.
    if (!waitCounter(closing, 7, "the pad waiting") || !waitArrived(v.pad_thumb, "the pad") ||
        !pickUp(v.pad_thumb, closing, 8, "the pad") ||
        !dropAt(centre(v.stitches[1]), closing, 9, "the pad on the stitches"))
        return false;
    return waitCounter(closing, 10, "the plaster cast");
}

bool FractureDriver::playPlaster() {
    V& v = *v_;
    const Counter closing = &V::closing_counter;
    struct IntoBowl {
        int waiting;
        eng::Sprite* tool;
        const char* name;
    };
    // The sprite pointers are copied here, so all three must exist when the phase starts. The
    // water jug, for example, waits at 13, is held at 14 and is in the bowl at 15.
    const IntoBowl steps[] = {{10, v.bag, "the bag"}, {13, v.water, "the water jug"}, {16, v.mixer, "the mixer"}};
    for (const IntoBowl& s : steps) {
        if (!waitCounter(closing, s.waiting, std::string(s.name) + " waiting") ||
            !waitArrived(s.tool, s.name) || !pickUp(s.tool, closing, s.waiting + 1, s.name) ||
            !dropAt(centre(v.bowl_front), closing, s.waiting + 2, std::string(s.name) + " into the bowl"))
            return false;
    }
    if (!waitCounter(closing, 19, "the plaster roll waiting") ||
        !waitArrived(v.plaster_before, "the plaster roll") ||
        !pickUp(v.plaster_before, closing, 20, "the plaster roll") ||
        !dropAt(design(kDipPoint), closing, 21, "the roll into the bowl"))
        return false;
    // The dry and the wet roll are separate sprites, so the wet one has its own wait and pick-up.
    if (!waitCounter(closing, 22, "the wet roll waiting") || !waitArrived(v.plaster_after, "the wet roll") ||
        !pickUp(v.plaster_after, closing, 23, "the wet roll") ||
        !dropAt(design(kWrapPoint), closing, 24, "the wet roll on the leg"))
        return false;
    return true;
}

// The next button slides in with the celebration; pressing it opens the loading screen.
bool FractureDriver::playLevelEnd() {
    // Only the y is used. The wait compares it exactly, so it ends when the button stands at
    // precisely the height design() gives.
    const float onScreen = design({690, 958.281433f}).y;
    if (!waitFor([this, onScreen] { return v_->next_button->getPositionY() == onScreen; },
                 "the next button on screen"))
        return false;
    // Worked out once, and both touches go straight to the harness, so nothing reads v_ after the
    // press. last_ keeps its old point.
    const Vec2 pixels = h_.layerPointToPixels(v_, v_->next_button->getPosition());
    h_.touchDown(pixels);
    h_.frames(1);
    h_.touchUp(pixels);
    h_.frames(1);  // the replacement takes effect at the start of this frame
    if (!h_.layer<Loading_AD>()) return fail("the next button did not open the loading screen");
    // The level is no longer the running scene, so the pointer is dropped; open() or attach() must
    // set it before further play.
    v_ = nullptr;
    return true;
}
