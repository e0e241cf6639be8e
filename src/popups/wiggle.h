// The press effect of a button: pressing punches its face (child 0) and shrinks the button a
// little, releasing punches again and grows it back; in real time, so it works in pauses.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace beetle {

class Wiggle : public engine::Component {
  public:
    static constexpr float PressedScale = 0.8f;
    static constexpr float ScaleSeconds = 0.2f;

    // Scene settings.
    float duration = 1.0f;
    int vibrate = 5;
    float elasticity = 0.5f;
    engine::Vec3 force{0.3f, 0.3f, 0.3f};

    void Awake() override;
    // Its face, child 0.
    void Validate(engine::AuthoringCheck& check) const override;

    void WiggleDown();
    void WiggleUp();

  private:
    void Punch();

    engine::Ref<engine::Transform> _button;
};

}  // namespace beetle
