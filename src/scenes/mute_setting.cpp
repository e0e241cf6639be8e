#include "scenes/mute_setting.h"

#include "platform/store/pref_store.h"

namespace beetle {

bool MuteSetting::IsMuted() const {
    return engine::Prefs::GetInt(key, absent) == 1;
}

void MuteSetting::Store(bool muted) const {
    engine::Prefs::SetInt(key, muted ? 1 : 0);
}

}  // namespace beetle
