// The switch for the scene's music ("musicMuteState"): on mutes the sound manager's music.
#pragma once

#include "scenes/mute_toggle.h"

namespace beetle {

class MusicMuteToggle : public MuteToggle {
  public:
    MusicMuteToggle() : MuteToggle(RideMusicMute) {}

  protected:
    void ApplyMute(bool mute) override;
};

}  // namespace beetle
