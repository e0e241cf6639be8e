// The bubble on the result screen that offers a doubled score for a rewarded ad. It bobs up
// and down for ever and fades in and out, all in real time; it can be pressed while it fades
// out but not while it fades in.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"

namespace beetle {

class Tooltip : public engine::Component {
  public:
    static constexpr float BobHeight = 20;
    static constexpr float BobSeconds = 0.5f;
    static constexpr float FadeSeconds = 0.2f;

    void Awake() override;
    // Its rectangle and fade group, and the ad service it asks.
    void Validate(engine::AuthoringCheck& check) const override;

    void Show();
    void Hide();
    // The bubble's own button: asks for the doubling ad.
    void Clicked();

  private:
    engine::Ref<engine::RectTransform> _rect;
    engine::Ref<engine::FadeGroup> _fadeGroup;
};

}  // namespace beetle
