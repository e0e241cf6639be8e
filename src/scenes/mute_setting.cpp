/*
 * Reads and writes mute choices as ints in the global preferences, or copies them between two
 * given stores.
 */
#include "scenes/mute_setting.h"

#include "platform/store/pref_store.h"

namespace beetle {

bool MuteSetting::IsMuted() const {
    return engine::Prefs::GetInt(key, absent) == 1;
}

void MuteSetting::Store(bool muted) const {
    engine::Prefs::SetInt(key, muted ? 1 : 0);
}

void KeepMuteChoices(const engine::PrefStore& from, engine::PrefStore& to) {
    for (const MuteSetting& s :
         {RideMusicMute, RideEffectsMute, OpeningMusicMute, OpeningEffectsMute})
        if (from.HasKey(s.key)) to.SetInt(s.key, from.GetInt(s.key, s.absent) == 1 ? 1 : 0);
}

}  // namespace beetle
