// The result screen's way back to the menu, after the rating prompt and the ad.
#pragma once

#include "scenes/ride_exit_button.h"

namespace beetle {

class BackButton : public RideExitButton {
  protected:
    void ChangeScene() override;
};

}  // namespace beetle
