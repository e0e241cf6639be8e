/*
 * Looks up the RectTransform on the control's own object at each call, without caching it.
 */
#include "platform/ui/selectable.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace engine {

RectTransform* Selectable::rectTransform() const {
    return GetComponent<RectTransform>();
}

}  // namespace engine
