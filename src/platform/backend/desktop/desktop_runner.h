// The desktop backend's run: a window, the engine on the real clock, the scenes drawn with
// GLES2 after every frame that changes the picture and presented with vsync, frames kept to
// the display's refresh, the sound device opened once the first frame is shown; paused while
// the window is hidden or has lost focus, under the one run loop (run_loop.h). It parses no
// command line.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/backend/desktop/glfw_window.h"
#include "platform/backend/run_options.h"
#include "platform/render/pixmap.h"

namespace engine {

class Engine;

struct DesktopOptions {
    WindowOptions window;
    bool mute = false;
    // Runs on the fixed step of the run instead of the clock, and writes the last frame here
    // as a PNG (the whole window): a frame that is the same on every machine.
    std::optional<std::string> screenshot;
    // A material's texture by name, from the game's art.
    std::function<std::shared_ptr<const Pixmap>(std::string_view)> materialTexture;
    // After each frame, before it is presented (tests): `readPixels` gives what the frame
    // shows over the whole window (the game's screen and any surround), row 0 at the top; it costs
    // time, so it reads only when called, and it draws a still frame that was not to be drawn.
    std::function<void(Engine&, const std::function<Pixmap()>& readPixels)> onFrameDrawn;
    // After a frame is drawn, right before it is presented; not for a still frame, which is
    // not drawn (tests). `readPixels` as above.
    std::function<void(Engine&, const std::function<Pixmap()>& readPixels)> onFramePresented;
    // Before each frame's events are taken, a new size for the window in screen coordinates,
    // or none: a player dragging its edge or turning the screen (tests).
    std::function<std::optional<std::array<int, 2>>(Engine&)> resizeWindow;
    // Draws and presents every frame, still or not (tests comparing the two).
    bool drawEveryFrame = false;
    // After each frame, presented or still, with the seconds it took from its start (benches).
    std::function<void(Engine&, double frameSeconds)> onFrameTime;
};

inline constexpr const char* NoWindowHint = "run with --headless, or under xvfb-run";

// The process exit code: 0, what a hook said, 1 when no window could be opened (after one
// line on standard error saying so), 4 when the screenshot could not be written, 128 + the
// signal when SIGTERM, SIGINT or SIGHUP ended the run (saved as any end is).
int RunDesktop(const HeadlessOptions& run, const DesktopOptions& desktop);

}  // namespace engine
