// Shows whether a control can be pressed: while it is switched off, its graphics are drawn
// faint. It reads the control every frame and changes nothing but the graphics' alpha.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/graphic.h"
#include "platform/ui/selectable.h"

namespace beetle::menu {

class DisabledLook : public engine::Component {
  public:
    static constexpr float OffAlpha = 0.35f;

    // Set in the scene.
    engine::Ref<engine::Selectable> control;
    std::vector<engine::Ref<engine::Graphic>> graphics;

    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override { Show(); }
    void LateUpdate() override { Show(); }

  private:
    void Show();
};

}  // namespace beetle::menu
