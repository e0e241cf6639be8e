// The result screen that ends a ride: the score counts up to the final score while a diamond
// icon per pick-up flies into it, the multiplier mark and, on a new best, the new-best mark
// drop in, and online a bubble offers to double the score for a rewarded ad. Everything runs in
// real time, as the ride is paused behind it.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/render/sprite.h"
#include "platform/routine/routine.h"
#include "platform/tween/ease.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "popups/pick_up_mover.h"
#include "popups/popup.h"
#include "popups/tooltip.h"
#include "ride/collectible_type.h"
#include "ride/diamond_counts.h"
#include "services/reward.h"

namespace beetle {

class TimeIsUpPopup : public Popup {
  public:
    static constexpr float MaxAnimationDiamondCount = 20.0f;
    static constexpr float TimeBetweenDiamonds = 0.1f;
    static constexpr engine::Ease MarkEase = engine::Ease::InExpo;
    static constexpr float MarkTime = 0.5f;
    static constexpr const char* GameFinishCountKey = "gameFinishCount";

    // Set in the scene.
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Text> bestScoreText;
    // Under the score: where it came from, shown as the count-up starts.
    engine::Ref<engine::Text> breakdownText;
    engine::Ref<PickUpMover> uiCollectible;  // template, cloned once per icon
    engine::Ref<engine::GameObject> star;
    engine::Ref<engine::GameObject> markMultiplier;
    engine::Ref<engine::GameObject> markNewBest;
    engine::Ref<Tooltip> doubleTheScoreTooltip;
    std::shared_ptr<const engine::AudioClip> gainSound;
    std::shared_ptr<const engine::AudioClip> bonusSound;
    std::shared_ptr<const engine::AudioClip> doubleSound;
    std::shared_ptr<const engine::Sprite> blueDiamond;
    std::shared_ptr<const engine::Sprite> purpleDiamond;
    std::shared_ptr<const engine::Sprite> greenDiamond;
    std::shared_ptr<const engine::Sprite> redDiamond;

    // Everything above, the parts of the two marks and of the score, the ride's sound and
    // the level its icons land in. The rating prompt and the leaderboard may be missing.
    void Validate(engine::AuthoringCheck& check) const override;

    // The seconds banked in the ride, in hundredths, for the breakdown; from the level
    // controller before the result (0 until then).
    void SetTimeBonus(int hundredths) { _timeBonus = hundredths; }
    // Once per ride, from the level controller: fills the screen and opens it.
    void ShowResult(int score, int multipliedScore, int bestScore, int multiplier,
                    const DiamondCounts& multipliers, bool isNewBest);
    // Opens the screen and counts a finished game (saved by the frame's end); the first and every
    // third one after it has the rating prompt prepare itself.
    void Show() override;
    // The doubling ad was watched: twice the multiplier and the score (held at the largest
    // int), counted up again, reported, and kept (saved by the frame's end) when it beats the best.
    void UserRewarded(const Reward& reward);
    // A diamond icon landed in the score.
    void DiamondGained();
    std::shared_ptr<const engine::Sprite> GetCollectibleSprite(CollectibleType type) const;
    // A swell of the score and back; nothing calls it yet.
    void AnimateScoreText();

    // What the screen shows and holds, for the trace and tests.
    int score() const { return _score; }
    int multipliedScore() const { return _multipliedScore; }
    int bestScore() const { return _bestScore; }
    int multiplier() const { return _multiplier; }
    bool isNewBest() const { return _isNewBest; }
    bool shown() const { return _shown; }
    const DiamondCounts& diamondCounts() const { return _multipliers; }
    // The breakdown as it shows: empty until the count-up has started.
    std::string breakdown() const;

    // (total + 10) x 0.1 s under 30 diamonds, else 3 s.
    static float CountUpSeconds(int totalDiamonds);

  protected:
    void PopupStarted() override;
    void StartAnimationFinished() override;

  private:
    engine::Routine DiamondAnimation(DiamondCounts multipliers);
    engine::Routine ScoreAnimation(float estimatedTime);
    engine::Routine MarkMultiplierAnimation();
    engine::Routine MarkNewBestAnimation();
    engine::Routine CreateAndBlowUiCollectibleAway(CollectibleType type, int count,
                                                   std::shared_ptr<const engine::Sprite> sprite);
    // Both marks drop in the same way: from large and clear to their size and opaque.
    static engine::Routine MarkAnimation(engine::Ref<engine::FadeGroup> group,
                                         engine::Ref<engine::RectTransform> rect,
                                         std::shared_ptr<const engine::AudioClip> sound);

    // The star's point in the score text's own space, where every icon sets off.
    engine::Vec2 IconStartPoint() const;
    void LaunchIcon(CollectibleType type, const std::shared_ptr<const engine::Sprite>& sprite,
                    engine::Vec2 start) const;
    void ShowScore(int value) const;
    void ShowMultiplier() const;
    void ShowBreakdown() const;
    // Counts this result among the finished games; the new count.
    static int CountFinishedGame();
    static void PlaySound(const std::shared_ptr<const engine::AudioClip>& clip);

    engine::Ref<engine::RectTransform> _scoreTextRect;
    engine::Ref<engine::FadeGroup> _markMultiplierGroup;
    engine::Ref<engine::RectTransform> _markMultiplierRect;
    engine::Ref<engine::Text> _markMultiplierText;
    engine::Ref<engine::FadeGroup> _markNewBestGroup;
    engine::Ref<engine::RectTransform> _markNewBestRect;

    int _multiplier = 1;
    // A copy of the ride's counts: the ride is over, so it cannot change, and it cannot dangle.
    DiamondCounts _multipliers;
    int _score = 0;
    // The ride's own points and banked hundredths, and how often the score has been doubled
    // since: what the breakdown says.
    int _points = 0;
    int _rideMultiplier = 1;
    int _timeBonus = 0;
    int _doubling = 1;
    bool _countedUp = false;
    int _multipliedScore = 0;
    int _bestScore = 0;
    bool _isNewBest = false;
    bool _shown = false;
};

}  // namespace beetle
