#include "popups/time_is_up_popup.h"

#include <string>

#include "platform/core/log.h"

namespace beetle {

void TimeIsUpPopup::ShowResult(int score, int multipliedScore, int bestScore, int multiplier,
                               const DiamondCounts&, bool isNewBest) {
    _shown = true;
    _score = score;
    _multipliedScore = multipliedScore;
    _bestScore = bestScore;
    _multiplier = multiplier;
    _isNewBest = isNewBest;
    engine::Log::Info("ride over: score " + std::to_string(multipliedScore) + ", best " +
                      std::to_string(bestScore));
}

}  // namespace beetle
