#include "platform/ui/graphic.h"

#include "platform/core/game_object.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

float Graphic::effectiveAlpha() const {
    return FadeGroup::EffectiveAlpha(transform());
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine
