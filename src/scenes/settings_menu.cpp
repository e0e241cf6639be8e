/*
 * Start collects one SettingsMenuItem per child of the container, and the later steps index that
 * list, so it has to run before the first press. A press enters through ToggleMenu, which plays
 * the sound, flips the state, kills the last press's tweens and hands one set of targets to
 * Animate. Animate starts a tween per item, one for the bar and one for the gear, and keeps them
 * in _running for the next press to stop.
 */
#include "scenes/settings_menu.h"

#include "platform/audio/audio_source.h"
#include "platform/core/authoring_check.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_tweens.h"
#include "scenes/dynamic_sound_manager.h"

namespace beetle {

void SettingsMenu::Validate(engine::AuthoringCheck& check) const {
    check.Require(settingsBar, "settingsBar");
    check.Require(gearIcon, "gearIcon");
    check.Require(openSound, "openSound");
    check.Require(closeSound, "closeSound");
    check.RequireInstance(DynamicSoundManager::Instance() != nullptr, "DynamicSoundManager");
    // Index 1 needs at least two children; returning here keeps GetChild from being asked for a
    // child that is not there.
    if (transform().childCount() <= ItemContainerIndex) {
        check.Expect(false, "items", "have no container (the menu's child 1)");
        return;
    }
    const engine::Transform& container = transform().GetChild(ItemContainerIndex);
    // An empty container passes, since no child turns the flag false.
    bool eachAnItem = true;
    for (int i = 0; i < container.childCount(); ++i)
        eachAnItem =
            eachAnItem && container.GetChild(i).gameObject().GetComponent<SettingsMenuItem>();
    check.Expect(eachAnItem, "items", "need a SettingsMenuItem on each child of the container");
}

void SettingsMenu::Start() {
    settingsBar.Named("SettingsMenu.settingsBar");
    gearIcon.Named("SettingsMenu.gearIcon");
    const engine::Transform& container = transform().GetChild(ItemContainerIndex);
    _itemsCount = container.childCount();
    _menuItems.assign(static_cast<std::size_t>(_itemsCount), nullptr);
    for (int i = 0; i < _itemsCount; ++i) {
        engine::Ref<SettingsMenuItem>& item = _menuItems[static_cast<std::size_t>(i)];
        item = container.GetChild(i).gameObject().GetComponent<SettingsMenuItem>();
        item.Named("SettingsMenu item (a SettingsMenuItem on each child of the container)");
    }
    ResetPositions();
}

void SettingsMenu::ResetPositions() {
    for (const engine::Ref<SettingsMenuItem>& item : _menuItems)
        item->transform().localPosition.x = 0;
}

void SettingsMenu::ToggleMenu() {
    // The sound is chosen before the flag flips: a bar that is still open is about to shut.
    PlayOnce(_isExpanded ? closeSound : openSound);
    _isExpanded = !_isExpanded;
    StopRunningAnimation();
    if (_isExpanded) {
        Animate(spacing, ExpandedBarWidth, ExpandedGearAngle, expandDuration, expandEase);
    } else {
        Animate(0, CollapsedBarWidth, 0, collapseDuration, collapseEase);
    }
}

void SettingsMenu::PlayOnce(const std::shared_ptr<const engine::AudioClip>& clip) const {
    DynamicSoundManager::Instance()->effectSource->PlayOneShot(clip);
}

void SettingsMenu::StopRunningAnimation() {
    for (engine::Tween& tween : _running)
        tween.Kill();
    _running.clear();
}

// Items go to itemStep x (i + 1): all under the gear at 0, one spacing apart otherwise.
void SettingsMenu::Animate(float itemStep, float barWidth, float gearAngle, float duration,
                           engine::Ease ease) {
    for (int i = 0; i < _itemsCount; ++i) {
        // With a step of 100 three items go to 100, 200 and 300; with a step of 0 all return to 0.
        const float x = itemStep * static_cast<float>(i + 1);
        engine::Transform& item = _menuItems[static_cast<std::size_t>(i)]->transform();
        _running.push_back(
            engine::Tweens::LocalMoveX(item, x, duration).SetEase(ease).SetUpdate(true));
    }
    // Only the width is animated: the present height is given back as its own target.
    const engine::Vec2 barSize{barWidth, settingsBar->sizeDelta.y};
    _running.push_back(
        engine::UiTweens::Size(*settingsBar, barSize, duration).SetEase(ease).SetUpdate(true));
    _running.push_back(engine::Tweens::LocalRotate(*gearIcon, {0, 0, gearAngle}, rotationDuration)
                           .SetEase(rotationEase)
                           .SetUpdate(true));
}

}  // namespace beetle
