/*
 * Paints a scene of eng nodes through an SDL renderer. A frame is cleared to black, collect walks
 * the tree to fix the pixel transform and opacity of the visible nodes, and these are then drawn
 * in draw order, each handed by its dynamic type to one drawing method. Most of those methods work
 * out a rectangle in content space and pass it to quad and outline, which map it to pixels.
 * Textures are loaded on first use and kept, failed loads included, until this object is
 * destroyed. The simulated SDK is painted last, on top.
 */
#include "renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "eng/assets.h"
#include "eng/layer.h"
#include "eng/log.h"
#include "eng/widgets.h"
#include "picture_file.h"
#include "sdk_draw.h"

namespace desk {

namespace {

constexpr float kPi = 3.14159265f;
constexpr int kNameTextPixels = 11;
// Below this many pixels across on either axis, nothing of a node is drawn: a sprite scaled
// to nothing must not leave an outline or a label behind.
constexpr float kMinShownPixels = 1.5f;
// Overlays (shadows, glass, frames) are drawn see-through so what lies under them shows.
constexpr float kOverlayFillAlpha = 0.12f;
// Skeleton stand-in labels: sizes at one pixel per design unit, and the smallest worth writing.
constexpr float kSkeletonFileTextUnits = 12.f;
constexpr float kSkeletonAnimTextUnits = 14.f;
constexpr float kSkeletonTextLineUnits = 8.5f;
constexpr int kSmallestTextPixels = 6;

// Rounds to the nearest step: 0.5 gives 127.5 + 0.5 = 128. Values outside 0..1 end at 0 or 255
// instead of wrapping round.
Uint8 toByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

Rgba tintOf(eng::Color3B c, float alpha) { return {c.r, c.g, c.b, toByte(alpha)}; }

// Channels multiply as fractions of 255, rounded down: 200 by 128 gives 25600 / 255 = 100, and 255
// leaves the other value as it is.
Rgba multiply(Rgba a, Rgba b) {
    return {Uint8(a.r * b.r / 255), Uint8(a.g * b.g / 255), Uint8(a.b * b.b / 255),
            Uint8(a.a * b.a / 255)};
}

// A stable colour per name, so every effect or skeleton keeps its own.
Rgba colourOfName(const std::string& name) {
    // An FNV-1a hash of the name's bytes. Masking with 0x9f (159) and adding 96 keeps the three
    // channels within 96..255, so a name cannot get a near-black colour.
    uint32_t h = 2166136261u;
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    return {Uint8(96 + (h & 0x9f)), Uint8(96 + ((h >> 8) & 0x9f)), Uint8(96 + ((h >> 16) & 0x9f)), 255};
}

SDL_FPoint toPoint(const eng::Affine& m, float x, float y) {
    eng::Vec2 p = m.apply({x, y});
    return {p.x, p.y};
}

// The turn about the vertical axis, seen from the front: the content narrows about its pivot.
eng::Affine turnOf(const eng::Node& n) {
    const float turn = n.getTurn();
    if (turn == 0.f) return eng::Affine::identity();
    const double pivot = n.getAnchorPoint().x * n.getContentSize().width;
    // At 60 degrees k is 0.5 and the content is half as wide; past 90 degrees k is negative and
    // the content shows mirrored. The product below reads right to left: pivot to the origin,
    // scale x, pivot back.
    const double k = std::cos(turn * kPi / 180.0);
    return eng::Affine::translation(pivot, 0) * eng::Affine::scaling(k, 1) *
           eng::Affine::translation(-pivot, 0);
}

// Pixels per design unit along the content's vertical axis (for text sizes).
float verticalPixelScale(const eng::Affine& m) {
    // The length of the transformed unit vector along y, so rotation and the downward pixel axis
    // do not matter: c = 0 and d = -2 give 2.
    return static_cast<float>(std::sqrt(m.c * m.c + m.d * m.d));
}
float horizontalPixelScale(const eng::Affine& m) {
    return static_cast<float>(std::sqrt(m.a * m.a + m.b * m.b));
}

// The rectangle's sides on screen, in pixels, are both long enough to be seen.
bool showsOnScreen(const eng::Affine& m, eng::Rect local) {
    // One short side is enough to fail: a 100-unit side at a scale of 0.01 covers 1 pixel, under
    // the limit of 1.5.
    return local.size.width * horizontalPixelScale(m) >= kMinShownPixels &&
           local.size.height * verticalPixelScale(m) >= kMinShownPixels;
}

// The weights add up to 1000, so the result stays within 0..255.
int lumaOf(Rgba c) { return (c.r * 299 + c.g * 587 + c.b * 114) / 1000; }

// Black or white, whichever stands out more against the colour.
Rgba contrastOf(Rgba c) { return lumaOf(c) > 110 ? Rgba{20, 20, 20, c.a} : Rgba{235, 235, 235, c.a}; }

// An overlay's own colour for its edge and name, lifted when it is too dark to see on the
// dark parts of a scene (a black shadow).
Rgba overlayEdgeOf(Rgba c) {
    constexpr int kDarkest = 90;
    if (lumaOf(c) >= kDarkest) return c;
    // Each colour channel moves halfway to white: black becomes 127, 127, 127. The alpha is kept.
    return {Uint8((c.r + 255) / 2), Uint8((c.g + 255) / 2), Uint8((c.b + 255) / 2), c.a};
}

}  // namespace

SceneRenderer::SceneRenderer(SDL_Renderer* r, const SimulatedSdk* sdk, bool present)
    : sdl_(r), canvas_(r), sdk_(sdk), present_(present) {}

SceneRenderer::~SceneRenderer() {
    // The cache owns these textures, but sdl_ is only borrowed. The SDL renderer has to outlive
    // this object, because destroying it first would already have freed them.
    for (auto& [name, t] : pictures_)
        if (t) SDL_DestroyTexture(t);
}

void SceneRenderer::render(eng::Scene& scene) {
    draw(&scene);
    if (present_) SDL_RenderPresent(sdl_);
}

void SceneRenderer::draw(eng::Scene* scene) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);
    if (scene) {
        const auto& stage = eng::Stage::get();
        const eng::Size dev = stage.devicePixelSize();
        // Design space (y up) to window pixels (y down).
        eng::Affine view;
        // Design y = 0 lands on the bottom edge of the window and larger y moves up: with a
        // stretch of 2 and a height of 960, y = 100 becomes 960 - 200 = 760.
        view.a = stage.stretchX();
        view.d = -stage.stretchY();
        view.ty = dev.height;
        std::map<const eng::Node*, Placement> placed;
        // Has to run before the draw loop, which takes transform and opacity from placed and skips
        // a node that has no entry there.
        collect(scene, view, 1.f, placed);
        for (const eng::Node* n : eng::drawOrder(scene, false)) {
            auto found = placed.find(n);
            if (found != placed.end()) drawItem({n, found->second.toPixels, found->second.alpha});
        }
    }
    if (sdk_) drawSdk(canvas_, *sdk_);
}

void SceneRenderer::collect(const eng::Node* n, const eng::Affine& parent, float parentAlpha,
                            std::map<const eng::Node*, Placement>& out) const {
    // Returning here drops the whole subtree, including children that are marked visible
    // themselves.
    if (!n->isVisible()) return;
    // The turn acts on the content first, then the node's own transform, then the parent's.
    // Children receive m, so they narrow together with their parent.
    const eng::Affine m = parent * n->nodeToParentTransform() * turnOf(*n);
    // Opacity accumulates: a node at 128 inside a parent at 128 ends at about 0.25.
    const float alpha = parentAlpha * n->getOpacity() / 255.f;
    out[n] = {m, alpha};
    for (const eng::Node* c : n->getChildren()) collect(c, m, alpha, out);
}

void SceneRenderer::drawItem(const Item& it) {
    if (it.alpha <= 0.f) return;
    const eng::Node* n = it.node;
    // The first cast that matches wins, so a type derived from another one in this list has to be
    // tested before it. A node of none of these types paints nothing itself; its children still
    // come up as items of their own.
    if (auto* p = dynamic_cast<const eng::ProgressBar*>(n)) return drawProgressBar(*p, it);
    if (auto* s = dynamic_cast<const eng::Sprite*>(n)) return drawSprite(*s, it);
    if (auto* l = dynamic_cast<const eng::Label*>(n)) return drawLabel(*l, it);
    if (auto* p = dynamic_cast<const eng::Particles*>(n)) return drawParticles(*p, it);
    if (auto* d = dynamic_cast<const eng::DrawNode*>(n)) return drawSegments(*d, it);
    if (auto* k = dynamic_cast<const eng::Skeleton*>(n)) return drawSkeleton(*k, it);
}

SDL_Texture* SceneRenderer::picture(const std::string& name) {
    // A null entry counts as found, so a missing or unreadable picture is tried and warned about
    // once rather than on each frame.
    if (auto found = pictures_.find(name); found != pictures_.end()) return found->second;
    SDL_Texture* t = nullptr;
    auto& assets = eng::Assets::get();
    if (assets.exists(name)) {
        std::string why;
        t = loadPicture(sdl_, assets.pathOf(name), why);
        if (!t)
            eng::logWarn("desktop", "picture '" + name + "' " + why + "; drawing a placeholder");
        else
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    }
    pictures_[name] = t;
    return t;
}

void SceneRenderer::quad(const eng::Affine& m, eng::Rect r, SDL_Texture* tex, float u0, float v0,
                         float u1, float v1, Rgba c) {
    // With b and c both 0 there is no rotation or skew, so two opposite corners describe the whole
    // shape.
    if (!tex && m.b == 0 && m.c == 0) {
        // Untextured and axis-aligned (most placeholders): a plain fill is far cheaper in the
        // software renderer than geometry, and needs no blending when opaque.
        const SDL_FPoint a = toPoint(m, r.minX(), r.minY());
        const SDL_FPoint b = toPoint(m, r.maxX(), r.maxY());
        // The transform usually flips y and may mirror x, so either corner can be the smaller one.
        // min and fabs give SDL a top-left corner and a size that is not negative.
        const SDL_FRect box{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x),
                            std::fabs(b.y - a.y)};
        SDL_SetRenderDrawBlendMode(sdl_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(sdl_, &box);
        return;
    }
    const SDL_Color col{c.r, c.g, c.b, c.a};
    // Texture v grows downwards; local y grows upwards.
    SDL_Vertex v[4] = {
        {toPoint(m, r.minX(), r.minY()), col, {u0, 1.f - v0}},
        {toPoint(m, r.maxX(), r.minY()), col, {u1, 1.f - v0}},
        {toPoint(m, r.maxX(), r.maxY()), col, {u1, 1.f - v1}},
        {toPoint(m, r.minX(), r.maxY()), col, {u0, 1.f - v1}},
    };
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    if (tex) {
        // The tint travels in the vertex colours, so the texture's own modulation is kept neutral.
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
    }
    SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
}

void SceneRenderer::outline(const eng::Affine& m, eng::Rect r, Rgba c) {
    // The first corner is repeated as the fifth point to close the line.
    SDL_FPoint p[5] = {toPoint(m, r.minX(), r.minY()), toPoint(m, r.maxX(), r.minY()),
                       toPoint(m, r.maxX(), r.maxY()), toPoint(m, r.minX(), r.maxY()),
                       toPoint(m, r.minX(), r.minY())};
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
    SDL_RenderDrawLinesF(sdl_, p, 5);
}

void SceneRenderer::drawPlaceholder(const std::string& name, eng::Color3B base, bool overlay,
                                    eng::Rect local, const Item& it, Rgba tint) {
    const Rgba full = multiply({base.r, base.g, base.b, 255}, tint);
    Rgba fill = full;
    // Only the fill fades: an opaque overlay gets an alpha of 0.12 * 255, rounded to 31, while its
    // edge is taken from full and keeps 255.
    if (overlay) fill.a = toByte(fill.a / 255.f * kOverlayFillAlpha);
    quad(it.toPixels, local, nullptr, 0, 0, 1, 1, fill);
    const Rgba edge = overlay ? overlayEdgeOf(full)
                              : Rgba{Uint8(fill.r / 2), Uint8(fill.g / 2), Uint8(fill.b / 2), fill.a};
    outline(it.toPixels, local, edge);
    // The name only where it has room.
    const eng::Rect box = it.toPixels.applyToRect(local);
    if (box.size.width < 24.f || box.size.height < 14.f || name.empty()) return;
    std::string shown = name;
    const TextImage whole = canvas_.text(Canvas::fallbackFont(), kNameTextPixels, name);
    const float room = box.size.width - 4.f;
    if (whole.width > room) {  // cut to fit, by the average glyph width
        // For a 20-character name 200 pixels wide and a room of 60, a glyph averages 10 and keep
        // is 60 / 10 - 1 = 5; the place held back is for the "~". With fewer than 3 characters
        // left the name is dropped. whole.width exceeds room, which is at least 20 here, so glyph
        // is above zero.
        const float glyph = whole.width / float(name.size());
        const int keep = static_cast<int>(room / glyph) - 1;
        if (keep < 3) return;
        shown = name.substr(0, static_cast<std::size_t>(keep)) + "~";
    }
    const eng::Vec2 c = it.toPixels.apply(local.center());
    canvas_.textAt(shown, kNameTextPixels, c.x, c.y, overlay ? edge : Rgba{30, 30, 30, fill.a});
}

void SceneRenderer::drawSprite(const eng::Sprite& s, const Item& it) {
    const eng::Size size = s.getContentSize();
    if (size.width <= 0.f || size.height <= 0.f || s.pictureName().empty()) return;
    const eng::Rect local(0, 0, size.width, size.height);
    if (!showsOnScreen(it.toPixels, local)) return;
    const Rgba tint = tintOf(s.getColor(), it.alpha);
    if (SDL_Texture* tex = picture(s.pictureName())) {
        float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
        // Swapping texture coordinates mirrors the picture inside its rectangle and leaves the
        // geometry alone.
        if (s.isFlippedX()) std::swap(u0, u1);
        if (s.isFlippedY()) std::swap(v0, v1);
        quad(it.toPixels, local, tex, u0, v0, u1, v1, tint);
    } else {
        drawPlaceholder(s.pictureName(), s.getTexture()->color(), s.getTexture()->overlay(), local, it, tint);
    }
}

void SceneRenderer::drawLabel(const eng::Label& l, const Item& it) {
    if (l.getString().empty()) return;
    const float pxPerUnit = verticalPixelScale(it.toPixels);
    // Text squeezed to nothing on either axis is not drawn at the smallest font size instead.
    if (l.fontSize() * pxPerUnit < kMinShownPixels ||
        l.fontSize() * horizontalPixelScale(it.toPixels) < kMinShownPixels)
        return;
    // The font is rendered at the size it will have on screen: 20 units at 1.5 pixels per unit ask
    // for 30 pixels. The clamp bounds the size asked of the font, not the size drawn.
    const int pixels = std::clamp(static_cast<int>(std::lround(l.fontSize() * pxPerUnit)), 4, 256);
    auto& assets = eng::Assets::get();
    const std::string path =
        !l.fontFile().empty() && assets.exists(l.fontFile()) ? assets.pathOf(l.fontFile())
                                                              : Canvas::fallbackFont();
    const TextAlignment align = l.alignment() == eng::TextAlign::Left    ? TextAlignment::Left
                                : l.alignment() == eng::TextAlign::Right ? TextAlignment::Right
                                                                          : TextAlignment::Center;
    TextImage img = canvas_.text(path, pixels, l.getString(), align);
    if (!img.texture) return;
    // The real text, in design units, placed in the content box by the alignment.
    const float unit = l.fontSize() / static_cast<float>(pixels);
    const float w = img.width * unit, h = img.height * unit;
    const eng::Size box = l.getContentSize();
    // Text wider than the box is not shrunk: 120 units centred in 100 start at x = -10 and stick
    // out by 10 on both sides.
    float x = (box.width - w) / 2.f;
    if (l.alignment() == eng::TextAlign::Left) x = 0.f;
    if (l.alignment() == eng::TextAlign::Right) x = box.width - w;
    float y = (box.height - h) / 2.f;
    // Local y grows upwards, so the top alignment has the larger offset and the bottom one is 0.
    if (l.verticalAlignment() == eng::TextVAlign::Top) y = box.height - h;
    if (l.verticalAlignment() == eng::TextVAlign::Bottom) y = 0.f;
    const eng::Rect local(x, y, w, h);
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (l.isFlippedX()) std::swap(u0, u1);
    if (l.isFlippedY()) std::swap(v0, v1);
    quad(it.toPixels, local, img.texture, u0, v0, u1, v1, tintOf(l.getColor(), it.alpha));
}

void SceneRenderer::drawProgressBar(const eng::ProgressBar& p, const Item& it) {
    const eng::Sprite* pic = p.picture();
    if (!pic) return;
    eng::Size size = p.getContentSize();
    // A bar without a size of its own takes that of its picture.
    if (size.width <= 0.f || size.height <= 0.f) size = pic->getContentSize();
    if (size.width <= 0.f || size.height <= 0.f) return;
    // The filled share only.
    const eng::Rect f = p.shownFraction();
    const float lo[2] = {f.minX(), f.minY()}, hi[2] = {f.maxX(), f.maxY()};
    // An empty bar has no area, so neither a fill nor an edge is drawn for it.
    if (hi[0] <= lo[0] || hi[1] <= lo[1]) return;
    // Bounds are shares of the full size: 0 to 0.25 of a 200-unit width gives a rectangle 50 wide.
    // The same shares serve as texture coordinates below, so filling uncovers the picture instead
    // of stretching it.
    const eng::Rect local(lo[0] * size.width, lo[1] * size.height, (hi[0] - lo[0]) * size.width,
                          (hi[1] - lo[1]) * size.height);
    if (!showsOnScreen(it.toPixels, local)) return;
    const Rgba tint = tintOf(p.getColor(), it.alpha);
    if (SDL_Texture* tex = picture(pic->pictureName())) {
        float u0 = lo[0], u1 = hi[0];
        // Mirrors within the whole picture, not within the filled part: the range 0 to 0.25
        // becomes 1 to 0.75, which shows the opposite end of the picture reversed.
        if (pic->isFlippedX()) u0 = 1.f - u0, u1 = 1.f - u1;
        quad(it.toPixels, local, tex, u0, lo[1], u1, hi[1], tint);
        return;
    }
    const eng::Color3B base = pic->getTexture() ? pic->getTexture()->color() : eng::Color3B{200, 200, 200};
    const Rgba fill = multiply({base.r, base.g, base.b, 255}, tint);
    quad(it.toPixels, local, nullptr, 0, 0, 1, 1, fill);
    // A stand-in fill is edged so it stands out on its back whatever their colours.
    outline(it.toPixels, local, contrastOf(fill));
}

void SceneRenderer::drawParticles(const eng::Particles& p, const Item& it) {
    if (!p.isActive()) return;  // emitting
    // A small fountain of dots whose look depends only on the time emitted.
    constexpr int kDots = 18;
    constexpr float kReach = 70.f;  // design units
    const Rgba base = multiply(colourOfName(p.file()), tintOf(p.getColor(), it.alpha));
    const float t = p.elapsed();
    for (int i = 0; i < kDots; ++i) {
        // The dots are spaced evenly through one cycle. Dropping the whole part sends a dot that
        // reaches 1 back to the centre, so a cycle takes 1 / 0.9, about 1.1 units of elapsed time.
        float phase = t * 0.9f + i / float(kDots);
        phase -= std::floor(phase);
        // A dot keeps its direction for good; the next one is turned by 2.39996 radians, about
        // 137.5 degrees, which scatters them round the centre.
        const float angle = i * 2.39996f;
        const eng::Vec2 at = it.toPixels.apply(
            {std::cos(angle) * kReach * phase, std::sin(angle) * kReach * phase});
        // Dots shrink from 6 towards 3 as they travel outwards, and their alpha falls towards 0.
        // This size is in pixels, while the distance travelled scales with the node.
        const float size = 3.f + 3.f * (1.f - phase);
        Rgba c = base;
        c.a = Uint8(c.a * (1.f - phase));
        canvas_.fillRect({at.x - size / 2, at.y - size / 2, size, size}, c);
    }
}

void SceneRenderer::drawSegments(const eng::DrawNode& d, const Item& it) {
    for (const auto& s : d.segments()) {
        const eng::Vec2 dir = s.to - s.from;
        const float len = dir.length();
        const float r = std::max(s.radius, 0.5f);
        // A segment of no length has no direction, so it takes the x axis and is extended by r at
        // both ends below. It then appears as a square of side 2r instead of vanishing, and the
        // division by zero is avoided.
        eng::Vec2 along = len > 0.f ? dir * (1.f / len) : eng::Vec2(1.f, 0.f);
        // The perpendicular of length r. Adding and subtracting it at both ends gives the four
        // corners of a bar 2r thick.
        const eng::Vec2 n(-along.y * r, along.x * r);
        const eng::Vec2 a = s.from - along * (len > 0.f ? 0.f : r), b = s.to + along * (len > 0.f ? 0.f : r);
        const SDL_Color col{toByte(s.color.r), toByte(s.color.g), toByte(s.color.b),
                            toByte(s.color.a * it.alpha)};
        SDL_Vertex v[4] = {{toPoint(it.toPixels, (a + n).x, (a + n).y), col, {0, 0}},
                           {toPoint(it.toPixels, (b + n).x, (b + n).y), col, {0, 0}},
                           {toPoint(it.toPixels, (b - n).x, (b - n).y), col, {0, 0}},
                           {toPoint(it.toPixels, (a - n).x, (a - n).y), col, {0, 0}}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(sdl_, nullptr, v, 4, idx, 6);
    }
}

void SceneRenderer::drawSkeleton(const eng::Skeleton& s, const Item& it) {
    const eng::Rect box = s.standInBox();
    if (box.size.width <= 0.f || box.size.height <= 0.f || !showsOnScreen(it.toPixels, box)) return;
    Rgba c = multiply(colourOfName(s.dataFile()), tintOf(s.getColor(), it.alpha));
    Rgba fill = c;
    fill.a = Uint8(c.a * 0.45f);
    quad(it.toPixels, box, nullptr, 0, 0, 1, 1, fill);
    outline(it.toPixels, box, c);
    // The labels shrink with the node and are left out once too small to read or to fit.
    const float scale = std::min(verticalPixelScale(it.toPixels), horizontalPixelScale(it.toPixels));
    const int filePixels = static_cast<int>(std::lround(kSkeletonFileTextUnits * scale));
    const int animPixels = static_cast<int>(std::lround(kSkeletonAnimTextUnits * scale));
    const float boxPixelsHigh = box.size.height * verticalPixelScale(it.toPixels);
    // At scale 1 the labels are 12 and 14 pixels, so the box must be at least 2 * 26 = 52 pixels
    // high. Below a scale of about 0.46 the file label rounds to under 6 and both labels are left
    // out.
    if (filePixels < kSmallestTextPixels || boxPixelsHigh < 2.f * (filePixels + animPixels)) return;
    std::string anim = s.currentAnimation(0);
    const eng::Vec2 centre = it.toPixels.apply(box.center());
    // The two labels sit this far above and below the centre, 17 pixels apart at scale 1.
    const float line = kSkeletonTextLineUnits * scale;
    canvas_.textAt(s.dataFile(), filePixels, centre.x, centre.y - line, {20, 20, 20, c.a});
    canvas_.textAt(anim.empty() ? "(setup pose)" : anim, animPixels, centre.x, centre.y + line,
                   {20, 20, 20, c.a});
}

bool SceneRenderer::saveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) {
        eng::logError("desktop", std::string("screenshot: no output size: ") + SDL_GetError());
        return false;
    }
    SDL_Surface* surf = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surf) return false;
    // Stands for a failed read of the pixels; savePng replaces it when a later step fails. The &&
    // keeps a surface that was not filled from being saved.
    std::string why = "cannot read the drawn pixels";
    bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, surf->pixels, surf->pitch) == 0 &&
              savePng(surf, path, why);
    if (!ok) eng::logError("desktop", "cannot write the screenshot '" + path + "': " + why);
    SDL_FreeSurface(surf);
    return ok;
}

}  // namespace desk
