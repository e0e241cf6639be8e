/*
 * Each shortcut hands Tweens::To a getter, a setter and the component as the tween's target. The
 * lambdas carry their own Ref and test it on each call: once the component is gone, the getter
 * yields a zero or default value and the setter does nothing. Image and Text colours share one
 * template, since both are reached through a color member.
 */
#include "platform/ui/ui_tweens.h"

#include "platform/core/ref.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace engine {

// The accessors hold Refs: a tween ends with its target, but nothing here should rely on
// being called only while it lives.

Tween UiTweens::Size(RectTransform& rect, Vec2 sizeDelta, float duration) {
    // Captured by value below, because the lambdas are called after this function has returned.
    const Ref<RectTransform> r(rect);
    return Tweens::To(rect, std::function<Vec2()>([r] { return r ? r->sizeDelta : Vec2{}; }),
                      std::function<void(Vec2)>([r](Vec2 v) {
                          if (r) r->sizeDelta = v;
                      }),
                      sizeDelta, duration);
}

// Goes through the accessor pair of the rect, where Size reads and writes the sizeDelta field
// directly.
Tween UiTweens::AnchorPos(RectTransform& rect, Vec2 anchoredPosition, float duration) {
    const Ref<RectTransform> r(rect);
    return Tweens::To(rect,
                      std::function<Vec2()>([r] { return r ? r->anchoredPosition() : Vec2{}; }),
                      std::function<void(Vec2)>([r](Vec2 v) {
                          if (r) r->SetAnchoredPosition(v);
                      }),
                      anchoredPosition, duration);
}

Tween UiTweens::Fade(FadeGroup& group, float alpha, float duration) {
    const Ref<FadeGroup> g(group);
    return Tweens::To(group, std::function<float()>([g] { return g ? g->alpha : 0.0f; }),
                      std::function<void(float)>([g](float a) {
                          if (g) g->alpha = a;
                      }),
                      alpha, duration);
}

Tween UiTweens::Fade(Image& image, float alpha, float duration) {
    const Ref<Image> i(image);
    return Tweens::To(image, std::function<float()>([i] { return i ? i->color.a : 0.0f; }),
                      std::function<void(float)>([i](float a) {
                          // Only the alpha is written, so red, green and blue keep whatever they
                          // hold at that moment.
                          if (i) i->color.a = a;
                      }),
                      alpha, duration);
}

namespace {
template <typename G>
Tween ColorOf(G& graphic, engine::Color color, float duration) {
    const Ref<G> g(graphic);
    // The whole colour is written, alpha included, so a Color and a Fade running on the same image
    // both write its alpha.
    return Tweens::To(
        graphic, std::function<engine::Color()>([g] { return g ? g->color : engine::Color{}; }),
        std::function<void(engine::Color)>([g](engine::Color c) {
            if (g) g->color = c;
        }),
        color, duration);
}
}  // namespace

// The type is spelled engine::Color because inside UiTweens the bare name Color finds this
// function.
Tween UiTweens::Color(Image& image, engine::Color color, float duration) {
    return ColorOf(image, color, duration);
}

Tween UiTweens::Color(Text& text, engine::Color color, float duration) {
    return ColorOf(text, color, duration);
}

}  // namespace engine
