// The recorder and checker the levels' timelines are read by.
#include "support/timeline.h"

#include "eng/eng.h"
#include "support/game_harness.h"

namespace {

// Runs a scene whose counter, sound and particle burst come at known frames, then checks what the
// Timeline recorded and how its check method judges rows. A row names an event, the event it is
// measured from and the frames between; an empty reference means the row before. The watches are
// set up before any frame runs, so the starting value is recorded too.
TEST(Timeline, RecordsChangesSoundsAndBurstsAtTheirFrame) {
    GameHarness h;
    auto* scene = eng::Scene::create();
    h.runScene(scene);
    Timeline tl(h);
    int value = 0;
    tl.watch("value", [&] { return value; });
    tl.watchFlag("big", [&] { return value >= 2; });
    tl.alias({"sound:a.mp3", "sound:b.mp3"}, "letter");
    const uint64_t start = h.frameIndex();
    scene->runAction(eng::seq(eng::delay(0.5f), eng::call([&] {
                                  ++value;
                                  eng::Audio::get().playEffect("a.mp3");
                              }),
                              eng::delay(1.0f), eng::call([&] {
                                  ++value;
                                  scene->addChild(eng::Particles::create("p.plist"));
                              })));
    // The two delays end after 30 and 90 frames at 60 a second, so 120 leaves room for both.
    h.frames(120);
    EXPECT_EQ(tl.frameOf("value=0"), start);
    EXPECT_EQ(tl.count("sound:a.mp3"), 1);
    EXPECT_EQ(tl.named("burst:"), std::vector<std::string>{"burst:p.plist"});
    EXPECT_TRUE(tl.check({
        {"value=1", "value=0", 30},
        {"sound:a.mp3", "", 0},
        {"letter", "", 0},
        {"value=2", "", 60},
        {"big", "", 0},
        {"burst:p.plist", "value=1", 60},
    }));
    // One late row is reported alone: the chain goes on from where it was expected.
    const auto wrong = tl.check({{"value=1", "value=0", 29}, {"value=2", "", 60}, {"never", "", 0}});
    EXPECT_FALSE(wrong);
    const std::string text = wrong.message();
    EXPECT_NE(text.find("row 1: value=1 29 frames after value=0: came 30 frames after"), std::string::npos)
        << text;
    // value=2 came 60 frames after value=1 really came, so row 2 holds although row 1 is one frame
    // out.
    EXPECT_EQ(text.find("row 2"), std::string::npos) << text;
    EXPECT_NE(text.find("row 3: never 0 frames after value=2: never happened"), std::string::npos) << text;
}

}  // namespace
