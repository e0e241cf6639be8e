// A horizontal value control, left to right: a value between min and max, a fill and a handle
// whose anchors follow it, and dragging that sets it from the pointer. It lays out nothing else.
#pragma once

#include "platform/core/event.h"
#include "platform/core/ref.h"
#include "platform/ui/selectable.h"

namespace engine {

class RectTransform;

// Which way the value grows on screen.
enum class SliderDirection { LeftToRight, BottomToTop };

class Slider : public Selectable {
  public:
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0;
    float maxValue = 1;
    Event<float> onValueChanged;
    // The fill stretches from the left (or bottom) of its parent to the value; the handle sits
    // at it. Either may be left empty.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;

    float value() const { return value_; }
    // Clamps to [minValue, maxValue]; raises onValueChanged when the value changes.
    void SetValue(float v);
    void SetValueWithoutNotify(float v);
    // The value as a share of the range, 0 at minValue.
    float normalizedValue() const;
    void SetNormalizedValue(float t);

    void Awake() override { SetValueWithoutNotify(value_); }
    void OnPointerDown(const PointerEvent& e) override { FollowPointer(e.position); }
    void OnDrag(const PointerEvent& e) override { FollowPointer(e.position); }

  private:
    float Clamped(float v) const;
    void ShowValue();
    void FollowPointer(Vec2 screen);
    float value_ = 0;
};

}  // namespace engine
