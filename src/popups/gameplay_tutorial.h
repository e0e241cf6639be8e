// The how-to-play popup shown before the very first ride; closing it starts the ride.
#pragma once

#include "popups/popup.h"

namespace beetle {

class GameplayTutorial : public Popup {
  public:
    // Closes the popup, then starts the ride (the tutorial is marked as shown by then).
    void Hide() override;
    // A popup, and the car it sets going.
    void Validate(engine::AuthoringCheck& check) const override;
};

}  // namespace beetle
