// A pressable control: raises its events on press, release and click. What it looks like
// when pressed is left to other components (the menu's wiggle, tints).
#pragma once

#include "platform/core/event.h"
#include "platform/ui/selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    Event<> onClick;
    Event<> onPointerDown;
    Event<> onPointerUp;

    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
    void OnPointerUp(const PointerEvent&) override { onPointerUp.Invoke(); }
    void OnPointerClick(const PointerEvent&) override { onClick.Invoke(); }
};

}  // namespace engine
