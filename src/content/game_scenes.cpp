#include "content/game_scenes.h"

#include "content/main_scene.h"
#include "platform/core/engine.h"

namespace beetle {

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(MainSceneName, BuildMainScene);
}

}  // namespace beetle
