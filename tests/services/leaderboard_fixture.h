// The leaderboard on the stand-in game services: a board of chosen players, the shared
// PlayServices and a small menu scene with the popup wired as the game's menu wires it
// (podium places, the list, a row template, the spinner, the hint). Tests only.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/render/sprite.h"
#include "platform/sdk/game_services.h"
#include "platform/sdk/sdk_fixture.h"
#include "platform/sdk/sdk_hub.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/circular_progress_bar.h"
#include "services/leaderboard_player_item.h"
#include "services/leaderboard_popup.h"
#include "services/play_services.h"
#include "support/popup_fixture.h"

namespace leaderboard_testing {

using engine::GameObject;
using engine::sdk::LeaderboardRow;
using engine::sdk::ScoreEntry;
using engine::sdk::UserProfile;

inline constexpr const char* Player = "local-player";  // the stand-in's signed-in player
inline constexpr const char* MenuScene = "Menu";
inline constexpr const char* ElsewhereScene = "Elsewhere";
inline constexpr float RowHeight = 60;

// `count` players, best first, scores 1000 apart from `count` x 1000 down; with `playerRank`
// the signed-in player takes that place (its score in the same step). Every other player has
// a picture unless listed in `withoutPicture`.
inline std::vector<LeaderboardRow> Board(int count, int playerRank = 0,
                                         std::vector<int> withoutPicture = {}) {
    std::vector<LeaderboardRow> rows;
    for (int rank = 1; rank <= count; ++rank) {
        // Ranks start at 1, so the default `playerRank` of 0 matches no row and leaves the
        // signed-in player off the board.
        const bool player = rank == playerRank;
        const std::string n = std::to_string(rank);
        LeaderboardRow row;
        row.playerId = player ? Player : "rival-" + n;
        row.name = player ? "You" : "Rival " + n;
        // With a count of 20, rank 1 scores (20 + 1 - 1) x 1000 = 20000 and rank 20 scores 1000.
        // No two rows tie unless a test changes a value afterwards.
        row.value = static_cast<std::int64_t>(count + 1 - rank) * 1000;
        // Rises with the rank, so when a test levels two scores the row that stood higher still
        // counts as the one that got there first.
        row.order = static_cast<std::uint64_t>(rank);
        row.hasPicture =
            std::find(withoutPicture.begin(), withoutPicture.end(), rank) == withoutPicture.end();
        rows.push_back(row);
    }
    return rows;
}

// Each Use() builds an engine and loads the menu. AuthorMenu then fills the public pointers below,
// so they refer to the menu loaded last. A test that calls Use() or LoadMenu() again must read
// them afresh.
class LeaderboardTest : public testing_support::SdkTest {
  protected:
    // With the player at 12 of 20, the eleven rows around them are ranks 7 to 17, which do not
    // overlap the podium.
    LeaderboardTest() { Use(Board(20, 12)); }
    // The scene callback holds `this`, so the engine goes while this class's members still exist.
    // The base destructor would run only after they were gone.
    ~LeaderboardTest() override { engine_.reset(); }

    // A new engine whose board holds these players, with the menu scene loaded.
    void Use(std::vector<LeaderboardRow> rows, bool signInSucceeds = true,
             bool initializeFails = false) {
        engine::sdk::SdkSetup setup;
        setup.account = engine::sdk::AccountSettings{};
        setup.gameServices.rivals = std::move(rows);
        setup.gameServices.signInSucceeds = signInSucceeds;
        setup.gameServices.initializeFails = initializeFails;
        UseSdk(setup);
        // Runs on every load of the menu, which is how the pointers below come to match the new
        // scene.
        engine().RegisterScene(MenuScene, [this](engine::Scene& s) { AuthorMenu(s); });
        // Has the services but no popup, so a test can leave the menu while scores are still on
        // their way.
        engine().RegisterScene(ElsewhereScene, [](engine::Scene& s) {
            s.CreateObject("PlayServices").AddComponent<beetle::PlayServices>();
        });
        LoadMenu();
    }
    void LoadMenu() {
        engine().LoadScene(MenuScene);
        // A single frame: the localised hint has not arrived by the end of it, and the hint test
        // relies on that.
        Step();
    }
    // Long enough for the sign-in's answer.
    void SignIn() {
        StepSeconds(1);
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_TRUE(engine::sdk::GameServices::IsAuthenticated());
    }
    // Opens the popup and lets both batches come (pictures take longer).
    void Open() {
        popup->Show();
        // Enough frames for both score batches but too few for pictures. The picture test expects
        // placeholders straight after this call, so raising the number could break it.
        Step(8);
    }

    // The ranks of the list's live rows, top to bottom, as their rank texts show them.
    std::vector<std::string> RowRanks() const {
        return RowTexts(&beetle::LeaderboardPlayerItem::rankText);
    }
    std::vector<std::string> RowNames() const {
        return RowTexts(&beetle::LeaderboardPlayerItem::usernameText);
    }
    std::vector<beetle::LeaderboardPlayerItem*> Rows() const {
        std::vector<beetle::LeaderboardPlayerItem*> rows;
        // A row destroyed in this frame may still hang under the list, so those are skipped. That
        // lets a test read the list right after a close, without stepping first.
        for (engine::Transform* t : popup->content->transform().children())
            if (!t->gameObject().isDestroyed())
                rows.push_back(t->gameObject().GetComponent<beetle::LeaderboardPlayerItem>());
        return rows;
    }
    // Places count from 1 to 3 while the vectors count from 0; no other place is valid here or in
    // the two accessors below.
    std::string Name(int place) const { return podiumNames[place - 1]->text; }
    std::string Score(int place) const { return podiumScores[place - 1]->text; }
    const engine::Image& Avatar(int place) const { return *podiumImages[place - 1]; }
    bool PodiumShows() const { return popup->barContent->activeSelf(); }
    bool Spinning() const { return popup->progressBar->isShowing(); }

    int Logged(const std::string& line) {
        int n = 0;
        // Compares the whole line, not a part of it; each match adds 1.
        for (const engine::LogLine& l : engine().log().lines())
            n += l.text == line;
        return n;
    }

    // The scene owns what these raw pointers refer to.
    beetle::LeaderboardPopup* popup = nullptr;
    std::vector<engine::Text*> podiumNames, podiumScores;
    std::vector<engine::Image*> podiumImages;
    // Kept so that tests can check by pointer that an image still has the very placeholder it was
    // authored with.
    std::vector<std::shared_ptr<const engine::Sprite>> placeholders;
    std::shared_ptr<const engine::Sprite> rowPlaceholder;

  private:
    // Takes a pointer to the text field to read, so that ranks and names share one walk over the
    // live rows.
    std::vector<std::string> RowTexts(
        engine::Ref<engine::Text> beetle::LeaderboardPlayerItem::*field) const {
        std::vector<std::string> texts;
        for (const beetle::LeaderboardPlayerItem* row : Rows())
            texts.push_back((row->*field)->text);
        return texts;
    }

    static GameObject& RectObject(engine::Scene& s, const std::string& name,
                                  engine::Transform& parent) {
        GameObject& go = s.CreateObject(name, &parent);
        go.AddComponent<engine::RectTransform>();
        return go;
    }
    static std::shared_ptr<const engine::Sprite> Placeholder(const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }

    void AuthorMenu(engine::Scene& s) {
        s.CreateObject("PlayServices").AddComponent<beetle::PlayServices>();
        GameObject& canvas = s.CreateObject("Canvas");
        canvas.AddComponent<engine::RectTransform>();
        canvas.AddComponent<engine::Canvas>();
        auto& p = testing_support::MakePopup<beetle::LeaderboardPopup>(s, "LeaderboardPopup",
                                                                       &canvas.transform());
        popup = &p;
        // Depends on MakePopup's child order: the bar has to be its second child, since the rest
        // of the popup hangs under it.
        engine::Transform& bar = p.transform().GetChild(1);

        GameObject& podium = RectObject(s, "Podium", bar);
        // Starts hidden, so a podium seen by a test was shown by the popup itself.
        podium.SetActive(false);
        p.barContent = &podium;
        // A second load would otherwise append to the first load's entries, and indexes 0 to 2
        // below would wire the new popup to objects of the old scene.
        podiumNames.clear();
        podiumScores.clear();
        podiumImages.clear();
        placeholders.clear();
        for (int place = 1; place <= 3; ++place) {
            const std::string n = std::to_string(place);
            auto& image =
                RectObject(s, "Avatar" + n, podium.transform()).AddComponent<engine::Image>();
            // Each place gets a placeholder of its own, so a picture reset to the wrong place's
            // placeholder is noticed.
            placeholders.push_back(Placeholder("placeholder" + n));
            image.sprite = placeholders.back();
            podiumImages.push_back(&image);
            podiumNames.push_back(
                &RectObject(s, "Name" + n, podium.transform()).AddComponent<engine::Text>());
            podiumScores.push_back(
                &RectObject(s, "Score" + n, podium.transform()).AddComponent<engine::Text>());
        }
        p.image1 = podiumImages[0];
        p.image2 = podiumImages[1];
        p.image3 = podiumImages[2];
        p.username1 = podiumNames[0];
        p.username2 = podiumNames[1];
        p.username3 = podiumNames[2];
        p.score1 = podiumScores[0];
        p.score2 = podiumScores[1];
        p.score3 = podiumScores[2];

        GameObject& list = RectObject(s, "Content", bar);
        // Room for eleven rows: 11 x 60 = 660 high.
        list.GetComponent<engine::RectTransform>()->sizeDelta = {900, RowHeight * 11};
        p.content = &list;

        // The template sits under the bar and not under Content, so Rows() does not count it.
        GameObject& row = s.CreateTemplate("Row", &bar);
        row.AddComponent<engine::RectTransform>().sizeDelta = {900, RowHeight};
        auto& item = row.AddComponent<beetle::LeaderboardPlayerItem>();
        item.rankText = &RectObject(s, "Rank", row.transform()).AddComponent<engine::Text>();
        item.usernameText = &RectObject(s, "Name", row.transform()).AddComponent<engine::Text>();
        item.scoreText = &RectObject(s, "Score", row.transform()).AddComponent<engine::Text>();
        item.ownHighlight =
            &RectObject(s, "Highlight", row.transform()).AddComponent<engine::Image>();
        auto& avatar = RectObject(s, "Avatar", row.transform()).AddComponent<engine::Image>();
        rowPlaceholder = Placeholder("row placeholder");
        avatar.sprite = rowPlaceholder;
        item.avatarImage = &avatar;
        p.playerPrefab = &item;

        GameObject& spinner = RectObject(s, "Spinner", bar);
        auto& group = spinner.AddComponent<engine::FadeGroup>();
        // Invisible and letting input through until the popup shows it.
        group.alpha = 0;
        group.catchesInput = false;
        auto& progress = spinner.AddComponent<beetle::CircularProgressBar>();
        progress.fillImage =
            &RectObject(s, "Fill", spinner.transform()).AddComponent<engine::Image>();
        p.progressBar = &progress;

        p.visibilityWarningText = &RectObject(s, "Warning", bar).AddComponent<engine::Text>();
    }
};

}  // namespace leaderboard_testing
