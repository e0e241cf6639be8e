#include "scenes/vibration_toggle.h"

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/store/pref_store.h"
#include "scenes/vibration_setting.h"

namespace beetle {

void VibrationToggle::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::Toggle>() != nullptr, "Toggle");
}

void VibrationToggle::Start() {
    _toggle = GetComponent<engine::Toggle>();
    _toggle->SetIsOnWithoutNotify(!VibrationOn());
    _toggle->onValueChanged.Add(*this, [this](bool isOn) { ToggleChanged(isOn); });
}

void VibrationToggle::ToggleChanged(bool isOn) {
    StoreVibration(!isOn);
    // The switch sits in the menu: no running ride's frame waits for the storage.
    engine::Prefs::Save();
}

}  // namespace beetle
