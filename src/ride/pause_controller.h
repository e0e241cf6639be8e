// When the ride may pause, and who asks: the overlay's pause control, P or Escape on the
// keyboard, and the app losing focus (its window unfocused or minimised, its page hidden).
// While the pause popup is open, Enter, P or Escape resume, as its Resume control does.
// A pause is for a running ride (or one counting to go on again) only: never while another
// popup is open (tutorial, offer, result screen, loading notice), while a loading panel shows
// or the ad network's full-screen ad or the rating card covers the game, nor once the ride is
// over. Coming back into focus resumes nothing. It draws nothing and owns no popup.
#pragma once

#include "platform/core/authoring_check.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "popups/pause_popup.h"
#include "scenes/loading_panel.h"

namespace beetle {

class PauseController : public engine::Component {
  public:
    // Set in the scene.
    engine::Ref<PausePopup> pausePopup;
    engine::Ref<LoadingPanel> loadingPanel;

    void Awake() override;
    void Update() override;
    void Validate(engine::AuthoringCheck& check) const override;

    // The overlay's pause control.
    void PauseClicked();
    // The popup's Resume control; refused once the Menu control has begun to leave the ride.
    void ResumeClicked();

    // Whether a pause would open now. The player's own asks wait for a loading panel to be
    // gone; losing focus pauses a running ride even under the cover that uncovers it.
    bool CanPause(bool byPlayer) const;

  private:
    void FocusChanged(bool focused);
    bool RideGoes() const;
    bool AnotherPopupOpen() const;
    bool LoadingPanelShows() const;
    bool Leaving() const;
};

}  // namespace beetle
