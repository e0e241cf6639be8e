// A cloud picture in the sky that sways sideways, each at its own pace and reach.
// It moves only its anchored x; it never leaves its canvas or wraps around.
#pragma once

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"

namespace beetle {

class MovingCloud : public engine::Component {
  public:
    void Start() override;
    void Update() override;
    void Validate(engine::AuthoringCheck& check) const override;

  private:
    engine::Ref<engine::RectTransform> _rectTransform;
    float _speed = 0;
    float _distance = 0;
    engine::Vec2 _position;
};

}  // namespace beetle
