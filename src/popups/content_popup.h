// The menu's information and store panels: opening one also reveals its content, which then
// stays revealed.
#pragma once

#include "platform/core/game_object.h"
#include "popups/popup.h"

namespace beetle {

class ContentPopup : public Popup {
  public:
    engine::Ref<engine::GameObject> content;  // set in the scene

    void Validate(engine::AuthoringCheck& check) const override;
    void Show() override;
};

class InfoPopup : public ContentPopup {};
class StorePopup : public ContentPopup {};

}  // namespace beetle
