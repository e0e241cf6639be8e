/*
 * Routes leaderboard requests to the client that StartClient builds, and its answers back to the
 * menu. Awake settles which component is the shared one and Start makes the client, so until then
 * a report or a load does nothing. Loaded batches come in through the client's event and go no
 * further unless RefreshPopupReference has found a popup that still exists.
 */
#include "services/play_services.h"

#include <string>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/shared_instance.h"
#include "platform/sdk/game_services.h"
#include "services/leaderboard_popup.h"
#include "services/play_services_android.h"

namespace beetle {

engine::Ref<PlayServices>& PlayServices::Instance() {
    return engine::SharedInstance<PlayServices>();
}

void PlayServices::Awake() {
    // The menu and the ride both bring one, the first one stays (see startsTheLastingOneAgain).
    if (startsTheLastingOneAgain && Instance() && Instance().get() != this) {
        // Kept for Start, which restarts the lasting one and then destroys this object; nothing
        // has been claimed here.
        _startsAgain = Instance();
        return;
    }
    if (!engine::ClaimInstance(Instance(), *this)) return;
    engine::DontDestroyOnLoad(gameObject());
}

void PlayServices::Start() {
    if (_startsAgain) {
        _startsAgain->StartClient();
        engine::Destroy(gameObject());
        return;
    }
    StartClient();
}

void PlayServices::StartClient() {
    engine::Log::Info("play services android");
    // On a restart this destroys the former client, so its pending answers are dropped and the
    // popup is not fed by two clients.
    _playServices = std::make_unique<PlayServicesAndroid>();
    _playServices->Initialize();
    _playServices->OnScoresLoaded.Add(*this, &PlayServices::OnScoresLoaded);
}

bool PlayServices::IsAuthenticated() {
    return engine::sdk::GameServices::IsAuthenticated();
}

void PlayServices::ReportScore(int score) {
    // The client comes first because a call can arrive before Start has built it. The two records
    // below change when a score is handed on, not when the platform confirms it.
    if (!_playServices || !IsAuthenticated()) return;
    _playServices->ReportScore(score);
    _lastReportedScore = score;
    ++_reportCount;
}

void PlayServices::LoadScores() {
    if (!_playServices || !IsAuthenticated()) return;
    _playServices->LoadScores();
}

void PlayServices::ClearCache() {
    if (_playServices) _playServices->ClearCache();
}

void PlayServices::RefreshPopupReference() {
    leaderboardPopup = engine::FindObjectOfType<LeaderboardPopup>();
    if (!leaderboardPopup) return;
    engine::Log::Info("leaderboard popup reference refreshed. now it has " +
                      std::to_string(leaderboardPopup->GetShownRanks().size()) +
                      " shown ranks in it");
}

void PlayServices::OnScoresLoaded(const IPlayService::Profiles& userProfiles,
                                  const IPlayService::Scores& scores) {
    engine::Log::Info("OnScoresLoaded");
    // A popup of a menu that has been left reads as none.
    engine::Log::Info(std::string("is leaderboardPopup null = ") +
                      (leaderboardPopup ? "False" : "True"));
    if (leaderboardPopup) leaderboardPopup->PopulateUsers(userProfiles, scores);
}

}  // namespace beetle
