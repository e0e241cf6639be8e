// A key of the keyboard that presses the control on its own object as a tap on the control's
// middle would: only while such a tap would reach it (its screen or popup in front and
// catching input, nothing over it, the control switched on), and not the other way round.
// It knows nothing of what the control does; the control's own handlers do that.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "platform/core/component.h"
#include "platform/input/input_state.h"

namespace engine {
class GameObject;
}

namespace beetle {

class KeyShortcut : public engine::Component {
  public:
    // After the swipe detector: a Space that presses the tutorial's Play switches the swipes
    // back on only once the detector has looked at this frame's keys, so it is not a jump too.
    static constexpr int ExecutionOrder = 100;

    // Set in the scene: any of them presses the control.
    std::vector<engine::Key> keys;

    void Update() override;
    // Its keys, and the control's rectangle that a tap would hit.
    void Validate(engine::AuthoringCheck& check) const override;

    // Whether a tap on the control's middle would reach it now.
    bool Reachable() const;

  private:
    // A control is pressed only when it was already reachable in the frame before, as the
    // player last saw it: the key that opens a screen or closes the one over a control never
    // also presses a control of what it uncovers.
    std::uint64_t _reachableFrame = 0;
};

// Adds a shortcut with these keys to the control's object.
KeyShortcut& AddKeyShortcut(engine::GameObject& control, std::initializer_list<engine::Key> keys);

}  // namespace beetle
