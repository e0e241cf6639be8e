// The player's vibration choice ("vibration", default 1: on) and the buzz that asks it: a cue
// reaches the phone's motor only while the stored value is 1. It never saves the store.
#pragma once

#include "platform/core/haptics.h"

namespace beetle {

inline constexpr const char* VibrationKey = "vibration";

bool VibrationOn();
void StoreVibration(bool on);
// The cue to the current engine's motor, unless the player switched vibration off.
void Vibrate(engine::HapticCue cue);

}  // namespace beetle
