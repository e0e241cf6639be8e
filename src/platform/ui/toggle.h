// An on/off control that a click flips; it can show a checkmark object while on.
// Setting it without notifying is for restoring saved state without echoing it back.
#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"

namespace engine {

class GameObject;

class Toggle : public Selectable {
  public:
    Event<bool> onValueChanged;
    // Kept active exactly while the toggle is on; may be left empty.
    Ref<GameObject> checkmark;

    bool isOn() const { return isOn_; }
    // Raises onValueChanged when the state changes.
    void Set(bool on);
    void SetIsOnWithoutNotify(bool on);

    void Awake() override { ShowState(); }
    void OnPointerClick(const PointerEvent&) override { Set(!isOn_); }

  private:
    void ShowState();
    bool isOn_ = false;
};

}  // namespace engine
