/*
 * Each button handler only names its destination from scene_names.h and leaves the change of scene
 * to the loading panel, which Validate requires to be set.
 */
#include "scenes/scenes_manager.h"

#include "platform/core/authoring_check.h"
#include "scenes/scene_names.h"

namespace beetle {

void ScenesManager::Validate(engine::AuthoringCheck& check) const {
    check.Require(loadingPanel, "loadingPanel");
}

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
