// Stand-in sizes the level select and the exit pop-up rely on.
#include <gtest/gtest.h>

#include <algorithm>

#include "eng/eng.h"
#include "screens/Level_Screen.h"
#include "support/game_harness.h"

namespace {

// Compares the catalogue's skeleton and picture sizes with the layouts that depend on them. The
// first two tests open the real level select, wait for its buttons to land and measure their live
// boxes, against each other and against the star trails. The pop-up test needs no screen and reads
// picture sizes straight from the catalogue.
const char* const kButtonSkeletons[Level_Screen::kLevelCount] = {
    "foot-treatment.json", "toe-treatment.json", "knee-treatment.json", "leg-treatment.json"};

class Shell2Catalog : public ::testing::Test {
protected:
    eng::Catalog& catalog() { return eng::Assets::get().catalog(); }
    // The level buttons' stand-in boxes where the fly-in leaves them.
    std::vector<eng::Rect> boxesAtTargets() {
        h.runScreen(&Level_Screen::createScene);
        auto* screen = h.layer<Level_Screen>();
        // The third button's opacity reaching 254 marks the end of the fly-in; boxes read earlier
        // would be at passing positions. EXPECT is used because gtest's ASSERT macros cannot stand
        // in a function that returns a value.
        EXPECT_TRUE(h.runUntil([&] { return screen->levelButton(3)->getOpacity() == 254; }, 3.0));
        std::vector<eng::Rect> boxes;
        for (int level = 1; level <= Level_Screen::kLevelCount; ++level)
            boxes.push_back(screen->levelButton(level)->getBoundingBox());
        return boxes;
    }
    GameHarness h;
};

TEST_F(Shell2Catalog, LevelButtonBoxesStandOnTheOriginAndStayApartAtTheirTargets) {
    for (const char* file : kButtonSkeletons) {
        auto info = catalog().skeleton(file);
        ASSERT_TRUE(info.has_value()) << file;
        EXPECT_EQ(info->box.origin.y, 0.f) << file;
        // With the bottom at 0 and the middle at 0, the skeleton's origin is the centre of its
        // lower edge.
        EXPECT_EQ(info->box.midX(), 0.f) << file;
        EXPECT_TRUE(info->animations.count("animation")) << file;
    }
    const std::vector<eng::Rect> boxes = boxesAtTargets();
    for (std::size_t i = 0; i < boxes.size(); ++i)
        for (std::size_t j = i + 1; j < boxes.size(); ++j)
            EXPECT_FALSE(boxes[i].intersectsRect(boxes[j])) << "buttons " << i + 1 << " and " << j + 1;
}

TEST_F(Shell2Catalog, StarTrailsRunRoundTheirButtonsAndStartNearTheLowerEdge) {
    // Has to come before the layer lookup, since this call is what opens the level select.
    const std::vector<eng::Rect> boxes = boxesAtTargets();
    auto* screen = h.layer<Level_Screen>();
    constexpr float kSlack = 40.f;
    for (int level = 1; level <= Level_Screen::kLevelCount; ++level) {
        SCOPED_TRACE(level);
        // Levels count from 1 and boxes from 0, so level 4 reads boxes[3].
        const eng::Rect& box = boxes[level - 1];
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (int i = 0; i < Level_Screen::kTrailPoints; ++i) {
            const eng::Vec2 p = screen->trailPoint(level, i);
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // The slack works both ways: for a left edge at 100, the trail's leftmost point may lie
        // from 60 to 140.
        EXPECT_NEAR(minX, box.minX(), kSlack);
        EXPECT_NEAR(maxX, box.maxX(), kSlack);
        EXPECT_NEAR(minY, box.minY(), kSlack);
        EXPECT_NEAR(maxY, box.maxY(), kSlack);
        // Only the two ends of the trail are held to this limit. It bounds them from above; the
        // minY check already bounds how far below the edge a point may lie.
        for (int i : {0, Level_Screen::kTrailPoints - 1})
            EXPECT_LT(screen->trailPoint(level, i).y - box.minY(), 80.f) << "point " << i + 1;
    }
}

TEST_F(Shell2Catalog, ExitPopUpBackdropCoversTheDesignAndItsButtonsStayApart) {
    auto backdrop = catalog().picture("exit_trans-bg.png");
    ASSERT_TRUE(backdrop.has_value());
    EXPECT_EQ(backdrop->size, eng::Size(768.f, 1024.f));
    // The buttons' centres lie 255 apart; narrower than 249 they never touch.
    for (const char* button : {"exit_yes.png", "exit_no.png", "exit_more-games.png"}) {
        auto p = catalog().picture(button);
        ASSERT_TRUE(p.has_value()) << button;
        // Two neighbours just under 249 wide reach less than 124.5 each towards the other, which
        // leaves a gap of more than 6.
        EXPECT_LT(p->size.width, 249.f) << button;
    }
}

}  // namespace
