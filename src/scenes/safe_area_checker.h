// Keeps a UI panel inside the screen's safe area (clear of notches, rounded corners and system
// bars) by setting its anchors, and follows changes such as a rotation. The panel's offsets
// from its anchors stay as authored; it checks every frame but applies only on a change.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace beetle {

class SafeAreaChecker : public engine::Component {
  public:
    // Finds the panel's own rect.
    // The panel it fits: the rectangle on its own object.
    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;
    void Update() override;

    // Anchors the panel to the safe area's share of the screen. An empty screen has no shares:
    // the panel then stays as it is and is fitted once the screen has a size.
    void ApplySafeArea();

  private:
    engine::Ref<engine::RectTransform> _panel;
    // In screen pixels, with the screen it was applied on: the same area on a screen of
    // another size is another share of it. All zero at first, and a screen that can be fitted
    // has a size, so the first frame always applies, even an area that is all zero too.
    engine::Rect _lastSafeArea{};
    int _lastWidth = 0;
    int _lastHeight = 0;
};

}  // namespace beetle
