// A label: its string, font size, colour and where it sits in its rect.
// No shaping or measuring happens here; the renderer lays the glyphs out.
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
};

}  // namespace engine
