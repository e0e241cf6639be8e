// The game's one front to the online leaderboard, shared and kept across scene changes: it
// signs the player in when it starts, reports a doubled result and loads the leaderboard only
// while the player is signed in, and hands each loaded batch to the menu's leaderboard popup.
// The platform's own work is an IPlayService; this holds no scores itself.
#pragma once

#include <memory>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "services/i_play_service.h"

namespace beetle {

class LeaderboardPopup;

class PlayServices : public engine::Component {
  public:
    // The current engine's one PlayServices.
    static engine::Ref<PlayServices>& Instance();

    // The menu's popup, found by RefreshPopupReference.
    engine::Ref<LeaderboardPopup> leaderboardPopup;

    // Set on the ride scene's: where another is there already (the menu's), that one starts
    // its client again (signs in anew) at this one's Start, where a fresh engine's would start,
    // and this one goes; a ride's services start the same way recorded or replayed. Elsewhere
    // a second one just goes.
    bool startsTheLastingOneAgain = false;

    void Awake() override;
    void Start() override;

    // The result screen's doubled score; nothing happens while the player is signed out.
    void ReportScore(int score);
    // Starts loading the leaderboard; nothing happens while the player is signed out.
    void LoadScores();
    void ClearCache();
    // Finds the loaded scene's leaderboard popup (each visit of the menu brings a new one).
    void RefreshPopupReference();

    // What was handed on to the game services, for the result screen's tests.
    int lastReportedScore() const { return _lastReportedScore; }
    int reportCount() const { return _reportCount; }

  private:
    static bool IsAuthenticated();
    void StartClient();
    void OnScoresLoaded(const IPlayService::Profiles& userProfiles,
                        const IPlayService::Scores& scores);

    std::unique_ptr<IPlayService> _playServices;
    int _lastReportedScore = 0;
    int _reportCount = 0;
    engine::Ref<PlayServices> _startsAgain;  // the lasting one, to start again at Start
};

}  // namespace beetle
