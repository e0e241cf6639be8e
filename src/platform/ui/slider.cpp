/*
 * Keeps a slider's value in range, shows it through the anchors of the fill and handle, and turns
 * pointer positions back into values. Every change ends in SetValueWithoutNotify, which clamps,
 * stores and redraws; SetValue adds the event on top. Pointer input arrives as a share of the
 * track and goes through SetNormalizedValue.
 */
#include "platform/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace engine {

float Slider::Clamped(float v) const {
    // std::clamp would let NaN through, and since NaN differs even from itself, SetValue would
    // then report a change every time.
    if (std::isnan(v)) v = minValue;
    // The bounds are sorted because std::clamp requires low to be no greater than high, while
    // minValue may be the larger one.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    return std::clamp(v, lo, hi);
}

void Slider::SetValue(float v) {
    const float before = value_;
    SetValueWithoutNotify(v);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamped(v);
    ShowValue();
}

// Also works for a reversed range: from 10 to 0, a value of 7.5 gives -2.5 / -10 = 0.25. An empty
// range gives 0 instead of dividing by zero.
float Slider::normalizedValue() const {
    const float range = maxValue - minValue;
    return range != 0 ? std::clamp((value_ - minValue) / range, 0.0f, 1.0f) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

// Moves anchors only along the slider's direction and leaves the other axis as set up. The fill's
// anchors span 0 to t, so it stretches; the handle's coincide at t, so it moves and keeps its
// size.
void Slider::ShowValue() {
    const float t = normalizedValue();
    const bool up = direction == SliderDirection::BottomToTop;
    if (auto* fill = fillRect.get()) {
        if (up) {
            fill->SetAnchors({fill->anchorMin.x, 0}, {fill->anchorMax.x, t});
        } else {
            fill->SetAnchors({0, fill->anchorMin.y}, {t, fill->anchorMax.y});
        }
    }
    if (auto* handle = handleRect.get()) {
        if (up) {
            handle->SetAnchors({handle->anchorMin.x, t}, {handle->anchorMax.x, t});
        } else {
            handle->SetAnchors({t, handle->anchorMin.y}, {t, handle->anchorMax.y});
        }
    }
}

void Slider::FollowPointer(Vec2 screen) {
    // The track is the rect the fill (or handle) moves in; the slider's own without either.
    const RectTransform* track = nullptr;
    for (const RectTransform* part : {fillRect.get(), handleRect.get()})
        if (!track && part && part->transform().parent())
            track = part->transform().parent()->gameObject().GetComponent<RectTransform>();
    if (!track) track = rectTransform();
    if (!track) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, screen, local)) return;
    const Rect r = track->rect();
    if (direction == SliderDirection::BottomToTop) {
        // Subtracting the rect's low edge makes the share independent of the pivot: on a track 200
        // wide with a centred pivot, local x = 50 gives (50 + 100) / 200 = 0.75. A pointer beyond
        // the ends is clamped by SetNormalizedValue.
        if (r.height > 0) SetNormalizedValue((local.y - r.y) / r.height);
    } else if (r.width > 0) {
        SetNormalizedValue((local.x - r.x) / r.width);
    }
}

}  // namespace engine
