/*
 * Turns browser events into calls on the engine's input collector. The constructor registers plain
 * callbacks with the object itself as their user data, and each callback gets back to it through
 * that pointer. Touch and mouse points go through ToScreen, which reads the shared layout, before
 * they reach the current sink. With no sink nothing is collected, yet gestures are still told.
 * Focus changes skip the sink and go straight to their own function.
 */
#include "platform/backend/web/web_input.h"

#include <emscripten/html5.h>

#include <optional>
#include <utility>

#include "platform/backend/common/letterbox.h"
#include "platform/backend/web/key_codes.h"

namespace engine {

namespace {

// Emscripten names the window by a pointer value, not a selector.
const char* const Window = EMSCRIPTEN_EVENT_TARGET_WINDOW;

WebInput& Of(void* self) {
    return *static_cast<WebInput*>(self);
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* self) {
    WebInput& in = Of(self);
    InputCollector* sink = in.sink();
    for (int i = 0; sink && i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers this event is not about; without the skip, lifting one of
        // two would send TouchUp for both.
        if (!t.isChanged) continue;
        const Vec2 at = in.ToScreen(static_cast<float>(t.targetX), static_cast<float>(t.targetY));
        const int id = static_cast<int>(t.identifier);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                sink->TouchDown(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                sink->TouchMove(id, at);
                break;
            case EMSCRIPTEN_EVENT_TOUCHEND:
                sink->TouchUp(id, at);
                break;
            default:
                // Of the four registered types only touchcancel is left here.
                sink->TouchCancel(id);
                break;
        }
    }
    // A lifted finger is a gesture the browser lets sound start from; a touch's start is not.
    if (type == EMSCRIPTEN_EVENT_TOUCHEND) in.Gesture();
    return EM_TRUE;
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* self) {
    // The mouse's own button only: the others open menus and go back in some browsers.
    if (type != EMSCRIPTEN_EVENT_MOUSEMOVE && e->button != 0) return EM_FALSE;
    WebInput& in = Of(self);
    InputCollector* sink = in.sink();
    // The canvas fills the window from its top left, so the window's point is the canvas's.
    if (sink)
        sink->MouseMove(
            in.ToScreen(static_cast<float>(e->clientX), static_cast<float>(e->clientY)));
    // The position went ahead of the button, so a press counts at the point where it happened and
    // not at the last move.
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
        if (sink) sink->MouseButton(true);
        in.Gesture();
    } else if (type == EMSCRIPTEN_EVENT_MOUSEUP) {
        if (sink) sink->MouseButton(false);
    }
    // Presses and releases that got this far are kept from the browser; moves, heard all over the
    // window, keep their default.
    return type == EMSCRIPTEN_EVENT_MOUSEMOVE ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* self) {
    const std::optional<Key> key = KeyOfCode(e->code);
    if (!key) return EM_FALSE;  // the browser's own keys (reload, tools) stay its own
    // Told before the repeat check, so a held key is a gesture at each repeat, though the
    // collector gets one press.
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) Of(self).Gesture();
    InputCollector* sink = Of(self).sink();
    if (sink && !e->repeat) sink->KeyEvent(*key, type == EMSCRIPTEN_EVENT_KEYDOWN);
    return EM_TRUE;  // arrows and space would scroll
}

EM_BOOL OnFocusChange(int type, const EmscriptenFocusEvent*, void* self) {
    Of(self).Focused(type == EMSCRIPTEN_EVENT_FOCUS);
    return EM_FALSE;
}

}  // namespace

// Registers last, once each member is set, since events may reach `this` from then on. Both
// functions are called without a check, so neither may be empty.
WebInput::WebInput(InputCollector& sink, const Layout& layout, std::function<void(bool)> onFocus,
                   std::function<void()> onGesture)
    : sink_(&sink),
      layout_(layout),
      onFocus_(std::move(onFocus)),
      onGesture_(std::move(onGesture)) {
    emscripten_set_touchstart_callback(CanvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchmove_callback(CanvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchend_callback(CanvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_touchcancel_callback(CanvasSelector, this, EM_FALSE, OnTouch);
    emscripten_set_mousedown_callback(CanvasSelector, this, EM_FALSE, OnMouse);
    // Moves and the release are heard past the canvas's edge, so a drag that leaves it ends.
    emscripten_set_mousemove_callback(Window, this, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(Window, this, EM_FALSE, OnMouse);
    emscripten_set_keydown_callback(Window, this, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(Window, this, EM_FALSE, OnKey);
    emscripten_set_blur_callback(Window, this, EM_FALSE, OnFocusChange);
    emscripten_set_focus_callback(Window, this, EM_FALSE, OnFocusChange);
}

WebInput::~WebInput() {
    // A null callback removes what is registered for that target and event. Clearing both targets
    // spares the loop from matching the constructor's choice; an unset pair is left as it was.
    for (const char* target : {CanvasSelector, Window}) {
        emscripten_set_touchstart_callback(target, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchmove_callback(target, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchend_callback(target, nullptr, EM_FALSE, nullptr);
        emscripten_set_touchcancel_callback(target, nullptr, EM_FALSE, nullptr);
        emscripten_set_mousedown_callback(target, nullptr, EM_FALSE, nullptr);
        emscripten_set_mousemove_callback(target, nullptr, EM_FALSE, nullptr);
        emscripten_set_mouseup_callback(target, nullptr, EM_FALSE, nullptr);
    }
    emscripten_set_keydown_callback(Window, nullptr, EM_FALSE, nullptr);
    emscripten_set_keyup_callback(Window, nullptr, EM_FALSE, nullptr);
    emscripten_set_blur_callback(Window, nullptr, EM_FALSE, nullptr);
    emscripten_set_focus_callback(Window, nullptr, EM_FALSE, nullptr);
}

Vec2 WebInput::ToScreen(float cssX, float cssY) const {
    const PageSize& p = layout_.page;
    return CursorToViewport(
        {cssX, cssY}, {p.cssWidth, p.cssHeight},
        {static_cast<float>(p.framebufferWidth), static_cast<float>(p.framebufferHeight)},
        layout_.viewport);
}

Vec2 WebInput::ToPage(Vec2 screen) const {
    const PageSize& p = layout_.page;
    // A ratio of zero or less counts as 1, which keeps the division below finite.
    const float r = p.pixelRatio > 0 ? p.pixelRatio : 1;
    // Adds back the viewport's corner, then flips y and divides by the ratio. With a framebuffer
    // 1600 high, a viewport at (0, 100) and ratio 2, screen (300, 500) is framebuffer (300, 600)
    // and page (150, 500).
    const float fbX = screen.x + static_cast<float>(layout_.viewport.x);
    const float fbY = screen.y + static_cast<float>(layout_.viewport.y);
    return {fbX / r, (static_cast<float>(p.framebufferHeight) - fbY) / r};
}

}  // namespace engine
