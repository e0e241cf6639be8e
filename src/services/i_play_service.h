// What the leaderboard needs from a platform's game services: sign the player in, report a
// score, load the leaderboard and hand each loaded batch of scores (with the profiles of their
// players) to whoever listens. It shows nothing and decides nothing about when to load.
#pragma once

#include <vector>

#include "platform/core/event.h"
#include "platform/sdk/score_types.h"

namespace beetle {

class IPlayService {
  public:
    using Profiles = std::vector<engine::sdk::UserProfile>;
    using Scores = std::vector<engine::sdk::ScoreEntry>;

    IPlayService() = default;
    IPlayService(const IPlayService&) = delete;
    IPlayService& operator=(const IPlayService&) = delete;
    virtual ~IPlayService() = default;

    // Raised once per loaded batch: the profiles that could be found, and the batch's entries.
    engine::Event<const Profiles&, const Scores&> OnScoresLoaded;

    virtual void Initialize() = 0;
    virtual void LoadScores() = 0;
    virtual void ReportScore(int score) = 0;
    virtual void ClearCache() = 0;
};

}  // namespace beetle
