/*
 * Passes the switch's state to the scene's music source, if any.
 */
#include "scenes/music_mute_toggle.h"

#include "scenes/dynamic_sound_manager.h"

namespace beetle {

void MusicMuteToggle::ApplyMute(bool mute) {
    DynamicSoundManager::Instance()->SetMusicMute(mute);
}

}  // namespace beetle
