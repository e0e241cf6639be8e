// The menu's three dialogs, each in its frame and closed: how to play (with the font's credit),
// the store's promise of what is to come, and the leaderboard with its podium and list.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"

namespace engine {
class Scene;
class Transform;
}  // namespace engine

namespace beetle {

class InfoPopup;
class LeaderboardPopup;
class StorePopup;

namespace menu {

InfoPopup& AddInfoPopup(engine::Scene& s, engine::Transform& canvas,
                        const std::shared_ptr<const engine::AudioClip>& click);
StorePopup& AddStorePopup(engine::Scene& s, engine::Transform& canvas,
                          const std::shared_ptr<const engine::AudioClip>& click);
LeaderboardPopup& AddLeaderboardPopup(engine::Scene& s, engine::Transform& canvas,
                                      const std::shared_ptr<const engine::AudioClip>& click);

}  // namespace menu
}  // namespace beetle
