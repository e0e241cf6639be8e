#include "scenes/mute_toggle.h"

#include "platform/core/game_object.h"

namespace beetle {

void MuteToggle::Start() {
    const bool muted = _setting.IsMuted();
    ApplyMute(muted);
    _toggle = GetComponent<engine::Toggle>();
    if (!_toggle) return;
    _toggle->SetIsOnWithoutNotify(muted);
    _toggle->onValueChanged.Add(*this, [this](bool isOn) { ToggleChanged(isOn); });
}

void MuteToggle::ToggleChanged(bool isOn) {
    _setting.Store(isOn);
    ApplyMute(isOn);
}

}  // namespace beetle
