// What one frame draws, as a GPU wants it: triangles of textured, coloured vertices in screen
// pixels, grouped into runs that share a texture. It knows no GL and no scene; the scene
// drawing fills it and a device consumes it.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture.h"

namespace engine {

// x, y in screen pixels (origin bottom left); w is the view depth, for perspective-correct
// texturing (1 for flat overlay quads).
struct DrawVertex {
    float x = 0, y = 0, w = 1;
    float u = 0, v = 0;  // texture coordinates, v growing down the pixmap's rows
    Color color;
};

// Consecutive triangles drawn with one texture.
struct DrawRun {
    std::shared_ptr<const Texture> texture;  // null: plain colour
    bool repeat = false;                     // the texture tiles (its sides must be powers of two)
    std::size_t firstVertex = 0;
    std::size_t vertexCount = 0;
};

// Where a frame is drawn: in framebuffer pixels, origin bottom left.
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const Viewport&) const = default;
};

// One corner of a quad as the caller places it.
struct Corner {
    Vec2 screen;
    float w = 1;
    Vec2 uv;

    // A flat corner: no texture to place.
    static constexpr Corner At(Vec2 screen) { return {screen, 1, {}}; }
};

class DrawList {
  public:
    Color clearColor{0, 0, 0, 1};
    // The fraction of their full size the pictures show at (0 < d <= 1): a device makes the
    // pictures that scale no bigger than that.
    float pictureDensity = 1;
    // The screen the vertices' pixels are of; the device stretches it over its viewport (a
    // recorded ride's screen shown in a window of another size). Zero: the viewport's own.
    Vec2 screenSize{0, 0};
    // The framebuffer around the screen, in the screen's pixels (a landscape window's sides,
    // the bars around a recorded ride of another shape); no size when the screen is all of
    // it. The runs before `screenRunsFrom` draw over the whole of it and their vertices are
    // in its own pixels, from its lower left; the runs from there on draw only inside the
    // screen, in the screen's pixels.
    Rect surround{};
    std::size_t screenRunsFrom = 0;

    // Corners in order around the quad.
    void Quad(const std::array<Corner, 4>& corners, const std::shared_ptr<const Texture>& texture,
              Color color, bool repeat = false);
    // A polygon as a fan from its first corner: a convex one (a shape clipped at the camera),
    // or any whose every edge that first corner sees whole (an image's filled part, from its
    // centre).
    void Polygon(const std::vector<Corner>& corners, const std::shared_ptr<const Texture>& texture,
                 Color color, bool repeat = false);
    void Clear();
    // Moves every vertex so far by `by` (the surround's part, into its own pixels).
    void Shift(Vec2 by);
    // What comes from now on draws inside the screen only.
    void BeginScreen();
    // Everything drawn so far on the screen lies under an opaque cover of all of it (a
    // full-screen ad): its triangles go, so no pixel is filled twice for nothing, and their
    // pictures are listed in covered() so that the device keeps them as if drawn, ready when
    // it lifts. A surround's runs stay: they show beside the screen too.
    void CoverAll();

    const std::vector<DrawVertex>& vertices() const { return vertices_; }
    const std::vector<DrawRun>& runs() const { return runs_; }
    const std::vector<std::shared_ptr<const Texture>>& covered() const { return covered_; }

  private:
    void Begin(const std::shared_ptr<const Texture>& texture, bool repeat);
    void Push(const DrawVertex& v);

    std::vector<DrawVertex> vertices_;
    std::vector<DrawRun> runs_;
    std::vector<std::shared_ptr<const Texture>> covered_;
};

}  // namespace engine
