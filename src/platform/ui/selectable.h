// The base of the controls the player presses: a component that hears the pointer and can be
// switched off with interactable. A switched-off control still stops the pointer.
#pragma once

#include "platform/core/component.h"
#include "platform/ui/pointer_handler.h"

namespace engine {

class RectTransform;

class Selectable : public Component, public PointerHandler {
  public:
    bool interactable = true;

    bool acceptsPointer() const override { return interactable; }
    RectTransform* rectTransform() const;
};

}  // namespace engine
