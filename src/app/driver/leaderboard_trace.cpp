#include "app/driver/leaderboard_trace.h"

#include "platform/core/engine.h"
#include "services/leaderboard_popup.h"

namespace beetle {

void AddLeaderboardTrace(TraceProviders& providers) {
    providers.Add("leaderboard", [](engine::json::Value& frame) {
        if (const auto* popup = engine::Engine::Current().FindObjectOfType<LeaderboardPopup>())
            frame["shownRanks"] = popup->GetShownRanks();
    });
}

}  // namespace beetle
