// The scenes drawn on the GLES2 device, for the window backends (desktop and page): after each
// frame the draw list is built from the engine and, unless it would show what the screen
// shows already, handed to the device. It opens no window or context, and it is the one place
// a backend reaches the draw-list builders.
//
// While it starts, its first frame paints no picture in full (each is drawn at a lower
// density) and each frame after it paints in full for a few milliseconds, drawn again until
// every picture is whole; from then on pictures are painted in full as they come.
#pragma once

#include "platform/backend/material_textures.h"
#include "platform/render/draw/scene_draw.h"
#include "platform/render/gles2/gles2_device.h"
#include "platform/render/shown_frame.h"

namespace engine {

class Engine;

class SceneScreen {
  public:
    // `gpu` must outlive this object.
    SceneScreen(Gles2Device& gpu, MaterialPictures pictures);

    // The font and the material textures the draw uses; the font may change between frames.
    SceneDrawAssets& assets() { return assets_; }
    Gles2Device& gpu() { return gpu_; }

    // Builds the frame's draw list from the engine's scenes, for `target`, with the small
    // "Replay" mark over them when `replayMark` (a recorded ride shown). True when drawing it
    // would change the picture (nothing drawn yet, or drawn since Forget); false for a still
    // frame, which need not be drawn nor presented.
    bool Build(Engine& engine, const FrameTarget& target, bool replayMark = false);
    // Draws the list Build made, which the screen then shows.
    void Draw();
    // The screen's picture was lost: the next frame is drawn, still or not.
    void Forget() { shown_.Forget(); }
    // Whether the first screen's pictures are still being painted in full.
    bool starting() const { return starting_; }

    // What a starting frame after the first may paint in full: the page's frame is 16 ms.
    static constexpr double StartBudget = 0.008;
    // A start that has not drawn every picture whole by then paints the rest at once.
    static constexpr int StartFrames = 30;

  private:
    Gles2Device& gpu_;
    SceneDrawAssets assets_;
    DrawList list_;
    FrameTarget target_;
    ShownFrame shown_;
    bool starting_ = true;
    int startFrames_ = 0;  // frames drawn while starting
};

}  // namespace engine
