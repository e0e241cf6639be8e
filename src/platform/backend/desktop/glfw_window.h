// The desktop window: GLFW with an OpenGL ES 2.0 context, resizable and high-density aware,
// vsynced; its events become raw input for the engine's collector, mapped into the game's
// screen (letterbox.h). It runs no frames and draws nothing itself.
#pragma once

#include <memory>
#include <string>

#include "platform/backend/common/letterbox.h"
#include "platform/input/input_state.h"

struct GLFWwindow;

namespace engine {

// How the OpenGL ES context is made: through EGL where the driver offers it (it opens sooner
// and holds less than GLX), else the system's own API (GLX on X11); or only one of them.
enum class ContextApi { EglFirst, Egl, Native };

struct WindowOptions {
    int width = 540;  // screen coordinates
    int height = 960;
    bool visible = true;
    std::string title = "Beetle";
    ContextApi contextApi = ContextApi::EglFirst;
};

class GlfwWindow {
  public:
    // Null, with one line saying why in `error`, when no display or context can be had.
    static std::unique_ptr<GlfwWindow> Open(const WindowOptions& options, std::string& error);

    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;
    ~GlfwWindow();

    // Raw events go here from now on (null: dropped). The collector must outlive the window
    // or be unset first.
    void SetInputSink(InputCollector* sink) { sink_ = sink; }

    void PollEvents() const;
    // Sleeps until an event comes or the time passes (while paused).
    void WaitEvents(double seconds) const;
    bool ShouldClose() const;
    // Asks for a new size in screen coordinates, as a player dragging the window's edge does.
    void Resize(int width, int height);
    void Swap() const;
    double Seconds() const;

    int framebufferWidth() const;
    int framebufferHeight() const;
    // The game's screen in the framebuffer: all of it, or a landscape window's middle column.
    Viewport viewport() const;
    // Framebuffer pixels per inch of the monitor the window opened on; 0 when unknown.
    float dpi() const;
    // Iconified, or focus lost and not yet back.
    bool paused() const;
    // The refresh rate of the monitor the window is on, in Hz; 0 when unknown.
    double refreshHz() const;
    // True once after the window's picture was lost (uncovered, restored): it must be drawn
    // again even if nothing in it changed.
    bool TakeDamage();
    // How the context was made, for the log: "EGL", or "GLX" (the system's own API), and
    // why EGL was not used when it was asked for first and gave none.
    const std::string& contextApi() const { return contextApi_; }
    const std::string& eglRefusal() const { return eglRefusal_; }
    // The current context's function of that name, null when it has none.
    static void (*ProcAddress(const char* name))();

  private:
    struct Token {};

  public:
    GlfwWindow(Token, GLFWwindow* window);

  private:
    static GlfwWindow& Of(GLFWwindow* w);
    static void OnCursor(GLFWwindow* w, double x, double y);
    static void OnButton(GLFWwindow* w, int button, int action, int mods);
    static void OnKey(GLFWwindow* w, int key, int scancode, int action, int mods);
    static void OnFocus(GLFWwindow* w, int focused);
    static void OnIconify(GLFWwindow* w, int iconified);
    static void OnRefresh(GLFWwindow* w);
    static void OnFramebufferSize(GLFWwindow* w, int width, int height);
    // The framebuffer's size: asking X for it is a round trip to the server, twice a frame
    // on a still menu, so it is kept from the window's size events. After a resize the game
    // asked for, it is asked afresh until the window's event tells the new size.
    void FramebufferSize(int& width, int& height) const;

    GLFWwindow* window_ = nullptr;
    std::string contextApi_;
    std::string eglRefusal_;
    InputCollector* sink_ = nullptr;
    bool unfocused_ = false;
    bool iconified_ = false;
    bool damaged_ = false;
    bool sizeKnown_ = false;
    int framebufferWidth_ = 0;
    int framebufferHeight_ = 0;
};

}  // namespace engine
