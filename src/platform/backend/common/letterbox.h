// Where the game's screen sits in a window of any shape, and how a cursor position in the
// window maps into it. Pure arithmetic: no GLFW, no GL.
#pragma once

#include "platform/core/math.h"
#include "platform/render/gles2/gles2_device.h"

namespace engine {

// The widest the game's screen gets, width over height: a tablet's 3:4. Any narrower shape
// (a phone of any length) is the game's screen whole.
inline constexpr float WidestGameAspect = 3.0f / 4.0f;

// The game's screen in a framebuffer: all of it up to the widest shape; in a wider one (a
// landscape window) a column of that shape in the middle, the sides left to the surround.
Viewport GameArea(int framebufferWidth, int framebufferHeight);

// The largest rect of the given aspect centred in the framebuffer.
Viewport Letterbox(int framebufferWidth, int framebufferHeight, float aspect);

// Where a screen of its own size is shown in the framebuffer (a recorded ride's, kept from
// the phone it was played on): the largest rect of its shape in the middle, unstretched.
Viewport ScreenOfItsShape(int framebufferWidth, int framebufferHeight, int screenWidth,
                          int screenHeight);

// A cursor position in window coordinates (origin top left, as GLFW gives it) into viewport
// pixels with the origin bottom left, as the engine's screen has it.
Vec2 CursorToViewport(Vec2 cursor, Vec2 windowSize, Vec2 framebufferSize, Viewport viewport);

}  // namespace engine
