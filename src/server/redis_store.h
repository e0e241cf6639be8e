// The store at scale: players, their tokens, the board and the rate limit's window all in one
// Redis, so that several beetle-server processes on it rank one board and keep nothing of their
// own. Every read-modify-write is one Lua script, atomic in Redis. It configures no Redis: an
// acknowledged score outlives a crash of Redis only with appendonly and appendfsync always.
#pragma once

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/store.h"

struct redisContext;

namespace server {

class RedisStore : public Store {
  public:
    // `url` is redis://HOST:PORT; null with `error` said when it is not one. Redis need not
    // answer yet: until it does, every call answers Unavailable. History beyond `bounds` goes
    // as new entries come.
    static std::unique_ptr<RedisStore> Open(const std::string& url, std::string& error,
                                            StoreBounds bounds = {});
    ~RedisStore() override;

    // A line for the log when Redis answers but would lose acknowledged scores in a crash
    // (no append-only file, or one not synced on every write); none when it is durable or
    // does not say.
    std::optional<std::string> DurabilityWarning();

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

    struct ContextFree {
        void operator()(redisContext* context) const;
    };
    using Context = std::unique_ptr<redisContext, ContextFree>;

  private:
    struct Address {};

  public:
    RedisStore(Address, std::string host, int port, StoreBounds bounds);

  private:
    class Lease;
    Context Connect() const;

    std::string host_;
    int port_ = 0;
    const StoreBounds bounds_;
    std::mutex lock_;  // over the idle connections
    std::vector<Context> idle_;
};

}  // namespace server
