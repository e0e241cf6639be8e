// The notice shown while a rewarded ad the player asked for is still loading. Its spinner keeps
// turning once shown; the next opening shows it again.
#pragma once

#include "popups/circular_progress_bar.h"
#include "popups/popup.h"

namespace beetle {

class RewardLoadingPopup : public Popup {
  public:
    engine::Ref<CircularProgressBar> progressBar;  // set in the scene

    void Validate(engine::AuthoringCheck& check) const override;
    void Show() override;
};

}  // namespace beetle
