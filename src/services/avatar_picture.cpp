/*
 * Polls a profile for its picture, then wraps the pixels, shared and not copied, in a new sprite.
 */
#include "services/avatar_picture.h"

#include <utility>

namespace beetle {

std::shared_ptr<const engine::Sprite> AvatarSprite(std::shared_ptr<const engine::Pixmap> picture) {
    auto sprite = std::make_shared<engine::Sprite>();
    sprite->name = "avatar";
    // Must be read before the move below empties the pointer.
    sprite->size = {static_cast<float>(picture->width()), static_cast<float>(picture->height())};
    sprite->pivot = {0.5f, 0.5f};
    sprite->pixels = std::move(picture);
    return sprite;
}

// Both arguments come by value, since the routine runs on after its caller returns.
engine::Routine WaitAvatarToLoad(engine::sdk::UserProfile profile,
                                 engine::Ref<engine::Image> image) {
    std::shared_ptr<const engine::Pixmap> picture = profile.image();
    while (!picture) {
        co_await engine::NextFrame{};
        picture = profile.image();
    }
    if (image) image->sprite = AvatarSprite(std::move(picture));
}

}  // namespace beetle
