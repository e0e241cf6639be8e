// Every dialog of the game: a panel that lives as long as its scene and is opened and closed
// only through the fade group on its own object. Opening shows it at once and punches its bar
// (child 1); closing shrinks the bar to nothing, then hides the panel. Both run in real time,
// so they play while the ride is paused. In the ride scene an opening popup stops the swipes
// and a closing one lets them through again.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/fade_group.h"

namespace beetle {

class Popup : public engine::Component {
  public:
    static constexpr float Duration = 1.0f;
    static constexpr int Vibrate = 5;
    static constexpr float HideSeconds = 0.2f;

    enum class State { Closed, Opening, Open, Closing };

    // Set-up: finds the fade group and the bar, then runs PopupStarted. Done at wake-up, so a
    // popup is ready before any Start asks to show it.
    void Awake() final;

    // Its fade group and its bar (child 1); in the ride, the swipe detector it switches.
    void Validate(engine::AuthoringCheck& check) const override;

    virtual void Show();
    virtual void Hide();
    // Open exactly while the fade group catches input (the shrink still counts as open).
    bool IsOpen() const;
    State state() const;

  protected:
    virtual void PopupStarted() {}
    virtual void StartAnimationFinished() {}
    virtual void HideAnimationFinished() {}

    engine::Ref<engine::FadeGroup> fadeGroup() const { return _fadeGroup; }
    engine::Ref<engine::Transform> bar() const { return _bar; }

    engine::Vec3 _force{0.3f, 0.3f, 0.3f};

  private:
    void SetUp();
    static void SetSwipesDisabled(bool disabled);

    bool _setUp = false;
    engine::Ref<engine::FadeGroup> _fadeGroup;
    engine::Ref<engine::Transform> _bar;
    engine::Tween _punch;
    engine::Tween _shrink;
};

}  // namespace beetle
