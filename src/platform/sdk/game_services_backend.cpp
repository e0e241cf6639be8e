/*
 * Plays the game services locally from settings, a few flags and one leaderboard table. Initialize
 * and then Activate must come before a sign-in can succeed, and sign-in in turn opens score
 * reports and queries; profiles need activation only. The results of sign-ins, reports and queries
 * are settled at call time and captured in the callback given to the answer queue, so later
 * changes do not alter an answer already due. Callbacks that change state reach it through a weak
 * pointer, because they may run after this object is gone.
 */
#include "platform/sdk/game_services_backend.h"

#include <algorithm>
#include <set>
#include <utility>

#include "platform/core/log.h"
#include "platform/sdk/answer_queue.h"
#include "platform/sdk/leaderboard_file.h"
#include "platform/sdk/profile_picture.h"

namespace engine::sdk {

GameServicesBackend::GameServicesBackend(AnswerQueue& answers, AccountSource& account,
                                         GameServicesSettings settings,
                                         std::filesystem::path dataFolder)
    : answers_(answers),
      account_(account),
      settings_(std::move(settings)),
      folder_(std::move(dataFolder)) {}

void GameServicesBackend::Debug(std::string_view what) const {
    if (debugLog_) Log::Info("game services: " + std::string(what));
}

std::optional<std::string> GameServicesBackend::Initialize(const ClientConfiguration&) {
    if (settings_.initializeFails) return "the game services client could not start";
    initialized_ = true;
    Debug("initialised");
    return std::nullopt;
}

void GameServicesBackend::Activate() {
    // Activating too early leaves this false, and a later Initialize does not change it: Activate
    // has to be called again.
    active_ = initialized_;
    Debug(active_ ? "active" : "not initialised, so not active");
}

void GameServicesBackend::Authenticate(SignInAnswer answer) {
    // Read now rather than when the answer runs, so a settings change during the delay affects
    // only the next sign-in.
    const bool success = Provides() && settings_.signInSucceeds;
    const std::string error = !Provides()                ? "game services are not active"
                              : settings_.signInSucceeds ? ""
                                                         : settings_.signInError;
    // The player counts as signed in from the moment the answer says so, not before.
    answers_.Schedule(settings_.signInDelaySeconds, [weak = std::weak_ptr<Shared>(shared_), success,
                                                     error, answer = std::move(answer)] {
        // The flag is set before the callback runs, so game code that calls IsAuthenticated() or
        // LocalUser() inside it already sees the player. If the backend is gone, the callback
        // still runs but no flag is set.
        if (const auto shared = weak.lock(); shared && success) shared->signedIn = true;
        answer(success, error);
    });
}

UserProfile GameServicesBackend::LocalUser() const {
    return shared_->signedIn ? UserProfile{settings_.playerId, settings_.playerName}
                             : UserProfile{};
}

// Loads on first use and then keeps the rows in memory, so changes to the rivals, keeper or stored
// data after that are not picked up. A keeper takes precedence over the data folder.
LeaderboardTable& GameServicesBackend::Table() {
    if (table_) return *table_;
    LeaderboardLoad load;
    if (settings_.keeper) {
        load = KeptLoad();
    } else {
        if (!folder_.empty()) load = LoadLeaderboard(folder_);
        if (load.status == LeaderboardLoad::Status::Broken)
            Log::Warning("the stand-in leaderboard in the data folder is damaged (" + load.problem +
                         "); it starts again from the rivals");
    }
    // Anything but Ok, be it nothing stored or damaged data, starts from the rivals.
    table_.emplace(load.status == LeaderboardLoad::Status::Ok ? std::move(load.rows)
                                                              : settings_.rivals);
    return *table_;
}

// A storage that could not be read may hold the player's table: it is not written over.
LeaderboardLoad GameServicesBackend::KeptLoad() {
    const KeptLeaderboard kept = settings_.keeper.read();
    // ReportScore checks this flag before writing. It calls Table() first, which runs this read,
    // so the flag is settled by then.
    keptReadable_ = kept.refused.empty();
    if (!keptReadable_) {
        Log::Warning("the stand-in leaderboard's storage cannot be read (" + kept.refused +
                     "); it starts from the rivals and is not kept on this visit");
        return {};
    }
    // Storage that was read but holds no text is a normal first visit: no warning, and writing
    // stays allowed.
    if (!kept.text) return {};
    LeaderboardLoad load = DecodeLeaderboard(*kept.text);
    if (load.status == LeaderboardLoad::Status::Broken)
        Log::Warning("the stand-in leaderboard in the storage is damaged (" + load.problem +
                     "); it starts again from the rivals");
    return load;
}

const LeaderboardTable& GameServicesBackend::table() {
    return Table();
}

void GameServicesBackend::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                      ReportAnswer answer) {
    bool success = shared_->signedIn && leaderboardId == account_.Get().leaderboardId;
    // The sign-in and board checks come first, so a refused report never touches the table. When
    // Report returns false nothing is saved, yet the answer is still a success.
    if (success && Table().Report(settings_.playerId, settings_.playerName, score)) {
        std::string e;
        if (settings_.keeper)
            e = keptReadable_ ? settings_.keeper.write(EncodeLeaderboard(Table().rows()))
                              : "the storage could not be read, so it is not written";
        else if (!folder_.empty())
            e = SaveLeaderboard(folder_, Table().rows());
        // With neither keeper nor folder the text stays empty, so a report to a memory-only table
        // succeeds.
        if (!e.empty()) {
            Log::Warning("the stand-in leaderboard could not be saved: " + e);
            success = false;
        }
    }
    Debug(success ? "score reported" : "score report refused");
    answers_.Schedule(settings_.answerDelaySeconds,
                      [answer = std::move(answer), success] { answer(success); });
}

void GameServicesBackend::LoadScores(const ScoreQuery& query, ScoresAnswer answer) {
    ScoreData data;
    data.leaderboardId = query.leaderboardId;
    const bool known = query.leaderboardId == account_.Get().leaderboardId;
    const bool kept = query.collection == LeaderboardCollection::Public &&
                      query.timeSpan == LeaderboardTimeSpan::AllTime;
    if (!kept) Log::Warning("the stand-in leaderboard keeps only the public all-time list");
    // A refused query is still answered, with valid left unset and only the leaderboard id filled
    // in, so callers must check valid before using the scores.
    if (shared_->signedIn && known && kept) {
        const LeaderboardTable& t = Table();
        data.valid = true;
        data.scores = query.start == LeaderboardStart::TopScores
                          ? t.Top(query.rowCount)
                          : t.AroundPlayer(settings_.playerId, query.rowCount);
        data.playerScore = t.EntryOf(settings_.playerId);
        // Counts the whole table, not the rows returned: with 25 rows and a rowCount of 10 it is
        // 25.
        data.totalScores = static_cast<int>(t.rows().size());
    }
    Debug(data.valid ? "scores loaded" : "score query refused");
    answers_.Schedule(settings_.answerDelaySeconds,
                      [answer = std::move(answer), data = std::move(data)] { answer(data); });
}

void GameServicesBackend::LoadUsers(const std::vector<std::string>& userIds, UsersAnswer answer) {
    std::vector<UserProfile> profiles;
    // The views point into userIds, which outlives this set.
    std::set<std::string_view> seen;
    if (Provides()) {
        for (const auto& id : userIds) {
            // Repeated ids are answered once and unknown ones are left out: asking for a, b, a
            // where only a is known gives one profile. Callers must match by id, not by position.
            if (!seen.insert(id).second) continue;
            if (const LeaderboardRow* row = Table().Find(id))
                profiles.push_back({row->playerId, row->name});
            else if (id == settings_.playerId)
                profiles.push_back({settings_.playerId, settings_.playerName});
        }
    }
    Debug("users loaded");
    answers_.Schedule(
        settings_.answerDelaySeconds,
        [answer = std::move(answer), profiles = std::move(profiles)] { answer(profiles); });
}

std::shared_ptr<const Pixmap> GameServicesBackend::Picture(std::string_view userId) {
    auto& pictures = shared_->pictures;
    auto slot = pictures.find(userId);
    // The map's transparent comparison lets the lookup use the view directly; a string is built
    // only for a new entry.
    if (slot == pictures.end()) slot = pictures.emplace(std::string(userId), PictureSlot{}).first;
    // Null here means either still on its way or never coming; the caller cannot tell which.
    if (slot->second.requested) return slot->second.picture;
    // Marked before the outcome is known, so calls repeated every frame schedule one delivery at
    // most, and a player without a picture is not looked up again.
    slot->second.requested = true;
    const LeaderboardRow* row = Table().Find(userId);
    // Players who set no picture never get one; the local player always has one.
    if (row ? !row->hasPicture : userId != settings_.playerId) return nullptr;
    // The id is copied because the caller's view may be gone when the delay ends.
    answers_.Schedule(settings_.pictureDelaySeconds, [weak = std::weak_ptr<Shared>(shared_),
                                                      id = std::string(userId)] {
        if (const auto shared = weak.lock())
            shared->pictures[id].picture = std::make_shared<const Pixmap>(ProfilePicture(id));
    });
    return nullptr;
}

}  // namespace engine::sdk
