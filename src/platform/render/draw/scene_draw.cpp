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
    return std::clamp(std::ceil(shown * 4) / 4, 0.25f, 1.0f);
}

void DrawScene(Engine& engine, const SceneDrawAssets& assets, DrawList& out) {
    out.Clear();
    out.pictureDensity = PictureDensity(engine.device().screenWidth, engine.device().screenHeight);
    out.screenSize = {static_cast<float>(engine.device().screenWidth),
                      static_cast<float>(engine.device().screenHeight)};
    DrawWorld(engine, assets, out);
    DrawCanvases(engine, assets, out);
    DrawSdkScreens(engine, assets, out);
}

}  // namespace engine
