// The game's sound clips, registered with the engine by the names the scenes load them by.
// Silent stand-ins of the right length until the project's own sounds are synthesised.
#pragma once

namespace engine {
class AudioSystem;
}

namespace beetle {

void RegisterSounds(engine::AudioSystem& audio);

}  // namespace beetle
