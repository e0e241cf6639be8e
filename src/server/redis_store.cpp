#include "server/redis_store.h"

#include <hiredis/hiredis.h>
#include <openssl/evp.h>
#include <poll.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <string_view>

#include "server/digest.h"

namespace server {
namespace {

// The layout (docs/server.md): every key starts with "beetle:".
//   beetle:player:ID   hash: name, token (its SHA-256), created_ms, best, entry, last_ms,
//                      submissions (a counter that names the window's entries), rides (one
//                      an accepted ride)
//   beetle:token:HASH  string: the player's id
//   beetle:board       sorted set: score = a player's best, member = their entry: 15 digits
//                      that fall as the board's sequence rises, then the id; among equal scores
//                      Redis orders members by their bytes, so the best reached first ranks first
//   beetle:seq         the board's sequence: one a score accepted
//   beetle:rides:ID    list: "score ride-hash at_ms" of the player's newest accepted rides
//   beetle:ridesseen:ID  sorted set: the hashes of those rides, each scored by its number among
//                      the player's rides (the player's `rides` counter), to know a ride sent
//                      again; trimmed with the list, by number, so a hash ridden twice stays
//   beetle:ridehashes:ID  set: what an older server kept in place of ridesseen, without a
//                      bound; dropped at the player's next ride
//   beetle:window:ID   sorted set: the rate limit's submissions by their time; it expires
//   beetle:crash-reports  stream: player, at_ms, report; the newest only
constexpr std::string_view Player = "beetle:player:";
constexpr std::string_view Token = "beetle:token:";
constexpr std::string_view Board = "beetle:board";
constexpr std::string_view Seq = "beetle:seq";
constexpr std::string_view Rides = "beetle:rides:";
constexpr std::string_view RidesSeen = "beetle:ridesseen:";
constexpr std::string_view UnboundRideHashes = "beetle:ridehashes:";
constexpr std::string_view Window = "beetle:window:";
constexpr std::string_view CrashReports = "beetle:crash-reports";
constexpr std::size_t EntryDigits = 15;
constexpr std::int64_t EntryTop = 999999999999999;

std::string Key(std::string_view prefix, const std::string& id) {
    std::string key(prefix);
    key += id;
    return key;
}

std::string EntryOf(std::int64_t seq, const std::string& id) {
    std::string digits = std::to_string(EntryTop - seq);
    return std::string(EntryDigits - std::min(EntryDigits, digits.size()), '0') + digits + id;
}

// Scripts read keys they do not name in KEYS (a player's name from a board entry): fine on one
// Redis and its replicas, which is how this store grows; a Redis Cluster would need hash tags.
struct Script {
    const char* body;
};

const Script AddPlayerScript{R"lua(
if redis.call('EXISTS', KEYS[1]) == 1 or redis.call('EXISTS', KEYS[2]) == 1 then return 0 end
local now = redis.call('TIME')
redis.call('HSET', KEYS[1], 'name', ARGV[1], 'token', ARGV[2],
           'created_ms', now[1] * 1000 + math.floor(now[2] / 1000))
redis.call('SET', KEYS[2], ARGV[3])
return 1
)lua"};

const Script ByTokenScript{R"lua(
local id = redis.call('GET', KEYS[1])
if not id then return false end
local name = redis.call('HGET', 'beetle:player:' .. id, 'name')
if not name then return false end
return {id, name}
)lua"};

const Script SetNameScript{R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return 0 end
redis.call('HSET', KEYS[1], 'name', ARGV[1])
return 1
)lua"};

const Script StandingScript{R"lua(
local p = redis.call('HMGET', KEYS[1], 'name', 'best', 'entry')
if not p[1] then return false end
if not p[3] then return {p[1]} end
return {p[1], p[2], redis.call('ZREVRANK', KEYS[2], p[3]) + 1}
)lua"};

// KEYS: window, player. ARGV: now, window, limit.
const Script TakeScript{R"lua(
redis.call('ZREMRANGEBYSCORE', KEYS[1], '-inf', tonumber(ARGV[1]) - tonumber(ARGV[2]))
if redis.call('ZCARD', KEYS[1]) >= tonumber(ARGV[3]) then return 0 end
local n = redis.call('HINCRBY', KEYS[2], 'submissions', 1)
redis.call('ZADD', KEYS[1], ARGV[1], tostring(n))
redis.call('PEXPIRE', KEYS[1], ARGV[2])
return 1
)lua"};

// KEYS: player, board, seq, rides, rides seen, an older server's ride hashes. ARGV: score, ride
// hash, now, id, rides kept. The best moves only when beaten, and takes a new entry then: the
// moment it was reached. The rides beyond the bound go here too, in O(log n) for the one that
// falls off.
const Script AddScoreScript{R"lua(
if redis.call('EXISTS', KEYS[1]) == 0 then return false end
local seq = redis.call('INCR', KEYS[3])
local keep = tonumber(ARGV[5])
local n = redis.call('HINCRBY', KEYS[1], 'rides', 1)
redis.call('RPUSH', KEYS[4], ARGV[1] .. ' ' .. ARGV[2] .. ' ' .. ARGV[3])
redis.call('LTRIM', KEYS[4], -keep, -1)
if redis.call('EXISTS', KEYS[6]) == 1 then
  -- Kept without a bound by an older server: the hashes of the rides still listed take its place.
  redis.call('UNLINK', KEYS[6])
  local kept = redis.call('LRANGE', KEYS[4], 0, -2)
  for i, ride in ipairs(kept) do
    local hash = string.match(ride, '^%S+ (%S+) ')
    if hash then redis.call('ZADD', KEYS[5], n - #kept - 1 + i, hash) end
  end
end
redis.call('ZADD', KEYS[5], n, ARGV[2])
redis.call('ZREMRANGEBYSCORE', KEYS[5], '-inf', n - keep)
redis.call('HSET', KEYS[1], 'last_ms', ARGV[3])
local p = redis.call('HMGET', KEYS[1], 'best', 'entry')
local best = p[1]
local entry = p[2]
if not best or tonumber(ARGV[1]) > tonumber(best) then
  if entry then redis.call('ZREM', KEYS[2], entry) end
  entry = string.format('%015.0f', 999999999999999 - seq) .. ARGV[4]
  redis.call('ZADD', KEYS[2], ARGV[1], entry)
  redis.call('HSET', KEYS[1], 'best', ARGV[1], 'entry', entry)
  best = ARGV[1]
end
return {best, redis.call('ZREVRANK', KEYS[2], entry) + 1}
)lua"};

// Answers the first rank, then id, name, score for each entry.
const Script TopScript{R"lua(
local board = redis.call('ZREVRANGE', KEYS[1], 0, tonumber(ARGV[1]) - 1, 'WITHSCORES')
local out = {1}
for i = 1, #board, 2 do
  local id = string.sub(board[i], 16)
  out[#out + 1] = id
  out[#out + 1] = redis.call('HGET', 'beetle:player:' .. id, 'name') or ''
  out[#out + 1] = board[i + 1]
end
return out
)lua"};

// As Top, from the window around the player: none for no such player, {} before a score.
const Script AroundScript{R"lua(
local p = redis.call('HMGET', KEYS[1], 'name', 'entry')
if not p[1] then return false end
if not p[2] then return {} end
local r = redis.call('ZREVRANK', KEYS[2], p[2])
local n = redis.call('ZCARD', KEYS[2])
local others = tonumber(ARGV[1]) - 1
local wantAbove = math.floor(others / 2)
local wantBelow = others - wantAbove
local takeAbove = math.min(r, wantAbove)
local takeBelow = math.min(n - 1 - r, wantBelow + (wantAbove - takeAbove))
takeAbove = math.min(r, others - takeBelow)
local board = redis.call('ZREVRANGE', KEYS[2], r - takeAbove, r + takeBelow, 'WITHSCORES')
local out = {r - takeAbove + 1}
for i = 1, #board, 2 do
  local id = string.sub(board[i], 16)
  out[#out + 1] = id
  out[#out + 1] = redis.call('HGET', 'beetle:player:' .. id, 'name') or ''
  out[#out + 1] = board[i + 1]
end
return out
)lua"};

struct ReplyFree {
    void operator()(redisReply* reply) const { freeReplyObject(reply); }
};
using Reply = std::unique_ptr<redisReply, ReplyFree>;

std::string Sha1Hex(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha1(), nullptr);
    return ToHex(std::string_view(reinterpret_cast<const char*>(digest), length));
}

std::optional<std::int64_t> Whole(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string_view TextOf(const redisReply* reply) {
    return reply && (reply->type == REDIS_REPLY_STRING || reply->type == REDIS_REPLY_STATUS ||
                     reply->type == REDIS_REPLY_ERROR)
               ? std::string_view(reply->str, reply->len)
               : std::string_view();
}

bool IsError(const redisReply* reply) {
    return !reply || reply->type == REDIS_REPLY_ERROR;
}

// An answer that is a number, else none (Redis down, an error, or another answer).
std::optional<long long> IntegerOf(const Reply& reply) {
    if (IsError(reply.get()) || reply->type != REDIS_REPLY_INTEGER) return std::nullopt;
    return reply->integer;
}

// The answer of a script that answers nil for a player it does not know: the answer itself
// for the caller to read, else none, with `status` NotFound for nil and Unavailable for the
// rest; the caller sets Ok once it has read the answer.
const redisReply* PlayersAnswer(const Reply& reply, StoreStatus& status) {
    status = StoreStatus::Unavailable;
    if (IsError(reply.get())) return nullptr;
    if (reply->type == REDIS_REPLY_NIL) {
        status = StoreStatus::NotFound;
        return nullptr;
    }
    return reply.get();
}

// A Top or Around script's answer as entries; false when it is not one.
bool ReadEntries(const redisReply* reply, std::vector<BoardEntry>& entries) {
    if (reply->type != REDIS_REPLY_ARRAY) return false;
    if (reply->elements == 0) return true;
    if (reply->element[0]->type != REDIS_REPLY_INTEGER || (reply->elements - 1) % 3 != 0) {
        return false;
    }
    std::int64_t rank = reply->element[0]->integer;
    for (std::size_t i = 1; i + 2 < reply->elements; i += 3) {
        const auto score = Whole(TextOf(reply->element[i + 2]));
        if (!score) return false;
        entries.push_back({rank++, std::string(TextOf(reply->element[i])),
                           std::string(TextOf(reply->element[i + 1])), *score});
    }
    return true;
}

}  // namespace

void RedisStore::ContextFree::operator()(redisContext* context) const {
    redisFree(context);
}

// One connection, the caller's alone for the call: taken from the idle ones or made, and put
// back after unless it failed (a broken one is dropped, so the next call connects anew: the
// store reconnects by itself once Redis is back).
class RedisStore::Lease {
  public:
    explicit Lease(RedisStore& store) : store_(store) {
        {
            std::lock_guard hold(store_.lock_);
            while (!context_ && !store_.idle_.empty()) {
                context_ = std::move(store_.idle_.back());
                store_.idle_.pop_back();
                // An idle connection has nothing to read: one that has is closed (Redis went
                // away and maybe came back since), so it goes before a command is lost on it.
                pollfd idle{context_->fd, POLLIN, 0};
                if (poll(&idle, 1, 0) != 0) context_.reset();
            }
        }
        if (!context_) context_ = store_.Connect();
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    ~Lease() {
        if (!context_ || context_->err != 0) return;
        std::lock_guard hold(store_.lock_);
        store_.idle_.push_back(std::move(context_));
    }

    bool connected() const { return context_ != nullptr; }

    // Null when the connection failed (it is dropped then).
    Reply Run(const std::vector<std::string>& args) {
        if (!context_) return nullptr;
        std::vector<const char*> argv;
        std::vector<std::size_t> lengths;
        for (const auto& a : args) {
            argv.push_back(a.data());
            lengths.push_back(a.size());
        }
        Reply reply(static_cast<redisReply*>(redisCommandArgv(
            context_.get(), static_cast<int>(argv.size()), argv.data(), lengths.data())));
        if (!reply) context_.reset();
        return reply;
    }

    // The script by its hash; by its body when this Redis has not seen it (after a restart).
    Reply Eval(const Script& script, const std::vector<std::string>& keys,
               const std::vector<std::string>& args) {
        std::vector<std::string> command = {"EVALSHA", Sha1Hex(script.body),
                                            std::to_string(keys.size())};
        command.insert(command.end(), keys.begin(), keys.end());
        command.insert(command.end(), args.begin(), args.end());
        Reply reply = Run(command);
        if (reply && reply->type == REDIS_REPLY_ERROR &&
            TextOf(reply.get()).starts_with("NOSCRIPT")) {
            command[0] = "EVAL";
            command[1] = script.body;
            reply = Run(command);
        }
        return reply;
    }

    // Many commands in one round trip; false (and the connection dropped) when any failed.
    bool Pipeline(const std::vector<std::vector<std::string>>& commands) {
        if (!context_) return false;
        for (const auto& args : commands) {
            std::vector<const char*> argv;
            std::vector<std::size_t> lengths;
            for (const auto& a : args) {
                argv.push_back(a.data());
                lengths.push_back(a.size());
            }
            if (redisAppendCommandArgv(context_.get(), static_cast<int>(argv.size()), argv.data(),
                                       lengths.data()) != REDIS_OK) {
                context_.reset();
                return false;
            }
        }
        bool ok = true;
        for (std::size_t i = 0; i < commands.size(); ++i) {
            void* raw = nullptr;
            if (redisGetReply(context_.get(), &raw) != REDIS_OK) {
                context_.reset();
                return false;
            }
            Reply reply(static_cast<redisReply*>(raw));
            if (IsError(reply.get())) ok = false;
        }
        return ok;
    }

  private:
    RedisStore& store_;
    Context context_;
};

std::unique_ptr<RedisStore> RedisStore::Open(const std::string& url, std::string& error,
                                             StoreBounds bounds) {
    const std::string scheme = "redis://";
    const std::string rest = url.rfind(scheme, 0) == 0 ? url.substr(scheme.size()) : "";
    const auto colon = rest.rfind(':');
    const auto port =
        colon == std::string::npos ? std::nullopt : Whole(std::string_view(rest).substr(colon + 1));
    if (colon == 0 || !port || *port < 1 || *port > 65535) {
        error = "a Redis store is redis://HOST:PORT, not " + url;
        return nullptr;
    }
    return std::make_unique<RedisStore>(Address{}, rest.substr(0, colon), static_cast<int>(*port),
                                        bounds);
}

RedisStore::RedisStore(Address, std::string host, int port, StoreBounds bounds)
    : host_(std::move(host)), port_(port), bounds_(bounds) {}

RedisStore::~RedisStore() = default;

RedisStore::Context RedisStore::Connect() const {
    // Short waits: a Redis that does not answer makes a 503 soon, not a hung worker.
    Context context(redisConnectWithTimeout(host_.c_str(), port_, timeval{0, 500 * 1000}));
    if (!context || context->err != 0) return nullptr;
    if (redisSetTimeout(context.get(), timeval{2, 0}) != REDIS_OK) return nullptr;
    redisEnableKeepAlive(context.get());
    return context;
}

std::optional<std::string> RedisStore::DurabilityWarning() {
    Lease link(*this);
    const Reply only = link.Run({"CONFIG", "GET", "appendonly"});
    const Reply sync = link.Run({"CONFIG", "GET", "appendfsync"});
    auto value = [](const Reply& reply) -> std::string_view {
        if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) return {};
        return TextOf(reply->element[1]);
    };
    if (value(only).empty() || value(sync).empty()) return std::nullopt;
    if (value(only) == "yes" && value(sync) == "always") return std::nullopt;
    return "Redis at " + host_ + ":" + std::to_string(port_) + " keeps appendonly " +
           std::string(value(only)) + ", appendfsync " + std::string(value(sync)) +
           ": a crash of Redis can lose acknowledged scores (docs/server.md)";
}

bool RedisStore::Healthy() {
    Lease link(*this);
    const Reply reply = link.Run({"PING"});
    return reply && TextOf(reply.get()) == "PONG";
}

StoreStatus RedisStore::AddPlayer(const PlayerRecord& player, const std::string& tokenHash) {
    Lease link(*this);
    const auto added =
        IntegerOf(link.Eval(AddPlayerScript, {Key(Player, player.id), Key(Token, tokenHash)},
                            {player.name, tokenHash, player.id}));
    if (!added) return StoreStatus::Unavailable;
    return *added == 1 ? StoreStatus::Ok : StoreStatus::Conflict;
}

std::optional<PlayerRecord> RedisStore::PlayerByTokenHash(const std::string& tokenHash,
                                                          StoreStatus& status) {
    Lease link(*this);
    const Reply answer = link.Eval(ByTokenScript, {Key(Token, tokenHash)}, {});
    const redisReply* reply = PlayersAnswer(answer, status);
    if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2) return std::nullopt;
    status = StoreStatus::Ok;
    return PlayerRecord{std::string(TextOf(reply->element[0])),
                        std::string(TextOf(reply->element[1]))};
}

StoreStatus RedisStore::SetName(const std::string& id, const std::string& name) {
    Lease link(*this);
    const auto set = IntegerOf(link.Eval(SetNameScript, {Key(Player, id)}, {name}));
    if (!set) return StoreStatus::Unavailable;
    return *set == 1 ? StoreStatus::Ok : StoreStatus::NotFound;
}

std::optional<PlayerStanding> RedisStore::Standing(const std::string& id, StoreStatus& status) {
    Lease link(*this);
    const Reply answer = link.Eval(StandingScript, {Key(Player, id), std::string(Board)}, {});
    const redisReply* reply = PlayersAnswer(answer, status);
    if (!reply || reply->type != REDIS_REPLY_ARRAY ||
        (reply->elements != 1 && reply->elements != 3)) {
        return std::nullopt;
    }
    PlayerStanding standing{{id, std::string(TextOf(reply->element[0]))}, std::nullopt};
    if (reply->elements == 3) {
        const auto best = Whole(TextOf(reply->element[1]));
        if (!best || reply->element[2]->type != REDIS_REPLY_INTEGER) return std::nullopt;
        standing.best = BoardEntry{reply->element[2]->integer, id, standing.player.name, *best};
    }
    status = StoreStatus::Ok;
    return standing;
}

bool RedisStore::TakeSubmission(const std::string& id, std::int64_t nowMs, std::int64_t windowMs,
                                int limit, StoreStatus& status) {
    Lease link(*this);
    const auto taken = IntegerOf(
        link.Eval(TakeScript, {Key(Window, id), Key(Player, id)},
                  {std::to_string(nowMs), std::to_string(windowMs), std::to_string(limit)}));
    status = taken ? StoreStatus::Ok : StoreStatus::Unavailable;
    return taken == 1;
}

std::optional<ScoreOutcome> RedisStore::AddScore(const std::string& id, std::int64_t score,
                                                 const std::string& rideHash, std::int64_t nowMs,
                                                 StoreStatus& status) {
    Lease link(*this);
    const Reply answer = link.Eval(AddScoreScript,
                                   {Key(Player, id), std::string(Board), std::string(Seq),
                                    Key(Rides, id), Key(RidesSeen, id), Key(UnboundRideHashes, id)},
                                   {std::to_string(score), rideHash, std::to_string(nowMs), id,
                                    std::to_string(bounds_.ridesPerPlayer)});
    const redisReply* reply = PlayersAnswer(answer, status);
    if (!reply || reply->type != REDIS_REPLY_ARRAY || reply->elements != 2 ||
        reply->element[1]->type != REDIS_REPLY_INTEGER) {
        return std::nullopt;
    }
    const auto best = Whole(TextOf(reply->element[0]));
    if (!best) return std::nullopt;
    status = StoreStatus::Ok;
    return ScoreOutcome{*best, reply->element[1]->integer};
}

bool RedisStore::HasRide(const std::string& id, const std::string& rideHash, StoreStatus& status) {
    Lease link(*this);
    const Reply reply = link.Run({"ZSCORE", Key(RidesSeen, id), rideHash});
    status = IsError(reply.get()) ? StoreStatus::Unavailable : StoreStatus::Ok;
    return status == StoreStatus::Ok && reply->type != REDIS_REPLY_NIL;
}

std::optional<std::int64_t> RedisStore::LastScoreMs(const std::string& id, StoreStatus& status) {
    Lease link(*this);
    const Reply reply = link.Run({"HGET", Key(Player, id), "last_ms"});
    status = StoreStatus::Unavailable;
    if (IsError(reply.get())) return std::nullopt;
    if (reply->type == REDIS_REPLY_NIL) {
        status = StoreStatus::Ok;
        return std::nullopt;
    }
    const auto at = Whole(TextOf(reply.get()));
    if (at) status = StoreStatus::Ok;
    return at;
}

std::vector<BoardEntry> RedisStore::Top(int count, StoreStatus& status) {
    Lease link(*this);
    const Reply reply = link.Eval(TopScript, {std::string(Board)}, {std::to_string(count)});
    std::vector<BoardEntry> entries;
    status = StoreStatus::Unavailable;
    if (IsError(reply.get()) || !ReadEntries(reply.get(), entries)) return {};
    status = StoreStatus::Ok;
    return entries;
}

std::vector<BoardEntry> RedisStore::Around(const std::string& id, int count, StoreStatus& status) {
    Lease link(*this);
    const Reply answer =
        link.Eval(AroundScript, {Key(Player, id), std::string(Board)}, {std::to_string(count)});
    std::vector<BoardEntry> entries;
    const redisReply* reply = PlayersAnswer(answer, status);
    if (!reply || !ReadEntries(reply, entries)) return {};
    status = StoreStatus::Ok;
    return entries;
}

StoreStatus RedisStore::AddCrashReport(const std::string& playerId, std::int64_t nowMs,
                                       const std::string& report) {
    Lease link(*this);
    // Trimmed exactly, not with ~: one entry falls off an add, and the bound is what it says.
    const Reply reply =
        link.Run({"XADD", std::string(CrashReports), "MAXLEN", std::to_string(bounds_.crashReports),
                  "*", "player", playerId, "at_ms", std::to_string(nowMs), "report", report});
    return IsError(reply.get()) ? StoreStatus::Unavailable : StoreStatus::Ok;
}

StoreStatus RedisStore::AddRankedPlayers(const std::vector<RankedPlayer>& players) {
    if (players.empty()) return StoreStatus::Ok;
    Lease link(*this);
    // The sequence numbers first, all at once: the players take them in their order.
    const auto last =
        IntegerOf(link.Run({"INCRBY", std::string(Seq), std::to_string(players.size())}));
    if (!last) return StoreStatus::Unavailable;
    std::int64_t seq = *last - static_cast<std::int64_t>(players.size());
    constexpr std::size_t Batch = 1000;
    std::vector<std::vector<std::string>> commands;
    for (std::size_t at = 0; at < players.size(); at += Batch) {
        commands.clear();
        for (std::size_t i = at; i < std::min(players.size(), at + Batch); ++i) {
            const RankedPlayer& p = players[i];
            const std::string score = std::to_string(p.score);
            const std::string when = std::to_string(p.atMs);
            const std::string entry = EntryOf(++seq, p.player.id);
            commands.push_back({"HSET", Key(Player, p.player.id), "name", p.player.name, "token",
                                p.tokenHash, "created_ms", when, "best", score, "entry", entry,
                                "last_ms", when});
            commands.push_back({"SET", Key(Token, p.tokenHash), p.player.id});
            commands.push_back({"ZADD", std::string(Board), score, entry});
            commands.push_back({"RPUSH", Key(Rides, p.player.id), score + " seeded " + when});
        }
        if (!link.Pipeline(commands)) return StoreStatus::Unavailable;
    }
    return StoreStatus::Ok;
}

}  // namespace server
