#include "popups/time_is_up_popup.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/authoring_check.h"
#include "platform/core/device.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/store/pref_store.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/ui_tweens.h"
#include "ride/extensions.h"
#include "ride/level_manager.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/game_text.h"
#include "services/play_services.h"
#include "services/review_presenter.h"

namespace beetle {

namespace {

constexpr engine::Vec2 MarkStartSize{1000, 1000};
constexpr engine::Vec2 MarkEndSize{150, 150};
constexpr float DoubledCountUpSeconds = 1.0f;
constexpr float MarkGapSeconds = 0.5f;
constexpr float ScorePulseScale = 1.5f;
constexpr float ScorePulseSeconds = 0.2f;
// The first finished game and every third one after it prepare the rating prompt.
constexpr int GamesPerReview = 3;

// Twice the value, held at the largest int: a long ride's final score can be past half of it.
int Doubled(int value) {
    const std::int64_t wide = static_cast<std::int64_t>(value) * 2;
    constexpr std::int64_t most = std::numeric_limits<int>::max();
    constexpr std::int64_t least = std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(wide, least, most));
}

// The count-up's value at a share of its time, cut toward zero. In double, which holds every
// int exactly: in float, scores past 2^24 would show numbers that were never scored, and one
// near the largest int would not even fit back into an int.
int CountUpValue(int from, int to, double share) {
    const double t = std::clamp(share, 0.0, 1.0);
    const double value = static_cast<double>(from) + (static_cast<double>(to) - from) * t;
    return static_cast<int>(std::trunc(value));
}

int TotalDiamonds(const DiamondCounts& counts) {
    std::int64_t total = 0;
    for (const auto& entry : counts)
        total += entry.second;
    return static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max()));
}

// Icons per diamond, so that a rich ride still sends only about twenty.
float IconFactor(int totalDiamonds) {
    if (totalDiamonds <= 0) return 1;
    return std::min(TimeIsUpPopup::MaxAnimationDiamondCount / static_cast<float>(totalDiamonds),
                    1.0f);
}

// Ties go to the even neighbour (2.5 -> 2, 3.5 -> 4), as the default rounding mode does.
int IconCount(float factor, int count) {
    return static_cast<int>(std::nearbyint(factor * static_cast<float>(count)));
}

}  // namespace

void TimeIsUpPopup::Validate(engine::AuthoringCheck& check) const {
    Popup::Validate(check);
    check.Require(scoreText, "scoreText");
    check.Require(bestScoreText, "bestScoreText");
    check.Require(breakdownText, "breakdownText");
    check.Require(uiCollectible, "uiCollectible");
    check.Require(star, "star");
    check.Require(markMultiplier, "markMultiplier");
    check.Require(markNewBest, "markNewBest");
    check.Require(doubleTheScoreTooltip, "doubleTheScoreTooltip");
    check.Require(gainSound, "gainSound");
    check.Require(bonusSound, "bonusSound");
    check.Require(doubleSound, "doubleSound");
    check.Require(blueDiamond, "blueDiamond");
    check.Require(purpleDiamond, "purpleDiamond");
    check.Require(greenDiamond, "greenDiamond");
    check.Require(redDiamond, "redDiamond");
    // The parts of the score and the marks that the animations move.
    if (scoreText)
        check.Expect(scoreText->GetComponent<engine::RectTransform>() != nullptr, "scoreText",
                     "has no RectTransform");
    if (markMultiplier)
        check.Expect(markMultiplier->GetComponent<engine::FadeGroup>() &&
                         markMultiplier->GetComponent<engine::RectTransform>() &&
                         markMultiplier->GetComponentInChildren<engine::Text>(),
                     "markMultiplier", "needs a FadeGroup, a RectTransform and a Text");
    if (markNewBest)
        check.Expect(markNewBest->GetComponent<engine::FadeGroup>() &&
                         markNewBest->GetComponent<engine::RectTransform>(),
                     "markNewBest", "needs a FadeGroup and a RectTransform");
    check.RequireInstance(DynamicSoundManager::Instance() != nullptr, "DynamicSoundManager");
    // Its flying icons land in the score through the level.
    check.RequireInstance(LevelManager::Instance() != nullptr, "LevelManager");
}

void TimeIsUpPopup::PopupStarted() {
    // At wake-up, before the scene's check: what is missing is left for the check to name.
    if (scoreText) _scoreTextRect = scoreText->GetComponent<engine::RectTransform>();
    if (markMultiplier) {
        _markMultiplierGroup = markMultiplier->GetComponent<engine::FadeGroup>();
        _markMultiplierRect = markMultiplier->GetComponent<engine::RectTransform>();
        _markMultiplierText = markMultiplier->GetComponentInChildren<engine::Text>();
    }
    if (markNewBest) {
        _markNewBestGroup = markNewBest->GetComponent<engine::FadeGroup>();
        _markNewBestRect = markNewBest->GetComponent<engine::RectTransform>();
    }
}

void TimeIsUpPopup::ShowResult(int score, int multipliedScore, int bestScore, int multiplier,
                               const DiamondCounts& multipliers, bool isNewBest) {
    _multiplier = multiplier;
    ShowMultiplier();
    _multipliers = multipliers;
    _score = score;
    _multipliedScore = multipliedScore;
    _bestScore = bestScore;
    ShowScore(score);
    bestScoreText->text = std::to_string(bestScore);
    _points = score;
    _rideMultiplier = multiplier;
    _doubling = 1;
    _countedUp = false;
    breakdownText->text.clear();
    doubleTheScoreTooltip->Hide();
    _isNewBest = isNewBest;
    Show();
}

void TimeIsUpPopup::Show() {
    _shown = true;
    Popup::Show();
    const int finishedGames = CountFinishedGame();
    // A ride without the rating prompt simply shows no prompt.
    if (finishedGames % GamesPerReview == 1 && ReviewPresenter::Instance())
        StartRoutine(ReviewPresenter::Instance()->RequestReviewFlow());
}

void TimeIsUpPopup::ShowBreakdown() const {
    breakdownText->text = ResultBreakdown(_points, _rideMultiplier, _timeBonus, _doubling);
}

std::string TimeIsUpPopup::breakdown() const {
    return breakdownText ? breakdownText->text : std::string();
}

int TimeIsUpPopup::CountFinishedGame() {
    const int before = engine::Prefs::GetInt(GameFinishCountKey, 0);
    // A count at the largest int stays there rather than wrapping round.
    const int after = before < std::numeric_limits<int>::max() ? before + 1 : before;
    engine::Prefs::SetInt(GameFinishCountKey, after);
    engine::Prefs::Save();
    return after;
}

void TimeIsUpPopup::StartAnimationFinished() {
    // The sum shows as the score starts to climb toward it.
    _countedUp = true;
    ShowBreakdown();
    StartRoutine(DiamondAnimation(_multipliers));
    StartRoutine(ScoreAnimation(CountUpSeconds(TotalDiamonds(_multipliers))));
}

float TimeIsUpPopup::CountUpSeconds(int totalDiamonds) {
    return totalDiamonds < 30 ? (static_cast<float>(totalDiamonds) + 10) * TimeBetweenDiamonds
                              : 3.0f;
}

engine::Routine TimeIsUpPopup::ScoreAnimation(float estimatedTime) {
    const engine::Ref<TimeIsUpPopup> self(*this);
    float elapsed = 0;
    while (elapsed <= estimatedTime) {
        // Read afresh each frame: a doubling during the count-up moves its end.
        const double share = estimatedTime > 0 ? elapsed / estimatedTime : 1.0;
        self->ShowScore(CountUpValue(self->_score, self->_multipliedScore, share));
        elapsed += engine::Time::unscaledDeltaTime();
        co_await engine::NextFrame{};
    }
    self->ShowScore(self->_multipliedScore);
}

engine::Routine TimeIsUpPopup::DiamondAnimation(DiamondCounts multipliers) {
    const engine::Ref<TimeIsUpPopup> self(*this);
    const float factor = IconFactor(TotalDiamonds(multipliers));
    for (const DiamondCounts::Entry& entry : multipliers)
        co_await self->CreateAndBlowUiCollectibleAway(entry.first, IconCount(factor, entry.second),
                                                      self->GetCollectibleSprite(entry.first));
    co_await engine::RealSeconds{MarkGapSeconds};
    co_await self->MarkMultiplierAnimation();
    if (self->_isNewBest) {
        co_await engine::RealSeconds{MarkGapSeconds};
        co_await self->MarkNewBestAnimation();
    }
    // Offline no ad can be watched, so the offer would only disappoint.
    if (engine::Application::internetReachability() != engine::NetworkReachability::NotReachable)
        self->doubleTheScoreTooltip->Show();
}

engine::Routine TimeIsUpPopup::CreateAndBlowUiCollectibleAway(
    CollectibleType type, int count, std::shared_ptr<const engine::Sprite> sprite) {
    const engine::Ref<TimeIsUpPopup> self(*this);
    const engine::Vec2 start = self->IconStartPoint();
    for (int i = 0; i < count; ++i) {
        self->LaunchIcon(type, sprite, start);
        co_await engine::RealSeconds{TimeBetweenDiamonds};
    }
    co_await engine::RealSeconds{TimeBetweenDiamonds};
}

engine::Vec2 TimeIsUpPopup::IconStartPoint() const {
    engine::Vec2 local{0, 0};
    const engine::Vec2 screen =
        engine::RectTransformUtility::WorldToScreenPoint(nullptr, star->transform().position());
    engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*_scoreTextRect, screen,
                                                                     local);
    return local;
}

void TimeIsUpPopup::LaunchIcon(CollectibleType type,
                               const std::shared_ptr<const engine::Sprite>& sprite,
                               engine::Vec2 start) const {
    // Local placement: the icon lives in the score's space, where its path is drawn.
    engine::GameObject& icon =
        engine::Instantiate(uiCollectible->gameObject(), &scoreText->transform());
    icon.GetComponent<PickUpMover>()->Prepare(type, sprite, start, {0, 0}, true,
                                              PickUpMover::FlyDirection::Both);
}

engine::Routine TimeIsUpPopup::MarkMultiplierAnimation() {
    return MarkAnimation(_markMultiplierGroup, _markMultiplierRect, bonusSound);
}

engine::Routine TimeIsUpPopup::MarkNewBestAnimation() {
    return MarkAnimation(_markNewBestGroup, _markNewBestRect, doubleSound);
}

engine::Routine TimeIsUpPopup::MarkAnimation(engine::Ref<engine::FadeGroup> group,
                                             engine::Ref<engine::RectTransform> rect,
                                             std::shared_ptr<const engine::AudioClip> sound) {
    group->alpha = 0;
    rect->sizeDelta = MarkStartSize;
    // The parts keep their own ease; the whole drop is eased, so it starts slow and lands hard.
    const engine::Sequence drop = engine::Tweens::NewSequence()
                                      .Append(engine::UiTweens::Size(*rect, MarkEndSize, MarkTime))
                                      .Join(engine::UiTweens::Fade(*group, 1, MarkTime))
                                      .SetEase(MarkEase)
                                      .SetUpdate(true);
    PlaySound(sound);
    co_await drop;
}

void TimeIsUpPopup::UserRewarded(const Reward&) {
    doubleTheScoreTooltip->Hide();
    _multiplier = Doubled(_multiplier);
    _score = _multipliedScore;
    _multipliedScore = Doubled(_multipliedScore);
    ShowMultiplier();
    _doubling = Doubled(_doubling);
    if (_countedUp) ShowBreakdown();
    StartRoutine(ScoreAnimation(DoubledCountUpSeconds));
    StartRoutine(MarkMultiplierAnimation());
    // Reported whether or not it beats the best: the leaderboard keeps its own best.
    if (PlayServices::Instance()) PlayServices::Instance()->ReportScore(_multipliedScore);
    if (_multipliedScore <= _bestScore) return;
    _bestScore = _multipliedScore;
    engine::Prefs::SetInt(LevelManager::BestScoreKey, _bestScore);
    engine::Prefs::Save();
    bestScoreText->text = std::to_string(_bestScore);
    StartRoutine(Extensions::After(MarkNewBestAnimation(), MarkGapSeconds));
}

void TimeIsUpPopup::DiamondGained() {
    PlaySound(gainSound);
}

void TimeIsUpPopup::PlaySound(const std::shared_ptr<const engine::AudioClip>& clip) {
    DynamicSoundManager::Instance()->PlaySound(clip);
}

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

void TimeIsUpPopup::AnimateScoreText() {
    engine::Transform& score = scoreText->transform();
    engine::Tweens::NewSequence()
        .Append(engine::Tweens::Scale(score, ScorePulseScale, ScorePulseSeconds))
        .Append(engine::Tweens::Scale(score, 1, ScorePulseSeconds))
        .SetUpdate(true);
}

void TimeIsUpPopup::ShowScore(int value) const {
    scoreText->text = std::to_string(value);
}

void TimeIsUpPopup::ShowMultiplier() const {
    _markMultiplierText->text = "x" + std::to_string(_multiplier);
}

}  // namespace beetle
