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
// synthesise them again. Each is synthesised on a worker from the first time it is found, so
// a scene that finds its clips as it builds waits for none of them, and a clip no scene asks
// for (the menu's, in a ride) is never made. With the recording output (headless), where
// nobody hears them, a clip is only named and sized: its samples are synthesised when someone
// asks for them (AudioClip::Samples).
void RegisterSounds(engine::AudioSystem& audio);

}  // namespace beetle
