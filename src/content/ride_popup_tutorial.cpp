// The first ride's how-to-play card: swipes, and keys where a keyboard is at hand, what the
// pick-ups do, and the Play control that closes it and starts the ride.
#include "content/ride_popup_builders.h"
#include "content/ride_popup_parts.h"
#include "popups/gameplay_tutorial.h"
#include "popups/key_shortcut.h"
#include "popups/tutorial_controls.h"

namespace beetle {

using engine::GameObject;
using engine::Transform;
using namespace popup_parts;

namespace {

constexpr Vec2 KeySize{110, 110};

// A key cap; a letter on it when the picture has no arrow. The cap's face sits a little
// above its middle, over the cap's edge.
void Key(engine::Scene& s, Transform& bar, const char* picture, Vec2 at, const char* letter = "",
         Vec2 size = KeySize, float letterSize = 56) {
    GameObject& key = Box(s, picture, bar, at, size);
    Picture(key, picture, size);
    if (*letter == '\0') return;
    GameObject& text = Box(s, "Letter", key.transform(), {0, 5}, size);
    Label(text, letter, letterSize);
}

void Divider(engine::Scene& s, Transform& bar, float y) {
    GameObject& line = Box(s, "Divider", bar, {0, y}, {820, 6});
    auto& image = line.AddComponent<engine::Image>();
    image.color = {Muted.r, Muted.g, Muted.b, 0.35f};
    image.raycastTarget = false;
}

// Each section: its heading, the swipe to make and, after an "or", the keys that do the same.
void Heading(engine::Scene& s, Transform& bar, float y, const char* heading) {
    Label(Box(s, "Heading", bar, {0, y}, {880, 90}), heading, 64);
}

// The swipe picture of a section, and the group its "or" and key caps go in: a box on the
// card's centre, so the caps keep their places from it.
struct Section {
    engine::RectTransform& swipe;
    Transform& keys;
};
Section Controls(engine::Scene& s, Transform& bar, const char* keysName, float y,
                 const char* picture) {
    GameObject& swipe = Box(s, picture, bar, {-200, y}, {400, 280});
    Picture(swipe, picture, {400, 280});
    GameObject& keys = Box(s, keysName, bar, {0, 0}, {0, 0});
    Label(Box(s, "Or", keys.transform(), {55, y}, {90, 70}), "or", 48, Muted);
    return {*swipe.GetComponent<engine::RectTransform>(), keys.transform()};
}

void PickUp(engine::Scene& s, Transform& bar, Vec2 at, const char* picture, float textWidth,
            const char* what) {
    Picture(Box(s, picture, bar, at, {110, 110}), picture, {110, 110});
    GameObject& text = Box(s, "Does", bar, {at.x + 75 + textWidth / 2, at.y}, {textWidth, 110});
    Label(text, what, 44).alignment = engine::TextAlignment::MiddleLeft;
}

}  // namespace

GameplayTutorial& AddTutorial(engine::Scene& s, Transform& canvas) {
    const Frame frame = PopupFrame(s, "GameplayTutorial", canvas, {0, 40}, {960, 1580});
    Transform& bar = frame.bar;
    Ribbon(s, bar, 770, "How to play");

    Heading(s, bar, 600, "Change lane");
    const Section lane = Controls(s, bar, "LaneKeys", 410, "swipe_sideways");
    Key(s, lane.keys, "key_left", {200, 470});
    Key(s, lane.keys, "key_right", {320, 470});
    Key(s, lane.keys, "key_cap", {200, 350}, "A");
    Key(s, lane.keys, "key_cap", {320, 350}, "D");
    Divider(s, bar, 215);

    Heading(s, bar, 130, "Jump");
    const Section jump = Controls(s, bar, "JumpKeys", -60, "swipe_up");
    Key(s, jump.keys, "key_up", {200, 0});
    Key(s, jump.keys, "key_cap", {320, 0}, "W");
    Key(s, jump.keys, "key_cap", {260, -120}, "Space", {230, 110}, 44);
    Divider(s, bar, -250);

    PickUp(s, bar, {-370, -360}, "diamond_blue", 280, "Raise your\nmultiplier");
    PickUp(s, bar, {60, -360}, "extra_time", 280, "+5\nseconds");

    auto& tutorial = frame.popup.AddComponent<GameplayTutorial>();
    // Hands on a phone; keys where a keyboard has been used or no touch screen exists.
    auto& controls = frame.popup.AddComponent<TutorialControls>();
    controls.keyCaps = {&lane.keys.gameObject(), &jump.keys.gameObject()};
    controls.swipes = {&lane.swipe, &jump.swipe};
    // Low on the card, clear of where a swipe starts, so a swipe never presses it.
    const PressButton play =
        WigglingButton(s, "PlayButton", bar, {0, -600}, {560, 180}, "button_green");
    Picture(Box(s, "Icon", play.face, {-150, 8}, {80, 80}), "play_icon", {80, 80});
    Label(Box(s, "Label", play.face, {40, 8}, {260, 110}), "Play", 72, OnColour);
    play.button.onClick.Add(tutorial, &GameplayTutorial::Hide);
    AddKeyShortcut(play.button.gameObject(), {engine::Key::Enter, engine::Key::Space});
    return tutorial;
}

}  // namespace beetle
