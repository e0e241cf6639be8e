/*
 * Show activates the content on each call, even when Popup::Show returned early because the popup
 * was already open.
 */
#include "popups/content_popup.h"

#include "platform/core/authoring_check.h"

namespace beetle {

void ContentPopup::Validate(engine::AuthoringCheck& check) const {
    Popup::Validate(check);
    check.Require(content, "content");
}

void ContentPopup::Show() {
    Popup::Show();
    content->SetActive(true);
}

}  // namespace beetle
