// Trace key of the menu's leaderboard: the ranks its popup has placed since it was last
// opened, in the order they were placed.
#pragma once

#include "app/driver/trace_providers.h"

namespace beetle {

// "shownRanks": an array of ints, while a leaderboard popup exists.
void AddLeaderboardTrace(TraceProviders& providers);

}  // namespace beetle
