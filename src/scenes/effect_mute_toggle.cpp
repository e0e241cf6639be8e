/*
 * Passes the switch's state, at start and after each flip, to the effect source.
 */
#include "scenes/effect_mute_toggle.h"

#include "scenes/dynamic_sound_manager.h"

namespace beetle {

void EffectMuteToggle::ApplyMute(bool mute) {
    DynamicSoundManager::Instance()->SetEffectMute(mute);
}

}  // namespace beetle
