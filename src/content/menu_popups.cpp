/*
 * Fills the how-to-play and store dialogs. Both take the same path: AddPopup builds the closed
 * frame and hands its card back through the out parameter, an inactive content object is stretched
 * over that card, pictures and labels are placed on it, and the popup component receives the
 * content last. Nothing here switches the content on.
 */
#include "content/menu_popups.h"

#include <string>
#include <vector>

#include "content/menu_popup_frame.h"
#include "content/menu_widgets.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "popups/content_popup.h"

namespace beetle::menu {

namespace {

using engine::GameObject;
using engine::Scene;
using engine::Transform;
using engine::Vec2;

// The card's body under its header, where the content goes; hidden until first shown.
GameObject& AddContent(Scene& s, Transform& card, bool hidden) {
    GameObject& content = s.CreateObject("Content", &card);
    // It covers the whole card, header included, so positions inside it count from the card's own
    // edges and must clear the title and the OK button themselves.
    Stretch(content);
    content.SetActive(!hidden);
    return content;
}

// One line of the instructions: its icon at the left and its words beside them.
void AddHowToRow(Scene& s, Transform& content, int row, const char* icon, const char* name,
                 std::string words) {
    // Rows are 118 apart and their words 112 high, which leaves 6 between them. Row 0 is centred
    // at -262 and starts at -206, just under the 190 header; row 6 is centred at -970 and ends at
    // -1026, above the OK button's top at -1090. An eighth row would run into that button.
    const float y = -262 - 118 * static_cast<float>(row);
    const std::string part = std::string(name) + "Icon";
    // The icon spans 70 to 170 from the card's left edge and the words 196 to 876, inside the
    // card's width of 900.
    Picture(Box(s, part.c_str(), content, {0, 1}, {120, y}, {100, 100}), icon, {100, 100});
    Label(Box(s, name, content, {0, 1}, {536, y}, {680, 112}), std::move(words), 40, Ink,
          engine::TextAlignment::MiddleLeft);
}

}  // namespace

InfoPopup& AddInfoPopup(Scene& s, Transform& canvas,
                        const std::shared_ptr<const engine::AudioClip>& click) {
    PopupFrame frame;
    auto& popup = AddPopup<InfoPopup>(s, "InfoPopup", canvas, "How to play", click, &frame);
    GameObject& content = AddContent(s, *frame.card, true);
    Transform& c = content.transform();
    AddHowToRow(s, c, 0, "icon_swipe", "Steer", "Swipe left or right\nto change lane");
    AddHowToRow(s, c, 1, "icon_jump", "Jump", "Swipe up to jump over\na row that fills the road");
    AddHowToRow(s, c, 2, "icon_keys", "Keys", "Keys: Left/A, Right/D,\nUp/W/Space");
    AddHowToRow(s, c, 3, "diamond_blue", "Diamonds",
                "Collect diamonds: each\nraises the multiplier");
    AddHowToRow(s, c, 4, "extra_time", "Clocks", "Collect clocks: each\nadds 5 seconds");
    AddHowToRow(s, c, 5, "crash_2", "Crash", "A crash throws you back\nto a crawl: time lost");
    AddHowToRow(s, c, 6, "icon_flag", "Finish", "Reach the finish line\nbefore the time runs out");
    // The credits, at the card's foot under its OK.
    Label(Box(s, "Credits", c, {0.5f, 0}, {0, 28}, {800, 40}),
          "Credits: DejaVu Sans Bold font, Bitstream Vera licence", 24, SoftInk);
    popup.content = &content;
    return popup;
}

StorePopup& AddStorePopup(Scene& s, Transform& canvas,
                          const std::shared_ptr<const engine::AudioClip>& click) {
    PopupFrame frame;
    auto& popup = AddPopup<StorePopup>(s, "StorePopup", canvas, "Store", click, &frame);
    GameObject& content = AddContent(s, *frame.card, true);
    Transform& c = content.transform();
    Picture(Box(s, "Cart", c, {0.5f, 1}, {0, -350}, {220, 220}), "icon_cart", {220, 220});
    Label(Box(s, "Soon", c, {0.5f, 1}, {0, -540}, {800, 100}), "New cars coming soon", 56, Ink);
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Car" + std::to_string(i);
        // Centres fall at -260, 0 and 260 for i = 0, 1 and 2, so cars 204 wide stand 56 apart.
        Picture(Box(s, name.c_str(), c, {0.5f, 1}, {(static_cast<float>(i) - 1) * 260, -730},
                    {204, 168}),
                ("enemy_car_" + std::to_string(i)).c_str(), {204, 168})
            .color = engine::Color(1, 1, 1, 0.85f);
    }
    Label(Box(s, "Later", c, {0.5f, 1}, {0, -900}, {800, 80}), "Keep driving, stay tuned!", 44,
          SoftInk);
    popup.content = &content;
    return popup;
}

}  // namespace beetle::menu
