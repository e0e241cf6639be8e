#include "platform/backend/common/scene_screen.h"

namespace engine {

SceneScreen::SceneScreen(Gles2Device& gpu, MaterialPictures pictures) : gpu_(gpu) {
    assets_.materialTexture = MaterialTexturesOf(std::move(pictures));
}

void SceneScreen::Draw(Engine& engine, const Viewport& viewport, int framebufferWidth,
                       int framebufferHeight) {
    DrawScene(engine, assets_, list_);
    gpu_.Draw(list_, viewport, framebufferWidth, framebufferHeight);
}

}  // namespace engine
