// The menu's leaderboard: opening it hides the podium, turns the spinner and asks for the
// scores; each batch that comes puts ranks 1 to 3 on the podium and every other rank in a row
// of the list, each rank once per opening; closing it clears the list. It also shows the
// localised hint about the game services' visibility setting, shown only once the scores have
// come without the player among them; the player's own row, or podium name, stands out.
// Layout is the scene's.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/sdk/score_types.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "popups/circular_progress_bar.h"
#include "popups/popup.h"
#include "services/i_play_service.h"
#include "services/leaderboard_player_item.h"

namespace beetle {

class LeaderboardPopup : public Popup {
  public:
    static constexpr const char* LocalizationTable = "StringTableCollection";
    static constexpr const char* VisibilityWarningEntry = "visibilityWarningAndroid";
    static constexpr int PodiumPlaces = 3;

    // Set in the scene: the podium's three places, best first.
    engine::Ref<engine::Image> image1, image2, image3;
    engine::Ref<engine::Text> username1, username2, username3;
    engine::Ref<engine::Text> score1, score2, score3;
    engine::Ref<LeaderboardPlayerItem> playerPrefab;  // a template
    engine::Ref<engine::GameObject> barContent;       // holds the podium
    engine::Ref<engine::GameObject> content;          // the list's rows go here
    engine::Ref<CircularProgressBar> progressBar;
    engine::Ref<engine::Text> visibilityWarningText;
    // The podium's name colour for the player's own place.
    engine::Color ownNameColor = engine::Color::FromBytes(20, 120, 220);

    // Every field above, and the game services it asks.
    void Validate(engine::AuthoringCheck& check) const override;
    void Show() override;
    void Hide() override;

    // One batch of scores with the profiles of their players.
    void PopulateUsers(const IPlayService::Profiles& userProfiles,
                       const IPlayService::Scores& userScores);
    const std::vector<int>& GetShownRanks() const { return _shownRanks; }
    // Whether this opening has placed the signed-in player, on the podium or in the list.
    bool playerListed() const { return _playerListed; }

  protected:
    void PopupStarted() override;

  private:
    struct PodiumPlace {
        engine::Ref<engine::Image> image;
        engine::Ref<engine::Text> username;
        engine::Ref<engine::Text> score;
    };
    std::array<PodiumPlace, PodiumPlaces> Places() const;

    void UpdateVisibilityWarningText();
    void RemoveListContent();
    void PopulateTopThreeSingle(const engine::sdk::UserProfile& userProfile,
                                const engine::sdk::ScoreEntry& score);
    // Puts a new row under the ones already in the list.
    void AddRow(const engine::sdk::UserProfile& userProfile, const engine::sdk::ScoreEntry& score);
    static const engine::sdk::UserProfile* FindUserProfile(
        const IPlayService::Profiles& userProfiles, const std::string& userId);
    static engine::Routine WaitAvatarToLoad(engine::sdk::UserProfile profile,
                                            engine::Ref<engine::Image> image);

    void ShowHint(bool shown);

    std::vector<int> _shownRanks;
    bool _playerListed = false;
    // The podium names' own colours, for the places the player does not hold.
    std::array<engine::Color, PodiumPlaces> _nameColors{};
    // What the scene gave each podium place to show until its player's picture has come.
    std::array<std::shared_ptr<const engine::Sprite>, PodiumPlaces> _placeholders;
    // The picture each podium place waits for: a newer player on the place ends the wait for
    // the one before, whose picture would otherwise land beside the new name.
    std::array<engine::RoutineHandle, PodiumPlaces> _podiumWaits;
};

}  // namespace beetle
