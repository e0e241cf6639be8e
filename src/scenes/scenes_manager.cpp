#include "scenes/scenes_manager.h"

#include "scenes/scene_names.h"

namespace beetle {

void ScenesManager::PlayButton() {
    loadingPanel->LoadScene(MainSceneName);
}

void ScenesManager::ReturnButton() {
    loadingPanel->LoadScene(OpeningSceneName);
}

void ScenesManager::GoToAgeVerification() {
    loadingPanel->LoadScene(AgeSelectSceneName);
}

}  // namespace beetle
