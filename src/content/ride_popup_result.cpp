// The result screen: the star the diamond icons burst from, the score they fly into, the best
// score, the two marks that drop in, the bubble that offers to double the score, and room at
// the bottom for the buttons that leave the ride.
#include "content/menu_widgets.h"
#include "content/placeholder_art.h"
#include "content/ride_popup_builders.h"
#include "content/ride_popup_parts.h"
#include "platform/audio/audio_system.h"
#include "platform/core/engine.h"
#include "popups/key_shortcut.h"
#include "popups/time_is_up_popup.h"
#include "popups/tooltip.h"
#include "popups/wiggle.h"
#include "scenes/back_button.h"
#include "scenes/reload_button.h"
#include "scenes/watch_best_ride.h"

namespace beetle {

using engine::GameObject;
using engine::Transform;
using namespace popup_parts;

namespace {

// A mark that drops in: invisible until the result screen fades it in, its picture and label
// filling whatever size the drop gives it.
GameObject& Mark(engine::Scene& s, const char* name, Transform& bar, Vec2 at, const char* picture,
                 const char* text, float textSize) {
    GameObject& mark = Box(s, name, bar, at, {150, 150});
    auto& group = mark.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    Picture(mark, picture, {150, 150});
    GameObject& label = s.CreateObject("Text", &mark.transform());
    Stretch(label);
    Label(label, text, textSize, OnColour).shrinkToFit = true;  // "x120" stays on the mark
    return mark;
}

// The doubling offer: hidden and deaf until the result screen shows it.
Tooltip& DoublingBubble(engine::Scene& s, Transform& bar, Vec2 at) {
    GameObject& bubble = Box(s, "DoubleTheScoreTooltip", bar, at, {540, 190});
    auto& group = bubble.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    GameObject& face = s.CreateObject("Face", &bubble.transform());
    Stretch(face);
    Picture(face, "tooltip_bubble", {540, 190});
    // On the bubble's body, below its point.
    Picture(Box(s, "AdIcon", face.transform(), {-150, -15}, {90, 90}), "ad_icon", {90, 90});
    Label(Box(s, "Label", face.transform(), {50, -15}, {300, 100}), "x2 score", 56);
    auto& tooltip = bubble.AddComponent<Tooltip>();
    auto& button = bubble.AddComponent<engine::Button>();
    auto& wiggle = bubble.AddComponent<Wiggle>();
    button.onPointerDown.Add(wiggle, &Wiggle::WiggleDown);
    button.onPointerUp.Add(wiggle, &Wiggle::WiggleUp);
    button.onClick.Add(tooltip, &Tooltip::Clicked);
    return tooltip;
}

}  // namespace

TimeIsUpPopup& AddResultScreen(engine::Scene& s, Transform& canvas, PickUpMover& scoreIcon) {
    const Frame frame = PopupFrame(s, "TimeIsUpPopup", canvas, {0, 0}, {940, 1500});
    Transform& bar = frame.bar;
    Ribbon(s, bar, 730, "Ride over");

    GameObject& star = Box(s, "Star", bar, {0, 500}, {200, 200});
    Picture(star, "star", {200, 200});
    // Large enough to read on a small phone (a 390-point screen shows the canvas at about a
    // third): the score at some 50 points, the best at 35, the sum under the score at 17.
    Label(Box(s, "ScoreLabel", bar, {0, 350}, {400, 70}), "Score", 56, Muted);
    GameObject& score = Box(s, "ScoreText", bar, {0, 230}, {880, 165});
    GameObject& breakdown = Box(s, "BreakdownText", bar, {0, 105}, {880, 70});
    Label(Box(s, "BestLabel", bar, {0, 20}, {500, 70}), "Best score", 52, Muted);
    GameObject& best = Box(s, "BestScoreText", bar, {0, -80}, {520, 120});

    auto& result = frame.popup.AddComponent<TimeIsUpPopup>();
    engine::Text& scoreText = Label(score, "0", 140);
    scoreText.shrinkToFit = true;  // a ten-digit score stays on the card
    result.scoreText = &scoreText;
    engine::Text& breakdownText = Label(breakdown, "", 48, Muted);
    breakdownText.shrinkToFit = true;
    result.breakdownText = &breakdownText;
    engine::Text& bestText = Label(best, "0", 96);
    bestText.shrinkToFit = true;
    result.bestScoreText = &bestText;
    result.star = &star;
    result.uiCollectible = &scoreIcon;
    result.markMultiplier =
        &Mark(s, "MarkMultiplier", bar, {340, 400}, "mark_multiplier", "x1", 60);
    result.markNewBest = &Mark(s, "MarkNewBest", bar, {340, -60}, "mark_new_best", "NEW\nBEST", 34);
    result.doubleTheScoreTooltip = &DoublingBubble(s, bar, {0, -300});

    // The same pictures as the diamonds on the road.
    result.redDiamond = PlaceholderSprite("diamond_red", 90, 90);
    result.purpleDiamond = PlaceholderSprite("diamond_purple", 90, 90);
    result.greenDiamond = PlaceholderSprite("diamond_green", 90, 90);
    result.blueDiamond = PlaceholderSprite("diamond_blue", 90, 90);
    // From the game's sound bank, registered with the scene.
    engine::AudioSystem& audio = s.engine().audio();
    result.gainSound = audio.Find("Gain");
    result.bonusSound = audio.Find("Bonus");
    result.doubleSound = audio.Find("Double");

    // The ways out, side by side: back to the menu, and another ride.
    GameObject& row = Box(s, "ButtonRow", bar, {0, -560}, {860, 220});
    const auto click = audio.Find("Click");
    const PressButton home =
        WigglingButton(s, "BackButton", row.transform(), {-215, 0}, {410, 190}, "button_blue");
    Picture(Box(s, "HomeIcon", home.face, {-120, 8}, {100, 100}), "home_icon", {100, 100});
    Label(Box(s, "Label", home.face, {50, 8}, {230, 110}), "Menu", 60, OnColour);
    auto& back = home.button.gameObject().AddComponent<BackButton>();
    back.clickSound = click;
    home.button.onClick.Add(static_cast<RideExitButton&>(back), &RideExitButton::Clicked);
    AddKeyShortcut(home.button.gameObject(), {engine::Key::Escape});

    const PressButton again =
        WigglingButton(s, "ReplayButton", row.transform(), {215, 0}, {410, 190}, "button_green");
    Picture(Box(s, "ReplayIcon", again.face, {-120, 8}, {100, 100}), "replay_icon", {100, 100});
    Label(Box(s, "Label", again.face, {50, 8}, {230, 110}), "Again", 60, OnColour);
    auto& reload = again.button.gameObject().AddComponent<ReloadButton>();
    reload.clickSound = click;
    again.button.onClick.Add(static_cast<RideExitButton&>(reload), &RideExitButton::Clicked);
    AddKeyShortcut(again.button.gameObject(), {engine::Key::Enter});

    // Across from the multiplier mark, where the panel is bare: a small round control that
    // plays the kept best ride, when there is one.
    if (WatchBestRide::Available(s)) {
        const PressButton watch =
            WigglingButton(s, "WatchBestRideButton", bar, {-330, 520}, {130, 130}, "round_button");
        Picture(Box(s, "PlayIcon", watch.face, {6, 0}, {70, 70}), "play_icon", {70, 70});
        auto& control = watch.button.gameObject().AddComponent<WatchBestRide>();
        menu::ClickSound(watch.button, click);
        watch.button.onClick.Add(control, &WatchBestRide::Clicked);
        GameObject& label = Box(s, "WatchBestRideLabel", bar, {-320, 410}, {280, 90});
        Label(label, WatchBestRide::LabelText(s), 32, Muted).wrap = true;
    }
    return result;
}

}  // namespace beetle
