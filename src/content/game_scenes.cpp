#include "content/game_scenes.h"

#include "platform/core/engine.h"

namespace beetle {

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(MainSceneName, [](engine::Scene&) {});
}

}  // namespace beetle
