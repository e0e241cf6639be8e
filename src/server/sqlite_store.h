// The embedded store: one SQLite file in WAL mode with synchronous FULL, so a score answered
// 201 is on disk before the answer leaves (it survives a kill of the server). One connection
// behind a lock, prepared statements only. It does not share its file with other servers:
// several servers on one board take the Redis store.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "server/store.h"

struct sqlite3;

namespace server {

class SqliteStore : public Store {
  public:
    // Opens (or makes) the file and its tables; null with `error` said when it cannot. History
    // beyond `bounds` goes as new rows come (an older file shrinks at each player's next ride).
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error,
                                             StoreBounds bounds = {});
    ~SqliteStore() override;

    bool Healthy() override;
    StoreStatus AddPlayer(const PlayerRecord& player, const std::string& tokenHash) override;
    std::optional<PlayerRecord> PlayerByTokenHash(const std::string& tokenHash,
                                                  StoreStatus& status) override;
    StoreStatus SetName(const std::string& id, const std::string& name) override;
    std::optional<PlayerStanding> Standing(const std::string& id, StoreStatus& status) override;
    bool TakeSubmission(const std::string& id, std::int64_t nowMs, std::int64_t windowMs, int limit,
                        StoreStatus& status) override;
    std::optional<ScoreOutcome> AddScore(const std::string& id, std::int64_t score,
                                         const std::string& rideHash, std::int64_t nowMs,
                                         StoreStatus& status) override;
    bool HasRide(const std::string& id, const std::string& rideHash, StoreStatus& status) override;
    std::optional<std::int64_t> LastScoreMs(const std::string& id, StoreStatus& status) override;
    std::vector<BoardEntry> Top(int count, StoreStatus& status) override;
    std::vector<BoardEntry> Around(const std::string& id, int count, StoreStatus& status) override;
    StoreStatus AddCrashReport(const std::string& playerId, std::int64_t nowMs,
                               const std::string& report) override;
    StoreStatus AddRankedPlayers(const std::vector<RankedPlayer>& players) override;

  private:
    // Only Open makes a store (it owns the connection from then on).
    struct Opened {};

  public:
    SqliteStore(Opened, sqlite3* db, StoreBounds bounds) : db_(db), bounds_(bounds) {}

  private:
    struct Best {
        std::int64_t score = 0;
        std::int64_t seq = 0;
    };
    bool Exec(const char* sql);
    std::optional<Best> BestOf(const std::string& id, bool& ok);
    std::optional<std::int64_t> RankOf(const Best& best);

    std::mutex lock_;
    sqlite3* db_ = nullptr;
    const StoreBounds bounds_;
};

}  // namespace server
