// A player's profile picture into a UI image: waits, looking once a frame, until the picture
// has downloaded (the first look starts the download), then shows it whole, centred. A player
// without a picture is waited for as long as the routine's owner lives; the image keeps what
// it showed meanwhile.
#pragma once

#include <memory>

#include "platform/core/ref.h"
#include "platform/render/pixmap.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/sdk/score_types.h"
#include "platform/ui/image.h"

namespace beetle {

// A sprite over the whole picture, its pivot at the centre.
std::shared_ptr<const engine::Sprite> AvatarSprite(std::shared_ptr<const engine::Pixmap> picture);

engine::Routine WaitAvatarToLoad(engine::sdk::UserProfile profile,
                                 engine::Ref<engine::Image> image);

}  // namespace beetle
