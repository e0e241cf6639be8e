// What every world renderer has: a material (shared, or its own instance made on first
// access through material()), world bounds, visibility and a sort order. Draws nothing here.
#pragma once

#include <memory>

#include "platform/core/aabb.h"
#include "platform/core/component.h"
#include "platform/render/material.h"

namespace engine {

class Renderer : public Component {
  public:
    bool visible = true;
    int sortingOrder = 0;

    // The material as set, shared with every renderer that has it.
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownsInstance_ = false;
    }
    // This renderer's own material: copied from the shared one the first time it is asked for,
    // so changing it changes this renderer only.
    Material& material();
    // Takes a material as this renderer's own (its instance from then on).
    void SetMaterial(std::shared_ptr<Material> m) {
        material_ = std::move(m);
        ownsInstance_ = true;
    }

    // The axis-aligned world box the renderer covers.
    virtual Aabb bounds() const = 0;

  protected:
    Renderer() = default;
    Renderer(const Renderer& o)
        : Component(o), visible(o.visible), sortingOrder(o.sortingOrder), material_(o.material_) {}

  private:
    std::shared_ptr<Material> material_;
    bool ownsInstance_ = false;
};

// A flat box-shaped surface such as the road: size in local units, centred on the object.
class MeshRenderer : public Renderer {
  public:
    Vec3 size{1, 0, 1};
    Aabb bounds() const override;
};

}  // namespace engine
