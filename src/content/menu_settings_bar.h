// The menu's settings bar as the settings menu wants it: the gear, the bar behind it and five
// items under the gear: the music and effects switches (on means muted, with their muted
// look), where the platform vibrates the vibration switch beside them (on means still, with
// the same look), and the leaderboard, information and store buttons. Opening what those buttons
// open is the caller's; the switches wire themselves.
#pragma once

#include <memory>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"

namespace engine {
class Button;
class Scene;
class Transform;
}  // namespace engine

namespace beetle {

class SettingsMenu;

namespace menu {

struct SettingsBar {
    SettingsMenu* menu = nullptr;
    engine::Button* leaderboard = nullptr;
    engine::Button* info = nullptr;
    engine::Button* store = nullptr;
};

struct SettingsSounds {
    std::shared_ptr<const engine::AudioClip> click, open, close;
};

// The gear's centre at `position` from the parent's top-left corner; the items open to the
// right of it.
SettingsBar AddSettingsBar(engine::Scene& s, engine::Transform& parent, engine::Vec2 position,
                           const SettingsSounds& sounds);

}  // namespace menu
}  // namespace beetle
