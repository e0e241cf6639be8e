// One stored mute choice: its key in the preference store and what it means while the key is
// absent. Only a stored 1 means muted; every other value, written by anyone, is audible.
// It writes the value but never saves the store; whoever owns the switch decides that.
#pragma once

#include <string_view>

namespace engine {
class PrefStore;
}

namespace beetle {

struct MuteSetting {
    std::string_view key;
    int absent = 0;

    bool IsMuted() const;
    void Store(bool muted) const;
};

// The ride's pair, audible on a first start.
inline constexpr MuteSetting RideMusicMute{"musicMuteState", 0};
inline constexpr MuteSetting RideEffectsMute{"sfxMuteState", 0};
// The menu sound object's pair, muted on a first start.
inline constexpr MuteSetting OpeningMusicMute{"openingMusic", 1};
inline constexpr MuteSetting OpeningEffectsMute{"sfx", 1};

// The player's choices of every switch in `from`, as stored 1 or 0, set in `to`: a watched
// ride's engine is heard as the player chose. Unset choices stay unset.
void KeepMuteChoices(const engine::PrefStore& from, engine::PrefStore& to);

}  // namespace beetle
