// The ride's pause: the control beside the countdown, the big count in the middle of the
// overlay while the ride gets ready to go on, the popup with Resume, Menu and the two sound
// switches, and the controller that opens it from the control, the keys and a lost focus.
#include "content/ride_popup_parts.h"
#include "content/ride_popups.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "platform/ui/toggle.h"
#include "popups/pause_popup.h"
#include "ride/pause_controller.h"
#include "scenes/back_button.h"
#include "scenes/effect_mute_toggle.h"
#include "scenes/music_mute_toggle.h"

namespace beetle {

using engine::GameObject;
using engine::Transform;
using namespace popup_parts;

namespace {

constexpr Vec2 SwitchSize{170, 170};

// A round switch that springs when pressed; on (muted) shows the muted mark over its icon.
template <typename Switch>
void SoundSwitch(engine::Scene& s, const char* name, Transform& bar, Vec2 at, const char* icon,
                 const char* label) {
    const PressButton press = WigglingButton(s, name, bar, at, SwitchSize, "round_button");
    Picture(Box(s, "Icon", press.face, {0, 0}, SwitchSize), icon, SwitchSize);
    GameObject& mark = Box(s, "Muted", press.face, {0, 0}, SwitchSize);
    Picture(mark, "muted_mark", SwitchSize);
    GameObject& go = press.button.gameObject();
    go.AddComponent<engine::Toggle>().checkmark = &mark;
    go.AddComponent<Switch>();
    Label(Box(s, "Label", bar, {at.x, at.y - 135}, {260, 70}), label, 48, Muted);
}

PausePopup& AddPausePopup(engine::Scene& s, Transform& canvas, PauseController& controller) {
    const Frame frame = PopupFrame(s, "PausePopup", canvas, {0, 40}, {860, 1160});
    Transform& bar = frame.bar;
    Ribbon(s, bar, 560, "Paused");
    Label(Box(s, "Notice", bar, {0, 390}, {760, 80}), "The ride waits for you", 48, Muted);

    auto& popup = frame.popup.AddComponent<PausePopup>();
    const PressButton resume =
        WigglingButton(s, "ResumeButton", bar, {0, 200}, {620, 190}, "button_green");
    Picture(Box(s, "Icon", resume.face, {-190, 8}, {80, 80}), "play_icon", {80, 80});
    Label(Box(s, "Label", resume.face, {45, 8}, {360, 110}), "Resume", 64, OnColour);
    resume.button.onClick.Add(controller, &PauseController::ResumeClicked);

    // Back to the menu as the result screen's menu button goes: the rating prompt if one is
    // due, the between-games ad when online, then the loading panel.
    const PressButton menu =
        WigglingButton(s, "MenuButton", bar, {0, -30}, {620, 190}, "button_blue");
    Picture(Box(s, "Icon", menu.face, {-190, 8}, {100, 100}), "home_icon", {100, 100});
    Label(Box(s, "Label", menu.face, {45, 8}, {360, 110}), "Menu", 64, OnColour);
    auto& back = menu.button.gameObject().AddComponent<BackButton>();
    back.clickSound = s.engine().audio().Find("Click");
    menu.button.onClick.Add(static_cast<RideExitButton&>(back), &RideExitButton::Clicked);

    GameObject& line = Box(s, "Divider", bar, {0, -185}, {700, 6});
    auto& image = line.AddComponent<engine::Image>();
    image.color = {Muted.r, Muted.g, Muted.b, 0.35f};
    image.raycastTarget = false;

    // The ride's own music and effects, the same switches as the menu's settings bar.
    SoundSwitch<MusicMuteToggle>(s, "MusicToggle", bar, {-150, -320}, "icon_music", "Music");
    SoundSwitch<EffectMuteToggle>(s, "SoundToggle", bar, {150, -320}, "icon_sound", "Sound");
    return popup;
}

}  // namespace

PauseController& AddRidePause(engine::Scene& s, Transform& overlay, Transform& canvas) {
    auto& controller = s.CreateObject("PauseController").AddComponent<PauseController>();

    // Under the countdown panel, clear of the points and of the progress bar; it springs
    // like the popups' buttons.
    const PressButton pause =
        WigglingButton(s, "PauseButton", overlay, {0, 0}, {130, 130}, "pause_button");
    auto& rect = *pause.button.GetComponent<engine::RectTransform>();
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.SetAnchoredPosition({105, -290});
    pause.button.onClick.Add(controller, &PauseController::PauseClicked);

    // The count, in the middle of the road; it never stops a swipe or a tap.
    GameObject& count = Box(s, "ResumeCount", overlay, {0, 120}, {440, 440});
    auto& group = count.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    Picture(count, "count_disc", {440, 440});
    GameObject& digits = Box(s, "CountText", count.transform(), {0, 10}, {440, 440});
    engine::Text& number = Label(digits, "3", 300, OnColour);

    PausePopup& popup = AddPausePopup(s, canvas, controller);
    popup.countText = &number;
    popup.countGroup = &group;
    controller.pausePopup = &popup;
    return controller;
}

}  // namespace beetle
