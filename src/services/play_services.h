// The game's leaderboard service as the result screen sees it. Shared instance.
// For now there is no leaderboard: a reported score is only remembered.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class PlayServices : public engine::Component {
  public:
    static engine::Ref<PlayServices> Instance;
    static void ResetStatics();

    void Awake() override;

    void ReportScore(int score);
    int lastReportedScore() const { return _lastReportedScore; }
    int reportCount() const { return _reportCount; }

  private:
    int _lastReportedScore = 0;
    int _reportCount = 0;
};

}  // namespace beetle
