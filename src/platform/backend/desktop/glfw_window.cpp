/*
 * Opens a window with an OpenGL ES 2.0 context and passes its mouse and key events to an input
 * sink. Open creates the window, stores the object's address as GLFW's user pointer and registers
 * static callbacks, which get back to the object through Of. Those callbacks set the focus,
 * iconify and damage flags that the caller reads between frames, and keep the framebuffer size
 * that the viewport, the density and the cursor mapping share. With no sink set, input is dropped
 * but the flags and the size are still kept.
 */
#include "platform/backend/desktop/glfw_window.h"

#define GLFW_INCLUDE_ES2
#include <GLFW/glfw3.h>

#include <cmath>
#include <optional>

namespace engine {

namespace {

// Reading the error also clears it, and GLFW owns the text only until the next error, so it is
// copied into a string right after the call that failed.
std::string LastGlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description ? description : "no reason given";
}

// Keys without a counterpart give no value, which OnKey drops. Both Enter keys give the same Key.
std::optional<Key> KeyOf(int key) {
    switch (key) {
        case GLFW_KEY_LEFT:
            return Key::Left;
        case GLFW_KEY_RIGHT:
            return Key::Right;
        case GLFW_KEY_UP:
            return Key::Up;
        case GLFW_KEY_DOWN:
            return Key::Down;
        case GLFW_KEY_A:
            return Key::A;
        case GLFW_KEY_D:
            return Key::D;
        case GLFW_KEY_W:
            return Key::W;
        case GLFW_KEY_S:
            return Key::S;
        case GLFW_KEY_SPACE:
            return Key::Space;
        case GLFW_KEY_ENTER:
            return Key::Enter;
        case GLFW_KEY_KP_ENTER:
            return Key::Enter;
        case GLFW_KEY_ESCAPE:
            return Key::Escape;
        case GLFW_KEY_BACKSPACE:
            return Key::Backspace;
        case GLFW_KEY_P:
            return Key::P;
        default:
            break;
    }
    // GLFW numbers the digits consecutively, so GLFW_KEY_7 - GLFW_KEY_0 is 7; the keypad's 7 comes
    // to the same DigitKey(7) below.
    if (key >= GLFW_KEY_0 && key <= GLFW_KEY_9) return DigitKey(key - GLFW_KEY_0);
    if (key >= GLFW_KEY_KP_0 && key <= GLFW_KEY_KP_9) return DigitKey(key - GLFW_KEY_KP_0);
    return std::nullopt;
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Open(const WindowOptions& o, std::string& error) {
    if (!glfwInit()) {
        error = "no display could be opened (" + LastGlfwError() + ")";
        return nullptr;
    }
    // Hints persist from one window to the next, so they start again from the defaults.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 2);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, o.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SCALE_TO_MONITOR, GLFW_TRUE);
    // Everything is drawn back to front with blending: a depth or stencil buffer would only
    // cost a screen's worth of memory.
    glfwWindowHint(GLFW_DEPTH_BITS, 0);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    // EGL first: through it the window opens sooner and holds less than through GLX (though
    // Mesa's software renderer on X11 presents its frames without shared memory, so a large
    // window there draws slower). Where GLFW or the driver gives no EGL context, the system's
    // own API (GLX here) does.
    std::string api = "EGL", eglRefusal;
    GLFWwindow* w = nullptr;
    // EglFirst may make both attempts, Egl only this one and Native only the next. A refusal stays
    // empty unless its own attempt was made and failed.
    if (o.contextApi != ContextApi::Native) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        w = glfwCreateWindow(o.width, o.height, o.title.c_str(), nullptr, nullptr);
        if (!w) eglRefusal = LastGlfwError();
    }
    std::string nativeRefusal;
    if (!w && o.contextApi != ContextApi::Egl) {
        api = "GLX";
        // The other hints still hold from above; only the context API changes for the second
        // attempt.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
        w = glfwCreateWindow(o.width, o.height, o.title.c_str(), nullptr, nullptr);
        if (!w) nativeRefusal = LastGlfwError();
    }
    if (!w) {
        // The separator appears only when both attempts failed: "(first; second)", but "(first)"
        // when just one was made.
        const std::string both = eglRefusal.empty() || nativeRefusal.empty() ? "" : "; ";
        error =
            "no OpenGL ES 2.0 window could be opened (" + eglRefusal + both + nativeRefusal + ")";
        glfwTerminate();
        return nullptr;
    }
    // The swap interval applies to the current context, so the context is made current first.
    glfwMakeContextCurrent(w);
    glfwSwapInterval(1);
    auto window = std::make_unique<GlfwWindow>(Token{}, w);
    window->contextApi_ = api;
    window->eglRefusal_ = eglRefusal;
    // The pointer is set before any callback is registered, because each of them goes through Of.
    // The object lives on the heap, so its address holds when the unique_ptr is moved.
    glfwSetWindowUserPointer(w, window.get());
    glfwSetCursorPosCallback(w, OnCursor);
    glfwSetMouseButtonCallback(w, OnButton);
    glfwSetKeyCallback(w, OnKey);
    glfwSetWindowFocusCallback(w, OnFocus);
    glfwSetWindowIconifyCallback(w, OnIconify);
    glfwSetWindowRefreshCallback(w, OnRefresh);
    glfwSetFramebufferSizeCallback(w, OnFramebufferSize);
    // Size events tell only of changes, so the starting size is asked for once here.
    glfwGetFramebufferSize(w, &window->framebufferWidth_, &window->framebufferHeight_);
    window->sizeKnown_ = true;
    return window;
}

GlfwWindow::GlfwWindow(Token, GLFWwindow* window) : window_(window) {}

// glfwTerminate shuts GLFW down for the whole process, so no other GlfwWindow may still be in use
// by then.
GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(window_);
    glfwTerminate();
}

GlfwWindow& GlfwWindow::Of(GLFWwindow* w) {
    return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
}

void GlfwWindow::PollEvents() const {
    glfwPollEvents();
}

void GlfwWindow::WaitEvents(double seconds) const {
    glfwWaitEventsTimeout(seconds);
}

bool GlfwWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_);
}

void GlfwWindow::Resize(int width, int height) {
    // Cleared before the request: if the size event arrives during the call, OnFramebufferSize
    // sets the flag again, and clearing it afterwards would undo that.
    sizeKnown_ = false;
    glfwSetWindowSize(window_, width, height);
}

void GlfwWindow::Swap() const {
    glfwSwapBuffers(window_);
}

double GlfwWindow::Seconds() const {
    return glfwGetTime();
}

void GlfwWindow::FramebufferSize(int& width, int& height) const {
    if (sizeKnown_) {
        width = framebufferWidth_;
        height = framebufferHeight_;
        return;
    }
    // The answer is not kept, since it may still be the size from before the resize.
    glfwGetFramebufferSize(window_, &width, &height);
}

int GlfwWindow::framebufferWidth() const {
    int w = 0, h = 0;
    FramebufferSize(w, h);
    return w;
}

int GlfwWindow::framebufferHeight() const {
    int w = 0, h = 0;
    FramebufferSize(w, h);
    return h;
}

Viewport GlfwWindow::viewport() const {
    return GameArea(framebufferWidth(), framebufferHeight());
}

// Divides the primary monitor's pixel width by its width in inches, then scales by framebuffer
// pixels per screen coordinate. A mode 1920 wide on 508 mm (20 inches) gives 96; a window 540 wide
// with a 1080 framebuffer doubles that to 192.
float GlfwWindow::dpi() const {
    GLFWmonitor* monitor = glfwGetPrimaryMonitor();
    if (!monitor) return 0;
    int widthMm = 0, heightMm = 0;
    glfwGetMonitorPhysicalSize(monitor, &widthMm, &heightMm);
    const GLFWvidmode* mode = glfwGetVideoMode(monitor);
    if (!mode || widthMm <= 0) return 0;
    int winW = 0, winH = 0;
    glfwGetWindowSize(window_, &winW, &winH);
    // A window reported with no width would divide by zero, so its density counts as 1.
    const float density = winW > 0 ? static_cast<float>(framebufferWidth()) / winW : 1;
    return static_cast<float>(mode->width) / (widthMm / 25.4f) * density;
}

void (*GlfwWindow::ProcAddress(const char* name))() {
    return glfwGetProcAddress(name);
}

double GlfwWindow::refreshHz() const {
    GLFWmonitor* monitor = glfwGetWindowMonitor(window_);  // full screen: its own monitor
    // GLFW names a window's monitor only in full screen; otherwise the primary one stands in.
    if (!monitor) monitor = glfwGetPrimaryMonitor();
    const GLFWvidmode* mode = monitor ? glfwGetVideoMode(monitor) : nullptr;
    return mode ? mode->refreshRate : 0;
}

// Reading clears the flag, so several refresh events between two calls count as one.
bool GlfwWindow::TakeDamage() {
    const bool damaged = damaged_;
    damaged_ = false;
    return damaged;
}

// The two flags are kept apart so that one event, such as the window being restored, does not hide
// that the other state still holds.
bool GlfwWindow::paused() const {
    return unfocused_ || iconified_;
}

void GlfwWindow::OnCursor(GLFWwindow* w, double x, double y) {
    GlfwWindow& self = Of(w);
    if (!self.sink_) return;
    int winW = 0, winH = 0;
    glfwGetWindowSize(w, &winW, &winH);
    // The cursor comes in screen coordinates while the viewport is in framebuffer pixels, so the
    // mapping needs both sizes.
    const Vec2 fb{static_cast<float>(self.framebufferWidth()),
                  static_cast<float>(self.framebufferHeight())};
    self.sink_->MouseMove(CursorToViewport({static_cast<float>(x), static_cast<float>(y)},
                                           {static_cast<float>(winW), static_cast<float>(winH)}, fb,
                                           self.viewport()));
}

void GlfwWindow::OnButton(GLFWwindow* w, int button, int action, int) {
    GlfwWindow& self = Of(w);
    if (!self.sink_ || button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
    // The press lands where the cursor is now, even if it has not moved since the window opened.
    double x = 0, y = 0;
    glfwGetCursorPos(w, &x, &y);
    // The move goes first, so the sink has the position before it hears of the button.
    OnCursor(w, x, y);
    self.sink_->MouseButton(action == GLFW_PRESS);
}

void GlfwWindow::OnKey(GLFWwindow* w, int key, int, int action, int) {
    GlfwWindow& self = Of(w);
    const std::optional<Key> k = KeyOf(key);
    // Auto-repeat is dropped: a held key reaches the sink as one press, then its release.
    if (!self.sink_ || !k || action == GLFW_REPEAT) return;
    self.sink_->KeyEvent(*k, action == GLFW_PRESS);
}

void GlfwWindow::OnFocus(GLFWwindow* w, int focused) {
    GlfwWindow& self = Of(w);
    self.unfocused_ = focused == GLFW_FALSE;
    // A release may go to another window once focus is gone, so everything held is let go now.
    if (self.unfocused_ && self.sink_) self.sink_->ReleaseAll();
}

void GlfwWindow::OnFramebufferSize(GLFWwindow* w, int width, int height) {
    GlfwWindow& self = Of(w);
    self.framebufferWidth_ = width;
    self.framebufferHeight_ = height;
    // Ends the direct asking that Resize began: FramebufferSize answers from the stored values
    // again.
    self.sizeKnown_ = true;
}

void GlfwWindow::OnIconify(GLFWwindow* w, int iconified) {
    GlfwWindow& self = Of(w);
    self.iconified_ = iconified == GLFW_TRUE;
    if (self.iconified_ && self.sink_) self.sink_->ReleaseAll();
}

void GlfwWindow::OnRefresh(GLFWwindow* w) {
    Of(w).damaged_ = true;
}

}  // namespace engine
