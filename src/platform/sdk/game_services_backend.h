// The stand-in game services: sign-in of the local player, one leaderboard kept in the data
// folder or by the settings' keeper (seeded with rivals), score reports and queries, player
// profiles with pictures that arrive a little later. Every answer comes through the answer queue,
// once, on a later frame. Game code reaches it through the GameServices facade.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sdk/account_source.h"
#include "platform/sdk/game_services_provider.h"
#include "platform/sdk/game_services_settings.h"
#include "platform/sdk/leaderboard_file.h"
#include "platform/sdk/leaderboard_table.h"
#include "platform/sdk/score_types.h"

namespace engine::sdk {

class AnswerQueue;

class GameServicesBackend : public GameServicesProvider {
  public:
    // `dataFolder` empty: the leaderboard lives in memory only.
    GameServicesBackend(AnswerQueue& answers, AccountSource& account, GameServicesSettings settings,
                        std::filesystem::path dataFolder);
    GameServicesBackend(const GameServicesBackend&) = delete;
    GameServicesBackend& operator=(const GameServicesBackend&) = delete;

    GameServicesSettings& settings() { return settings_; }

    // The error's text when it fails (a setting), else nothing.
    std::optional<std::string> Initialize(const ClientConfiguration& configuration) override;
    void SetDebugLog(bool on) override { debugLog_ = on; }
    void Activate() override;
    void Authenticate(SignInAnswer answer) override;
    bool IsAuthenticated() const override { return shared_->signedIn; }
    UserProfile LocalUser() const override;

    void ReportScore(std::int64_t score, std::string_view leaderboardId,
                     ReportAnswer answer) override;
    void LoadScores(const ScoreQuery& query, ScoresAnswer answer) override;
    void LoadUsers(const std::vector<std::string>& userIds, UsersAnswer answer) override;
    std::shared_ptr<const Pixmap> Picture(std::string_view userId) override;

    // The table as it stands (loaded from the data folder on first use).
    const LeaderboardTable& table();

  private:
    struct PictureSlot {
        bool requested = false;
        std::shared_ptr<const Pixmap> picture;
    };
    // What answers still due change: they hold it weakly and drop their change once it is gone.
    struct Shared {
        bool signedIn = false;
        std::map<std::string, PictureSlot, std::less<>> pictures;
    };

    void Debug(std::string_view what) const;
    LeaderboardTable& Table();
    LeaderboardLoad KeptLoad();
    bool Provides() const { return initialized_ && active_; }

    AnswerQueue& answers_;
    AccountSource& account_;
    GameServicesSettings settings_;
    std::filesystem::path folder_;
    bool initialized_ = false;
    bool active_ = false;
    bool debugLog_ = false;
    std::optional<LeaderboardTable> table_;
    bool keptReadable_ = true;  // the keeper's storage answered its read
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
};

}  // namespace engine::sdk
