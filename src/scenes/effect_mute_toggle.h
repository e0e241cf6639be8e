// The switch for the scene's effects ("sfxMuteState"): on mutes the sound manager's effects.
// A ride's engine hum took the state at its start and keeps it to the ride's end.
#pragma once

#include "scenes/mute_toggle.h"

namespace beetle {

class EffectMuteToggle : public MuteToggle {
  public:
    EffectMuteToggle() : MuteToggle(RideEffectsMute) {}

  protected:
    void ApplyMute(bool mute) override;
};

}  // namespace beetle
