// The result screen's replay: a fresh ride, after the rating prompt and the ad.
#pragma once

#include "scenes/ride_exit_button.h"

namespace beetle {

class ReloadButton : public RideExitButton {
  protected:
    void ChangeScene() override;
};

}  // namespace beetle
