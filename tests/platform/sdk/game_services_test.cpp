// Game services as the leaderboard relies on them: sign-in answers once in a later frame and
// fails by a setting; reports and queries work only while signed in and on the game's
// leaderboard; the two queries (top three, eleven around the player) come from a table kept
// in the data folder; profiles of known players come in the order asked, and their pictures
// arrive a while after they were first asked for.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/sdk/game_services.h"
#include "platform/sdk/leaderboard_file.h"
#include "platform/store/temp_folder.h"
#include "sdk_fixture.h"

namespace {

using namespace engine::sdk;
using testing_support::SdkTest;
using testing_support::TempFolder;

// Drives the game services through their static calls on stepped frames and checks what comes back
// through callbacks, the log and the stored table. The order matters: UseSdk where a test needs
// its own settings, then SignIn, then reports and queries, whose answers arrive only as frames are
// stepped. Calling UseSdk again stands for the next run, so a score still there afterwards came
// from the data folder or the keeper. With nothing kept, the table starts with the rivals alone,
// and the player gains a row with the first successful report.
const std::string Board = AccountSettings{}.leaderboardId;

class GameServicesTest : public SdkTest {
  protected:
    // Initialize returns an error or nothing, so false here means success. One second is more than
    // the default sign-in delay. A failed ASSERT leaves only this helper, and the test that called
    // it goes on.
    void SignIn() {
        ASSERT_FALSE(GameServices::Initialize());
        GameServices::Activate();
        GameServices::Authenticate([](bool, const std::string&) {});
        StepSeconds(1);
        ASSERT_TRUE(GameServices::IsAuthenticated());
    }
    // The callback writes to this function's locals, so the answer has to arrive within the three
    // frames stepped here. A refused query is answered too, once, with valid false.
    ScoreData Query(LeaderboardStart start, int rows) {
        ScoreData got;
        int calls = 0;
        GameServices::LoadScores({Board, start, rows}, [&](const ScoreData& d) {
            got = d;
            ++calls;
        });
        EXPECT_EQ(calls, 0) << "answered inside the call";
        Step(3);
        EXPECT_EQ(calls, 1);
        return got;
    }
    bool Report(std::int64_t score, const std::string& board = Board) {
        int calls = 0;
        bool success = false;
        GameServices::ReportScore(score, board, [&](bool s) {
            success = s;
            ++calls;
        });
        Step(3);
        EXPECT_EQ(calls, 1);
        return success;
    }
};

TEST_F(GameServicesTest, SignInAnswersOnceInALaterFrameAndFailsByASetting) {
    struct Case {
        bool succeeds;
        bool initializeFails;
        bool signedIn;
        std::string error;
    };
    // The third row would sign in by its first setting, but the failed Initialize wins, and
    // Authenticate answers that the services are not active.
    const Case cases[] = {
        {true, false, true, ""},
        {false, false, false, "The player cancelled the sign-in."},
        {true, true, false, "game services are not active"},
    };
    for (const Case& c : cases) {
        SdkSetup setup;
        setup.gameServices.signInSucceeds = c.succeeds;
        setup.gameServices.initializeFails = c.initializeFails;
        UseSdk(setup);
        EXPECT_EQ(GameServices::Initialize().has_value(), c.initializeFails);
        GameServices::Activate();
        std::vector<std::pair<bool, std::string>> answers;
        GameServices::Authenticate(
            [&](bool ok, const std::string& error) { answers.emplace_back(ok, error); });
        // One frame is shorter than the sign-in delay, so the answer must still be pending; the
        // full second then brings exactly one.
        Step();
        EXPECT_TRUE(answers.empty()) << "before its delay";
        EXPECT_FALSE(GameServices::IsAuthenticated());
        StepSeconds(1);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], std::make_pair(c.signedIn, c.error));
        EXPECT_EQ(GameServices::IsAuthenticated(), c.signedIn);
        EXPECT_EQ(GameServices::LocalUser().id, c.signedIn ? "local-player" : "");
    }
}

TEST_F(GameServicesTest, NothingIsReportedOrLoadedWhileSignedOut) {
    EXPECT_FALSE(Report(5000));
    EXPECT_FALSE(Query(LeaderboardStart::TopScores, 3).valid);
    SignIn();
    EXPECT_TRUE(Query(LeaderboardStart::TopScores, 3).valid);
    // The refused 5000 must not have left a row: a stored score would make this one more than the
    // rivals.
    EXPECT_EQ(GameServices::Backend().table().rows().size(), RivalPlayers().size());
}

TEST_F(GameServicesTest, OnlyTheGamesPublicAllTimeListAnswers) {
    SignIn();
    EXPECT_FALSE(Report(5000, "another-board"));
    ScoreData got;
    GameServices::LoadScores({"another-board"}, [&](const ScoreData& d) { got = d; });
    Step();
    EXPECT_FALSE(got.valid);
    GameServices::LoadScores({Board, LeaderboardStart::TopScores, 3, LeaderboardCollection::Social},
                             [&](const ScoreData& d) { got = d; });
    Step();
    EXPECT_FALSE(got.valid);
    EXPECT_TRUE(engine().log().Contains("public all-time", engine::LogLevel::Warning));
}

TEST_F(GameServicesTest, TheTwoQueriesGiveTheTopThreeAndTheElevenAroundThePlayer) {
    SignIn();
    const ScoreData top = Query(LeaderboardStart::TopScores, 3);
    ASSERT_TRUE(top.valid);
    ASSERT_EQ(top.scores.size(), 3u);
    EXPECT_EQ(top.scores[0].rank, 1);
    EXPECT_EQ(top.scores[2].rank, 3);
    EXPECT_FALSE(top.playerScore);

    ASSERT_TRUE(Report(500'000));  // between the fourth and fifth rival
    const ScoreData around = Query(LeaderboardStart::PlayerCentered, 11);
    ASSERT_TRUE(around.valid);
    EXPECT_EQ(around.scores.size(), RivalPlayers().size() + 1) << "fewer than eleven: all";
    ASSERT_TRUE(around.playerScore);
    // Four rivals are above 500,000, which gives rank 5; the list starts at the first rank, so the
    // player stands at index 4.
    EXPECT_EQ(*around.playerScore, (ScoreEntry{"local-player", 500'000, 5}));
    EXPECT_EQ(around.scores[4], *around.playerScore);
    EXPECT_EQ(around.totalScores, static_cast<int>(RivalPlayers().size() + 1));

    EXPECT_TRUE(Report(100)) << "a lower score is still a successful report";
    // The table keeps the best score: 100 is accepted but does not replace 500,000.
    EXPECT_EQ(GameServices::Backend().table().EntryOf("local-player")->value, 500'000);
}

TEST_F(GameServicesTest, TheLeaderboardIsKeptInTheDataFolderAcrossRuns) {
    TempFolder folder;
    SdkSetup setup;
    setup.dataFolder = folder.path();
    UseSdk(setup);
    SignIn();
    ASSERT_TRUE(Report(2'000'000));
    EXPECT_TRUE(folder.Exists(LeaderboardFileName));
    EXPECT_FALSE(folder.Exists(std::string(LeaderboardFileName) + ".tmp"));

    UseSdk(setup);  // the next run
    SignIn();
    const ScoreData top = Query(LeaderboardStart::TopScores, 3);
    ASSERT_FALSE(top.scores.empty());
    EXPECT_EQ(top.scores[0], (ScoreEntry{"local-player", 2'000'000, 1}));
}

TEST_F(GameServicesTest, ADamagedLeaderboardFileStartsAgainFromTheRivalsWithOneWarning) {
    TempFolder folder;
    folder.Write(LeaderboardFileName, "{\"version\":1,\"rows\":[{\"id\":");
    SdkSetup setup;
    setup.dataFolder = folder.path();
    setup.account = AccountSettings{};  // no settings file warning in the count
    UseSdk(setup);
    SignIn();
    EXPECT_EQ(Query(LeaderboardStart::TopScores, 3).scores.size(), 3u);
    // This second query would log again if the damage were reported on each query; the count below
    // allows one warning in all.
    Query(LeaderboardStart::PlayerCentered, 11);
    EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), 1);
    // A report saves the table, so the damaged text is replaced by one that decodes.
    ASSERT_TRUE(Report(10));
    EXPECT_EQ(LoadLeaderboard(folder.path()).status, LeaderboardLoad::Status::Ok);
}

// The page's storage as the keeper sees it: what it holds, whether it answers reads and takes
// writes, and every write it took.
struct FakeKeeping {
    std::optional<std::string> held;
    // Any text here makes the matching call fail and is handed on as the reason.
    std::string readRefused, writeRefused;
    int writes = 0;
    // Both functions hold this, so the fake must stay at the same address for as long as the SDK
    // may call them.
    LeaderboardKeeper Keeper() {
        // A refused read still carries the held text, so the reader must go by the refusal and not
        // by the text.
        return {[this] {
                    return KeptLeaderboard{held, readRefused};
                },
                [this](std::string_view text) {
                    // A refusal returns before held and writes change, so a refused write leaves
                    // no trace in either.
                    if (!writeRefused.empty()) return writeRefused;
                    held = std::string(text);
                    ++writes;
                    return std::string();
                }};
    }
};

TEST_F(GameServicesTest, AKeptLeaderboardIsReadAndWrittenThroughTheKeeper) {
    // Two rows, fewer than the rivals, so rowsBefore tells a kept table from a fresh one.
    const std::string kept = EncodeLeaderboard(
        {{"rival-a", "Ada", 9'000'000, 1, false}, {"local-player", "You", 1'000, 2, true}});
    struct Case {
        const char* what;
        std::optional<std::string> held;
        std::string readRefused, writeRefused;
        std::size_t rowsBefore;  // the table as the first query finds it
        int warnings;
        bool reported;  // the report of 5,000,000 says success
        int writes;
    };
    const std::size_t rivals = RivalPlayers().size();
    // Damaged text is replaced by the next report, with one write. After a failed read the table
    // also starts from the rivals, but nothing is written: the storage may hold a good table, and
    // here it does, so saving would wipe its two rows.
    const Case cases[] = {
        {"nothing kept yet", std::nullopt, "", "", rivals, 0, true, 1},
        {"a kept table", kept, "", "", 2, 0, true, 1},
        {"damaged text", std::string("{\"version\":1,\"rows\":[{"), "", "", rivals, 1, true, 1},
        {"a storage that cannot be read", kept, "SecurityError", "", rivals, 2, false, 0},
        {"a storage that refuses the write", std::nullopt, "", "QuotaExceededError", rivals, 1,
         false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeKeeping keeping{c.held, c.readRefused, c.writeRefused};
        SdkSetup setup;
        setup.account = AccountSettings{};
        setup.gameServices.keeper = keeping.Keeper();
        UseSdk(setup);
        SignIn();
        EXPECT_EQ(GameServices::Backend().table().rows().size(), c.rowsBefore);
        EXPECT_EQ(Report(5'000'000), c.reported);
        EXPECT_EQ(keeping.writes, c.writes);
        EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), c.warnings);
        if (c.readRefused.empty() && c.writeRefused.empty()) {
            // What was written is the table the next visit starts from.
            ASSERT_TRUE(keeping.held);
            const LeaderboardLoad next = DecodeLeaderboard(*keeping.held);
            ASSERT_EQ(next.status, LeaderboardLoad::Status::Ok);
            EXPECT_EQ(next.rows, GameServices::Backend().table().rows());
        } else {
            EXPECT_EQ(keeping.held, c.held) << "the storage keeps what it held";
        }
    }
}

TEST_F(GameServicesTest, TheNextVisitFindsTheScoreTheKeeperKept) {
    FakeKeeping keeping;
    SdkSetup setup;
    setup.gameServices.keeper = keeping.Keeper();
    UseSdk(setup);
    SignIn();
    ASSERT_TRUE(Report(7'000'000));
    // The setup's keeper still refers to the same keeping, which is all that carries the score
    // over, as this test sets no data folder.
    UseSdk(setup);  // a reload
    SignIn();
    EXPECT_EQ(Query(LeaderboardStart::TopScores, 1).scores.at(0),
              (ScoreEntry{"local-player", 7'000'000, 1}));
}

TEST_F(GameServicesTest, ProfilesOfKnownPlayersComeInTheOrderAsked) {
    SignIn();
    std::vector<UserProfile> got;
    int calls = 0;
    // Five ids give three profiles: "nobody" is unknown and left out, and the second "rival-03"
    // adds nothing, so the first mention sets the place.
    GameServices::LoadUsers({"rival-03", "nobody", "local-player", "rival-01", "rival-03"},
                            [&](const std::vector<UserProfile>& p) {
                                got = p;
                                ++calls;
                            });
    EXPECT_EQ(calls, 0);
    Step(2);
    ASSERT_EQ(calls, 1);
    ASSERT_EQ(got.size(), 3u);
    EXPECT_EQ(got[0].id, "rival-03");
    EXPECT_EQ(got[0].userName, "Cleo Lanehop");
    EXPECT_EQ(got[1].id, "local-player");
    EXPECT_EQ(got[1].userName, "You");
    EXPECT_EQ(got[2].id, "rival-01");
}

TEST_F(GameServicesTest, APictureArrivesAWhileAfterItIsFirstAskedFor) {
    SignIn();
    const UserProfile rival{"rival-02", "Bora Swerve"};
    const UserProfile shy{"rival-06", "Fatma Slipstream"};  // set no picture
    // Time passing alone starts no download; the first image() call below does, and the wait
    // counts from there: 0.25 + 0.25 = 0.5 seconds.
    StepSeconds(2);
    EXPECT_FALSE(rival.image()) << "downloaded before anyone asked";
    EXPECT_FALSE(shy.image());
    Step(1, 0.25);
    EXPECT_FALSE(rival.image());
    Step(1, 0.25);  // 0.5 s after the first read
    const auto picture = rival.image();
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width(), 64);
    EXPECT_EQ(picture->height(), 64);
    EXPECT_EQ(picture->At(32, 32).a, 255);
    EXPECT_EQ(picture->At(0, 0).a, 0) << "a disc, not a square";
    EXPECT_EQ(rival.image(), picture) << "downloaded once";
    StepSeconds(5);
    EXPECT_FALSE(shy.image());
}

TEST_F(GameServicesTest, EachPlayerHasTheSamePictureInEveryRunAndPlayersDiffer) {
    SignIn();
    const UserProfile a{"rival-01", ""}, b{"rival-02", ""};
    // The results are dropped on purpose: these calls only ask for the pictures, which arrive
    // during the second stepped next.
    a.image();
    b.image();
    StepSeconds(1);
    ASSERT_TRUE(a.image() && b.image());
    EXPECT_NE(a.image()->pixels(), b.image()->pixels());
    // Copied, so that the pixels can still be compared after the SDK is replaced below.
    const std::vector<engine::Rgba> firstRun = a.image()->pixels();
    UseSdk({});
    SignIn();
    a.image();
    StepSeconds(1);
    ASSERT_TRUE(a.image());
    EXPECT_EQ(a.image()->pixels(), firstRun);
}

TEST_F(GameServicesTest, TheDebugLogSaysWhatHappensOnlyWhenSwitchedOn) {
    SignIn();
    Query(LeaderboardStart::TopScores, 3);
    // This check must come before the switch is turned on, since the query after it logs this same
    // prefix.
    EXPECT_FALSE(engine().log().Contains("game services:"));
    GameServices::SetDebugLog(true);
    Query(LeaderboardStart::TopScores, 3);
    EXPECT_TRUE(engine().log().Contains("game services: scores loaded"));
}

}  // namespace
