/*
 * Builds the shell the menu's dialogs share in two steps, so that the popup component can go onto
 * the root in between. The first step returns the root and the card; AddPopup attaches the
 * component to that root, and the second step hangs the two close buttons on the card and binds
 * them to it. Content added afterwards follows the title and buttons among the card's children.
 */
#include "content/menu_popup_frame.h"

#include "content/menu_widgets.h"
#include "platform/ui/button.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "popups/key_shortcut.h"

namespace beetle::menu {

namespace {
constexpr float HeaderHeight = 190;
}

PopupFrame AddPopupFrameParts(engine::Scene& s, const char* name, engine::Transform& canvas,
                              const char* title) {
    engine::GameObject& go = s.CreateObject(name, &canvas);
    Stretch(go);
    auto& group = go.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;

    // Child 0: the dimmed screen, which also keeps taps from the menu beneath.
    Blocker(Stretch(s.CreateObject("Backdrop", &go.transform())).gameObject(),
            engine::Color::FromBytes(16, 20, 48, 170));
    // Child 1: the bar, kept inside the safe area; the card hangs from its middle.
    engine::GameObject& bar = SafePanel(s, "Bar", go.transform(), {0.5f, 0.5f});

    engine::GameObject& card = Box(s, "Card", bar.transform(), {0.5f, 0.5f}, {0, 0}, PopupCardSize);
    Picture(card, "popup_card", PopupCardSize).raycastTarget = true;
    // Moved 30 left and cut to 640 wide, the title spans -350 to 290 from the card's middle and
    // ends where the 130-wide close cross begins (450 - 95 - 65 = 290).
    Label(Box(s, "Title", card.transform(), {0.5f, 1}, {-30, -HeaderHeight / 2},
              {PopupCardSize.x - 260, HeaderHeight - 20}),
          title, 80);
    return {&go, &card.transform()};
}

void WireCloseControls(const PopupFrame& frame, Popup& popup,
                       const std::shared_ptr<const engine::AudioClip>& click) {
    engine::Scene& s = frame.root->scene();
    // Captured by value in both handlers, which outlive this call.
    const engine::Ref<Popup> p(popup);
    const PressButton cross = AddPressButton(s, "CloseButton", *frame.card, {1, 1}, {-95, -95},
                                             {130, 130}, "close_button", click);
    cross.button->onClick.Add(popup, [p] { p->Hide(); });
    AddKeyShortcut(cross.button->gameObject(), {engine::Key::Escape});

    const PressButton ok = AddPressButton(s, "OkButton", *frame.card, {0.5f, 0}, {0, 130},
                                          {460, 160}, "wide_button", click);
    Label(Stretch(s.CreateObject("Label", &ok.face->transform())).gameObject(), "OK", 84);
    ok.button->onClick.Add(popup, [p] { p->Hide(); });
    AddKeyShortcut(ok.button->gameObject(), {engine::Key::Enter});
}

}  // namespace beetle::menu
