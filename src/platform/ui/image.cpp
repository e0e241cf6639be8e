#include "platform/ui/image.h"

#include "platform/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
    auto* rt = rectTransform();
    if (rt && sprite) rt->SetSize(sprite->size);
}

}  // namespace engine
