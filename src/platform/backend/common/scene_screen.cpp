#include "platform/backend/common/scene_screen.h"

#include "platform/core/engine.h"
#include "platform/render/text_layout_memo.h"

namespace engine {

namespace {

// The framebuffer around the viewport, in the pixels of the screen shown in it.
Rect SurroundOf(const FrameTarget& target, const DeviceInfo& device) {
    const Viewport& vp = target.viewport;
    if (vp.width <= 0 || vp.height <= 0 || device.screenWidth <= 0 || device.screenHeight <= 0)
        return {};
    if (vp.x == 0 && vp.y == 0 && vp.width == target.framebufferWidth &&
        vp.height == target.framebufferHeight)
        return {};
    const float sx = static_cast<float>(device.screenWidth) / static_cast<float>(vp.width);
    const float sy = static_cast<float>(device.screenHeight) / static_cast<float>(vp.height);
    return {-static_cast<float>(vp.x) * sx, -static_cast<float>(vp.y) * sy,
            static_cast<float>(target.framebufferWidth) * sx,
            static_cast<float>(target.framebufferHeight) * sy};
}

}  // namespace

SceneScreen::SceneScreen(Gles2Device& gpu, MaterialPictures pictures) : gpu_(gpu) {
    assets_.materialTexture = MaterialTexturesOf(std::move(pictures));
    assets_.layouts = std::make_shared<TextLayoutMemo>();
    gpu_.SetPaintBudget(0);  // the first frame waits for no picture's full painting
}

bool SceneScreen::Build(Engine& engine, const FrameTarget& target, bool replayMark) {
    DrawScene(engine, assets_, list_, SurroundOf(target, engine.device()));
    if (replayMark) DrawReplayMark(engine, assets_, list_);
    assets_.layouts->Sweep();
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
