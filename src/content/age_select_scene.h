// The age gate, "AgeSelectScene", authored in code: a friendly question, the field that shows
// the typed digits, a number pad of twelve keys (1 to 9, erase, 0, confirm) and the cover.
// The game starts here; with an age stored it goes on to the menu before uncovering.
#pragma once

namespace engine {
class Scene;
}

namespace beetle {

void BuildAgeSelectScene(engine::Scene& scene);

}  // namespace beetle
