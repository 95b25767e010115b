// Labels, progress bars, particles, the draw node and skeletons.
#include <cmath>
#include <string>

#include "eng/headless.h"
#include "eng/widgets.h"
#include "media_fixture.h"

using namespace eng;
using media_test::ScratchRoot;
using media_test::StageTest;

// Adds nothing to StageTest but a suite name, and serves as the base of SkeletonTest below. The
// tests lean on the inherited layer and on frame(), which moves time on by 1/60 s, so 15 calls
// make 0.25 s.
class Widgets : public StageTest {};

// The size is an estimate from character counts, not from font metrics: the longest line times the
// font size and kCharWidth, by the number of lines times the font size and kLineHeight.
TEST_F(Widgets, LabelKeepsItsSettingsAndEstimatesItsSize) {
    Label* l = Label::create("0", "fonts/arial.ttf", 40);
    EXPECT_EQ(l->fontFile(), "fonts/arial.ttf");
    EXPECT_EQ(l->fontSize(), 40.f);
    EXPECT_EQ(l->getContentSize(), Size(40 * Label::kCharWidth, 40 * Label::kLineHeight));
    l->setString("100");
    EXPECT_EQ(l->getString(), "100");
    EXPECT_FLOAT_EQ(l->getContentSize().width, 3 * 40 * Label::kCharWidth);
    // Two lines, the longer of two characters: the width counts 2, not the 3 letters in all, and
    // the height doubles.
    l->setString("ab\nc");
    EXPECT_FLOAT_EQ(l->getContentSize().width, 2 * 40 * Label::kCharWidth);
    EXPECT_FLOAT_EQ(l->getContentSize().height, 2 * 40 * Label::kLineHeight);
    l->setAlignment(TextAlign::Left);
    l->setVerticalAlignment(TextVAlign::Top);
    l->setTextColor({1, 2, 3});
    EXPECT_EQ(l->alignment(), TextAlign::Left);
    EXPECT_EQ(l->verticalAlignment(), TextVAlign::Top);
    EXPECT_EQ(l->getColor(), (Color3B{1, 2, 3}));
    EXPECT_TRUE(Assets::get().missing().empty());  // fonts are the host's business
}

TEST_F(Widgets, ProgressBarClampsAndNeverQuantises) {
    Assets::get().catalog().overridePicture("bar.png", {200, 20});
    ProgressBar* p = ProgressBar::create("bar.png");
    EXPECT_EQ(p->getContentSize(), Size(200, 20));
    EXPECT_EQ(p->picture()->pictureName(), "bar.png");
    struct Case { float in, want; };
    // NAN comes after 150 on purpose of order: the bar then stands at 100, so reading 0 shows that
    // NAN was turned into 0 and not merely ignored. A stored NAN would fail too, as it equals
    // nothing.
    for (Case c : {Case{33.33f, 33.33f}, Case{0.01f, 0.01f}, Case{-5, 0}, Case{150, 100}, Case{NAN, 0}}) {
        p->setPercentage(c.in);
        EXPECT_EQ(p->getPercentage(), c.want) << c.in;
    }
    // Both vectors are clamped to 0..1 for each component on its own, so a bad y leaves a good x
    // alone.
    p->setMidpoint({1, -1});
    EXPECT_EQ(p->getMidpoint(), Vec2(1, 0));
    p->setBarChangeRate({2, -3});
    EXPECT_EQ(p->getBarChangeRate(), Vec2(1, 0));
}

// On an axis with rate 1 the shown size is the percentage, and the hidden rest is split by the
// midpoint: origin = midpoint * (1 - size). With midpoint 1 at 40 % that gives 1 * 0.6 = 0.6; with
// 0.5 at 50 % it gives 0.25. An axis with rate 0 stays full, from 0 to 1.
TEST_F(Widgets, ProgressBarShowsTheRightPart) {
    ProgressBar* p = ProgressBar::create(Sprite::createEmpty());
    struct Case { Vec2 mid, rate; float pct; Rect want; };
    for (Case c : {
             Case{{0, 0.5f}, {1, 0}, 25, Rect(0, 0, 0.25f, 1)},    // grows rightward
             Case{{1, 0}, {0, 1}, 50, Rect(0, 0, 1, 0.5f)},        // grows upward
             Case{{1, 1}, {1, 0}, 40, Rect(0.6f, 0, 0.4f, 1)},     // grows leftward
             Case{{0.5f, 0.5f}, {1, 0}, 50, Rect(0.25f, 0, 0.5f, 1)},
             Case{{0, 0}, {1, 0}, 0, Rect(0, 0, 0, 1)},
         }) {
        // One bar serves every case, so all three settings are written each time; none may carry
        // over from the case before.
        p->setMidpoint(c.mid);
        p->setBarChangeRate(c.rate);
        p->setPercentage(c.pct);
        Rect r = p->shownFraction();
        EXPECT_NEAR(r.origin.x, c.want.origin.x, 1e-6);
        EXPECT_NEAR(r.origin.y, c.want.origin.y, 1e-6);
        EXPECT_NEAR(r.size.width, c.want.size.width, 1e-6);
        EXPECT_NEAR(r.size.height, c.want.size.height, 1e-6);
    }
}

// Looks for the duration in order: the effect's own file, then the catalog, then kUnknownDuration.
// Only the last also records the name as missing. A later setDuration replaces whichever was
// found.
TEST_F(Widgets, ParticleDurationFromFileCatalogOrGame) {
    ScratchRoot root("particles");
    root.write("own.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>angle</key><real>90</real>
  <key>configName</key><string>x</string>
  <key>duration</key><real>0.75</real>
  <key>maxParticles</key><integer>40</integer>
</dict></plist>)");
    // Cut off before its value, so no duration can be read from it and the catalog's 2 s must
    // apply.
    root.write("broken.plist", "<plist><dict><key>duration</key>");
    Assets& a = Assets::get();
    a.setRoot(root.path());
    a.catalog().overrideParticle("own.plist", 9.f);
    a.catalog().overrideParticle("broken.plist", 2.f);
    // Has a catalog entry but no file under the root; that alone is enough to keep it out of
    // missing().
    a.catalog().overrideParticle("listed.plist", 1.5f);

    Particles* own = Particles::create("own.plist");
    EXPECT_EQ(own->getDuration(), 0.75f);  // the file's own beats the catalog
    EXPECT_EQ(own->properties().at("maxParticles"), 40.0);
    EXPECT_EQ(Particles::create("broken.plist")->getDuration(), 2.f);
    EXPECT_EQ(Particles::create("listed.plist")->getDuration(), 1.5f);
    EXPECT_TRUE(a.missing().empty());
    Particles* unknown = Particles::create("unknown.plist");
    EXPECT_EQ(unknown->getDuration(), Particles::kUnknownDuration);
    EXPECT_EQ(a.missing().count("unknown.plist"), 1u);
    unknown->setDuration(0.25f);
    EXPECT_EQ(unknown->getDuration(), 0.25f);
}

// Emission time runs on while the node is invisible, and a finished effect stops emitting but
// remains a child of the layer, so that resetSystem can start it again from 0.
TEST_F(Widgets, ParticlesEmitWhileHiddenAndStayWhenDone) {
    Assets::get().catalog().overrideParticle("burst.plist", 5.f);
    Particles* burst = Particles::create("burst.plist");
    burst->setDuration(0.25f);
    burst->setVisible(false);
    Particles* endless = Particles::create("burst.plist");
    // A negative duration never ends. The catalog's 5 s would be over well within the 615 frames
    // (10.25 s) run below.
    endless->setDuration(-1);
    layer->addChild(burst);
    layer->addChild(endless);
    for (int i = 0; i < 14; ++i) frame();  // 0.2333 s
    EXPECT_TRUE(burst->isEmitting());
    frame();  // 0.25 s
    EXPECT_FALSE(burst->isEmitting());
    EXPECT_EQ(burst->getParent(), layer);
    for (int i = 0; i < 600; ++i) frame();
    EXPECT_TRUE(endless->isEmitting());
    burst->resetSystem();
    EXPECT_TRUE(burst->isEmitting());
    EXPECT_EQ(burst->elapsed(), 0.f);
}

TEST_F(Widgets, DrawNodeKeepsSegmentsUntilCleared) {
    DrawNode* d = DrawNode::create();
    EXPECT_EQ(d->lineWidth(), 2.f);
    // The radius belongs to the segment: it is kept as 3 although the node's line width is 2.
    d->drawSegment({0, 0}, {10, 10}, 3, {1, 0, 0, 1});
    d->drawSegment({10, 10}, {20, 0}, 3, {1, 0, 0, 1});
    ASSERT_EQ(d->segments().size(), 2u);
    EXPECT_EQ(d->segments()[1].to, Vec2(20, 0));
    EXPECT_EQ(d->segments()[1].radius, 3.f);
    d->clear();
    EXPECT_TRUE(d->segments().empty());
}

// --- skeletons ---------------------------------------------------------------------------

class SkeletonTest : public Widgets {
protected:
    void SetUp() override {
        // The base set-up goes first because layer is used below, and the catalog entry must exist
        // before create looks up the skeleton by its file name.
        Widgets::SetUp();
        Assets::get().catalog().overrideSkeleton(
            "girl.json", {Rect(-50, 0, 100, 200), {{"normal", 2.f}, {"cry", 1.f}, {"laugh", 0.5f}}});
        sk = Skeleton::create("girl.json", "girl.atlas");
        layer->addChild(sk);
    }
    // Not deleted here; SetUp hands it to the layer as a child.
    Skeleton* sk = nullptr;
};

TEST_F(SkeletonTest, BoxIsTransformedLikeASprite) {
    sk->setPosition(300, 100);
    EXPECT_EQ(sk->getBoundingBox(), Rect(250, 100, 100, 200));
    sk->setScale(0.5f, 2.f);
    EXPECT_EQ(sk->getBoundingBox(), Rect(275, 100, 50, 400));
    sk->setScale(0.f);
    EXPECT_EQ(sk->getBoundingBox(), Rect(300, 100, 0, 0));
    Skeleton* scaled = Skeleton::create("girl.json", "girl.atlas", 0.5f);
    EXPECT_EQ(scaled->standInBox(), Rect(-25, 0, 50, 100));
    EXPECT_EQ(scaled->atlasFile(), "girl.atlas");
}

// No frame is run after addAnimation: on an empty track the queued animation becomes current
// within the call and ends the setup pose.
TEST_F(SkeletonTest, QueueOnAnEmptyTrackPlaysAtOnce) {
    sk->setAnimation(0, "normal", true);
    sk->clearTracks();
    sk->setToSetupPose();
    EXPECT_TRUE(sk->isInSetupPose());
    sk->addAnimation(0, "cry", false);
    EXPECT_EQ(sk->currentAnimation(0), "cry");
    EXPECT_FALSE(sk->currentLoops(0));
    EXPECT_FALSE(sk->isInSetupPose());
}

TEST_F(SkeletonTest, QueuedAnimationFollowsAOnceAfterItsDuration) {
    sk->setTimeScale(0.5f);  // "laugh" (0.5 s) lasts 1 s of real time
    sk->setAnimation(0, "laugh", false);
    sk->addAnimation(0, "normal", true);
    // The count includes the animation now playing, so one playing and one waiting make 2.
    EXPECT_EQ(sk->queuedCount(0), 2u);
    for (int i = 0; i < 59; ++i) frame();
    EXPECT_EQ(sk->currentAnimation(0), "laugh");
    frame();
    // Frame 60 is the end at 1 s; the second call leaves one frame of slack.
    frame();
    EXPECT_EQ(sk->currentAnimation(0), "normal");
    EXPECT_TRUE(sk->currentLoops(0));
    // An animation played once and never followed holds its end.
    sk->setAnimation(1, "cry", false);
    // "cry" takes 2 s at half speed, 120 frames, so 200 are well past its end. Track 0 is not
    // complete because its current animation loops.
    for (int i = 0; i < 200; ++i) frame();
    EXPECT_EQ(sk->currentAnimation(1), "cry");
    EXPECT_TRUE(sk->isComplete(1));
    EXPECT_FALSE(sk->isComplete(0));
}

TEST_F(SkeletonTest, SetReplacesAndClearEmptiesTracks) {
    sk->setAnimation(0, "normal", true);
    sk->addAnimation(0, "cry", false);
    sk->setAnimation(0, "laugh", true);  // drops the queue too
    EXPECT_EQ(sk->queuedCount(0), 1u);
    EXPECT_EQ(sk->currentAnimation(0), "laugh");
    sk->setAnimation(1, "cry", true);
    // Clears track 0 alone; track 1 keeps playing until clearTracks.
    sk->clearTrack(0);
    EXPECT_EQ(sk->currentAnimation(0), "");
    EXPECT_EQ(sk->currentAnimation(1), "cry");
    sk->clearTracks();
    EXPECT_EQ(sk->currentAnimation(1), "");
    EXPECT_EQ(sk->trackTime(1), 0.f);
}

// A given delay counts from the start of the animation before it and cuts into a loop: "cry"
// starts at 0.5 s (frame 30), not at the cycle's end. Without a delay "laugh" waits for "cry" to
// finish, at 1.5 s (frame 90). Each check runs one frame past its change.
TEST_F(SkeletonTest, DelayedQueueAndLoopingPredecessor) {
    sk->setAnimation(0, "normal", true);       // 2 s per cycle
    sk->addAnimation(0, "cry", false, 0.5f);   // 0.5 s after "normal" began
    sk->addAnimation(0, "laugh", false);       // when "cry" ends, 1 s later
    for (int i = 0; i < 31; ++i) frame();
    EXPECT_EQ(sk->currentAnimation(0), "cry");
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(sk->currentAnimation(0), "laugh");
    EXPECT_TRUE(Assets::get().missing().empty());
}

TEST_F(SkeletonTest, QueueBehindAFinishedOrLoopingAnimationStartsFromItsBeginning) {
    sk->setAnimation(0, "laugh", false);  // 0.5 s, long over by the time of the queue
    for (int i = 0; i < 600; ++i) frame();
    // The track has been over for 9.5 s. The new animation must not inherit that time, or "cry"
    // would be finished at once; after one frame its track time is 1/60 s.
    sk->addAnimation(0, "cry", false);
    sk->addAnimation(0, "laugh", false);
    frame();
    EXPECT_EQ(sk->currentAnimation(0), "cry");
    EXPECT_NEAR(sk->trackTime(0), 1 / 60.f, 1e-4);
    EXPECT_FALSE(sk->isComplete(0));
    for (int i = 0; i < 60; ++i) frame();
    EXPECT_EQ(sk->currentAnimation(0), "laugh");

    sk->setAnimation(1, "normal", true);  // 2 s cycles
    for (int i = 0; i < 150; ++i) frame();  // 2.5 s: in its second cycle
    sk->addAnimation(1, "cry", false);
    // 150 + 89 = 239 frames, or 3.98 s, just short of the cycle's end. Two more make 241, so "cry"
    // has run for about 0.017 s.
    for (int i = 0; i < 89; ++i) frame();
    EXPECT_EQ(sk->currentAnimation(1), "normal") << "the current cycle ends at 4 s";
    for (int i = 0; i < 2; ++i) frame();
    EXPECT_EQ(sk->currentAnimation(1), "cry");
    EXPECT_LT(sk->trackTime(1), 0.05f);
}

TEST_F(SkeletonTest, FadesLikeAnyNode) {
    sk->setOpacity(254);
    EXPECT_EQ(sk->getOpacity(), 254);
    // A negative time scale is clamped to 0, so the animation cannot run backwards.
    sk->setTimeScale(-1);
    EXPECT_EQ(sk->getTimeScale(), 0.f);
}

// With the host's real 1/60 s frames (16666 or 16667 microseconds) a duration ends on its
// own frame, never one late from summed rounding.
TEST(WidgetTiming, ParticlesAndSkeletonsEndOnTheFrameOfTheirDuration) {
    for (float seconds : {0.1f, 0.2f, 0.25f, 1.3f, 2.5f}) {
        SCOPED_TRACE(seconds);
        // A new host for each duration, created before the catalog entries and the scene that
        // depend on it.
        HeadlessHost host;
        Assets::get().catalog().overrideParticle("p.plist", 9.f);
        Assets::get().catalog().overrideSkeleton("s.json", {Rect(0, 0, 1, 1), {{"a", seconds}, {"b", 1.f}}});
        Scene* s = Scene::create();
        Particles* p = Particles::create("p.plist");
        // Replaces the catalog's 9 s, so effect and animation "a" have the same length and must
        // end on the same frame.
        p->setDuration(seconds);
        Skeleton* sk = Skeleton::create("s.json", "s.atlas");
        sk->setAnimation(0, "a", false);
        sk->addAnimation(0, "b", false);
        s->addChild(p);
        s->addChild(sk);
        Stage::get().runFirstScene(s);
        // The frame on which the duration ends: 0.1 s gives 6, 0.25 s gives 15, 1.3 s gives 78.
        // Both must still run one frame earlier and be over on this one, which rules out ending
        // early as well as late.
        const int last = static_cast<int>(std::lround(seconds * 60));
        host.frames(last - 1);
        EXPECT_TRUE(p->isEmitting());
        EXPECT_EQ(sk->currentAnimation(0), "a");
        host.frames(1);
        EXPECT_FALSE(p->isEmitting());
        EXPECT_EQ(sk->currentAnimation(0), "b");
    }
}
