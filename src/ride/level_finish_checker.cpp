#include "ride/level_finish_checker.h"

#include "platform/core/transform.h"
#include "ride/level_manager.h"

namespace beetle {

void LevelFinishChecker::Update() {
    if (_notified || !(transform().position().z < 0)) return;
    _notified = true;
    if (LevelManager::Instance()) LevelManager::Instance()->LevelFinished();
}

}  // namespace beetle
