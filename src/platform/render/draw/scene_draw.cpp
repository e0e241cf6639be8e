/*
 * Fixes the order in which one frame is recorded and decides which part of it may leave the
 * screen. The world goes into the cleared list first, in screen pixels. With a surround, the
 * backdrops and dark bands follow, everything so far is moved into the surround's own pixels, and
 * the screen part begins. Canvases and SDK screens come last, so they lie on top.
 */
#include "platform/render/draw/scene_draw.h"

#include <algorithm>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/ui/canvas.h"

namespace engine {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

float PictureDensity(int screenWidth, int screenHeight) {
    const Vec2 full = Canvas::ReferenceResolution;
    const float shown = std::min(static_cast<float>(screenWidth) / full.x,
                                 static_cast<float>(screenHeight) / full.y);
    if (!(shown > 0)) return 1;
    // Against 1080x1920, a 720x1280 screen gives 0.667; times 4 is 2.67, rounded up to 3, hence
    // 0.75.
    return std::clamp(std::ceil(shown * 4) / 4, 0.25f, 1.0f);
}

namespace {

// Dark bands over the surround outside the screen, which lies at (0, 0) in it.
void DimSurround(DrawList& out, Rect surround, Vec2 screen) {
    const float left = surround.x, right = surround.x + surround.width;
    const float bottom = surround.y, top = surround.y + surround.height;
    const auto band = [&out](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        const auto at = [](float x, float y) { return Corner{{x, y}, 1, {0, 0}}; };
        out.Quad({at(x0, y0), at(x1, y0), at(x1, y1), at(x0, y1)}, nullptr, SurroundDimming);
    };
    // The side bands take the full height and the other two just the screen's width, so no corner
    // is dimmed twice.
    band(left, bottom, 0, top);
    band(screen.x, bottom, right, top);
    band(0, bottom, screen.x, 0);
    band(0, screen.y, screen.x, top);
}

}  // namespace

void DrawScene(Engine& engine, const SceneDrawAssets& assets, DrawList& out, Rect surround) {
    out.Clear();
    out.pictureDensity = PictureDensity(engine.device().screenWidth, engine.device().screenHeight);
    out.screenSize = {static_cast<float>(engine.device().screenWidth),
                      static_cast<float>(engine.device().screenHeight)};
    DrawWorld(engine, assets, out);
    const Rect whole{0, 0, out.screenSize.x, out.screenSize.y};
    if (surround.width > 0 && surround.height > 0 && !(surround == whole)) {
        DrawSurroundBackdrops(engine, surround, out);
        DimSurround(out, surround, out.screenSize);
        // Shift moves every vertex recorded so far, so it must follow the bands and precede the
        // canvases.
        out.Shift({-surround.x, -surround.y});
        out.surround = surround;
        out.BeginScreen();
    }
    DrawCanvases(engine, assets, out);
    DrawSdkScreens(engine, assets, out);
}

}  // namespace engine
