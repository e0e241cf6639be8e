// The scenes drawn on the GLES2 device, for the window backends (desktop and page): after each
// frame the draw list is built from the engine and handed to the device. It opens no window
// or context, and it is the one place a backend reaches the draw-list builders.
#pragma once

#include "platform/backend/material_textures.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/gles2/gles2_device.h"

namespace engine {

class Engine;

class SceneScreen {
  public:
    // `gpu` must outlive this object.
    SceneScreen(Gles2Device& gpu, MaterialPictures pictures);

    // The font and the material textures the draw uses; the font may change between frames.
    SceneDrawAssets& assets() { return assets_; }
    Gles2Device& gpu() { return gpu_; }

    // Draws the engine's scenes into `viewport` of a framebuffer of this size.
    void Draw(Engine& engine, const Viewport& viewport, int framebufferWidth,
              int framebufferHeight);

  private:
    Gles2Device& gpu_;
    SceneDrawAssets assets_;
    DrawList list_;
};

}  // namespace engine
