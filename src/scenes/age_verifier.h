// The age gate: an on-screen pad types at most two digits, and the confirm button takes an age
// of 3 or more, stores it and goes on to the menu. With an age stored, the gate is skipped
// before it shows. It lays out no pad and knows nothing of what the age is used for.
#pragma once

#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "scenes/loading_panel.h"
#include "scenes/scenes_manager.h"

namespace beetle {

class AgeVerifier : public engine::Component {
  public:
    static constexpr int MaxDigits = 2;
    static constexpr int MinimumAge = 3;
    // The stored age, an int; 0 or absent until the player has given one.
    static constexpr std::string_view UserAgeKey = "userAge";

    // Set in the scene.
    engine::Ref<engine::InputField> input;
    engine::Ref<engine::Button> loginButton;
    engine::Ref<ScenesManager> scenesManager;
    engine::Ref<LoadingPanel> loadingPanel;

    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;

    // A key of the pad, 0 to 9.
    void PadClicked(int digit);
    void EraseClicked();
    void LoginClicked();
    void UpdateLoginButton();

  private:
    // The typed number, 0 while nothing (or nothing readable) is typed.
    int EnteredAge() const;
};

}  // namespace beetle
