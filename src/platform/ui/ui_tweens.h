// Tween shortcuts for UI values: rect size and anchored position, fade group and image alpha,
// image and text colour. Each is the generic Tweens::To with the component as its target, so
// killing or asking after tweens on that component covers these too.
#pragma once

#include "platform/core/math.h"
#include "platform/tween/tween.h"

namespace engine {

class FadeGroup;
class Image;
class RectTransform;
class Text;

struct UiTweens {
    static Tween Size(RectTransform& rect, Vec2 sizeDelta, float duration);
    static Tween AnchorPos(RectTransform& rect, Vec2 anchoredPosition, float duration);
    static Tween Fade(FadeGroup& group, float alpha, float duration);
    // The colour's alpha only.
    static Tween Fade(Image& image, float alpha, float duration);
    static Tween Color(Image& image, engine::Color color, float duration);
    static Tween Color(Text& text, engine::Color color, float duration);
};

}  // namespace engine
