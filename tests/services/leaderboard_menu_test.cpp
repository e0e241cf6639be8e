// The leaderboard popup as the menu authors it, over the stand-in game services: the bar's
// trophy opens it with the spinner turning and the podium hidden; the top three stand on their
// blocks, the rows of the players around this one stack down the list, each within the card,
// under the podium and above the hint, eleven of them at most; pictures follow; signed out,
// only the spinner turns; and the trace says which ranks it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/driver/game_trace.h"
#include "content/game_scenes.h"
#include "leaderboard_fixture.h"
#include "platform/core/engine.h"
#include "platform/sdk/rival_players.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/sound_manager.h"
#include "support/json_bridge.h"

namespace {

using engine::Rect;
using leaderboard_testing::Board;

// The path follows the object names of the real menu scene; renaming one of them there breaks the
// lookups here.
constexpr const char* Card = "Canvas/LeaderboardPopup/Bar/Card";

// Here the scene comes from the game's own registration instead of being put together by hand, so
// these tests cover the authored wiring and layout. Use() starts the opening scene, waits for the
// sign-in and finds the popup by type. A test needing other services calls Use() again, which
// replaces both the engine and `popup`.
class LeaderboardMenuTest : public testing_support::SdkTest {
  protected:
    // Default services, whose board is the built-in list that RivalPlayers() returns; the tests
    // compare against that list.
    LeaderboardMenuTest() { Use({}); }
    ~LeaderboardMenuTest() override { engine_.reset(); }

    // The menu on a new engine with these game services, signed in (or not) by now.
    void Use(engine::sdk::SdkSetup setup) {
        // Replaces any account settings the caller put in the setup.
        setup.account = engine::sdk::AccountSettings{};
        UseSdk(setup);
        beetle::RegisterGameScenes(engine());
        engine().LoadScene(beetle::OpeningSceneName);
        Step();
        StepSeconds(1);
        popup = engine().FindObjectOfType<beetle::LeaderboardPopup>();
        // When this fails from the constructor, GoogleTest skips the test body. When it fails in a
        // call from a test, only Use() returns early.
        ASSERT_NE(popup, nullptr);
    }
    void Open() {
        engine::Button* trophy = scene()
                                     .Find("Canvas/TopLeft/Settings/Items/LeaderboardButton")
                                     ->GetComponent<engine::Button>();
        // Fires the click handlers directly, so this checks what the button is wired to, not
        // whether a pointer can reach it.
        trophy->onClick.Invoke();
    }
    static Rect RectOf(const engine::GameObject& go) {
        return go.GetComponent<engine::RectTransform>()->WorldRect();
    }
    Rect RectAt(const std::string& path) { return RectOf(*scene().Find(path)); }
    std::vector<beetle::LeaderboardPlayerItem*> Rows() const {
        std::vector<beetle::LeaderboardPlayerItem*> rows;
        // Rows already destroyed but still attached are left out.
        for (engine::Transform* t : popup->content->transform().children())
            if (!t->gameObject().isDestroyed())
                rows.push_back(t->gameObject().GetComponent<beetle::LeaderboardPlayerItem>());
        return rows;
    }
    engine::FadeGroup& Spinner() const {
        return *popup->progressBar->GetComponent<engine::FadeGroup>();
    }

    beetle::LeaderboardPopup* popup = nullptr;
};

// Allows half a unit on every side for rounding: against an outer right edge at 100, an inner one
// at 100.4 passes and one at 100.6 fails.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f &&
           inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

TEST_F(LeaderboardMenuTest, TheTrophyOpensItOnTheSpinnerThenThePodiumAndTheRowsComeInTheCard) {
    Open();
    EXPECT_TRUE(popup->IsOpen());
    // Checked before any frame runs, so the opening call itself has to show the spinner and keep
    // the podium hidden.
    EXPECT_EQ(Spinner().alpha, 1);
    EXPECT_FALSE(popup->barContent->activeSelf());
    // Long enough for the scores, too short for the pictures.
    StepSeconds(0.3);

    EXPECT_EQ(Spinner().alpha, 0);
    EXPECT_TRUE(popup->barContent->activeSelf());
    const auto rivals = engine::sdk::RivalPlayers();
    EXPECT_EQ(popup->username1->text, rivals[0].name);
    EXPECT_EQ(popup->username2->text, rivals[1].name);
    EXPECT_EQ(popup->username3->text, rivals[2].name);
    EXPECT_EQ(popup->score1->text, std::to_string(rivals[0].value));
    // The player has no score yet: the list is the top of the board, past the podium.
    const auto rows = Rows();
    // The podium takes the first three, so a board of eight leaves five rows. The size is asserted
    // because the loop below indexes `rivals` by row.
    ASSERT_EQ(rows.size(), rivals.size() - 3);
    const Rect card = RectAt(Card);
    const Rect podium = RectOf(*popup->barContent);
    const Rect hint = RectOf(popup->visibilityWarningText->gameObject());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        // Row 0 holds rank 4, which is `rivals[3]`.
        EXPECT_EQ(rows[i]->rankText->text, std::to_string(i + 4));
        EXPECT_EQ(rows[i]->usernameText->text, rivals[i + 3].name);
        const Rect r = RectOf(rows[i]->gameObject());
        EXPECT_TRUE(Inside(r, card));
        // y grows upwards, so a row lies under the podium when its top edge is no higher than the
        // podium's bottom edge.
        EXPECT_LE(r.y + r.height, podium.y + 0.5f) << "under the podium";
        if (i > 0) {
            // The top of each row meets the bottom of the one before, leaving neither gap nor
            // overlap.
            EXPECT_NEAR(r.y + r.height, RectOf(rows[i - 1]->gameObject()).y, 0.5f);
        }
    }
    EXPECT_TRUE(Inside(podium, card));
    EXPECT_TRUE(Inside(hint, card));
    EXPECT_FALSE(popup->visibilityWarningText->text.empty()) << "the localised hint";
    EXPECT_TRUE(popup->visibilityWarningText->wrap);
}

TEST_F(LeaderboardMenuTest, ElevenRowsFitAboveTheHintAndTheOkButton) {
    engine::sdk::SdkSetup setup;
    // Rank 20 of 40 is far from both ends, so the list gets its full eleven rows, the tightest
    // case for the layout.
    setup.gameServices.rivals = Board(40, 20);
    Use(setup);
    Open();
    StepSeconds(0.3);
    const auto rows = Rows();
    // Has to stop the test on failure, because `rows.back()` is not valid on an empty list.
    ASSERT_EQ(rows.size(), 11u);
    const Rect last = RectOf(rows.back()->gameObject());
    const Rect hint = RectOf(popup->visibilityWarningText->gameObject());
    const Rect ok = RectAt(std::string(Card) + "/OkButton");
    // Together the two checks fix the order from top to bottom: last row, hint, OK button.
    EXPECT_GE(last.y, hint.y + hint.height - 0.5f) << "the last row above the hint";
    EXPECT_GE(hint.y, ok.y + ok.height - 0.5f) << "the hint above the OK button";
    EXPECT_TRUE(Inside(last, RectAt(Card)));
}

TEST_F(LeaderboardMenuTest, PicturesReplaceThePlaceholdersAfterTheRows) {
    Open();
    StepSeconds(0.3);
    // Read before the pictures arrive. The sprite's name is what tells a placeholder from a
    // picture in this test.
    const auto placeholder = Rows().front()->avatarImage->sprite;
    ASSERT_TRUE(placeholder);
    EXPECT_EQ(placeholder->name, "avatar_placeholder");
    EXPECT_EQ(popup->image1->sprite->name, "avatar_placeholder");
    StepSeconds(1);
    const auto rivals = engine::sdk::RivalPlayers();
    for (beetle::LeaderboardPlayerItem* row : Rows()) {
        const int rank = std::stoi(row->rankText->text);
        const bool hasPicture = rivals[static_cast<std::size_t>(rank - 1)].hasPicture;
        // Checks both directions at once: a player with a picture must have lost the placeholder,
        // and one without must still have it.
        EXPECT_EQ(row->avatarImage->sprite->name == "avatar_placeholder", !hasPicture)
            << "rank " << rank;
    }
    EXPECT_NE(popup->image1->sprite->name, "avatar_placeholder");
}

TEST_F(LeaderboardMenuTest, SignedOutTheOpenedPopupShowsOnlyTheSpinner) {
    engine::sdk::SdkSetup setup;
    setup.gameServices.signInSucceeds = false;
    Use(setup);
    Open();
    // Ten times the wait that is enough for scores when signed in, so an empty list here does not
    // just mean they are late.
    StepSeconds(3);
    EXPECT_TRUE(popup->IsOpen());
    EXPECT_EQ(Spinner().alpha, 1);
    EXPECT_FALSE(popup->barContent->activeSelf());
    EXPECT_TRUE(Rows().empty());
    EXPECT_TRUE(
        engine().log().Contains("play games android auth error: ", engine::LogLevel::Warning));
}

TEST_F(LeaderboardMenuTest, TheTraceShowsTheRanksPlacedSinceTheLastOpening) {
    const beetle::TraceProviders providers = beetle::GameTraceProviders();
    // Fills a fresh frame on each call, so nothing from an earlier reading can remain in the
    // result.
    auto shown = [&] {
        engine::json::Value frame = engine::json::Value::Object();
        providers.Fill(frame);
        return testing_support::AsNlohmann(frame)["shownRanks"];
    };
    EXPECT_EQ(shown(), nlohmann::json::array());
    Open();
    StepSeconds(0.3);
    // Podium ranks 1 to 3 and list ranks 4 to 8 appear in one array.
    EXPECT_EQ(shown(), (nlohmann::json{1, 2, 3, 4, 5, 6, 7, 8}));
    popup->Hide();
    // No frame runs in between: closing clears the ranks at once.
    EXPECT_EQ(shown(), nlohmann::json::array());

    engine().LoadScene(beetle::AgeSelectSceneName);
    Step();
    engine::json::Value gate = engine::json::Value::Object();
    providers.Fill(gate);
    // With no popup in the scene the key is missing altogether, unlike the empty array a closed
    // popup gives.
    EXPECT_FALSE(gate.Find("shownRanks")) << "only while the menu has its popup";
}

}  // namespace
