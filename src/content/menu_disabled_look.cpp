/*
 * Each pass copies the control's interactable flag into the alpha of the listed graphics, leaving
 * their red, green and blue as authored.
 */
#include "content/menu_disabled_look.h"

#include "platform/core/authoring_check.h"

namespace beetle::menu {

void DisabledLook::Validate(engine::AuthoringCheck& check) const {
    check.Require(control, "control");
    check.RequireEach(graphics, "graphics");
}

void DisabledLook::Show() {
    const float alpha = control->interactable ? 1.0f : OffAlpha;
    for (const engine::Ref<engine::Graphic>& g : graphics)
        g->color.a = alpha;
}

}  // namespace beetle::menu
