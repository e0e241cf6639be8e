// What the ad network said of its adapters when it started: one log line per adapter, in the
// order the network lists them, and whether every one is ready. Loads nothing itself.
#pragma once

#include "platform/sdk/ad_records.h"

namespace beetle {

// True when every adapter is ready (also when there are none).
bool ReportAdapters(const engine::sdk::AdapterStatusMap& adapters);

}  // namespace beetle
