// The last frame a screen showed, kept to tell whether the next one would look the same: the
// same vertices, the same textures at the same versions, the same clear colour, picture
// density and surround, into the same viewport of a framebuffer of the same size. A screen that
// finds a frame still skips drawing and presenting it. It draws nothing and keeps no texture alive.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/draw_list.h"

namespace engine {

// Where a list is drawn: its viewport and the framebuffer around it.
struct FrameTarget {
    Viewport viewport;
    int framebufferWidth = 0;
    int framebufferHeight = 0;
    constexpr bool operator==(const FrameTarget&) const = default;
};

class ShownFrame {
  public:
    // True when `list` drawn into `target` would give the picture last remembered. False
    // before anything is remembered, after Forget, and when a texture it drew has gone (a
    // new one may sit at its address).
    bool Same(const DrawList& list, const FrameTarget& target) const;
    // `list` is now what the screen shows.
    void Remember(const DrawList& list, const FrameTarget& target);
    // The screen's picture is lost (a window uncovered): the next frame is drawn whatever it is.
    void Forget() { shown_ = false; }

  private:
    struct Run {
        std::weak_ptr<const Texture> texture;
        const Texture* address = nullptr;  // null: plain colour
        std::uint64_t version = 0;
        bool repeat = false;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
    };

    bool shown_ = false;
    FrameTarget target_;
    Color clearColor_;
    float pictureDensity_ = 1;
    Vec2 screenSize_{0, 0};
    Rect surround_{};
    std::size_t screenRunsFrom_ = 0;
    std::vector<DrawVertex> vertices_;
    std::vector<Run> runs_;
};

}  // namespace engine
