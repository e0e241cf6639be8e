#include "scenes/my_scene_manager.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "scenes/scene_names.h"

namespace beetle {

void MySceneManager::LoadMain() {
    engine::SceneManager::LoadScene(MainSceneName);
    // A finished ride left the clock stopped.
    engine::Time::SetTimeScale(1);
}

void MySceneManager::LoadOpening() {
    engine::SceneManager::LoadScene(OpeningSceneName);
}

}  // namespace beetle
