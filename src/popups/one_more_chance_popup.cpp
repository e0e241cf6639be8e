#include "popups/one_more_chance_popup.h"

#include "ride/level_manager.h"

namespace beetle {

void OneMoreChancePopup::Show() {
    _offered = true;
    if (LevelManager::Instance) LevelManager::Instance->OneMoreChanceMissed();
}

}  // namespace beetle
