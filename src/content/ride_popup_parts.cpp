/*
 * Builds dialog pieces by creating scene objects and attaching components to them; most helpers
 * return references that the caller goes on configuring. Box and Stretch give an object its rect,
 * while Picture and Label add content to an object that already exists. PopupFrame, Ribbon and
 * WigglingButton combine these into larger pieces, and the order in which they create children
 * fixes the child positions.
 */
#include "content/ride_popup_parts.h"

#include "content/placeholder_art.h"
#include "popups/wiggle.h"

namespace beetle::popup_parts {

using engine::GameObject;
using engine::Transform;

GameObject& Box(engine::Scene& s, const char* name, Transform& parent, Vec2 position, Vec2 size) {
    GameObject& go = s.CreateObject(name, &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return go;
}

// For an object that has no rect yet, since this adds one; a zero sizeDelta between
// opposite-corner anchors matches the parent's size.
engine::RectTransform& Stretch(GameObject& go) {
    auto& rect = go.AddComponent<engine::RectTransform>();
    rect.anchorMin = {0, 0};
    rect.anchorMax = {1, 1};
    rect.sizeDelta = {0, 0};
    return rect;
}

// The size goes to the sprite alone; the object's own rect has to be set separately, by Box or
// Stretch.
engine::Image& Picture(GameObject& go, const std::string& sprite, Vec2 size) {
    auto& image = go.AddComponent<engine::Image>();
    image.sprite = PlaceholderSprite(sprite, size.x, size.y);
    image.raycastTarget = false;
    return image;
}

engine::Text& Label(GameObject& go, std::string text, float size, engine::Color colour) {
    auto& t = go.AddComponent<engine::Text>();
    t.text = std::move(text);
    t.fontSize = size;
    t.color = colour;
    return t;
}

Frame PopupFrame(engine::Scene& s, const char* name, Transform& canvas, Vec2 barPosition,
                 Vec2 barSize) {
    GameObject& go = s.CreateObject(name, &canvas);
    Stretch(go);
    auto& group = go.AddComponent<engine::FadeGroup>();
    group.alpha = 0;
    group.catchesInput = false;
    // The ride dims behind an open popup, and taps on it go nowhere.
    GameObject& backdrop = s.CreateObject("Backdrop", &go.transform());
    Stretch(backdrop);
    // Not made with Picture, which would clear raycastTarget and let taps through to the ride.
    auto& dim = backdrop.AddComponent<engine::Image>();
    dim.color = Backdrop;
    GameObject& bar = Box(s, "Bar", go.transform(), barPosition, barSize);
    // One small panel picture for every popup: its rounded corners, ink rim and the gloss
    // along its top keep their size, and its middle stretches to the popup's.
    engine::Image& panel = Picture(bar, "popup_panel", PanelPicture);
    panel.type = engine::ImageType::Sliced;
    // The border is set on a copy, so other holders of the original sprite don't see it. A border
    // of 96 on each side of the 320 picture leaves 128 to stretch, which becomes 708 across a
    // 900-wide bar.
    auto sliced = std::make_shared<engine::Sprite>(*panel.sprite);
    sliced->border = {PanelBorder, PanelBorder, PanelBorder, PanelBorder};
    panel.sprite = std::move(sliced);
    return {go, bar.transform()};
}

void Ribbon(engine::Scene& s, Transform& bar, float y, const char* title) {
    GameObject& ribbon = Box(s, "Ribbon", bar, {0, y}, {820, 190});
    Picture(ribbon, "ribbon", {820, 190});
    // On the band, above the tails.
    GameObject& text = Box(s, "Title", ribbon.transform(), {0, 14}, {600, 130});
    Label(text, title, 72, OnColour);
}

PressButton WigglingButton(engine::Scene& s, const char* name, Transform& parent, Vec2 position,
                           Vec2 size, const char* face) {
    GameObject& go = Box(s, name, parent, position, size);
    GameObject& faceObject = s.CreateObject("Face", &go.transform());
    Stretch(faceObject);
    Picture(faceObject, face, size);
    // Button and Wiggle sit on the outer object, so the pressable rect keeps its size while the
    // face springs.
    auto& button = go.AddComponent<engine::Button>();
    auto& wiggle = go.AddComponent<Wiggle>();
    button.onPointerDown.Add(wiggle, &Wiggle::WiggleDown);
    button.onPointerUp.Add(wiggle, &Wiggle::WiggleUp);
    return {button, faceObject.transform()};
}

}  // namespace beetle::popup_parts
