/*
 * Polls the line's depth each frame and reports the finish once.
 */
#include "ride/level_finish_checker.h"

#include "platform/core/transform.h"
#include "ride/level_manager.h"

namespace beetle {

void LevelFinishChecker::Validate(engine::AuthoringCheck& check) const {
    check.RequireInstance(LevelManager::Instance() != nullptr, "LevelManager");
}

void LevelFinishChecker::Update() {
    if (_notified || !(transform().position().z < 0)) return;
    // Set before the call, so the finish cannot be reported again from within it.
    _notified = true;
    LevelManager::Instance()->LevelFinished();
}

}  // namespace beetle
