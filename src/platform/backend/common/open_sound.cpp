/*
 * Tries OpenAL and falls back to a SilentOut, so callers get an output either way. Muting sets the
 * master gain, leaving the voices' own settings alone.
 */
#include "platform/backend/common/open_sound.h"

#include <cstdio>
#include <string_view>

#include "platform/backend/common/openal_out.h"
#include "platform/backend/common/silent_out.h"

namespace engine {

std::unique_ptr<AudioOut> OpenSound(bool mute) {
    auto warn = [](std::string_view w) {
        // The length is passed along because a string_view need not end in a zero.
        std::fprintf(stderr, "beetle: %.*s\n", static_cast<int>(w.size()), w.data());
    };
    if (std::unique_ptr<OpenAlOut> al = OpenAlOut::Open(warn)) {
        al->SetMasterGain(mute ? 0.0f : 1.0f);
        return al;
    }
    return std::make_unique<SilentOut>();
}

}  // namespace engine
