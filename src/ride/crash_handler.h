// On the crash effect left behind where the car hit traffic: removes the effect when its own
// animation says it is over. It plays nothing itself.
#pragma once

#include "platform/core/component.h"

namespace beetle {

class CrashHandler : public engine::Component {
  public:
    // Removes the effect at the end of the frame; a second call does nothing.
    void DestroyCrash();
};

}  // namespace beetle
