// Where the menu, the age gate and the ride's buttons send the player: each way goes behind
// its scene's loading panel. It keeps no state and decides nothing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "scenes/loading_panel.h"

namespace beetle {

class ScenesManager : public engine::Component {
  public:
    // Set in the scene: the cover of this scene.
    engine::Ref<LoadingPanel> loadingPanel;

    void Validate(engine::AuthoringCheck& check) const override;

    void PlayButton();           // to the ride
    void ReturnButton();         // to the menu
    void GoToAgeVerification();  // to the age gate
};

}  // namespace beetle
