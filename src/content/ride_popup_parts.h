// The pieces the ride's dialogs are put together from: the popup's frame with its dim
// backdrop and punching bar, placed rects, pictures, labels and pressable buttons that wiggle.
// Each only authors objects; none of them holds on to anything.
#pragma once

#include <string>

#include "platform/core/math.h"
#include "platform/core/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/fade_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace beetle::popup_parts {

using engine::Vec2;

// Readable on a phone: dark ink on the light panel, white on the coloured shapes.
inline constexpr engine::Color Ink = engine::Color::FromBytes(43, 37, 64);
inline constexpr engine::Color Muted = engine::Color::FromBytes(107, 100, 128);
inline constexpr engine::Color OnColour = engine::Color::White();
inline constexpr engine::Color Backdrop = engine::Color::FromBytes(16, 12, 34, 176);
// The popups' panel picture, drawn sliced: the design size it is painted at, and the border
// that keeps its size (the 72-unit corners, the rim and the gloss strip along the top).
inline constexpr engine::Vec2 PanelPicture{320, 320};
inline constexpr float PanelBorder = 96;

// An object with a rect of this size, centred at `position` from its parent's centre.
engine::GameObject& Box(engine::Scene& s, const char* name, engine::Transform& parent,
                        Vec2 position, Vec2 size);
// Fills its parent's rect.
engine::RectTransform& Stretch(engine::GameObject& go);

// A picture that lets the pointer through to whatever control it decorates.
engine::Image& Picture(engine::GameObject& go, const std::string& sprite, Vec2 size);
engine::Text& Label(engine::GameObject& go, std::string text, float size,
                    engine::Color colour = Ink);

// A popup's frame: it covers the screen and starts closed, with the dim backdrop as child 0
// and the bar (`barSize` at `barPosition`, on the panel picture) as child 1.
struct Frame {
    engine::GameObject& popup;
    engine::Transform& bar;
};
Frame PopupFrame(engine::Scene& s, const char* name, engine::Transform& canvas, Vec2 barPosition,
                 Vec2 barSize);

// The title on its ribbon, across the top edge of a bar.
void Ribbon(engine::Scene& s, engine::Transform& bar, float y, const char* title);

// A control that shrinks and springs when pressed: the object catches the pointer, its
// child 0 ("Face", on `face`'s picture) is what springs; what it shows goes on the face.
struct PressButton {
    engine::Button& button;
    engine::Transform& face;
};
PressButton WigglingButton(engine::Scene& s, const char* name, engine::Transform& parent,
                           Vec2 position, Vec2 size, const char* face);

}  // namespace beetle::popup_parts
