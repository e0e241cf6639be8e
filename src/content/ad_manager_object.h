// The ad service's object, as every scene authors it: the ad manager and the banner it holds.
// Every scene adds it, so the service is there from whichever scene the game starts in; the
// copy that a later scene makes removes itself and the first one lives on.
#pragma once

namespace engine {
class Scene;
}

namespace beetle {

class AdManager;

AdManager& AddAdManager(engine::Scene& scene);

}  // namespace beetle
