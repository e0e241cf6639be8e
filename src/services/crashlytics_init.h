// Starts crash reporting when its scene starts: analytics stop collecting for players of 12
// or younger (and for those who gave no age yet), then the app platform checks its
// dependencies off the frame loop; when everything is there its default app instance is made,
// which starts crash reporting. A check that finds something missing leaves one error line.
#pragma once

#include "platform/core/component.h"
#include "platform/sdk/dependency_status.h"

namespace beetle {

class CrashlyticsInit : public engine::Component {
  public:
    static constexpr int OldestChild = 12;
    static constexpr const char* DependencyError =
        "Could not resolve all app platform dependencies: {0}";

    void Start() override;

  private:
    // Touches no scene object: it may come after this one has gone.
    static void DependenciesChecked(engine::sdk::DependencyStatus status);
};

}  // namespace beetle
