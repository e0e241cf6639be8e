// The how-to-play popup shown before the very first ride; closing it starts the ride.
// No animation or artwork yet: showing it only writes a line to the log.
#pragma once

#include "platform/core/component.h"

namespace beetle {

class GameplayTutorial : public engine::Component {
  public:
    void Show();
    // Closes the popup and starts the ride; nothing when it is not shown.
    void Hide();
    bool IsShown() const { return _isShown; }

  private:
    bool _isShown = false;
};

}  // namespace beetle
