#include "popups/content_popup.h"

namespace beetle {

void ContentPopup::Show() {
    Popup::Show();
    if (content) content->SetActive(true);
}

}  // namespace beetle
