#include "content/menu_disabled_look.h"

namespace beetle::menu {

void DisabledLook::Show() {
    const float alpha = control && control->interactable ? 1.0f : OffAlpha;
    for (const engine::Ref<engine::Graphic>& g : graphics)
        if (g) g->color.a = alpha;
}

}  // namespace beetle::menu
