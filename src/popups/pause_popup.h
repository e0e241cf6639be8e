// The ride's pause: a popup with the way back into the ride, the way out to the menu and the
// ride's two sound switches (all authored in the scene). Pausing freezes the ride through the
// timer; resuming closes the popup and counts 3, 2, 1 in real time on the overlay, then sets
// the ride going with the countdown exactly where it stood.
// It does not decide when a pause may open or which keys do what: the pause controller does.
#pragma once

#include "platform/core/ref.h"
#include "platform/routine/routine.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/text.h"
#include "popups/popup.h"

namespace beetle {

class PausePopup : public Popup {
  public:
    static constexpr int CountFrom = 3;
    static constexpr float CountStepSeconds = 1.0f;
    // Each number of the count shrinks from this size to its own in this time.
    static constexpr float CountPopScale = 1.6f;
    static constexpr float CountPopSeconds = 0.3f;

    // Set in the scene: the overlay's big number and the group that shows it (it never
    // catches the pointer).
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::FadeGroup> countGroup;

    // The overlay's number and group; the ride's timer.
    void Validate(engine::AuthoringCheck& check) const override;

    // Freezes the ride and opens; during the count to resume it stops the count and opens
    // again (once a closing shrink has ended). Nothing while already open.
    void Pause();
    // Closes and starts the count; only while open and not yet counting.
    void Resume();

    // From Pause until the ride goes again.
    bool IsPaused() const { return _paused; }
    // Between Resume and the ride going again.
    bool IsCounting() const { return _counting; }
    // The number the overlay shows, 0 while it shows none.
    int shownCount() const { return _shown; }

  protected:
    void PopupStarted() override;

  private:
    engine::Routine CountAndResume();
    engine::Routine ShowOnceClosed();
    void ShowCount(int n);
    static void SetSwipesDisabled(bool disabled);

    bool _paused = false;
    bool _counting = false;
    int _shown = 0;
};

}  // namespace beetle
