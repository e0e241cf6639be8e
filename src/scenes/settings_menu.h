// The menu's expanding settings bar: the gear's press turns the gear half a turn, widens the
// bar and slides its items out one spacing apart; the next press takes all of it back. It runs
// on real time, so it moves in a menu reached from a finished ride. It fades nothing.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/core/component.h"
#include "platform/core/ref.h"
#include "platform/core/transform.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"
#include "scenes/settings_menu_item.h"

namespace beetle {

class SettingsMenu : public engine::Component {
  public:
    // The bar's width open and shut. The bar's anchors meet horizontally, so its width is
    // its size delta's.
    static constexpr float ExpandedBarWidth = 450;
    static constexpr float CollapsedBarWidth = 0;
    // The gear's turn when open, about the axis that faces the player.
    static constexpr float ExpandedGearAngle = 180;
    // The child of the menu's object that holds the items, one child each.
    static constexpr int ItemContainerIndex = 1;

    // Set in the scene.
    float spacing = 0;  // between two open items, and from the gear to the first
    float rotationDuration = 0;
    engine::Ease rotationEase = engine::DefaultEase;
    float expandDuration = 0;
    float collapseDuration = 0;
    engine::Ease expandEase = engine::DefaultEase;
    engine::Ease collapseEase = engine::DefaultEase;
    // Kept for the scene; the bar fades nothing.
    float expandFadeDuration = 0;
    float collapseFadeDuration = 0;
    engine::Ref<engine::RectTransform> settingsBar;
    engine::Ref<engine::Transform> gearIcon;
    std::shared_ptr<const engine::AudioClip> openSound;
    std::shared_ptr<const engine::AudioClip> closeSound;

    // The bar, the gear, the sounds, an item on each child of the container, and the scene's
    // sound that plays them.
    void Validate(engine::AuthoringCheck& check) const override;
    // Finds the items and puts them under the gear.
    void Start() override;

    // The gear's press: opens a shut bar, shuts an open one, from wherever a running
    // animation has got to.
    void ToggleMenu();
    // Every item back at horizontal position 0, the other coordinates kept.
    void ResetPositions();

    bool isExpanded() const { return _isExpanded; }
    int itemsCount() const { return _itemsCount; }
    const std::vector<engine::Ref<SettingsMenuItem>>& menuItems() const { return _menuItems; }

  private:
    void PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip) const;
    void StopRunningAnimation();
    void Animate(float itemStep, float barWidth, float gearAngle, float duration,
                 engine::Ease ease);

    std::vector<engine::Ref<SettingsMenuItem>> _menuItems;
    bool _isExpanded = false;
    int _itemsCount = 0;
    // The last press's tweens: a new press stops them, or a slower one would pull the bar
    // back after the new one has finished.
    std::vector<engine::Tween> _running;
};

}  // namespace beetle
