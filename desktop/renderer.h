#pragma once
// Draws the running scene with SDL: every node in draw order (global z, then the tree) with its
// transform, opacity (multiplied down the tree), visibility, mirror and colour tint; then the
// simulated SDK's advertisements over it.
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "canvas.h"
#include "eng/geometry.h"
#include "eng/node.h"
#include "eng/stage.h"

namespace eng {
class Node;
class Scene;
class Sprite;
class Label;
class ProgressBar;
class Particles;
class DrawNode;
class Skeleton;
}  // namespace eng

namespace desk {

class SimulatedSdk;

class SceneRenderer : public eng::Renderer {
public:
    // present: show each frame in the window (off for offscreen rendering).
    SceneRenderer(SDL_Renderer* r, const SimulatedSdk* sdk, bool present);
    ~SceneRenderer() override;

    void render(eng::Scene& scene) override;  // draw, then present when asked to
    void draw(eng::Scene* scene);              // draw only (null: just the SDK over black)
    // Writes what was drawn last to a PNG; false (with a log line) when it cannot.
    bool saveScreenshot(const std::string& path);
    Canvas& canvas() { return canvas_; }

private:
    struct Placement {
        eng::Affine toPixels;  // content space to window pixels
        float alpha;           // 0..1, multiplied down the tree
    };
    struct Item {
        const eng::Node* node;
        eng::Affine toPixels;
        float alpha;
    };
    // Transforms and opacities of every shown node (hidden subtrees are left out).
    void collect(const eng::Node* n, const eng::Affine& parent, float parentAlpha,
                 std::map<const eng::Node*, Placement>& out) const;
    void drawItem(const Item& it);
    void drawSprite(const eng::Sprite& s, const Item& it);
    void drawLabel(const eng::Label& l, const Item& it);
    void drawProgressBar(const eng::ProgressBar& p, const Item& it);
    void drawParticles(const eng::Particles& p, const Item& it);
    void drawSegments(const eng::DrawNode& d, const Item& it);
    void drawSkeleton(const eng::Skeleton& s, const Item& it);
    // Placeholder of a picture that has no file: catalog colour, thin outline, the name small;
    // an overlay is only outlined, over a faint see-through fill.
    void drawPlaceholder(const std::string& name, eng::Color3B base, bool overlay, eng::Rect local,
                         const Item& it, Rgba tint);

    // A quad of the content rectangle `local` with texture coordinates (u0,v0)-(u1,v1), u0/v0
    // at the local left/bottom.
    void quad(const eng::Affine& m, eng::Rect local, SDL_Texture* tex, float u0, float v0,
              float u1, float v1, Rgba c);
    void outline(const eng::Affine& m, eng::Rect local, Rgba c);
    SDL_Texture* picture(const std::string& name);

    SDL_Renderer* sdl_;
    Canvas canvas_;
    const SimulatedSdk* sdk_;
    bool present_;
    std::map<std::string, SDL_Texture*> pictures_;  // null: not a readable picture file
};

}  // namespace desk
