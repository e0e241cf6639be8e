// A screen-space overlay canvas scaled from a 1080x1920 portrait reference; under it, world
// positions are screen pixels, and rects keep their anchors when the screen changes shape.
// It draws nothing; a canvas nested in another is only a plain rect.
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace engine {

class Transform;

class Canvas : public Component {
  public:
    // Before other UI behaviours, so they read this frame's screen.
    static constexpr int ExecutionOrder = -1000;
    static constexpr Vec2 ReferenceResolution{1080, 1920};

    int sortingOrder = 0;  // higher is drawn, and hit, on top

    // min(screen width / 1080, screen height / 1920); 1 for an empty screen.
    static float ScaleFactorFor(Vec2 screen);
    float scaleFactor() const;
    // The screen measured in canvas units, as last applied by Refresh.
    Vec2 size() const;
    // The canvas rect relative to its centre pivot.
    Rect rect() const;
    bool isRootCanvas() const;

    // Puts the object at the screen centre with the scale, and its rect at the screen size;
    // if that size changed, moves the rects below so that their anchors hold.
    void Refresh();

    void Awake() override;
    void OnDestroy() override;
    void Update() override { Refresh(); }
    // The canvas's size lives in the rect on its object.
    void Validate(AuthoringCheck& check) const override;

    // The nearest canvas on this transform or above it, and the outermost one.
    static Canvas* NearestOf(const Transform& t);
    static Canvas* RootOf(const Transform& t);

  private:
    // Positions live only in the transforms, so the size they were laid out against is kept
    // to re-anchor them when it changes.
    bool applied_ = false;
    Vec2 appliedSize_;
};

}  // namespace engine
