/*
 * Clears the draw list, then hands it to the world, the canvases and the SDK screens in that
 * order.
 */
#include "platform/render/gles2/scene_draw.h"

namespace engine {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void DrawScene(Engine& engine, const SceneDrawAssets& assets, DrawList& out) {
    out.Clear();
    DrawWorld(engine, assets, out);
    DrawCanvases(engine, assets, out);
    DrawSdkScreens(engine, assets, out);
}

}  // namespace engine
