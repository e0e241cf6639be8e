// The game's scenes, authored in code and registered with the engine by name.
#pragma once

namespace engine {
class Engine;
}

namespace beetle {

inline constexpr const char* MainSceneName = "MainScene";

// Registers every scene of the game with the engine.
void RegisterGameScenes(engine::Engine& engine);

}  // namespace beetle
