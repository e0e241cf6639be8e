/*
 * Pairs each scene name with the function that fills a Scene under it; the builders are handed
 * over here, not called.
 */
#include "content/game_scenes.h"

#include "content/age_select_scene.h"
#include "content/main_scene.h"
#include "content/opening_scene.h"
#include "platform/core/engine.h"

namespace beetle {

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene(AgeSelectSceneName, BuildAgeSelectScene);
    engine.RegisterScene(OpeningSceneName, BuildOpeningScene);
    engine.RegisterScene(MainSceneName, BuildMainScene);
}

}  // namespace beetle
