// The result screen that ends a ride. For now it only takes the result and keeps it (the
// screen itself, its count-up and its marks come with the popups).
#pragma once

#include "platform/core/component.h"
#include "ride/diamond_counts.h"

namespace beetle {

class TimeIsUpPopup : public engine::Component {
  public:
    void ShowResult(int score, int multipliedScore, int bestScore, int multiplier,
                    const DiamondCounts& multipliers, bool isNewBest);
    void DiamondGained() {}

    bool shown() const { return _shown; }
    int score() const { return _score; }
    int multipliedScore() const { return _multipliedScore; }
    int bestScore() const { return _bestScore; }
    int multiplier() const { return _multiplier; }
    bool isNewBest() const { return _isNewBest; }

  private:
    bool _shown = false;
    int _score = 0;
    int _multipliedScore = 0;
    int _bestScore = 0;
    int _multiplier = 1;
    bool _isNewBest = false;
};

}  // namespace beetle
