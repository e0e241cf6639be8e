// The game's sound clips, synthesised in code and registered with the engine by the names
// the scenes load them by. It plays nothing; the scenes' audio sources do.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"

namespace engine {
class AudioSystem;
}

namespace beetle {

// Every clip, freshly synthesised (mono, 22050 Hz); the same samples on every call.
std::vector<engine::AudioClip> SynthesiseSounds();

// Registers the clips the audio system does not have yet, so a second scene build does not
// synthesise them again. The effects are synthesised on worker threads from now on, the music
// only when it is first found.
void RegisterSounds(engine::AudioSystem& audio);

}  // namespace beetle
