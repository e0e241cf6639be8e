#include "scenes/settings_menu_item.h"

namespace beetle {

void SettingsMenuItem::Awake() {
    img = GetComponent<engine::Image>();
    img.Named("SettingsMenuItem.img");
}

}  // namespace beetle
