// The progress bar of the ride's overlay: how far the car is from the current finish line,
// with a small car icon that slides up along the bar and never leaves it.
// It follows whichever finish line was registered last; it ends no level itself.
#pragma once

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace beetle {

class ProgressChecker : public engine::Component {
  public:
    // Set in the scene.
    engine::Ref<engine::RectTransform> beetleRect;
    engine::Ref<engine::RectTransform> fillRect;

    void Start() override;
    void Update() override;
    void Validate(engine::AuthoringCheck& check) const override;

    void SetFinishLine(engine::GameObject& line);
    // The bar's value: 0 at the start of a level, 1 at its finish line.
    float GetProgress() const;
    // Shows progress v on the bar and moves the icon to match, inside the bar.
    void SetProgress(float v);

  private:
    engine::Ref<engine::GameObject> _finishLine;
    engine::Ref<engine::Slider> _slider;
    bool _initialized = false;
    float _progressBarBeetleMaxY = 0;
};

}  // namespace beetle
