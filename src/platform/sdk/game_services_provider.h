// What a game-services implementation answers: the stand-in (game_services_backend.h) and
// the game's own server's client (online_game_services.h) alike. Every answer comes once, on
// the frame loop's thread, in a later frame, through the answer queue: one scheduled answer
// per call, so a ride's recording numbers them alike whichever implementation played it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/pixmap.h"
#include "platform/sdk/score_types.h"

namespace engine::sdk {

struct ClientConfiguration {
    bool requestEmail = false;  // the default configuration asks for nothing beyond sign-in
};

class GameServicesProvider {
  public:
    using SignInAnswer = std::function<void(bool success, const std::string& error)>;
    using ReportAnswer = std::function<void(bool success)>;
    using ScoresAnswer = std::function<void(const ScoreData&)>;
    using UsersAnswer = std::function<void(const std::vector<UserProfile>&)>;

    virtual ~GameServicesProvider() = default;

    // The error's text when it fails, else nothing.
    virtual std::optional<std::string> Initialize(const ClientConfiguration& configuration) = 0;
    virtual void SetDebugLog(bool on) = 0;
    // Makes these services the provider of the local player, reports and user loads.
    virtual void Activate() = 0;
    virtual void Authenticate(SignInAnswer answer) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual UserProfile LocalUser() const = 0;
    virtual void ReportScore(std::int64_t score, std::string_view leaderboardId,
                             ReportAnswer answer) = 0;
    virtual void LoadScores(const ScoreQuery& query, ScoresAnswer answer) = 0;
    // Profiles of the known ids, in the order asked; unknown ids are left out.
    virtual void LoadUsers(const std::vector<std::string>& userIds, UsersAnswer answer) = 0;
    // Null until downloaded; the first call starts the download.
    virtual std::shared_ptr<const Pixmap> Picture(std::string_view userId) = 0;
    // Whether the last leaderboard answer is the one kept from an earlier time, the server
    // being out of reach (the stand-in's is always current).
    virtual bool BoardIsStale() const { return false; }
    // Once a frame, after the game's: background work (reports waiting to be sent).
    virtual void Advance() {}
    // A ride began to be recorded: a report still waiting for a recording was not made in
    // this ride and cannot have one.
    virtual void RideStarted() {}
    // A ride's recording was finished (a report made during the ride may wait for it); empty
    // when the ride's recording was given up.
    virtual void RideFinished(const std::string& /*file*/) {}
};

}  // namespace engine::sdk
