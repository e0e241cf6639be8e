/*
 * Sends the finished exit flow to the scenes manager's PlayButton.
 */
#include "scenes/reload_button.h"

namespace beetle {

void ReloadButton::ChangeScene() {
    scenesManager->PlayButton();
}

}  // namespace beetle
