// The game's scenes, authored in code and registered with the engine by name.
#pragma once

#include "scenes/scene_names.h"

namespace engine {
class Engine;
}

namespace beetle {

// Registers every scene of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace beetle
