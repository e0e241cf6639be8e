// The game services of an Android phone behind IPlayService: signs the player in once,
// reports scores and loads the leaderboard in two queries (the top three, then the eleven
// rows around the player), each batch handed on with its players' profiles. The leaderboard
// is the account's, from the SDK's settings. Answers that come after this object is gone
// are dropped.
#pragma once

#include <string>

#include "platform/core/object.h"
#include "services/i_play_service.h"

namespace beetle {

class PlayServicesAndroid : public IPlayService, public engine::Object {
  public:
    static constexpr int TopRowCount = 3;
    static constexpr int PlayerCenteredRowCount = 11;

    void Initialize() override;
    void LoadScores() override;
    void ReportScore(int score) override;
    // Nothing is kept between loads on this platform.
    void ClearCache() override {}

  private:
    void LoadUserProfiles(const Scores& scores);
    static std::string LeaderboardId();
};

}  // namespace beetle
