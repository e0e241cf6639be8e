// The page's touches, mouse and keys as raw input for the engine's collector, mapped into the
// game's screen the way the desktop maps its cursor. Touches win over the mouse events a
// browser makes up from them: their handlers take the events (preventDefault), which also
// keeps the page from scrolling or zooming under a finger. Every gesture that lets a page's
// sound start (a lifted finger, a press, a key) is told on, from inside its handler, sink or
// none.
#pragma once

#include <functional>

#include "platform/backend/web/web_page.h"
#include "platform/input/input_state.h"
#include "platform/render/gles2/gles2_device.h"

namespace engine {

class WebInput {
  public:
    // Where the game area lies on the canvas now: framebuffer size and viewport.
    struct Layout {
        PageSize page;
        Viewport viewport;
    };

    // Listens from now on; `sink` and `layout` must outlive this object. `onFocus` hears the
    // window losing (false) and regaining (true) the player's focus; `onGesture` each gesture
    // the browser lets sound start from, while it is being handled.
    WebInput(InputCollector& sink, const Layout& layout, std::function<void(bool)> onFocus,
             std::function<void()> onGesture);
    WebInput(const WebInput&) = delete;
    WebInput& operator=(const WebInput&) = delete;
    // Stops listening.
    ~WebInput();

    // Null while nothing takes the page's input (a watched ride plays): it is dropped.
    InputCollector* sink() { return sink_; }
    void SetSink(InputCollector* sink) { sink_ = sink; }
    void Focused(bool focused) { onFocus_(focused); }
    void Gesture() { onGesture_(); }
    // A point on the canvas in CSS pixels (origin top left) in the game's screen pixels.
    Vec2 ToScreen(float cssX, float cssY) const;
    // The reverse: screen pixels (origin bottom left of the game area) to CSS pixels.
    Vec2 ToPage(Vec2 screen) const;

  private:
    InputCollector* sink_;
    const Layout& layout_;
    std::function<void(bool)> onFocus_;
    std::function<void()> onGesture_;
};

}  // namespace engine
