/*
 * Forwards the static game-services calls to the provider of the current engine's SDK hub and
 * moves each callback on to it. No state is kept here, so order rules such as Initialize before
 * Activate are the provider's own.
 */
#include "platform/sdk/game_services.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"

namespace engine::sdk {

// May be a different object from Provider(): changing settings here has no effect on the calls
// below while another provider is in use.
GameServicesBackend& GameServices::Backend() {
    return Engine::Current().sdk().gameServices();
}

GameServicesProvider& GameServices::Provider() {
    return Engine::Current().sdk().gameServicesProvider();
}

std::optional<std::string> GameServices::Initialize(const ClientConfiguration& configuration) {
    return Provider().Initialize(configuration);
}
void GameServices::SetDebugLog(bool on) {
    Provider().SetDebugLog(on);
}
void GameServices::Activate() {
    Provider().Activate();
}
void GameServices::Authenticate(GameServicesBackend::SignInAnswer answer) {
    Provider().Authenticate(std::move(answer));
}
bool GameServices::IsAuthenticated() {
    return Provider().IsAuthenticated();
}
UserProfile GameServices::LocalUser() {
    return Provider().LocalUser();
}
void GameServices::ReportScore(std::int64_t score, std::string_view leaderboardId,
                               GameServicesBackend::ReportAnswer answer) {
    Provider().ReportScore(score, leaderboardId, std::move(answer));
}
void GameServices::LoadScores(const ScoreQuery& query, GameServicesBackend::ScoresAnswer answer) {
    Provider().LoadScores(query, std::move(answer));
}
void GameServices::LoadUsers(const std::vector<std::string>& userIds,
                             GameServicesBackend::UsersAnswer answer) {
    Provider().LoadUsers(userIds, std::move(answer));
}

std::shared_ptr<const Pixmap> UserProfile::image() const {
    return id.empty() ? nullptr : GameServices::Provider().Picture(id);
}

}  // namespace engine::sdk
