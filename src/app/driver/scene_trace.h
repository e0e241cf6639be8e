// Trace keys of the scene flow and the menus: the loading panel's slider while it covers the
// screen, the age typed at the gate, the four stored mute switches and the settings bar.
#pragma once

#include "app/driver/trace_providers.h"

namespace beetle {

void AddSceneTrace(TraceProviders& providers);

}  // namespace beetle
