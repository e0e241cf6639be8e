/*
 * Resizes an image's rect to match its sprite's own size.
 */
#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
    if (sprite) rectTransform()->SetSize(sprite->size);
}

}  // namespace engine
