// The game's advertising service as the ride sees it. Shared instance.
// For now it shows no ads: refreshing its popup reference does nothing yet.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace beetle {

class AdManager : public engine::Component {
  public:
    static engine::Ref<AdManager> Instance;
    static void ResetStatics();

    void Awake() override;

    // Called at the start of every ride, once its popups exist.
    void RefreshPopupReference() {}
};

}  // namespace beetle
