/*
 * Starts the ride in the same call that launches the popup's shrink, so GameStarted runs before
 * the closing animation has ended.
 */
#include "popups/gameplay_tutorial.h"

#include "platform/core/authoring_check.h"
#include "ride/beetle_controller.h"

namespace beetle {

void GameplayTutorial::Hide() {
    Popup::Hide();
    BeetleController::Instance()->GameStarted();
}

void GameplayTutorial::Validate(engine::AuthoringCheck& check) const {
    Popup::Validate(check);
    check.RequireInstance(BeetleController::Instance() != nullptr, "BeetleController");
}

}  // namespace beetle
