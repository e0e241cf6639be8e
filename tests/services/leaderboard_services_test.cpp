// PlayServices, the leaderboard's one front: it starts once and signs the player in once for
// the whole run, whichever scenes bring one; it reports a score and loads the board only while
// the player is signed in, on the account's leaderboard; each load makes two queries whose
// batches reach the menu's popup; and it says what it does in the log as the game always has.
#include <gtest/gtest.h>

#include <string>

#include "leaderboard_fixture.h"
#include "platform/sdk/game_services.h"
#include "platform/sdk/leaderboard_table.h"

namespace {

using beetle::PlayServices;
using engine::sdk::GameServices;
using leaderboard_testing::Board;
using leaderboard_testing::ElsewhereScene;
using leaderboard_testing::LeaderboardTest;
using leaderboard_testing::Player;

std::int64_t PlayersScore() {
    const auto entry = GameServices::Backend().table().EntryOf(Player);
    return entry ? entry->value : -1;
}

TEST_F(LeaderboardTest, StartsOnceAndStaysThroughSceneChangesSignedInOnce) {
    PlayServices* first = PlayServices::Instance().get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(&first->gameObject().scene(), &engine().persistentScene()) << "kept across scenes";
    SignIn();
    for (const char* next : {ElsewhereScene, leaderboard_testing::MenuScene, ElsewhereScene}) {
        engine().LoadScene(next);
        Step(2);
        EXPECT_EQ(PlayServices::Instance().get(), first) << next;
        EXPECT_EQ(engine().FindObjectsOfType<PlayServices>().size(), 1u) << next;
    }
    StepSeconds(1);
    EXPECT_EQ(Logged("play services android"), 1);
    EXPECT_EQ(Logged("game services: active"), 1) << "the client's debug log is on";
    EXPECT_TRUE(GameServices::IsAuthenticated());
}

TEST_F(LeaderboardTest, AScoreIsReportedToTheAccountsLeaderboardOnlyWhileSignedIn) {
    // The account names its own board: nothing of the game's may name another.
    engine::sdk::AccountSettings account;
    account.leaderboardId = "beetle-board-for-this-test";
    engine::sdk::SdkSetup setup;
    setup.account = account;
    setup.gameServices.rivals = Board(20, 12);
    UseSdk(setup);
    engine().RegisterScene("Ride", [](engine::Scene& s) {
        s.CreateObject("PlayServices").AddComponent<PlayServices>();
    });
    engine().LoadScene("Ride");
    Step();
    PlayServices& services = *PlayServices::Instance();

    services.ReportScore(50000);  // the sign-in has not answered yet
    Step(3);
    EXPECT_EQ(PlayersScore(), 9000);
    EXPECT_EQ(services.reportCount(), 0);

    SignIn();
    services.ReportScore(50000);
    Step(3);
    EXPECT_EQ(PlayersScore(), 50000);
    EXPECT_EQ(GameServices::Backend().table().EntryOf(Player)->rank, 1);
    EXPECT_EQ(services.reportCount(), 1);
    EXPECT_EQ(services.lastReportedScore(), 50000);
}

TEST_F(LeaderboardTest, SignedOutADoubledGameReportsNothing) {
    Use(Board(20, 12), false);
    StepSeconds(1);
    PlayServices::Instance()->ReportScore(50000);
    Step(3);
    EXPECT_EQ(PlayersScore(), 9000);
    EXPECT_EQ(PlayServices::Instance()->reportCount(), 0);
}

TEST_F(LeaderboardTest, ALoadSaysSoAndBothOfItsBatchesReachThePopup) {
    EXPECT_EQ(Logged("leaderboard popup reference refreshed. now it has 0 shown ranks in it"), 1)
        << "the popup registers as the menu wakes";
    SignIn();
    Open();
    EXPECT_EQ(Logged("loading android scores"), 1);
    EXPECT_EQ(Logged("OnScoresLoaded"), 2);
    EXPECT_EQ(Logged("is leaderboardPopup null = False"), 2);
    EXPECT_EQ(popup->GetShownRanks().size(), 14u);

    PlayServices::Instance()->RefreshPopupReference();
    EXPECT_EQ(Logged("leaderboard popup reference refreshed. now it has 14 shown ranks in it"), 1);
    EXPECT_EQ(PlayServices::Instance()->leaderboardPopup.get(), popup);

    // The menu visited again brings a new popup, which registers in its turn.
    const std::uint64_t old = popup->GetInstanceID();
    LoadMenu();
    EXPECT_NE(popup->GetInstanceID(), old);
    EXPECT_EQ(PlayServices::Instance()->leaderboardPopup.get(), popup);
    EXPECT_EQ(Logged("leaderboard popup reference refreshed. now it has 0 shown ranks in it"), 2);
}

TEST_F(LeaderboardTest, WithoutAMenuThereIsNoPopupToFindAndABatchGoesNowhere) {
    SignIn();
    engine().LoadScene(ElsewhereScene);
    Step();
    PlayServices::Instance()->RefreshPopupReference();
    EXPECT_FALSE(PlayServices::Instance()->leaderboardPopup);
    PlayServices::Instance()->LoadScores();
    Step(8);
    EXPECT_EQ(Logged("OnScoresLoaded"), 2);
    EXPECT_EQ(Logged("is leaderboardPopup null = True"), 2);
}

}  // namespace
