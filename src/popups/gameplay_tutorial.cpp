#include "popups/gameplay_tutorial.h"

#include "platform/core/log.h"
#include "ride/beetle_controller.h"

namespace beetle {

void GameplayTutorial::Show() {
    _isShown = true;
    engine::Log::Info("tutorial shown");
}

void GameplayTutorial::Hide() {
    if (!_isShown) return;
    _isShown = false;
    if (BeetleController::Instance) BeetleController::Instance->GameStarted();
}

}  // namespace beetle
