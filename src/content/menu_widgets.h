// Building blocks of the menu screens, in canvas units of the 1080x1920 portrait reference:
// rects, labels, pictures, pressable buttons with their wiggle and click. They lay out one
// object each and wire nothing beyond the press effect and its sound.
#pragma once

#include <memory>
#include <string>

#include "platform/audio/audio_clip.h"
#include "platform/core/math.h"
#include "platform/ui/text.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Scene;
class Transform;
}  // namespace engine

namespace beetle::menu {

// Colours shared by both screens: dark ink on light panels, white on the sky.
inline constexpr engine::Color Ink = engine::Color::FromBytes(43, 37, 64);
inline constexpr engine::Color SoftInk = engine::Color::FromBytes(88, 80, 120);
inline constexpr engine::Color Shade = engine::Color::FromBytes(16, 24, 64, 200);

// Stretches the rect over its parent's.
engine::RectTransform& Stretch(engine::GameObject& go);
// A child rect of this size, its pivot at `position` from the anchor point in the parent.
engine::GameObject& Box(engine::Scene& s, const char* name, engine::Transform& parent,
                        engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size);
engine::Text& Label(engine::GameObject& go, std::string text, float size,
                    engine::Color colour = engine::Color::White(),
                    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter);
// A label over a soft shadow a few units down and right, for white lettering on the sky.
engine::Text& ShadowedLabel(engine::Scene& s, const char* name, engine::Transform& parent,
                            engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                            std::string text, float fontSize);
// A panel over the whole screen, fitted to its safe area, with its pivot where its children
// are anchored: fitting moves the panel's edges, and its children keep their offsets from its
// pivot, so they must hang from that very point (top-centre children from a top-centre pivot).
engine::GameObject& SafePanel(engine::Scene& s, const char* name, engine::Transform& canvas,
                              engine::Vec2 pivot);
// The sky and road behind a whole screen, reaching every edge; it stops no pointer.
engine::Image& AddBackdrop(engine::Scene& s, engine::Transform& canvas);
// A picture from the art book, drawn at the rect's size; it does not stop the pointer.
engine::Image& Picture(engine::GameObject& go, const char* sprite, engine::Vec2 size);
// A flat colour over the rect that stops the pointer.
engine::Image& Blocker(engine::GameObject& go, engine::Color colour);

// A button that wiggles when pressed and plays the click on the scene's effect source: the
// object carries the button and its wiggle, its first child "Face" the picture that punches.
// Put icons and labels under the face.
struct PressButton {
    engine::Button* button;
    engine::GameObject* face;
};
PressButton AddPressButton(engine::Scene& s, const char* name, engine::Transform& parent,
                           engine::Vec2 anchor, engine::Vec2 position, engine::Vec2 size,
                           const char* faceSprite, std::shared_ptr<const engine::AudioClip> click);

// Plays the clip once on the scene sound manager's effect source on every click.
void ClickSound(engine::Button& button, std::shared_ptr<const engine::AudioClip> click);

}  // namespace beetle::menu
