/*
 * Adds a progress bar to the common popup's checks and opening, starting it once the panel has
 * opened.
 */
#include "popups/reward_loading_popup.h"

#include "platform/core/authoring_check.h"

namespace beetle {

void RewardLoadingPopup::Validate(engine::AuthoringCheck& check) const {
    Popup::Validate(check);
    check.Require(progressBar, "progressBar");
}

void RewardLoadingPopup::Show() {
    Popup::Show();
    progressBar->Show();
}

}  // namespace beetle
