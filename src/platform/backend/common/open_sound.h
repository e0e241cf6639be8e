// The sound output of a window backend: OpenAL when a device answers, else silence, so the
// game runs the same without a sound card. It opens no device of its own beyond OpenAL's.
#pragma once

#include <memory>

#include "platform/audio/audio_out.h"

namespace engine {

// Muted: every voice plays at no volume (the game's own mute is apart from this).
std::unique_ptr<AudioOut> OpenSound(bool mute);

}  // namespace engine
