// Inputs the fuzz targets found that the readers once took in badly.
#include <string>
#include <vector>

#include "eng/widgets.h"
#include "media_fixture.h"

using namespace eng;
using media_test::ScratchRoot;
using media_test::StageTest;

namespace {
// The entries are pasted in as raw JSON inside the single group g, so they must be complete "key":
// value pairs without a trailing comma.
std::string catalogWith(const std::string& entries) { return R"({"groups": {"g": {)" + entries + "}}}"; }
}  // namespace

// Numbers beyond float range once became infinite sizes, boxes and durations.
TEST(FuzzFindings, CatalogSkipsNumbersBeyondFloatRange) {
    setLogQuiet(true);
    Catalog c;
    // The largest float is about 3.4e38, so 1e39, -1e40 and 3.8e300 all fit a double but not a
    // float. Each such entry is dropped alone: the load succeeds and ok.png is kept.
    ASSERT_TRUE(c.loadText(catalogWith(R"("pictures": {"big.png": [1e39, 10], "ok.png": [3, 4]},
        "skeletons": {"s.json": {"box": [0, 0, 300, 3.8e300]}, "t.json": {"box": [-1e40, 0, 1, 1]}},
        "particles": {"p.plist": 1e300}, "sounds": {"s.mp3": 1e39})")));
    EXPECT_FALSE(c.picture("big.png"));
    EXPECT_EQ(c.picture("ok.png")->size, Size(3, 4));
    EXPECT_FALSE(c.skeleton("s.json"));
    EXPECT_FALSE(c.skeleton("t.json"));
    EXPECT_FALSE(c.particleDuration("p.plist"));
    EXPECT_FALSE(c.soundDuration("s.mp3"));
    std::string error;
    // Here the bad number fails the whole load, unlike one inside a group, and the default size
    // stays 80 x 80.
    EXPECT_FALSE(c.loadText(R"({"default_picture": [1e39, 80]})", &error));
    EXPECT_EQ(c.defaultPictureSize(), Size(80, 80));
}

class FuzzFindingsParticles : public StageTest {};

// "nan", "inf" and overflowing numbers in a description once gave a NaN or infinite duration.
TEST_F(FuzzFindingsParticles, UnusableDurationsFallBackToTheCatalog) {
    ScratchRoot root("fuzz_particles");
    Assets::get().setRoot(root.path());
    // This is the value every unusable duration in the file must fall back to.
    Assets::get().catalog().overrideParticle("e.plist", 1.5f);
    for (const char* value : {"nan", "-nan", "inf", "1e400", "1e300"}) {
        root.write("e.plist", std::string("<plist><dict><key>duration</key><real>") + value +
                                  "</real><key>speed</key><real>" + value + "</real></dict></plist>");
        Particles* p = Particles::create("e.plist");
        // 1e300 falls back too: it is finite as a double but too large for a float duration.
        EXPECT_EQ(p->getDuration(), 1.5f) << value;
        const auto props = readParticleProperties(std::string("<plist><dict><key>speed</key><real>") + value +
                                                  "</real></dict></plist>");
        ASSERT_TRUE(props) << value;
        // The property reader has a wider range than the duration: 1e300 is kept, while nan, inf
        // and 1e400, which overflows even a double, are left out without failing the parse.
        const std::size_t kept = std::string(value) == "1e300" ? 1u : 0u;  // finite: kept
        EXPECT_EQ(props->count("speed"), kept) << value;
    }
}
