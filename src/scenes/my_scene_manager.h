// Scene changes at once, without the loading panel: a shortcut for controls that want no
// cover. Keeps no state.
#pragma once

#include "platform/core/component.h"

namespace beetle {

class MySceneManager : public engine::Component {
  public:
    // To the ride, with the clock running again.
    void LoadMain();
    // To the menu; the clock stays as it is.
    void LoadOpening();
};

}  // namespace beetle
