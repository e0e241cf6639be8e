/*
 * Keeps players, scores, the board and crash reports in one SQLite database over a single
 * connection; the store's calls hold lock_ for their whole length, so threads take turns. A call
 * prepares short-lived Statements, whose prepare and bind failures surface at Step, and turns the
 * result code into a StoreStatus. Writes of several statements run between BEGIN IMMEDIATE and
 * COMMIT, with ROLLBACK on failure. The board is the table best, one row a player, ordered by
 * score and then by seq, the number of the ride that set it; Standing, Top and Around rank by that
 * same order.
 */
#include "server/sqlite_store.h"

#include <sqlite3.h>

#include <algorithm>

namespace server {
namespace {

// A prepared statement for one call, finalized when it goes.
class Statement {
  public:
    // A failed prepare leaves stmt_ null: the binds then do nothing and Step answers SQLITE_ERROR,
    // so callers check one result code instead of one for each stage.
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    ~Statement() { sqlite3_finalize(stmt_); }

    bool ok() const { return stmt_ != nullptr && ok_; }
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the string may go before Step runs.
    // Parameters count from 1, result columns from 0.
    Statement& Bind(int at, const std::string& text) {
        if (stmt_ && sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()),
                                       SQLITE_TRANSIENT) != SQLITE_OK) {
            ok_ = false;
        }
        return *this;
    }
    Statement& Bind(int at, std::int64_t value) {
        if (stmt_ && sqlite3_bind_int64(stmt_, at, value) != SQLITE_OK) ok_ = false;
        return *this;
    }
    Statement& BindBlob(int at, const std::string& bytes) {
        if (stmt_ && sqlite3_bind_blob(stmt_, at, bytes.data(), static_cast<int>(bytes.size()),
                                       SQLITE_TRANSIENT) != SQLITE_OK) {
            ok_ = false;
        }
        return *this;
    }
    // For the statement's next run, its bindings kept until bound again.
    void Reset() { sqlite3_reset(stmt_); }
    // SQLITE_ROW, SQLITE_DONE, or an error code.
    int Step() { return ok() ? sqlite3_step(stmt_) : SQLITE_ERROR; }
    bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
    std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
    // The text is fetched before its size, since fetching may convert the value and change its
    // length. NULL comes back as an empty string.
    std::string Text(int column) const {
        const auto* text = sqlite3_column_text(stmt_, column);
        const int bytes = sqlite3_column_bytes(stmt_, column);
        return text ? std::string(reinterpret_cast<const char*>(text), bytes) : std::string();
    }

  private:
    sqlite3_stmt* stmt_ = nullptr;
    // Goes false at the first failed bind and stays so, even through Reset: a statement with a
    // missing parameter must not run with NULL in its place.
    bool ok_ = true;
};

// Run at each open, so it has to leave existing tables alone. scores holds a player's recent rides
// and best their highest; best.seq copies a scores.seq without a foreign key, so the ride behind a
// best can be forgotten while the best stays.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id TEXT PRIMARY KEY, name TEXT NOT NULL, token_hash TEXT NOT NULL UNIQUE,
  created_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS best(
  player_id TEXT PRIMARY KEY REFERENCES players(id), score INTEGER NOT NULL,
  seq INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS best_order ON best(score DESC, seq ASC);
CREATE TABLE IF NOT EXISTS scores(
  seq INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL REFERENCES players(id),
  score INTEGER NOT NULL, ride_hash TEXT NOT NULL, at_ms INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS submissions(player_id TEXT NOT NULL, at_ms INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS scores_by_player ON scores(player_id, at_ms);
CREATE INDEX IF NOT EXISTS scores_by_player_seq ON scores(player_id, seq);
CREATE INDEX IF NOT EXISTS submissions_by_player ON submissions(player_id, at_ms);
CREATE TABLE IF NOT EXISTS crash_reports(
  id INTEGER PRIMARY KEY AUTOINCREMENT, player_id TEXT NOT NULL, at_ms INTEGER NOT NULL,
  report BLOB NOT NULL);
)sql";

// A player's rides older than their newest ?2, found through the player's index (a walk of
// ?2 entries). AUTOINCREMENT keeps a removed ride's seq from coming back, since the board's
// ties are ordered by it.
constexpr const char* ForgetOldRides =
    "DELETE FROM scores WHERE player_id = ?1 AND seq <= (SELECT seq FROM scores WHERE "
    "player_id = ?1 ORDER BY seq DESC LIMIT 1 OFFSET ?2)";
// The crash reports older than the newest ?2, the newest being ?1: their ids only grow, one a
// report, so the cut is a number and the oldest go from the front of the table.
constexpr const char* ForgetOldCrashReports = "DELETE FROM crash_reports WHERE id <= ?1 - ?2";

// Who is ahead of a best of (score, seq): a higher score, or the same one reached earlier.
constexpr const char* AheadCount =
    "SELECT COUNT(*) FROM best WHERE score > ?1 OR (score = ?1 AND seq < ?2)";

}  // namespace

// The order matters: the journal mode, sync level and foreign keys are set before the store is
// handed out, and a step that fails returns null with `error` filled from the connection while it
// is still open.
std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error,
                                               StoreBounds bounds) {
    sqlite3* db = nullptr;
    // NOMUTEX turns off SQLite's own locking of the connection, so two threads must not use db_ at
    // once; lock_ sees to that.
    const int opened =
        sqlite3_open_v2(path.c_str(), &db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (opened != SQLITE_OK) {
        error = "cannot open " + path + ": " + (db ? sqlite3_errmsg(db) : "out of memory");
        // SQLite usually hands out a handle even when opening fails, and it still has to be
        // closed; closing null does nothing.
        sqlite3_close(db);
        return nullptr;
    }
    // The store owns db from here on, so the early returns below close it through the destructor.
    auto store = std::make_unique<SqliteStore>(Opened{}, db, bounds);
    // When another connection holds the lock, a statement retries for up to 5000 ms before it
    // fails as busy.
    sqlite3_busy_timeout(db, 5000);
    // WAL answers whether it took: a file system without shared memory keeps another mode.
    {
        Statement wal(db, "PRAGMA journal_mode=WAL");
        if (wal.Step() != SQLITE_ROW || wal.Text(0) != "wal") {
            error = path + " does not take the WAL journal";
            return nullptr;
        }
    }
    // FULL syncs the WAL at each commit, so a committed score survives a power cut. SQLite keeps
    // foreign_keys per connection, not in the file, so it is set at each open.
    if (!store->Exec("PRAGMA synchronous=FULL") || !store->Exec("PRAGMA foreign_keys=ON") ||
        !store->Exec(Schema)) {
        error = "cannot set up " + path + ": " + sqlite3_errmsg(db);
        return nullptr;
    }
    return store;
}

// sqlite3_close refuses while a statement is still open; Statements live no longer than the call
// that made them, so none is left by now.
SqliteStore::~SqliteStore() {
    sqlite3_close(db_);
}

bool SqliteStore::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool SqliteStore::Healthy() {
    std::lock_guard hold(lock_);
    Statement s(db_, "SELECT 1");
    return s.Step() == SQLITE_ROW;
}

StoreStatus SqliteStore::AddPlayer(const PlayerRecord& player, const std::string& tokenHash) {
    std::lock_guard hold(lock_);
    Statement s(db_,
                "INSERT INTO players(id, name, token_hash, created_ms) VALUES(?1, ?2, ?3, "
                "CAST(strftime('%s','now') AS INTEGER) * 1000)");
    s.Bind(1, player.id).Bind(2, player.name).Bind(3, tokenHash);
    const int rc = s.Step();
    if (rc == SQLITE_DONE) return StoreStatus::Ok;
    // The low byte is the primary code: an extended code such as 2067 (unique) masks to 19,
    // SQLITE_CONSTRAINT. An id or token hash already in use thus answers Conflict.
    return (rc & 0xFF) == SQLITE_CONSTRAINT ? StoreStatus::Conflict : StoreStatus::Unavailable;
}

std::optional<PlayerRecord> SqliteStore::PlayerByTokenHash(const std::string& tokenHash,
                                                           StoreStatus& status) {
    std::lock_guard hold(lock_);
    // Looked up by an index on the hash; the caller compares the hash again in constant time.
    Statement s(db_, "SELECT id, name, token_hash FROM players WHERE token_hash = ?1");
    s.Bind(1, tokenHash);
    const int rc = s.Step();
    if (rc == SQLITE_DONE) {
        status = StoreStatus::NotFound;
        return std::nullopt;
    }
    if (rc != SQLITE_ROW) {
        status = StoreStatus::Unavailable;
        return std::nullopt;
    }
    status = StoreStatus::Ok;
    return PlayerRecord{s.Text(0), s.Text(1)};
}

StoreStatus SqliteStore::SetName(const std::string& id, const std::string& name) {
    std::lock_guard hold(lock_);
    Statement s(db_, "UPDATE players SET name = ?2 WHERE id = ?1");
    s.Bind(1, id).Bind(2, name);
    if (s.Step() != SQLITE_DONE) return StoreStatus::Unavailable;
    // SQLite counts the rows the WHERE matched, even if the name was the same already, so 0 means
    // there is no such player.
    return sqlite3_changes(db_) == 1 ? StoreStatus::Ok : StoreStatus::NotFound;
}

// No best is told apart from a failure by `ok`: none with ok true is a player who has not scored
// yet. It takes no lock, because its callers hold lock_ and a std::mutex cannot be locked twice by
// one thread.
std::optional<SqliteStore::Best> SqliteStore::BestOf(const std::string& id, bool& ok) {
    Statement s(db_, "SELECT score, seq FROM best WHERE player_id = ?1");
    s.Bind(1, id);
    const int rc = s.Step();
    ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (rc != SQLITE_ROW) return std::nullopt;
    return Best{s.Int(0), s.Int(1)};
}

// One more than the number of bests ahead. With bests (900, seq 4), (700, seq 2) and (700, seq 9),
// the last has two ahead and ranks 3. seq differs between rides, so no two players share a rank.
std::optional<std::int64_t> SqliteStore::RankOf(const Best& best) {
    Statement s(db_, AheadCount);
    s.Bind(1, best.score).Bind(2, best.seq);
    if (s.Step() != SQLITE_ROW) return std::nullopt;
    return s.Int(0) + 1;
}

std::optional<PlayerStanding> SqliteStore::Standing(const std::string& id, StoreStatus& status) {
    std::lock_guard hold(lock_);
    // Set first, so that each early return below reports a failure unless it has said otherwise. A
    // player without a best is still Ok, with `best` left empty.
    status = StoreStatus::Unavailable;
    Statement s(db_, "SELECT name FROM players WHERE id = ?1");
    s.Bind(1, id);
    const int rc = s.Step();
    if (rc == SQLITE_DONE) status = StoreStatus::NotFound;
    if (rc != SQLITE_ROW) return std::nullopt;
    PlayerStanding standing{{id, s.Text(0)}, std::nullopt};
    bool ok = false;
    const auto best = BestOf(id, ok);
    if (!ok) return std::nullopt;
    if (best) {
        const auto rank = RankOf(*best);
        if (!rank) return std::nullopt;
        standing.best = BoardEntry{*rank, id, standing.player.name, best->score};
    }
    status = StoreStatus::Ok;
    return standing;
}

// A sliding window: stamps that have left it are deleted, the rest counted, and a new one added if
// there is room. With nowMs 100000 and windowMs 60000, a stamp at 40000 goes and one at 40001
// still counts. A refused submission adds no stamp, so trying again does not prolong the wait.
bool SqliteStore::TakeSubmission(const std::string& id, std::int64_t nowMs, std::int64_t windowMs,
                                 int limit, StoreStatus& status) {
    std::lock_guard hold(lock_);
    status = StoreStatus::Unavailable;
    // IMMEDIATE takes the write lock at once, so another connection cannot add a stamp between the
    // count and the insert.
    if (!Exec("BEGIN IMMEDIATE")) return false;
    bool taken = false;
    // `ok` says the statements ran, `taken` that there was room; at the limit ok is true and taken
    // false, and the deletions are still committed. The block ends before COMMIT so that its
    // statements are finalized, `count` being still on its row.
    bool ok = false;
    {
        Statement forget(db_, "DELETE FROM submissions WHERE player_id = ?1 AND at_ms <= ?2");
        forget.Bind(1, id).Bind(2, nowMs - windowMs);
        Statement count(db_, "SELECT COUNT(*) FROM submissions WHERE player_id = ?1");
        count.Bind(1, id);
        if (forget.Step() == SQLITE_DONE && count.Step() == SQLITE_ROW) {
            ok = true;
            if (count.Int(0) < limit) {
                Statement add(db_, "INSERT INTO submissions(player_id, at_ms) VALUES(?1, ?2)");
                add.Bind(1, id).Bind(2, nowMs);
                ok = add.Step() == SQLITE_DONE;
                taken = ok;
            }
        }
    }
    // A COMMIT that fails can leave the transaction open, and the next BEGIN on this connection
    // would then fail, hence the ROLLBACK for both cases.
    if (!ok || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    status = StoreStatus::Ok;
    return taken;
}

// Adds the ride, raises the best if it is beaten, forgets old rides and ranks the best, all in one
// transaction. The outcome carries the player's best and its rank, not this ride's score. An
// unknown id breaks the foreign key of scores and answers Unavailable.
std::optional<ScoreOutcome> SqliteStore::AddScore(const std::string& id, std::int64_t score,
                                                  const std::string& rideHash, std::int64_t nowMs,
                                                  StoreStatus& status) {
    std::lock_guard hold(lock_);
    status = StoreStatus::Unavailable;
    if (!Exec("BEGIN IMMEDIATE")) return std::nullopt;
    std::optional<ScoreOutcome> outcome;
    {
        Statement add(db_,
                      "INSERT INTO scores(player_id, score, ride_hash, at_ms) "
                      "VALUES(?1, ?2, ?3, ?4)");
        add.Bind(1, id).Bind(2, score).Bind(3, rideHash).Bind(4, nowMs);
        bool ok = add.Step() == SQLITE_DONE;
        // seq is the rowid of scores, so this is the new ride's number. It must be read before the
        // insert into best, which would replace it.
        const std::int64_t seq = sqlite3_last_insert_rowid(db_);
        std::optional<Best> best = ok ? BestOf(id, ok) : std::nullopt;
        // Only a higher score replaces the best. With a best of (700, seq 2), another 700 at seq 9
        // changes nothing, so the player keeps their place among equals; 800 at seq 10 makes it
        // (800, seq 10).
        if (ok && (!best || score > best->score)) {
            Statement raise(db_,
                            "INSERT INTO best(player_id, score, seq) VALUES(?1, ?2, ?3) "
                            "ON CONFLICT(player_id) DO UPDATE SET score = ?2, seq = ?3");
            raise.Bind(1, id).Bind(2, score).Bind(3, seq);
            ok = raise.Step() == SQLITE_DONE;
            best = Best{score, seq};
        }
        if (ok) {
            // Keeping 3 of the seqs 5, 8, 9 and 12, the subquery skips the newest three and finds
            // 5, so 5 and older go. With three rides or fewer it yields NULL and nothing is
            // deleted.
            Statement forget(db_, ForgetOldRides);
            forget.Bind(1, id).Bind(2, bounds_.ridesPerPlayer);
            ok = forget.Step() == SQLITE_DONE;
        }
        if (ok) {
            // Ranked after the raise and inside the transaction, so the count sees the new best.
            // `best` has a value here: a missing one was filled in above.
            const auto rank = RankOf(*best);
            if (rank) outcome = ScoreOutcome{best->score, *rank};
        }
    }
    if (!outcome || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return std::nullopt;
    }
    status = StoreStatus::Ok;
    return outcome;
}

// Knows the rides still kept: a hash that AddScore has since forgotten answers false with Ok.
bool SqliteStore::HasRide(const std::string& id, const std::string& rideHash, StoreStatus& status) {
    std::lock_guard hold(lock_);
    Statement s(db_, "SELECT 1 FROM scores WHERE player_id = ?1 AND ride_hash = ?2 LIMIT 1");
    s.Bind(1, id).Bind(2, rideHash);
    const int rc = s.Step();
    status = rc == SQLITE_ROW || rc == SQLITE_DONE ? StoreStatus::Ok : StoreStatus::Unavailable;
    return rc == SQLITE_ROW;
}

std::optional<std::int64_t> SqliteStore::LastScoreMs(const std::string& id, StoreStatus& status) {
    std::lock_guard hold(lock_);
    Statement s(db_, "SELECT MAX(at_ms) FROM scores WHERE player_id = ?1");
    s.Bind(1, id);
    // MAX without GROUP BY gives one row even for a player with no rides, holding NULL. So a
    // missing row is a failure, and NULL is the Ok answer for no ride yet.
    if (s.Step() != SQLITE_ROW) {
        status = StoreStatus::Unavailable;
        return std::nullopt;
    }
    status = StoreStatus::Ok;
    if (s.IsNull(0)) return std::nullopt;
    return s.Int(0);
}

std::vector<BoardEntry> SqliteStore::Top(int count, StoreStatus& status) {
    std::lock_guard hold(lock_);
    Statement s(db_,
                "SELECT b.player_id, p.name, b.score FROM best b JOIN players p ON p.id = "
                "b.player_id ORDER BY b.score DESC, b.seq ASC LIMIT ?1");
    s.Bind(1, static_cast<std::int64_t>(count));
    std::vector<BoardEntry> entries;
    int rc = 0;
    while ((rc = s.Step()) == SQLITE_ROW) {
        // The position serves as the rank because ORDER BY follows the same order RankOf counts
        // by.
        entries.push_back(
            {static_cast<std::int64_t>(entries.size()) + 1, s.Text(0), s.Text(1), s.Int(2)});
    }
    status = rc == SQLITE_DONE ? StoreStatus::Ok : StoreStatus::Unavailable;
    // A list cut short by an error is dropped, so it cannot pass for a short board.
    if (rc != SQLITE_DONE) entries.clear();
    return entries;
}

std::vector<BoardEntry> SqliteStore::Around(const std::string& id, int count, StoreStatus& status) {
    std::lock_guard hold(lock_);
    status = StoreStatus::Unavailable;
    Statement who(db_, "SELECT name FROM players WHERE id = ?1");
    who.Bind(1, id);
    const int found = who.Step();
    if (found == SQLITE_DONE) status = StoreStatus::NotFound;
    if (found != SQLITE_ROW) return {};
    bool ok = false;
    const auto best = BestOf(id, ok);
    if (!ok) return {};
    // Set before the test for a best: a known player without a score gets an empty list and Ok.
    status = StoreStatus::Ok;
    if (!best) return {};
    const auto rank = RankOf(*best);
    if (!rank) {
        status = StoreStatus::Unavailable;
        return {};
    }
    // The player's own entry takes one of the places, so count has to be at least 1.
    const int others = count - 1;
    // Each side reads up to `others` entries, since either may have to fill the whole list alone.
    // Rank 0 is a placeholder, set once it is known which entries are taken.
    auto read = [&](const char* sql, std::vector<BoardEntry>& into) {
        Statement s(db_, sql);
        s.Bind(1, best->score).Bind(2, best->seq).Bind(3, static_cast<std::int64_t>(others));
        int rc = 0;
        while ((rc = s.Step()) == SQLITE_ROW)
            into.push_back({0, s.Text(0), s.Text(1), s.Int(2)});
        return rc == SQLITE_DONE;
    };
    std::vector<BoardEntry> above;  // nearest first
    std::vector<BoardEntry> below;  // nearest first
    // The first query reverses the board's order, so its LIMIT keeps the entries just above the
    // player and not the top of the board.
    const bool read_ok =
        read(
            "SELECT b.player_id, p.name, b.score FROM best b JOIN players p ON p.id = "
            "b.player_id WHERE b.score > ?1 OR (b.score = ?1 AND b.seq < ?2) "
            "ORDER BY b.score ASC, b.seq DESC LIMIT ?3",
            above) &&
        read(
            "SELECT b.player_id, p.name, b.score FROM best b JOIN players p ON p.id = "
            "b.player_id WHERE b.score < ?1 OR (b.score = ?1 AND b.seq > ?2) "
            "ORDER BY b.score DESC, b.seq ASC LIMIT ?3",
            below);
    if (!read_ok) {
        status = StoreStatus::Unavailable;
        return {};
    }
    // Half the others above, half below; a side that runs short leaves its room to the other.
    const std::size_t wantAbove = static_cast<std::size_t>(others / 2);
    // For count 10, others is 9: 4 wanted above, 5 below. A player ranked 2 has 1 above, so below
    // may take 5 + 3 = 8. A player in last place has none below, and the second takeAbove grows
    // from 4 to 9.
    const std::size_t wantBelow = static_cast<std::size_t>(others) - wantAbove;
    std::size_t takeAbove = std::min(above.size(), wantAbove);
    const std::size_t takeBelow = std::min(below.size(), wantBelow + (wantAbove - takeAbove));
    takeAbove = std::min(above.size(), static_cast<std::size_t>(others) - takeBelow);
    std::vector<BoardEntry> entries;
    // Walks from the farthest taken entry to the nearest, so the list runs in board order. Entry i
    // is i + 1 places ahead: for rank 8, i = 2 gets rank 5.
    for (std::size_t i = takeAbove; i-- > 0;) {
        entries.push_back(above[i]);
        entries.back().rank = *rank - static_cast<std::int64_t>(i) - 1;
    }
    // `who` has not been stepped again, so its row and the name in it can still be read.
    entries.push_back({*rank, id, who.Text(0), best->score});
    for (std::size_t i = 0; i < takeBelow; ++i) {
        entries.push_back(below[i]);
        entries.back().rank = *rank + static_cast<std::int64_t>(i) + 1;
    }
    return entries;
}

// playerId has no foreign key here, so a report is stored even when no such player exists.
StoreStatus SqliteStore::AddCrashReport(const std::string& playerId, std::int64_t nowMs,
                                        const std::string& report) {
    std::lock_guard hold(lock_);
    if (!Exec("BEGIN IMMEDIATE")) return StoreStatus::Unavailable;
    bool ok = false;
    {
        Statement add(db_,
                      "INSERT INTO crash_reports(player_id, at_ms, report) VALUES(?1, ?2, ?3)");
        add.Bind(1, playerId).Bind(2, nowMs).BindBlob(3, report);
        ok = add.Step() == SQLITE_DONE;
        Statement forget(db_, ForgetOldCrashReports);
        // If 1000 reports are kept and the new id is 1500, ids up to 500 go. After a failed insert
        // this rowid is an older one, but the delete below is then skipped.
        forget.Bind(1, static_cast<std::int64_t>(sqlite3_last_insert_rowid(db_)))
            .Bind(2, bounds_.crashReports);
        ok = ok && forget.Step() == SQLITE_DONE;
    }
    if (!ok || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return StoreStatus::Unavailable;
    }
    return StoreStatus::Ok;
}

// All or nothing: an id or token hash already in use undoes the whole batch and answers
// Unavailable, not Conflict. Rides are numbered in the order of the list, so among equal scores
// the earlier entry ranks higher.
StoreStatus SqliteStore::AddRankedPlayers(const std::vector<RankedPlayer>& players) {
    std::lock_guard hold(lock_);
    // One transaction, one sync at its end, each statement prepared once.
    if (!Exec("BEGIN IMMEDIATE")) return StoreStatus::Unavailable;
    bool ok = true;
    {
        Statement player(db_,
                         "INSERT INTO players(id, name, token_hash, created_ms) "
                         "VALUES(?1, ?2, ?3, ?4)");
        Statement score(db_,
                        "INSERT INTO scores(player_id, score, ride_hash, at_ms) "
                        "VALUES(?1, ?2, 'seeded', ?3)");
        Statement best(db_, "INSERT INTO best(player_id, score, seq) VALUES(?1, ?2, ?3)");
        for (const RankedPlayer& p : players) {
            player.Bind(1, p.player.id).Bind(2, p.player.name).Bind(3, p.tokenHash).Bind(4, p.atMs);
            score.Bind(1, p.player.id).Bind(2, p.score).Bind(3, p.atMs);
            // The player goes in first, because scores and best refer to it by foreign key.
            ok = player.Step() == SQLITE_DONE && score.Step() == SQLITE_DONE;
            // The rowid is still that of the scores row, as best has not been stepped yet in this
            // round.
            best.Bind(1, p.player.id).Bind(2, p.score).Bind(3, sqlite3_last_insert_rowid(db_));
            ok = ok && best.Step() == SQLITE_DONE;
            // SQLite refuses to bind to a statement that was stepped and not reset, so the next
            // round depends on these.
            player.Reset();
            score.Reset();
            best.Reset();
            if (!ok) break;
        }
    }
    if (!ok || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return StoreStatus::Unavailable;
    }
    return StoreStatus::Ok;
}

}  // namespace server
