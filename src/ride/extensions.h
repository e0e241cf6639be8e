// Small helpers the game's components share. Only routine plumbing lives here; no state.
#pragma once

#include "platform/routine/routine.h"

namespace beetle {

struct Extensions {
    // Waits seconds of real time (unaffected by pauses), then runs the routine to its end.
    static engine::Routine After(engine::Routine routine, float seconds);
};

}  // namespace beetle
