// One control in the menu's settings bar: the bar slides its object out and back; the item
// keeps its image at hand. It moves, fades and lays out nothing itself.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/image.h"

namespace beetle {

class SettingsMenuItem : public engine::Component {
  public:
    // The image on the item's own object, found when it is created.
    engine::Ref<engine::Image> img;

    void Awake() override;
    void Validate(engine::AuthoringCheck& check) const override;
};

}  // namespace beetle
