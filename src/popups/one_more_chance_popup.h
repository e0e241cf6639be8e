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

    // The ring and the decline control, and the ride's timer.
    void Validate(engine::AuthoringCheck& check) const override;

    // Opens the offer with a full ring; an offer already open (or closing) keeps its course.
    void Show() override;
    // The ring empties in real time; the decline control shows from half time on.
    void Update() override;

    // The ring freezes under the rewarded ad.
    void ContinueClicked();
    void NoThanksClicked();
    // The ad was watched: the level's full time again, and the ride goes on.
    void UserRewarded(const Reward& reward);
    // The ad closed early: the ring runs on from where it froze.
    void Resume();

    bool started() const { return _started; }
    float remainingWaitTime() const { return _remainingWaitTime; }

  private:
    void StartProgress();
    void OneMoreChanceMissed();
    void StopAndReset();
    void SetFill(float amount);
    void SetDeclineVisible(bool visible);
    // Open and not on its way out: once it has lapsed, been declined or rewarded, a late tap
    // or ad answer must not end or resume the ride a second time.
    bool OfferStands() const;

    bool _started = false;
    float _remainingWaitTime = WaitTime;
};

}  // namespace beetle
