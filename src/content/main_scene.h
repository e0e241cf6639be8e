// The ride scene, "MainScene", authored in code: the car, the road and its removal volumes,
// the way markers, the camera, the controllers and the overlay canvas.
#pragma once

namespace engine {
class Scene;
}

namespace beetle {

void BuildMainScene(engine::Scene& scene);

}  // namespace beetle
