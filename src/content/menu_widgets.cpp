/*
 * Small helpers here place a rect or hang one drawn component on an object, and larger ones
 * combine them into shadowed lettering, panels and pressable buttons. What they build is handed
 * back by reference or pointer, so callers can adjust it or parent more under it. Nothing is kept
 * between calls; the click sound looks up its manager only when a click happens.
 */
#include "content/menu_widgets.h"

#include <algorithm>
#include <utility>

#include "content/placeholder_art.h"
#include "platform/core/engine.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "popups/wiggle.h"
#include "scenes/dynamic_sound_manager.h"
#include "scenes/safe_area_checker.h"

namespace beetle::menu {

engine::RectTransform& Stretch(engine::GameObject& go) {
    // A rect already on the object is reused and its anchors, size and position are overwritten,
    // so this also works on an object that has been laid out before.
    auto* rect = go.GetComponent<engine::RectTransform>();
    if (!rect) rect = &go.AddComponent<engine::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    rect->SetAnchoredPosition({0, 0});
    return *rect;
}

engine::GameObject& Box(engine::Scene& s, const char* name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& go = s.CreateObject(name, &parent);
    auto& rect = go.AddComponent<engine::RectTransform>();
    // With both anchors on one point the size is fixed by sizeDelta alone and does not follow the
    // parent's.
    rect.anchorMin = rect.anchorMax = anchor;
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(position);
    return go;
}

engine::Text& Label(engine::GameObject& go, std::string text, float size, engine::Color colour,
                    engine::TextAlignment alignment) {
    auto& label = go.AddComponent<engine::Text>();
    label.text = std::move(text);
    label.fontSize = size;
    label.color = colour;
    label.alignment = alignment;
    return label;
}

engine::Text& ShadowedLabel(engine::Scene& s, const char* name, engine::Transform& parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            std::string text, float fontSize) {
    // The shadow comes first, so the lettering draws over it.
    const float drop = std::max(3.0f, fontSize * 0.05f);
    // Lettering at 230 gets a drop of 11.5, so a label at (0, -440) has its shadow at (11.5,
    // -451.5); below size 60 the floor of 3 applies.
    engine::GameObject& shadow = Box(s, (std::string(name) + "Shadow").c_str(), parent, anchor,
                                     position + engine::Vec2{drop, -drop}, size);
    // The text is copied here because the label below moves it away; swapping the two would leave
    // the shadow without its words.
    Label(shadow, text, fontSize, Shade);
    return Label(Box(s, name, parent, anchor, position, size), std::move(text), fontSize);
}

engine::Image& Picture(engine::GameObject& go, const char* sprite, engine::Vec2 size) {
    auto& image = go.AddComponent<engine::Image>();
    // The size goes into the sprite and leaves the rect alone, so pass the rect's own size to keep
    // the two in step.
    image.sprite = PlaceholderSprite(sprite, size.x, size.y);
    image.raycastTarget = false;
    return image;
}

engine::GameObject& SafePanel(engine::Scene& s, const char* name, engine::Transform& canvas,
                              engine::Vec2 pivot) {
    engine::GameObject& go = s.CreateObject(name, &canvas);
    engine::RectTransform& rect = Stretch(go);
    rect.pivot = pivot;
    // Stretch set the position under the earlier pivot, so it is set again now that the pivot has
    // changed.
    rect.SetAnchoredPosition({0, 0});
    go.AddComponent<SafeAreaChecker>();
    return go;
}

engine::Image& AddBackdrop(engine::Scene& s, engine::Transform& canvas) {
    engine::GameObject& go = s.CreateObject("Backdrop", &canvas);
    Stretch(go);
    // The picture is made at the reference size while its rect follows the canvas, so their
    // proportions can differ.
    engine::Image& backdrop = Picture(go, "menu_backdrop", engine::Canvas::ReferenceResolution);
    // In its own shape on a screen of any shape, and around a landscape window's column too.
    backdrop.envelope = true;
    backdrop.coversSurround = true;
    return backdrop;
}

engine::Image& Blocker(engine::GameObject& go, engine::Color colour) {
    auto& image = go.AddComponent<engine::Image>();
    image.color = colour;
    image.raycastTarget = true;
    return image;
}

void ClickSound(engine::Button& button, std::shared_ptr<const engine::AudioClip> click) {
    // Without a clip no listener is added, and the button works silently.
    if (!click) return;
    button.onClick.Add(button, [click = std::move(click)] {
        // Looked up on each click, so the button may be built before the manager exists; with
        // none, the click makes no sound.
        if (DynamicSoundManager::Instance()) DynamicSoundManager::Instance()->PlaySound(click);
    });
}

PressButton AddPressButton(engine::Scene& s, const char* name, engine::Transform& parent,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           const char* faceSprite, std::shared_ptr<const engine::AudioClip> click) {
    engine::GameObject& go = Box(s, name, parent, anchor, position, size);
    auto& button = go.AddComponent<engine::Button>();
    auto& wiggle = go.AddComponent<Wiggle>();
    const engine::Ref<Wiggle> w(wiggle);
    button.onPointerDown.Add(button, [w] { w->WiggleDown(); });
    button.onPointerUp.Add(button, [w] { w->WiggleUp(); });
    ClickSound(button, std::move(click));

    engine::GameObject& face = s.CreateObject("Face", &go.transform());
    Stretch(face);
    // A null sprite leaves the face without a picture, but it is still returned to hold icons and
    // labels.
    if (faceSprite) Picture(face, faceSprite, size);
    return {&button, &face};
}

}  // namespace beetle::menu
