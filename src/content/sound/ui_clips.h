// The generators of the menu's and the result screen's sounds, one per clip, each returning
// its mono samples at SampleRate. They only synthesise; the sound bank names and registers them.
#pragma once

#include "content/sound/samples.h"

namespace beetle::sound {

Samples MenuMusic();       // a calm music-box loop over soft chords, for the menu
Samples ButtonClick();     // a short wooden tock for a button
Samples SlideOut();        // a soft rising swish as the settings bar slides out
Samples SlideIn();         // the same falling as it slides back
Samples GainTink();        // a tiny bright tink as a diamond reaches the score
Samples BonusDrop();       // a falling whistle landing on a thump and a sparkle
Samples NewBestFanfare();  // a short bright fanfare for a new best score

}  // namespace beetle::sound
