// The scene renderer drawn into an offscreen surface: where and how nodes land in the window.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>

#include "eng/eng.h"
#include "eng/headless.h"
#include "renderer.h"
#include "sdk_sim.h"

namespace {

struct Pixel {
    int r, g, b;
};

class RendererFixture : public ::testing::Test {
protected:
    // A device half the design size: 0.5 pixels per design unit on each axis.
    static constexpr int kW = 384, kH = 512;
    eng::HeadlessHost host{{eng::Size(kW, kH), "", 1}};
    desk::SimulatedSdk sdk{{50, true, kW, kH}};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* sdl = nullptr;
    std::unique_ptr<desk::SceneRenderer> renderer;
    eng::Scene* scene = nullptr;

    void SetUp() override {
        ASSERT_EQ(TTF_Init(), 0);
        eng::Stage::get().setDesignResolution({768, 1024});
        surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(surface, nullptr);
        sdl = SDL_CreateSoftwareRenderer(surface);
        ASSERT_NE(sdl, nullptr);
        renderer = std::make_unique<desk::SceneRenderer>(sdl, &sdk, false);
        auto& cat = eng::Assets::get().catalog();
        cat.overridePicture("red.png", {100, 100}, {255, 0, 0});
        cat.overridePicture("white.png", {100, 100}, {255, 255, 255});
        cat.overridePicture("blue.png", {100, 100}, {0, 0, 255});
        scene = eng::Scene::create();
    }
    void TearDown() override {
        renderer.reset();
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        TTF_Quit();
    }
    eng::Sprite* sprite(const char* pic, eng::Vec2 at, eng::Node* parent = nullptr) {
        auto* s = eng::Sprite::create(pic);
        s->setPosition(at);
        (parent ? parent : scene)->addChild(s);
        return s;
    }
    Pixel at(int x, int y) {
        renderer->draw(scene);
        SDL_RenderFlush(sdl);
        const Uint32 v = static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x];
        return {int((v >> 16) & 0xff), int((v >> 8) & 0xff), int(v & 0xff)};
    }
    // How many pixels of a window rectangle are not black.
    int litPixels(int x0, int y0, int x1, int y1) {
        renderer->draw(scene);
        SDL_RenderFlush(sdl);
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += (static_cast<const Uint32*>(surface->pixels)[y * (surface->pitch / 4) + x] & 0xffffff) != 0;
        return n;
    }
    static bool near(Pixel p, Pixel want, int tolerance = 12) {
        return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance &&
               std::abs(p.b - want.b) <= tolerance;
    }
};

#define EXPECT_PIXEL(x, y, want)                                                        \
    do {                                                                                 \
        Pixel got_ = at(x, y);                                                           \
        EXPECT_TRUE(near(got_, want)) << "(" << x << "," << y << ") is " << got_.r << "," \
                                      << got_.g << "," << got_.b;                        \
    } while (0)

constexpr Pixel kBlack{0, 0, 0}, kRed{255, 0, 0}, kBlue{0, 0, 255}, kGreen{0, 255, 0};

TEST_F(RendererFixture, DesignSpaceIsStretchedAndFlippedToWindowPixels) {
    sprite("red.png", {100, 100});  // covers design 50..150: pixels x 25..75, y 437..487
    EXPECT_PIXEL(35, 445, kRed);
    EXPECT_PIXEL(35, 430, kBlack);
    EXPECT_PIXEL(85, 445, kBlack);
}

TEST_F(RendererFixture, OpacityMultipliesDownTheTreeAndHiddenParentsHideTheirChildren) {
    auto* half = eng::Node::create();
    half->setOpacity(128);
    scene->addChild(half);
    sprite("red.png", {100, 100}, half);
    auto* hidden = eng::Node::create();
    hidden->setVisible(false);
    scene->addChild(hidden);
    sprite("blue.png", {400, 100}, hidden);
    EXPECT_PIXEL(35, 445, (Pixel{128, 0, 0}));
    EXPECT_PIXEL(190, 445, kBlack);
}

TEST_F(RendererFixture, TintMirrorAndGlobalZ) {
    auto* tinted = sprite("white.png", {100, 100});
    tinted->setColor({0, 255, 0});
    tinted->setFlippedX(true);  // a placeholder looks the same mirrored
    EXPECT_PIXEL(35, 445, kGreen);
    // Added first but lifted by its global z: drawn over the later sprite.
    auto* top = sprite("blue.png", {400, 400});
    top->setGlobalZOrder(1.f);
    sprite("red.png", {400, 400});
    EXPECT_PIXEL(190, 300, kBlue);
}

// A real picture from the asset root, left half red and right half blue, and its mirror.
TEST_F(RendererFixture, RealPicturesAreDrawnFromTheAssetRootAndMirrored) {
    const std::string root = ::testing::TempDir() + "desktop_renderer_assets";
    std::filesystem::create_directories(root);
    SDL_Surface* pic = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(pic, nullptr);
    const SDL_Rect left{0, 0, 50, 100}, right{50, 0, 50, 100};
    SDL_FillRect(pic, &left, SDL_MapRGB(pic->format, 255, 0, 0));
    SDL_FillRect(pic, &right, SDL_MapRGB(pic->format, 0, 0, 255));
    ASSERT_EQ(IMG_SavePNG(pic, (root + "/halves.png").c_str()), 0);
    SDL_FreeSurface(pic);
    eng::Assets::get().setRoot(root);

    auto* s = sprite("halves.png", {384, 512});  // pixels x 167..217, y 231..281
    EXPECT_EQ(s->getContentSize(), eng::Size(100, 100));
    EXPECT_PIXEL(175, 256, kRed);
    EXPECT_PIXEL(210, 256, kBlue);
    s->setFlippedX(true);
    EXPECT_PIXEL(175, 256, kBlue);
    EXPECT_PIXEL(210, 256, kRed);
    std::filesystem::remove_all(root);
}

TEST_F(RendererFixture, RotationAndScaleMoveTheCorners) {
    auto* s = sprite("red.png", {384, 512});
    s->setScale(2.f, 0.5f);  // 200 x 50 design units: pixels x 142..242, y 243..268
    EXPECT_PIXEL(150, 250, kRed);
    EXPECT_PIXEL(192, 235, kBlack);
    s->setRotation(90.f);  // now 50 wide, 200 tall: pixels x 180..204, y 206..306
    EXPECT_PIXEL(192, 215, kRed);
    EXPECT_PIXEL(150, 250, kBlack);
}

TEST_F(RendererFixture, ProgressBarShowsOnlyTheFilledShare) {
    auto* bar = eng::ProgressBar::create("red.png");
    bar->setMidpoint({0.f, 0.5f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(50.f);
    bar->setPosition({384, 512});  // design 334..434: the left half 334..384 is filled
    scene->addChild(bar);
    EXPECT_PIXEL(172, 250, kRed);
    EXPECT_PIXEL(212, 250, kBlack);
}

TEST_F(RendererFixture, SegmentsAndSkeletonBoxesAreDrawn) {
    auto* d = eng::DrawNode::create();
    d->drawSegment({100, 900}, {700, 900}, 10.f, {0, 0, 1, 1});
    scene->addChild(d);
    EXPECT_PIXEL(192, 62, kBlue);
    eng::Assets::get().catalog().overrideSkeleton("boy.json", {eng::Rect(-100, 0, 200, 300), {{"idle", 1.f}}});
    auto* k = eng::Skeleton::create("boy.json", "boy.atlas");
    k->setPosition({384, 100});
    scene->addChild(k);
    const Pixel inside = at(150, 400);
    EXPECT_FALSE(near(inside, kBlack)) << "the skeleton's box";
}

TEST_F(RendererFixture, LabelsWriteTheirTextWithAFallbackFont) {
    auto* l = eng::Label::create("MMM", "fonts/not-there.ttf", 80.f);
    l->setPosition({384, 512});
    scene->addChild(l);
    EXPECT_GT(litPixels(152, 236, 232, 276), 200);
    l->setVisible(false);
    EXPECT_EQ(litPixels(152, 236, 232, 276), 0);
}

TEST_F(RendererFixture, TheSdkDrawsOverTheGame) {
    sprite("red.png", {384, 980});  // under the top banner strip (pixels 0..50)
    EXPECT_PIXEL(192, 20, kRed);
    sdk.bannerAdTop();
    EXPECT_FALSE(near(at(192, 20), kRed));
    sprite("blue.png", {384, 512});
    sdk.open(desk::Overlay::Interstitial);
    EXPECT_FALSE(near(at(192, 240), kBlue));
}

// Stand-ins a player can read: overlays let what is under them show, nothing of no size on
// screen leaves a trace, gauges show their extent.
TEST_F(RendererFixture, OverlaysAreSeeThroughAndOtherStandInsOpaque) {
    auto& cat = eng::Assets::get().catalog();
    cat.overridePicture("shadow.png", {200, 200}, {0, 0, 0}, true);
    cat.overridePicture("wall.png", {200, 200}, {0, 0, 0});
    sprite("red.png", {200, 200});  // pixels x 75..125, y 387..437
    auto* shadow = sprite("shadow.png", {200, 200});  // x 50..150, y 362..462
    const Pixel under = at(100, 412);
    EXPECT_GT(under.r, 190) << "the red target shows through the overlay";
    EXPECT_LT(under.r, 250) << "but under a faint fill";
    EXPECT_FALSE(near(at(50, 412), kBlack)) << "the overlay's edge is drawn";
    shadow->removeFromParent();
    sprite("wall.png", {200, 200});
    EXPECT_PIXEL(100, 412, kBlack);
}

TEST_F(RendererFixture, NothingOfNoSizeOnScreenIsDrawn) {
    eng::Assets::get().catalog().overrideSkeleton("bug.json", {eng::Rect(-100, -100, 200, 200), {{"idle", 1.f}}});
    auto* s = sprite("white.png", {200, 200});
    auto* k = eng::Skeleton::create("bug.json", "bug.atlas");
    k->setPosition({500, 200});
    scene->addChild(k);
    auto* l = eng::Label::create("MMM", "fonts/not-there.ttf", 80.f);
    l->setPosition({384, 700});
    scene->addChild(l);
    ASSERT_GT(litPixels(0, 0, kW, kH), 0);
    struct Case {
        float sx, sy;
    };
    for (const Case c : {Case{0.f, 1.f}, Case{1.f, 0.f}, Case{0.001f, 0.001f}}) {
        for (eng::Node* n : {static_cast<eng::Node*>(s), static_cast<eng::Node*>(k), static_cast<eng::Node*>(l)})
            n->setScale(c.sx, c.sy);
        EXPECT_EQ(litPixels(0, 0, kW, kH), 0) << "scale " << c.sx << " x " << c.sy;
    }
}

TEST_F(RendererFixture, SkeletonLabelsShrinkWithTheirNode) {
    eng::Assets::get().catalog().overrideSkeleton("bug.json", {eng::Rect(-100, -100, 200, 200), {{"idle", 1.f}}});
    auto* k = eng::Skeleton::create("bug.json", "bug.atlas");
    k->setPosition({384, 512});  // pixels 192, 256
    scene->addChild(k);
    // At full size the file name is written inside the box (100 x 100 pixels).
    const int full = litPixels(142, 206, 242, 306);
    EXPECT_GT(full, 0);
    k->setScale(0.2f);  // a box of 20 x 20 pixels: 182..202, 246..266
    EXPECT_GT(litPixels(182, 246, 202, 266), 0);
    EXPECT_EQ(litPixels(142, 206, 242, 306) - litPixels(181, 245, 203, 267), 0)
        << "no label spills out of the small box";
}

TEST_F(RendererFixture, StandInGaugesShowTheirFillEdged) {
    auto& cat = eng::Assets::get().catalog();
    cat.overridePicture("back.png", {100, 100}, {250, 10, 10});
    sprite("back.png", {384, 512});  // a back of nearly the bar's colour under it
    auto* bar = eng::ProgressBar::create("red.png");
    bar->setMidpoint({0.f, 0.5f});
    bar->setBarChangeRate({1.f, 0.f});
    bar->setPercentage(50.f);
    bar->setPosition({384, 512});  // design 334..434 x 462..562: pixels x 167..217, y 231..281
    scene->addChild(bar);
    // (Row 240 stays clear of the back's name in its middle.)
    EXPECT_PIXEL(180, 240, kRed);
    // Its edge in the colour that stands out most on red: white.
    const Pixel kEdge{235, 235, 235};
    auto edgedAlong = [&](int x0, int y0, int dx, int dy) {
        for (int i = -2; i <= 2; ++i)
            if (near(at(x0 + i * dx, y0 + i * dy), kEdge, 30)) return true;
        return false;
    };
    EXPECT_TRUE(edgedAlong(192, 240, 1, 0)) << "the fill's right edge";
    EXPECT_TRUE(edgedAlong(180, 231, 0, 1)) << "its top edge";
    EXPECT_PIXEL(205, 240, (Pixel{250, 10, 10}));  // the back beyond the fill
    bar->setPercentage(0.f);
    EXPECT_PIXEL(180, 240, (Pixel{250, 10, 10}));  // an empty bar draws nothing
}

}  // namespace
