// The radial spinner: while shown, its ring fills and empties in eighths, in real time.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"

namespace beetle {

class CircularProgressBar : public engine::Component {
  public:
    static constexpr float Step = 0.125f;
    static constexpr float CycleLength = 1.125f;

    engine::Ref<engine::Image> fillImage;  // set in the scene

    void Awake() override;
    // The ring, and the fade group on its own object.
    void Validate(engine::AuthoringCheck& check) const override;
    void Update() override;

    void Show();
    void Hide();
    void FillCircle(float value);
    bool isShowing() const { return _isShowing; }

    static float RoundDownToNearest(float number, float roundTo);
    // Ping-pong of twice the real time over the cycle length, in eighths.
    static float FillAt(double realtimeSinceStartup);

  private:
    engine::Ref<engine::FadeGroup> _fadeGroup;
    bool _isShowing = false;
};

}  // namespace beetle
