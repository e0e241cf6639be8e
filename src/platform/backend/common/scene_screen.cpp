#include "platform/backend/common/scene_screen.h"

namespace engine {

SceneScreen::SceneScreen(Gles2Device& gpu, MaterialPictures pictures) : gpu_(gpu) {
    assets_.materialTexture = MaterialTexturesOf(std::move(pictures));
    gpu_.SetPaintBudget(0);  // the first frame waits for no picture's full painting
}

bool SceneScreen::Build(Engine& engine, const FrameTarget& target, bool replayMark) {
    DrawScene(engine, assets_, list_);
    if (replayMark) DrawReplayMark(engine, assets_, list_);
    target_ = target;
    return !shown_.Same(list_, target_);
}

void SceneScreen::Draw() {
    gpu_.Draw(list_, target_.viewport, target_.framebufferWidth, target_.framebufferHeight);
    shown_.Remember(list_, target_);
    if (!starting_) return;
    const bool coarse = gpu_.coarsePictures() > 0;
    // A frame with coarse pictures is not what the screen will settle on: the next is drawn.
    if (coarse) shown_.Forget();
    if (!coarse || ++startFrames_ >= StartFrames) {
        starting_ = false;
        gpu_.SetPaintBudget(std::nullopt);
    } else {
        gpu_.SetPaintBudget(StartBudget);
    }
}

}  // namespace engine
