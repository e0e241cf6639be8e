// A label: its string, font size, colour, where it sits in its rect, and how the renderer
// keeps it readable (a dark rim, a size that shrinks to fit). No shaping or measuring happens
// here; the renderer lays the glyphs out.
#pragma once

#include <string>

#include "platform/ui/graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 40;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    bool wrap = false;  // lines also break at spaces to fit the rect's width
    // A rim of this colour round every glyph, drawn under it, so that a label stays readable
    // over a picture as light as itself (the ride's white score over white clouds): its width
    // in canvas units, 0 for none.
    float outlineWidth = 0;
    Color outlineColor = Color::FromBytes(30, 24, 52, 200);
    // The size is made smaller, never larger, until the widest line fits the rect's width:
    // "x12345" stays inside the star that holds "x1".
    bool shrinkToFit = false;
};

}  // namespace engine
