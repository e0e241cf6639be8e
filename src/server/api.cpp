/*
 * Answers the game's HTTP API. Handle passes a request to Route, which matches path and method,
 * runs one handler and returns its response with a route name for the metrics. Handlers that read
 * a body check its size first, then the sign-in where one is needed, then the content, and return
 * at the first refusal. Helpers that can refuse return nullopt and fill in the response for the
 * caller to send. A score takes the longest way: duplicate check, quota, replay, reward check and
 * only then the board.
 */
#include "server/api.h"

#include <chrono>
#include <nlohmann/json.hpp>

#include "platform/replay/base64.h"
#include "platform/replay/ride_prefix_hash.h"
#include "platform/sdk/reward_token.h"
#include "server/digest.h"
#include "server/display_name.h"
#include "server/name_words.h"
#include "server/player_picture.h"
#include "server/random_token.h"

namespace server {
namespace {

using nlohmann::json;

std::string Dump(const json& value) {
    // Never throws (the JSON library runs without exceptions): bad UTF-8 is replaced.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

ApiResponse Answer(int status, const json& body) {
    return {status, "application/json", Dump(body), {}};
}

ApiResponse Error(int status, const std::string& code, const std::string& message) {
    return Answer(status, json{{"error", code}, {"message", message}});
}

ApiResponse StoreDown() {
    return Error(503, "unavailable", "the store does not answer; try again");
}

ApiResponse TooLarge(std::size_t limit) {
    return Error(413, "too_large", "the body is larger than " + std::to_string(limit) + " bytes");
}

json EntryJson(const BoardEntry& e) {
    return json{{"rank", e.rank}, {"id", e.id}, {"name", e.name}, {"score", e.score}};
}

json EntriesJson(const std::vector<BoardEntry>& entries) {
    // Started as an array, so that an empty board is sent as [] and not as null.
    json list = json::array();
    for (const auto& e : entries)
        list.push_back(EntryJson(e));
    return json{{"entries", list}};
}

// Starts at 1 to skip the leading slash and keeps empty parts: "/v1/players/" gives "v1",
// "players" and "", so it has three parts and fits the {id} route with an empty id. An empty path
// gives no parts at all.
std::vector<std::string> Segments(const std::string& path) {
    std::vector<std::string> out;
    std::size_t at = 1;
    while (at <= path.size()) {
        const std::size_t next = path.find('/', at);
        const std::size_t end = next == std::string::npos ? path.size() : next;
        out.push_back(path.substr(at, end - at));
        if (next == std::string::npos) break;
        at = next + 1;
    }
    return out;
}

// count=N, 1 to 100; absent: the default.
std::optional<int> CountOf(const ApiRequest& request, ApiResponse& refusal) {
    const auto it = request.query.find("count");
    if (it == request.query.end()) return ApiLimits::DefaultCount;
    const std::string& text = it->second;
    int value = 0;
    // Three characters at most, so value cannot overflow. "100" builds up as 1, 10, 100; "0100" is
    // refused for its length, and "000" for being below 1.
    bool digits = !text.empty() && text.size() <= 3;
    for (const char c : text) {
        if (c < '0' || c > '9') digits = false;
        if (digits) value = value * 10 + (c - '0');
    }
    if (!digits || value < 1 || value > ApiLimits::MaxCount) {
        refusal = Error(400, "bad_count", "count is a whole number from 1 to 100");
        return std::nullopt;
    }
    return value;
}

// A text shorter than start compares unequal, so callers need no length check of their own.
bool StartsWith(const std::string& text, const std::string& start) {
    return text.compare(0, start.size(), start) == 0;
}

// {"unit": TEXT, "frames": N, "signature": 64 hex digits}, or none.
std::optional<engine::sdk::RewardToken> RewardOf(const json& value) {
    // Exactly three members, together with the three lookups below, leaves no room for an unknown
    // field.
    if (!value.is_object() || value.size() != 3) return std::nullopt;
    const auto unit = value.find("unit");
    const auto frames = value.find("frames");
    const auto signature = value.find("signature");
    // Each lookup is compared with end() before it is dereferenced, so the order of these tests
    // matters. The unsigned test lets 12 through but neither -1 nor 1.5.
    if (unit == value.end() || !unit->is_string() || frames == value.end() ||
        !frames->is_number_unsigned() || signature == value.end() || !signature->is_string())
        return std::nullopt;
    const std::string& u = unit->get_ref<const std::string&>();
    const std::string& sig = signature->get_ref<const std::string&>();
    if (u.empty() || u.size() > 256 || sig.size() != 64) return std::nullopt;
    // Printable ASCII only. A byte from 0x80 up is refused whether char is signed, when it is
    // negative and so below 0x20, or unsigned, when it is above 0x7e.
    for (const char c : u)
        if (c < 0x20 || c > 0x7e) return std::nullopt;
    for (const char c : sig)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return std::nullopt;
    return engine::sdk::RewardToken{u, frames->get<std::uint64_t>(), sig};
}

}  // namespace

Api::Api(Store& store, VerifierPool& verifier, Metrics& metrics, std::set<std::string> origins,
         Clock clock)
    : store_(store),
      verifier_(verifier),
      metrics_(metrics),
      origins_(std::move(origins)),
      clock_(std::move(clock)) {}

ApiResponse Api::Handle(const ApiRequest& request) {
    Routed routed = Route(request);
    ApiResponse& response = routed.response;
    // Added after routing, so that refusals carry the headers too: without them a browser hides
    // the answer from the page. Vary tells a cache not to reuse this answer for another origin.
    if (!request.origin.empty() && origins_.count(request.origin)) {
        response.headers.emplace_back("Access-Control-Allow-Origin", request.origin);
        response.headers.emplace_back("Vary", "Origin");
    }
    metrics_.CountRequest(routed.route, response.status);
    // response is a reference into routed, so a plain return would copy the body. The metrics line
    // has to read the status before this move.
    return std::move(response);
}

Api::Routed Api::Route(const ApiRequest& request) {
    const auto parts = Segments(request.path);
    const std::string& method = request.method;
    // Handled before the path is looked at, so a preflight for an unknown route gets 204 as well.
    if (method == "OPTIONS") {
        // A page's preflight: answered for the configured origins only.
        if (request.origin.empty() || !origins_.count(request.origin)) {
            return {"preflight", Error(403, "origin", "this origin is not served")};
        }
        ApiResponse ok{204, "text/plain", "", {}};
        ok.headers = {{"Access-Control-Allow-Methods", "GET, POST, PATCH, OPTIONS"},
                      {"Access-Control-Allow-Headers", "Authorization, Content-Type"},
                      {"Access-Control-Max-Age", "600"}};
        return {"preflight", ok};
    }
    // Runs the handler for the one allowed method and answers any other with 405 and the Allow
    // header that HTTP asks for with it. The route is a pattern such as /v1/players/{id}, not the
    // path that was sent, so the metrics do not gain a new name for each player.
    auto only = [&](const char* allowed, const std::string& route,
                    const std::function<ApiResponse()>& handle) -> Routed {
        if (method != allowed) {
            ApiResponse refused = Error(405, "method", std::string("use ") + allowed);
            refused.headers.emplace_back("Allow", allowed);
            return {route, refused};
        }
        return {route, handle()};
    };
    if (parts.size() == 1 && parts[0] == "healthz") {
        return only("GET", "/healthz", [&] { return Health(); });
    }
    if (parts.size() == 1 && parts[0] == "metrics") {
        return only("GET", "/metrics", [&] {
            return ApiResponse{200, "text/plain; version=0.0.4", metrics_.Text(), {}};
        });
    }
    if (parts.size() >= 2 && parts[0] == "v1") {
        if (parts.size() == 2 && parts[1] == "players") {
            return only("POST", "/v1/players", [&] { return SignUp(request); });
        }
        // Has to stand before the three-part {id} route, which "me" would fit too: a PATCH that
        // fell through to it would be refused with 405.
        if (parts.size() == 3 && parts[1] == "players" && parts[2] == "me") {
            return only("PATCH", "/v1/players/me", [&] { return Rename(request); });
        }
        if (parts.size() == 4 && parts[1] == "players" && parts[3] == "picture.png") {
            return only("GET", "/v1/players/{id}/picture.png",
                        [&] { return Picture(request, parts[2]); });
        }
        if (parts.size() == 3 && parts[1] == "players") {
            return only("GET", "/v1/players/{id}", [&] { return Profile(parts[2]); });
        }
        if (parts.size() == 2 && parts[1] == "scores") {
            return only("POST", "/v1/scores", [&] { return SubmitScore(request); });
        }
        if (parts.size() == 3 && parts[1] == "leaderboard" && parts[2] == "top") {
            return only("GET", "/v1/leaderboard/top", [&] { return TopOfBoard(request); });
        }
        if (parts.size() == 4 && parts[1] == "leaderboard" && parts[2] == "around") {
            return only("GET", "/v1/leaderboard/around/{id}",
                        [&] { return AroundPlayer(request, parts[3]); });
        }
        if (parts.size() == 2 && parts[1] == "crash-reports") {
            return only("POST", "/v1/crash-reports", [&] { return CrashReport(request); });
        }
    }
    return {"other", Error(404, "not_found", "no such route")};
}

// Gives the player whose token the request carries, or nullopt with refusal filled in, which
// callers return as it is.
std::optional<PlayerRecord> Api::SignedIn(const ApiRequest& request, ApiResponse& refusal) {
    const std::string prefix = "Bearer ";
    const std::string& header = request.authorization;
    const std::string token = StartsWith(header, prefix) ? header.substr(prefix.size()) : "";
    // A header without the prefix has left the token empty, so it fails on length here. Only 64
    // lower-case hex digits go on to the store.
    bool wellFormed = token.size() == 64;
    for (const char c : token) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) wellFormed = false;
    }
    if (!wellFormed) {
        refusal = Error(401, "unauthorized", "send Authorization: Bearer TOKEN");
        refusal.headers.emplace_back("WWW-Authenticate", "Bearer");
        return std::nullopt;
    }
    // SignUp gives the store the token's hash and not the token, so the lookup has to hash it in
    // the same way.
    const std::string hash = ToHex(Sha256(token));
    StoreStatus status = StoreStatus::Ok;
    auto player = store_.PlayerByTokenHash(hash, status);
    // Asked before the missing player: a store that is down must give 503, or the client would
    // take a good token for an unknown one.
    if (status == StoreStatus::Unavailable) {
        refusal = StoreDown();
        return std::nullopt;
    }
    if (!player) {
        refusal = Error(401, "unauthorized", "the token is not known");
        refusal.headers.emplace_back("WWW-Authenticate", "Bearer");
        return std::nullopt;
    }
    return player;
}

ApiResponse Api::SignUp(const ApiRequest& request) {
    if (request.body.size() > ApiLimits::SmallBody) return TooLarge(ApiLimits::SmallBody);
    if (!request.body.empty()) {
        // The last argument turns parse exceptions off; bad JSON comes back as a discarded value,
        // which the next line tests.
        const json body = json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object() || !body.empty()) {
            return Error(400, "bad_json", "the body is empty or {}");
        }
    }
    // Each attempt draws a new id and token. Any status other than Ok or Unavailable, such as an
    // id already in use, leads to the next attempt, and after three the answer is 500.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const auto id = NewPlayerId();
        const auto token = NewToken();
        const auto draw = RandomBytes(8);
        if (!id || !token || !draw) return Error(500, "random", "no random numbers to be had");
        // Packs the eight bytes into one number, the first byte highest: 0x01 then 0x02 gives
        // 0x0102. Without the cast a byte such as 0xff could be widened as a negative number and
        // set all the bits above it.
        std::uint64_t n = 0;
        for (const char c : *draw)
            n = (n << 8) | static_cast<unsigned char>(c);
        const PlayerRecord player{*id, NameFromWords(n)};
        const StoreStatus status = store_.AddPlayer(player, ToHex(Sha256(*token)));
        if (status == StoreStatus::Unavailable) return StoreDown();
        if (status == StoreStatus::Ok) {
            // The client has to keep this token: the store was handed only its hash, from which
            // the token cannot be sent again.
            return Answer(201, json{{"id", player.id}, {"name", player.name}, {"token", *token}});
        }
    }
    return Error(500, "conflict", "no free id was drawn");
}

ApiResponse Api::Rename(const ApiRequest& request) {
    if (request.body.size() > ApiLimits::SmallBody) return TooLarge(ApiLimits::SmallBody);
    ApiResponse refusal;
    const auto player = SignedIn(request, refusal);
    if (!player) return refusal;
    const json body = json::parse(request.body, nullptr, false);
    if (body.is_discarded() || !body.is_object()) {
        return Error(400, "bad_json", "the body is a JSON object");
    }
    // Unknown fields are refused before the name is looked at, so {"name": "A", "x": 1} changes
    // nothing.
    for (const auto& [key, value] : body.items()) {
        if (key != "name") return Error(400, "bad_field", "unknown field: " + key);
    }
    const auto name = body.find("name");
    if (name == body.end() || !name->is_string()) {
        return Error(400, "bad_name", "name is a string");
    }
    const NameCheck check = CheckDisplayName(name->get_ref<const std::string&>());
    if (!check.name) return Error(400, "bad_name", check.error);
    // What is stored and answered is the name the check gave back, not the text as it was sent.
    const StoreStatus status = store_.SetName(player->id, *check.name);
    if (status == StoreStatus::Unavailable) return StoreDown();
    if (status == StoreStatus::NotFound) return Error(404, "not_found", "no such player");
    return Answer(200, json{{"id", player->id}, {"name", *check.name}});
}

ApiResponse Api::Profile(const std::string& id) {
    if (!IsPlayerId(id)) return Error(404, "not_found", "no such player");
    StoreStatus status = StoreStatus::Ok;
    const auto standing = store_.Standing(id, status);
    if (status == StoreStatus::Unavailable) return StoreDown();
    if (!standing) return Error(404, "not_found", "no such player");
    json body{{"id", standing->player.id}, {"name", standing->player.name}};
    // A player without a score still has a profile: bestScore and rank are then sent as null, not
    // left out.
    body["bestScore"] = standing->best ? json(standing->best->score) : json(nullptr);
    body["rank"] = standing->best ? json(standing->best->rank) : json(nullptr);
    return Answer(200, body);
}

ApiResponse Api::Picture(const ApiRequest& request, const std::string& id) {
    if (!IsPlayerId(id)) return Error(404, "not_found", "no such player");
    StoreStatus status = StoreStatus::Ok;
    // Asked only to learn whether the player exists; the name and score in the answer do not go
    // into the picture.
    const auto standing = store_.Standing(id, status);
    if (status == StoreStatus::Unavailable) return StoreDown();
    if (!standing) return Error(404, "not_found", "no such player");
    // The id alone paints the picture: its hash names it for as long as the painter is the same.
    std::string png = PaintPlayerPicture(id);
    // Half of the hash's 64 hex digits, in the quotes that an ETag needs. It has to be taken
    // before the next line moves the picture away.
    const std::string tag = "\"" + ToHex(Sha256(png)).substr(0, 32) + "\"";
    ApiResponse answer{200, "image/png", std::move(png), {}};
    // A 304 carries no body, but the picture is painted all the same, since the tag comes from its
    // bytes. Only a header equal to the whole tag counts as a match.
    if (request.ifNoneMatch == tag) answer = {304, "image/png", "", {}};
    // Set after the choice, because the line above can replace the whole answer and a 304 needs
    // these headers as well. 86400 seconds let a cache keep the picture for a day.
    answer.headers = {{"ETag", tag}, {"Cache-Control", "public, max-age=86400"}};
    return answer;
}

ApiResponse Api::SubmitScore(const ApiRequest& request) {
    // This limits the body as sent; the decoded recording has a limit of its own further down,
    // because base64 turns every 3 bytes into 4 characters.
    if (request.body.size() > ApiLimits::ScoreBody) return TooLarge(ApiLimits::ScoreBody);
    ApiResponse refusal;
    const auto player = SignedIn(request, refusal);
    if (!player) return refusal;

    std::string recording;
    std::optional<engine::sdk::RewardToken> reward;
    // Comparing only the start lets parameters follow, as in "application/json; charset=utf-8".
    // This raw form has no place for a reward, so a ride with a doubled score has to come as JSON.
    if (StartsWith(request.contentType, "application/octet-stream")) {
        recording = request.body;
    } else if (StartsWith(request.contentType, "application/json")) {
        const json body = json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.is_object()) {
            return Error(400, "bad_json", "the body is a JSON object");
        }
        for (const auto& [key, value] : body.items()) {
            if (key != "recording" && key != "reward") {
                return Error(400, "bad_field", "unknown field: " + key);
            }
        }
        if (const auto token = body.find("reward"); token != body.end()) {
            // Only the token's shape is judged here; whether it fits the ride is known after the
            // replay. A reward of null is refused, not taken as absent.
            reward = RewardOf(*token);
            if (!reward) {
                return Error(400, "bad_reward",
                             "reward is {\"unit\", \"frames\", \"signature\"} as the ad network "
                             "signed it");
            }
        }
        const auto field = body.find("recording");
        if (field == body.end() || !field->is_string()) {
            return Error(400, "bad_recording", "recording is the ride's file in base64");
        }
        auto bytes = engine::FromBase64(field->get_ref<const std::string&>());
        if (!bytes) return Error(400, "bad_recording", "recording is not base64");
        recording = std::move(*bytes);
    } else {
        return Error(415, "content_type",
                     "send application/octet-stream (the ride's file) or application/json");
    }
    // Measured on the decoded bytes, so both content types meet the same limit.
    if (recording.size() > ApiLimits::RecordingBytes) return TooLarge(ApiLimits::RecordingBytes);
    if (recording.empty()) return Error(400, "bad_recording", "the recording is empty");

    // A ride already taken (sent again by a client that never had the answer) is answered
    // as taken, and neither counted nor played again.
    StoreStatus status = StoreStatus::Ok;
    // The hash is over the decoded file, so the same ride is recognised whether it comes raw or in
    // base64.
    const std::string rideHash = ToHex(Sha256(recording));
    const bool known = store_.HasRide(player->id, rideHash, status);
    if (status == StoreStatus::Unavailable) return StoreDown();
    if (known) {
        const auto standing = store_.Standing(player->id, status);
        // A ride already taken implies a best score, so a standing without one is treated like a
        // store that does not answer. The reply below gives the player's present best, which need
        // not be this ride's score.
        if (status == StoreStatus::Unavailable || !standing || !standing->best) return StoreDown();
        return Answer(200, json{{"duplicate", true},
                                {"best", standing->best->score},
                                {"rank", standing->best->rank}});
    }

    // Counted before the ride is played, refused or not: replays cost the server's time.
    const bool taken = store_.TakeSubmission(player->id, clock_(), ApiLimits::SubmissionWindowMs,
                                             ApiLimits::SubmissionsPerWindow, status);
    if (status == StoreStatus::Unavailable) return StoreDown();
    if (!taken) {
        metrics_.CountRefusal("rate_limited");
        ApiResponse limited = Error(429, "rate_limited", "at most 6 submissions a minute");
        limited.headers.emplace_back("Retry-After", "60");
        return limited;
    }

    RideBounds bounds;
    const auto last = store_.LastScoreMs(player->id, status);
    if (status == StoreStatus::Unavailable) return StoreDown();
    // The time since the player's last score becomes the upper bound, in seconds: a last score at
    // 60000 ms and a clock at 150000 ms give 90. A player with no score yet gets no bound here.
    if (last) bounds.atMostSeconds = static_cast<double>(clock_() - *last) / 1000.0;

    const auto started = std::chrono::steady_clock::now();
    // get() blocks this request until the verdict is there, so the time measured includes any wait
    // inside the pool. The steady clock keeps that figure right when the system time is changed.
    const Verdict verdict = verifier_.Submit(recording, bounds).get();
    const std::chrono::duration<double> took = std::chrono::steady_clock::now() - started;
    // Counts the replay's own verdict: a ride refused below for its reward is still counted as
    // accepted here, and its refusal is counted separately.
    metrics_.CountVerification(verdict.accepted, took.count());
    if (!verdict.accepted) {
        metrics_.CountRefusal(verdict.reason);
        return Answer(
            422,
            json{{"error", "refused"}, {"reason", verdict.reason}, {"message", verdict.detail}});
    }
    // Only a ride that the replay found doubled needs a reward; a token sent with any other ride
    // is ignored.
    if (verdict.doubledAtFrames) {
        const std::string refusal =
            CheckReward(recording, reward, *verdict.doubledAtFrames, player->id);
        if (!refusal.empty()) {
            const std::string reason = reward ? "bad_reward" : "unsigned_doubling";
            metrics_.CountRefusal(reason);
            return Answer(422,
                          json{{"error", "refused"}, {"reason", reason}, {"message", refusal}});
        }
    }
    // The hash goes in with the score, so that the duplicate check can know this ride when it is
    // sent again. A refused ride does not get this far, and sending it again uses up another
    // submission.
    const auto outcome = store_.AddScore(player->id, verdict.score, rideHash, clock_(), status);
    if (!outcome) return StoreDown();
    return Answer(201,
                  json{{"score", verdict.score}, {"best", outcome->best}, {"rank", outcome->rank}});
}

// Returns an empty string when the token holds, or else the message for the refusal. The signature
// is worked out anew from the ad unit, the player's id and the hash of the ride up to the
// doubling, so a token made for another player or another ride does not match.
std::string Api::CheckReward(const std::string& recording,
                             const std::optional<engine::sdk::RewardToken>& reward,
                             std::uint64_t doubledAtFrames, const std::string& playerId) const {
    if (!reward) return "the score was doubled by a rewarded ad, but no reward token came with it";
    // Ties the token to the frame found by the replay, so the prefix hashed below does not rest on
    // the client's word alone.
    if (reward->frames != doubledAtFrames) {
        return "the reward token names frame " + std::to_string(reward->frames) +
               ", but the ride was doubled at frame " + std::to_string(doubledAtFrames);
    }
    const auto rideHash = engine::RidePrefixHashOfFile(recording, reward->frames);
    if (!rideHash) return "the ride has no such frame";
    const std::string expected = ToHex(
        HmacSha256(rewardKey_, engine::sdk::RewardMessage(reward->unitId, playerId, *rideHash)));
    // Compares in constant time, so that the duration does not tell how much of the signature
    // matched.
    if (!ConstantTimeEqual(expected, reward->signature)) {
        return "the reward token is not the ad network's signature for this player and ride";
    }
    return "";
}

ApiResponse Api::TopOfBoard(const ApiRequest& request) {
    ApiResponse refusal;
    const auto count = CountOf(request, refusal);
    if (!count) return refusal;
    StoreStatus status = StoreStatus::Ok;
    const auto entries = store_.Top(*count, status);
    if (status != StoreStatus::Ok) return StoreDown();
    return Answer(200, EntriesJson(entries));
}

ApiResponse Api::AroundPlayer(const ApiRequest& request, const std::string& id) {
    ApiResponse refusal;
    // The count is checked before the id, so a request with both wrong gets 400 and not 404.
    const auto count = CountOf(request, refusal);
    if (!count) return refusal;
    if (!IsPlayerId(id)) return Error(404, "not_found", "no such player");
    StoreStatus status = StoreStatus::Ok;
    const auto entries = store_.Around(id, *count, status);
    if (status == StoreStatus::Unavailable) return StoreDown();
    if (status == StoreStatus::NotFound) return Error(404, "not_found", "no such player");
    return Answer(200, EntriesJson(entries));
}

ApiResponse Api::CrashReport(const ApiRequest& request) {
    if (request.body.size() > ApiLimits::CrashReportBody) {
        return TooLarge(ApiLimits::CrashReportBody);
    }
    ApiResponse refusal;
    const auto player = SignedIn(request, refusal);
    if (!player) return refusal;
    // Comes after the sign-in, so an empty report without a valid token gets 401. The body is
    // stored as it came, without being parsed.
    if (request.body.empty()) return Error(400, "empty", "the report is empty");
    const StoreStatus status = store_.AddCrashReport(player->id, clock_(), request.body);
    if (status != StoreStatus::Ok) return StoreDown();
    return Answer(201, json{{"stored", true}});
}

ApiResponse Api::Health() {
    // Health depends on the store alone: when it is not healthy, the probe gets the same 503 as
    // the other routes give.
    if (!store_.Healthy()) return StoreDown();
    return Answer(200, json{{"ok", true}});
}

}  // namespace server
