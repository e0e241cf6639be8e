/*
 * Supplies material pictures by name, painting each at 256 by 256 on first request and answering
 * later requests from a map.
 */
#include "app/material_pictures.h"

#include <map>
#include <memory>
#include <string>

#include "content/placeholder_art.h"

namespace beetle {

engine::MaterialPictures GameMaterialPictures() {
    // Shared, so that copies of the returned function use one cache.
    auto drawn = std::make_shared<std::map<std::string, std::shared_ptr<const engine::Sprite>>>();
    return [drawn](std::string_view name) {
        auto found = drawn->find(std::string(name));
        if (found == drawn->end())
            found =
                drawn->emplace(std::string(name), PlaceholderSprite(std::string(name), 256, 256))
                    .first;
        return found->second->Pixels();
    };
}

}  // namespace beetle
