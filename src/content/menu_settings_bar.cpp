#include "content/menu_settings_bar.h"

#include "content/menu_widgets.h"
#include "platform/core/engine.h"
#include "platform/core/haptics.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"
#include "scenes/effect_mute_toggle.h"
#include "scenes/music_mute_toggle.h"
#include "scenes/settings_menu.h"
#include "scenes/settings_menu_item.h"
#include "scenes/vibration_toggle.h"

namespace beetle::menu {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

constexpr float GearSide = 150;
// Smaller than the gear, so closed items hide under it.
constexpr float ItemSide = 116;
constexpr float Spacing = 150;
// With the vibration switch, six items still end inside the open bar.
constexpr float SixItemSpacing = 135;
constexpr float BarHeight = 136;
// Shown at twice its width: the bar opens to 450 units, which so reaches past the fifth item.
constexpr float BarStretch = 2;

// One item: its round base is the item's image, its icon (child 0) the part that punches.
engine::Button& AddItem(Scene& s, const char* name, Transform& items, const char* icon,
                        const std::shared_ptr<const engine::AudioClip>& click) {
    const PressButton item =
        AddPressButton(s, name, items, {0.5f, 0.5f}, {0, 0}, {ItemSide, ItemSide}, icon, click);
    GameObject& go = item.button->gameObject();
    Picture(go, "round_button", {ItemSide, ItemSide});
    go.AddComponent<SettingsMenuItem>();
    return *item.button;
}

// A switch: a tap flips the toggle; the button beside it gives the press its wiggle and click.
// While on (muted) it shows the muted mark over its icon.
template <typename Switch>
void AddSwitch(Scene& s, const char* name, Transform& items, const char* icon,
               const std::shared_ptr<const engine::AudioClip>& click) {
    GameObject& go = AddItem(s, name, items, icon, click).gameObject();
    auto& toggle = go.AddComponent<engine::Toggle>();
    go.AddComponent<Switch>();
    GameObject& mark = s.CreateObject("Muted", &go.transform());
    Stretch(mark);
    Picture(mark, "muted_mark", {ItemSide, ItemSide});
    toggle.checkmark = &mark;
}

}  // namespace

SettingsBar AddSettingsBar(Scene& s, Transform& parent, Vec2 position,
                           const SettingsSounds& sounds) {
    GameObject& root = Box(s, "Settings", parent, {0, 1}, position, {GearSide, GearSide});

    // Child 0: the bar, growing to the right from under the gear; shut at first.
    GameObject& bar = Box(s, "Bar", root.transform(), {0.5f, 0.5f}, {0, 0}, {0, BarHeight});
    auto& barRect = *bar.GetComponent<engine::RectTransform>();
    barRect.pivot = {0, 0.5f};
    barRect.SetAnchoredPosition({0, 0});
    bar.transform().localScale = {BarStretch, 1, 1};
    Picture(bar, "settings_bar", {SettingsMenu::ExpandedBarWidth * BarStretch, BarHeight});

    // Child 1: the items, in the order they open.
    GameObject& items = Box(s, "Items", root.transform(), {0.5f, 0.5f}, {0, 0}, {0, 0});
    Transform& row = items.transform();
    AddSwitch<MusicMuteToggle>(s, "MusicToggle", row, "icon_music", sounds.click);
    AddSwitch<EffectMuteToggle>(s, "SoundToggle", row, "icon_sound", sounds.click);
    // Only where the platform has a motor to drive (a phone's browser).
    const bool vibrates = engine::Haptics::Of(s.engine()).available();
    if (vibrates)
        AddSwitch<VibrationToggle>(s, "VibrationToggle", row, "icon_vibration", sounds.click);
    SettingsBar out;
    out.leaderboard = &AddItem(s, "LeaderboardButton", row, "icon_trophy", sounds.click);
    out.info = &AddItem(s, "InfoButton", row, "icon_info", sounds.click);
    out.store = &AddItem(s, "StoreButton", row, "icon_cart", sounds.click);

    // Last, so it covers the shut items: the gear, whose icon turns as the bar opens. The
    // settings menu sounds the opening and closing itself.
    const PressButton gear = AddPressButton(s, "GearButton", root.transform(), {0.5f, 0.5f}, {0, 0},
                                            {GearSide, GearSide}, nullptr, nullptr);
    GameObject& icon = s.CreateObject("GearIcon", &gear.face->transform());
    Stretch(icon);
    Picture(icon, "gear", {GearSide, GearSide});

    auto& menu = root.AddComponent<SettingsMenu>();
    menu.spacing = vibrates ? SixItemSpacing : Spacing;
    menu.rotationDuration = 0.45f;
    menu.rotationEase = engine::Ease::InOutQuad;
    menu.expandDuration = 0.4f;
    menu.expandEase = engine::Ease::OutBack;
    menu.collapseDuration = 0.3f;
    menu.collapseEase = engine::Ease::InOutQuad;
    menu.settingsBar = &barRect;
    menu.gearIcon = &icon.transform();
    menu.openSound = sounds.open;
    menu.closeSound = sounds.close;
    const engine::Ref<SettingsMenu> m(menu);
    gear.button->onClick.Add(menu, [m] { m->ToggleMenu(); });
    out.menu = &menu;
    return out;
}

}  // namespace beetle::menu
