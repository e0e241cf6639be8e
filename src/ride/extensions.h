// Small helpers the game's components share: routine plumbing for now.
// It keeps no state and owns no routine; the component that starts one does.
#pragma once

#include "platform/routine/routine.h"

namespace beetle {

struct Extensions {
    // Waits seconds of real time (unaffected by pauses), then runs the routine to its end.
    static engine::Routine After(engine::Routine routine, float seconds);
};

}  // namespace beetle
