// The offer to go on after the time is up: a ring that empties in five seconds of real time,
// a continue control that asks for a rewarded ad and a decline control that appears halfway.
// The reward gives the level its full time again; a decline or a lapse ends the ride.
#pragma once

#include "platform/core/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "popups/popup.h"
#include "services/reward.h"

namespace beetle {

class OneMoreChancePopup : public Popup {
  public:
    static constexpr float WaitTime = 5.0f;

    // Set in the scene.
    engine::Ref<engine::Image> fillImage;
    engine::Ref<engine::Text> noThanksText;

    void Show() override;
    void Update() override;

    void ContinueClicked();
    void NoThanksClicked();
    void UserRewarded(const Reward& reward);
    void Resume();

    bool started() const { return _started; }
    float remainingWaitTime() const { return _remainingWaitTime; }

  private:
    void StartProgress();
    void OneMoreChanceMissed();
    void StopAndReset();

    bool _started = false;
    float _remainingWaitTime = WaitTime;
};

}  // namespace beetle
