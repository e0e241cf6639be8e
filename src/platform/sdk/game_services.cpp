#include "platform/sdk/game_services.h"

#include <utility>

#include "platform/core/engine.h"
#include "platform/sdk/sdk_hub.h"

namespace engine::sdk {

GameServicesBackend& GameServices::Backend() {
    return Engine::Current().sdk().gameServices();
}

std::optional<std::string> GameServices::Initialize(const ClientConfiguration& configuration) {
    return Backend().Initialize(configuration);
}
void GameServices::SetDebugLog(bool on) {
    Backend().SetDebugLog(on);
}
void GameServices::Activate() {
    Backend().Activate();
}
void GameServices::Authenticate(GameServicesBackend::SignInAnswer answer) {
    Backend().Authenticate(std::move(answer));
}
bool GameServices::IsAuthenticated() {
    return Backend().IsAuthenticated();
}
UserProfile GameServices::LocalUser() {
    return Backend().LocalUser();
}
void GameServices::ReportScore(std::int64_t score, std::string_view leaderboardId,
                               GameServicesBackend::ReportAnswer answer) {
    Backend().ReportScore(score, leaderboardId, std::move(answer));
}
void GameServices::LoadScores(const ScoreQuery& query, GameServicesBackend::ScoresAnswer answer) {
    Backend().LoadScores(query, std::move(answer));
}
void GameServices::LoadUsers(const std::vector<std::string>& userIds,
                             GameServicesBackend::UsersAnswer answer) {
    Backend().LoadUsers(userIds, std::move(answer));
}

std::shared_ptr<const Pixmap> UserProfile::image() const {
    return id.empty() ? nullptr : GameServices::Backend().Picture(id);
}

}  // namespace engine::sdk
