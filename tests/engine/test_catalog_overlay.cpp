// The catalog's overlay mark: parsed, refused when malformed, carried to the texture.
#include <string>
#include <vector>

#include "eng/sprite.h"
#include "media_fixture.h"

using namespace eng;
using media_test::StageTest;

class CatalogOverlayTest : public StageTest {};

// An entry is a width and height, then a colour string, then the exact word "overlay". A wrong
// case, an empty string, a value that is not a string, a fifth element or the mark in the colour's
// place refuses the picture.
TEST_F(CatalogOverlayTest, FourthElementMarksAnOverlayOrIsRefused) {
    struct Case {
        const char* entry;
        bool accepted;
        bool overlay;
    };
    const std::vector<Case> cases{
        {R"([10, 20])", true, false},
        {R"([10, 20, "#112233"])", true, false},
        {R"([10, 20, "#112233", "overlay"])", true, true},
        {R"([10, 20, "#112233", "Overlay"])", false, false},
        {R"([10, 20, "#112233", ""])", false, false},
        {R"([10, 20, "#112233", true])", false, false},
        {R"([10, 20, "#112233", 1])", false, false},
        {R"([10, 20, "#112233", "overlay", "overlay"])", false, false},
        {R"([10, 20, "overlay"])", false, false},  // the colour comes first
    };
    for (const Case& c : cases) {
        Catalog cat;
        std::string err;
        const std::string text =
            std::string(R"({"groups": {"g": {"pictures": {"p.png": )") + c.entry + "}}}}";
        // The load succeeds even when the picture is refused: only that entry is dropped, and its
        // name goes into err.
        ASSERT_TRUE(cat.loadText(text, &err)) << c.entry;
        auto p = cat.picture("p.png");
        EXPECT_EQ(p.has_value(), c.accepted) << c.entry;
        if (!c.accepted) {
            EXPECT_NE(err.find("p.png"), std::string::npos) << c.entry;
            // A refused picture leaves p empty, so the checks below must not dereference it.
            continue;
        }
        EXPECT_EQ(p->overlay, c.overlay) << c.entry;
        EXPECT_EQ(p->size, Size(10, 20)) << c.entry;
    }
}

TEST_F(CatalogOverlayTest, GroupsDisagreeingOnTheMarkKeepTheFirst) {
    Catalog cat;
    std::string err;
    // A conflict between groups does not fail the load. Group a is listed first and its mark
    // stays, while the disagreement is reported in err under the picture's name.
    ASSERT_TRUE(cat.loadText(R"({"groups": {
        "a": {"pictures": {"p.png": [10, 20, "#112233", "overlay"]}},
        "b": {"pictures": {"p.png": [10, 20, "#112233"]}}}})",
                             &err));
    EXPECT_TRUE(cat.picture("p.png")->overlay);
    EXPECT_NE(err.find("p.png"), std::string::npos);
}

TEST_F(CatalogOverlayTest, TheMarkReachesTheSpritesTexture) {
    Assets& a = Assets::get();
    a.catalog().overridePicture("glass.png", {40, 50}, {10, 20, 30}, true);
    a.catalog().overridePicture("tool.png", {40, 50}, {10, 20, 30});
    EXPECT_TRUE(a.pictureInfo("glass.png").overlay);
    EXPECT_TRUE(Sprite::create("glass.png")->getTexture()->overlay());
    EXPECT_FALSE(Sprite::create("tool.png")->getTexture()->overlay());
    // No entry was set for this name, yet the sprite still gets a texture, and an unmarked one.
    EXPECT_FALSE(Sprite::create("unknown.png")->getTexture()->overlay());
}
