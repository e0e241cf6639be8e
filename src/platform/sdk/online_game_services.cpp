/*
 * Talks to the game's server over HTTP for sign-in, scores, leaderboards, profiles, pictures and
 * crash reports. Requests take one of two paths: Start gives a Call that the answer queue polls
 * with Done and reads with Take, while Background posts the response to the dispatcher with no
 * caller waiting. Initialize must succeed before Activate has an effect, and Authenticate fills
 * identity_, on which score, board and crash requests depend. A score goes from ReportScore to
 * awaitingRide_, gets its recording in RideFinished, joins pending_ and is sent by Flush, which
 * Advance calls again after a failure.
 */
#include "platform/sdk/online_game_services.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/base64.h"
#include "platform/core/dispatcher.h"
#include "platform/core/json_read.h"
#include "platform/core/json_write.h"
#include "platform/core/log.h"
#include "platform/render/png_reader.h"
#include "platform/sdk/account_source.h"
#include "platform/sdk/answer_queue.h"
#include "platform/sdk/crash_reporting.h"
#include "platform/store/durable_file.h"

namespace engine::sdk {
namespace {

using json::Value;

constexpr std::size_t MaxCrashReportBytes = 64 << 10;

// A server's answer as a value; null when it is not JSON.
Value Parse(const std::string& text) {
    json::Parsed parsed = json::Parse(text);
    return parsed.ok ? std::move(parsed.value) : Value();
}

// Refuses empty text and text over 256 bytes, so an oversized id, name or token makes the answer
// count as malformed.
bool IsFilledText(const Value& o, const char* key) {
    const Value* v = o.Find(key);
    return v && v->IsString() && !v->AsString().empty() && v->AsString().size() <= 256;
}

// Call it only after IsFilledText accepted the same key: the pointer is not tested here. The
// reference points into `o` and must not outlive it.
const std::string& TextOf(const Value& o, const char* key) {
    return o.Find(key)->AsString();
}

// A whole number under key: false when there is none or it does not fit.
bool Whole(const Value& o, const char* key, std::int64_t& out) {
    const Value* v = o.Find(key);
    return v && v->IsInteger() && v->GetInt64(out);
}

// The entries of a leaderboard answer, with the names they carry.
std::optional<std::vector<ScoreEntry>> EntriesOf(const std::string& body,
                                                 std::map<std::string, std::string>& names) {
    const Value root = Parse(body);
    const Value* entries = root.Find("entries");
    if (!entries || !entries->IsArray()) return std::nullopt;
    std::vector<ScoreEntry> out;
    for (const Value& e : entries->items()) {
        std::int64_t score = 0, rank = 0;
        if (!IsFilledText(e, "id") || !IsFilledText(e, "name") || !Whole(e, "score", score) ||
            !Whole(e, "rank", rank) || rank < 0 || rank > std::numeric_limits<std::int32_t>::max())
            return std::nullopt;
        out.push_back({TextOf(e, "id"), score, static_cast<std::int32_t>(rank)});
        names[out.back().userId] = TextOf(e, "name");
    }
    return out;
}

// Whether the server will never take this report: it refused it for what it is.
bool RefusedForGood(int status) {
    return status >= 400 && status < 500 && status != 408 && status != 429;
}

}  // namespace

bool IsServerUrl(const std::string& url) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    const std::string rest = url.substr(scheme.size());
    // The last colon splits host from port: "localhost:8080" splits at 9 into "localhost" and
    // "8080". An earlier colon stays in the host part and is refused by the character test.
    const std::size_t colon = rest.rfind(':');
    if (colon == std::string::npos || colon == 0) return false;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = rest[i];
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '.' || c == '-';
        if (!ok) return false;
    }
    const std::string port = rest.substr(colon + 1);
    // Five digits at most keep the value to 99999, which cannot overflow the long. A trailing path
    // such as "8080/" fails the digit test below.
    if (port.empty() || port.size() > 5) return false;
    long value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return value >= 1 && value <= 65535;
}

OnlineGameServices::OnlineGameServices(AnswerQueue& answers, AccountSource& account,
                                       OnlineSetup setup)
    : answers_(answers), account_(account), setup_(std::move(setup)) {
    if (!setup_.shelf) return;
    if (auto text = setup_.shelf->Read(ServerIdentityFileName, MaxIdentityBytes)) {
        // A restored identity does not sign the player in: signedIn_ stays false until
        // Authenticate is called.
        if (auto who = DecodeServerIdentity(*text); who && who->server == setup_.serverUrl)
            identity_ = std::move(who);
    }
    if (auto text = setup_.shelf->Read(CachedBoardFileName, MaxBoardBytes)) {
        if (auto board = DecodeCachedBoard(*text)) board_ = std::move(*board);
    }
    std::string problem;
    if (auto text = setup_.shelf->Read(PendingScoresFileName, MaxPendingFileBytes))
        pending_ = DecodePendingScores(*text, problem);
    // A problem is only logged; whatever DecodePendingScores returned is already in pending_.
    if (!problem.empty())
        Log::Warning("game server: the waiting score reports could not all be read (" + problem +
                     ")");
}

void OnlineGameServices::Debug(const std::string& what) const {
    if (debugLog_) Log::Info("game server: " + what);
}

std::optional<std::string> OnlineGameServices::Initialize(const ClientConfiguration&) {
    if (!IsServerUrl(setup_.serverUrl) || !setup_.http)
        return "the game server's address is not http://HOST:PORT";
    initialized_ = true;
    Debug("initialised for " + setup_.serverUrl);
    return std::nullopt;
}

// Calling it before a successful Initialize leaves the services inactive, and a later Initialize
// does not turn them on by itself.
void OnlineGameServices::Activate() {
    active_ = initialized_;
}

// The Call is shared between the transport's callback and the waiting answer, so a late response
// has somewhere to go even when this object is destroyed. The lock covers a transport that answers
// on another thread.
std::shared_ptr<OnlineGameServices::Call> OnlineGameServices::Start(HttpRequest request) {
    auto call = std::make_shared<Call>();
    setup_.http->Send(setup_.serverUrl, std::move(request), [call](HttpResponse response) {
        const std::lock_guard lock(call->mutex);
        call->response = std::move(response);
        call->done = true;
    });
    return call;
}

bool OnlineGameServices::Done(const std::shared_ptr<Call>& call) {
    const std::lock_guard lock(call->mutex);
    return call->done;
}

// Copies the response instead of moving it out, because several sign-in answers may read the same
// Call. Before Done is true it would give an empty response.
HttpResponse OnlineGameServices::Take(const std::shared_ptr<Call>& call) {
    const std::lock_guard lock(call->mutex);
    return call->response;
}

void OnlineGameServices::Background(HttpRequest request,
                                    std::function<void(const HttpResponse&)> then) {
    // The callback holds its own dispatcher pointer and does not capture `this`, so it needs
    // nothing from an object that may be gone when the response arrives.
    setup_.http->Send(setup_.serverUrl, std::move(request),
                      [dispatcher = setup_.dispatcher, alive = std::weak_ptr<int>(alive_),
                       then = std::move(then)](HttpResponse response) {
                          // `then` may touch this object: only while it is alive.
                          dispatcher->Post([alive, then, response = std::move(response)] {
                              // Tested when the posted task runs, not when the response arrives,
                              // since the object may be destroyed between the two.
                              if (alive.lock()) then(response);
                          });
                      });
}

// Without an identity the request goes back unchanged, with no Authorization header.
HttpRequest OnlineGameServices::Authorized(HttpRequest request) const {
    if (identity_) request.headers.emplace_back("Authorization", "Bearer " + identity_->token);
    return request;
}

void OnlineGameServices::Authenticate(SignInAnswer answer) {
    if (!Provides()) {
        answers_.Schedule(
            0, [answer = std::move(answer)] { answer(false, "game services are not active"); });
        return;
    }
    if (identity_) {
        // Known to this server already: signed in from the kept token, reachable or not.
        answers_.Schedule(0,
                          [alive = std::weak_ptr<int>(alive_), this, answer = std::move(answer)] {
                              if (alive.lock()) SignedIn();
                              answer(true, "");
                          });
        return;
    }
    // One sign-in at a time: a second ask (the ride's start) waits for the first's answer
    // instead of making another player.
    if (!signingIn_) signingIn_ = Start({"POST", "/v1/players", {}, "application/json", "{}"});
    // Each waiting answer keeps its own pointer to the call, since signingIn_ is cleared by the
    // first of them to run.
    const auto call = signingIn_;
    answers_.ScheduleWhen(
        [call] { return Done(call); },
        [alive = std::weak_ptr<int>(alive_), this, call, answer = std::move(answer)] {
            if (!alive.lock()) {
                answer(false, "game services are gone");
                return;
            }
            // A later ask may already have started a new sign-in; comparing first keeps this older
            // answer from clearing it.
            if (signingIn_ == call) signingIn_.reset();
            // With two asks on one call, the first to run stores the identity and the second finds
            // it here and skips the parsing. If the call failed, both read the same response and
            // both report the failure; the next ask then sends a new request.
            if (!identity_) {
                const HttpResponse r = Take(call);
                const Value body = Parse(r.body);
                if (r.status != 201 || !IsFilledText(body, "id") || !IsFilledText(body, "name") ||
                    !IsFilledText(body, "token")) {
                    answer(false, "the game server did not sign the player in (" +
                                      (r.status ? "status " + std::to_string(r.status) : r.error) +
                                      ")");
                    return;
                }
                // All three texts were checked above, as TextOf requires. The server's URL is
                // stored too, because the constructor takes the identity back only for the same
                // URL.
                identity_ = ServerIdentity{setup_.serverUrl, TextOf(body, "id"),
                                           TextOf(body, "name"), TextOf(body, "token")};
                Keep(ServerIdentityFileName, EncodeServerIdentity(*identity_),
                     "the player's token");
            }
            SignedIn();
            answer(true, "");
        });
}

// Needs identity_ to be set. Repeated sign-ins stop at the test, so the crash folder is gone
// through once per object. signedIn_ is set before Flush, which would otherwise return at once.
void OnlineGameServices::SignedIn() {
    const bool first = !signedIn_;
    signedIn_ = true;
    if (!first) return;
    Debug("signed in as " + identity_->id);
    Flush();
    SendCrashReports();
}

// A kept identity is not shown before sign-in; until then the profile is empty.
UserProfile OnlineGameServices::LocalUser() const {
    return signedIn_ && identity_ ? UserProfile{identity_->id, identity_->name} : UserProfile{};
}

// A true answer means the score was accepted to wait for its ride, not that the server has it. A
// second report in the same ride replaces the first. The recording is left empty here and filled
// in by RideFinished.
void OnlineGameServices::ReportScore(std::int64_t score, std::string_view leaderboardId,
                                     ReportAnswer answer) {
    const bool success = signedIn_ && leaderboardId == account_.Get().leaderboardId;
    if (success) {
        // The ride is still under way: its recording comes when it ends (RideFinished).
        awaitingRide_ = PendingScore{identity_->id, score, "",
                                     setup_.lastReward ? setup_.lastReward() : std::nullopt};
        Debug("score " + std::to_string(score) + " waits for its ride's recording");
    }
    answers_.Schedule(0, [answer = std::move(answer), success] { answer(success); });
}

void OnlineGameServices::RideStarted() {
    DropAwaitingReport("it was made outside a ride");
}

void OnlineGameServices::DropAwaitingReport(const char* why) {
    if (!awaitingRide_) return;
    // The server ranks only what it can play again; a report with another ride's file would
    // be refused for good anyway.
    Log::Warning("game server: the score " + std::to_string(awaitingRide_->score) +
                 " is not sent: " + why);
    awaitingRide_.reset();
}

// `file` is the recording's content, not a path: Flush encodes these bytes as they are. When it is
// empty the waiting score is dropped, and the next test ends the call.
void OnlineGameServices::RideFinished(const std::string& file) {
    if (file.empty()) DropAwaitingReport("its ride was not recorded");
    if (!awaitingRide_) return;
    awaitingRide_->recording = file;
    AddPending(pending_, std::move(*awaitingRide_));
    // Moving the value out does not empty the optional; without this reset the next ride would
    // find a score still waiting.
    awaitingRide_.reset();
    // Kept before it is sent: a report the server has not acknowledged survives a crash.
    Keep(PendingScoresFileName, EncodePendingScores(pending_), "the score report");
    Flush();
}

void OnlineGameServices::Advance() {
    // The retry time holds back only this path: RideFinished and a first sign-in call Flush
    // directly and do not wait for it.
    if (signedIn_ && !inFlight_ && !pending_.empty() && answers_.now() >= nextTry_) Flush();
}

// Sends the front report, one at a time: inFlight_ blocks a second send, and the response handler
// calls Flush again for the next one until the list is empty or a try fails.
void OnlineGameServices::Flush() {
    if (inFlight_ || !signedIn_ || !identity_) return;
    // Another player's reports (the data folder was signed in elsewhere) cannot go.
    std::erase_if(pending_, [&](const PendingScore& p) { return p.playerId != identity_->id; });
    if (pending_.empty()) return;
    const PendingScore& next = pending_.front();
    Value body = Value::Object();
    body["recording"] = ToBase64(next.recording);
    if (next.reward) {
        Value& reward = body["reward"];
        reward["unit"] = next.reward->unitId;
        reward["frames"] = next.reward->frames;
        reward["signature"] = next.reward->signature;
    }
    inFlight_ = true;
    // The handler takes a copy of the report, since pending_ can change while the request is under
    // way and a reference into it could dangle.
    Background(Authorized({"POST", "/v1/scores", {}, "application/json", json::Write(body)}),
               [this, sent = next](const HttpResponse& r) {
                   // Must come before the Flush below, which returns at once while inFlight_ is
                   // set.
                   inFlight_ = false;
                   const bool taken = r.status == 201 || r.status == 200;
                   if (taken || RefusedForGood(r.status)) {
                       // Removed by value, not by position, as the list may have changed since
                       // sending. The shorter list is written before the next send, so a restart
                       // does not send this report again.
                       std::erase(pending_, sent);
                       Keep(PendingScoresFileName, EncodePendingScores(pending_),
                            "the score reports");
                       if (taken)
                           Debug("score " + std::to_string(sent.score) + " reported");
                       else
                           Log::Warning("game server: the score " + std::to_string(sent.score) +
                                        " was refused (status " + std::to_string(r.status) +
                                        "): " + r.body.substr(0, 200));
                       Flush();
                       return;
                   }
                   // With 15 seconds between tries, a failure at 100 makes Advance wait until 115.
                   // The report stays in pending_ and in its file.
                   nextTry_ = answers_.now() + setup_.retrySeconds;
                   Debug("score report waits: " +
                         (r.status ? "status " + std::to_string(r.status) : r.error));
               });
}

void OnlineGameServices::SendCrashReports() {
    if (setup_.dataFolder.empty()) return;
    const auto folder = setup_.dataFolder / CrashReportFolderName;
    std::error_code ec;
    // The error_code forms end the loop when the folder is missing or unreadable, where the plain
    // ones would throw.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        const auto path = it->path();
        const auto name = path.filename().string();
        // "crash-1.txt" passes; once sent it is "crash-1.txt.sent", which fails the ending test
        // and is not sent again.
        if (!name.starts_with("crash-") || !name.ends_with(".txt")) continue;
        const ReadResult read = ReadSmallFile(path, MaxCrashReportBytes);
        if (read.status != ReadResult::Status::Ok || read.text.empty()) continue;
        Background(Authorized({"POST", "/v1/crash-reports", {}, "text/plain", read.text}),
                   [path](const HttpResponse& r) {
                       // Any other status leaves the name as it is, so the report is tried again
                       // at the first sign-in of a later run.
                       if (r.status != 201) return;
                       // Sent: kept under another name, so it goes once.
                       std::error_code e;
                       std::filesystem::rename(path, path.string() + ".sent", e);
                   });
    }
}

// A failed write is logged and goes no further: the copy in memory stays in use for this run.
void OnlineGameServices::Keep(const char* name, const std::string& text, const char* what) {
    if (!setup_.shelf) return;
    if (const std::string e = setup_.shelf->Write(name, text); !e.empty())
        Log::Warning(std::string("game server: ") + what + " could not be kept: " + e);
}

// Replaces one list and leaves the other. Names are merged, not replaced, because the other list
// still needs the ones it came with.
void OnlineGameServices::KeepBoard(const std::vector<ScoreEntry>& entries, bool top,
                                   const std::map<std::string, std::string>& names) {
    (top ? board_.top : board_.around) = entries;
    for (const auto& [id, name] : names)
        board_.names[id] = name;
    Keep(CachedBoardFileName, EncodeCachedBoard(board_), "the leaderboard");
}

void OnlineGameServices::LoadScores(const ScoreQuery& query, ScoresAnswer answer) {
    const bool top = query.start == LeaderboardStart::TopScores;
    if (!signedIn_ || query.leaderboardId != account_.Get().leaderboardId) {
        // Only the board's id is filled in, and no request is sent.
        ScoreData none;
        none.leaderboardId = query.leaderboardId;
        answers_.Schedule(0, [answer = std::move(answer), none] { answer(none); });
        return;
    }
    // A row count of 0 asks for 1 and 500 asks for 100.
    const int count = std::clamp(query.rowCount, 1, 100);
    const std::string path =
        top ? "/v1/leaderboard/top?count=" + std::to_string(count)
            : "/v1/leaderboard/around/" + identity_->id + "?count=" + std::to_string(count);
    const auto call = Start({"GET", path, {}, "", ""});
    answers_.ScheduleWhen(
        [call] { return Done(call); },
        [alive = std::weak_ptr<int>(alive_), this, call, top, id = query.leaderboardId,
         answer = std::move(answer)] {
            if (!alive.lock()) return;
            const HttpResponse r = Take(call);
            std::map<std::string, std::string> names;
            // Any status but 200 and any malformed body end up the same way, as no entries.
            const auto entries = r.status == 200 ? EntriesOf(r.body, names) : std::nullopt;
            ScoreData data;
            data.leaderboardId = id;
            if (entries) {
                stale_ = false;
                KeepBoard(*entries, top, names);
                data.valid = true;
                data.scores = *entries;
            } else {
                // Out of reach (or a damaged answer): the last list this player had, not current.
                stale_ = true;
                Debug("the leaderboard is the one kept (" +
                      (r.status ? "status " + std::to_string(r.status) : r.error) + ")");
                // Valid here as well, so a caller tells a kept list from a fresh one by
                // BoardIsStale. The list is empty if none was ever kept.
                data.valid = true;
                data.scores = top ? board_.top : board_.around;
            }
            // playerScore is set only when the player is among the rows received.
            for (const ScoreEntry& e : data.scores)
                if (e.userId == identity_->id) data.playerScore = e;
            // Counts the rows in this answer, not all the scores the server holds.
            data.totalScores = static_cast<int>(data.scores.size());
            answer(data);
        });
}

void OnlineGameServices::LoadUsers(const std::vector<std::string>& userIds, UsersAnswer answer) {
    // Names come with the board's entries; only players it has not named are asked for.
    std::vector<std::pair<std::string, std::shared_ptr<Call>>> asked;
    if (Provides()) {
        for (const std::string& id : userIds) {
            const bool known = board_.names.count(id) || (identity_ && id == identity_->id);
            const bool already = std::any_of(asked.begin(), asked.end(),
                                             [&](const auto& a) { return a.first == id; });
            // An id over 64 bytes is not asked for, and is left out of the answer unless its name
            // is already known.
            if (!known && !already && id.size() <= 64)
                asked.emplace_back(id, Start({"GET", "/v1/players/" + id, {}, "", ""}));
        }
    }
    answers_.ScheduleWhen(
        [asked] {
            // True for an empty list, so when every name is known the answer waits for no request.
            return std::all_of(asked.begin(), asked.end(),
                               [](const auto& a) { return Done(a.second); });
        },
        [alive = std::weak_ptr<int>(alive_), this, asked, userIds, answer = std::move(answer)] {
            std::vector<UserProfile> profiles;
            if (alive.lock() && Provides()) {
                for (const auto& [id, call] : asked) {
                    const HttpResponse r = Take(call);
                    const Value body = Parse(r.body);
                    // A failed lookup is passed over, and that player is missing from the answer.
                    // A name found here stays in memory and reaches the file with the next
                    // KeepBoard.
                    if (r.status == 200 && IsFilledText(body, "name"))
                        board_.names[id] = TextOf(body, "name");
                }
                std::vector<std::string> seen;
                for (const std::string& id : userIds) {
                    // Repeated ids are answered once, in order of first appearance: b, a, b gives
                    // b, a.
                    if (std::find(seen.begin(), seen.end(), id) != seen.end()) continue;
                    seen.push_back(id);
                    if (identity_ && id == identity_->id)
                        profiles.push_back({id, identity_->name});
                    else if (const auto it = board_.names.find(id); it != board_.names.end())
                        profiles.push_back({id, it->second});
                }
            }
            answer(profiles);
        });
}

// The first call sends the request and returns null; later calls return whatever the slot holds,
// so callers ask again until the picture is there.
std::shared_ptr<const Pixmap> OnlineGameServices::Picture(std::string_view userId) {
    auto slot = pictures_.find(userId);
    if (slot == pictures_.end()) slot = pictures_.emplace(std::string(userId), PictureSlot{}).first;
    // While the services are inactive `requested` stays false, so a later call can still ask.
    if (slot->second.requested || !Provides() || userId.size() > 64) return slot->second.picture;
    // Stays set after a failure too, so each player's picture is requested at most once by this
    // object.
    slot->second.requested = true;
    const std::string id(userId);
    Background({"GET", "/v1/players/" + id + "/picture.png", {}, "", ""},
               [this, id](const HttpResponse& r) {
                   if (r.status != 200) return;  // it stays absent, as a player without one
                   // A body that does not decode leaves the picture null, just like a refused
                   // request.
                   if (auto pixmap = DecodePng(r.body))
                       pictures_[id].picture = std::make_shared<const Pixmap>(std::move(*pixmap));
               });
    return nullptr;
}

}  // namespace engine::sdk
