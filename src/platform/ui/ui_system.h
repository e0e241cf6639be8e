// Delivers the frame's pointer presses, releases and clicks to the topmost UI element that
// catches input.
#pragma once

namespace engine {

struct InputState;

class UiSystem {
  public:
    void DispatchPointer(const InputState& input);
};

}  // namespace engine
