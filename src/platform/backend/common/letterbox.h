// Where the 9:16 game sits in a window of any shape, and how a cursor position in the window
// maps into it. Pure arithmetic: no GLFW, no GL.
#pragma once

#include "platform/core/math.h"
#include "platform/render/gles2/gles2_device.h"

namespace engine {

inline constexpr float GameAspect = 9.0f / 16.0f;  // width over height

// The largest rect of the game's aspect centred in the framebuffer.
Viewport Letterbox(int framebufferWidth, int framebufferHeight, float aspect = GameAspect);

// A cursor position in window coordinates (origin top left, as GLFW gives it) into viewport
// pixels with the origin bottom left, as the engine's screen has it.
Vec2 CursorToViewport(Vec2 cursor, Vec2 windowSize, Vec2 framebufferSize, Viewport viewport);

}  // namespace engine
