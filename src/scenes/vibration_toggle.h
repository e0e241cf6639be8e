// The settings bar's vibration switch, made only where the platform vibrates. Like the sound
// switches beside it, the toggle on its own object is on while silenced (it shows their muted
// mark): on stores 0 under "vibration", off stores 1, and the store is saved by the frame's end.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/toggle.h"

namespace beetle {

class VibrationToggle : public engine::Component {
  public:
    // The toggle on its own object.
    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;
    // The toggle's change, as the player made it: on silences.
    void ToggleChanged(bool isOn);

  private:
    engine::Ref<engine::Toggle> _toggle;
};

}  // namespace beetle
