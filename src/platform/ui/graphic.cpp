/*
 * Gives graphics their drawn alpha and their rect, both looked up on every call.
 */
#include "platform/ui/graphic.h"

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"

namespace engine {

// Walks the parents each time, so a changed fade or parent shows at once.
float Graphic::effectiveAlpha() const {
    return FadeGroup::EffectiveAlpha(transform());
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::Validate(AuthoringCheck& check) const {
    check.RequireCompanion(rectTransform() != nullptr, "RectTransform");
}

}  // namespace engine
