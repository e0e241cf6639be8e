/*
 * Reads two stored integers: a finish count, where a missing or non-positive value means no line,
 * and the best score, 0 if missing, which fills the text.
 */
#include "popups/best_score_line.h"

#include "platform/store/pref_store.h"
#include "popups/time_is_up_popup.h"
#include "ride/level_manager.h"
#include "scenes/game_text.h"

namespace beetle {

std::optional<std::string> BestScoreLine() {
    if (engine::Prefs::GetInt(TimeIsUpPopup::GameFinishCountKey, 0) <= 0) return std::nullopt;
    const int best = engine::Prefs::GetInt(LevelManager::BestScoreKey, 0);
    return GameText("menuBestScore", {{"score", std::to_string(best)}});
}

}  // namespace beetle
