// What UI graphics share: a tint colour and the alpha they end up drawn with.
// Nothing is drawn here; the renderer reads these values.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::White();

    // Product of the fade groups on this object and above it (the colour's own alpha apart).
    float effectiveAlpha() const;
    RectTransform* rectTransform() const;

    // A graphic is drawn in its rect: it needs one on its object.
    void Validate(AuthoringCheck& check) const override;
};

}  // namespace engine
