// The "Watch best ride" control of the menu and the result screen: a click asks the run to play
// the kept best ride in the window, in place of the game, and to come back here at its end.
// Whether it shows (only when the run can play a kept best ride) is the scene's choice.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace engine {
class Scene;
}

namespace beetle {

class WatchBestRide : public engine::Component {
  public:
    // Whether the run can play a kept best ride now (the scene shows the control only then).
    static bool Available(engine::Scene& scene);
    // The control's label in the player's language.
    static std::string LabelText(engine::Scene& scene);

    // The press handler: the ride is played once this frame is over.
    void Clicked();
};

}  // namespace beetle
