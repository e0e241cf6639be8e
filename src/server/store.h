// Where the server keeps players, their best scores and the leaderboard, behind one interface
// so that every store (SQLite embedded, Redis at scale) answers the API's tests alike. A store
// checks nothing a request says: the API validates first. Every call may be made from any of
// the HTTP workers at once; a failing store answers Unavailable, never a guess.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace server {

enum class StoreStatus { Ok, NotFound, Conflict, Unavailable };

struct PlayerRecord {
    std::string id;
    std::string name;
};

struct BoardEntry {
    std::int64_t rank = 0;  // 1 is the top
    std::string id;
    std::string name;
    std::int64_t score = 0;
};

struct PlayerStanding {
    PlayerRecord player;
    std::optional<BoardEntry> best;  // none before the first accepted score
};

// A player with one accepted score, for a board made in bulk.
struct RankedPlayer {
    PlayerRecord player;
    std::string tokenHash;
    std::int64_t score = 0;
    std::int64_t atMs = 0;
};

// How much history a store keeps, so that no player (nor a client gone wrong) fills its disk:
// the newest crash reports of all, and each player's newest accepted rides with their hashes.
// The board itself keeps every player's best whatever falls off.
struct StoreBounds {
    std::int64_t crashReports = 10000;
    std::int64_t ridesPerPlayer = 100;
};

struct ScoreOutcome {
    std::int64_t best = 0;  // the player's best after this score
    std::int64_t rank = 0;  // the player's rank after this score
};

class Store {
  public:
    virtual ~Store() = default;

    virtual bool Healthy() = 0;
    // A new player, found later by its token's hash; Conflict when the id or hash is taken.
    virtual StoreStatus AddPlayer(const PlayerRecord& player, const std::string& tokenHash) = 0;
    virtual std::optional<PlayerRecord> PlayerByTokenHash(const std::string& tokenHash,
                                                          StoreStatus& status) = 0;
    virtual StoreStatus SetName(const std::string& id, const std::string& name) = 0;
    virtual std::optional<PlayerStanding> Standing(const std::string& id, StoreStatus& status) = 0;
    // Counts one submission at `nowMs`; false (nothing counted) when the player already made
    // `limit` in the `windowMs` before it.
    virtual bool TakeSubmission(const std::string& id, std::int64_t nowMs, std::int64_t windowMs,
                                int limit, StoreStatus& status) = 0;
    // A verified score; the best moves only when beaten, so ties stay with who came first. The
    // player's oldest rides beyond the bound go in the same step.
    virtual std::optional<ScoreOutcome> AddScore(const std::string& id, std::int64_t score,
                                                 const std::string& rideHash, std::int64_t nowMs,
                                                 StoreStatus& status) = 0;
    // Whether the player has an accepted ride of this hash among their newest kept ones
    // (StoreBounds): a report sent again (the client crashed before it had the answer) is
    // recognised and not counted twice. A ride fallen off is not known any more.
    virtual bool HasRide(const std::string& id, const std::string& rideHash,
                         StoreStatus& status) = 0;
    // When the player's last accepted score was added (none before the first).
    virtual std::optional<std::int64_t> LastScoreMs(const std::string& id, StoreStatus& status) = 0;
    virtual std::vector<BoardEntry> Top(int count, StoreStatus& status) = 0;
    // `count` entries with the player among them, as near the middle as the board allows;
    // empty when the player has no score yet (NotFound when there is no such player).
    virtual std::vector<BoardEntry> Around(const std::string& id, int count,
                                           StoreStatus& status) = 0;
    // The oldest reports beyond the bound go in the same step.
    virtual StoreStatus AddCrashReport(const std::string& playerId, std::int64_t nowMs,
                                       const std::string& report) = 0;
    // Many new players with a score each, as fast as the store can take them (a bench's board
    // of a million, an import): the ids and hashes must be new; among equal scores the earlier
    // in the list ranks first.
    virtual StoreStatus AddRankedPlayers(const std::vector<RankedPlayer>& players) = 0;
};

}  // namespace server
