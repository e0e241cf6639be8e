// One row of the leaderboard's list: the player's rank, name, score and picture. The picture
// comes when it has downloaded; until then the row shows what its template showed. The
// signed-in player's own row lights its highlight.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/sdk/score_types.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace beetle {

// Whether a score is the signed-in player's own (never while nobody is signed in).
bool IsLocalPlayer(const std::string& userId);

class LeaderboardPlayerItem : public engine::Component {
  public:
    // Set in the scene.
    engine::Ref<engine::Text> rankText;
    engine::Ref<engine::Text> usernameText;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> avatarImage;
    engine::Ref<engine::Image> ownHighlight;  // behind the row, drawn on the player's own only

    // The row's rectangle, its texts and picture.
    void Validate(engine::AuthoringCheck& check) const override;
    void Prepare(const engine::sdk::UserProfile& userProfile, const engine::sdk::ScoreEntry& score);
    bool isOwn() const { return ownHighlight && ownHighlight->enabled; }

    static engine::Routine WaitAvatarToLoad(engine::sdk::UserProfile profile,
                                            engine::Ref<engine::Image> image);
};

}  // namespace beetle
