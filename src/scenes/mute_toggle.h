// The common part of the two switches that mute the scene sound manager's music and effects:
// the toggle on its own object shows the stored choice at start (silently) and, when the
// player flips it, stores 1 or 0 and mutes or unmutes the source. On means muted.
// The store is saved by the flip's frame's end, so the choice outlasts a kill.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/ui/toggle.h"
#include "scenes/mute_setting.h"

namespace beetle {

class MuteToggle : public engine::Component {
  public:
    // The toggle on its own object, and the scene's sound it mutes.
    void Validate(engine::AuthoringCheck& check) const override;
    void Start() override;
    // The toggle's change, as the player made it.
    void ToggleChanged(bool isOn);

  protected:
    explicit MuteToggle(MuteSetting setting) : _setting(setting) {}
    // Mutes or unmutes the source this switch stands for.
    virtual void ApplyMute(bool mute) = 0;

  private:
    MuteSetting _setting;
    engine::Ref<engine::Toggle> _toggle;
};

}  // namespace beetle
