/*
 * Adds to a trace frame what the leaderboard popup shows, namely its placed ranks, the player
 * names and the state of the not-current line, and adds nothing while no such popup exists.
 */
#include "app/driver/leaderboard_trace.h"

#include "platform/core/engine.h"
#include "platform/ui/text.h"
#include "services/board_not_current_line.h"
#include "services/leaderboard_player_item.h"
#include "services/leaderboard_popup.h"

namespace beetle {

void AddLeaderboardTrace(TraceProviders& providers) {
    providers.Add("leaderboard", [](engine::json::Value& frame) {
        const auto* popup = engine::Engine::Current().FindObjectOfType<LeaderboardPopup>();
        if (!popup) return;
        frame["shownRanks"] = popup->GetShownRanks();
        // The players' names as shown: the podium's places, then the list's rows.
        engine::json::Value names = engine::json::Value::Array();
        // A missing text is skipped without leaving a gap, and all three are skipped while
        // barContent is inactive, so a position in the array is not a rank.
        for (const auto& name : {popup->username1, popup->username2, popup->username3})
            if (name && popup->barContent->activeSelf()) names.Push(name->text);
        for (const LeaderboardPlayerItem* row :
             popup->content->GetComponentsInChildren<LeaderboardPlayerItem>())
            names.Push(row->usernameText->text);
        frame["boardNames"] = names;
        // Without such a line the key is absent, which differs from false, where the line exists
        // but is not showing.
        if (const auto* line = engine::Engine::Current().FindObjectOfType<BoardNotCurrentLine>())
            frame["boardNotCurrent"] = line->showing();
    });
}

}  // namespace beetle
