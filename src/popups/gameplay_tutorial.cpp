#include "popups/gameplay_tutorial.h"

#include "ride/beetle_controller.h"

namespace beetle {

void GameplayTutorial::Hide() {
    Popup::Hide();
    if (BeetleController::Instance()) BeetleController::Instance()->GameStarted();
}

}  // namespace beetle
