// The rectangle of a UI object: anchors in its parent's rect, a pivot, and a size delta.
// Its position lives only in the object's Transform (localPosition is the pivot's position);
// it lays nothing out by itself and knows nothing of drawing.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Canvas;

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 sizeDelta{100, 100};

    // The pivot's position relative to the anchor reference point in the parent's rect.
    Vec2 anchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);

    // Moves the anchors and the rect with them: the anchored position is kept.
    void SetAnchors(Vec2 min, Vec2 max);
    // The same, and every rect below keeps its anchored position in the resized rect, so
    // what hangs from an edge moves with that edge.
    void SetAnchorsWithChildren(Vec2 min, Vec2 max);

    // Parent size spread by the anchors, plus sizeDelta.
    Vec2 size() const;
    // Changes sizeDelta so that size() becomes this.
    void SetSize(Vec2 size);
    // In this object's local space, relative to its pivot.
    Rect rect() const;
    // The bounding box of the rect's corners in world space (screen pixels under a canvas).
    Rect WorldRect() const;

    // Product of the fade groups on this object and above it.
    float effectiveAlpha() const;

    // The rect this one measures against, in the parent's space relative to its pivot.
    Rect parentRect() const;
    // The root canvas on this very object, whose size it reports instead of its own.
    const Canvas* drivingCanvas() const;
};

}  // namespace engine
