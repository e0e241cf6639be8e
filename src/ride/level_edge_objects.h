// The roadside pictures of one terrain set, from which the spawner picks a pair's look.
// A plain value; it places nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/sprite.h"

namespace beetle {

struct LevelEdgeObjects {
    std::vector<std::shared_ptr<const engine::Sprite>> sprites;
};

}  // namespace beetle
