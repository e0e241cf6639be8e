// The API against a real beetle-server on a loopback port of its own, once for each store (its
// SQLite file in a temporary folder, or a redis-server of the test's own): sign-in, names, a
// recorded ride verified and ranked (and refused when tampered with, of other rules, cut short, or
// sent back sooner than it lasts), the leaderboard, the limits on every request, the rate limit,
// CORS, and a restart that keeps what was acknowledged; and two servers on one Redis as one. The
// ride is recorded headless with autoplay by the game itself, once a process, by the tests that
// post it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "app/driver/driven_run.h"
#include "content/game_scenes.h"
#include "platform/replay/base64.h"
#include "platform/replay/ride_reader.h"
#include "platform/replay/ride_shelf.h"
#include "platform/replay/ride_writer.h"
#include "platform/store/durable_file.h"
#include "platform/store/temp_folder.h"
#include "scenes/scene_names.h"
#include "server/answer_body.h"
#include "server/served_store.h"
#include "server/server_process.h"
#include "support/recorded_ride.h"

namespace {

using nlohmann::json;
using testing_support::Body;
using testing_support::HttpAnswer;
using testing_support::ServedStore;
using testing_support::ServerProcess;
using testing_support::TempFolder;

// A missing key, a value of another type and a body that is no object all give an empty text, so a
// wrong answer shows as a failed comparison and not as an exception.
std::string Text(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Gives -1 for whatever is not an integer, null included, a value that no rank or score expected
// here has.
std::int64_t Number(const json& body, const char* key) {
    const auto it = body.find(key);
    return it != body.end() && it->is_number_integer() ? it->get<std::int64_t>() : -1;
}

// The recording with its header or frames changed, written again as the recorder would.
std::string Rewritten(const std::string& file,
                      const std::function<void(engine::RideRecording&)>& change) {
    // Goes through the real reader and writer, so the result is a well-formed file and the server
    // has to judge what it says, not how it is packed. Empty when the file cannot be read.
    std::string error;
    auto ride = engine::ReadWholeRide(file, error);
    EXPECT_TRUE(ride) << error;
    if (!ride) return {};
    change(*ride);
    engine::RideWriter writer;
    // The frames go in before Finish(), which takes the header as changed.
    for (const auto& frame : ride->frames)
        writer.Add(frame);
    return writer.Finish(ride->header);
}

// A signed-in player as the client knows them. auth() builds a new list each time, so callers may
// add a Content-Type to theirs.
struct Player {
    std::string id;
    std::string name;
    std::string token;
    std::vector<std::pair<std::string, std::string>> auth() const {
        return {{"Authorization", "Bearer " + token}};
    }
};

// The parameter names the store. Each test gets a new store, data folder and server, so ranks and
// metrics start from nothing; only the recorded ride is shared. SetUp() starts a plain server, and
// a test that needs other flags or a restart calls Start() again.
class ServerApi : public testing::TestWithParam<const char*> {
  public:
    // The game's ride, recorded the first time a test asks (the others need none).
    static const std::string& Ride() {
        // The recording is static, so both stores' runs and the two-server test post the same
        // bytes. Stated() is filled here too.
        if (!ride_.empty()) return ride_;
        ride_ = testing_support::RecordRide(3, beetle::OfferChoice::Decline);
        const engine::RideCheck check = engine::CheckRide(ride_);
        EXPECT_TRUE(check.header) << check.error;
        if (check.header) stated_ = check.header->finalScore;
        return ride_;
    }
    // Stays 0 until Ride() has recorded, so ask for the ride first.
    static std::int64_t Stated() { return stated_; }

  protected:
    void SetUp() override {
        // The store comes before the server, whose arguments hold the store's address. A fatal
        // failure here or in Start() keeps the test body from running.
        ASSERT_EQ(store_.error(), "");
        Start();
    }
    void Start(const std::vector<std::string>& extra = {}) {
        // Lets go of the old server before making the new one. Assigning over it would have both
        // alive for a moment on the same data folder.
        server_.reset();
        std::vector<std::string> args = store_.args();
        // The store's arguments are put in every time, so a restart with other flags still finds
        // the same data.
        args.insert(args.end(), extra.begin(), extra.end());
        server_ = std::make_unique<ServerProcess>(data_.path().string(), args);
        ASSERT_GT(server_->port(), 0) << "the server did not say where it listens";
    }

    // The checks are non-fatal: after a failed sign-in the player's fields are empty and the later
    // calls fail in turn.
    Player SignIn() {
        const HttpAnswer answer = server_->Call("POST", "/v1/players");
        EXPECT_EQ(answer.status, 201) << answer.body;
        const json body = Body(answer);
        return {Text(body, "id"), Text(body, "name"), Text(body, "token")};
    }
    // Sends the ride as raw bytes, one of the two forms the route takes; the other is base64 in a
    // JSON object.
    HttpAnswer PostRide(const Player& player, const std::string& ride) {
        auto headers = player.auth();
        headers.emplace_back("Content-Type", "application/octet-stream");
        return server_->Call("POST", "/v1/scores", ride, headers);
    }
    // Returns the ids in board order and checks each entry on the way, so a caller that compares
    // only ids has also had the ranks and names checked.
    std::vector<std::string> BoardIds(const std::string& path) {
        const HttpAnswer answer = server_->Call("GET", path);
        EXPECT_EQ(answer.status, 200) << path << ": " << answer.body;
        std::vector<std::string> ids;
        const json body = Body(answer);
        const auto entries = body.find("entries");
        if (entries == body.end() || !entries->is_array()) return ids;
        for (const auto& e : *entries) {
            // The rank follows from how many ids are already kept, so the check must come before
            // the push: with rankBase_ at 0, the second entry finds one id and must have rank 2.
            EXPECT_EQ(Number(e, "rank"), static_cast<std::int64_t>(ids.size()) + 1 + rankBase_);
            EXPECT_FALSE(Text(e, "name").empty());
            ids.push_back(Text(e, "id"));
        }
        return ids;
    }

    // Inline, so the class can define them in place; one copy serves the whole process.
    static inline std::string ride_;
    static inline std::int64_t stated_ = 0;
    // Members are destroyed in reverse order: the server goes first, then its data folder, and the
    // store with any Redis behind it last.
    ServedStore store_{GetParam()};
    TempFolder data_;
    std::unique_ptr<ServerProcess> server_;
    std::int64_t rankBase_ = 0;
};

TEST_P(ServerApi, SignInMakesAPlayerWithAFreshTokenAndAName) {
    const Player a = SignIn();
    const Player b = SignIn();
    // The lengths are part of the API: 16 characters of id and 64 of token.
    EXPECT_EQ(a.id.size(), 16u);
    EXPECT_EQ(a.token.size(), 64u);
    EXPECT_NE(a.id, b.id);
    EXPECT_NE(a.token, b.token);
    EXPECT_FALSE(a.name.empty());
    const HttpAnswer profile = server_->Call("GET", "/v1/players/" + a.id);
    ASSERT_EQ(profile.status, 200);
    const json body = Body(profile);
    EXPECT_EQ(Text(body, "name"), a.name);
    // The field has to be there and hold null, since [] on a const json may not be asked for a key
    // that is absent.
    EXPECT_TRUE(body["bestScore"].is_null());
    EXPECT_TRUE(body["rank"].is_null());
    EXPECT_EQ(body.find("token"), body.end());  // the token is given once, at sign-in
    // An id of the right form that nobody has and a text that is no id at all get the same 404.
    EXPECT_EQ(server_->Call("GET", "/v1/players/0123456789abcdef").status, 404);
    EXPECT_EQ(server_->Call("GET", "/v1/players/not-an-id").status, 404);
}

TEST_P(ServerApi, APictureIsPaintedForEachPlayerAndCachedByItsTag) {
    const Player a = SignIn();
    const std::string path = "/v1/players/" + a.id + "/picture.png";
    const HttpAnswer first = server_->Call("GET", path);
    ASSERT_EQ(first.status, 200);
    EXPECT_EQ(first.headers.at("content-type"), "image/png");
    // The eight bytes every PNG file starts with.
    EXPECT_EQ(first.body.substr(0, 8), "\x89PNG\r\n\x1a\n");
    const std::string tag = first.headers.at("etag");
    EXPECT_FALSE(tag.empty());
    // Asking twice must give the same bytes and the same tag, or a client's cached copy would
    // never be confirmed.
    const HttpAnswer again = server_->Call("GET", path);
    EXPECT_EQ(again.body, first.body);
    EXPECT_EQ(again.headers.at("etag"), tag);
    // With its own tag the client gets a 304 and no body; with a different tag, below, the picture
    // is sent in full.
    const HttpAnswer cached = server_->Call("GET", path, "", {{"If-None-Match", tag}});
    EXPECT_EQ(cached.status, 304);
    EXPECT_TRUE(cached.body.empty());
    EXPECT_EQ(server_->Call("GET", path, "", {{"If-None-Match", "\"other\""}}).status, 200);
    EXPECT_EQ(server_->Call("GET", "/v1/players/0123456789abcdef/picture.png").status, 404);
}

TEST_P(ServerApi, NamesAreTrimmedAndBadOnesRefused) {
    const Player a = SignIn();
    auto rename = [&](const std::string& body) {
        return server_->Call("PATCH", "/v1/players/me", body, a.auth());
    };
    // The two escaped bytes are one letter in UTF-8. The spaces around the name go, and the letter
    // must come back unharmed.
    const HttpAnswer good = rename(json{{"name", "  Zo\xC3\xAB  "}}.dump());
    ASSERT_EQ(good.status, 200) << good.body;
    EXPECT_EQ(Text(Body(server_->Call("GET", "/v1/players/" + a.id)), "name"), "Zo\xC3\xAB");

    // Bodies with a broken form are written out by hand, since dump() yields only valid JSON. Some
    // literals are cut in two after an escape because the "b" that follows is itself a hex digit
    // and would be read into it. Text that does not parse, or is no object, is bad_json; an
    // unknown field is bad_field; a missing, mistyped or unfit name is bad_name.
    const struct {
        std::string body;
        const char* error;
    } bad[] = {
        {json{{"name", ""}}.dump(), "bad_name"},
        {json{{"name", "   "}}.dump(), "bad_name"},
        {json{{"name", std::string(21, 'a')}}.dump(), "bad_name"},
        {json{{"name", "a\tb"}}.dump(), "bad_name"},
        {json{{"name",
               "a\xE2\x80\x8B"
               "b"}}
             .dump(),
         "bad_name"},  // zero-width space
        {json{{"name",
               "\xE2\x80\xAE"
               "ba"}}
             .dump(),
         "bad_name"},  // bidi override
        {R"({"name":"a\u0000b"})", "bad_name"},
        {R"({"name":"\ud800"})", "bad_json"},  // a lone surrogate is no JSON text
        {R"({"name":42})", "bad_name"},
        {R"({})", "bad_name"},
        {R"({"name":"Ada","admin":true})", "bad_field"},
        {R"(["Ada"])", "bad_json"},
        {R"({"name":)", "bad_json"},
        {"", "bad_json"},
    };
    for (const auto& c : bad) {
        SCOPED_TRACE(c.body);
        const HttpAnswer answer = rename(c.body);
        EXPECT_EQ(answer.status, 400);
        EXPECT_EQ(Text(Body(answer), "error"), c.error);
        EXPECT_FALSE(Text(Body(answer), "message").empty());
    }
    // None of the refused names touched the one stored before them.
    EXPECT_EQ(Text(Body(server_->Call("GET", "/v1/players/" + a.id)), "name"), "Zo\xC3\xAB");
}

TEST_P(ServerApi, WritesNeedTheToken) {
    const Player a = SignIn();
    const std::string name = json{{"name", "Ada"}}.dump();
    // Near misses around the true header: none, no scheme, a scheme with nothing after it, a token
    // of the right length that was not given out, one character short, one too many, and another
    // scheme.
    const std::vector<std::vector<std::pair<std::string, std::string>>> wrong = {
        {},
        {{"Authorization", a.token}},
        {{"Authorization", "Bearer "}},
        {{"Authorization", "Bearer " + std::string(64, '0')}},
        {{"Authorization", "Bearer " + a.token.substr(0, 63)}},
        {{"Authorization", "Bearer " + a.token + "0"}},
        {{"Authorization", "Basic " + a.token}},
    };
    for (const auto& headers : wrong) {
        // The first entry has no headers, so headers[0] may be read only after the check for
        // empty.
        SCOPED_TRACE(headers.empty() ? "no header" : headers[0].second);
        EXPECT_EQ(server_->Call("PATCH", "/v1/players/me", name, headers).status, 401);
        // The body is no ride and has no Content-Type, yet the answer is 401: the token is judged
        // before the body.
        EXPECT_EQ(server_->Call("POST", "/v1/scores", "a ride", headers).status, 401);
        EXPECT_EQ(server_->Call("POST", "/v1/crash-reports", "boom", headers).status, 401);
    }
    // The same name and report pass with the true token, so the header alone caused the refusals.
    EXPECT_EQ(server_->Call("PATCH", "/v1/players/me", name, a.auth()).status, 200);
    EXPECT_EQ(server_->Call("POST", "/v1/crash-reports", "boom", a.auth()).status, 201);
}

TEST_P(ServerApi, AVerifiedRideIsRankedAndKeptAcrossARestart) {
    const Player a = SignIn();
    const Player b = SignIn();
    // Called before stated_ is compared, as the call is what fills it in.
    const std::string& ride = Ride();
    ASSERT_FALSE(ride.empty());
    const HttpAnswer first = PostRide(a, ride);
    ASSERT_EQ(first.status, 201) << first.body;
    EXPECT_EQ(Number(Body(first), "score"), stated_);
    EXPECT_EQ(Number(Body(first), "rank"), 1);
    // The same score in base64 inside JSON, later: the tie goes to who reached it first.
    auto headers = b.auth();
    headers.emplace_back("Content-Type", "application/json");
    const HttpAnswer second = server_->Call(
        "POST", "/v1/scores", json{{"recording", engine::ToBase64(ride)}}.dump(), headers);
    ASSERT_EQ(second.status, 201) << second.body;
    EXPECT_EQ(Number(Body(second), "score"), stated_);
    EXPECT_EQ(Number(Body(second), "rank"), 2);
    // The same ride again (a client that never had the answer sends it once more): taken
    // already, answered so, and neither counted again nor played.
    const HttpAnswer again = PostRide(a, ride);
    // 200 and not 201, because nothing new was made; the player's rank stays as it was.
    EXPECT_EQ(again.status, 200) << again.body;
    EXPECT_EQ(Body(again).value("duplicate", false), true);
    EXPECT_EQ(Number(Body(again), "rank"), 1);
    // A's next ride came back sooner than it lasts: its clock was slowed, it is not played.
    const HttpAnswer tooSoon = PostRide(
        a, Rewritten(ride, [](engine::RideRecording& r) { r.header.language = "Turkish"; }));
    // Only the header's language differs, which makes the file another ride and not a duplicate,
    // while its frames last as long as before.
    EXPECT_EQ(tooSoon.status, 422) << tooSoon.body;
    EXPECT_EQ(Text(Body(tooSoon), "reason"), "too_fast");

    EXPECT_EQ(BoardIds("/v1/leaderboard/top?count=10"), (std::vector<std::string>{a.id, b.id}));
    EXPECT_EQ(BoardIds("/v1/leaderboard/top?count=1"), (std::vector<std::string>{a.id}));
    EXPECT_EQ(BoardIds("/v1/leaderboard/around/" + b.id + "?count=2"),
              (std::vector<std::string>{a.id, b.id}));
    // Two rides at once, each in an engine of its own on the server's verifiers.
    const Player c = SignIn();
    const Player d = SignIn();
    HttpAnswer forC, forD;
    // Two new players, so neither post meets the other's earlier ride or limit. The thread writes
    // forD, which may be read only after the join.
    std::thread other([&] { forD = PostRide(d, ride); });
    forC = PostRide(c, ride);
    other.join();
    ASSERT_EQ(forC.status, 201) << forC.body;
    ASSERT_EQ(forD.status, 201) << forD.body;
    EXPECT_EQ(Number(Body(forC), "score"), stated_);
    EXPECT_EQ(Number(Body(forD), "score"), stated_);
    // Either may finish first, so only the sum is certain: ranks 3 and 4 in some order make 7. A
    // shared rank, such as 3 and 3, would give 6.
    EXPECT_EQ(Number(Body(forC), "rank") + Number(Body(forD), "rank"), 3 + 4);
    EXPECT_EQ(BoardIds("/v1/leaderboard/top?count=2"), (std::vector<std::string>{a.id, b.id}));
    const Player e = SignIn();  // no score yet: nothing around them
    EXPECT_TRUE(BoardIds("/v1/leaderboard/around/" + e.id).empty());
    // A player without a score gets an empty board with status 200, above; an id nobody has gets a
    // 404.
    EXPECT_EQ(server_->Call("GET", "/v1/leaderboard/around/0123456789abcdef").status, 404);

    // Acknowledged is on disk: a stopped and started server has it.
    EXPECT_EQ(server_->Stop(), 0);
    Start();
    const json profile = Body(server_->Call("GET", "/v1/players/" + b.id));
    EXPECT_EQ(Number(profile, "bestScore"), stated_);
    EXPECT_EQ(Number(profile, "rank"), 2);
    // The counters belong to the new process, so the one profile read since the restart gives
    // exactly 1; another such read before this line would change it. The route is labelled by its
    // pattern, not by the player's id.
    const std::string metrics = server_->Call("GET", "/metrics").body;
    EXPECT_NE(metrics.find("beetle_requests_total{route=\"/v1/players/{id}\",status=\"200\"} 1"),
              std::string::npos)
        << metrics;
}

TEST_P(ServerApi, WhatWasAcknowledgedOutlivesAKill) {
    const Player a = SignIn();
    const HttpAnswer renamed =
        server_->Call("PATCH", "/v1/players/me", json{{"name", "Kept"}}.dump(), a.auth());
    ASSERT_EQ(renamed.status, 200);
    // Unlike Stop(), this leaves the server no chance to write anything more, so the name must
    // have been kept by the time the 200 was sent.
    server_->Kill();
    Start();
    EXPECT_EQ(Text(Body(server_->Call("GET", "/v1/players/" + a.id)), "name"), "Kept");
    EXPECT_EQ(
        server_->Call("PATCH", "/v1/players/me", json{{"name", "Again"}}.dump(), a.auth()).status,
        200);  // the token still signs in
}

TEST_P(ServerApi, RidesThatDoNotPlayToTheirScoreAreRefusedWithTheReason) {
    const Player a = SignIn();
    const std::string& ride = Ride();
    ASSERT_FALSE(ride.empty());
    // The first three are well-formed files that say something untrue or incomplete, and the last
    // two cannot be read as a ride. Cutting keeps the first eighth of the frames under the old
    // header, so the replay runs out before the ride ends.
    const struct {
        const char* what;
        std::string ride;
        const char* reason;
    } cases[] = {
        {"a higher stated score",
         Rewritten(ride, [](engine::RideRecording& r) { r.header.finalScore += 1000; }),
         "tampered"},
        {"other rules",
         Rewritten(ride, [](engine::RideRecording& r) { r.header.rulesVersion += 1; }),
         "rules_version"},
        {"cut short",
         Rewritten(ride, [](engine::RideRecording& r) { r.frames.resize(r.frames.size() / 8); }),
         "not_finished"},
        {"not a ride", std::string("not a ride at all"), "unreadable"},
        {"bytes after the end", ride + "x", "unreadable"},
    };
    // All five go out as one player, which fits in the six submissions a minute; from a seventh
    // case on, the answer would be 429.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const HttpAnswer answer = PostRide(a, c.ride);
        EXPECT_EQ(answer.status, 422) << answer.body;
        EXPECT_EQ(Text(Body(answer), "reason"), c.reason);
        EXPECT_FALSE(Text(Body(answer), "message").empty());
    }
    EXPECT_TRUE(BoardIds("/v1/leaderboard/top").empty());
    // The server is this test's own, so its counts are exact: one tampered, two unreadable and
    // five refusals in all.
    const std::string metrics = server_->Call("GET", "/metrics").body;
    EXPECT_NE(metrics.find("beetle_refusals_total{reason=\"tampered\"} 1"), std::string::npos);
    EXPECT_NE(metrics.find("beetle_refusals_total{reason=\"unreadable\"} 2"), std::string::npos);
    EXPECT_NE(metrics.find("beetle_verifications_total{result=\"refused\"} 5"), std::string::npos)
        << metrics;
}

TEST_P(ServerApi, EveryRequestIsHeldToItsLimits) {
    const Player a = SignIn();
    auto json_auth = a.auth();
    json_auth.emplace_back("Content-Type", "application/json");
    // Sizes are in bytes: 400 << 10 is 409600 and 300 << 10 is 307200. Seven of the cases post to
    // /v1/scores as the same player, and the seventh still gets its 415 and not a 429, so a
    // request refused for its form uses up no submission. For the board, 100 is the largest count
    // taken and 101 is refused. A known path with the wrong method is a 405, an unknown path a
    // 404.
    const struct {
        const char* method;
        std::string path;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers;
        int status;
    } cases[] = {
        {"POST", "/v1/players", std::string(5000, ' '), {}, 413},
        {"POST", "/v1/players", "{\"x\":1}", {}, 400},
        {"POST", "/v1/players", "{", {}, 400},
        {"PATCH", "/v1/players/me", std::string(5000, 'a'), a.auth(), 413},
        {"POST", "/v1/scores", std::string(400 << 10, 'r'), a.auth(), 413},  // past every limit
        {"POST",
         "/v1/scores",
         std::string(300 << 10, 'r'),
         {a.auth()[0], {"Content-Type", "application/octet-stream"}},
         413},  // past a ride's
        {"POST", "/v1/scores", "{\"recording\":", json_auth, 400},
        {"POST", "/v1/scores", "{\"recording\":\"***\"}", json_auth, 400},
        {"POST", "/v1/scores", "{\"recording\":7}", json_auth, 400},
        {"POST", "/v1/scores", "{\"recording\":\"\",\"score\":1}", json_auth, 400},
        {"POST", "/v1/scores", "a ride", {a.auth()[0], {"Content-Type", "text/plain"}}, 415},
        {"POST", "/v1/crash-reports", std::string(65 << 10, 'c'), a.auth(), 413},
        {"POST", "/v1/crash-reports", "", a.auth(), 400},
        {"GET", "/v1/leaderboard/top?count=0", "", {}, 400},
        {"GET", "/v1/leaderboard/top?count=101", "", {}, 400},
        {"GET", "/v1/leaderboard/top?count=-1", "", {}, 400},
        {"GET", "/v1/leaderboard/top?count=ten", "", {}, 400},
        {"GET", "/v1/leaderboard/top?count=100", "", {}, 200},
        {"GET", "/v1/leaderboard/around/" + a.id + "?count=1000", "", {}, 400},
        {"GET", "/v1/scores", "", {}, 405},
        {"DELETE", "/v1/players/me", "", a.auth(), 405},
        {"GET", "/v2/players", "", {}, 404},
        {"GET", "/healthz", "", {}, 200},
    };
    for (const auto& c : cases) {
        // Names the case by the size of its body, as some bodies are hundreds of kilobytes long.
        SCOPED_TRACE(std::string(c.method) + " " + c.path + " (" + std::to_string(c.body.size()) +
                     " bytes)");
        const HttpAnswer answer = server_->Call(c.method, c.path, c.body, c.headers);
        EXPECT_EQ(answer.status, c.status) << answer.body;
        // Each refusal has to carry an error code in its JSON body, not just a status.
        if (answer.status >= 400) {
            EXPECT_FALSE(Text(Body(answer), "error").empty()) << answer.body;
        }
    }
    // Nothing above was counted as a submission or a player's change.
    EXPECT_EQ(Text(Body(server_->Call("GET", "/v1/players/" + a.id)), "name"), a.name);
}

TEST_P(ServerApi, SixSubmissionsAMinuteAndThenTooMany) {
    const Player a = SignIn();
    const Player b = SignIn();
    // Refused rides count towards the limit as well: these six use up the player's minute without
    // one being ranked.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(PostRide(a, "not a ride").status, 422);
    const HttpAnswer limited = PostRide(a, "not a ride either");
    EXPECT_EQ(limited.status, 429);
    EXPECT_EQ(Text(Body(limited), "error"), "rate_limited");
    // Tells the client when to try again; only its presence is checked, as the wait depends on the
    // clock.
    EXPECT_EQ(limited.headers.count("retry-after"), 1u);
    EXPECT_EQ(PostRide(b, "not a ride").status, 422);  // another player's minute is their own
    // The limited submission was not played.
    const std::string metrics = server_->Call("GET", "/metrics").body;
    // Seven is six from the first player and one from the second. The limited post is missing here
    // and shows up under refusals instead.
    EXPECT_NE(metrics.find("beetle_verifications_total{result=\"refused\"} 7"), std::string::npos);
    EXPECT_NE(metrics.find("beetle_refusals_total{reason=\"rate_limited\"} 1"), std::string::npos);
}

TEST_P(ServerApi, OnlyTheConfiguredPageOriginsAreAnsweredAcrossOrigins) {
    // Replaces the server from SetUp(), which was started without an allowed origin.
    Start({"--origin", "http://127.0.0.1:8080"});
    HttpAnswer preflight = server_->Call(
        "OPTIONS", "/v1/scores", "",
        {{"Origin", "http://127.0.0.1:8080"}, {"Access-Control-Request-Method", "POST"}});
    EXPECT_EQ(preflight.status, 204);
    EXPECT_EQ(preflight.headers["access-control-allow-origin"], "http://127.0.0.1:8080");
    // Writes carry their token in this header, and a browser sends it across origins only if the
    // preflight answer allows it.
    EXPECT_NE(preflight.headers["access-control-allow-headers"].find("Authorization"),
              std::string::npos);
    HttpAnswer read =
        server_->Call("GET", "/v1/leaderboard/top", "", {{"Origin", "http://127.0.0.1:8080"}});
    EXPECT_EQ(read.headers["access-control-allow-origin"], "http://127.0.0.1:8080");
    const HttpAnswer other =
        server_->Call("GET", "/v1/leaderboard/top", "", {{"Origin", "http://127.0.0.2:8080"}});
    // The request is still served; without the allow header it is the browser that keeps the
    // answer from the page.
    EXPECT_EQ(other.status, 200);
    EXPECT_EQ(other.headers.count("access-control-allow-origin"), 0u);
    // A preflight from an origin that was not configured is refused outright, unlike the plain
    // read above.
    EXPECT_EQ(
        server_->Call("OPTIONS", "/v1/scores", "", {{"Origin", "http://127.0.0.2:8080"}}).status,
        403);
}

// Two servers on one Redis are one service: a player made on one signs in on the other, a ride
// sent to either ranks on the board both show, and the rate limit counts what both took.
TEST(ServersOnOneRedis, AreOneServiceWithOneBoardAndOneLimit) {
    // Outside the fixture, as it needs two servers at once and only Redis can be shared this way.
    // The store is declared before the servers, so it outlives them.
    ServedStore store("redis");
    ASSERT_EQ(store.error(), "");
    // A folder each, so whatever one server knows of the other's players has come through Redis.
    TempFolder dataA, dataB;
    const ServerProcess a(dataA.path().string(), store.args());
    const ServerProcess b(dataB.path().string(), store.args());
    ASSERT_GT(a.port(), 0);
    ASSERT_GT(b.port(), 0);
    auto signIn = [](const ServerProcess& server) {
        const HttpAnswer answer = server.Call("POST", "/v1/players");
        EXPECT_EQ(answer.status, 201) << answer.body;
        const json body = Body(answer);
        return Player{Text(body, "id"), Text(body, "name"), Text(body, "token")};
    };
    auto post = [](const ServerProcess& server, const Player& player, const std::string& ride) {
        auto headers = player.auth();
        headers.emplace_back("Content-Type", "application/octet-stream");
        return server.Call("POST", "/v1/scores", ride, headers);
    };
    auto topIds = [](const ServerProcess& server) {
        std::vector<std::string> ids;
        const json body = Body(server.Call("GET", "/v1/leaderboard/top"));
        for (const auto& e : body.value("entries", json::array()))
            ids.push_back(Text(e, "id"));
        return ids;
    };
    const Player p = signIn(a);
    const Player q = signIn(b);
    // Signed in on one server, renamed through the other and read back from the first, so both the
    // token and the change have to be shared.
    EXPECT_EQ(
        b.Call("PATCH", "/v1/players/me", json{{"name", "Made on A"}}.dump(), p.auth()).status,
        200);
    EXPECT_EQ(Text(Body(a.Call("GET", "/v1/players/" + p.id)), "name"), "Made on A");

    // The fixture's recording, made now if no earlier test in this process has asked for it.
    const std::string& ride = ServerApi::Ride();
    ASSERT_FALSE(ride.empty());
    const HttpAnswer onB = post(b, p, ride);
    ASSERT_EQ(onB.status, 201) << onB.body;
    EXPECT_EQ(Number(Body(onB), "rank"), 1);
    const HttpAnswer onA = post(a, q, ride);
    ASSERT_EQ(onA.status, 201) << onA.body;
    EXPECT_EQ(Number(Body(onA), "rank"), 2);  // the same score, reached later on the other
    EXPECT_EQ(topIds(a), (std::vector<std::string>{p.id, q.id}));
    EXPECT_EQ(topIds(b), topIds(a));
    // The same ride again is a duplicate; another ride as long is too fast: B's bounds A's.
    EXPECT_EQ(Body(post(a, p, ride)).value("duplicate", false), true);
    const std::string again =
        Rewritten(ride, [](engine::RideRecording& r) { r.header.language = "Turkish"; });
    // The accepted ride went to the other server, so this one can find the new one too fast only
    // from what the store holds.
    EXPECT_EQ(Text(Body(post(a, p, again)), "reason"), "too_fast");

    // A new player, because the other two have already used up some of their submissions.
    const Player r = signIn(a);
    // Even turns go to b and odd ones to a, three each. Neither server has seen six by itself, so
    // the refusals below can come only from a shared count.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(post(i % 2 ? a : b, r, "not a ride").status, 422);
    EXPECT_EQ(post(a, r, "not a ride").status, 429);
    EXPECT_EQ(post(b, r, "not a ride").status, 429);
}

// Runs every TEST_P above once for each store.
INSTANTIATE_TEST_SUITE_P(Stores, ServerApi, testing::Values("sqlite", "redis"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // The store's name becomes the end of the test's name, where
                             // GoogleTest allows only letters, digits and underscores; another
                             // store's name has to keep to that.
                             return std::string(info.param);
                         });

}  // namespace
