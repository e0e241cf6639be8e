// The leaderboard popup as a player opens it: the spinner while the scores load, then the top
// three on the podium and the eleven players around this one in the list, each rank once
// whichever batch comes first; pictures after the rows; ties, empty boards, missing profiles
// and odd ranks; closing and reopening; late batches; the visibility hint; and a signed-out
// player, who sees only the spinner.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "leaderboard_fixture.h"
#include "platform/sdk/leaderboard_table.h"
#include "platform/sdk/localization.h"
#include "platform/sdk/profile_picture.h"
#include "platform/sdk/string_tables.h"
#include "platform/ui/rect_transform.h"

namespace {

using beetle::IPlayService;
using engine::sdk::LeaderboardTable;
using leaderboard_testing::Board;
using leaderboard_testing::LeaderboardTest;
using leaderboard_testing::Player;
using leaderboard_testing::RowHeight;
using leaderboard_testing::ScoreEntry;
using leaderboard_testing::UserProfile;

// Both ends are included: Numbers(7, 9) gives "7", "8", "9". If `from` is above `to`, the result
// is empty.
std::vector<std::string> Numbers(int from, int to) {
    std::vector<std::string> out;
    for (int n = from; n <= to; ++n)
        out.push_back(std::to_string(n));
    return out;
}

// The profiles the game services would load for these entries.
IPlayService::Profiles ProfilesOf(const LeaderboardTable& table, const IPlayService::Scores& s) {
    // Every entry must come from this table, because the result of Find is dereferenced without a
    // check.
    IPlayService::Profiles profiles;
    for (const ScoreEntry& e : s)
        profiles.push_back({e.userId, table.Find(e.userId)->name});
    return profiles;
}

// Whether the image shows this player's downloaded picture.
bool ShowsPictureOf(const engine::Image& image, const std::string& playerId) {
    // An image with no sprite, or with a sprite that has no pixels, shows no picture.
    if (!image.sprite || !image.sprite->pixels) return false;
    // The expected picture is made again from the player's id and compared by its pixels, so the
    // result does not depend on which sprite object carries it.
    return image.sprite->pixels->pixels() == engine::sdk::ProfilePicture(playerId).pixels();
}

TEST_F(LeaderboardTest, OpeningShowsTheSpinnerThenTheTopThreeOnThePodiumAndElevenAroundThePlayer) {
    SignIn();
    popup->Show();
    // These three checks run before any frame, so they describe what Show() does by itself.
    EXPECT_TRUE(Spinning());
    EXPECT_FALSE(PodiumShows()) << "hidden while loading";
    EXPECT_TRUE(Rows().empty());
    Step(8);

    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(PodiumShows());
    const std::vector<std::pair<std::string, std::string>> podium{
        {Name(1), Score(1)}, {Name(2), Score(2)}, {Name(3), Score(3)}};
    EXPECT_EQ(podium, (std::vector<std::pair<std::string, std::string>>{
                          {"Rival 1", "20000"}, {"Rival 2", "19000"}, {"Rival 3", "18000"}}));
    // The player at 12 stands in the middle of the eleven rows, 7 to 17.
    EXPECT_EQ(RowRanks(), Numbers(7, 17));
    ASSERT_EQ(RowNames().size(), 11u);
    // Rows 0 to 10 hold ranks 7 to 17, so index 5 is rank 12, the player, with a score of (21 -
    // 12) x 1000 = 9000.
    EXPECT_EQ(RowNames()[5], "You");
    EXPECT_EQ(RowNames()[0], "Rival 7");
    EXPECT_EQ(Rows()[5]->scoreText->text, "9000");
    // The order counts in this comparison: the podium's ranks come first, then the list's from top
    // to bottom, 14 in all.
    std::vector<int> shown{1, 2, 3};
    for (int r = 7; r <= 17; ++r)
        shown.push_back(r);
    EXPECT_EQ(popup->GetShownRanks(), shown);
    // Each row under the one before.
    const std::vector<beetle::LeaderboardPlayerItem*> rows = Rows();
    // Row i lies at -60 x i: the first at 0, the eleventh at -600.
    for (std::size_t i = 0; i < rows.size(); ++i)
        EXPECT_FLOAT_EQ(rows[i]->GetComponent<engine::RectTransform>()->anchoredPosition().y,
                        -RowHeight * static_cast<float>(i))
            << "row " << i;
}

TEST_F(LeaderboardTest,
       RankedFifthThePodiumHoldsOneToThreeAndTheListTheRestWhicheverBatchComesFirst) {
    // Five places either side of rank 5 would begin at 0, so the window shifts to ranks 1 to 11
    // and shares 1 to 3 with the top batch. That overlap is what this test needs.
    const LeaderboardTable table(Board(20, 5));
    const IPlayService::Scores top = table.Top(3);
    const IPlayService::Scores around = table.AroundPlayer(Player, 11);
    ASSERT_EQ(around.front().rank, 1) << "the eleven overlap the top three";
    // The order of arrival must not matter: whichever batch is second repeats ranks 1 to 3, and
    // those must neither be listed nor placed again.
    for (const bool topFirst : {true, false}) {
        SCOPED_TRACE(topFirst ? "top three first" : "the eleven first");
        Use(Board(20, 5), false);  // signed out: only these batches come
        popup->Show();
        const IPlayService::Scores& first = topFirst ? top : around;
        const IPlayService::Scores& second = topFirst ? around : top;
        popup->PopulateUsers(ProfilesOf(table, first), first);
        popup->PopulateUsers(ProfilesOf(table, second), second);
        Step();
        EXPECT_EQ(Name(1), "Rival 1");
        EXPECT_EQ(Name(2), "Rival 2");
        EXPECT_EQ(Name(3), "Rival 3");
        // Of the eleven entries around the player, three belong on the podium and eight are left
        // for the list.
        EXPECT_EQ(RowRanks(), Numbers(4, 11));
        const std::vector<int>& shown = popup->GetShownRanks();
        // A set drops duplicates, so equal sizes mean that no rank was recorded twice.
        EXPECT_EQ(std::set<int>(shown.begin(), shown.end()).size(), shown.size()) << "once each";
        EXPECT_EQ(shown.size(), 11u);
    }
}

TEST_F(LeaderboardTest, OfEntriesSharingARankOnlyTheFirstInBatchOrderIsShown) {
    // Signed out, so the popup loads nothing itself and the batch handed over below is all it
    // gets. Other tests here use the same arrangement.
    Use(Board(20), false);
    popup->Show();
    // Rank 2 is shared on the podium and rank 4 in the list, so both ways of placing an entry meet
    // a duplicate. The first entry claims the rank; Y and B are dropped.
    const IPlayService::Scores batch{
        {"x", 5000, 2}, {"y", 5000, 2}, {"a", 900, 4}, {"b", 900, 4}, {"c", 800, 6}};
    popup->PopulateUsers({{"x", "X"}, {"y", "Y"}, {"a", "A"}, {"b", "B"}, {"c", "C"}}, batch);
    EXPECT_EQ(Name(2), "X");
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"A", "C"}));
    EXPECT_EQ(popup->GetShownRanks(), (std::vector<int>{2, 4, 6}));
}

TEST_F(LeaderboardTest, EqualScoresOnTheBoardShareARankAndOnlyTheFirstReachedIsListed) {
    std::vector<leaderboard_testing::LeaderboardRow> rows = Board(8);
    // Index 4 is rank 5 with 4000, and index 5 drops out of sequence by rising from 3000 to 4000.
    // Both then rank 5th, nobody ranks 6th, and the next player is still 7th.
    rows[5].value = rows[4].value;  // rank 6 draws level with rank 5, having got there later
    Use(rows);
    SignIn();
    Open();
    EXPECT_EQ(RowRanks(), (std::vector<std::string>{"4", "5", "7", "8"}));
    EXPECT_EQ(RowNames()[1], "Rival 5");
}

TEST_F(LeaderboardTest, AnEmptyBoardShowsThePodiumAsItWasStopsTheSpinnerAndListsNothing) {
    Use(Board(0));
    SignIn();
    Open();
    EXPECT_TRUE(PodiumShows());
    EXPECT_FALSE(Spinning());
    EXPECT_TRUE(Rows().empty());
    // No entry was ever written to the podium, so the name keeps its authored empty text.
    EXPECT_EQ(Name(1), "");
    EXPECT_TRUE(popup->GetShownRanks().empty());

    // A podium filled at an earlier opening keeps what it showed.
    popup->Hide();
    // Handed over while the popup is closed: the podium takes the entry all the same, and this is
    // the earlier content the next opening should keep.
    popup->PopulateUsers({{"w", "Winner"}}, {{"w", 7000, 1}});
    popup->Show();
    // An empty batch still counts as an answer: it ends the loading state without touching the
    // podium texts.
    popup->PopulateUsers({}, {});
    EXPECT_TRUE(PodiumShows());
    EXPECT_FALSE(Spinning());
    EXPECT_EQ(Name(1), "Winner");
    EXPECT_EQ(Score(1), "7000");
}

TEST_F(LeaderboardTest, ClosingAndReopeningLeavesNoRowOfTheEarlierOpeningAndPlacesRanksAfresh) {
    SignIn();
    Open();
    const std::vector<beetle::LeaderboardPlayerItem*> before = Rows();
    ASSERT_EQ(before.size(), 11u);
    // The id is copied now because the row will be gone later. Comparing pointers would prove
    // little, since a new row could get the same address.
    const std::uint64_t firstId = before.front()->GetInstanceID();

    popup->Hide();
    // Rows() already leaves out destroyed rows, so this holds before the objects have gone; the
    // child count after the wait shows they really went.
    EXPECT_TRUE(Rows().empty()) << "the rows go with the close";
    EXPECT_TRUE(popup->GetShownRanks().empty());
    StepSeconds(0.5);
    EXPECT_EQ(popup->content->transform().childCount(), 0);
    EXPECT_FALSE(popup->IsOpen());

    Open();
    ASSERT_EQ(Rows().size(), 11u);
    EXPECT_EQ(RowRanks(), Numbers(7, 17));
    EXPECT_NE(Rows().front()->GetInstanceID(), firstId) << "new rows";
    // Three on the podium plus eleven in the list. Ranks left over from the first opening would
    // have kept the same players from being placed again.
    EXPECT_EQ(popup->GetShownRanks().size(), 14u);
}

TEST_F(LeaderboardTest, ABatchThatComesAfterTheCloseLeavesNoRowBesideTheNextOpeningsOwn) {
    SignIn();
    popup->Show();
    // One frame starts the load but is too short for its answer.
    Step();
    popup->Hide();  // before the scores have come
    StepSeconds(0.5);
    EXPECT_EQ(Rows().size(), 11u) << "the late batch fills the closed popup";
    EXPECT_FALSE(popup->IsOpen());

    Open();
    // The closed popup already holds eleven rows. Opening has to clear them and their ranks, or
    // the new batches would be refused as duplicates or listed beside them.
    EXPECT_EQ(RowRanks(), Numbers(7, 17)) << "each rank once";
    EXPECT_EQ(popup->GetShownRanks().size(), 14u);
}

TEST_F(LeaderboardTest, SignedOutOpeningShowsOnlyTheTurningSpinner) {
    struct Case {
        const char* name;
        bool signInSucceeds;
        bool initializeFails;
        const char* warning;
    };
    // The second case lets the sign-in succeed, so the failed start of the client is the sole
    // cause of what it sees.
    const Case cases[] = {
        {"SignInRefused", false, false,
         "play games android auth error: The player cancelled the sign-in."},
        {"ClientDidNotStart", true, true,
         "error when initializing play services android: the game services client could not "
         "start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Use(Board(20, 12), c.signInSucceeds, c.initializeFails);
        StepSeconds(1);
        EXPECT_FALSE(engine::sdk::GameServices::IsAuthenticated());
        // Exactly one warning for each case: the failure is reported once and not repeated.
        EXPECT_EQ(engine().log().Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(engine().log().Contains(c.warning, engine::LogLevel::Warning));

        popup->Show();
        // Collects the distinct fill amounts over 180 frames. A ring that stood still would leave
        // a single value, so more than three shows that it moves.
        std::set<float> fills;
        for (int frame = 0; frame < 180; ++frame) {
            Step();
            fills.insert(popup->progressBar->fillImage->fillAmount);
        }
        EXPECT_TRUE(Spinning());
        EXPECT_GT(fills.size(), 3u) << "the ring goes on filling and emptying";
        EXPECT_FALSE(PodiumShows());
        EXPECT_TRUE(Rows().empty());
        EXPECT_TRUE(popup->GetShownRanks().empty());
        // Tells "never asked" apart from "asked and got nothing", which would look the same on
        // screen.
        EXPECT_EQ(Logged("loading android scores"), 0) << "no load is tried";
        EXPECT_EQ(Logged("OnScoresLoaded"), 0);
    }
}

TEST_F(LeaderboardTest, PicturesComeAfterTheRowsAndAPlayerWithoutOneKeepsThePlaceholder) {
    // One player without a picture is on the podium (2) and one is in the list (9, within 7 to
    // 17), so both kinds of image are covered.
    Use(Board(20, 12, {2, 9}));
    SignIn();
    Open();
    ASSERT_EQ(Rows().size(), 11u);
    for (const beetle::LeaderboardPlayerItem* row : Rows())
        EXPECT_EQ(row->avatarImage->sprite, rowPlaceholder) << "row " << row->rankText->text;
    // Compared by pointer, so each place must still have its own placeholder and not merely one
    // that looks alike.
    for (int place = 1; place <= 3; ++place)
        EXPECT_EQ(Avatar(place).sprite, placeholders[place - 1]) << "place " << place;

    StepSeconds(1);
    EXPECT_TRUE(ShowsPictureOf(Avatar(1), "rival-1"));
    EXPECT_EQ(Avatar(2).sprite, placeholders[1]) << "rival 2 has no picture";
    EXPECT_TRUE(ShowsPictureOf(Avatar(3), "rival-3"));
    for (const beetle::LeaderboardPlayerItem* row : Rows()) {
        const std::string rank = row->rankText->text;
        if (rank == "9") {
            EXPECT_EQ(row->avatarImage->sprite, rowPlaceholder);
            continue;
        }
        // The board gives rank 12 the signed-in player's id instead of "rival-12", so the expected
        // picture has to be made from that id.
        const std::string id = rank == "12" ? std::string(Player) : "rival-" + rank;
        EXPECT_TRUE(ShowsPictureOf(*row->avatarImage, id)) << "row " << rank;
        // The whole picture, pivot at its centre.
        const engine::Sprite& sprite = *row->avatarImage->sprite;
        EXPECT_EQ(sprite.size, (engine::Vec2{64, 64}));
        EXPECT_EQ(sprite.pivot, (engine::Vec2{0.5f, 0.5f}));
    }
}

TEST_F(LeaderboardTest, ANewPlayerOnAPodiumPlaceNeverGetsTheEarlierPlayersPicture) {
    Use(Board(20, 0, {3}), false);
    // Rival 2's picture is at hand already; rival 1's is on its way when rival 2 takes place 1.
    UserProfile{"rival-2", "Rival 2"}.image();
    // Lets rival 2's picture finish loading, so that it is ready at once when asked for later.
    StepSeconds(1);
    popup->Show();
    popup->PopulateUsers({{"rival-1", "Rival 1"}}, {{"rival-1", 20000, 1}});
    // Closing and opening again frees rank 1. Within one opening a second entry for that rank
    // would be ignored as a duplicate.
    popup->Hide();
    popup->Show();
    popup->PopulateUsers({{"rival-2", "Rival 2"}}, {{"rival-2", 19000, 1}});
    // No frame has run since the batch, so a picture that is already loaded must appear
    // immediately.
    EXPECT_TRUE(ShowsPictureOf(Avatar(1), "rival-2"));
    // Gives rival 1's request time to finish; its answer must not overwrite the place that now
    // belongs to rival 2.
    StepSeconds(1);
    EXPECT_TRUE(ShowsPictureOf(Avatar(1), "rival-2")) << "rival 1's picture came late";
    EXPECT_EQ(Name(1), "Rival 2");

    // A player without a picture shows the placeholder, not the one before them.
    popup->Show();
    // Rival 3 is the one set up without a picture, so place 1 has to return to its placeholder
    // instead of keeping rival 2's picture.
    popup->PopulateUsers({{"rival-3", "Rival 3"}}, {{"rival-3", 18000, 1}});
    StepSeconds(1);
    EXPECT_EQ(Avatar(1).sprite, placeholders[0]);
}

TEST_F(LeaderboardTest, AnEntryWithoutAProfileIsLeftOutAndOneWithoutAPlaceCountsItsRankOnly) {
    Use(Board(20), false);
    popup->Show();
    // "p" has no profile and so does not claim rank 4, which leaves it free for "q". Ranks 0 and
    // -2 fit neither the podium nor the list: they are recorded but shown nowhere.
    popup->PopulateUsers({{"q", "Q"}, {"z", "Z"}, {"n", "N"}},
                         {{"p", 900, 4}, {"q", 900, 4}, {"z", 5000, 0}, {"n", 6000, -2}});
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Q"})) << "p's profile did not load";
    EXPECT_EQ(popup->GetShownRanks(), (std::vector<int>{4, 0, -2}));
    for (int place = 1; place <= 3; ++place)
        EXPECT_EQ(Name(place), "") << "place " << place;
}

TEST_F(LeaderboardTest, ScoresAndRanksAreBareDecimalNumbers) {
    Use(Board(20), false);
    popup->Show();
    // Covers a score without separators, a score of 0 that must read "0" and not blank, and
    // 3000000000, which is more than a signed 32-bit integer can hold (2147483647).
    popup->PopulateUsers({{"a", "A"}, {"b", ""}, {"c", "C"}},
                         {{"a", 1234567, 1}, {"b", 0, 3}, {"c", 3'000'000'000, 104}});
    EXPECT_EQ(Score(1), "1234567");
    EXPECT_EQ(Name(3), "") << "a player without a name";
    EXPECT_EQ(Score(3), "0");
    // Ranks 1 and 3 went to the podium, so only rank 104 is listed.
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0]->rankText->text, "104");
    EXPECT_EQ(Rows()[0]->scoreText->text, "3000000000");
}

TEST_F(LeaderboardTest, ABatchForAMenuThatWasLeftIsDroppedAfterItsTwoLogLines) {
    SignIn();
    popup->Show();
    // Leaves the menu before the scores arrive, so the batches come back when there is no popup to
    // fill.
    engine().LoadScene(leaderboard_testing::ElsewhereScene);
    Step(10);
    // Two batches were asked for, the top three and the players around this one, and each still
    // logs its lines.
    EXPECT_EQ(Logged("OnScoresLoaded"), 2);
    EXPECT_EQ(Logged("is leaderboardPopup null = True"), 2);
    EXPECT_EQ(Logged("is leaderboardPopup null = False"), 0);
}

TEST_F(LeaderboardTest, TheHintIsTheVisibilityWarningInTheSelectedLanguageAskedForOnce) {
    for (const char* locale : {"en", "tr"}) {
        SCOPED_TRACE(locale);
        // Chosen before the menu loads, because the popup asks for its text during the load and
        // not when it is opened.
        engine::sdk::Localization::SelectLocale(locale);
        LoadMenu();
        EXPECT_EQ(popup->visibilityWarningText->text, "") << "the answer comes a frame later";
        Step();
        const auto expected =
            engine::sdk::LookUpString(beetle::LeaderboardPopup::LocalizationTable,
                                      beetle::LeaderboardPopup::VisibilityWarningEntry, locale);
        // Stops the test when the table has no such entry, since the next line dereferences the
        // result.
        ASSERT_TRUE(expected);
        EXPECT_EQ(popup->visibilityWarningText->text, *expected);
    }
    // A marker text: if opening or closing asked for the hint again, the answer would replace it.
    popup->visibilityWarningText->text = "kept";
    popup->Show();
    Step(3);
    popup->Hide();
    Step(3);
    EXPECT_EQ(popup->visibilityWarningText->text, "kept") << "not asked for again";
}

// The player's own place stands out, in a row or on the podium, and the hint about the
// visibility setting shows only once the scores have come without them.
TEST_F(LeaderboardTest, ThePlayersOwnPlaceStandsOutAndTheHintShowsOnlyWhenTheyAreMissing) {
    struct Case {
        const char* what;
        int playerRank;  // 0: not on the board
        int ownRow;      // index in the list, -1: none
        int ownPlace;    // podium place, 0: none
    };
    // At rank 12 the list is 7 to 17, so the player is row 5. At rank 2 they stand on the podium
    // and no row is theirs. With 0 they are on neither.
    for (const Case c : {Case{"in the list", 12, 5, 0}, Case{"on the podium", 2, -1, 2},
                         Case{"missing", 0, -1, 0}}) {
        SCOPED_TRACE(c.what);
        Use(Board(20, c.playerRank));
        SignIn();
        // Read after Use(), which rebuilds the texts, and before Show(), which may lead to a
        // recolouring.
        const engine::Color plain = podiumNames[0]->color;
        popup->Show();
        EXPECT_FALSE(popup->visibilityWarningText->gameObject().activeSelf())
            << "nothing is known while the scores load";
        Step(8);
        ASSERT_TRUE(PodiumShows());
        const bool listed = c.playerRank != 0;
        // Being on the podium counts as listed too, so the hint stays hidden in both of the first
        // two cases.
        EXPECT_EQ(popup->playerListed(), listed);
        EXPECT_EQ(popup->visibilityWarningText->gameObject().activeSelf(), !listed);
        const std::vector<beetle::LeaderboardPlayerItem*> rows = Rows();
        ASSERT_FALSE(rows.empty());
        // An `ownRow` of -1 equals no index, so in those cases every row must be unmarked.
        for (std::size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i]->isOwn(), static_cast<int>(i) == c.ownRow) << "row " << i;
        for (int place = 1; place <= 3; ++place) {
            const engine::Color shown = podiumNames[place - 1]->color;
            // An `ownPlace` of 0 matches no place, so all three names must keep the plain colour.
            const engine::Color expected = place == c.ownPlace ? popup->ownNameColor : plain;
            EXPECT_EQ(shown.b, expected.b) << "place " << place;
            EXPECT_EQ(shown.r, expected.r) << "place " << place;
        }
    }
}

}  // namespace
