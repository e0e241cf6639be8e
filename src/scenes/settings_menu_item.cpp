/*
 * Awake fetches the image from the item's own object into img, and Validate reports an object that
 * has none.
 */
#include "scenes/settings_menu_item.h"

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"

namespace beetle {

void SettingsMenuItem::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::Image>() != nullptr, "Image");
}

void SettingsMenuItem::Awake() {
    img = GetComponent<engine::Image>();
    img.Named("SettingsMenuItem.img");
}

}  // namespace beetle
