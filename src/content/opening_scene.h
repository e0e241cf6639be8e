// The menu, "OpeningScene", authored in code: the title with the little car, the play button,
// the settings bar with the sound switches and the leaderboard, information and store
// buttons, their dialogs, the menu's music and clicks, the lasting sound object and the cover.
#pragma once

namespace engine {
class Scene;
}

namespace beetle {

void BuildOpeningScene(engine::Scene& scene);

}  // namespace beetle
