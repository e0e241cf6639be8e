#include "scenes/settings_menu_item.h"

#include "platform/core/game_object.h"

namespace beetle {

void SettingsMenuItem::Awake() {
    img = GetComponent<engine::Image>();
    img.Named("SettingsMenuItem.img");
}

}  // namespace beetle
