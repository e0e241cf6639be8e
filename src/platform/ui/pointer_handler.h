// The interface through which a component hears the pointer: derive from it next to Component
// and override what you need. The UiSystem decides who hears what; this only receives.
#pragma once

#include "platform/core/math.h"

namespace engine {

struct PointerEvent {
    int pointerId = -1;  // the finger, or -1 for the mouse
    Vec2 position;       // screen pixels, origin bottom left
    Vec2 pressPosition;  // where the press began
    Vec2 delta;          // moved since the last event of this press
};

class PointerHandler {
  public:
    virtual ~PointerHandler() = default;

    virtual void OnPointerDown(const PointerEvent&) {}
    virtual void OnPointerUp(const PointerEvent&) {}
    // Released over the same handler that was pressed.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Moved while pressed.
    virtual void OnDrag(const PointerEvent&) {}

    // false: still stops the pointer, but hears nothing (a disabled control).
    virtual bool acceptsPointer() const { return true; }
};

}  // namespace engine
