#include "scenes/mute_toggle.h"

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/store/pref_store.h"
#include "scenes/dynamic_sound_manager.h"

namespace beetle {

void MuteToggle::Validate(engine::AuthoringCheck& check) const {
    check.RequireCompanion(GetComponent<engine::Toggle>() != nullptr, "Toggle");
    check.RequireInstance(DynamicSoundManager::Instance() != nullptr, "DynamicSoundManager");
}

void MuteToggle::Start() {
    const bool muted = _setting.IsMuted();
    ApplyMute(muted);
    _toggle = GetComponent<engine::Toggle>();
    _toggle->SetIsOnWithoutNotify(muted);
    _toggle->onValueChanged.Add(*this, [this](bool isOn) { ToggleChanged(isOn); });
}

void MuteToggle::ToggleChanged(bool isOn) {
    _setting.Store(isOn);
    // Switches sit in the menu (or a paused ride): no running ride's frame waits for the disk.
    engine::Prefs::Save();
    ApplyMute(isOn);
}

}  // namespace beetle
