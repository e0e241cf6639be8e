#include "popups/reward_loading_popup.h"

namespace beetle {

void RewardLoadingPopup::Show() {
    Popup::Show();
    if (progressBar) progressBar->Show();
}

}  // namespace beetle
