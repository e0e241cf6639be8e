// The pictures of the game's materials for the window backends: each drawn from the art the
// first time its name is asked for, and kept.
#pragma once

#include "platform/backend/material_textures.h"

namespace beetle {

engine::MaterialPictures GameMaterialPictures();

}  // namespace beetle
