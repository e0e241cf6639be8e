// Trace key of the ad service: where each ad unit stands, by the unit's name.
#pragma once

#include "app/driver/trace_providers.h"
#include "services/ad_state.h"

namespace beetle {

// "none", "loading", "loaded" or "showing".
const char* AdStateName(AdState state);

void AddAdsTrace(TraceProviders& providers);

}  // namespace beetle
