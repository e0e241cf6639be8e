/*
 * Fills one row from a profile and its score, then leaves a routine waiting for the picture. The
 * test for the player's own score is a free function, so the popup uses it for its podium too.
 */
#include "services/leaderboard_player_item.h"

#include <string>
#include <utility>

#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/sdk/game_services.h"
#include "platform/ui/rect_transform.h"
#include "services/avatar_picture.h"

namespace beetle {

void LeaderboardPlayerItem::Validate(engine::AuthoringCheck& check) const {
    check.Require(rankText, "rankText");
    check.Require(usernameText, "usernameText");
    check.Require(scoreText, "scoreText");
    check.Require(avatarImage, "avatarImage");
    check.Require(ownHighlight, "ownHighlight");
    // The popup reads this rectangle's height and sets its position when it stacks the rows.
    check.RequireCompanion(GetComponent<engine::RectTransform>() != nullptr, "RectTransform");
}

bool IsLocalPlayer(const std::string& userId) {
    const std::string own = engine::sdk::GameServices::LocalUser().id;
    // Signed out, the own id is empty; without the first test a score with an empty user id would
    // count as the player's.
    return !own.empty() && own == userId;
}

void LeaderboardPlayerItem::Prepare(const engine::sdk::UserProfile& userProfile,
                                    const engine::sdk::ScoreEntry& score) {
    usernameText->text = userProfile.userName;
    scoreText->text = std::to_string(score.value);
    rankText->text = std::to_string(score.rank);
    ownHighlight->enabled = IsLocalPlayer(score.userId);
    // Runs on the row, so it ends with the row when the list is cleared.
    StartRoutine(WaitAvatarToLoad(userProfile, avatarImage));
}

engine::Routine LeaderboardPlayerItem::WaitAvatarToLoad(engine::sdk::UserProfile profile,
                                                        engine::Ref<engine::Image> image) {
    // The namespace is needed: the bare name would find this method, which would then call itself
    // without end.
    return beetle::WaitAvatarToLoad(std::move(profile), std::move(image));
}

}  // namespace beetle
