// The generators of the game's sounds, one per clip, each returning its mono samples at
// SampleRate. They only synthesise; the sound bank names and registers them.
#pragma once

#include "content/sound/samples.h"

namespace beetle::sound {

Samples CarEngineHum();   // a one-second loop; the game bends its pitch with the speed
Samples SwipeWhoosh();    // an airy whoosh for a lane change
Samples JumpBoing();      // a springy rising boing
Samples CrashBang();      // a crunchy bang with a falling tone
Samples LevelUpJingle();  // a bright rising arpeggio
Samples DiamondChime();   // a sparkly two-note pick-up chime
Samples RideMusic();      // the ride's cheerful music loop

}  // namespace beetle::sound
