#include "platform/backend/common/scene_screen.h"

namespace engine {

SceneScreen::SceneScreen(Gles2Device& gpu, MaterialPictures pictures) : gpu_(gpu) {
    assets_.materialTexture = MaterialTexturesOf(std::move(pictures));
}

bool SceneScreen::Build(Engine& engine, const FrameTarget& target) {
    DrawScene(engine, assets_, list_);
    target_ = target;
    return !shown_.Same(list_, target_);
}

void SceneScreen::Draw() {
    gpu_.Draw(list_, target_.viewport, target_.framebufferWidth, target_.framebufferHeight);
    shown_.Remember(list_, target_);
}

}  // namespace engine
