/*
 * Shows the leaderboard as a podium for the first ranks and a list of rows for the rest. Opening
 * resets the popup and asks the play service for scores; each batch then goes through
 * PopulateUsers, which finds each entry's profile and sends it to a podium place or a new row. The
 * ranks already shown and whether the player was listed carry over from batch to batch within one
 * opening, so overlapping batches add up to one list.
 */
#include "services/leaderboard_popup.h"

#include <algorithm>
#include <string>
#include <utility>

#include "platform/core/authoring_check.h"
#include "platform/core/engine.h"
#include "platform/sdk/localization.h"
#include "platform/ui/rect_transform.h"
#include "services/avatar_picture.h"
#include "services/play_services.h"

namespace beetle {

// Gathers the scene's separate fields by place, so the other methods can loop over them or index
// them; index 0 is rank 1.
std::array<LeaderboardPopup::PodiumPlace, LeaderboardPopup::PodiumPlaces> LeaderboardPopup::Places()
    const {
    return {
        {{image1, username1, score1}, {image2, username2, score2}, {image3, username3, score3}}};
}

void LeaderboardPopup::Validate(engine::AuthoringCheck& check) const {
    Popup::Validate(check);
    // Same order as Places(), so a failed check names the right field.
    const char* const places[PodiumPlaces][3] = {{"image1", "username1", "score1"},
                                                 {"image2", "username2", "score2"},
                                                 {"image3", "username3", "score3"}};
    const auto podium = Places();
    for (std::size_t i = 0; i < podium.size(); ++i) {
        check.Require(podium[i].image, places[i][0]);
        check.Require(podium[i].username, places[i][1]);
        check.Require(podium[i].score, places[i][2]);
    }
    check.Require(playerPrefab, "playerPrefab");
    check.Require(barContent, "barContent");
    check.Require(content, "content");
    check.Require(progressBar, "progressBar");
    check.Require(visibilityWarningText, "visibilityWarningText");
    check.RequireInstance(PlayServices::Instance() != nullptr, "PlayServices");
}

void LeaderboardPopup::PopupStarted() {
    const auto places = Places();
    for (std::size_t i = 0; i < places.size(); ++i) {
        // Keeps the look set in the scene, which PopulateTopThreeSingle overwrites and later needs
        // back. The references are tested because this runs before the scene's check.
        if (places[i].image) _placeholders[i] = places[i].image->sprite;
        if (places[i].username) _nameColors[i] = places[i].username->color;
    }
    // At wake-up, before the scene's check names a missing service.
    if (PlayServices::Instance()) PlayServices::Instance()->RefreshPopupReference();
    UpdateVisibilityWarningText();
}

void LeaderboardPopup::UpdateVisibilityWarningText() {
    const auto request = engine::sdk::Localization::GetLocalizedStringAsync(LocalizationTable,
                                                                            VisibilityWarningEntry);
    if (request.IsDone()) {
        visibilityWarningText->text = request.Result();
        return;
    }
    // The callback holds the text and not the popup, so an answer that comes after the text has
    // gone is dropped.
    const engine::Ref<engine::Text> target = visibilityWarningText;
    request.OnCompleted([target](const std::string& text) {
        if (target) target->text = text;
    });
}

void LeaderboardPopup::Show() {
    Popup::Show();
    // Rows of a batch that came after the last close would stand beside this opening's own.
    RemoveListContent();
    // A rank left over from the last opening would make PopulateUsers skip that rank in this one.
    _shownRanks.clear();
    _playerListed = false;
    // Until the scores say whether the player is among them.
    ShowHint(false);
    barContent->SetActive(false);
    progressBar->Show();
    // Signed out, nothing comes: the spinner turns until the popup is closed.
    PlayServices::Instance()->LoadScores();
}

void LeaderboardPopup::Hide() {
    Popup::Hide();
    RemoveListContent();
    _shownRanks.clear();
    PlayServices::Instance()->ClearCache();
}

void LeaderboardPopup::RemoveListContent() {
    // Destroyed rows can still be found among the children afterwards, which is why AddRow leaves
    // them out of its count.
    for (engine::Transform* row : content->transform().children())
        engine::Destroy(row->gameObject());
}

void LeaderboardPopup::PopulateUsers(const IPlayService::Profiles& userProfiles,
                                     const IPlayService::Scores& userScores) {
    // Happens for an empty batch too: the spinner stops, and the hint appears unless an earlier
    // batch listed the player.
    barContent->SetActive(true);
    progressBar->Hide();
    for (const engine::sdk::ScoreEntry& entry : userScores) {
        // Drops the overlap of the two batches, and every later entry sharing a placed rank.
        if (std::find(_shownRanks.begin(), _shownRanks.end(), entry.rank) != _shownRanks.end())
            continue;
        const engine::sdk::UserProfile* profile = FindUserProfile(userProfiles, entry.userId);
        if (!profile) continue;
        // Recorded only once a profile is found, so an entry skipped for want of one can still be
        // placed by a later batch.
        _shownRanks.push_back(entry.rank);
        // Stays true once set, so a later batch without the player does not bring the hint back.
        _playerListed = _playerListed || IsLocalPlayer(entry.userId);
        if (entry.rank <= PodiumPlaces)
            PopulateTopThreeSingle(*profile, entry);
        else
            AddRow(*profile, entry);
    }
    ShowHint(!_playerListed);
}

void LeaderboardPopup::ShowHint(bool shown) {
    visibilityWarningText->gameObject().SetActive(shown);
}

// Rows stand in the order they are added; nothing here sorts them by rank.
void LeaderboardPopup::AddRow(const engine::sdk::UserProfile& userProfile,
                              const engine::sdk::ScoreEntry& score) {
    engine::Transform& list = content->transform();
    int above = 0;
    for (const engine::Transform* row : list.children())
        above += row->gameObject().isDestroyed() ? 0 : 1;
    engine::GameObject& row = engine::Instantiate(playerPrefab->gameObject(), &list);
    auto* rect = row.GetComponent<engine::RectTransform>();
    // Each live row pushes the new one down by one row height: with a height of 100 and two rows
    // above, it lands at y = -200.
    rect->SetAnchoredPosition({0, -rect->sizeDelta.y * static_cast<float>(above)});
    row.GetComponent<LeaderboardPlayerItem>()->Prepare(userProfile, score);
}

void LeaderboardPopup::PopulateTopThreeSingle(const engine::sdk::UserProfile& userProfile,
                                              const engine::sdk::ScoreEntry& score) {
    if (score.rank < 1 || score.rank > PodiumPlaces) return;  // no place: only the rank counts
    // Rank 1 gives index 0. The test above keeps rank 0 from wrapping round to a huge index.
    const auto index = static_cast<std::size_t>(score.rank - 1);
    const PodiumPlace place = Places()[index];
    // The place's earlier player, and their picture, make way for this one.
    StopRoutine(_podiumWaits[index]);
    // Put back at once, since the new picture may take many frames or never come. The old wait had
    // to stop first, or its picture could still land here later.
    place.image->sprite = _placeholders[index];
    _podiumWaits[index] = StartRoutine(WaitAvatarToLoad(userProfile, place.image));
    place.username->text = userProfile.userName;
    // The usual colour is set again as well, because the place may last have held the player's own
    // name.
    place.username->color = IsLocalPlayer(score.userId) ? ownNameColor : _nameColors[index];
    place.score->text = std::to_string(score.value);
}

const engine::sdk::UserProfile* LeaderboardPopup::FindUserProfile(
    const IPlayService::Profiles& userProfiles, const std::string& userId) {
    // The result points into the caller's list, so it is good only while that list is unchanged;
    // null means no profile has this id.
    const auto found = std::find_if(
        userProfiles.begin(), userProfiles.end(),
        [&userId](const engine::sdk::UserProfile& profile) { return profile.id == userId; });
    return found == userProfiles.end() ? nullptr : &*found;
}

engine::Routine LeaderboardPopup::WaitAvatarToLoad(engine::sdk::UserProfile profile,
                                                   engine::Ref<engine::Image> image) {
    // Qualified for the same reason as in the row: this method hides the free function of that
    // name.
    return beetle::WaitAvatarToLoad(std::move(profile), std::move(image));
}

}  // namespace beetle
