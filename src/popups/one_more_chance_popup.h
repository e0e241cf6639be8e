// The offer to go on after the time is up. Until the popups are built the offer lapses at
// once, so that the ride ends as a declined offer would end it.
#pragma once

#include "platform/core/component.h"

namespace beetle {

class OneMoreChancePopup : public engine::Component {
  public:
    void Show();
    bool offered() const { return _offered; }

  private:
    bool _offered = false;
};

}  // namespace beetle
