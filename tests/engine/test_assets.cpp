// Picture sizes, the stand-in catalog, the texture cache and sprites.
#include <string>
#include <vector>

#include "eng/sprite.h"
#include "eng/widgets.h"
#include "media_fixture.h"

using namespace eng;
using media_test::pngHeader;
using media_test::ScratchRoot;
using media_test::StageTest;

// Checks how a picture's size, colour and source are found, and how textures are shared between
// the cache and sprites. Tests put entries in the catalog held by the shared Assets object, or
// write files under a scratch root, then ask through Assets, Sprite, Skeleton or Particles.
// Lookups that have to fall back are recorded by name in Assets, where the tests read them back.
// Two tests use a Catalog of their own, so that parsing is checked apart from that shared state.
class AssetsTest : public StageTest {};

TEST(PngHeader, SizeFromContentOrNothing) {
    std::string good = pngHeader(300, 40);
    std::string badSig = good;
    // Byte 1 lies in the PNG signature, and byte 12 below is the first letter of the chunk type,
    // so each copy breaks one check and keeps the size fields intact.
    badSig[1] = 'Q';
    std::string notIhdr = good;
    notIhdr[12] = 'X';
    struct Case { std::string bytes; std::optional<Size> want; };
    std::vector<Case> cases{
        {good, Size(300, 40)},
        {good + "trailing bytes", Size(300, 40)},
        {good.substr(0, 23), std::nullopt},  // truncated
        {"", std::nullopt},
        {badSig, std::nullopt},
        {notIhdr, std::nullopt},
        {pngHeader(0, 40), std::nullopt},
        {pngHeader(40, 0x80000000u), std::nullopt},
    };
    for (std::size_t i = 0; i < cases.size(); ++i)
        EXPECT_EQ(readPngSize(cases[i].bytes.data(), cases[i].bytes.size()), cases[i].want) << "case " << i;
    // The claimed length of 100 is enough for a header, so the null pointer itself has to be
    // refused.
    EXPECT_EQ(readPngSize(nullptr, 100), std::nullopt);
}

TEST_F(AssetsTest, SizeFromFileThenCatalogThenDefault) {
    ScratchRoot root("assets");
    root.write("Extra_Long_Leg_Use_png", pngHeader(120, 340));  // no ".png" ending
    root.write("broken.png", "\x89PNG garbage");
    Assets& a = Assets::get();
    a.setRoot(root.path());
    // A decoy size: if the catalog were asked before the file, the picture would come out as 1x1
    // instead of 120x340.
    a.catalog().overridePicture("Extra_Long_Leg_Use_png", {1, 1});
    a.catalog().overridePicture("broken.png", {64, 32});
    a.catalog().overridePicture("listed.png", {10, 20});

    EXPECT_EQ(a.pictureSize("Extra_Long_Leg_Use_png"), Size(120, 340));  // the file wins
    EXPECT_EQ(a.pictureInfo("Extra_Long_Leg_Use_png").source, Texture::Source::File);
    // The file exists but yields no size, so the lookup logs a warning and goes on to the catalog
    // entry.
    EXPECT_EQ(a.pictureSize("broken.png"), Size(64, 32));
    EXPECT_EQ(logCount(LogLevel::Warn, "broken.png"), 1u);
    EXPECT_EQ(a.pictureSize("listed.png"), Size(10, 20));
    EXPECT_EQ(a.pictureInfo("listed.png").source, Texture::Source::Catalog);
    // A catalog answer counts as found, even for the picture whose file could not be read.
    EXPECT_TRUE(a.missing().empty());

    EXPECT_EQ(a.pictureSize("nowhere.png"), Size(80, 80));
    EXPECT_EQ(a.pictureSize("nowhere.png"), Size(80, 80));
    EXPECT_EQ(a.pictureInfo("nowhere.png").source, Texture::Source::Default);
    EXPECT_EQ(logCount(LogLevel::Warn, "nowhere.png"), 1u);  // one warning per name
    EXPECT_EQ(a.missing(), (std::set<std::string>{"nowhere.png"}));
}

TEST_F(AssetsTest, CatalogGroupsAndTheirRules) {
    Catalog c;
    std::string err;
    // Bad entries do not fail the load: it returns true, keeps the good entries and reports the
    // others through err and the log.
    ASSERT_TRUE(c.loadText(R"({
      "default_picture": [50, 60],
      "groups": {
        "one": {"pictures": {"bg.png": [768, 1024], "btn.png": [120, 60, "#ff8800"], "both.png": [5, 5]},
                "skeletons": {"foot.json": {"box": [-150, 0, 300, 380], "animations": {"idle": 1.5}}},
                "particles": {"burst.plist": 1.5, "rain.plist": -1},
                "sounds": {"click.mp3": 0.4}},
        "two": {"pictures": {"both.png": [5, 5], "bg.png": [1, 1], "bad.png": [1], "neg.png": [-1, 3],
                          "edge.png": [16384, 16384], "wide.png": [16385, 3], "tall.png": [3, 1e6]}}
      }})", &err));
    EXPECT_EQ(c.defaultPictureSize(), Size(50, 60));
    EXPECT_EQ(c.picture("bg.png")->size, Size(768, 1024));  // the first of two disagreeing entries
    EXPECT_EQ(c.picture("btn.png")->color, (Color3B{255, 136, 0}));
    EXPECT_EQ(c.picture("both.png")->size, Size(5, 5));
    EXPECT_FALSE(c.picture("bad.png"));
    EXPECT_FALSE(c.picture("neg.png"));
    // The largest side accepted is 16384; 16385 in wide.png drops the entire entry, although its
    // other side is just 3.
    EXPECT_EQ(c.picture("edge.png")->size, Size(16384, 16384));
    EXPECT_FALSE(c.picture("wide.png"));
    EXPECT_FALSE(c.picture("tall.png"));
    EXPECT_NE(err.find("bg.png"), std::string::npos);
    EXPECT_NE(err.find("bad.png"), std::string::npos);
    EXPECT_EQ(err.find("both.png"), std::string::npos);  // agreeing entries are fine
    EXPECT_EQ(logCount(LogLevel::Error, "bg.png"), 1u);

    auto foot = c.skeleton("foot.json");
    ASSERT_TRUE(foot);
    EXPECT_EQ(foot->box, Rect(-150, 0, 300, 380));
    EXPECT_EQ(foot->animations.at("idle"), 1.5f);
    EXPECT_EQ(c.particleDuration("burst.plist"), 1.5f);
    EXPECT_EQ(c.particleDuration("rain.plist"), -1.f);
    EXPECT_EQ(c.soundDuration("click.mp3"), 0.4f);
    EXPECT_FALSE(c.soundDuration("bg.png"));
}

TEST_F(AssetsTest, MalformedCatalogIsRejectedAndLeftEmpty) {
    for (const char* text : {"{not json", "[1, 2]", R"({"groups": []})", R"({"default_picture": "big"})", ""}) {
        Catalog c;
        // Planted before the load to show that a failed load also drops what the catalog held,
        // rather than leaving old entries beside an error.
        c.overridePicture("x.png", {1, 1});
        std::string err;
        EXPECT_FALSE(c.loadText(text, &err)) << text;
        EXPECT_FALSE(err.empty());
        EXPECT_FALSE(c.picture("x.png"));
        EXPECT_EQ(c.defaultPictureSize(), Size(80, 80));
    }
    Catalog c;
    EXPECT_FALSE(c.loadFile("/nonexistent/catalog.json"));
}

TEST_F(AssetsTest, ProjectCatalogLoadsCleanly) {
    // The log has to be emptied before reset(), because the errors counted below are those that
    // loading the project catalog produces.
    clearLog();
    Assets::get().reset();  // the project's assets/ and its catalog.json
    // The streamed part runs just when the check fails, and then the log has a line, so front() is
    // not called on an empty log.
    EXPECT_EQ(logCount(LogLevel::Error), 0u) << logLines().front().text;
    // The engine's own probe entries, one of each kind.
    Assets& a = Assets::get();
    Sprite* s = Sprite::create("engine_probe.png");
    EXPECT_EQ(s->getContentSize(), Size(12, 34));
    EXPECT_EQ(s->getTexture()->color(), (Color3B{0x33, 0x66, 0x99}));
    Skeleton* k = Skeleton::create("engine_probe.json", "engine_probe.atlas");
    k->setAnimation(0, "wave", false);
    EXPECT_EQ(k->standInBox(), Rect(-10, 0, 20, 40));
    EXPECT_EQ(Particles::create("engine_probe.plist")->getDuration(), 0.5f);
    EXPECT_EQ(a.catalog().soundDuration("engine_probe.mp3"), 0.3f);
    // Stays empty only if each probe name was found, the "wave" animation included; an unknown
    // animation would be listed as "engine_probe.json#wave".
    EXPECT_TRUE(a.missing().empty());
}

TEST_F(AssetsTest, MissingSkeletonsAndParticlesAreRecorded) {
    Assets& a = Assets::get();
    a.catalog().overrideSkeleton("known.json", {Rect(0, 0, 10, 10), {{"run", 1.f}}});
    Skeleton::create("known.json", "known.atlas")->setAnimation(0, "fly", true);
    Skeleton::create("ghost.json", "ghost.atlas")->setAnimation(0, "any", true);
    Particles::create("ghost.plist");
    // A known skeleton with an unknown animation is listed as file#animation. An unknown skeleton
    // is listed by its file alone, so "ghost.json#any" must not appear as well.
    EXPECT_EQ(a.missing(), (std::set<std::string>{"known.json#fly", "ghost.json", "ghost.plist"}));
    a.clearMissing();
    EXPECT_TRUE(a.missing().empty());
}

TEST_F(AssetsTest, EmptyingTheCacheKeepsALiveSpritesPicture) {
    Assets& a = Assets::get();
    a.catalog().overridePicture("tool.png", {30, 40});
    Sprite* s = Sprite::create("tool.png");
    layer->addChild(s);
    TexturePtr first = a.cachedTexture("tool.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(s->getTexture(), first);
    EXPECT_EQ(a.loadTexture("tool.png"), first);  // one picture per name while cached

    a.emptyTextureCache();
    EXPECT_EQ(a.cachedTextureCount(), 0u);
    // cachedTexture() looks without loading, so a name dropped from the cache gives null here,
    // while loadTexture() below makes a new texture.
    EXPECT_FALSE(a.cachedTexture("tool.png"));
    ASSERT_TRUE(s->getTexture());
    EXPECT_EQ(s->pictureName(), "tool.png");
    EXPECT_EQ(s->getContentSize(), Size(30, 40));
    EXPECT_NE(a.loadTexture("tool.png"), first);  // loaded afresh
}

TEST_F(AssetsTest, SpritesTakeTheirPicturesSize) {
    Assets& a = Assets::get();
    a.catalog().overridePicture("small.png", {10, 20});
    a.catalog().overridePicture("big.png", {200, 100});
    Sprite* s = Sprite::create("small.png");
    EXPECT_EQ(s->getAnchorPoint(), Vec2(0.5f, 0.5f));
    s->setPosition(100, 100);
    // The box starts at position minus anchor times size: 100 - 0.5 * 10 = 95 and 100 - 0.5 * 20 =
    // 90. With the 200x100 picture the same sum gives 0 and 50, as the position stays put.
    EXPECT_EQ(s->getBoundingBox(), Rect(95, 90, 10, 20));
    s->setTexture("big.png");
    EXPECT_EQ(s->getContentSize(), Size(200, 100));
    EXPECT_EQ(s->getBoundingBox(), Rect(0, 50, 200, 100));
    s->setTexture(a.loadTexture("small.png"));
    EXPECT_EQ(s->getContentSize(), Size(10, 20));

    // Relies on the earlier setTexture("big.png") having put the texture in the cache; with a null
    // texture the sprite would have size 0x0, as the last check shows.
    Sprite* fromCache = Sprite::createWithTexture(a.cachedTexture("big.png"));
    EXPECT_EQ(fromCache->pictureName(), "big.png");
    EXPECT_EQ(fromCache->getContentSize(), Size(200, 100));

    Sprite* empty = Sprite::createEmpty();
    EXPECT_EQ(empty->getContentSize(), Size(0, 0));
    EXPECT_EQ(empty->pictureName(), "");
    empty->setTexture("small.png");
    EXPECT_EQ(empty->getContentSize(), Size(10, 20));
    EXPECT_EQ(Sprite::createWithTexture(nullptr)->getContentSize(), Size(0, 0));
}
