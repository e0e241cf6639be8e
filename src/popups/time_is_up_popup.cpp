#include "popups/time_is_up_popup.h"

namespace beetle {

void TimeIsUpPopup::ShowResult(int score, int multipliedScore, int bestScore, int multiplier,
                               const DiamondCounts& multipliers, bool isNewBest) {
    _multiplier = multiplier;
    _multipliers = multipliers;
    _score = score;
    _multipliedScore = multipliedScore;
    _bestScore = bestScore;
    _isNewBest = isNewBest;
    Show();
}

void TimeIsUpPopup::Show() {
    _shown = true;
    Popup::Show();
}

void TimeIsUpPopup::PopupStarted() {}
void TimeIsUpPopup::StartAnimationFinished() {}
void TimeIsUpPopup::UserRewarded(const Reward&) {}
void TimeIsUpPopup::DiamondGained() {}
void TimeIsUpPopup::AnimateScoreText() {}

std::shared_ptr<const engine::Sprite> TimeIsUpPopup::GetCollectibleSprite(
    CollectibleType type) const {
    switch (type) {
        case CollectibleType::DiamondRed:
            return redDiamond;
        case CollectibleType::DiamondPurple:
            return purpleDiamond;
        case CollectibleType::DiamondGreen:
            return greenDiamond;
        case CollectibleType::DiamondBlue:
            return blueDiamond;
        default:
            return nullptr;
    }
}

float TimeIsUpPopup::CountUpSeconds(int totalDiamonds) {
    return totalDiamonds < 30 ? (static_cast<float>(totalDiamonds) + 10) * TimeBetweenDiamonds
                              : 3.0f;
}

}  // namespace beetle
