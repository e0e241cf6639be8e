/*
 * Keeps the choice as an integer and sends a cue to Play or Hold by it; any stored value other
 * than 1 counts as off.
 */
#include "scenes/vibration_setting.h"

#include "platform/core/engine.h"
#include "platform/store/pref_store.h"

namespace beetle {

bool VibrationOn() {
    return engine::Prefs::GetInt(VibrationKey, 1) == 1;
}

void StoreVibration(bool on) {
    engine::Prefs::SetInt(VibrationKey, on ? 1 : 0);
}

void Vibrate(engine::HapticCue cue) {
    engine::Haptics& haptics = engine::Haptics::Of(engine::Engine::Current());
    if (VibrationOn())
        haptics.Play(cue);
    else
        haptics.Hold(cue);
}

}  // namespace beetle
