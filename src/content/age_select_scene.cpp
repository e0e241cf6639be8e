/*
 * Authors a scene whose pad keys, on screen and on the keyboard, all end in calls on one
 * AgeVerifier, which is given the input field, the confirm button, the cover and the scenes
 * manager to work with. What the field holds comes back to the screen through its change event,
 * which fills the digits label and hides the question mark. The builder makes the verifier before
 * the pad, since every key's handler refers to it, and registers the sounds before it looks up the
 * click the keys share.
 */
#include "content/age_select_scene.h"

#include <string>

#include "content/ad_manager_object.h"
#include "content/menu_disabled_look.h"
#include "content/menu_loading_panel.h"
#include "content/menu_widgets.h"
#include "content/services_objects.h"
#include "content/sound_bank.h"
#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/input_field.h"
#include "platform/ui/rect_transform.h"
#include "popups/key_shortcut.h"
#include "scenes/age_verifier.h"
#include "scenes/dynamic_sound_manager.h"

namespace beetle {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

constexpr Vec2 KeySize{260, 180};
constexpr float KeyGap = 36;
// Has to hold the field above the pad. Three keys and two gaps are 852 wide, which leaves 34 on
// each side, and four keys and three gaps are 828 high, so a larger key or gap soon needs a larger
// panel.
constexpr Vec2 PanelSize{920, 1260};

// The field the pad types into: the player cannot focus it, and it shows its digits (or a
// faint question mark while empty).
engine::InputField& AddAgeField(Scene& s, Transform& panel) {
    GameObject& go = menu::Box(s, "AgeInput", panel, {0.5f, 1}, {0, -150}, {520, 190});
    menu::Picture(go, "age_field", {520, 190});
    auto& input = go.AddComponent<engine::InputField>();
    input.interactable = false;  // only the pad writes in it
    // The limit comes from the verifier's own constant, so the field and the verifier cannot
    // disagree about the longest age.
    input.characterLimit = AgeVerifier::MaxDigits;
    input.contentType = engine::InputContentType::IntegerNumber;

    GameObject& hint = s.CreateObject("Placeholder", &go.transform());
    menu::Stretch(hint);
    menu::Label(hint, "?", 130, menu::SoftInk).color.a = 0.45f;
    GameObject& digits = s.CreateObject("Digits", &go.transform());
    menu::Stretch(digits);
    auto& shown = menu::Label(digits, "", 130, menu::Ink);
    input.onValueChanged.Add(shown, [text = engine::Ref<engine::Text>(shown),
                                     placeholder = engine::Ref<GameObject>(hint)](std::string t) {
        // The test must come before the next line, which moves t away. Erasing the last digit
        // passes an empty string and so brings the question mark back.
        placeholder->SetActive(t.empty());
        text->text = std::move(t);
    });
    return input;
}

// Where key (column, row) of the 3x4 pad sits, from the pad's centre.
Vec2 KeyPosition(int column, int row) {
    // Column 1 is centred, so columns 0 and 2 sit 296 to either side. Rows count downwards while y
    // grows upwards: row 0 is at 1.5 * 216 = 324 and row 3 at -324.
    return {static_cast<float>(column - 1) * (KeySize.x + KeyGap),
            (1.5f - static_cast<float>(row)) * (KeySize.y + KeyGap)};
}

void AddPad(Scene& s, Transform& panel, AgeVerifier& verifier,
            const std::shared_ptr<const engine::AudioClip>& click) {
    const Vec2 padSize{3 * KeySize.x + 2 * KeyGap, 4 * KeySize.y + 3 * KeyGap};
    // The offset from the panel's bottom edge is to the pad's centre, so half the height is added:
    // 60 + 414 = 474 keeps 60 clear below the keys.
    GameObject& pad = menu::Box(s, "Pad", panel, {0.5f, 0}, {0, 60 + padSize.y / 2}, padSize);
    const engine::Ref<AgeVerifier> v(verifier);

    for (int d = 0; d <= 9; ++d) {
        // The digit 7 gets index 6, column 0 of row 2, and 0 gets index 10, column 1 of row 3.
        // Indices 9 and 11 stay free for the erase and confirm keys below.
        const int index = d == 0 ? 10 : d - 1;  // 1 2 3 / 4 5 6 / 7 8 9 / erase 0 confirm
        const std::string name = "Key" + std::to_string(d);
        const menu::PressButton key =
            menu::AddPressButton(s, name.c_str(), pad.transform(), {0.5f, 0.5f},
                                 KeyPosition(index % 3, index / 3), KeySize, "pad_key", click);
        GameObject& label = s.CreateObject("Label", &key.face->transform());
        menu::Stretch(label);
        menu::Label(label, std::to_string(d), 104, menu::Ink);
        // d is captured by value because the loop has moved on long before a key is pressed.
        key.button->onClick.Add(verifier, [v, d] { v->PadClicked(d); });
        AddKeyShortcut(key.button->gameObject(), {engine::DigitKey(d)});
    }

    const menu::PressButton erase =
        menu::AddPressButton(s, "KeyErase", pad.transform(), {0.5f, 0.5f}, KeyPosition(0, 3),
                             KeySize, "pad_key_erase", click);
    erase.button->onClick.Add(verifier, [v] { v->EraseClicked(); });
    AddKeyShortcut(erase.button->gameObject(), {engine::Key::Backspace});

    const menu::PressButton confirm =
        menu::AddPressButton(s, "KeyConfirm", pad.transform(), {0.5f, 0.5f}, KeyPosition(2, 3),
                             KeySize, "pad_key_confirm", click);
    confirm.button->onClick.Add(verifier, [v] { v->LoginClicked(); });
    AddKeyShortcut(confirm.button->gameObject(), {engine::Key::Enter});
    verifier.loginButton = confirm.button;
    // Faint until the typed age can be confirmed.
    auto& look = confirm.button->gameObject().AddComponent<menu::DisabledLook>();
    look.control = confirm.button;
    look.graphics.emplace_back(confirm.face->GetComponent<engine::Image>());
}

}  // namespace

void BuildAgeSelectScene(Scene& s) {
    engine::AudioSystem& audio = s.engine().audio();
    RegisterSounds(audio);
    const std::shared_ptr<const engine::AudioClip> click = audio.Find("Click");
    // The ad service starts with the game and lasts; a later scene's copy removes itself.
    AddAdManager(s);
    AddCrashReporting(s);

    // The pad's clicks, muted as the player chose; the gate plays no music.
    GameObject& sound = s.CreateObject("GateSound");
    auto& sounds = sound.AddComponent<DynamicSoundManager>();
    // The audio source sits on the manager's own object, so the pointer and what it points to
    // belong to the same object.
    sounds.effectSource = &sound.AddComponent<engine::AudioSource>();

    GameObject& canvas = s.CreateObject("Canvas");
    canvas.AddComponent<engine::RectTransform>();
    canvas.AddComponent<engine::Canvas>();
    menu::AddBackdrop(s, canvas.transform());

    // The question hangs from the top of the safe area, the pad from its middle.
    Transform& top = menu::SafePanel(s, "Top", canvas.transform(), {0.5f, 1}).transform();
    menu::ShadowedLabel(s, "Title", top, {0.5f, 1}, {0, -220}, {1040, 150}, "How old are you?", 90);
    menu::ShadowedLabel(s, "Hint", top, {0.5f, 1}, {0, -340}, {1040, 80},
                        "Tap your age, then the tick", 50);
    Transform& middle = menu::SafePanel(s, "Middle", canvas.transform(), {0.5f, 0.5f}).transform();
    GameObject& panel = menu::Box(s, "PadPanel", middle, {0.5f, 0.5f}, {0, -120}, PanelSize);
    menu::Picture(panel, "panel", PanelSize);

    auto& verifier = s.CreateObject("AgeVerifier").AddComponent<AgeVerifier>();
    // The field covers 55 to 245 below the panel's top edge and the pad begins 372 below it, so
    // 127 stay free between them.
    verifier.input = &AddAgeField(s, panel.transform());
    AddPad(s, panel.transform(), verifier, click);

    LoadingPanel& cover = menu::AddLoadingPanel(s, canvas.transform());
    // The verifier and the scenes manager are given the same cover, so both act on one panel.
    verifier.loadingPanel = &cover;
    verifier.scenesManager = &menu::AddScenesManager(s, cover);
}

}  // namespace beetle
