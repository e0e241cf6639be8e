/*
 * Sends the finished exit flow to the scenes manager's ReturnButton.
 */
#include "scenes/back_button.h"

namespace beetle {

void BackButton::ChangeScene() {
    scenesManager->ReturnButton();
}

}  // namespace beetle
